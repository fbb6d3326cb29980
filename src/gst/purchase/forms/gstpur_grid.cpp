// gstpur's line grid over purtmp: its columns, the procedure of each cell, the
// line calculation and totals, and the row buttons.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/lines.h"
#include "gst/names.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {

using base::alltrim;
using gstpur_part::amount;
using gstpur_part::day_in;
using gstpur_part::htext;
using gstpur_part::number_at;
using gstpur_part::text_at;
using table::area;
using table::value;

namespace {

// A line of `purtmp` as the calculation sees it.
line line_of(const area& t) {
  // Takes the figures of the row `t` stands on, so the caller puts purtmp on the wanted line
  // first. Five of them (id_tdrt, id_cdrt, id_discrs, gst_ro, id_extcess) are read here but are
  // not among the columns changes_of() writes back.
  line l;
  l.qty = number_at(t, "id_qty");
  l.basic = number_at(t, "id_basic");
  l.tdrt = number_at(t, "id_tdrt");
  l.cdrt = number_at(t, "id_cdrt");
  l.td = number_at(t, "id_td");
  l.cd = number_at(t, "id_cd");
  l.discrs = number_at(t, "id_discrs");
  l.rate = number_at(t, "id_rate");
  l.amt = number_at(t, "id_amt");
  l.ptax = number_at(t, "id_ptax");
  l.psgrt = number_at(t, "id_psgrt");
  l.pcgrt = number_at(t, "id_pcgrt");
  l.pigrt = number_at(t, "id_pigrt");
  l.pagrt = number_at(t, "id_pagrt");
  l.gst_ro = number_at(t, "gst_ro");
  l.psgamt = number_at(t, "id_psgamt");
  l.pcgamt = number_at(t, "id_pcgamt");
  l.pigamt = number_at(t, "id_pigamt");
  l.ptaxamt = number_at(t, "id_ptaxamt");
  l.pagamt = number_at(t, "id_pagamt");
  l.extcess = number_at(t, "id_extcess");
  l.netamt = number_at(t, "id_netamt");
  return l;
}

// Holds just the columns a calculation may rewrite. The discount percentages, id_discrs, gst_ro
// and id_extcess are left out, so what was entered there survives each recalculation.
table::changes changes_of(const line& l) {
  return {{"id_qty", value(l.qty)},         {"id_basic", value(l.basic)},
          {"id_td", value(l.td)},           {"id_cd", value(l.cd)},
          {"id_rate", value(l.rate)},       {"id_amt", value(l.amt)},
          {"id_ptax", value(l.ptax)},       {"id_psgrt", value(l.psgrt)},
          {"id_pcgrt", value(l.pcgrt)},     {"id_pigrt", value(l.pigrt)},
          {"id_pagrt", value(l.pagrt)},     {"id_psgamt", value(l.psgamt)},
          {"id_pcgamt", value(l.pcgamt)},   {"id_pigamt", value(l.pigamt)},
          {"id_ptaxamt", value(l.ptaxamt)}, {"id_pagamt", value(l.pagamt)},
          {"id_netamt", value(l.netamt)}};
}

// Gives a default line_item when `items` is not open, the code is empty or no row has the code, so
// a line without an item can still be calculated.
line_item item_of(area* items, const std::string& code) {
  line_item it;
  if (!items || code.empty()) return it;
  // Remembers the row so that the lookup does not move `items` under a caller using it. At end of
  // file there is no row to go back to, and 0 marks that.
  const uint32_t at = items->eof() ? 0 : items->recno();
  if (uint32_t r = ledger::row_of_code(*items, "item_code", code)) {
    items->go(r);
    it = {number_at(*items, "cess_mts"), number_at(*items, "item_pack"),
          number_at(*items, "adl_tax"), number_at(*items, "item_mrp")};
  }
  if (at) items->go(at);
  return it;
}

}  // namespace

// Headings, editable cells and the field behind the discount column are worked out from the
// settings and the mode at the moment of the call. After a change of addmod_ or of the othcol box
// the grid shows the old layout until this runs again.
void gstpur::bind_grid() {
  if (!rows_) return;
  const bool entry = addmod_ != 0;
  // In view mode the stored header decides; while adding or modifying, the box does, as its value
  // may not be in header_ yet.
  const bool oth = entry ? typed(ui_->othcol) == "Y" : htext(header_, "OTH_COL") == "Y";
  auto on = [this](const char* c) { return printset(c) == "Y"; };
  const bool unit = printset("col_unit") != "N";
  const bool tdcd = on("pur_tdcd");
  // The rupee discount column needs both settings: pur_size alone, without pur_tdcd, leaves it
  // without a heading and not editable.
  const bool disc = tdcd && on("pur_size");
  QString disc_head = disc ? "Disc.Rs." : "";
  QString disc_field = "id_discrs";
  // The later test wins. With barbill alone the column is "Sale Rate" over id_discrs; with barbill
  // and fabric both "Y" it ends as "NET MTR." over id_wgt.
  if (on("barbill")) disc_head = "Sale Rate";
  if (on("fabric")) {
    disc_head = "NET MTR.";
    disc_field = "id_wgt";
  }
  std::vector<platform::grid_column> cols = {
      {"SR.", "", false},
      {"Code", "id_icode", entry},
      {"Description of Goods", "id_iname", false},
      {oth ? "Oth.A/c Head" : "Size/Detail", "id_idesc", entry},
      {"GST%", "id_ptax", false},
      {"HSN", "id_hsn", entry && !on("hsnlock")},
      {"Qty", "id_qty", entry},
      {unit ? "Unit" : "", "id_unit", entry && unit},
      {"Basic Rate", "id_basic", entry},
      {tdcd ? "TD%" : "", "id_tdrt", entry && tdcd},
      {tdcd ? "CD%" : "", "id_cdrt", entry && tdcd},
      {disc_head, disc_field, entry && (disc || on("barbill") || on("fabric"))},
      {"Rate", "id_rate", entry},
      {"Amount (Rs.)", "id_amt", entry},
      {"GST -/+", "gst_ro", entry},
      {"GST Tax ", "id_ptaxamt", false},
      {"Adl.Cess", "id_pagamt", false},
      {"NET AMT.", "id_netamt", false}};
  // Each editable column gets its own copy of its field name in the callback, since `cols` is
  // moved into the grid below and the callback outlives this loop.
  for (auto& c : cols) {
    if (c.editable)
      c.valid = [this, f = c.field](int row, const QString& text, Qt::Key key) {
        return cell_valid(f, row, text, key);
      };
    c.enter_on_empty = c.field == "id_icode";  // the item list on an empty code
  }
  rows_->set_entry(entry);
  ui_->grid->bind(rows_.get(), std::move(cols));
}

// Reads the boxes and not header_, so a type or reverse charge changed on screen counts from the
// next calculation, before anything is saved.
line_terms gstpur::terms() const {
  line_terms t;
  t.sltype = base::upper(typed(ui_->sltype));
  t.reverse = typed(ui_->revers) == "Y";
  t.composition = typed(ui_->rc) == "C";
  t.barbill = printset("barbill") == "Y";
  return t;
}

// Adds up purtmp afresh each time instead of keeping running sums, so it can be called after any
// change, insertion or deletion of a line.
void gstpur::show_totals() {
  auto& u = *ui_;
  std::vector<line> ls;
  if (area* tmp = s_.find("purtmp")) {
    // The scan moves purtmp, and callers go on working with the row they were on, so the position
    // is kept and restored.
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area& a) { ls.push_back(line_of(a)); });
    if (here) tmp->go(here);
  }
  const bool reverse = addmod_ ? typed(u.revers) == "Y" : htext(header_, "IM_REVERS") == "Y";
  const running_totals r = purchase::totals(ls, reverse);
  u.tqty->setText(QString::fromStdString(base::round(r.qty, 3).str(3)));
  u.tamt->setText(amount(r.amt));
  u.ttax->setText(amount(r.tax));
  u.tnet->setText(amount(r.line_net));
  // The boxes below belong to the document's header. View mode stops here so that the stored
  // amounts are not replaced by recomputed ones.
  if (addmod_ == 0) return;
  u.puramt->setText(amount(r.amt));
  u.sgstcgst->setText(amount(r.sgst_cgst));
  u.igst->setText(amount(r.igst));
  u.addlcess->setText(amount(r.cess));
  u.netamt->setText(amount(r.net));
}

// Runs one line through the calculation: purtmp row to `line`, calc() or amount_typed(), back to
// the row, then the totals. `typed_amount` is set when the user entered the Amount itself, so that
// the line is worked from that figure.
void gstpur::calculate(int row, bool typed_amount) {
  if (!rows_ || !rows_->go(row)) return;
  area& t = rows_->area();
  line l = line_of(t);
  const line_item it = item_of(s_.find("items"), text_at(t, "id_icode"));
  if (typed_amount)
    amount_typed(l, it, terms());
  else
    calc(l, it, terms());
  rows_->go(row);
  gst::put(t, changes_of(l));
  show_totals();
  // One entry can change the rate, tax and net cells together, so the whole row is announced as
  // changed, not just the edited cell.
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

// Refuses nothing. It runs before the new value is stored, the last moment the old text can be
// read, and leaves that text and the key for cell_stored() to use.
bool gstpur::cell_valid(const QString& field, int row, const QString&, Qt::Key left_by) {
  left_by_ = left_by;
  if (rows_) entered_[field] = rows_->text(row, field);
  return true;
}

// The move waits until control is back in the event loop, so the cell being left can finish its
// own handling first. The row is checked when the timer fires, as the grid may have been rebuilt
// or shortened by then.
void gstpur::move_to(int row, const char* field) {
  QTimer::singleShot(0, this, [this, row, f = QString(field)] {
    if (!rows_ || row >= rows_->row_total()) return;
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == f) {
        const QModelIndex at = rows_->index(row, c);
        if (ui_->grid->currentIndex() != at) ui_->grid->setCurrentIndex(at);
        // Making a cell current may already have opened its editor. edit() is called only when the
        // focus is not on a widget inside the grid, which avoids asking for a second editor.
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == ui_->grid || !ui_->grid->isAncestorOf(editor)) ui_->grid->edit(at);
        return;
      }
  });
}

// When no item has been entered yet, or the code is no longer in `items`, the label keeps its
// present text.
void gstpur::show_item_info() {
  area* items = s_.find("items");
  if (!items || info_code_.empty()) return;
  const uint32_t here = items->eof() ? 0 : items->recno();
  if (items->locate([&](const area& a) { return text_at(a, "item_code") == info_code_; })) {
    const std::string info = text_at(*items, "item_desc") +
                             " In Stock : " + base::round(number_at(*items, "item_cls"), 2).str(2) +
                             " Scheme " + text_at(*items, "item_size1");
    ui_->iteminfo->setText(platform::shown(info, *items));
  }
  if (here) items->go(here);
}

// Turns a typed code into a full line: finds the item or lets the user pick one, writes its name,
// HSN and rates, then calculates. False means that the line was not filled from an item.
bool gstpur::item_entered(int row) {
  area& t = rows_->area();
  const std::string typed = alltrim(text_at(t, "id_icode"));
  // "+" in the Code cell is a shortcut for Save. The click is put off to the event loop so that
  // Save does not run inside the storing of this cell, and it is dropped if the button is disabled
  // by then.
  if (typed == "+") {
    t.replace("id_qty", value(decimal()));
    QTimer::singleShot(0, this, [this] {
      if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
    });
    return false;
  }
  // Only Enter looks the item up. Leaving the cell by another key keeps the typed code and changes
  // nothing else on the line.
  if (left_by_ != Qt::Key_Return && left_by_ != Qt::Key_Enter) return false;
  area* items = s_.find("items");
  if (!items) return false;
  if (!gst::find_item(*items, typed)) {
    if (!prog().forms().has(common::names::itemlst)) return false;
    // The list answers through the position of `items`: the row it stands on afterwards is the
    // item taken, and end of file means none.
    gst::position_for_pick(*items, typed);
    prog().forms().open(common::names::itemlst, this, typed);
    if (items->eof()) return false;
  }
  // The list form may have moved purtmp, so the line is made current again before it is read.
  rows_->go(row);
  const std::string code = text_at(*items, "item_code");
  const bool quela = printset("quela") == "Y";
  std::string name = text_at(*items, "item_desc");
  if (quela) name = text_at(*items, "item_short") + "  " + name;
  line l = line_of(t);
  l.ptax = 0;
  l.pagrt = number_at(*items, "adl_tax");
  const item_rates rates{number_at(*items, "sgst"),  number_at(*items, "cgst"),
                         number_at(*items, "igst"),  number_at(*items, "adl_tax"),
                         number_at(*items, "osgst"), number_at(*items, "ocgst"),
                         number_at(*items, "oigst"), number_at(*items, "oadl_tax")};
  // The rates follow the terms and the date in pbdt as they are now, so pressing Enter on the same
  // code again after changing them sets the rates anew.
  set_rates(l, rates, terms(), day_in(ui_->pbdt));
  table::changes c = {{"id_icode", value(code)},
                      {"id_iname", value(name)},
                      {"id_hsn", value(text_at(*items, "hsn"))}};
  if (t.column("id_pack") >= 0) c.emplace_back("id_pack", value(number_at(*items, "item_pack")));
  // tmpicode is the code the line was last filled from. Enter on an unchanged code keeps the
  // user's own figures: with item_rate4 at 100 and 95 typed as basic rate, 95 stays. A different
  // code brings in the new item's unit, MRP and rate and clears the amount.
  if (code != text_at(t, "tmpicode")) {
    c.emplace_back("id_unit", value(text_at(*items, "item_unit")));
    c.emplace_back("id_mrp", value(number_at(*items, "item_mrp")));
    l.basic = number_at(*items, "item_rate4");
    l.amt = 0;
    // With othcol at "Y" this cell holds an account head, handled by head_entered(), so the item's
    // size must not overwrite it.
    if (ui_->othcol->text().trimmed() != "Y")
      c.emplace_back("id_idesc", value(text_at(*items, "item_size")));
  }
  rows_->go(row);
  gst::put(t, c);
  // Must come before calculate(), which reads the line again from purtmp; rates held only in `l`
  // would be lost.
  gst::put(t, changes_of(l));
  calculate(row);
  rows_->go(row);
  // Set only after the comparison above has been made; set earlier, every code would look
  // unchanged.
  t.replace("tmpicode", value(code));
  info_code_ = code;
  show_item_info();
  // Earlier rates are offered only while adding, and the panel is hidden again once an Amount is
  // stored.
  if (addmod_ == 1 && printset("purrtinv") == "Y") {
    table::area& last = *s_.find("lastrate");
    fill_last_rates(s_, last, code);
    last_rows_->reload();
    ui_->lastrates->setVisible(last.reccount() > 0);
    rows_->go(row);
  }
  return true;
}

// Puts an account on the line. A known code already in id_pcolcd is used directly; otherwise the
// account list opens near the typed name.
bool gstpur::head_entered(int row) {
  area& t = rows_->area();
  area* act = s_.find("actmst");
  if (!act) return false;
  const std::string typed = text_at(t, "id_idesc");
  const std::string code = text_at(t, "id_pcolcd");
  uint32_t r = code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code);
  if (r) {
    act->go(r);
  } else {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The seek by name and the list need the name order; the code order is put back afterwards for
    // lookups by code.
    data::set_order(*act, "act_name");
    act->seek(value(base::upper(typed)), true);
    prog().forms().open(common::names::actlst, this, typed);
    data::set_order(*act, "act_code");
    if (act->eof()) return false;
  }
  const std::string nature = text_at(*act, "am_type");
  // An account of any other am_type is turned down before anything is written, and the user is
  // sent back to the same cell.
  if (nature != "0800" && nature != "1500" && nature != "1600" && nature != "1301" &&
      nature != "1302") {
    msg().alert("Only Fixed Asset,Expenses,Trading,Sales,Purchase Can Be Used");
    move_to(row, "id_idesc");
    return false;
  }
  rows_->go(row);
  gst::put(t, {{"id_pcolcd", value(text_at(*act, "am_code"))},
               {"id_idesc", value(text_at(*act, "am_name"))}});
  return true;
}

// Carries out what follows from a stored cell, by field. The forms it opens may change or move
// purtmp, which is why the row is selected again before the line is calculated.
void gstpur::cell_stored(const QString& field, int row) {
  if (!rows_ || !rows_->go(row) || addmod_ == 0) return;
  area& t = rows_->area();
  // Compares displayed texts from before and after the edit, so passing through a cell with Enter
  // does not count as a change.
  const bool changed = entered_[field] != rows_->text(row, field);
  // Leaves `items` on the line's item. An empty answer can mean an empty column, an unknown code
  // or no open table.
  auto item_flag = [&](const char* col) {
    area* items = s_.find("items");
    if (!items) return std::string();
    const uint32_t r = ledger::row_of_code(*items, "item_code", text_at(t, "id_icode"));
    if (!r) return std::string();
    items->go(r);
    return text_at(*items, col);
  };
  auto dialog = [&](std::string_view name) {
    if (!prog().forms().has(name)) return;
    rows_->go(row);
    prog().forms().open(name, this);
  };
  if (field == "id_icode") {
    item_entered(row);
  } else if (field == "id_qty") {
    if (printset("lestov") == "Y") dialog(names::hpccalc.text);
    if (printset("batch2") == "Y") dialog(names::pbatch.text);
    if (item_flag("extcess") == "Y") dialog(names::extcess2.text);
    rows_->go(row);
    // A new quantity drops the old amount before the calculation; going from 10 to 12 zeroes
    // id_amt, while 10 confirmed as 10 keeps it.
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
  } else if (field == "id_basic") {
    // The code is looked up once more because item_flag() also answers empty for a code that is
    // not in `items`; the HSN form is only for an existing item without one.
    if (!text_at(t, "id_icode").empty() && item_flag("hsn").empty() &&
        ledger::row_of_code(*s_.find("items"), "item_code", text_at(t, "id_icode")))
      dialog(names::filhsn.text);
    if (printset("bags") == "Y") dialog(names::purbag.text);
    rows_->go(row);
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
  } else if (field == "id_tdrt" || field == "id_cdrt" || field == "id_discrs" ||
             field == "id_rate") {
    if (changed) t.replace("id_amt", value(decimal()));
    calculate(row);
    // Goes to the next line only if there is one. New lines are added from the gst_ro cell.
    if (field == "id_rate" && row + 1 < rows_->row_total()) move_to(row + 1, "id_icode");
  } else if (field == "id_amt") {
    ui_->lastrates->hide();
    calculate(row, true);
  } else if (field == "gst_ro") {
    calculate(row);
    rows_->go(row);
    t.replace("tmpicode", value(text_at(t, "id_icode")));
    // Enter here finishes the line. On the last one, say row 4 of 5 counted from 0, a line is
    // appended first so that row 5 exists to move to.
    if (left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter) {
      if (row + 1 >= rows_->row_total()) rows_->append_line();
      move_to(row + 1, "id_icode");
    }
  } else if (field == "id_hsn") {
    if (printset("milk") == "Y") {
      dialog(names::milkcalc.text);
      calculate(row);
    }
  } else if (field == "id_idesc") {
    if (typed(ui_->othcol) == "Y") {
      head_entered(row);
    } else {
      // A free-text detail is not an account head, so a code left from earlier use of the line as
      // one is removed.
      gst::put(t, {{"id_pcolcd", value("")}});
      if (text_at(t, "id_idesc") == "*") {
        // "*": a detail used earlier for the item replaces it.
        const std::vector<std::string> details =
            earlier_details(s_, text_at(t, "id_icode"), alltrim(ctx().company.org_stk) == "Y");
        if (!details.empty()) {
          std::vector<platform::choice> shown;
          // The list shows at most 35 bytes of each detail, but the choice is taken from
          // `details`, so the full text reaches the cell.
          for (const auto& d : details)
            shown.push_back({platform::shown(d.substr(0, 35), rows_->area())});
          platform::choice_list list(prog(), "Invoice Detail List ", shown, 0, this);
          const auto chosen = platform::taken(list.choose(), details);
          rows_->go(row);
          // Esc chooses nothing: the cell keeps its "*".
          if (chosen) gst::put(t, {{"id_idesc", value(*chosen)}});
        }
      }
    }
  } else {
    // Reached by the remaining editable cells, id_unit and id_wgt.
    calculate(row);
  }
}

void gstpur::focus_code_cell() {
  if (!rows_ || addmod_ == 0 || rows_->row_total() == 0) return;
  int code = 0;
  for (int c = 0; c < rows_->columnCount(); ++c)
    if (rows_->column(c).field == "id_icode") code = c;
  int row = 0;
  // Stops at the first line without a code, or on the last line when all are filled: with codes on
  // rows 0 and 1 of three, row 2 is chosen.
  while (row + 1 < rows_->row_total() && rows_->go(row) &&
         !text_at(rows_->area(), "id_icode").empty())
    ++row;
  // A disabled widget cannot take the focus, so enabling comes first.
  ui_->grid->setEnabled(true);
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(rows_->index(row, code));
}

void gstpur::delete_row() {
  if (!rows_ || addmod_ == 0) return;
  // Without a current cell the index row is -1, which is taken as the first line.
  const int row = std::max(0, ui_->grid->currentIndex().row());
  if (!rows_->go(row)) return;
  if (!msg().ask("Are You Sure to Delete row ")) return;
  // The question runs its own event loop, during which purtmp may move, so the row is selected
  // again before deleting.
  rows_->go(row);
  rows_->area().delete_row();
  rows_->reload_rows();
  show_totals();
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

void gstpur::insert_row() {
  if (!rows_ || addmod_ == 0) return;
  area& t = rows_->area();
  const int row = ui_->grid->currentIndex().row();
  // The blank goes in ahead of the following line, directly below the current one: from row 1 of
  // four it becomes row 2. On the last line there is nothing to insert before, so it is appended.
  if (row >= 0 && row + 1 < rows_->row_total() && rows_->go(row + 1))
    t.insert_blank(t.recno());
  else
    t.append_blank();
  rows_->reload_rows();
  move_to(std::min(row + 1, rows_->row_total() - 1), "id_icode");
}

}  // namespace vemo::gst::purchase
