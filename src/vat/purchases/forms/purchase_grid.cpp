// purchase's line grid over purtmp: its columns, the procedure of each cell, the
// line calculation and totals, and the row buttons.
#include <QApplication>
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
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_purchase.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/forms/purchase.h"

namespace vemo::vat::purchases {

using base::alltrim;
using gst::purchase::gstpur_part::amount;
using gst::purchase::gstpur_part::number_at;
using gst::purchase::gstpur_part::text_at;
using table::area;
using table::value;

namespace {

// Snapshot of the row the area stands on, so the caller must position it first. The discounts and
// id_wgt travel one way: changes_of does not write them back, so what the user typed there
// survives a calculation.
line line_of(const area& t) {
  line l;
  l.qty = number_at(t, "id_qty");
  l.basic = number_at(t, "id_basic");
  l.tdrt = number_at(t, "id_tdrt");
  l.cdrt = number_at(t, "id_cdrt");
  l.discrs = number_at(t, "id_discrs");
  l.rate = number_at(t, "id_rate");
  l.amt = number_at(t, "id_amt");
  l.ptax = number_at(t, "id_ptax");
  l.ptaxamt = number_at(t, "id_ptaxamt");
  l.wgt = number_at(t, "id_wgt");
  return l;
}

table::changes changes_of(const line& l) {
  return {{"id_qty", value(l.qty)}, {"id_basic", value(l.basic)}, {"id_rate", value(l.rate)},
          {"id_amt", value(l.amt)}, {"id_ptax", value(l.ptax)},   {"id_ptaxamt", value(l.ptaxamt)}};
}

}  // namespace

// Editability is fixed from addmod_ when the columns are built, so a change of mode shows in the
// grid only after this runs again.
void purchase::bind_grid() {
  if (!rows_) return;
  const bool entry = addmod_ != 0;
  auto on = [this](const char* c) { return printset(c) == "Y"; };
  if (debit()) {
    const bool fabric = on("fabric");
    std::vector<platform::grid_column> cols = {
        {"SR.", "", false},
        {"CODE", "id_icode", entry},
        {"ITEM DESCRIPTION", "id_iname", false},
        {"DETAIL", "id_idesc", entry},
        {"MRP", "id_mrp", entry},
        {"TAX%", "id_ptax", entry},
        {"TD%", "id_tdrt", entry},
        {fabric ? "NET MTR." : "CD%", fabric ? "id_wgt" : "id_cdrt", entry},
        {"QUANTITY", "id_qty", entry},
        {"UNIT", "id_unit", entry},
        {"RATE", "id_rate", entry},
        {"AMOUNT", "id_amt", false},
        {"TAX+SCHG", "id_ptaxamt", false}};
    for (auto& c : cols) {
      if (c.editable)
        c.valid = [this, f = c.field](int row, const QString& text, Qt::Key key) {
          return cell_valid(f, row, text, key);
        };
      c.enter_on_empty = c.field == "id_icode";  // the item list on an empty code
    }
    rows_->set_entry(entry);
    ui_->grid->bind(rows_.get(), std::move(cols));
    return;
  }
  const bool lestov = on("lestov");
  QString disc_head = "Disc.Rs.", disc_field = "id_discrs";
  // barbill changes the heading alone and the column still edits id_discrs; fabric changes both
  // heading and field. The fabric test comes second, so with both set the column is "NET MTR."
  // over id_wgt.
  if (on("barbill")) disc_head = "Sale Rate";
  if (on("fabric")) {
    disc_head = "NET MTR.";
    disc_field = "id_wgt";
  }
  std::vector<platform::grid_column> cols = {{"SR.", "", false},
                                             {"Code", "id_icode", entry},
                                             {"Description of Goods", "id_iname", false},
                                             {"Size/Detail", "id_idesc", entry},
                                             {"M.R.P.", "id_mrp", entry},
                                             {"Tax%", "id_ptax", entry},
                                             {"Basic Rate", "id_basic", entry},
                                             {"Qty", "id_qty", entry},
                                             {"Unit", "id_unit", entry},
                                             {"TD%", "id_tdrt", entry && !lestov},
                                             {"CD%", "id_cdrt", entry && !lestov},
                                             {disc_head, disc_field, entry && !lestov},
                                             {"Rate", "id_rate", entry},
                                             {"Amount (Rs.)", "id_amt", false},
                                             {"Tax+Schg.", "id_ptaxamt", false}};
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

line_terms purchase::terms() const {
  line_terms t;
  // During entry the type is read from the box, so a newly typed type counts at the next
  // calculation even though header_ does not hold it; in view mode the stored header decides.
  t.sltype = addmod_ ? base::upper(typed(ui_->sltype))
                     : gst::purchase::gstpur_part::htext(header_, "IM_SLTYPE");
  t.barbill = printset("barbill") == "Y";
  t.fabric = printset("fabric") == "Y";
  t.lestov = printset("lestov") == "Y";
  t.qestrun = printset("qestrun") == "Y";
  // rfind with start 0 can match only at the beginning: a number starting "03" passes, one
  // starting "1203" does not.
  t.tin03 = alltrim(ctx().company.org_tin).rfind("03", 0) == 0;
  t.pur_schg = surcharge_rate(s_);
  // A column that is missing from header_ or does not hold a number counts as 0, so an empty
  // header gives zero rates.
  auto h = [this](const char* col) {
    auto it = header_.find(col);
    return it != header_.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                           : decimal(0);
  };
  t.shrt = h("IM_SHRT");
  t.exrt = h("IM_EXRT");
  t.edurt = h("IM_EDURT");
  t.disc1 = h("IM_DISC1");
  t.disc2 = h("IM_DISC2");
  return t;
}

void purchase::show_totals() {
  auto& u = *ui_;
  std::vector<line> ls;
  if (area* tmp = s_.find("purtmp")) {
    // The scan moves the record pointer of purtmp, which callers rely on, so the record is
    // remembered and restored. At eof there is no record to return to, which 0 marks.
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area& a) { ls.push_back(line_of(a)); });
    if (here) tmp->go(here);
  }
  const running_totals r = totals(ls);
  u.tqty->setText(QString::fromStdString(base::round(r.qty, 3).str(3)));
  u.tamt->setText(amount(r.amt));
  u.ttax->setText(amount(r.tax));
  // In view mode only the grid's own totals are refreshed; the amount, tax and net boxes are
  // overwritten from the lines just during entry.
  if (addmod_ == 0) return;
  u.puramt->setText(amount(r.amt));
  u.tax->setText(amount(r.tax));
  u.netamt->setText(amount(r.net()));
}

// Reads the line from purtmp, works it out under the current terms, writes it back and refreshes
// the totals. Values a caller wants included must already be in the row, since nothing is passed
// in but its number.
void purchase::calculate(int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& t = rows_->area();
  line l = line_of(t);
  const line_terms lt = terms();
  // Under lestov the net rate is the one "Disc.Calculation" last gave the line.
  if (debit()) {
    return_calc(l, lt);
  } else {
    std::optional<decimal> net;
    // Looked up by record number, not grid row. net stays empty when lestov is off or the dialog
    // has given this record no rate, and calc then works without one.
    if (auto it = dialog_net_.find(t.recno()); lt.lestov && it != dialog_net_.end())
      net = it->second;
    calc(l, lt, net);
  }
  rows_->go(row);
  gst::put(t, ledger::known(t, changes_of(l)));
  show_totals();
  // One edit can change several cells, such as rate, amount and tax, so the whole row is announced
  // to the view.
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

// Refuses nothing; it notes the key that left the cell and the text the row model holds for it,
// not the typed text passed in. cell_stored and item_entered read left_by_, so this has to run
// before them.
bool purchase::cell_valid(const QString& field, int row, const QString&, Qt::Key left_by) {
  left_by_ = left_by;
  if (rows_) entered_[field] = rows_->text(row, field);
  return true;
}

void purchase::move_to(int row, const char* field) {
  // Deferred to the event loop so that the cell handler now running finishes first. The row is
  // checked again inside because lines may have gone by then, and the column is found by field
  // name because the two layouts differ.
  QTimer::singleShot(0, this, [this, row, f = QString(field)] {
    if (!rows_ || row >= rows_->row_total()) return;
    for (int c = 0; c < rows_->columnCount(); ++c)
      if (rows_->column(c).field == f) {
        const QModelIndex at = rows_->index(row, c);
        if (ui_->grid->currentIndex() != at) ui_->grid->setCurrentIndex(at);
        QWidget* editor = QApplication::focusWidget();
        // Changing the current index may already have opened an editor; a second one is started
        // only when the focus is not on a widget inside the grid.
        if (!editor || editor == ui_->grid || !ui_->grid->isAncestorOf(editor)) ui_->grid->edit(at);
        return;
      }
  });
}

// Expects purtmp to stand on the row already, as cell_stored leaves it. Returns false when no item
// was taken, with the line's other cells untouched.
bool purchase::item_entered(int row) {
  area& t = rows_->area();
  const std::string text = alltrim(text_at(t, "id_icode"));
  // A "+" in place of a code means save: the cell is cleared so it is not kept as a code, and the
  // button is clicked once this handler has returned, if it is enabled then.
  if (text == "+") {
    t.replace("id_icode", value(""));
    QTimer::singleShot(0, this, [this] {
      if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
    });
    return false;
  }
  // Only Enter looks up the item; leaving the cell by another key keeps the text as typed and
  // fills nothing in.
  if (left_by_ != Qt::Key_Return && left_by_ != Qt::Key_Enter) return false;
  area& items = data::open(s_, "items");
  uint32_t r = item_of_text(s_, text);
  if (!r) {
    if (!prog().forms().has(common::names::itemlst)) return false;
    // The list is prepared by placing items in description order, at the top for an empty code or
    // at the typed text otherwise. Its answer is read back from the record items stands on
    // afterwards, eof meaning none.
    data::set_order(items, "item_desc");
    if (text.empty())
      items.go_top();
    else
      items.seek(value(base::upper(text)), true);
    prog().forms().open(common::names::itemlst, this, text);
    if (items.eof()) return false;
    r = items.recno();
  }
  items.go(r);
  rows_->go(row);
  const line_item it{text_at(items, "item_code"),    text_at(items, "item_desc"),
                     text_at(items, "item_unit"),    text_at(items, "item_size"),
                     number_at(items, "item_tax"),   number_at(items, "item_mrp"),
                     number_at(items, "item_rate4"), number_at(items, "item_pack")};
  line l = line_of(t);
  line_names n;
  if (debit())
    take_return_item(l, n, it, text_at(t, "tmpicode"), base::upper(typed(ui_->sltype)));
  else
    take_item(l, n, it, text_at(t, "tmpicode"), base::upper(typed(ui_->sltype)), addmod_ == 1);
  table::changes c = {{"id_icode", value(n.icode)}, {"id_iname", value(n.iname)}};
  if (t.column("id_pack") >= 0) c.emplace_back("id_pack", value(n.pack));
  // tmpicode holds the item last taken on this line. Pressing Enter again on the same code
  // therefore keeps a unit, M.R.P. or detail the user has changed, while a different code replaces
  // all three.
  if (it.code != text_at(t, "tmpicode")) {
    c.emplace_back("id_unit", value(n.unit));
    c.emplace_back("id_mrp", value(n.mrp));
    c.emplace_back("id_idesc", value(n.idesc));
  }
  rows_->go(row);
  gst::put(t, ledger::known(t, c));
  // Has to precede calculate, which reads the line afresh from purtmp and would otherwise work
  // with the values from before the item.
  gst::put(t, ledger::known(t, changes_of(l)));
  calculate(row);
  rows_->go(row);
  // Updated only after the comparisons above, which need the previous code to tell a changed item
  // from a repeated one.
  t.replace("tmpicode", value(it.code));
  items.go(r);
  const std::string info = text_at(items, "item_desc") +
                           " In Stock : " + base::round(number_at(items, "item_cls"), 2).str(2) +
                           " Scheme " + text_at(items, "item_size1");
  ui_->iteminfo->setText(platform::shown(info, items));
  if (addmod_ == 1 && printset("lastrate") == "Y") {
    // A return looks up earlier rates by party and item, a purchase by item alone. The grid gets a
    // bare pointer to the row model, so last_rows_ must keep it alive.
    table::area& last =
        debit() ? fill_return_rates(s_, typed(ui_->pcode), it.code) : fill_last_rates(s_, it.code);
    last_rows_ = std::make_unique<platform::area_rows>(last);
    ui_->lastrates->bind(
        last_rows_.get(),
        {{"Date", "date"}, {"Particulars", "desc"}, {"Qty", "qty"}, {"Prev.Rates", "rate"}});
    ui_->lastrates->setVisible(last.reccount() > 0);
  }
  rows_->go(row);
  return true;
}

void purchase::cell_stored(const QString& field, int row) {
  if (!rows_ || !rows_->go(row) || addmod_ == 0) return;
  area& t = rows_->area();
  // Puts purtmp on the edited line before the dialog opens. When the program has no such form
  // nothing happens, and the caller's calculation still follows.
  auto dialog = [&](std::string_view name) {
    if (!prog().forms().has(name)) return;
    rows_->go(row);
    prog().forms().open(name, this);
  };
  if (field == "id_icode") {
    item_entered(row);
  } else if (field == "id_qty" && debit()) {
    calculate(row);
  } else if (field == "id_qty") {
    if (printset("lestov") == "Y" && prog().forms().has(gst::names::hpccalc)) {
      dialog(gst::names::hpccalc.text);
      rows_->go(row);
      // The dialog's rate is taken from id_rate before calculate, which rewrites that field. Kept
      // under the record number, it also serves later recalculations, for instance after a change
      // of tax.
      dialog_net_[t.recno()] = number_at(t, "id_rate");
    }
    calculate(row);
  } else if (field == "id_basic") {
    if (printset("bags") == "Y") dialog(gst::names::purbag.text);
    calculate(row);
  } else if (field == "id_rate") {
    calculate(row);
    ui_->lastrates->hide();
    // The rate is the last editable column, so Enter goes on to the next line's code. On row 4 of
    // 5, counted from 0, row 5 does not exist yet and is appended first.
    if (left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter) {
      if (row + 1 >= rows_->row_total()) rows_->append_line();
      move_to(row + 1, "id_icode");
    }
  } else if (field == "id_idesc") {
    // A lone "*" asks for the details used earlier with this item; with none found the cell stays
    // as it is.
    if (text_at(t, "id_idesc") == "*") {
      const std::vector<std::string> details = gst::purchase::earlier_details(
          s_, text_at(t, "id_icode"), alltrim(ctx().company.org_stk) == "Y");
      if (!details.empty()) {
        std::vector<platform::choice> shown;
        for (const auto& d : details) shown.push_back({platform::shown(d, rows_->area())});
        platform::choice_list list(prog(), "Invoice Detail List ", shown, 0, this);
        // The list shows converted texts, but the choice is mapped back to details, so the stored
        // form goes into the line.
        const auto chosen = platform::taken(list.choose(), details);
        rows_->go(row);
        // Esc chooses nothing: the cell keeps its "*".
        if (chosen) gst::put(t, {{"id_idesc", value(*chosen)}});
      }
    }
  } else if (field != "id_unit" && field != "id_mrp") {
    calculate(row);
  }
}

void purchase::delete_row() {
  if (!rows_ || addmod_ == 0) return;
  // Without a current cell the row is -1 and becomes 0, the first line. An empty grid then stops
  // at go.
  const int row = std::max(0, ui_->grid->currentIndex().row());
  if (!rows_->go(row)) return;
  if (!msg().ask(sure_to_delete_row)) return;
  rows_->go(row);
  rows_->area().delete_row();
  rows_->reload_rows();
  show_totals();
  ui_->grid->setFocus(Qt::OtherFocusReason);
}

void purchase::insert_row() {
  if (!rows_ || addmod_ == 0) return;
  area& t = rows_->area();
  const int row = ui_->grid->currentIndex().row();
  // The new line goes in just below the current one. With 3 rows and the cursor on row 0, it is
  // placed at the record of row 1; on row 2, the last, it is appended as row 3.
  if (row >= 0 && row + 1 < rows_->row_total() && rows_->go(row + 1))
    t.insert_blank(t.recno());
  else
    t.append_blank();
  // The row model must be reloaded before move_to, whose target is limited by the new row count.
  rows_->reload_rows();
  move_to(std::min(row + 1, rows_->row_total() - 1), "id_icode");
}

}  // namespace vemo::vat::purchases
