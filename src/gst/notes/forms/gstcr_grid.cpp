// gstcr's line grid: its columns as the trade switches shape them, the cells'
// procedures through the line rules of gst/notes/lines.h with the line dialogs,
// the earlier-rates panel, the description list and the row buttons.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstcr_part.h"
#include "gst/sales/forms/doc_steps.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

bool gstcr::printset_on(const char* col) {
  return base::alltrim(data::setting(s_, "printset", col)) == "Y";
}

trade_switches gstcr::trade() {
  area* ps = data::open_if_exists(s_, "printset");
  if (!ps) return {};
  if (ps->eof()) ps->go_top();
  return ps->eof() ? trade_switches{} : trade_switches::of(ps->scatter());
}

void gstcr::bind_grid(bool entry) {
  const bool list_disc = !decimal::val(ui_->lstdisc->text().trimmed().toStdString()).is_zero();
  const trade_switches t = trade();
  std::vector<platform::grid_column> cols;
  for (const note_column& c :
       note_grid(t, entry, printset_on("hsnlock"), printset_on("mul_tax"), list_disc)) {
    platform::grid_column g{
        QString::fromStdString(c.header), QString::fromStdString(c.field), c.editable, c.width, {}};
    if (c.editable)
      g.valid = [this, n = c.number](int, const QString&, Qt::Key key) {
        stored_col_ = n;
        left_by_ = key;
        return true;
      };
    g.enter_on_empty = c.number == 2;  // the item list on an empty code
    cols.push_back(std::move(g));
  }
  rows_->set_entry(entry);
  ui_->grid->bind(rows_.get(), std::move(cols));
}

line_env gstcr::line_settings() {
  auto& u = *ui_;
  table::row type;
  if (auto t = find_sale_type(s_, base::alltrim(typed(u.sltype)))) {
    area& inv = data::open(s_, "invsetup");
    inv.go(t->recno);
    type = inv.scatter();
  }
  line_env e = line_env::of(type);
  auto day = [](const QLineEdit* x) {
    return platform::typed_date(x).value_or(base::date());
  };
  e.dt = day(u.dt);
  e.refdt = day(u.refdt);
  e.pcode = base::alltrim(typed(u.pcode));
  e.lst = u.lst->text().trimmed().toInt();
  e.lstdisc = decimal::val(u.lstdisc->text().trimmed().toStdString());
  e.incl = u.incl->text().trimmed() == "Y";
  e.adding = note_.addmod == 1;
  e.trade = trade();
  return e;
}

void gstcr::cell_stored(int number, int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  const line_env e = line_settings();
  // A line dialog by name, on the line; skipped while not registered.
  auto dialog = [&](std::string_view name) {
    if (!prog().forms().has(name)) return;
    rows_->go(row);
    platform::target(std::string(name)).open(prog().forms(), this);
    rows_->go(row);
  };
  switch (number) {
    case 2: {  // the item by its code, or from the item list
      area* items = s_.find("items");
      if (!items) break;
      const std::string code = base::alltrim(tmp.text("id_icode"));
      const bool by_enter = left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter;
      // "+" saves, "++" then presses Print&Save of the totals form, "*" then Print
      // of the print form; the line stays without quantity, which no save keeps.
      if (code == "+" || code == "++" || code == "*") {
        prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_S));
        if (code != "+") prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_P));
        if (code == "*") prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_P));
        return;
      }
      if (!by_enter) break;  // another key takes no item
      const uint32_t line = tmp.recno();
      if (!find_item(*items, code)) {
        if (!prog().forms().has(common::names::itemlst)) break;
        position_for_pick(*items, code);
        prog().forms().open(common::names::itemlst, this, code);
        if (items->eof()) break;
      }
      tmp.go(line);
      take_item(s_, tmp, *items, e);
      if (e.adding && printset_on("lastrate")) {
        // The panel lets go of the cursor before it is made anew.
        show_earlier(false);
        earlier_->setModel(nullptr);
        earlier_rows_.reset();
        show_earlier(earlier_rates(s_, base::alltrim(tmp.text("id_icode")), e.pcode) > 0);
      }
      break;
    }
    case 4: {  // size / detail: the line's dialogs, the line, the "*" list
      if (printset_on("add_narr")) dialog(common::names::notepad.text);
      if (printset_on("batch")) dialog(names::batch.text);
      if ((e.trade.zvo || e.trade.salvond || e.trade.tobrane) &&
          prog().forms().has(names::zvocalc)) {
        const decimal r = prog().forms().open(names::zvocalc, this);
        rows_->go(row);
        calculator_result(tmp, e, r);
      }
      detail_left(tmp, e);
      rows_->refresh_row(row);
      show_totals();
      description_list(row);
      break;
    }
    case 7:
    case 8:
      if (e.trade.paint) dialog(names::zvocalc.text);
      discount_left(tmp, e);
      break;
    case 9:
      quantity_left(tmp, e);
      rows_->refresh_row(row);
      show_totals();
      // The sale type's packing detail per line (line_settings stood invsetup on it).
      if (area* inv = s_.find("invsetup"); inv && !inv->eof() && inv->column("pack_list") >= 0 &&
                                           base::alltrim(inv->text("pack_list")) == "Y")
        dialog(common::names::pklist.text);
      break;
    case 10:
      tmp.replace({{"id_unit", value(note_unit(tmp.text("id_unit")))}});
      break;
    case 11: {
      // The rate confirmed: the next line's Code cell, a blank line after the last.
      rate_left(tmp, e);
      show_earlier(false);
      rows_->refresh_row(row);
      const int next = row + 1 < rows_->row_total() ? row + 1 : rows_->append_line();
      QTimer::singleShot(0, this, [this, next] {
        if (rows_ && next < rows_->row_total()) ui_->grid->setCurrentIndex(rows_->index(next, 1));
      });
      show_totals();
      return;
    }
    default:
      amount_left(tmp, e);
      break;
  }
  rows_->go(row);
  rows_->refresh_row(row);
  show_totals();
}

// The earlier-rates panel over `lastrate`, shown or hidden.
void gstcr::show_earlier(bool on) {
  if (!earlier_) return;
  if (on) {
    earlier_rows_ = std::make_unique<platform::area_rows>(s_.select("lastrate"));
    earlier_->bind(earlier_rows_.get(), {{"Date", "date", false, 10},
                                         {"Particulars", "desc", false, 10},
                                         {"Qty", "qty", false, 8},
                                         {"Prev.Rates", "rate", false, 9}});
    earlier_->show();
  } else {
    earlier_->hide();
  }
  s_.select("tmpbill");
}

// "*" in the size/detail cell: the item's earlier descriptions; the one chosen
// replaces it.
void gstcr::description_list(int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  if (base::alltrim(tmp.text("id_idesc")) != "*") return;
  const std::vector<std::string> found =
      descriptions(s_, tmp.text("id_icode"), base::alltrim(ctx().company.org_stk) == "Y");
  rows_->go(row);
  if (found.empty()) return;
  std::vector<platform::choice> rows;
  for (const std::string& d : found) rows.push_back({platform::shown(d, tmp)});
  platform::choice_list list(prog(), "Invoice Detail List ", rows, 0, this);
  const auto chosen = list.choose();
  rows_->go(row);
  if (chosen) tmp.replace({{"id_idesc", value(base::alltrim(found[size_t(*chosen)]))}});
  rows_->refresh_row(row);
}

void gstcr::insert_row() {
  if (!rows_) return;
  const QModelIndex at = ui_->grid->currentIndex();
  rows_->insert_line(at.isValid() ? at.row() : 0);
  show_totals();
}

void gstcr::delete_row() {
  if (!rows_ || rows_->row_total() == 0) return;
  delete_current_line(msg(), *ui_->grid, *rows_,
                      {[this](int) { show_totals(); }, [this] { show_totals(); },
                       [this](int row) {
                         ui_->grid->setFocus(Qt::OtherFocusReason);
                         ui_->grid->setCurrentIndex(rows_->index(row, 1));  // the Code cell
                       }});
}

}  // namespace vemo::gst::notes
