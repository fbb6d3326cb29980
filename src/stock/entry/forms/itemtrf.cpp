/*
 * Collects two item codes, a period and the kinds of entry to include, and passes them to
 * entry::transfer_item, which does the transfer. Leaving a box runs its check: code_left() settles
 * a code through the current row of the shared area `items`, while from_left() and to_left() hold
 * the dates to the financial year. ok() reads the boxes afresh and closes the form only after a
 * transfer that did not fail.
 */
#include "stock/entry/forms/itemtrf.h"

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "stock/entry/itemtrf.h"
#include "ui_itemtrf.h"

namespace vemo::stock {

using base::alltrim;

itemtrf::itemtrf(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::itemtrf>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Closes the tables the session had open, so an area reference taken before this form opens must
  // not be used after it.
  s_.close_all();
  data::open_all(s_, {"items", "grp_mst"});
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_tdt);
  for (QCheckBox* c : {u.sale, u.purchase, u.stock, u.challan, u.performa}) c->setChecked(true);
  field(u.oldcode,
        {.valid = [this](Qt::Key) { return code_left(true); }, .skip_valid_on_escape = true});
  field(u.newcode,
        {.valid = [this](Qt::Key) { return code_left(false); }, .skip_valid_on_escape = true});
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.ok, [this] { ok(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itemtrf::~itemtrf() = default;

bool itemtrf::code_left(bool old_code) {
  QLineEdit* box = old_code ? ui_->oldcode : ui_->newcode;
  QLineEdit* name = old_code ? ui_->oldname : ui_->newname;
  table::area& items = data::open(s_, "items");
  const std::string typed = alltrim(platform::stored(box->text(), items.codepage()));
  items.clear_filter();
  data::set_order(items, "item_code");
  // The code is sought padded to 4 characters, "A1" as "A1" and two blanks. An empty box or an
  // unknown code turns to the description order and the item list, which gets the typed text.
  if (typed.empty() || !items.seek(table::value(base::padr(typed, 4)))) {
    data::set_order(items, "item_desc");
    items.seek(table::value(typed), true);
    if (prog().forms().has(common::names::itemlst))
      prog().forms().open(common::names::itemlst, this, typed);
  }
  // Both ways meet here: the row `items` now stands on, found or picked, supplies code and name.
  // Off the rows, both boxes are blanked, and the user may still leave.
  const bool at = !items.eof() && !items.bof();
  box->setText(at ? platform::shown(alltrim(items.text("item_code")), items.codepage())
                  : QString());
  name->setText(at ? platform::shown(alltrim(items.text("item_desc")), items.codepage())
                   : QString());
  return true;
}

bool itemtrf::from_left() {
  const auto d = output::typed_date(ui_->from);
  const auto& y = ctx().year;
  // Both ends of the year are allowed. The order of the two dates is checked in to_left().
  if (d && !d->empty() && *d >= y.org_fdt && *d <= y.org_end) return true;
  msg().box(entry::out_of_financial_year, "", runtime::buttons::ok);
  return false;
}

bool itemtrf::to_left() {
  const auto d = output::typed_date(ui_->to);
  const auto& y = ctx().year;
  const char* refusal = nullptr;
  if (!d || d->empty() || *d < y.org_fdt || *d > y.org_end) {
    // Equal dates pass, giving a period of one day; a `from` that is empty or no date is not
    // compared.
    refusal = entry::out_of_financial_year;
  } else if (const auto f = output::typed_date(ui_->from); f && !f->empty() && *d < *f) {
    refusal = entry::invalid_range;
  }
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void itemtrf::ok() {
  auto& u = *ui_;
  entry::item_transfer t;
  t.old_code = u.oldcode->text().trimmed().toStdString();
  t.new_code = u.newcode->text().trimmed().toStdString();
  t.from = output::typed_date(u.from).value_or(base::date());
  t.to = output::typed_date(u.to).value_or(base::date());
  t.sale = u.sale->isChecked();
  t.purchase = u.purchase->isChecked();
  t.stock = u.stock->isChecked();
  t.challan = u.challan->isChecked();
  t.performa = u.performa->isChecked();
  try {
    entry::transfer_item(s_, ctx(), t);
  } catch (const base::failure& f) {
    // The form stays open with its entries, so the user can correct them and press OK again.
    msg().box(f.what(), "", runtime::buttons::ok);
    return;
  }
  msg().notice(entry::transfer_completed);
  close();
}

}  // namespace vemo::stock
