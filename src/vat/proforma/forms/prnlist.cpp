/*
 * Lists the proformas of a period and lets the user choose one, or print one without leaving the
 * list. The constructor sets the period and makes the empty cursor salelst; all() and selective()
 * both end in build(), which refills the cursor and binds the grid to it through rows_. The row
 * actions get their number from row_number(), so they do nothing until a list has a current row.
 * The choice goes back to the caller in ctx().doc.num, and the prints find their proforma by the
 * position of saleret.
 */
#include "vat/proforma/forms/prnlist.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_prnlist.h"
#include "vat/names.h"
#include "vat/proforma/perpost.h"
#include "vat/proforma/perprint.h"

namespace vemo::vat {

namespace {

using base::decimal;
using table::value;

QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

// Text that is no date becomes the empty date, which the year check then refuses.
base::date date_in(const QLineEdit* e) {
  return platform::typed_date(e).value_or(base::date());
}

// Counted from 0 over the columns bound in build(): Date is 0, Net Amount 9. A column added before
// it there moves this number too.
constexpr int net_column = 9;

}  // namespace

prnlist::prnlist(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::prnlist>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  const per_period p = per_list_period(s_);
  last_ = p.last;
  // Set at once, so that closing without a choice still leaves a number for the caller; choose()
  // is what replaces it.
  ctx().doc.num = last_;
  u.from->setText(p.from.empty() ? QString() : QString::fromStdString(p.from.dmy()));
  u.to->setText(p.to.empty() ? QString() : QString::fromStdString(p.to.dmy()));
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  auto in_year = [this](QLineEdit* e) {
    const base::date d = date_in(e);
    // The year runs to org_end when that is set, else to org_tdt, with both end days allowed.
    const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
    if (!d.empty() && d >= ctx().year.org_fdt && d <= end) return true;
    msg().box("Date is Out of Financial Year", {}, runtime::buttons::ok);
    return false;
  };
  // The check is copied into the rule, because the rule runs after the constructor has returned
  // and its local is gone; u stands for *ui_, which the form owns.
  field(u.from, {.valid = [in_year, &u](Qt::Key) { return in_year(u.from); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this, in_year, &u](Qt::Key) {
                     // The year is tested before the order of the dates, so one mistake gives one
                     // message. Two equal dates pass and list a single day.
                     if (!in_year(u.to)) return false;
                     if (date_in(u.to) >= date_in(u.from)) return true;
                     msg().box("Invalid Date Range", {}, runtime::buttons::ok);
                     return false;
                   },
               .skip_valid_on_escape = true});
  // Made once here and only emptied by build(), which appends and binds by these field names; a
  // name changed here must change there too.
  s_.create_cursor("salelst", data::layout({{"date", 'D', 8},
                                            {"num", 'N', 5},
                                            {"type", 'C', 3},
                                            {"numvr", 'C', 1},
                                            {"bc", 'C', 1},
                                            {"party", 'C', 40},
                                            {"town", 'C', 30},
                                            {"code", 'C', 4},
                                            {"sale", 'N', 12, 2},
                                            {"tax", 'N', 10, 2},
                                            {"schg", 'N', 10, 2},
                                            {"netamt", 'N', 12, 2}}));
  // The grid stays off until build() gives it rows. The filter lets eventFilter() see Enter before
  // the grid handles it.
  u.grid->setEnabled(false);
  u.grid->installEventFilter(this);
  u.packing->setEnabled(prog.forms().has(names::packprn1));
  on_click(u.all, [this] { all(); });
  on_click(u.selective, [this] { selective(); });
  on_click(u.print, [this] { print_row(); });
  on_click(u.packing, [this] { packing_row(); });
  on_click(u.exit, [this] { reject(); });
  set_cancel(u.exit);
}

prnlist::~prnlist() = default;

// Replaces the list by one for the dates now in the fields; an empty party takes every party. The
// totals shown come from per_list_of and are not summed again from the cursor.
void prnlist::build(const std::string& party) {
  auto& u = *ui_;
  const per_list l = per_list_of(s_, ctx(), date_in(u.from), date_in(u.to), party);
  table::area& c = s_.select("salelst");
  c.zap();
  for (const auto& r : l.rows)
    c.append({{"date", value(r.date)},
              {"num", value(decimal(static_cast<long long>(r.num)))},
              {"type", value(r.type)},
              {"bc", value(r.bc)},
              {"party", value(r.party)},
              {"town", value(r.town)},
              {"code", value(r.code)},
              {"sale", value(r.sale)},
              {"tax", value(r.tax)},
              {"schg", value(r.schg)},
              {"netamt", value(r.netamt)}});
  c.go_top();
  u.count->setText(QString::number(l.rows.size()));
  u.sale->setText(amount(l.sale));
  u.tax->setText(amount(l.tax));
  u.schg->setText(amount(l.schg));
  u.netamt->setText(amount(l.netamt));
  rows_ = std::make_unique<platform::area_rows>(c);
  u.grid->bind(rows_.get(), {{"Date", "date"},
                             {"Type", "type"},
                             {"B/C", "bc"},
                             {"Num", "num"},
                             {"Party", "party"},
                             {"Town", "town"},
                             {"Sale Amount", "sale"},
                             {"Tax Amount", "tax"},
                             {"S.Chg.", "schg"},
                             {"Net Amount", "netamt"}});
  u.grid->setEnabled(true);
  u.grid->setFocus(Qt::OtherFocusReason);
  // Enter chooses only on this column, so the first row can be taken at once. An empty list has no
  // cell to stand on.
  if (rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, net_column));
}

void prnlist::all() { build({}); }

// The party picker works on actmst itself: the accounts are put in name order for it, and the
// record it leaves current is the party taken. The code order is set before the end-of-file test,
// so it is in place even when nothing was picked.
void prnlist::selective() {
  if (!prog().forms().has(common::names::actlst)) return;
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  data::set_order(act, "act_code");
  if (act.eof()) return;
  build(base::alltrim(act.text("am_code")));
}

// Gives 0 when no list is built, no cell is current or the cell holds no number; the callers take
// 0 as "no row".
long prnlist::row_number() const {
  if (!rows_ || !ui_->grid->currentIndex().isValid()) return 0;
  const table::value v = rows_->value_at(ui_->grid->currentIndex().row(), "num");
  return v.type() == table::value::kind::number ? static_cast<long>(v.number().to_ll()) : 0;
}

void prnlist::choose() {
  const long n = row_number();
  if (n == 0) return;
  ctx().doc.num = n;
  accept();
}

void prnlist::print_row() {
  const long n = row_number();
  if (n == 0) return;
  const uint32_t at = find_proforma(s_, n);
  if (!at) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return;
  }
  // print3 takes its number from the row saleret stands on, so the move must come before the form
  // is opened.
  data::open(s_, "saleret").go(at);
  if (prog().forms().has(names::print3)) prog().forms().open(names::print3, this);
  // The opened form may select another area, as print3 does with tmpbill, so the list's cursor is
  // made current again.
  s_.select("salelst");
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

void prnlist::packing_row() {
  const long n = row_number();
  if (n == 0) return;
  const uint32_t at = find_proforma(s_, n);
  // Unlike print_row(), a proforma that is not found ends this without a message.
  if (!at || !prog().forms().has(names::packprn1)) return;
  data::open(s_, "saleret").go(at);
  prog().forms().open(names::packprn1, this);
  s_.select("salelst");
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

bool prnlist::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    // Return and the keypad's Enter are separate keys in Qt. The press is swallowed once choose()
    // has run; on other columns it goes on to the form's own handling.
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
        ui_->grid->currentIndex().column() == net_column) {
      choose();
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

}  // namespace vemo::vat
