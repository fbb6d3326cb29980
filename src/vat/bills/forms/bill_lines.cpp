/*
 * Runs the line grid of the VAT bill form while a bill is added or modified. Leaving a cell comes
 * to leave(), which stores the typed text, calls the method of that column and answers whether the
 * focus may move on. The cell methods open the dialogs that printset's switches ask for and
 * recalculate the line through recalc_line, which also refreshes the form's totals. They share one
 * cursor behind the grid, and the lines, item lookups and dialogs work on current records; that is
 * why go(row) is repeated before the line is read or written. Cells are told apart by column
 * number, not by screen position.
 */
#include "vat/bills/forms/bill_lines.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/names.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/names.h"
#include "gst/sales/forms/grid_keys.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/forms/billing.h"
#include "vat/bills/line_cells.h"
#include "vat/bills/rate_panels.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

// An alias that isn't open, or stands at its end, gives an empty row, from which text_of reads ""
// and number_of reads zero. A form without an invsetup row thus goes on with no tax rate and no
// account.
table::row current_row(table::session& s, const char* alias) {
  area* a = s.find(alias);
  if (!a || a->eof()) return {};
  return a->scatter();
}

std::string text_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : std::string();
}
decimal number_of(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it != r.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}

// A field the cursor doesn't have counts as zero, so the callers need no check of their own for
// optional columns.
decimal num(const area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal();
}

bool is_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

// The event filter on the grid catches Enter on a cell without an open editor. The panels take no
// focus and no edits, so they don't get into the path of the keys.
bill_lines::bill_lines(billing& form, table::session& s) : QObject(&form), f_(form), s_(s) {
  form.ui().grid->installEventFilter(this);
  // The last-rate panels under the grid, hidden until a code fills them.
  panels_ = new QWidget(&form);
  auto* row = new QHBoxLayout(panels_);
  row->setContentsMargins(0, 0, 0, 0);
  for (platform::grid** g : {&sale_panel_, &pur_panel_}) {
    *g = new platform::grid(panels_);
    (*g)->setFocusPolicy(Qt::NoFocus);
    (*g)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    row->addWidget(*g);
  }
  pur_panel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pur_panel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  panels_->setFixedHeight(form.fontMetrics().height() * 7);
  // Only a box layout has a place to insert at; the panels go right below the stock label.
  if (auto* main = qobject_cast<QBoxLayout*>(form.layout()))
    main->insertWidget(main->indexOf(form.ui().lblstock) + 1, panels_);
  panels_->hide();
}

bill_lines::~bill_lines() = default;

void bill_lines::show_panels(bool sale, bool purchase) {
  struct panel {
    platform::grid* g;
    const char* cursor;
    // A reference to the member, so that a new row model made in the loop below outlives this
    // call, as the grid goes on using it.
    std::unique_ptr<platform::area_rows>& rows;
    std::vector<platform::grid_column> cols;
    bool on;
  };
  // A return's panel has no detail and discount.
  std::vector<platform::grid_column> sold = {{"Date", "date"},     {"Particulars", "desc"},
                                             {"Detail", "detail"}, {"Qty", "qty"},
                                             {"Disc%", "odisc"},   {"Prev.Rates", "rate"}};
  if (f_.returns())
    sold = {{"Date", "date"}, {"Particulars", "desc"}, {"Qty", "qty"}, {"Prev.Rates", "rate"}};
  panel both[] = {
      {sale_panel_, "lastrate", sale_rows_, sold, sale},
      {pur_panel_, "lastpur", pur_rows_,
       {{"Date", "date"}, {"Particulars", "desc"}, {"Pur.Qty", "qty"}, {"Pur.Rates", "rate"},
        {"M.R.P", "mrp"}, {"TD%", "tdrt"}, {"CD%", "cdrt"}},
       purchase}};
  for (panel& p : both) {
    // A panel asked for whose cursor doesn't exist is treated like one switched off.
    area* a = p.on ? s_.find(p.cursor) : nullptr;
    if (!a) {
      p.g->hide();
      continue;
    }
    // The grid is bound again only when the cursor is another object than last time, as after it
    // was made anew; otherwise reading its rows again is enough.
    if (!p.rows || &p.rows->area() != a) {
      p.rows = std::make_unique<platform::area_rows>(*a);
      p.g->bind(p.rows.get(), p.cols);
    } else {
      p.rows->reload();
    }
    p.g->show();
  }
  panels_->setVisible(sale || purchase);
}

// A missing table, row or column gives "", so a test for "Y" fails, while a test like stk_neg !=
// "N" holds. A printset standing at its end is moved to its first row first.
std::string bill_lines::ps(const char* col) const {
  area* p = s_.find("printset");
  if (!p) return {};
  if (p->eof()) p->go_top();
  return p->eof() || p->column(col) < 0 ? std::string() : base::alltrim(p->text(col));
}

bool bill_lines::go(int row) { return f_.lines() && f_.lines()->go(row); }

// Without a current cell the first line counts as current.
int bill_lines::current_line() const {
  const QModelIndex at = f_.ui().grid->currentIndex();
  return at.isValid() ? at.row() : 0;
}

void bill_lines::entry_keys(bool adding) {
  bind_incl();
  if (adding && !f_.returns()) bind_copyinv();  // a return copies no invoice
  f_.set_key(Qt::Key_Equal, std::string(common::names::calc.text), [this] {
    if (f_.lines())
      gst::equal_key(f_.prog(), &f_, *f_.ui().grid, *f_.lines(), bill_positions);
  });
}

// Keeps the keys in step with the cell: F10 is given up in column 9 and bound again on leaving it,
// and Ctrl+C is given up in column 4 and bound again when column 2 is entered. On a return only
// F10 changes hands, as the other cells leave here before the switch.
void bill_lines::cell_entered(int number, int from) {
  if (from == 9 && number != 9) bind_incl();
  if (f_.returns() && number != 9) return;
  switch (number) {
    case 2:
      f_.set_key(Qt::Key_F1, std::string(gst::names::copyrow.text), [this] { copy_row(); });
      f_.set_key(Qt::Key_F2, std::string(gst::names::pasterow.text), [this] { paste_row(); });
      bind_copyinv();
      break;
    case 4:
      f_.free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
      break;
    case 9:
      f_.free_key(Qt::Key_F10);
      break;
    default:
      break;
  }
}

// F10: the tax-inclusive rate of the current line, from the rate list typed.
void bill_lines::bind_incl() {
  f_.set_key(Qt::Key_F10, std::string(gst::names::incltax.text), [this] {
    if (!f_.lines() || !f_.prog().forms().has(gst::names::incltax)) return;
    const int r = current_line();
    // The dialog is given no line number, so the cursor must stand on the line before it opens.
    if (!go(r)) return;
    f_.prog().forms().open(
        gst::names::incltax, &f_,
        gst::dialogs::incl_setting{true, f_.ui().lst->text().trimmed().toInt()});
    if (r < f_.lines()->row_total()) f_.lines()->refresh_row(r);
  });
}

// Ctrl+C: the lines of another document into the bill (a line with a
// quantity is refused by the copy itself).
void bill_lines::bind_copyinv() {
  f_.set_key(QKeyCombination(Qt::ControlModifier, Qt::Key_C),
             std::string(gst::names::copyinv.text), [this] {
               if (!f_.lines() || !f_.prog().forms().has(gst::names::copyinv)) return;
               if (!go(current_line())) return;
               f_.prog().forms().open(gst::names::copyinv, &f_);
               // Copying can change the number of lines, so the whole model is read again before
               // the totals are summed.
               f_.lines()->reload_rows();
               show_totals();
             });
}

void bill_lines::show_totals() {
  auto& u = f_.ui();
  // The current line is noted before the sum and set again after it, so callers find the cursor
  // where it was.
  const int r = current_line();
  const line_totals t = sum_lines(f_.lines()->area());
  f_.bill().ttqty = t.qty;
  u.qty->setText(amount(t.qty));
  u.amt->setText(amount(t.amt));
  u.qtax->setText(amount(t.qtax));
  go(r);
}

void bill_lines::copy_row() {
  if (!f_.lines() || !go(current_line()) || !f_.prog().forms().has(gst::names::copyrow)) return;
  // The dialog takes the sale record by value; storing its result is what keeps the copied row for
  // a later paste.
  f_.bill().sale = f_.prog().forms().open(gst::names::copyrow, &f_, f_.bill().sale);
}

void bill_lines::paste_row() {
  auto& g = *f_.ui().grid;
  if (!f_.lines() || !f_.prog().forms().has(gst::names::pasterow)) return;
  // An open cell editor is put away unstored: the line takes the copy as it is.
  if (QWidget* focus = QApplication::focusWidget(); focus && g.isAncestorOf(focus))
    emit g.itemDelegate()->closeEditor(focus, QAbstractItemDelegate::NoHint);
  const int r = current_line();
  if (!go(r)) return;
  // Without a current cell the focus goes to screen column 1, the Code cell.
  const int col = g.currentIndex().isValid() ? g.currentIndex().column() : 1;
  f_.bill().sale = f_.prog().forms().open(gst::names::pasterow, &f_, f_.bill().sale);
  f_.lines()->reload_rows();  // a blank line may have been added
  // The focus moves one line down so that pasting can be repeated, but stops at the last line: on
  // row 4 of 5 it stays on row 4.
  const int next = std::min(r + 1, f_.lines()->row_total() - 1);
  g.setCurrentIndex(f_.lines()->index(next, col));
}

// Built anew from the form's boxes and printset for each calculation, so a changed price list,
// discount or date counts from the next cell on. An unreadable date becomes the empty date.
recalc_settings bill_lines::settings() const {
  auto& u = f_.ui();
  area* p = s_.find("printset");
  if (p && p->eof()) p->go_top();
  recalc_settings st = recalc_settings::of(p && !p->eof() ? p->scatter() : table::row{});
  st.org_stk = base::alltrim(f_.ctx().company.org_stk) == "Y";
  st.adding = f_.bill().sale.addmod == 1;
  // Column 5 is a basis cell only while the layout binds it to id_bw, which the grid settings
  // decide, not a switch read here.
  st.basis_cell = f_.columns().column(5).field == "id_bw";
  st.lst = static_cast<int>(number_in(u.lst).to_ll());
  st.lstdisc = number_in(u.lstdisc);
  st.incl = u.incl->text().trimmed() == "Y";
  st.dt = platform::typed_date(u.dt).value_or(base::date());
  return st;
}

// Needs a valid line number and leaves the cursor on that line, which the cell methods rely on
// afterwards. The item is read first, because its lookup may move records, and the line is set
// again before the steps run.
recalc_result bill_lines::recalc_line(int row, recalc_cell cell) {
  auto& u = f_.ui();
  area& tmp = f_.lines()->area();
  go(row);
  gst::netcalc_item item;
  if (area* items = s_.find("items"))
    item = gst::netcalc_item_of(*items, base::alltrim(tmp.text("id_icode")));
  go(row);
  discount_dialog dialog;
  // The discount dialog is handed over only for the quantity cell, and only if it is registered.
  // The calculation decides when to call it, so it sets the line before and after itself.
  if (cell == recalc_cell::qty && f_.prog().forms().has(gst::names::disc))
    dialog = [this, row] {
      go(row);
      f_.prog().forms().open(gst::names::disc, &f_);
      go(row);
    };
  // A return runs its own sequence of steps for the cell; a sale goes through recalc.
  const recalc_result r = f_.returns()
                              ? run_steps(tmp, return_sequence(cell), settings(), item, dialog)
                              : recalc(tmp, cell, settings(), item, dialog);
  go(row);
  if (!r.stock.empty()) {
    u.lblstock->setText(s_.find("items") ? platform::shown(r.stock, *s_.find("items"))
                                         : QString::fromStdString(r.stock));
    u.lblstock->show();
  }
  if (r.stock_short) f_.msg().box(stock_less, "", runtime::buttons::ok);
  // Without a sum in the result the form keeps the totals it shows.
  if (r.totalled) {
    f_.bill().ttqty = r.totals.qty;
    u.qty->setText(amount(r.totals.qty));
    u.amt->setText(amount(r.totals.amt));
    u.qtax->setText(amount(r.totals.qtax));
  }
  return r;
}

// The cursor must stand on the line being left, since the tax and surcharge rates are read from
// it; both callers come here straight after recalc_line.
void bill_lines::show_figures(bool rate_cell) {
  auto& u = f_.ui();
  area& tmp = f_.lines()->area();
  const bill_figures b =
      figures(sum_lines(tmp), ps("mul_tax") == "Y", number_in(u.disc), number_in(u.discamt),
              num(tmp, "id_tax"), num(tmp, "id_schgper"), rate_cell);
  u.sale->setText(amount(b.sale));
  u.tax->setText(amount(b.tax));
  u.discamt->setText(amount(b.discamt));
  u.netamt->setText(amount(b.netamt));
}

// Returns false to hold the focus in the cell. Outside Add and Modify nothing is stored and the
// cell may be left.
bool bill_lines::leave(int number, int row, const QString& typed, Qt::Key by) {
  if (!go(row) || f_.bill().sale.addmod == 0) return true;
  // Kept for detail_cell, which opens the saw size dialog only after Enter.
  last_by_ = by;
  const std::string field = f_.columns().column(number).field;
  // The Code, Size/Detail and Unit cells, and a text shown in column 6, upper-case.
  area& tmp = f_.lines()->area();
  const int col = tmp.column(field);
  const bool text_field = col >= 0 && tmp.layout()[static_cast<size_t>(col)].type == 'C';
  const bool upper = number == 2 || number == 4 || number == 8 || (number == 6 && text_field);
  // A column bound to no field of the cursor, such as the row number, stores nothing.
  if (col >= 0)
    f_.lines()->set_text(row, QString::fromStdString(field), upper ? typed.toUpper() : typed);
  // The cell methods open dialogs, during which the editor may be destroyed; the QPointer then
  // turns null and the write-back below is skipped.
  QPointer<QWidget> editor = QApplication::focusWidget();
  bool ok = true;
  switch (number) {
    case 2:
      ok = code_cell(row, by);
      break;
    case 4:
      detail_cell(row);
      break;
    case 5:
      ok = tax_cell(row);
      break;
    case 6:
      disc_cell(row);
      break;
    case 7:
      ok = qty_cell(row);
      break;
    case 8:
      unit_cell(row);
      break;
    case 9:
      ok = rate_cell(row);
      break;
    default:
      break;
  }
  // The editor takes the line's value, which the grid then stores as it stands.
  if (auto* e = qobject_cast<QLineEdit*>(editor.data());
      e && e->parentWidget() == f_.ui().grid->viewport() && row < f_.lines()->row_total())
    e->setText(f_.lines()->text(row, QString::fromStdString(field)));
  if (row < f_.lines()->row_total()) f_.lines()->refresh_row(row);
  // The number of lines may have changed, so the row is held to the last one.
  go(std::min(row, f_.lines()->row_total() - 1));
  return ok;
}

// A line is filled from the item only when the cell is left by Enter; with another key the typed
// code is merely stored. The order matters: the item is settled, the line filled and calculated,
// then the rate panels, the duplicate check and the barcode keys follow, each reading the filled
// line.
bool bill_lines::code_cell(int row, Qt::Key by) {
  auto& u = f_.ui();
  area& tmp = f_.lines()->area();
  const std::string typed = base::alltrim(tmp.text("id_icode"));
  if (f_.bill().sale.savebtn == "Y") return true;
  // A quick code stands for commands instead of an item: each 'S' it yields is sent as Alt+S, each
  // other key as Alt+P, and the line isn't filled.
  if (quick_code(typed)) {
    for (char k : quick_keys(typed))
      f_.prog().keyboard(QKeyCombination(Qt::AltModifier, k == 'S' ? Qt::Key_S : Qt::Key_P));
    return true;
  }
  if (!is_enter(by)) return true;
  area* items = s_.find("items");
  if (!items) return true;
  if (!find_bill_item(*items, typed)) {
    // The item list opens placed near the typed code. An items table at its end afterwards means
    // there is no item to take, and the cell is left unfilled.
    position_for_list(*items, typed, ps("short_srch") == "Y");
    if (!f_.prog().forms().has(common::names::itemlst)) return true;
    f_.prog().forms().open(common::names::itemlst, &f_, typed);
    if (items->eof()) return true;
  }
  go(row);
  const table::row type = current_row(s_, "invsetup");
  fill_env e;
  e.lst = static_cast<int>(number_in(u.lst).to_ll());
  e.lstdisc = number_in(u.lstdisc);
  e.pcode = u.pcode->text().trimmed().toStdString();
  e.kostel = ps("kostel") == "Y";
  // The agent code matters only with kostel on; otherwise it stays empty.
  if (e.kostel)
    if (area* act = s_.find("actmst"); act && !act->eof() && act->column("am_agcode") >= 0)
      e.agcode = base::alltrim(act->text("am_agcode"));
  e.mul_tax = ps("mul_tax") == "Y";
  e.plywood = ps("plywood") == "Y";
  e.miskor = ps("miskor") == "Y";
  e.tax_rt = number_of(type, "TAX_RT");
  e.sur_per = number_of(type, "SUR_PER");
  e.own_account = !text_of(type, "SALE_AC").empty();
  fill_bill_line(s_, tmp, *items, e);
  recalc_line(row, recalc_cell::code);
  go(row);
  // The rate panels, in Add; `pick_lrate` takes the last sale rate on a line
  // without an amount.
  if (f_.bill().sale.addmod == 1 && !f_.returns()) {
    const std::string code = tmp.text("id_icode"),
                      last_year = gst::dialogs::last_year_folder(f_.ctx());
    const size_t sold = ps("lastrate") == "Y" ? fill_sale_panel(s_, code, e.pcode, last_year) : 0;
    // A line that already has an amount keeps its rate, so going over the code again doesn't
    // replace a price already worked out.
    if (sold > 0 && ps("pick_lrate") == "Y") {
      const decimal last = s_.find("lastrate")->number("rate");
      go(row);
      if (num(tmp, "id_amt").is_zero()) tmp.replace("id_rate", value(last));
    }
    const size_t bought = ps("purrtinv") == "Y" ? fill_purchase_panel(s_, code, last_year) : 0;
    show_panels(sold > 0, bought > 0);
    go(row);
  } else if (f_.bill().sale.addmod == 1 && ps("lastrate") == "Y") {
    // A return's earlier rates: the stored returns and notes of the item and party.
    show_panels(fill_sale_panel(s_, tmp.text("id_icode"), e.pcode, {}, "srdata") > 0, false);
    go(row);
  }
  // The check comes after the fill, so a refused duplicate keeps the focus on a line that already
  // holds the item's values.
  if (ps("dup_item") == "Y" && gst::duplicate_item(tmp, tmp.text("id_icode"))) {
    f_.msg().box(gst::item_entered, "", runtime::buttons::ok);
    return false;
  }
  go(row);
  // For barcode entry the line completes itself: an empty quantity becomes 1, and Enter is sent on
  // the user's behalf, five times with a rate and four without, so that a line lacking its rate
  // stops one step earlier.
  if (f_.bill().sale.addmod == 1 && ps("barbill") == "Y") {
    if (num(tmp, "id_qty").is_zero()) tmp.replace("id_qty", value(decimal(1)));
    const int enters = num(tmp, "id_rate").is_zero() ? 4 : 5;
    for (int i = 0; i < enters; ++i) f_.prog().keyboard(Qt::Key_Return);
  }
  return true;
}

void bill_lines::detail_cell(int row) {
  area& tmp = f_.lines()->area();
  auto& forms = f_.prog().forms();
  // Skips a dialog that isn't registered, and sets the line on both sides because the dialog may
  // move the cursor.
  auto line_dialog = [&](const auto& name) {
    if (!forms.has(name)) return;
    go(row);
    forms.open(name, &f_);
    go(row);
  };
  if (ps("add_narr") == "Y") line_dialog(common::names::notepad);
  if (ps("ferrit") == "Y" && forms.has(gst::names::incltax)) {
    go(row);
    forms.open(gst::names::incltax, &f_,
               gst::dialogs::incl_setting{true, f_.ui().lst->text().trimmed().toInt()});
  }
  if (ps("sawsize") == "Y" || ps("plywood") == "Y" || ps("sawsize2") == "Y")
    if (is_enter(last_by_)) line_dialog(gst::names::sawsize);
  if (ps("footwear") == "Y") line_dialog(gst::names::desc2);
  if (ps("vehicle") == "Y") line_dialog(gst::names::vehinfo);
  if ((ps("zvo") == "Y" || ps("tobrane") == "Y" || ps("salvond") == "Y") &&
      forms.has(gst::names::zvocalc)) {
    go(row);
    const decimal result = forms.open(gst::names::zvocalc, &f_);
    go(row);
    // With oil on, 15 per pack and 4 bags give a quantity of 60. A nonzero result under salvond or
    // tobrane then overwrites it.
    if (ps("oil") == "Y") tmp.replace("id_qty", value(num(tmp, "id_wgt") * num(tmp, "id_bags")));
    if (!result.is_zero()) {
      if (ps("zvo") == "Y") tmp.replace("id_rate", value(result));
      if (ps("salvond") == "Y" || ps("tobrane") == "Y") tmp.replace("id_qty", value(result));
    }
  }
  if (ps("glass") == "Y") line_dialog(gst::names::glass);
  if (ps("textile") == "Y") line_dialog(common::names::textile);
  // Comes after the dialogs so that the sizes, rates and quantities they wrote enter the amounts.
  recalc_line(row, recalc_cell::detail);
  // "*": the item's earlier descriptions to choose from.
  go(row);
  if (base::alltrim(tmp.text("id_idesc")) != "*") return;
  const std::vector<std::string> found = gst::earlier_descriptions(
      s_, tmp.text("id_icode"), "", base::alltrim(f_.ctx().company.org_stk) == "Y", true);
  if (found.empty()) return;
  std::vector<platform::choice> rows;
  // Padded or cut to 35 characters for display only; the choice is taken from `found`, so a longer
  // description reaches the line whole.
  for (const std::string& d : found)
    rows.push_back({platform::shown(base::padr(d, 35).substr(0, 35), tmp)});
  platform::choice_list list(f_.prog(), "Invoice Detail List ", rows, 0, &f_);
  const auto chosen = platform::taken(list.choose(), found);
  go(row);
  // Esc chooses nothing: the cell keeps its "*".
  if (chosen) tmp.replace("id_idesc", value(*chosen));
}

// A refused basis keeps the focus in the cell until it is corrected.
bool bill_lines::tax_cell(int row) {
  const recalc_result r = recalc_line(row, recalc_cell::tax);
  if (!r.basis_refused) return true;
  f_.msg().box(gst::bag_or_weight, "", runtime::buttons::yes_no);
  return false;
}

void bill_lines::disc_cell(int row) {
  area& tmp = f_.lines()->area();
  if (area* items = s_.find("items")) {
    const uint32_t at = items->eof() ? 0 : items->recno();
    // Codes are looked up with leading zeros to four places, so "12" finds "0012". An item with
    // item_disyn "N" takes no discount, whatever was typed; the items table goes back to its
    // record afterwards.
    if (gst::find_item(*items, base::padl(base::alltrim(tmp.text("id_icode")), 4, '0')) &&
        items->column("item_disyn") >= 0 && base::alltrim(items->text("item_disyn")) == "N") {
      go(row);
      tmp.replace("id_disc", value(decimal()));
    }
    if (at) items->go(at);
  }
  go(row);
  const decimal bags = num(tmp, "id_bags"), pack = num(tmp, "id_pack");
  // Under bags the quantity is replaced only by a positive product: 4 bags of 25 give 100, and 0
  // bags leave the typed quantity. Under masala a nonzero pack is enough, so 0 bags set it to 0.
  if (ps("bags") == "Y" && (pack * bags).sign() > 0) tmp.replace("id_qty", value(pack * bags));
  if (ps("paint") == "Y" && f_.prog().forms().has(gst::names::zvocalc)) {
    f_.prog().forms().open(gst::names::zvocalc, &f_);
    go(row);
  }
  if (ps("masala") == "Y" && !pack.is_zero()) tmp.replace("id_qty", value(pack * bags));
  // This step runs on its own before the cell's sequence, with an empty item, so the sequence
  // starts from the quantity it leaves.
  const step bq[] = {step::BQ};
  run_steps(tmp, bq, settings(), {});
  recalc_line(row, recalc_cell::disc);
}

bool bill_lines::qty_cell(int row) {
  area& tmp = f_.lines()->area();
  // A new pass through the quantity lets the empty-rate warning of rate_cell come up once more.
  f_.bill().chkrate = 0;
  const decimal qty = num(tmp, "id_qty");
  // Only a warning; the cell goes on.
  if (ps("qty_warn") == "Y" && qty.is_zero())
    f_.msg().box("Empty Qty Column", "", runtime::buttons::ok);
  gst::line_env e;
  e.adding = f_.bill().sale.addmod == 1;
  e.org_stk = base::alltrim(f_.ctx().company.org_stk) == "Y";
  e.stk_neg = ps("stk_neg") != "N";
  decimal stock;
  // Without an items table the stock counts as zero.
  if (area* items = s_.find("items"))
    stock = gst::netcalc_item_of(*items, base::alltrim(tmp.text("id_icode"))).item_cls;
  go(row);
  // The refusal comes before the recalculation: the quantity is set to zero, the focus stays, and
  // the amounts are not worked out from the refused figure.
  if (gst::stock_refused(e, qty, stock)) {
    f_.msg().alert(gst::negative_stock, "");
    tmp.replace("id_qty", value(decimal()));
    return false;
  }
  recalc_line(row, recalc_cell::qty);
  show_figures(false);
  go(row);
  const table::row type = current_row(s_, "invsetup");
  if (text_of(type, "PACK_LIST") == "Y" && f_.bill().sale.kind != "E" &&
      f_.prog().forms().has(common::names::pklist)) {
    f_.prog().forms().open(common::names::pklist, &f_);
    go(row);
  }
  return true;
}

// The calculation runs on the unit as typed; the form bill_unit gives is stored after it. The
// second rate is taken only in Add, and a zero item_rate2 leaves the line's rate alone.
void bill_lines::unit_cell(int row) {
  area& tmp = f_.lines()->area();
  recalc_line(row, recalc_cell::unit);
  go(row);
  const std::string unit = bill_unit(tmp.text("id_unit"));
  tmp.replace("id_unit", value(unit));
  if (f_.bill().sale.addmod != 1 || !unit_takes_rate2(unit)) return;
  if (area* items = s_.find("items")) {
    const uint32_t at = items->eof() ? 0 : items->recno();
    decimal rate2;
    if (find_bill_item(*items, tmp.text("id_icode"))) rate2 = num(*items, "item_rate2");
    if (at) items->go(at);
    go(row);
    if (!rate2.is_zero()) tmp.replace("id_rate", value(rate2));
  }
}

bool bill_lines::rate_cell(int row) {
  area& tmp = f_.lines()->area();
  const decimal rate = num(tmp, "id_rate");
  // A rate of -1 asks for the item's rate list instead of being a price. Leaving the list without
  // a choice, or taking an entry that has no rate, changes nothing.
  if (rate == decimal(-1))
    if (area* items = s_.find("items"); items && find_bill_item(*items, tmp.text("id_icode"))) {
      const std::vector<gst::rate_choice> rates = gst::rate_choices(*items);
      std::vector<platform::choice> shown;
      for (const auto& r : rates) shown.push_back({platform::shown(r.text, *items)});
      platform::choice_list list(f_.prog(), "Rate List", shown, 0, &f_);
      const auto i = list.choose();
      go(row);
      if (i && rates[static_cast<size_t>(*i)].rate)
        tmp.replace("id_rate", value(*rates[static_cast<size_t>(*i)].rate));
    }
  go(row);
  const table::row type = current_row(s_, "invsetup");
  // A negative rate is one typed with the tax inside; it is converted with the line's own tax
  // under mul_tax, else with the rate of the sale type. When the whole bill is marked inclusive
  // the conversion is left out here.
  if (const decimal r = num(tmp, "id_rate");
      f_.ui().incl->text().trimmed() != "Y" && r.sign() < 0) {
    const decimal t = ps("mul_tax") == "Y" ? num(tmp, "id_tax") : number_of(type, "TAX_RT");
    if (auto in =
            inclusive_rate(r, t, number_of(type, "SUR_PER"), text_of(type, "ROUND_TAX") == "Y"))
      tmp.replace("id_rate", value(*in));
  }
  recalc_line(row, recalc_cell::rate);
  show_figures(true);
  go(row);
  // The first try to leave with an empty rate warns and holds the focus; chkrate is then 1, so a
  // second try passes. That lets an item go in free of charge after one warning.
  if (f_.bill().chkrate == 0 && ps("qty_warn") == "Y" && num(tmp, "id_rate").is_zero()) {
    f_.bill().chkrate = 1;
    f_.msg().box("Empty Rate Column", "", runtime::buttons::ok);
    return false;
  }
  // Leaving the rate of the last line opens the next one: row 4 of 5 appends a sixth. A refusal
  // above returns earlier, so it adds no line.
  if (row + 1 >= f_.lines()->row_total()) f_.lines()->append_line();
  f_.ui().lblstock->clear();
  show_panels(false, false);
  return true;
}

// Acts only when the grid itself has the focus, on an editable cell in Add or Modify; other keys
// and events go the normal way.
bool bill_lines::eventFilter(QObject* watched, QEvent* e) {
  auto& g = *f_.ui().grid;
  if (watched != &g || e->type() != QEvent::KeyPress || f_.bill().sale.addmod == 0 || !f_.lines())
    return QObject::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const QModelIndex at = g.currentIndex();
  if (!is_enter(Qt::Key(k->key())) || QApplication::focusWidget() != &g || !at.isValid() ||
      size_t(at.column()) >= bill_positions.size() || !(at.flags() & Qt::ItemIsEditable))
    return QObject::eventFilter(watched, e);
  // Enter on a cell not being edited (the grid itself has the focus) leaves it
  // as Enter from its editor does.
  const int number = bill_positions[size_t(at.column())];
  const QString text =
      f_.lines()->text(at.row(), QString::fromStdString(f_.columns().column(number).field));
  bool ok = true;
  // The text is the stored value, as there is no editor to read, so the cell's method runs again
  // on what the line holds.
  f_.run([&] { ok = leave(number, at.row(), text, Qt::Key_Return); });
  return !ok;  // refused: the focus stays; otherwise the grid moves on
}

}  // namespace vemo::vat
