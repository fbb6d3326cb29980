/*
 * Builds both range checks from one helper: the boxes' texts are read as numbers when the rule
 * runs, and a failed comparison shows the message and returns false. The rules keep pointers to
 * the form and the boxes, which must outlive them.
 */
#include "gst/print/forms/print_checks.h"

namespace vemo::gst {

namespace {

// Empty or non-numeric text counts as 0, so two empty boxes pass.
long number_in(const QLineEdit* box) { return box->text().trimmed().toLong(); }

platform::form::field_rules refusing(platform::form& f, std::function<bool()> holds,
                                     const char* message) {
  return {[&f, holds = std::move(holds), message](Qt::Key) {
            if (holds()) return true;
            f.msg().box(message, {}, runtime::buttons::ok);
            return false;
          },
          {},
          true};
}

}  // namespace

platform::form::field_rules invoice_range_rule(platform::form& f, const QLineEdit* from,
                                               const QLineEdit* to) {
  return refusing(f, [from, to] { return number_in(to) >= number_in(from); },
                  "Invalid Invoice Range");
}

platform::form::field_rules copies_rule(platform::form& f, const QLineEdit* first,
                                        const QLineEdit* last) {
  return refusing(f, [first, last] { return number_in(first) <= number_in(last); },
                  "Enter Valid Copy ");
}

}  // namespace vemo::gst
