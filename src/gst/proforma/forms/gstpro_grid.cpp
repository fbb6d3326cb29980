// gstpro's line grid: its columns by state, the procedure of each cell and the
// line calculation with the proforma's options.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/gstpro_part.h"
#include "gst/sales/bills.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstpro.h"

namespace vemo::gst::proforma {

using base::decimal;
using gstpro_part::amount;
using gstpro_part::number_in;
using gstpro_part::position_of;
using gstpro_part::row_of;
using table::area;
using table::value;

namespace {

// The grid's columns in screen order from a layout; the headers in printset's
// code page.
std::vector<platform::grid_column> columns_of(const grid_layout& g, base::codepage cp) {
  std::vector<platform::grid_column> out;
  // Numbers name the columns and grid_positions gives their order on screen; bind_grid relies on
  // the i-th entry built here belonging to grid_positions[i].
  for (int n : grid_positions) {
    const grid_column& c = g.column(n);
    out.push_back({platform::shown(c.header, cp), QString::fromStdString(c.field), c.editable});
  }
  return out;
}

}  // namespace

void gstpro::bind_grid(int addmod) {
  const grid_mode mode = addmod == 1   ? grid_mode::add
                         : addmod == 2 ? grid_mode::modify
                                       : grid_mode::view;
  area* ps = s_.find("printset");
  std::vector<platform::grid_column> cols =
      columns_of(layout_for(row_of(s_, "printset"), mode, grid_rules::proforma),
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
  // The connection hangs on the grid's selection model, so it is made again after each bind. The
  // old one is dropped first, so that one move of the cursor cannot call cell_entered twice.
  QObject::disconnect(cell_moved_);
  cell_moved_ = connect(ui_->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                        [this](const QModelIndex& at, const QModelIndex&) {
                          if (at.isValid() && size_t(at.column()) < grid_positions.size())
                            cell_entered(grid_positions[size_t(at.column())]);
                        });
}

// Also moves tmpbill to the current row, which the key actions rely on. Gives -1 without a model,
// without a current cell, or when the row cannot be reached.
int gstpro::current_row() const {
  const QModelIndex at = ui_->grid->currentIndex();
  return rows_ && at.isValid() && rows_->go(at.row()) ? at.row() : -1;
}

void gstpro::cell_entered(int number) {
  if (bill_.addmod != 1 && bill_.addmod != 2) return;
  if (number == 2 || number == 4) {
    keys_[QKeyCombination(Qt::Key_F3).toCombined()] = "save";
    bind(Qt::Key_F3, [this] { prog().keyboard(QKeyCombination(Qt::ALT | Qt::Key_S)); });
  }
  if (number == 2) {
    keys_[QKeyCombination(Qt::Key_F1).toCombined()] = std::string(names::copyrow.text);
    bind(Qt::Key_F1, [this] {
      if (current_row() >= 0 && prog().forms().has(names::copyrow))
        bill_ = prog().forms().open(names::copyrow, this, bill_);
    });
    keys_[QKeyCombination(Qt::Key_F2).toCombined()] = std::string(names::pasterow.text);
    bind(Qt::Key_F2, [this] {
      const int r = current_row();
      if (r < 0 || !prog().forms().has(names::pasterow)) return;
      bill_ = prog().forms().open(names::pasterow, this, bill_);
      rows_->reload_rows();
      calculate_line(r);
    });
  }
  // F10 is released on entry to Rate; rate_cell binds it again once a rate has been stored.
  if (number == 9) free_key(Qt::Key_F10);
}

void gstpro::bind_incltax() {
  keys_[QKeyCombination(Qt::Key_F10).toCombined()] = std::string(names::incltax.text);
  bind(Qt::Key_F10, [this] {
    const int r = current_row();
    if (r < 0 || !prog().forms().has(names::incltax)) return;
    dialogs::incl_setting set;
    set.list = static_cast<int>(number_in(ui_->lst).to_ll());
    prog().forms().open(names::incltax, this, set);
    calculate_line(r);
  });
}

void gstpro::focus_code_at(int row) {
  if (!rows_) return;
  const QModelIndex code = rows_->index(row, position_of(2));
  ui_->grid->setFocus(Qt::OtherFocusReason);
  if (ui_->grid->currentIndex() != code) ui_->grid->setCurrentIndex(code);
  QWidget* editor = QApplication::focusWidget();
  // Moving to the cell may already have opened its editor, so edit() is called only when the focus
  // is not on a widget inside the grid. Qt refuses a second edit of a cell that is being edited.
  if (!editor || editor == ui_->grid || !ui_->grid->isAncestorOf(editor)) ui_->grid->edit(code);
}

// Gathers the sale type, printset and screen values that filling a line and the stock check depend
// on. A sale type that is not found leaves `type` an empty row.
line_env gstpro::line_settings() {
  auto& u = *ui_;
  table::row type;
  if (find_sale_type(s_, base::alltrim(typed(u.sltype)))) type = s_.find("invsetup")->scatter();
  line_env e = line_env::of(type, row_of(s_, "printset"));
  e.proforma = true;
  e.kind = bill_.kind;
  e.dt = platform::typed_date(u.dt).value_or(base::date());
  e.pcode = base::alltrim(typed(u.pcode));
  if (e.kostel)
    if (area* act = s_.find("actmst")) {
      // Looking up the party moves actmst, so its record is remembered and restored. 0 means it
      // stood at the end; it is then left where the search put it.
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

// Recalculates one line through netcalc and shows the resulting totals in the header fields.
// Discounts, tax inclusion and sale type are read from the screen on each call, so a change to
// them reaches a line only when that line is calculated again. A row that does not exist is
// ignored.
void gstpro::calculate_line(int row) {
  auto& u = *ui_;
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  table::row type;
  if (find_sale_type(s_, base::alltrim(typed(u.sltype)))) type = s_.find("invsetup")->scatter();
  netcalc_settings st = netcalc_settings::of_proforma(type, row_of(s_, "printset"));
  st.incl = u.incl->text().trimmed() == "Y";
  st.disc1 = number_in(u.disc1);
  st.disc2 = number_in(u.disc2);
  st.disc3 = number_in(u.disc3);
  st.org_stk = base::alltrim(ctx().company.org_stk) == "Y";
  netcalc_item item;
  if (area* items = s_.find("items"))
    item = netcalc_item_of(*items, base::alltrim(tmp.get("id_icode").text()));
  rows_->go(row);
  const netcalc_result r = netcalc(tmp, st, item);
  if (!r.stock.empty()) u.stock->setText(platform::shown(r.stock, platform::program_codepage()));
  show_totals();
  u.sale->setText(amount(r.totals.sale));
  u.tax->setText(amount(r.totals.tax));
  u.igst->setText(amount(r.totals.igst));
  u.addlcess->setText(amount(r.totals.addlcess));
  u.netamt->setText(amount(r.totals.netamt));
  // netcalc works on the table and not through the model, so the view must be told to redraw the
  // whole row.
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

bool gstpro::cell_valid(int number, int row, const QString& text, Qt::Key left_by) {
  // cell_stored receives no key, so the key that ended the edit is kept here for it; this check
  // runs before the value is stored.
  stored_col_ = number;
  left_by_ = left_by;
  if (!rows_ || !rows_->go(row)) return true;
  area& tmp = rows_->area();
  if (number == 5 || number == 7) {
    // For Qty the typed text counts, because the table still holds the old value; for column 5 the
    // quantity in the table is used. With 2 stored and 5 typed in Qty, 5 is checked against the
    // stock.
    const decimal qty =
        number == 7 ? decimal::val(text.trimmed().toStdString()) : tmp.get("id_qty").number();
    decimal stock;
    if (area* items = s_.find("items")) {
      const uint32_t at = items->eof() ? 0 : items->recno();
      if (find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
          items->column("item_cls") >= 0)
        stock = items->get("item_cls").number();
      if (at) items->go(at);
    }
    if (stock_refused(line_settings(), qty, stock)) {
      msg().alert(negative_stock, " ");
      tmp.replace("id_qty", value(decimal()));
      return false;
    }
  }
  return true;
}

// True only when an item was written into the line; cell_stored then applies the rules and
// calculates. On false it does neither.
bool gstpro::code_cell(Qt::Key left_by) {
  area& tmp = rows_->area();
  const std::string code = base::alltrim(tmp.get("id_icode").text());
  // These codes are commands, not items: they post keystrokes and no item is looked up. "++" gives
  // Alt+S then Alt+P, "/" gives Alt+S twice.
  if (code == "+" || code == "++" || code == "*" || code == "/") {
    const QKeyCombination save(Qt::ALT | Qt::Key_S), print(Qt::ALT | Qt::Key_P);
    const std::vector<QKeyCombination> keys = code == "+"    ? std::vector{save}
                                              : code == "++" ? std::vector{save, print}
                                              : code == "*"  ? std::vector{save, print, print}
                                                             : std::vector{save, save};
    for (QKeyCombination k : keys) prog().keyboard(k);
    return false;
  }
  if (bill_.savebtn == "Y" || (left_by != Qt::Key_Return && left_by != Qt::Key_Enter)) return false;
  area* items = s_.find("items");
  if (!items) return false;
  const uint32_t line = tmp.recno();
  if (!find_item(*items, code)) {
    // The order decides which column the code is searched in, so it must be set before the seek.
    // An empty code starts the list at the top.
    data::set_order(*items, printset("short_srch") == "Y" ? "item_short" : "item_desc");
    if (code.empty())
      items->go_top();
    else
      items->seek(value(base::upper(code)), true);
    if (!prog().forms().has(common::names::itemlst)) return false;
    prog().forms().open(common::names::itemlst, this, code);
    if (items->eof()) return false;
  }
  // The item list may have moved tmpbill; fill_line must write into the line where the code was
  // typed.
  tmp.go(line);
  const line_env e = line_settings();
  const std::string caption = fill_line(s_, tmp, *items, e);
  ui_->stock->setVisible(!caption.empty());
  ui_->stock->setText(platform::shown(caption, *items));
  tmp.go(line);
  // Bar-code entry: a quantity of 1 and the Enters that accept the line.
  if (bill_.addmod == 1 && printset("barbill") == "Y") {
    if (tmp.get("id_qty").number().is_zero()) tmp.replace("id_qty", value(decimal(1)));
    // A zero rate sends one Enter fewer, so the entry stops a step earlier instead of running past
    // a line without a rate.
    const int enters = tmp.get("id_rate").number().is_zero() ? 4 : 5;
    for (int i = 0; i < enters; ++i) prog().keyboard(Qt::Key_Return);
  }
  return true;
}

void gstpro::rate_cell(int row) {
  area& tmp = rows_->area();
  // A typed rate of -1 is the request for the rate list, not a price.
  if (tmp.get("id_rate").number() == decimal(-1)) {
    if (area* items = s_.find("items");
        items && find_item(*items, base::alltrim(tmp.get("id_icode").text()))) {
      // "Rate List": Rate-1 to Rate-4, M.R.P. and the purchase rate, on Rate-2.
      static const std::pair<const char*, const char*> rates[] = {
          {"Rate-1", "item_rate"},  {"Rate-2", "item_rate2"}, {"Rate-3", "item_rate3"},
          {"Rate-4", "item_rate5"}, {"M.R.P.", "item_mrp"},   {"Purc.Rate", "item_rate4"}};
      // Choices are built in the order of `rates`, so the chosen index reads the matching column.
      // The labels do not follow the column numbers: index 3 is "Rate-4" and takes item_rate5,
      // while item_rate4 is the purchase rate.
      std::vector<platform::choice> shown;
      for (const auto& r : rates) shown.push_back({QString::fromUtf8(r.first)});
      platform::choice_list list(prog(), "Rate List", shown, 1, this);
      if (auto i = list.choose()) {
        rows_->go(row);
        tmp.replace("id_rate", value(items->number(rates[static_cast<size_t>(*i)].second)));
      }
    }
    rows_->go(row);
  }
  if (printset("qty_warn") == "Y" && tmp.get("id_rate").number().is_zero())
    msg().box("Empty Rate Column", "", runtime::buttons::ok);
  quantity_rules(tmp, trade_modes::of(row_of(s_, "printset")), rule_cell::rate);
  calculate_line(row);
  ui_->stock->clear();
  earlier_->hide();
  bind_incltax();
  // The next line is prepared here: with 3 rows, row 1 leads to row 2, while row 2 is the last and
  // makes append_line add a new one.
  next_code_row_ = row + 1 < rows_->row_total() ? row + 1 : rows_->append_line();
}

// Besides building the environment, this leaves invsetup on the screen's sale type when it is
// found. The second go() makes sure the record number handed over is that of `row`.
dialogs::cell_env gstpro::cell_env(int row) {
  rows_->go(row);
  find_sale_type(s_, base::alltrim(typed(ui_->sltype)));
  rows_->go(row);
  return {prog(), this, s_, rows_->area(), rows_->area().recno(), bill_};
}

// Runs once the value is in tmpbill. Dialogs and lookups can move the table, hence the repeated
// go(row) before the line's fields are read or written again. Rules come before calculate_line
// because they may change fields it reads.
void gstpro::cell_stored(int number, int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  const trade_modes modes = trade_modes::of(row_of(s_, "printset"));
  switch (number) {
    case 2:  // Code
      if (code_cell(left_by_)) {
        const dialogs::cell_env e = cell_env(row);
        earlier_->show_for(e.lines, base::alltrim(typed(ui_->pcode)), bill_.addmod == 1,
                           dialogs::last_year_folder(ctx()), nullptr);
        rows_->go(row);
        quantity_rules(tmp, modes, rule_cell::code);
        calculate_line(row);
      }
      break;
    case 4:  // Size/Detail
      dialogs::detail_cell(cell_env(row), left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter);
      rows_->go(row);
      // A lone "*" asks for a list instead of being a description.
      if (base::alltrim(tmp.get("id_idesc").text()) == "*") {
        // The item's descriptions used before, for any party.
        const auto used = earlier_descriptions(s_, base::alltrim(tmp.get("id_icode").text()), "",
                                               base::alltrim(ctx().company.org_stk) == "Y", true);
        if (!used.empty()) {
          // Entries are padded to 35 characters for the list only; the text stored comes from
          // `used`, without that padding.
          std::vector<platform::choice> rows;
          for (const auto& d : used)
            rows.push_back({platform::shown(base::padr(d, 35), platform::program_codepage())});
          platform::choice_list pick(prog(), "Invoice Detail List ", rows, 0, this);
          const auto chosen = platform::taken(pick.choose(), used);
          rows_->go(row);
          // Esc chooses nothing: the cell keeps its "*".
          if (chosen) tmp.replace("id_idesc", value(*chosen));
        }
      }
      rows_->go(row);
      quantity_rules(tmp, modes, rule_cell::detail);
      calculate_line(row);
      break;
    case 5:  // M.R.P or its trade column
      // The rules run before the warning, so a quantity they fill in does not count as empty.
      quantity_rules(tmp, modes, rule_cell::mrp);
      if (printset("qty_warn") == "Y" && tmp.get("id_qty").number().is_zero())
        msg().box("Empty Qty Column", "", runtime::buttons::ok);
      calculate_line(row);
      break;
    case 7:  // Qty
      // Escape leaves the line alone: no dialog, no rules, no recalculation.
      if (left_by_ == Qt::Key_Escape) break;
      dialogs::quantity_cell(cell_env(row));
      rows_->go(row);
      if (printset("qty_warn") == "Y" && tmp.get("id_qty").number().is_zero())
        msg().box("Empty Qty Column", "", runtime::buttons::ok);
      quantity_rules(tmp, modes, rule_cell::quantity);
      calculate_line(row);
      dialogs::quantity_cell_after(cell_env(row));
      break;
    case 8:  // Unit: the short forms, then BAGS or CASE take the second rate
      if (left_by_ != Qt::Key_Escape) {
        const std::string unit = pro_unit_of(tmp.get("id_unit").text());
        tmp.replace("id_unit", value(unit));
        // The unit changes the rate only while adding; in Modify the stored rate stays. With an
        // item_rate2 of 95, BAGS sets the rate to 95, whereas an item_rate2 of zero is ignored.
        if (bill_.addmod == 1 && (unit == "BAGS" || unit == "CASE"))
          if (area* items = s_.find("items");
              items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
              !items->number("item_rate2").is_zero()) {
            rows_->go(row);
            tmp.replace("id_rate", value(items->number("item_rate2")));
          }
        calculate_line(row);
      }
      break;
    case 6:  // GST% or its trade column: a non-discountable item loses its Disc%
      if (left_by_ == Qt::Key_Escape) break;
      if (area* items = s_.find("items");
          items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
          base::alltrim(items->text("item_disyn")) == "N") {
        rows_->go(row);
        tmp.replace("id_disc", value(decimal()));
      }
      rows_->go(row);
      // With this switch on, id_pack 25 and id_bags 4 make id_qty 100. A product of zero leaves
      // the quantity as it was.
      if (printset("bags") == "Y" &&
          tmp.get("id_pack").number() * tmp.get("id_bags").number() > decimal())
        tmp.replace("id_qty", value(tmp.get("id_pack").number() * tmp.get("id_bags").number()));
      calculate_line(row);
      break;
    case 9:  // Rate
      if (left_by_ != Qt::Key_Escape) rate_cell(row);
      break;
    case 11:  // HSN Code: a ticket line's details; the proforma keeps no ticket purchase
      if (printset("ticket") == "Y" && left_by_ != Qt::Key_Escape &&
          prog().forms().has(names::tktline)) {
        prog().forms().open(names::tktline, this);
        rows_->go(row);
      }
      calculate_line(row);
      break;
    default:
      calculate_line(row);
  }
}

}  // namespace vemo::gst::proforma
