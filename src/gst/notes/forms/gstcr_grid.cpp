// gstcr's line grid (its columns and the cells' procedures through the line rules
// of gst/notes/lines.h, the row buttons) and the links that open other forms.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/notes/forms/gstcr.h"
#include "gst/notes/forms/gstcr_part.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "setup/names.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

struct note_column {
  int number;
  const char* header;
  const char* field;
  int width;
};
// The line grid's columns in screen order.
const note_column note_columns[] = {{1, "SR.", "", 3},
                                    {2, "CODE", "id_icode", 8},
                                    {3, "ITEM DESCRIPTION", "id_iname", 28},
                                    {4, "SIZE / DETAIL", "id_idesc", 14},
                                    {5, "HSN", "id_hsn", 9},
                                    {6, "GST%", "id_tax", 6},
                                    {7, "DISC%", "id_disc", 6},
                                    {8, "Disc2%", "id_disc2", 6},
                                    {9, "QUANTITY", "id_qty", 10},
                                    {10, "UNIT", "id_unit", 5},
                                    {11, "RATE", "id_rate", 10},
                                    {12, "AMOUNT", "id_amt", 12},
                                    {13, "GST Amt.", "id_taxamt", 10}};

inline constexpr platform::name<> einvcr{"einvcr"}, myirn1{"myirn1"}, cancr{"cancr"},
    gcrtpt{"gcrtpt"}, ewaycr{"ewaycr"};

}  // namespace

void gstcr::bind_grid(bool entry) {
  auto on = [this](const char* col) {
    return base::alltrim(data::setting(s_, "printset", col)) == "Y";
  };
  const bool list_disc = !decimal::val(ui_->lstdisc->text().trimmed().toStdString()).is_zero();
  std::vector<platform::grid_column> cols;
  for (const note_column& c : note_columns) {
    bool editable = entry;
    switch (c.number) {
      case 1:
      case 3:
      case 12:
      case 13:
        editable = false;
        break;
      case 5:
        editable = entry && !on("hsnlock");
        break;
      case 6:
        editable = entry && on("mul_tax");
        break;
      case 7:
        editable = entry && !list_disc;
        break;
      default:
        break;
    }
    platform::grid_column g{c.header, c.field, editable, c.width, {}};
    if (editable)
      g.valid = [this, n = c.number](int, const QString&, Qt::Key) {
        stored_col_ = n;
        return true;
      };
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
    return base::date::parse_dmy(x->text().trimmed().toStdString()).value_or(base::date());
  };
  e.dt = day(u.dt);
  e.refdt = day(u.refdt);
  e.pcode = base::alltrim(typed(u.pcode));
  e.lst = u.lst->text().trimmed().toInt();
  e.lstdisc = decimal::val(u.lstdisc->text().trimmed().toStdString());
  e.incl = u.incl->text().trimmed() == "Y";
  e.adding = note_.addmod == 1;
  return e;
}

void gstcr::cell_stored(int number, int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  const line_env e = line_settings();
  switch (number) {
    case 2: {  // the item by its code, or from the item list
      area* items = s_.find("items");
      if (!items) break;
      const std::string code = base::alltrim(tmp.text("id_icode"));
      if (code.empty()) break;
      const uint32_t line = tmp.recno();
      if (!find_item(*items, code)) {
        if (!prog().forms().has(common::names::itemlst)) break;
        position_for_pick(*items, code);
        prog().forms().open(common::names::itemlst, this, code);
        if (items->eof()) break;
      }
      tmp.go(line);
      take_item(s_, tmp, *items, e);
      break;
    }
    case 4:
      detail_left(tmp, e);
      break;
    case 7:
    case 8:
    case 9:
      amount_left(tmp, e);
      break;
    case 10:
      tmp.replace({{"id_unit", value(note_unit(tmp.text("id_unit")))}});
      break;
    case 11: {
      // The rate confirmed: the next line's Code cell, a blank line after the last.
      rate_left(tmp, e);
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
  rows_->refresh_row(row);
  show_totals();
}

void gstcr::insert_row() {
  if (!rows_) return;
  const QModelIndex at = ui_->grid->currentIndex();
  rows_->insert_line(at.isValid() ? at.row() : 0);
  show_totals();
}

void gstcr::delete_row() {
  if (!rows_ || rows_->row_total() == 0) return;
  const QModelIndex at = ui_->grid->currentIndex();
  rows_->delete_line(at.isValid() ? at.row() : 0);
  show_totals();
}

// A link that opens `target` when registered, then shows the note again.
void gstcr::named_link(QAbstractButton* b, std::string_view target) {
  const std::string t(target);
  b->setEnabled(prog().forms().has(t));
  on_click(b, [this, t] {
    if (!prog().forms().has(t)) return;
    platform::target(t).open(prog().forms(), this);
    init(ctx().doc.num);
  });
}

void gstcr::side_actions() {
  auto& u = *ui_;
  named_link(u.cancelnote, cancr.text);
  named_link(u.einvoice, einvcr.text);
  named_link(u.ewaybill, ewaycr.text);
  named_link(u.despatch, gcrtpt.text);
  // What returns to the entry as it stands.
  link(u.colsetup, setup::names::billset);
  link(u.evaluator, common::names::calc);
  named_link(u.qrcode, myirn1.text);
  u.prnvou->setEnabled(prog().forms().has(entry::names::vouprn1));
  u.chkhsn->setEnabled(false);
  u.chlimport->setEnabled(prog().forms().has(names::chlimport));
}

}  // namespace vemo::gst::notes
