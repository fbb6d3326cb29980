/*
 * Shows one item's ledger from the cursor tmprep2, which must be open before the form is made. The
 * constructor takes the list of visible rows and the totals once, then binds the grid to them.
 * From there Enter leads to the voucher, a click on the item's name to the item master, and the
 * buttons to print, which looks the cursor up again by name.
 */
#include "stock/reports/forms/itemlgr.h"

#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "platform/report_xlsx.h"
#include "stock/reports/forms/grid_part.h"
#include "ui_itemlgr.h"

namespace vemo::stock::reports {

using base::alltrim;

itemlgr::itemlgr(platform::program& prog, table::session& s, output::report_outputs out,
                 QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::itemlgr>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  table::area* at = s_.find("tmprep2");
  if (!at) throw base::failure("The cursor tmprep2 is not open");
  table::area& lgr = *at;
  // The model refers to this member instead of copying it, so all_ has to live as long as the
  // model does.
  all_ = platform::visible_rows(lgr);
  const ledger_totals t = totals_of(lgr);
  lgr.go_top();
  // The item's name comes from the first row; an empty ledger leaves it blank.
  u.iname->setText(lgr.eof()
                       ? QString()
                       : platform::shown(base::rtrim(lgr.get("iname").text()), lgr.codepage()));
  output::show_date(u.from, ctx().doc.fdt);
  output::show_date(u.to, ctx().doc.tdt);
  u.purqty->setText(QString::fromStdString(t.purqty.str(3)));
  u.puramt->setText(QString::fromStdString(t.puramt.str(2)));
  u.saleqty->setText(QString::fromStdString(t.saleqty.str(3)));
  u.saleamt->setText(QString::fromStdString(t.saleamt.str(2)));
  u.balance->setText(QString::fromStdString(t.balance().str(3)));
  u.narr->clear();
  // Decided once, when the form opens, from the stk row then current: a stkqty of -2 turns the
  // listed fields red on all rows. Without stk, a current row or that column, nothing is red.
  bool below = false;
  if (table::area* stk = s_.find("stk"); stk && !stk->eof() && stk->column("stkqty") >= 0)
    below = stk->get("stkqty").number().sign() < 0;
  model_ = new stock_rows(lgr, all_, this);
  model_->blank_zero = {"date", "rate", "purqty", "puramt", "saleqty", "saleamt", "balqty"};
  model_->red_fields = {"desc", "balqty"};
  model_->red = [below](const table::area&) { return below; };
  model_->red_size = 12;
  // The drill goes through run, so that a failure while opening a voucher stays within the form's
  // boundary.
  grid_ = new drill_grid([this] { run([this] { open_voucher(); }); }, u.grid_place);
  u.rows_layout->addWidget(grid_);
  grid_->bind(model_, {{"Date", "date", false, 10},
                       {"Particulars", "desc", false, 50},
                       {"Rate", "rate", false, 10},
                       {"Pur.Qty.", "purqty", false, 12},
                       {"Pur.Amount", "puramt", false, 12},
                       {"Sale Qty.", "saleqty", false, 12},
                       {"Sale Amount", "saleamt", false, 12},
                       {"Bal.Qty.", "balqty", false, 12}});
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& at, const QModelIndex&) {
       if (at.isValid()) ui_->narr->setText(model_->text(at.row(), "desc").trimmed());
     });
  on_click(u.iname, [this] { open_item(); });
  on_click(u.print, [this] { print('P'); });
  on_click(u.pdf, [this] { print('D'); });
  on_click(u.excel, [this] { print('E'); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
  // Comes after the currentChanged handler is connected, so selecting the first row also fills the
  // narration. Column 7 is "Bal.Qty.", the last of the eight counted from 0.
  if (!all_.empty()) grid_->setCurrentIndex(model_->index(0, 7));
  grid_->setFocus();
}

// Defined here, where ui_itemlgr.h makes Ui::itemlgr a complete type; the unique_ptr could not
// delete it from the header's forward declaration.
itemlgr::~itemlgr() = default;

void itemlgr::open_voucher() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid()) return;
  const long vno = static_cast<long>(model_->value_at(at.row(), "vno").number().to_ll());
  const std::string vtyp = alltrim(model_->value_at(at.row(), "vtyp").text());
  // Rows that name no voucher end here, and so does the call when no voucher form is registered.
  if (!names_voucher(vno, vtyp, model_->value_at(at.row(), "vvr").text())) return;
  if (!prog().forms().has(data::names::voucher)) return;
  // The row number is kept before the voucher form opens, and is used afterwards to return the
  // grid to the same line.
  const int row = at.row();
  prog().forms().open(data::names::voucher, this, {vno, model_->value_at(row, "vdt").day(), vtyp});
  // Makes the ledger the current area again, whatever the voucher form selected.
  s_.select("tmprep2");
  grid_->setCurrentIndex(model_->index(row, 7));
}

void itemlgr::open_item() {
  table::area* stk = s_.find("stk");
  table::area& items = data::open(s_, "items");
  // A filter left on items could hide the code sought below.
  items.clear_filter();
  if (stk && !stk->eof()) {
    const std::string code = alltrim(stk->text("icode"));
    data::set_order(items, "item_code");
    // The seek needs the item_code order set just before. A code that is not found leaves items on
    // its last record; without a stk row its position is not changed here.
    if (!items.seek(table::value(code))) items.go_bottom();
  }
  if (prog().forms().has(common::names::items)) prog().forms().open(common::names::items, this);
}

// 'E' writes the cursor itself to a workbook without a report layout, 'D' makes a PDF, and any
// other letter previews. If tmprep2 has been closed meanwhile, nothing happens.
void itemlgr::print(char how) {
  table::area* at = s_.find("tmprep2");
  if (!at) return;
  table::area& lgr = *at;
  if (how == 'E') {
    const std::string file = xls_file("itemlgr.xlsx");
    // Sets the cursor on the first row for the export; the second call returns it there
    // afterwards.
    lgr.go_top();
    platform::write_cursor_xlsx(lgr, file, "itemlgr");
    lgr.go_top();
    if (out_.show) out_.show(file);
    return;
  }
  const platform::report_document doc = stock_report("tmprep2", lgr, ctx());
  if (how == 'D') {
    const std::string file = xls_file("itemlgr.pdf");
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(doc, "Item Ledger");
  }
}

}  // namespace vemo::stock::reports
