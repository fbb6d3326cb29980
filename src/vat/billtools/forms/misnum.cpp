/*
 * Asks for a bill kind and a number range and previews the numbers missing from it. The
 * constructor opens the tables and proposes a range for the kind V; leaving the kind box proposes
 * afresh, leaving To checks the order, and check() has tmpmiss filled and runs the layout over it.
 */
#include "vat/billtools/forms/misnum.h"

#include <QLineEdit>

#include "base/text.h"
#include "data/open.h"
#include "gst/side/forms/documents_forms.h"
#include "platform/forms/field_entry.h"
#include "ui_misnum.h"
#include "vat/billtools/misnum.h"

namespace vemo::vat::billtools {

namespace {

long typed_number(const QLineEdit* e) {
  return static_cast<long>(
      platform::field_entry::number_of(e->text()).value_or(base::decimal()).to_ll());
}

}  // namespace

misnum::misnum(platform::program& prog, table::session& s, gst::print_outputs out,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::misnum>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  platform::upper_as_typed(u.kind);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
  // close_all() has to come first, since it would also close billmst and tmpmiss if it ran after
  // they were opened.
  s_.close_all();
  data::open(s_, "billmst");
  create_tmpmiss(s_);
  u.kind->setText("V");
  propose();
  field(u.kind, {[this](Qt::Key) {
          propose();
          return true;
        }});
  field(u.to, {[this](Qt::Key) { return to_left(); }, {}, true});
  set_cancel(u.cancel);
  on_click(u.check, [this] { check(); });
  on_click(u.cancel, [this] { reject(); });
}

misnum::~misnum() = default;

// An empty box gives a single blank, not an empty string.
std::string misnum::kind() const {
  return base::padr(base::upper(base::alltrim(ui_->kind->text().toStdString())), 1);
}

void misnum::propose() {
  const number_range r = proposed_range(s_, kind());
  ui_->from->setText(QString::number(r.from));
  ui_->to->setText(QString::number(r.to));
}

// Equal ends pass and make a range of one number.
bool misnum::to_left() {
  if (typed_number(ui_->to) >= typed_number(ui_->from)) return true;
  msg().box("Invalid Num Range", "", runtime::buttons::ok);
  return false;
}

void misnum::check() {
  // missing_numbers() makes tmpmiss anew, so the area is fetched after this call.
  missing_numbers(s_, kind(), typed_number(ui_->from), typed_number(ui_->to));
  table::area& t = s_.select("tmpmiss");
  t.go_top();
  const platform::report_document doc = gst::side::run_layout(ctx(), "missnum", "", t, {});
  if (out_.preview) out_.preview(doc, "missnum");
}

}  // namespace vemo::vat::billtools
