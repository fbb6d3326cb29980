/*
 * Drives the dialog that completes a multi-rate bill by moving figures between one record,
 * `o_.record`, and the edits. Three tables built in `bind_fields` pair an edit with a record
 * member and a column name, and `show_fields` and `take_fields` walk them in opposite directions.
 * Leaving a charge, surcharge or discount takes the edits into the record, recalculates there and
 * shows the result. Saving takes the edits once more and posts a copy of the bill, so the caller's
 * bill is replaced after a successful post.
 */
#include "vat/bills/forms/invinfo2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_invinfo2.h"
#include "vat/bills/forms/transport_field.h"
#include "vat/bills/invpost2.h"
#include "vat/names.h"

namespace vemo::vat {

using base::decimal;
using table::value;

invinfo2::invinfo2(platform::program& prog, table::session& s, vat_bill& bill, QWidget* parent)
    : form(prog, parent), s_(s), bill_(bill), ui_(std::make_unique<Ui::invinfo2>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area* bm = data::open_if_exists(s_, "billmst");
  cp_ = bm ? platform::codepage_of(*bm) : platform::program_codepage();
  // Has to come before `opened()`, which shows the record through the tables and the binder filled
  // here; `o_` must be set by then as well.
  bind_fields();
  o_ = open_invinfo2(s_, ctx().company.org_tin, bill_, data::open(s_, "tmpbill"));
  opened();

  auto& u = *ui_;
  on_click(u.print_save, [this] { print_save(); });
  on_click(u.save_only, [this] { save_only(); });
  on_click(u.exit, [this] { exit_form(); });
  on_click(u.back_to_invoice, [this] { back_to_invoice(); });
  set_cancel(u.exit);
  on_click(u.calculator, [this] { calculator(); });
  // Print&Save prints through print2: closed until it is registered.
  u.print_save->setEnabled(prog.forms().has(names::print2));
}

invinfo2::~invinfo2() = default;

void invinfo2::bind_fields() {
  auto& u = *ui_;
  using R = invinfo_record;
  // The last figure is the number of decimals, used for the entry width below and for the rescale
  // in `show_fields`. The column name, upper-cased, is the key under which values pass to and from
  // the binder.
  numbers_ = {{u.grsamt, &R::grsamt, "im_grs_amt", 2},
              {u.disc1, &R::disc1, "im_disc1", 2},
              {u.dis1amt, &R::disc1amt, "im_dis1amt", 2},
              {u.txbamt, &R::txbamt, "im_txb_amt", 2},
              {u.taxamt, &R::taxamt, "im_taxamt", 2},
              {u.schg, &R::schg, "schg_per", 2},
              {u.schgamt, &R::schgamt, "schg_amt", 2},
              {u.packamt, &R::packamt, "im_packing", 2},
              {u.postamt, &R::postamt, "im_postage", 2},
              {u.focamt, &R::focamt, "im_frtamt", 2},
              {u.roff, &R::roff, "im_ro", 2},
              {u.netamt, &R::netamt, "im_net_amt", 2},
              {u.wgt, &R::wgt, "im_wgt", 3},
              {u.cases, &R::cases, "im_no_case", 0},
              {u.bag, &R::bag, "im_no_bags", 0},
              {u.ctrn, &R::ctrn, "im_ctrn", 0}};
  texts_ = {{u.tpt, &R::tpt, "im_tpt"},         {u.grno, &R::grno, "im_grno"},
            {u.pmark, &R::pmark, "im_pmark"},   {u.ordno, &R::ordno, "im_order"},
            {u.veh, &R::veh, "im_vehicle"},     {u.sform, &R::sform, "im_form"},
            {u.note, &R::note, "im_note"},      {u.bookto, &R::bookto, "im_dspatch"},
            {u.driver, &R::driver, "im_driver"}};
  dates_ = {{u.grdt, &R::grdt, "im_grdt"}, {u.orddt, &R::orddt, "im_orddt"}};
  using k = platform::field_kind;
  std::vector<platform::binding> b;
  for (auto& f : numbers_) b.push_back({f.edit, f.column, k::number});
  // `grno` alone is bound as plain text; the other text fields are bound as upper.
  for (auto& f : texts_) b.push_back({f.edit, f.column, f.edit == u.grno ? k::text : k::upper});
  for (auto& f : dates_) b.push_back({f.edit, f.column, k::date});
  fields_ = platform::binder(std::move(b));
  for (auto& f : numbers_)
    platform::entry_of(f.edit)->set_width(f.decimals == 3 ? 10 : 12, f.decimals);

  // The recalculation runs inside the valid rule, which then returns true, so it never refuses the
  // field.
  auto on_leave = [this](QLineEdit* e, leave what) {
    field(e, {.valid = [this, what](Qt::Key) { return left(what), true; }});
  };
  for (QLineEdit* e : {u.packamt, u.postamt, u.focamt}) on_leave(e, leave::charge);
  on_leave(u.schg, leave::schg);
  on_leave(u.disc1, leave::disc1);
  on_leave(u.dis1amt, leave::dis1amt);
  field(u.tpt, {.valid = [this](Qt::Key) { return transport_left(*this, s_, ui_->tpt), true; }});
}

// After an opening: the captions, the packing field, the rates and the fields.
void invinfo2::opened() {
  // Runs from the constructor and again when a discount renews `o_`, so it must set everything
  // that depends on the opening.
  auto& u = *ui_;
  const invinfo_settings& set = o_.settings;
  // `bill_` is the caller's bill: this quantity reaches it at once and stays there even after
  // Exit.
  bill_.ttqty = o_.ttqty;
  u.lbl_packamt->setText(QString::fromStdString(base::alltrim(set.pck_prn)));
  u.lbl_postamt->setText(QString::fromStdString(base::alltrim(set.post_prn)));
  u.lbl_focamt->setText(QString::fromStdString(base::alltrim(set.foc_prn)));
  u.packamt->setReadOnly(!o_.pack_open);
  fill_rates();
  show_fields();
}

void invinfo2::fill_rates() {
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 5, 2);
  l.add("taxamt", 'N', 12, 2);
  l.add("comcd", 'C', 4);
  // The row model refers to the previous `taxcalc` area, so it goes before a cursor of that name
  // is created again.
  rate_rows_.reset();
  table::area& t = s_.create_cursor("taxcalc", l);
  for (const rate_row& r : o_.record.taxcalc)
    t.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  t.go_top();
  rate_rows_ = std::make_unique<platform::area_rows>(t);
  ui_->rates->bind(rate_rows_.get(), {{"Sale Amount", "sale", false, 12},
                                      {"Tax%", "tax", false, 8},
                                      {"Tax Amount", "taxamt", false, 12}});
  ui_->rates->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (rate_rows_->row_total() > 0) ui_->rates->setCurrentIndex(rate_rows_->index(0, 0));
}

void invinfo2::show_fields() {
  table::row r;
  const invinfo_record& rec = o_.record;
  for (auto& f : numbers_) r[base::upper(f.column)] = (rec.*f.member).rescale(f.decimals);
  for (auto& f : texts_) r[base::upper(f.column)] = rec.*f.member;
  for (auto& f : dates_) r[base::upper(f.column)] = rec.*f.member;
  fields_.fill(r, cp_);
}

void invinfo2::take_fields() {
  table::row r;
  // Needs the same upper-cased keys as `show_fields`. Texts lose their trailing blanks on the way
  // back, and dates are taken without a read-only test.
  fields_.gather(r, cp_);
  invinfo_record& rec = o_.record;
  // A read-only field shows a figure worked out here: it is not read back.
  for (auto& f : numbers_)
    if (!f.edit->isReadOnly()) rec.*f.member = r[base::upper(f.column)].number();
  for (auto& f : texts_)
    if (!f.edit->isReadOnly()) rec.*f.member = base::rtrim(r[base::upper(f.column)].text());
  for (auto& f : dates_) rec.*f.member = r[base::upper(f.column)].day();
}

void invinfo2::left(leave what) {
  // The typed values must be in the record before the calculation, which works on the record;
  // `show_fields` would otherwise put the old figures back over them.
  take_fields();
  switch (what) {
    case leave::charge:
      invcalc1(o_.settings, o_.record);
      break;
    case leave::schg:
      invinfo2_schg_left(o_.settings, o_.record);
      break;
    case leave::disc1:
    case leave::dis1amt:
      // The flag is true for `disc1` and false for `dis1amt`. A true result means the opening
      // itself has to be shown afresh; `opened()` ends in `show_fields`, hence the early return.
      if (invinfo2_discount_left(s_, ctx().company.org_tin, bill_, data::open(s_, "tmpbill"),
                                 what == leave::disc1, o_)) {
        opened();
        return;
      }
      break;
  }
  show_fields();
}

bool invinfo2::save() {
  take_fields();
  // Posting works on a copy, so a failure halfway leaves `bill_` as it was and the user can
  // correct and save again.
  vat_bill posted = bill_;
  try {
    invpost2(s_, ctx(), posted, o_.record, s_.find("tmpbill"), hooks_);
  } catch (const base::failure& e) {
    // The form stays open with its values.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  bill_ = posted;
  return true;
}

void invinfo2::print_save() {
  if (!save()) return;
  // The parent is read before the dialog closes, because `print2` is opened on the caller and not
  // on this finished form.
  QWidget* caller = parentWidget();
  accept();
  if (prog().forms().has(names::print2)) prog().forms().open(names::print2, caller);
}

void invinfo2::save_only() {
  if (save()) accept();
}

void invinfo2::exit_form() { reject(); }

void invinfo2::back_to_invoice() {
  // Exit rejects too, so this mark is what tells the two apart.
  bill_.sale.savebtn = "N";
  reject();
}

void invinfo2::calculator() {
  if (calculator_) calculator_();
}

}  // namespace vemo::vat
