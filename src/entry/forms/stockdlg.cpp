/*
 * Runs the grid dialogs that voucher entry opens for stock rows, inclusive bills and commodity
 * splits, and the small bag and weight dialog. In the grid dialogs, leaving a cell calls a *_left
 * method, which writes the typed value into the cursor, runs the rule for that cell, refreshes the
 * totals and picks the next cell. Rules work on the cursor's current row, so put() or rows->go()
 * has to come before a replace or a calculation. Edits go straight into the cursor, and no dialog
 * here keeps a copy to roll back to.
 */
#include "entry/forms/stockdlg.h"

#include <QTimer>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/itemlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/linedlg.h"
#include "entry/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_bagwgt.h"
#include "ui_taxincl.h"
#include "ui_vatcomm.h"
#include "ui_voustock.h"

namespace vemo::entry {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

QString text_of(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}
// Trims both ends, so typed codes can be compared and padded without stray blanks.
std::string bytes_of(const QString& t) {
  return alltrim(platform::stored(t, platform::program_codepage()));
}

}  // namespace

// `closed` is looked up by field name at the time of the call, so a change to the list takes
// effect without binding the grid again.
Qt::ItemFlags numbered_rows::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  if (index.isValid() && closed.contains(column(index.column()).field)) f &= ~Qt::ItemIsEditable;
  return f;
}

QString numbered_rows::text(int row, const QString& field) const {
  // The serial number is the row's position plus one and is not stored, so row 0 shows 1 and the
  // numbers stay without gaps.
  if (field == "sn") return QString::number(row + 1);
  return area_rows::text(row, field);
}

// --- voustock ------------------------------------------------------------------

voustock::voustock(platform::program& prog, table::session& s, const stock_value& v,
                   QWidget* parent)
    : cursor_dialog(prog, s.find("itmtmp") ? *s.find("itmtmp") : create_itmtmp(s), parent),
      s_(s),
      v_(v) {
  auto& u = *ui_;
  // The constructor takes over an itmtmp that is already open, with its rows, and creates one
  // otherwise. An empty cursor gets a blank row, since the first edit below needs a row 0.
  if (a_.reccount() == 0) a_.append_blank();
  a_.go_top();
  rows->reload();
  grid->bind(
      rows,
      {{"SN", "sn", false, 4, {}},
       {"CODE", "mrt_icode", true, 6,
        [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
       {"ITEM DESCRIPTION", "mrt_iname", false, 30, {}},
       {"SALE  QTY", "mrt_sale", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::sale_qty, t); }},
       {"PUR. QTY", "mrt_pur", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::pur_qty, t); }},
       {"UNIT", "mrt_unit", true, 5, {}},
       {"Disc%", "mrt_disc", true, 6,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::disc, t); }},
       {"RATE", "mrt_rate", true, 10,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::rate, t); }},
       {"AMOUNT", "mrt_amt", true, 12,
        [this](int r, const QString& t, Qt::Key) { return cell_left(r, stock_cell::amount, t); }}});
  u.layout->addWidget(grid, 1, 0, 1, 4);
  u.stock_type->setText(QString(QChar(v.frzcol)));
  platform::upper_as_typed(u.stock_type);
  u.value_caption->setText(QString(v.frzcol == 'S' ? "Sale Value " : "Purchase Value ") +
                           QString::fromStdString(base::padl(v.prslamt.str(2), 12)));
  data::open_if_exists(s_, "setup");
  u.bags->setChecked(data::setting(s_, "setup", "stk_bag") == "Y");
  set_cancel(u.save);
  // The dialog closes only if save_exit() agrees; otherwise the user is back in the grid.
  on_click(u.save, [this] {
    if (save_exit()) accept();
  });
  on_click(u.bags, [this] {
    // The tick is written to setup at the click, whatever later happens to the stock rows. A setup
    // table without the stk_bag column is left alone, and an empty one first gets a row for
    // replace to write to.
    if (table::area* t = data::open_if_exists(s_, "setup"); t && t->column("stk_bag") >= 0) {
      if (t->reccount() == 0) t->append({});
      t->go_top();
      t->replace("stk_bag", value(ui_->bags->isChecked() ? "Y" : " "));
    }
  });
  field(u.stock_type, {.valid = [this](Qt::Key) { return type_left(); }});
  totals();
  // totals() has just filled ttamt_ from the rows found. It is set back to zero here, so until
  // totals() runs again save_exit() compares a zero amount, even though the labels show the sums.
  ttamt_ = decimal();
  edit_cell(0, c_code);
}

// Sums the whole cursor afresh, with quantities to three decimals and the amount to two. The
// amount is also kept in ttamt_ for the question in save_exit().
void voustock::totals() {
  const stock_totals t = stock_sums(a_);
  ui_->sale_total->setText(QString::fromStdString(t.sale.str(3)));
  ui_->pur_total->setText(QString::fromStdString(t.pur.str(3)));
  ui_->amt_total->setText(QString::fromStdString(t.amount.str(2)));
  ttamt_ = t.amount;
}

// Finds the item by short code, then by item code, then by the pick list, and copies it into the
// row. Returning false keeps the user in the cell.
bool voustock::code_left(int row, const QString& text, Qt::Key k) {
  // Leaving with another key neither looks up the item nor changes the row.
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  const std::string typed = bytes_of(text.toUpper());
  if (typed == "+") {
    // The click waits for the event loop, so this Valid has returned before the dialog can close.
    QTimer::singleShot(0, ui_->save, [this] { ui_->save->click(); });
    return true;
  }
  table::area* items = data::open_if_exists(s_, "items");
  if (!items) return true;
  bool found = false;
  if (!typed.empty()) {
    // The short code is tried padded on the right to four places, then the item code filled with
    // zeros on the left. Typing 12 seeks "12" with two blanks first and "0012" after that. The
    // order must be set before each seek.
    data::set_order(*items, "item_short");
    found = items->seek(value(base::padr(typed, 4)));
    if (!found) {
      std::string c = typed;
      if (c.size() < 4) c.insert(0, 4 - c.size(), '0');
      data::set_order(*items, "item_code");
      found = items->seek(value(c));
    }
  }
  if (!found) {
    data::set_order(*items, "item_desc");
    {
      // The inner block ends the inexact setting before the pick list opens.
      table::exact_scope inexact(s_, false);
      items->seek(value(typed), true);
    }
    common::itemlst list(prog(), s_, typed, false, this);
    list.launch();
    // The area is looked up again because the list ran in between; the pointer may be null and is
    // tested next.
    items = s_.find("items");
  }
  if (!items || items->eof()) return false;
  // Optional columns that the items table lacks read as zero. The rates are kept for cell_left()
  // and for bagwgt, which gets them through item().
  item_ = {items->get("item_rate").number(),
           items->column("item_rate4") >= 0 ? items->get("item_rate4").number() : decimal(),
           items->column("item_pack") >= 0 ? items->get("item_pack").number() : decimal(),
           items->column("item_wgt") >= 0 ? items->get("item_wgt").number() : decimal()};
  // The replace below writes to the cursor's current row, so the cursor must first be put on the
  // edited one.
  rows->go(row);
  table::changes c{{"mrt_icode", items->get("item_code")}, {"mrt_iname", items->get("item_desc")}};
  // A unit already in the row is kept; only a blank one is filled from the item.
  if (rtrim(a_.get("mrt_unit").text()).empty()) c.push_back({"mrt_unit", items->get("item_unit")});
  a_.replace(c);
  // bagwgt works on the row just written, so it opens after the replace. It can change quantities,
  // hence the new totals.
  if (ui_->bags->isChecked() && prog().forms().has(names::bagwgt)) {
    prog().forms().open(names::bagwgt, this);
    totals();
  }
  rows->refresh();
  return true;
}

bool voustock::cell_left(int row, stock_cell c, const QString& text) {
  // Indexed by the value of stock_cell, so the order of the names must follow that enum.
  static const char* cols[] = {"mrt_sale", "mrt_pur", "mrt_rate", "mrt_disc", "mrt_amt"};
  QString t = text;
  // Grouping commas are dropped before the value is stored: 1,250.50 goes in as 1250.50.
  t.remove(',');
  put(row, cols[static_cast<int>(c)], t);
  // put() has left the cursor on the row, and stock_left works out the dependent cells from there
  // before the totals are taken.
  stock_left(a_, c, item_);
  totals();
  rows->refresh();
  // The amount ends a row. With three rows, leaving row 2 adds a fourth, while leaving row 0 goes
  // on to row 1.
  if (c == stock_cell::amount) {
    if (row + 1 >= rows->row_total())
      add_row(c_code);
    else
      edit_cell(row + 1, c_code);
  }
  return true;
}

bool voustock::type_left() {
  const std::string t = bytes_of(ui_->stock_type->text().toUpper());
  if (t != "S" && t != "P") {
    msg().box("Enter Stock (S)sale (P)purchase", "", runtime::buttons::ok);
    return false;
  }
  // The test above leaves exactly one letter, S or P. It closes the opposite quantity column: S
  // closes purchases, P closes sales.
  sp_ = t[0];
  rows->closed = {sp_ == 'S' ? QString("mrt_pur") : QString("mrt_sale")};
  rows->refresh();
  return true;
}

bool voustock::save_exit() {
  // An empty question means there is nothing to confirm. Answering no to a question returns to the
  // first code cell.
  const std::string q = stock_question(ttamt_, v_);
  if (!q.empty() && !msg().ask(q)) {
    edit_cell(0, c_code);
    return false;
  }
  return true;
}

// --- bagwgt --------------------------------------------------------------------

bagwgt::bagwgt(platform::program& prog, table::session& s, table::area& itmtmp, char sp,
               const item_rates& item, QWidget* parent)
    : line_dialog_of(prog, &itmtmp, parent), sp_(sp), item_(item) {
  auto& u = *ui_;
  data::open_if_exists(s, "printset");
  pelrome_ = data::setting(s, "printset", "pelrome") == "Y";
  set_cancel(u.close);
  // The row's own pack weight wins; a zero one falls back to the item's. With 0 in the row and 50
  // in the item the box shows 50.00.
  const decimal b = line().get("mrt_bags").number(), w = line().get("mrt_pack").number();
  u.bags->setText(QString::fromStdString(b.str(0)));
  u.weight->setText(QString::fromStdString((w.is_zero() ? item_.pack : w).str(2)));
  // The values are applied on leaving the weight and once more on closing, so closing straight
  // from the bags box still writes them.
  field(u.weight, {.valid = [this](Qt::Key) {
          apply();
          return true;
        }});
  on_click(u.close, [this] {
    apply();
    accept();
  });
  u.bags->setFocus();
}

// Bags are rounded to a whole number and the weight to two decimals before they reach the row.
void bagwgt::apply() {
  bag_weight(line(), sp_, base::round(amount_in(ui_->bags), 0),
             base::round(amount_in(ui_->weight), 2), pelrome_, item_.weight);
}

// --- taxincl -------------------------------------------------------------------

taxincl::taxincl(platform::program& prog, table::area& incl, const decimal& vat_rate,
                 QWidget* parent)
    : cursor_dialog(prog, incl, parent), rate_(vat_rate) {
  auto& u = *ui_;
  if (a_.reccount() == 0) a_.append_blank();
  rows->reload();
  grid->bind(rows, {{"Sr,", "sn", false, 4, {}},
                    {"B.no.", "vou_bn", true, 10,
                     [this](int r, const QString& t, Qt::Key) { return bill_left(r, t); }},
                    {"Tax.%", "vou_rate", false, 6, {}},
                    {"Net Amount", "vou_iamt", true, 12,
                     [this](int r, const QString& t, Qt::Key) { return amount_left(r, t); }}});
  u.layout->addWidget(grid, 0, 0, 1, 2);
  set_cancel(u.close);
  // The bills are pruned before accept(), so the caller finds the list already tidied.
  on_click(u.close, [this] {
    close_list();
    accept();
  });
  u.total->setText(QString::fromStdString(incl_total(a_).str(2)));
  // Entry starts on the last row, so reopening the dialog continues after the bills already there.
  edit_cell(rows->row_total() - 1, c_bn);
}

bool taxincl::bill_left(int row, const QString& text) {
  put(row, "vou_bn", text.trimmed());
  // The rate column is closed for typing, so the account's rate is filled in here. A rate other
  // than zero already in the row stays.
  if (a_.get("vou_rate").number().is_zero()) a_.replace("vou_rate", value(rate_));
  rows->refresh();
  return true;
}

bool taxincl::amount_left(int row, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, "vou_iamt", t);
  // Read back from the cursor, so the test below uses the amount as stored.
  const decimal amt = a_.get("vou_iamt").number();
  ui_->total->setText(QString::fromStdString(incl_total(a_).str(2)));
  rows->refresh();
  // A zero amount ends the run: no row is added and no further cell is opened.
  if (!amt.is_zero()) {
    if (row + 1 >= rows->row_total())
      add_row(c_bn);
    else
      edit_cell(row + 1, c_bn);
  }
  return true;
}

void taxincl::close_list() { prune_incl(a_); }

// --- vatcomm -------------------------------------------------------------------

vatcomm::vatcomm(platform::program& prog, table::session& s, table::area& c, comm_setup r,
                 const decimal& slamt, QWidget* parent)
    : cursor_dialog(prog, c, parent), s_(s), r_(std::move(r)) {
  // An empty cursor starts with one row that carries the whole sale amount and the account's VAT
  // rate, ready to be split.
  if (a_.reccount() == 0)
    a_.append({{"tax_rt", value(r_.tax.vat_rate)}, {"sale_amt", value(slamt)}});
  // The proposed account goes into the last row if its code is blank; earlier rows are not
  // touched.
  a_.go_bottom();
  if (rtrim(a_.get("com_slcd").text()).empty())
    a_.replace({{"com_slcd", value(r_.ac_code)}, {"com_slname", value(r_.ac_name)}});
  a_.go_top();
  rows->reload();
  grid->bind(
      rows,
      {{"Sale.Code", "com_slcd", true, 6,
        [this](int row, const QString& t, Qt::Key k) { return account_left(row, t, k); }},
       {"Sale/Purc. A/c", "com_slname", false, 25, {}},
       {"Comm.Code", "com_cmcd", true, 8,
        [this](int row, const QString& t, Qt::Key k) { return commodity_left(row, t, k); }},
       {"Comm.Name", "com_cmnm", false, 25, {}},
       {"Sale/Purc. Amt.", "sale_amt", true, 12,
        [this](int row, const QString& t, Qt::Key) { return amount_left(row, "sale_amt", t); }},
       {"Tax%", "tax_rt", true, 6,
        [this](int row, const QString& t, Qt::Key) { return amount_left(row, "tax_rt", t); }},
       {"VAT", "vat_amt", true, 12, {}},
       {"Surcharge", "schgamt", true, 12,
        [this](int row, const QString& t, Qt::Key) { return surcharge_left(row, t); }}});
  ui_->layout->addWidget(grid, 0, 0, 1, 4);
  set_cancel(ui_->save);
  on_click(ui_->save, [this] { accept(); });
  totals();
  // The account is already proposed, so entry begins at the commodity code.
  edit_cell(0, c_cmcd);
}

void vatcomm::totals() {
  const comm_totals t = comm_sums(a_);
  ui_->amt_total->setText(QString::fromStdString(t.amount.str(2)));
  ui_->vat_total->setText(QString::fromStdString(t.vat.str(2)));
  ui_->sur_total->setText(QString::fromStdString(t.surcharge.str(2)));
}

bool vatcomm::account_left(int row, const QString& text, Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  std::string typed = bytes_of(text.toUpper());
  // An empty cell stands for the proposed account. The list opens if that is empty too or the code
  // is not found.
  if (typed.empty()) typed = r_.ac_code;
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  if (typed.empty() || !act.seek(value(typed))) {
    data::set_order(act, "act_name");
    common::actlst list(prog(), s_, typed, this);
    list.launch();
  }
  table::area& at = data::open(s_, "actmst");
  // With no account to stand on the row stays as it was, and the cell may still be left.
  if (at.eof()) return true;
  rows->go(row);
  a_.replace(
      {{"com_slcd", at.get("am_code")}, {"com_slname", value(rtrim(at.get("am_name").text()))}});
  rows->refresh();
  return true;
}

bool vatcomm::commodity_left(int row, const QString& text, Qt::Key k) {
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  const std::string typed = bytes_of(text.toUpper());
  table::area* d = data::open_if_exists(s_, "com_dty");
  if (!d) return true;
  bool found = false;
  // Walks the table and compares trimmed codes, so this lookup needs no index order. On a match
  // the table stays on the row copied below.
  if (!typed.empty())
    for (d->go_top(); !d->eof(); d->skip())
      if (alltrim(d->get("cm_code").text()) == typed) {
        found = true;
        break;
      }
  if (!found) {
    std::vector<platform::choice> c;
    // Runs parallel to the choices: the index that choose() returns gives the record to go to.
    std::vector<uint32_t> recs;
    for (d->go_top(); !d->eof(); d->skip()) {
      c.push_back({text_of(base::padr(rtrim(d->get("cm_name").text()), 35) + "|" +
                           base::padr(rtrim(d->get("td_name").text()), 35) + "|")});
      recs.push_back(d->recno());
    }
    platform::choice_list list(prog(), "Commodity List", std::move(c), 0, this);
    const auto i = list.choose();
    if (!i) return true;
    d->go(recs.at(static_cast<size_t>(*i)));
  }
  rows->go(row);
  // Besides the commodity, the tax rate is set back to the account's rate, replacing one typed
  // earlier. The VAT itself is worked out when the amount or rate cell is left.
  a_.replace({{"com_cmcd", value(alltrim(d->get("cm_code").text()))},
              {"com_cmnm", value(alltrim(d->get("cm_name").text()))},
              {"td_cd", value(alltrim(d->get("td_code").text()))},
              {"td_name", value(alltrim(d->get("td_name").text()))},
              {"tax_rt", value(r_.tax.vat_rate)}});
  rows->refresh();
  return true;
}

bool vatcomm::amount_left(int row, const char* col, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, col, t);
  // Serves both the amount and the rate cell. put() comes first, so whichever was typed is read
  // here with the other as stored, along with the present VAT and surcharge.
  const comm_tax x = comm_tax_of(a_.get("sale_amt").number(), a_.get("tax_rt").number(), r_.tax,
                                 a_.get("vat_amt").number(), a_.get("schgamt").number());
  a_.replace({{"vat_amt", value(x.vat)}, {"schgamt", value(x.surcharge)}});
  rows->refresh();
  totals();
  return true;
}

bool vatcomm::surcharge_left(int row, const QString& text) {
  QString t = text;
  t.remove(',');
  put(row, "schgamt", t);
  totals();
  // Surcharge is the last cell of a row. A row without a sale amount ends the entry and does not
  // open another.
  if (a_.get("sale_amt").number().is_zero()) return true;
  if (row + 1 >= rows->row_total())
    add_row(c_slcd);
  else
    edit_cell(row + 1, c_slcd);
  return true;
}

}  // namespace vemo::entry
