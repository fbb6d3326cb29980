// The line grid of the challan form: the cells' rules when left, the line
// dialogs of the Detail cell and the moves between cells.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/names.h"
#include "gst/sales/line_entry.h"
#include "orders/challan/forms/chlad.h"
#include "orders/challan/forms/chlad_part.h"
#include "orders/challan/line_rules.h"
#include "orders/counter/line_entry.h"
#include "orders/forms/order_steps.h"
#include "orders/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/date_box.h"
#include "ui_chlad.h"

namespace vemo::orders::challan {

using base::alltrim;
using part::rate_list;
using part::setting;
using table::value;

namespace {

// Qt gives the main Enter key and the keypad's different codes, so both are accepted.
bool by_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

// Reads the place of supply box at each call, so a change of it reaches the next line that is
// worked.
bool chlad::within() const {
  return within_state(ui_->pos->text().toStdString(), ctx().company.org_gstin);
}

// Queues the work until the current event has returned, so that fn acts on the line after the
// cell's own edit is written and not before. It puts tmpsale on the row first, then redraws that
// row and the totals, so fn needs to do neither.
void chlad::after_commit(int row, std::function<void()> fn) {
  QTimer::singleShot(0, this, [this, row, fn = std::move(fn)] {
    run([&] {
      // Save or Cancel may have run between the queueing and this call, or the row may be gone;
      // the work is then dropped.
      if (mode_ == 0 || !rows_->go(row)) return;
      fn();
      rows_->refresh_row(row);
      show_totals();
    });
  });
}

// Queued for the same reason: the cell being left has to close before another opens. The row is
// tested when the timer fires, so a row appended in the meantime counts.
void chlad::edit_at(int row, int col) {
  QTimer::singleShot(0, this, [this, row, col] {
    if (mode_ == 0 || row >= rows_->row_total()) return;
    edit_cell(*grid_, rows_->index(row, col));
  });
}

// True lets the cell be left and false keeps the cursor in it, which happens only when the item
// list closes with no item chosen. Only Enter takes an item; Escape and the other keys leave the
// line as it was.
bool chlad::code_left(int row, const QString& text, Qt::Key k) {
  if (mode_ == 0 || k == Qt::Key_Escape) return true;
  const std::string t = alltrim(text.toUpper().toStdString());
  if (!rows_->go(row)) return true;
  // A "+" on a line without a quantity ends the entry. It is queued so that the cell is closed
  // before save() reads the lines, and the print form opens only if save() brought the form back
  // to viewing.
  if (t == "+" && tmp_.number("id_qty").is_zero()) {
    // Save, then Print.
    QTimer::singleShot(0, this, [this] {
      run([this] {
        save();
        if (mode_ == 0 && prog().forms().has(names::chlprn)) print();
      });
    });
    return true;
  }
  if (!by_enter(k)) return true;
  table::area& items = data::open(s_, "items");
  // A record number of 0 means that the text names no item. The list then opens near the text, and
  // its choice is read back from where items stands.
  if (const uint32_t r = counter::item_of_text(items, t)) {
    items.go(r);
  } else {
    gst::position_for_pick(items, t);
    prog().forms().open(common::names::itemlst, this, t);
    if (items.eof() || items.bof()) return false;
  }
  const auto d = platform::typed_date(ui_->date);
  line_env e{kind_, d.value_or(base::date()), alltrim(ui_->pcode->text().toStdString()),
             alltrim(ui_->gstyn->text().toStdString()) == "Y", rate_list(s_)};
  // Kept before entered_code_ is overwritten, because take_item needs the code the line had before
  // this edit.
  const std::string old = entered_code_;
  table::area* rates = s_.exists("pt_it_rt") ? &data::open(s_, "pt_it_rt") : nullptr;
  // The item list may have run since the first go(), so the cursor is put on the line again before
  // take_item writes to it.
  rows_->go(row);
  take_item(tmp_, items, rates, e, old);
  entered_code_ = tmp_.text("id_icode");  // what the cell now holds
  earlier_->show_for(tmp_, e.pcode, mode_ == 1, gst::dialogs::last_year_folder(ctx()), nullptr);
  // What was typed may be other text than the code. The code is copied now and written again after
  // the cell's edit, so the line ends with the item's own code.
  table::changes took = {{"id_icode", tmp_.get("id_icode")}};
  after_commit(row, [this, took] { tmp_.replace(took); });
  edit_at(row, qty_col);
  return true;
}

// The settings are tested one by one, not as alternatives: a G challan with both "sawsize" and
// "glass" at "Y" opens two dialogs in turn. Each dialog works on the current tmpsale line, so the
// row is found again after each.
bool chlad::detail_left(int row, Qt::Key k) {
  if (mode_ == 0 || k == Qt::Key_Escape) return true;
  after_commit(row, [this, row] {
    if (kind_ == "G" && setting(s_, "sawsize") == "Y" && prog().forms().has(names::chlsaw)) {
      prog().forms().open(names::chlsaw, this);
      rows_->go(row);
    }
    if (kind_ == "G" && setting(s_, "masala") == "Y" && prog().forms().has(names::weight)) {
      prog().forms().open(names::weight, this);
      rows_->go(row);
    }
    if (kind_ == "G" && setting(s_, "glass") == "Y" && prog().forms().has(gst::names::glassc)) {
      prog().forms().open(gst::names::glassc, this);
      rows_->go(row);
    }
    if (kind_ == "R" && prog().forms().has(names::jobiss)) {
      prog().forms().open(names::jobiss, this);
      rows_->go(row);
    }
  });
  return true;
}

bool chlad::unit_left(int row, const QString& text) {
  if (mode_ == 0) return true;
  const std::string unit = unit_of(text.toStdString());
  // Written after the cell's edit, so the unit made by unit_of replaces the raw text.
  after_commit(row, [this, unit] { tmp_.replace("id_unit", value(unit)); });
  edit_at(row, rate_col);
  return true;
}

// The text is not used: work_line reads the figures from the line, which holds the new one only
// after the edit is written. The cursor then goes from quantity to unit, from rate to discount,
// and from discount to the code of the next line.
bool chlad::figure_left(int row, int col, const QString&) {
  if (mode_ == 0) return true;
  const bool in = within();
  after_commit(row, [this, in] { work_line(tmp_, in); });
  if (col == qty_col) {
    earlier_->hide();
    edit_at(row, unit_col);
  }
  if (col == rate_col) edit_at(row, disc_col);
  if (col == disc_col) {
    QTimer::singleShot(0, this, [this, row] {
      run([&] {
        if (mode_ == 0) return;
        // Leaving the discount of the last line adds a new one. With 3 lines and row 2, 2 + 1 >= 3
        // holds, so a blank line becomes row 3. The reload must come before edit_at, which ignores
        // a row beyond the model's count.
        if (row + 1 >= rows_->row_total()) {
          tmp_.append_blank();
          rows_->reload();
        }
        edit_at(row + 1, code_col);
      });
    });
  }
  return true;
}

}  // namespace vemo::orders::challan
