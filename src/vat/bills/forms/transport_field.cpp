/*
 * Handles leaving the transporter box in two ways: an empty box offers the master's names, a
 * filled one is looked up among them. Text goes through `shown` and `stored` with the master's
 * area, so box and table are compared in the table's own form.
 */
#include "vat/bills/forms/transport_field.h"

#include <QLineEdit>
#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/form.h"
#include "platform/forms/table_text.h"
#include "vat/bills/invinfo.h"

namespace vemo::vat {

void transport_left(platform::form& f, table::session& s, QLineEdit* tpt) {
  table::area* tm = data::open_if_exists(s, "tpt_mast");
  // Without the master there is nothing to pick from or add to, and the text stays as typed.
  if (!tm) return;
  const std::vector<std::string> names = transport_names(s);
  const QString typed = tpt->text().trimmed();
  if (typed.isEmpty()) {
    if (names.empty()) return;
    std::vector<platform::choice> entries;
    for (const auto& n : names) entries.push_back({platform::shown(n, *tm)});
    platform::choice_list list(f.prog(), transport_title, entries, 0, &f);
    // `entries` was built in the order of `names`, so the chosen index fits both. Leaving the list
    // without a choice keeps the box empty.
    if (const auto k = list.choose()) tpt->setText(platform::shown(names[size_t(*k)], *tm));
    return;
  }
  // Upper-cased and trimmed for the comparison and the master only: "abc roads" is looked up and
  // added as "ABC ROADS", while the box keeps its own spelling.
  const std::string bytes = base::alltrim(platform::stored(typed.toUpper(), *tm));
  // The field keeps the text either way; Yes adds it to the master at once.
  if (std::find(names.begin(), names.end(), bytes) == names.end() &&
      f.msg().box(transport_question, "", runtime::buttons::yes_no, runtime::icon::question,
                  runtime::choice::no) == runtime::choice::yes)
    add_transport(s, bytes);
}

}  // namespace vemo::vat
