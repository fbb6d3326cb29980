// gstinv's line grid: its columns by mode, the procedure of each cell, the line
// calculation and totals, the row buttons, and the line dialogs and keys.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/names.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/sales/forms/doc_steps.h"
#include "gst/sales/forms/grid_keys.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/forms/gstinv_part.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstinv.h"

namespace vemo::gst {

using base::decimal;
using gstinv_part::amount;
using table::area;
using table::value;

namespace {

// The grid's columns in screen order from a layout; the headers are printset's
// text, in its code page `cp`.
std::vector<platform::grid_column> columns_of(const grid_layout& g, base::codepage cp) {
  std::vector<platform::grid_column> out;
  // The result follows grid_positions one for one: entry i describes column number
  // grid_positions[i]. bind_grid and the cursor handler turn a screen position back into a column
  // number by the same index, so a column left out or reordered here would send cells to the wrong
  // procedure.
  for (int n : grid_positions) {
    const grid_column& c = g.column(n);
    out.push_back({platform::shown(c.header, cp), QString::fromStdString(c.field), c.editable});
  }
  return out;
}

// The row an open area stands on (its first when at the end); empty when none.
table::row row_of(table::session& s, const char* alias) {
  area* a = s.find(alias);
  if (!a) return {};
  // An area at its end is moved to its first row, and it stays there after the call. A table
  // without rows gives the same empty row as one that is not open.
  if (a->eof()) a->go_top();
  return a->eof() ? table::row{} : a->scatter();
}

decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

}  // namespace

// Rebuilds the grid for a mode: 1 is add, 2 is modify and any other value is view. The layout
// depends on the mode, so the columns are made anew and bound again on each call.
void gstinv::bind_grid(int addmod) {
  const grid_mode mode = addmod == 1   ? grid_mode::add
                         : addmod == 2 ? grid_mode::modify
                                       : grid_mode::view;
  area* ps = s_.find("printset");
  std::vector<platform::grid_column> cols =
      columns_of(layout_for(row_of(s_, "printset"), mode),
                 ps ? platform::codepage_of(*ps) : platform::program_codepage());
  for (size_t i = 0; i < cols.size(); ++i) {
    const int number = grid_positions[i];
    if (cols[i].editable)
      cols[i].valid = [this, number](int row, const QString& text, Qt::Key key) {
        return cell_valid(number, row, text, key);
      };
    cols[i].enter_on_empty = number == 2;  // the item list on an empty code
  }
  rows_->set_entry(mode != grid_mode::view);
  ui_->grid->bind(rows_.get(), std::move(cols));
  // The handler of the previous binding is dropped before a new one is connected, so a move of the
  // cursor does not run the GST% procedure twice. On the first call cell_moved_ is empty and this
  // does nothing.
  QObject::disconnect(cell_moved_);
  cell_moved_ = connect(
      ui_->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
      [this](const QModelIndex& at, const QModelIndex& from) {
        // The current index can be invalid, for example after the model is reset, and then there
        // is no column number to look up.
        if (!at.isValid() || size_t(at.column()) >= grid_positions.size()) return;
        cell_entered(grid_positions[size_t(at.column())]);
        // The GST% cell is passed through: its procedure runs as
        // the cursor moves on over it.
        const int gst = static_cast<int>(
            std::find(grid_positions.begin(), grid_positions.end(), 6) - grid_positions.begin());
        // Both comparisons are strict, so this covers a jump over the cell from left to right
        // within one row. With GST% at position 5, a move from 4 to 6 runs the procedure; 4 to 5,
        // 5 to 6 and 6 to 4 do not. A value stored in the cell itself goes through cell_stored
        // instead.
        if (from.isValid() && from.row() == at.row() && from.column() < gst && at.column() > gst &&
            (bill_.addmod == 1 || bill_.addmod == 2))
          gst_cell(at.row());
      });
}

// Gathers the settings afresh from the header fields at each call, so a sale type, party or date
// changed in the header counts from the next cell on. An unknown sale type leaves the type row
// empty, and an unreadable date becomes a default date.
line_env gstinv::line_settings() {
  auto& u = *ui_;
  table::row type;
  if (auto t = find_sale_type(s_, base::alltrim(typed(u.sltype)))) {
    // find_sale_type leaves invsetup on the type it found, so the area's current row is the one to
    // take.
    area& inv = *s_.find("invsetup");
    type = inv.scatter();
  }
  line_env e = line_env::of(type, row_of(s_, "printset"));
  e.kind = bill_.kind;
  e.dt = platform::typed_date(u.dt).value_or(base::date());
  e.pcode = base::alltrim(typed(u.pcode));
  if (e.kostel)
    if (area* act = s_.find("actmst")) {
      // find_party moves actmst, so its record is noted first and restored below. 0 stands for an
      // area at its end, which has no record to go back to.
      const uint32_t at = act->eof() ? 0 : act->recno();
      if (find_party(s_, e.pcode) && act->column("am_agcode") >= 0)
        e.agcode = base::alltrim(act->get("am_agcode").text());
      if (at) act->go(at);
    }
  e.lst = static_cast<int>(number_in(u.lst).to_ll());
  e.lstdisc = number_in(u.lstdisc);
  e.adding = bill_.addmod == 1;
  e.org_stk = base::alltrim(ctx().company.org_stk) == "Y";
  return e;
}

// Collects the settings of the sale type, printset and the header's discount fields, lets netcalc
// work out the line, and shows the result. A row that cannot be reached changes nothing.
void gstinv::calculate_line(int row) {
  auto& u = *ui_;
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  table::row type;
  if (find_sale_type(s_, base::alltrim(typed(u.sltype)))) type = s_.find("invsetup")->scatter();
  netcalc_settings st = netcalc_settings::of(type, row_of(s_, "printset"));
  st.incl = u.incl->text().trimmed() == "Y";
  st.disc1 = number_in(u.disc1);
  st.disc2 = number_in(u.disc2);
  st.disc3 = number_in(u.disc3);
  st.org_stk = base::alltrim(ctx().company.org_stk) == "Y";
  netcalc_item item;
  if (area* items = s_.find("items"); items && tmp.column("id_icode") >= 0)
    item = netcalc_item_of(*items, base::alltrim(tmp.get("id_icode").text()));
  // netcalc is given the area and no row number, so tmpbill has to stand on this line when it is
  // called.
  rows_->go(row);
  const netcalc_result r = netcalc(tmp, st, item);
  // "Itemval": the value of the line, hidden for a line without quantity.
  if (st.item_tot) {
    if (r.itemval) u.itemval->setText(QString::fromStdString(*r.itemval));
    u.itemval->setVisible(r.itemval.has_value());
  }
  // The stock caption names the item: items' text.
  if (!r.stock.empty())
    u.stock->setText(s_.find("items") ? platform::shown(r.stock, *s_.find("items"))
                                      : platform::shown(r.stock, platform::program_codepage()));
  show_totals();
  // show_totals sums the line columns and does not touch these five fields; their figures come
  // from netcalc's own totals.
  u.sale->setText(amount(r.totals.sale));
  u.tax->setText(amount(r.totals.tax));
  u.igst->setText(amount(r.totals.igst));
  u.addlcess->setText(amount(r.totals.addlcess));
  u.netamt->setText(amount(r.totals.netamt));
  // Cell procedures write to tmpbill with replace(), past the model, so the whole row is announced
  // here for the view to repaint it.
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

// Sums the lines of tmpbill into the total fields; with no tmpbill open they show zero. It
// calculates no line, so the line amounts have to be up to date before the call.
void gstinv::show_totals() {
  auto& u = *ui_;
  decimal qty, amt, disc, taxable, sgst, cgst, igst, addl;
  if (area* tmp = s_.find("tmpbill")) {
    // A column that the layout of the bill's kind does not have counts as zero, so one sum serves
    // the different layouts.
    auto n = [tmp](const char* col) {
      return tmp->column(col) >= 0 ? tmp->get(col).number() : decimal();
    };
    // The scan moves the area, and callers go on working with the current line, so its record is
    // restored afterwards.
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area&) {
      qty += n("id_qty");
      amt += n("id_amt");
      disc += n("id_netdisc");
      taxable += n("id_taxable");
      sgst += n("id_sgstamt");
      cgst += n("id_cgstamt");
      igst += n("id_igstamt");
      // Two columns share one total: a line with 12 in id_agstamt and 3 in id_extcess adds 15.
      addl += n("id_agstamt") + n("id_extcess");
    });
    if (here) tmp->go(here);
  }
  u.qty->setText(QString::fromStdString(base::round(qty, 3).str(3)));
  u.amt->setText(amount(amt));
  u.tdisc->setText(amount(disc));
  u.taxable->setText(amount(taxable));
  u.tsgst->setText(amount(sgst));
  u.tcgst->setText(amount(cgst));
  u.tigst->setText(amount(igst));
  u.taddl->setText(amount(addl));
}

// Runs before the typed value reaches tmpbill. It also notes the column and the key that ended the
// edit, since cell_stored gets neither the key nor the typed text and its procedures decide by
// left_by_.
bool gstinv::cell_valid(int number, int row, const QString& text, Qt::Key left_by) {
  stored_col_ = number;
  left_by_ = left_by;
  if (!rows_ || !rows_->go(row)) return true;
  area& tmp = rows_->area();
  // The negative-stock refusal of the MRP and quantity cells.
  if (number == 5 || number == 7) {
    // For the quantity cell the typed text is judged, because id_qty still holds the old value:
    // with 5 stored and 12 typed, 12 is checked. The MRP cell uses the stored quantity.
    const decimal qty =
        number == 7 ? decimal::val(text.trimmed().toStdString()) : tmp.get("id_qty").number();
    // Stays zero when items is not open, the code is not found or the column is missing, and the
    // rule is then applied to a stock of zero.
    decimal stock;
    if (area* items = s_.find("items")) {
      const uint32_t at = items->eof() ? 0 : items->recno();
      if (find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
          items->column("item_cls") >= 0)
        stock = items->get("item_cls").number();
      if (at) items->go(at);
    }
    if (stock_refused(line_settings(), qty, stock)) {
      msg().alert(negative_stock, "");
      // The stored quantity is set to zero as well, so the refused line does not keep its earlier
      // quantity while the editor stays open.
      tmp.replace("id_qty", value(decimal()));
      return false;
    }
    if (number == 7 && tmp.column("ondstk") >= 0 &&
        on_date_refused(line_settings(), qty, tmp.get("ondstk").number())) {
      msg().alert(on_date_negative, "");
      tmp.replace("id_qty", value(decimal()));
      return false;
    }
  }
  return true;
}

// Takes the item for the code typed and fills the line. True means that the line is filled and
// cell_stored may go on to its dialogs, rules and calculation; false skips those steps, as after a
// shortcut, a cancelled list or a duplicate item.
bool gstinv::code_cell(Qt::Key left_by) {
  area& tmp = rows_->area();
  const std::string typed = base::alltrim(tmp.get("id_icode").text());
  if (code_shortcut(typed)) {
    const QKeyCombination save(Qt::ALT | Qt::Key_S), print(Qt::ALT | Qt::Key_P);
    // Alt+S comes first for each shortcut. "++" adds one Alt+P, "*" and "ZZZZ" add two, "/" adds a
    // second Alt+S, and another shortcut sends Alt+S alone.
    std::vector<QKeyCombination> keys = {save};
    if (typed == "++") keys.push_back(print);
    if (typed == "*" || typed == "ZZZZ") keys.insert(keys.end(), {print, print});
    if (typed == "/") keys.push_back(save);
    for (QKeyCombination k : keys) prog().keyboard(k);
    return false;
  }
  // An item is taken on Enter alone; leaving the cell by Tab, an arrow key or the mouse does not
  // look the code up.
  if (bill_.savebtn == "Y" || (left_by != Qt::Key_Return && left_by != Qt::Key_Enter)) return false;
  area* items = s_.find("items");
  if (!items) return false;
  // The record number is kept because the lists and forms opened below may move tmpbill; each
  // later step returns to it before writing.
  const uint32_t line = tmp.recno();
  // The order is shared bar code, then the item of that code, then the item list. pick_bar_code
  // also answers true after Esc, so a cancelled bar code list does not open the item list but
  // falls into the end-of-table case below.
  const bool by_bar_code = pick_bar_code(*items, typed);
  if (!by_bar_code && !find_item(*items, typed)) {
    position_for_pick(*items, typed);
    const bool stock_only = printset("zerostk") == "Y" && bill_.addmod == 1;
    const auto& list = stock_only ? common::names::itemlst1 : common::names::itemlst;
    if (!prog().forms().has(list)) return false;
    prog().forms().open(list, this, typed);
  }
  if (items->eof()) {
    // Esc: no item. The Code cell as it was before the typing, the cursor on it.
    tmp.go(line);
    // rate_cell copies the code into tmpicode when a line is confirmed, so an abandoned change
    // goes back to that code. A layout without the column goes back to an empty one.
    const std::string before = tmp.column("tmpicode") >= 0
                                   ? base::alltrim(tmp.get("tmpicode").text())
                                   : std::string();
    tmp.replace("id_icode", value(before));
    if (const int row = rows_->row_of(line); row >= 0) refuse_cell(row, 2, before);
    return false;
  }
  tmp.go(line);
  const line_env e = line_settings();
  ui_->stock->setText(platform::shown(fill_line(s_, tmp, *items, e), *items));
  return trade_rules_of_code(tmp, *items, e);
}

// `multibar`: two or more items under the bar code typed are offered in a list,
// and the item chosen is taken (none after Esc: `items` at eof); false when the
// code names fewer than two.
bool gstinv::pick_bar_code(area& items, const std::string& typed) {
  if (printset("multibar") != "Y") return false;
  const std::vector<uint32_t> recs = same_bar_code(items, typed);
  if (recs.size() < 2) return false;
  // Building the list walks through items, so its position is put back before the list opens. The
  // rows are in the order of recs, which lets the chosen index pick the record number.
  const uint32_t here = items.eof() ? 0 : items.recno();
  std::vector<platform::choice> rows;
  for (uint32_t r : recs) {
    items.go(r);
    rows.push_back({platform::shown(bar_code_row(items), items)});
  }
  if (here) items.go(here);
  platform::choice_list pick(prog(), "Same Bar Code List(", rows, 0, this);
  // Esc chooses no item: the table at eof, as the item list leaves it.
  if (const auto chosen = platform::taken(pick.choose(), recs)) {
    items.go(*chosen);
  } else {
    items.go_bottom();
    // Stepping past the last record is what reaches the end; an empty table is already there after
    // go_bottom.
    if (!items.eof()) items.skip(1);
  }
  return true;
}

// After the line is filled: the stock on the date (`ondtstk`), a second line of
// the same item (`dup_item`, the line not calculated) and bar-code billing's
// quantity and queued Enters. False leaves the line uncalculated.
bool gstinv::trade_rules_of_code(area& tmp, area& items, const line_env& e) {
  const uint32_t line = tmp.recno();
  if (const std::string caption = on_date_stock(s_, tmp, items, e); !caption.empty()) {
    ui_->lblondstk->show();
    ui_->ondstk->show();
    ui_->ondstk->setText(platform::shown(caption, items));
  }
  // The pesticide detail dialog of the line, every time.
  if (e.pesticide) open_if_registered("invpesti");
  tmp.go(line);
  // A refused duplicate stays filled in the grid; the false answer only keeps it from the dialogs,
  // the quantity rules and the calculation.
  if (e.dup_item && duplicate_item(tmp, tmp.get("id_icode").text())) {
    msg().box(item_entered, "", runtime::buttons::ok);
    return false;
  }
  if (bill_.addmod == 1 && printset("barbill") == "Y") {
    tmp.go(line);
    // A quantity that fill_line or the detail dialog has already set is kept; 1 is put in for a
    // zero.
    if (tmp.get("id_qty").number().is_zero()) tmp.replace("id_qty", value(decimal(1)));
    // The queued Enters carry the cursor along the line without typing. A rate of 250 queues five
    // and a rate of 0 queues four, one step less.
    const int enters = tmp.get("id_rate").number().is_zero() ? 4 : 5;
    for (int i = 0; i < enters; ++i) prog().keyboard(Qt::Key_Return);
  }
  tmp.go(line);
  return true;
}

void gstinv::rate_cell(int row) {
  area& tmp = rows_->area();
  // A rate of -1 is a request for the list of the item's rates, not a price.
  if (tmp.get("id_rate").number() == decimal(-1)) {
    if (area* items = s_.find("items");
        items && find_item(*items, base::alltrim(tmp.get("id_icode").text()))) {
      const std::vector<rate_choice> rates = rate_choices(*items);
      std::vector<platform::choice> shown;
      for (const auto& r : rates) shown.push_back({platform::shown(r.text, *items)});
      platform::choice_list list(prog(), "Rate List", shown, 0, this);
      if (auto i = list.choose(); i && rates[static_cast<size_t>(*i)].rate) {
        rows_->go(row);
        tmp.replace("id_rate", value(*rates[static_cast<size_t>(*i)].rate));
      }
    }
    rows_->go(row);
  }
  if (printset("qty_warn") == "Y" && tmp.get("id_rate").number().is_zero())
    msg().box("Empty Rate Column", "", runtime::buttons::ok);
  // The rules come before calculate_line because they may change the figures it works from.
  apply_quantity_rules(row, rule_cell::rate);
  rows_->go(row);
  if (tmp.column("tmpicode") >= 0)
    tmp.replace("tmpicode", value(base::alltrim(tmp.get("id_icode").text())));
  calculate_line(row);
  ui_->stock->clear();
  // With three lines, a rate stored in row 1 names row 2 as the next; in row 2, the last, a blank
  // line is appended and its row is named.
  next_code_row_ = row + 1 < rows_->row_total() ? row + 1 : rows_->append_line();
}

void gstinv::apply_quantity_rules(int row, rule_cell c) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  quantity_rules(tmp, trade_modes::of(row_of(s_, "printset")), c);
  // This is a warning and refuses nothing. It is given while adding, for the MRP and quantity
  // cells, when the company keeps original stock by its org_stk switch.
  if ((c == rule_cell::mrp || c == rule_cell::quantity) && printset("pelrome") == "Y" &&
      bill_.addmod == 1 && ctx().company.org_stk == "Y")
    if (area* items = s_.find("items");
        items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
        pelrome_short(tmp, *items))
      msg().box(stock_less, "", runtime::buttons::ok);
  rows_->go(row);
}

void gstinv::earlier_detail(int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  if (base::alltrim(tmp.get("id_idesc").text()) != "*") return;
  const std::vector<std::string> found = earlier_descriptions(
      s_, tmp.get("id_icode").text(), typed(ui_->pcode), ctx().company.org_stk == "Y");
  if (found.empty()) return;
  std::vector<platform::choice> rows;
  area& bm = *s_.find("billmst");
  // The list shows the first 35 characters, but the choice is taken from found, so the full
  // description is stored.
  for (const std::string& d : found)
    rows.push_back({platform::shown(base::padr(d, 35).substr(0, 35), bm)});
  platform::choice_list list(prog(), "Invoice Detail List ", rows, 0, this);
  if (const auto i = list.choose()) {
    rows_->go(row);
    tmp.replace("id_idesc", value(found[static_cast<size_t>(*i)]));
  }
  rows_->go(row);
}

void gstinv::gst_cell(int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  if (area* items = s_.find("items");
      items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
      items->column("item_disyn") >= 0 && base::alltrim(items->get("item_disyn").text()) == "N") {
    // The discount is cleared before the calculation at the end, so the line's amounts no longer
    // include it.
    rows_->go(row);
    tmp.replace("id_disc", value(decimal()));
  }
  rows_->go(row);
  if (printset("bags") == "Y") {
    // A packing of 10 and 3 bags give a quantity of 30. When either is zero the product is not
    // positive and the quantity already entered stays.
    const decimal q = tmp.get("id_pack").number() * tmp.get("id_bags").number();
    if (q.sign() > 0) tmp.replace("id_qty", value(q));
  }
  calculate_line(row);
}

// Only notes the refusal and repaints the row; it does not move the cursor itself. The text is
// passed in because callers may already have emptied or replaced the stored value.
void gstinv::refuse_cell(int row, int number, const std::string& typed) {
  refused_ = refused_cell{row, number, platform::shown(typed, rows_->area())};
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

std::optional<std::string> gstinv::pick_unit() {
  std::vector<platform::choice> rows;
  for (const std::string& r : uom_list()) rows.push_back({QString::fromStdString(r)});
  platform::choice_list list(prog(), unit_list_title, std::move(rows), 0, this);
  const auto i = list.choose();
  if (!i) return std::nullopt;
  // The row is cut to its first three characters and trailing blanks go, so one beginning with "KG
  // " yields "KG".
  return base::rtrim(uom_list()[static_cast<size_t>(*i)].substr(0, 3));
}

// Runs the procedure of a column once its value is in tmpbill. Lists, forms and item lookups may
// move the areas, so the cases return to the row before they write.
void gstinv::cell_stored(int number, int row) {
  auto& u = *ui_;
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  // A hit leaves items standing on the line's item, so the caller can read its columns at once;
  // null means no such item or no open table.
  auto item_here = [&]() -> area* {
    area* items = s_.find("items");
    return items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) ? items : nullptr;
  };
  auto n = [&](area& a, const char* col) {
    return a.column(col) >= 0 ? a.get(col).number() : decimal();
  };
  switch (number) {
    case 2:  // Code
      if (code_cell(left_by_)) {
        cell_dialogs(number, row, true);
        apply_quantity_rules(row, rule_cell::code);
        calculate_line(row);
      }
      break;
    case 11:  // HSN
      // The message is a reminder: a short HSN stays in the line and the procedure goes on.
      if (!u.tin->text().trimmed().isEmpty() && base::alltrim(tmp.get("id_hsn").text()).size() < 4)
        msg().box("You Must Enter atleast 4 Digit HSN if Sale to B2B", "", runtime::buttons::ok);
      if (printset("ticket") == "Y" && left_by_ != Qt::Key_Escape &&
          prog().forms().has(names::tktinfo)) {
        rows_->go(row);
        bill_ = prog().forms().open(names::tktinfo, this, bill_);
        calculate_line(row);
      }
      cell_dialogs(number, row, true);
      break;
    case 5:  // MRP: the rate from MRP less the item's P.F. %
      // Oil mode's rate basis: B or W; either answer of the message refuses.
      if (printset("oil") == "Y") {
        const std::string typed = tmp.get("id_bw").text();
        const auto basis = rate_basis(typed);
        if (!basis) {
          tmp.replace("id_bw", value(""));
          msg().box(bag_or_weight, "", runtime::buttons::yes_no);
          refuse_cell(row, number, typed);
          break;
        }
        rows_->go(row);
        tmp.replace("id_bw", value(*basis));
        // Both bases end in the same product: a weight of 50 and 4 bags give a quantity of 200.
        tmp.replace("id_qty", value(n(tmp, "id_wgt") * n(tmp, "id_bags")));
      }
      if (area* items = item_here()) {
        // The GST rate is split between state and central tax or held whole as integrated tax, so
        // the sum serves both: 9 + 9 + 0 and 0 + 0 + 18 are each 18.
        const decimal gst = n(tmp, "id_sgstrt") + n(tmp, "id_cgstrt") + n(tmp, "id_igstrt");
        if (auto r = rate_from_mrp(n(tmp, "id_mrp"), n(*items, "item_pf"), gst)) {
          rows_->go(row);
          tmp.replace("id_rate", value(*r));
        }
      }
      apply_quantity_rules(row, rule_cell::mrp);
      calculate_line(row);
      break;
    case 6:  // GST%, when the trade switches open the column
      gst_cell(row);
      break;
    case 7:  // quantity
      if (printset("qty_warn") == "Y" && n(tmp, "id_qty").is_zero())
        msg().box("Empty Qty Column", "", runtime::buttons::ok);
      // The quantity dialogs come in two halves: the first may still change what the rules and the
      // calculation use, the second needs the calculated line.
      cell_dialogs(number, row, true);
      apply_quantity_rules(row, rule_cell::quantity);
      calculate_line(row);
      cell_dialogs(number, row, false);
      break;
    case 8: {  // unit: the list for an empty one or one off the list
      const std::string typed = base::upper(tmp.get("id_unit").text());
      std::string unit = unit_of(typed);
      const bool by_key = left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter ||
                          left_by_ == Qt::Key_Tab || left_by_ == Qt::Key_Backtab;
      if (!unit_known(unit) && !by_key) {
        unit.clear();  // the edit ended by a click elsewhere: no list, no unit off it
      } else if (!unit_known(unit)) {
        const std::optional<std::string> picked = pick_unit();
        rows_->go(row);
        // Leaving the list refuses the cell if something was typed; if the cell was empty, it is
        // accepted and the unit stays empty.
        if (!picked && !unit.empty()) {  // the list left: the cell again, as typed
          tmp.replace("id_unit", value(""));
          refuse_cell(row, number, typed);
          break;
        }
        unit = picked.value_or("");
      }
      tmp.replace("id_unit", value(unit));
      if (bill_.addmod == 1 && (unit == "BAGS" || unit == "CASE"))
        if (area* items = item_here(); items && !n(*items, "item_rate2").is_zero()) {
          const decimal r2 = n(*items, "item_rate2");
          rows_->go(row);
          tmp.replace("id_rate", value(r2));
        }
      // This case does not pass through calculate_line, which would repaint the row, so the
      // changed unit and rate are announced here.
      emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
      break;
    }
    case 9:  // rate
      rate_cell(row);
      cell_dialogs(number, row, false);
      break;
    default:  // size/detail, discount and the trade columns
      if (number == 4) {
        cell_dialogs(number, row, true);
        apply_quantity_rules(row, rule_cell::detail);
        earlier_detail(row);
      }
      calculate_line(row);
      break;
  }
}

void gstinv::delete_row() {
  if (bill_.addmod == 0 || !rows_ || rows_->row_total() == 0) return;
  // The helper asks, deletes and calls back: to calculate a line, to refresh the totals and to set
  // the focus on a row's Code cell.
  delete_current_line(msg(), *ui_->grid, *rows_,
                      {[this](int row) { calculate_line(row); }, [this] { show_totals(); },
                       [this](int row) { focus_code_at(row); }});
}

void gstinv::insert_row() {
  if (bill_.addmod == 0 || !rows_) return;
  focus_code_at(insert_current_line(*ui_->grid, *rows_));
}

void gstinv::add_row() {
  if (!rows_) return;
  focus_code_at(rows_->append_line());
}

// A row outside the grid is ignored, so callers may pass on a row number without checking it. The
// screen position of the Code column is looked up, not assumed.
void gstinv::focus_code_at(int row) {
  if (!rows_ || row < 0 || row >= rows_->row_total()) return;
  const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(rows_->index(row, static_cast<int>(at - grid_positions.begin())));
}

void gstinv::focus_code_cell() {
  if (!rows_ || rows_->row_total() == 0) return;
  const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
  const QModelIndex code = rows_->index(0, static_cast<int>(at - grid_positions.begin()));
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(code);
}

// --- the line dialogs and the keys of the line grid

dialogs::cell_env gstinv::cell_env(int row) {
  // The area has to stand on the row before the record number is read for the dialogs.
  rows_->go(row);
  return {prog(), this, s_, rows_->area(), rows_->area().recno(), bill_};
}

void gstinv::cell_dialogs(int number, int row, bool before_calc) {
  if (!rows_ || !rows_->go(row)) return;
  // The result is not used: the call puts invsetup on the bill's sale type, where the dialogs can
  // read it.
  find_sale_type(s_, base::alltrim(typed(ui_->sltype)));
  const dialogs::cell_env e = cell_env(row);
  switch (number) {
    case 2:  // the item taken: its earlier rates, then the per-pack rate
      earlier_->show_for(e.lines, base::alltrim(typed(ui_->pcode)), bill_.addmod == 1,
                         dialogs::last_year_folder(ctx()), ui_->lblavgpur);
      dialogs::item_taken(e);
      break;
    case 4:
      dialogs::detail_cell(e, left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter);
      break;
    case 11:
      dialogs::hsn_cell(e);
      break;
    case 7:
      if (before_calc)
        dialogs::quantity_cell(e);
      else
        dialogs::quantity_cell_after(e);
      break;
    case 9:  // the line confirmed: the earlier rates go, F10 opens incltax
      earlier_->hide();
      ui_->lblavgpur->hide();
      // Entered in keys_ too, so that key_target reports the key and the steps that release the
      // form's keys find it. F10 stays bound until the cursor enters a rate cell again.
      keys_[QKeyCombination(Qt::Key_F10).toCombined()] = std::string(names::incltax.text);
      bind(Qt::Key_F10, [this] {
        if (!rows_ || !prog().forms().has(names::incltax)) return;
        // The row is read when F10 is pressed, because the cursor has usually moved on from the
        // confirmed line by then. Without a current cell the first row is used.
        const int r = ui_->grid->currentIndex().isValid() ? ui_->grid->currentIndex().row() : 0;
        if (!rows_->go(r)) return;
        prog().forms().open(names::incltax, this, dialogs::incl_setting{});
        calculate_line(r);
      });
      break;
    default:
      break;
  }
  rows_->go(row);
}

// Keeps the meaning of F1, F2 and F10 in step with the cursor; in view mode it does nothing.
void gstinv::cell_entered(int number) {
  if (bill_.addmod != 1 && bill_.addmod != 2) return;
  if (number == 2) code_seen_ = true;
  if (number == 7) code_seen_ = false;
  if (number == 9) free_key(Qt::Key_F10);
}

void gstinv::bind_line_keys() {
  code_seen_ = false;
  // F1: the quantity calculator, or once a Code cell had the focus (until a
  // quantity cell has it) the copy of the current line; F2 pastes it.
  keys_[QKeyCombination(Qt::Key_F1).toCombined()] = std::string(names::calcqty.text);
  // Gives the current row with tmpbill standing on it, or -1 when there is none. The key handlers
  // hold their own copies of this function, so they can call it after bind_line_keys has returned.
  auto line_row = [this] {
    // An open cell editor is put away unstored: the line is copied as it stands.
    if (QWidget* focus = QApplication::focusWidget(); focus && ui_->grid->isAncestorOf(focus))
      emit ui_->grid->itemDelegate()->closeEditor(focus, QAbstractItemDelegate::NoHint);
    const QModelIndex at = ui_->grid->currentIndex();
    return rows_ && at.isValid() && rows_->go(at.row()) ? at.row() : -1;
  };
  bind(Qt::Key_F1, [this, line_row] {
    const int r = line_row();
    if (r < 0) return;
    if (code_seen_) {
      if (prog().forms().has(names::copyrow))
        bill_ = prog().forms().open(names::copyrow, this, bill_);
      return;
    }
    if (!prog().forms().has(names::calcqty)) return;
    prog().forms().open(names::calcqty, this);
    // The calculator form does not calculate the line itself here, so amounts and totals are
    // brought up to date after it closes.
    calculate_line(r);
  });
  // F5: the rate calculator on the current line, which is then calculated.
  bind(Qt::Key_F5, [this, line_row] {
    const int r = line_row();
    if (r < 0 || !prog().forms().has(names::calcrate)) return;
    prog().forms().open(names::calcrate, this);
    calculate_line(r);
  });
  // Ctrl+C: the lines of another document into the bill.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_C), [this, line_row] {
    if (line_row() < 0 || !prog().forms().has(names::copyinv)) return;
    prog().forms().open(names::copyinv, this);
    // The number of lines may have changed in tmpbill, so the model reads its rows again before
    // the totals are shown.
    rows_->reload_rows();
    show_totals();
  });
  bind(Qt::Key_F2, [this, line_row] {
    const int r = line_row();
    if (r < 0 || !code_seen_ || !prog().forms().has(names::pasterow)) return;
    const int col = ui_->grid->currentIndex().column();
    bill_ = prog().forms().open(names::pasterow, this, bill_);
    rows_->reload_rows();  // a blank line may have been added
    emit rows_->dataChanged(rows_->index(r, 0), rows_->index(r, rows_->columnCount() - 1));
    show_totals();
    // The cursor goes one row down in the same column, ready for the next paste, but not past the
    // end: with four rows, a paste in row 3 stays there.
    const int next = std::min(r + 1, rows_->row_total() - 1);
    ui_->grid->setCurrentIndex(rows_->index(next, col));
  });
  // "=" in the quantity or rate cell: the calculator.
  bind(Qt::Key_Equal, [this] {
    if (rows_) equal_key(prog(), this, *ui_->grid, *rows_);
  });
}

}  // namespace vemo::gst
