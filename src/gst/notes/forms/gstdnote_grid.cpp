// gstdnote's line grid over purtmp (its columns and the cells' procedures through
// the line rules of gst/notes/debit_lines.h, the row buttons) and the links.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/names.h"
#include "gst/notes/forms/gstdnote.h"
#include "gst/notes/note_lists.h"
#include "gst/purchase/entry.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/grid.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "setup/names.h"
#include "ui_gstdnote.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

using names::cannote;

// A column the area does not have reads as empty, so callers can test for "" without checking the
// layout first.
std::string text_at(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}

}  // namespace

// Read from the boxes on every call, so a line rule works with the header as it is typed now and
// not as it was last taken into the note. A box without a valid date gives the empty date.
debit_terms gstdnote::terms() const {
  auto& u = *ui_;
  auto day = [](const QLineEdit* x) {
    return platform::typed_date(x).value_or(base::date());
  };
  return {base::upper(typed(u.sltype)), revers_ == "Y", day(u.dt), day(u.refdt)};
}

// The columns follow the mode, the othcol box and the print settings, so the grid matches a change
// in any of them only after this has run again.
void gstdnote::bind_grid() {
  if (!rows_) return;
  const bool entry = note_.addmod != 0;
  // During entry the box decides; in view mode the stored header does, and a header without
  // OTH_COL counts as no.
  const bool oth =
      entry ? base::upper(typed(ui_->othcol)) == "Y"
            : base::alltrim(note_.header.count("OTH_COL") ? note_.header.at("OTH_COL").text()
                                                          : std::string()) == "Y";
  auto on = [this](const char* c) { return printset(c) == "Y"; };
  // The unit column is on unless its setting is "N", so a blank setting keeps it. The settings
  // read through on() work the other way and need an exact "Y".
  const bool unit = printset("col_unit") != "N";
  const bool tdcd = on("pur_tdcd");
  // pur_size has no effect alone: with pur_tdcd off there is no discount entry.
  const bool disc = tdcd && on("pur_size");
  QString disc_head = disc ? "Disc.Rs." : "";
  QString disc_field = "id_discrs";
  // Fabric takes over the discount column's place with another field, but editing still depends on
  // `disc`: with fabric on and pur_size off the cell is read-only.
  if (on("fabric")) {
    disc_head = "NET MTR.";
    disc_field = "id_wgt";
  }
  // A column that is switched off stays in the list with an empty heading and no editing, so the
  // columns after it keep their positions.
  std::vector<platform::grid_column> cols = {
      {"SR.", "", false, 3, {}},
      {"Code", "id_icode", entry, 8, {}},
      {"Description of Goods", "id_iname", false, 26, {}},
      {oth ? "Oth.A/c Head" : "Size/Detail", "id_idesc", entry, 14, {}},
      {"HSN", "id_hsn", entry && !on("hsnlock"), 9, {}},
      {"GST%", "id_ptax", false, 6, {}},
      {"Qty", "id_qty", entry, 9, {}},
      {"Basic Rate", "id_basic", entry, 10, {}},
      {unit ? "Unit" : "", "id_unit", entry && unit, 5, {}},
      {tdcd ? "TD%" : "", "id_tdrt", entry && tdcd, 5, {}},
      {tdcd ? "CD%" : "", "id_cdrt", entry && tdcd, 5, {}},
      {"Rate", "id_rate", entry, 10, {}},
      {disc_head, disc_field, entry && disc, 8, {}},
      {"Amount (Rs.)", "id_amt", entry, 11, {}},
      {"GST -/+", "gst_ro", entry, 6, {}},
      {"GST Tax ", "id_ptaxamt", false, 10, {}},
      {"Adl.Cess", "id_pagamt", false, 8, {}}};
  for (auto& c : cols) {
    // This check refuses nothing. It only records the key that left the cell, which item_entered
    // and cell_stored read later to tell Enter from other ways of leaving.
    if (c.editable)
      c.valid = [this](int, const QString&, Qt::Key key) {
        left_by_ = key;
        return true;
      };
    c.enter_on_empty = c.field == "id_icode";  // the item list on an empty code
  }
  rows_->set_entry(entry);
  ui_->grid->bind(rows_.get(), std::move(cols));
}

// The move is queued and runs from the event loop, after the current cell's handling has ended.
// The row is checked again at that point because lines may have gone meanwhile, and a field
// without a column is ignored.
void gstdnote::move_to(int row, const char* field) {
  QTimer::singleShot(0, this, [this, row, f = QString(field)] {
    if (!rows_ || row >= rows_->row_total()) return;
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == f) {
        const QModelIndex at = rows_->index(row, c);
        if (ui_->grid->currentIndex() != at) ui_->grid->setCurrentIndex(at);
        return;
      }
  });
}

// Returns true only when an item was taken into the line. It relies on left_by_ being the key that
// left this very cell.
bool gstdnote::item_entered(int row) {
  area& t = rows_->area();
  const std::string code = text_at(t, "id_icode");
  // A "+" as the code ends the entry: it is blanked so that it does not stay in the line as a
  // code, and Save is clicked once the cell's handling is over.
  if (code == "+") {
    t.replace({{"id_icode", value("")}});
    QTimer::singleShot(0, this, [this] {
      if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
    });
    return false;
  }
  if (left_by_ != Qt::Key_Return && left_by_ != Qt::Key_Enter) return false;
  area* items = s_.find("items");
  if (!items) return false;
  // A known code goes straight on. Otherwise the list opens near the code, and the row it leaves
  // `items` on is the choice; standing past the last row means nothing was picked.
  if (!gst::find_item(*items, code)) {
    if (!prog().forms().has(common::names::itemlst)) return false;
    gst::position_for_pick(*items, code);
    prog().forms().open(common::names::itemlst, this, code);
    if (items->eof()) return false;
  }
  // take_debit_item writes to the current line, so the row is set again after the list form has
  // run.
  rows_->go(row);
  take_debit_item(t, *items, terms());
  ui_->stock->setText(platform::shown(stock_caption(*items), *items));
  if (note_.addmod == 1 && printset("lastrate") == "Y") {
    const int n = earlier_debit_rates(s_, text_at(*items, "item_code"), typed(ui_->pcode));
    // Kept in a member because the grid goes on using these rows after this function returns.
    last_rows_ = std::make_unique<platform::area_rows>(s_.select("lastrate"));
    ui_->lastrates->bind(last_rows_.get(), {{"Date", "date", false, 10, {}},
                                            {"Particulars", "desc", false, 15, {}},
                                            {"Qty", "qty", false, 8, {}},
                                            {"Prev.Rates", "rate", false, 9, {}}});
    ui_->lastrates->setVisible(n > 0);
    rows_->go(row);
  }
  return true;
}

// Fills the detail cell with an account head. A line that has both a name and a code is looked up
// by the code; if either is empty, the account list opens at the typed name.
bool gstdnote::head_entered(int row) {
  area& t = rows_->area();
  area* act = s_.find("actmst");
  if (!act) return false;
  const std::string typed_head = text_at(t, "id_idesc");
  const std::string code = text_at(t, "id_pcolcd");
  const uint32_t r =
      typed_head.empty() || code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code);
  if (r) {
    act->go(r);
  } else {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The seek by name needs the name order. The code order is put back before the eof test, so
    // leaving without a choice restores it too.
    data::set_order(*act, "act_name");
    act->seek(value(base::upper(typed_head)), true);
    prog().forms().open(common::names::actlst, this, typed_head);
    data::set_order(*act, "act_code");
    if (act->eof()) return false;
  }
  // A refused head leaves the line's code and name as they were and sends the cursor back to the
  // cell.
  if (!posting_head_nature(text_at(*act, "am_type"))) {
    msg().box(head_nature, "", runtime::buttons::ok);
    move_to(row, "id_idesc");
    return false;
  }
  rows_->go(row);
  // Code and name are written together so that the line never pairs one account's code with
  // another's name.
  gst::put(t, {{"id_pcolcd", value(text_at(*act, "am_code"))},
               {"id_idesc", value(text_at(*act, "am_name"))}});
  return true;
}

// Each field picks its rule here. Past the guard every branch ends in the row refresh and the
// totals, even when an item or head was not accepted.
void gstdnote::cell_stored(const QString& field, int row) {
  if (!rows_ || !rows_->go(row) || note_.addmod == 0) return;
  area& t = rows_->area();
  const debit_terms dt = terms();
  // An unregistered dialog is passed over and the calculation after it still runs. The row is set
  // again afterwards because the dialog may have moved the area.
  auto dialog = [&](std::string_view name) {
    if (!prog().forms().has(name)) return;
    rows_->go(row);
    prog().forms().open(name, this);
    rows_->go(row);
  };
  // The rule works on a copy of the row, which is then written back whole. Anything a dialog puts
  // into the row must therefore be there before this is called.
  auto work = [&](void (*rule)(purchase::line&, const debit_terms&)) {
    rows_->go(row);
    purchase::line l = line_of(t);
    rule(l, dt);
    store_line(t, l);
  };
  if (field == "id_icode") {
    item_entered(row);
  } else if (field == "id_idesc") {
    if (base::upper(typed(ui_->othcol)) == "Y") {
      head_entered(row);
    } else {
      // Here the detail is plain text, so a posting head code left from earlier is cleared. A "*"
      // asks for the details used before with this item.
      gst::put(t, {{"id_pcolcd", value("")}});
      if (text_at(t, "id_idesc") == "*") {
        const std::vector<std::string> details = purchase::earlier_details(
            s_, text_at(t, "id_icode"), base::alltrim(ctx().company.org_stk) == "Y");
        if (!details.empty()) {
          std::vector<platform::choice> shown;
          for (const auto& d : details)
            shown.push_back({platform::shown(d.substr(0, 35), rows_->area())});
          // The list shows the first 35 characters, but the choice comes back as an index into
          // `details`, so the full text is stored. Both lists must keep the same order and length.
          platform::choice_list list(prog(), "Invoice Detail List ", shown, 0, this);
          if (const std::optional<int> at = list.choose()) {
            rows_->go(row);
            gst::put(t, {{"id_idesc", value(details[static_cast<size_t>(*at)])}});
          }
        }
      }
    }
  } else if (field == "id_qty") {
    if (printset("lestov") == "Y") dialog(names::hpccalc.text);
    work(debit_calc);
  } else if (field == "id_basic") {
    area* items = s_.find("items");
    const std::string code = text_at(t, "id_icode");
    if (items && !code.empty())
      if (const uint32_t r = ledger::row_of_code(*items, "item_code", code)) {
        items->go(r);
        // An empty HSN brings a message and the HSN form but does not stop the line: the amounts
        // are still worked out below.
        if (text_at(*items, "hsn").empty()) {
          msg().box("This Item does not assing HSN CODE", "", runtime::buttons::ok);
          dialog(names::filhsn.text);
        }
      }
    if (printset("bags") == "Y") dialog(names::purbag.text);
    work(debit_calc);
  } else if (field == "id_rate") {
    // Enter goes on to the next line's code without adding a line: with 3 rows, row 1 leads to row
    // 2, while row 2, the last, returns to its own code.
    work(debit_rate_left);
    if (left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter)
      move_to(row + 1 < rows_->row_total() ? row + 1 : row, "id_icode");
  } else if (field == "id_amt") {
    work(debit_amount);
  } else if (field == "gst_ro") {
    // Leaving this cell is what extends the grid: on row 2 of 3 a line is appended and the cursor
    // goes to row 3. The append comes first because move_to ignores a row that does not exist.
    work(debit_calc);
    rows_->go(row);
    t.replace({{"tmpicode", value(text_at(t, "id_icode"))}});
    if (row + 1 >= rows_->row_total()) rows_->append_line();
    move_to(row + 1, "id_icode");
  } else if (field == "id_unit" || field == "id_hsn") {
    // kept as typed
  } else {
    work(debit_calc);
  }
  rows_->refresh_row(row);
  show_totals();
}

// Without a current cell the index is -1, which is taken as the first row; an empty grid then
// stops at go().
void gstdnote::delete_row() {
  if (!rows_ || note_.addmod == 0) return;
  const int row = std::max(0, ui_->grid->currentIndex().row());
  if (!rows_->go(row)) return;
  if (!msg().ask("Are You Sure to Delete row ")) return;
  rows_->delete_line(row);
  show_totals();
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

// The new line comes below the current one: on row 1 of 4 it becomes row 2. On the last row, or
// with no current cell, it is appended.
void gstdnote::insert_row() {
  if (!rows_ || note_.addmod == 0) return;
  const int row = ui_->grid->currentIndex().row();
  int at;
  if (row >= 0 && row + 1 < rows_->row_total())
    at = rows_->insert_line(row + 1);
  else
    at = rows_->append_line();
  move_to(at, "id_icode");
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

// A link that opens `target` when registered, then shows the note again.
void gstdnote::named_link(QAbstractButton* b, std::string_view target) {
  // The click handler outlives this call, so it needs its own copy of the name and not the view.
  const std::string t(target);
  b->setEnabled(prog().forms().has(t));
  on_click(b, [this, t] {
    if (!prog().forms().has(t)) return;
    platform::target(t).open(prog().forms(), this);
    init(ctx().doc.num);
  });
}

void gstdnote::side_actions() {
  auto& u = *ui_;
  // List shows the note of the list's current row; Find the note prmst is left on.
  on_click(u.btnlist, [this] {
    if (!prog().forms().has(names::deblist)) return;
    prog().forms().open(names::deblist, this);
    init(static_cast<long>(choose_debit_row(s_, note_.kind)));
  });
  on_click(u.btnfind, [this] {
    if (!prog().forms().has(names::finddeb)) return;
    prog().forms().open(names::finddeb, this);
    init(0);
  });
  named_link(u.cancelnote, cannote.text);
  named_link(u.ewaybill, names::ewaydeb.text);
  on_click(u.einvoice, [this] {
    msg().box("E-invoice for Purchase (Debit /Credit ) Note no need only Eway Required", "",
              runtime::buttons::ok);
  });
  link(u.colsetup, setup::names::billset);
  link(u.pursetup, names::pursetup);
  link(u.evaluator, common::names::calc);
  on_click(u.calculator, [this] { platform::start_program(msg(), calculator_); });
  on_click(u.sendsms, [this] {
    if (prog().forms().has(names::sendsms))
      prog().forms().open(names::sendsms, this, std::string("N"));
  });
  u.sendsms->setEnabled(prog().forms().has(names::sendsms));
  tool_actions();
}

}  // namespace vemo::gst::notes
