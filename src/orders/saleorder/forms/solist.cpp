/*
 * Fills the list cursor `salelst` from the date boxes and option buttons, shows it in a grid with
 * its totals, and searches, prints or hands back a row of it. `build` is the one place that fills
 * the cursor; `build_all` and `build_party` first record whose orders are wanted, so that a later
 * print can repeat the same choice. The grid reads the cursor through `rows_`, which has to be
 * reloaded whenever the cursor is filled or filtered behind it. Other forms are reached through
 * the shared `ctx().doc` fields and through the record a table is left standing on.
 */
#include "orders/saleorder/forms/solist.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/list/forms/list_boxes.h"
#include "orders/names.h"
#include "orders/saleorder/lists.h"
#include "orders/saleorder/store.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_solist.h"

namespace vemo::orders::saleorder {

using base::decimal;
using table::area;
using table::value;

// The order of the steps matters: the cursor is created before the grid is bound to it, and the
// grid and both dates are in place before the first `build_all`, which reads the dates and looks
// the grid up among the children of `gridhost`.
solist::solist(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::solist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (const char* t : {"somst", "sodata", "actmst", "items", "printset", "invsetup"})
    data::open_if_exists(s_, t);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // With `skip_valid_on_escape` a half-typed date does not hold the user in the box when Esc is
  // pressed to leave the form.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  u.optboth->setChecked(true);
  on_click(u.all, [this] { build_all(); });
  on_click(u.party, [this] { build_party(); });
  on_click(u.prninv, [this] { print_invoice(); });
  on_click(u.prnlist, [this] { print_list(); });
  on_click(u.exit, [this] { reject(); });
  on_click(u.search, [this] { search(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on(u.optsltype, &QRadioButton::clicked, [this](bool) { choose_sale_type(); });
  // A button whose form the program does not have is disabled here, so that it does not lead to an
  // `open` of a form that is not there.
  u.prninv->setEnabled(prog.forms().has(names::soprint));
  u.search->setEnabled(prog.forms().has(common::names::findnm));
  u.party->setEnabled(prog.forms().has(common::names::actlst));
  set_cancel(u.exit);
  // Ctrl+D does nothing while the list is open.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [] {});

  auto* grid = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid);
  area& list = gst::create_salelst(s_);
  rows_ = std::make_unique<gst::salelst_rows>(list);
  // The columns must stay in the order of the `column` enum. `net_col` is 9, the tenth entry here,
  // and both the Enter key and the cursor placing rely on that position.
  grid->bind(rows_.get(), {{"Date", "date", false, 10, {}},
                           {"Type", "type", false, 4, {}},
                           {"B/C", "bc", false, 3, {}},
                           {"Num", "num", false, 6, {}},
                           {"Party", "partytxt", false, 42, {}},
                           {"Town", "town", false, 14, {}},
                           {"Sale Amount", "sale", false, 12, {}},
                           {"Tax Amount", "tax", false, 10, {}},
                           {"S.Chg.", "schg", false, 9, {}},
                           {"Net Amount", "netamt", false, 12, {}}});
  // The filter lets the form see Enter before the grid handles the key itself.
  grid->installEventFilter(this);

  area& sm = data::open(s_, "somst");
  const auto [from, to] = order_period(sm);
  output::show_date(u.from, from);
  output::show_date(u.to, to);
  // This is the number a caller finds when the list is closed without a choice; `choose`
  // overwrites it.
  ctx().doc.num = highest(sm);
  build_all();
}

solist::~solist() = default;

// Enter picks an order from the Net Amount column alone; in other columns the key goes on to the
// usual handling. Without a current cell `column()` is -1, which does not match `net_col` either.
// Returning true ends the key here, so the grid does not act on it as well.
bool solist::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    auto* g = qobject_cast<platform::grid*>(o);
    if (g && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        g->currentIndex().column() == net_col) {
      run([&] { choose(g->currentIndex().row()); });
      return true;
    }
  }
  return form::eventFilter(o, e);
}

bool solist::from_left() { return gst::list_date_left(*this, ui_->from); }

bool solist::to_left() { return gst::list_date_left(*this, ui_->to, ui_->from); }

// An empty `party` stands for all parties. Options and dates are read from the boxes at each call,
// and a date box that gives no date is passed on as an empty date. `sltype_` goes along whichever
// option is set and is empty until a sale type has been picked.
void solist::build(const std::string& party) {
  auto& u = *ui_;
  const gst::list_option option = u.optcash->isChecked()     ? gst::list_option::cash
                                  : u.optcredit->isChecked() ? gst::list_option::credit
                                  : u.optsltype->isChecked() ? gst::list_option::sale_type
                                                             : gst::list_option::both;
  const gst::list_result r =
      gst::build_sales_list(s_, ctx(),
                            order_list(gst::list_date(u.from).value_or(base::date()),
                                       gst::list_date(u.to).value_or(base::date()), option, sltype_,
                                       detail_, ascending_, party));
  u.tcount->setText(QString::number(r.totals.bills));
  u.tsale->setText(gst::list_money(r.totals.sale));
  u.ttax->setText(gst::list_money(r.totals.tax));
  u.tschg->setText(gst::list_money(r.totals.schg));
  u.tnet->setText(gst::list_money(r.totals.netamt));
  // The quantity is shown with three decimals in a field of 11: 12.5 becomes "12.500", six
  // characters, with five of padding before it.
  u.tqty->setText(
      QString::fromStdString("Total Qty: " + base::padl(base::round(r.totals.qty, 3).str(3), 11)));
  // The cursor was refilled without the grid knowing, so the rows are read again before one of
  // them is made current. Placing the cursor on Net Amount lets Enter choose the first row at
  // once; with no rows the focus stays where it was.
  rows_->reload();
  auto* grid = u.gridhost->findChild<platform::grid*>();
  if (grid && rows_->row_total() > 0) {
    grid->setCurrentIndex(rows_->index(0, net_col));
    grid->setFocus();
  }
}

void solist::build_all() {
  by_party_ = false;
  party_.clear();
  build({});
}

// The party is the record `actmst` stands on once the picker has closed. If it stands on none, the
// method returns before touching `by_party_` and `party_`, and the list on show stays as it was.
void solist::build_party() {
  area& act = data::open(s_, "actmst");
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof() || act.bof()) return;
  by_party_ = true;
  party_ = base::alltrim(act.text("am_code"));
  build(party_);
}

void solist::toggle_detail() {
  detail_ = !detail_;
  ui_->detail->setText(detail_ ? "Off ITEM DETAIL" : "Show Item Detail");
  if (!by_party_) build_all();
}

// This stores the code for later builds and does not refill the list. A pick that yields no code
// keeps the earlier one. The picker works on other tables, so `salelst` is selected again.
void solist::choose_sale_type() {
  if (const auto code = gst::pick_sale_type(*this, s_)) {
    sltype_ = *code;
    s_.select("salelst");
  }
}

void solist::search() {
  if (!prog().forms().has(common::names::findnm)) return;
  // The search fields are shared with other forms. They are emptied first so that words or an
  // amount from an earlier search do not take part in this one.
  auto& d = ctx().doc;
  d.nm.clear();
  d.desc.clear();
  d.amt = decimal();
  prog().forms().open(common::names::findnm, this);
  area& list = s_.select("salelst");
  if (gst::search_list(list, d.nm, d.amt, d.desc)) {
    // The record number is noted before the reload and turned into a grid row afterwards, since
    // row positions are known only once the rows are read again. A negative row means the record
    // is not among them, and the grid cursor stays.
    const uint32_t at = list.recno();
    rows_->reload();
    const int row = rows_->row_of(at);
    if (auto* grid = ui_->gridhost->findChild<platform::grid*>(); grid && row >= 0)
      grid->setCurrentIndex(rows_->index(row, net_col));
  }
}

// A row that is not an order's own row, such as an item line, hands back 0 and still closes the
// form; `sorder::list` then shows the order that `find_number` gives for 0.
void solist::choose(int row) {
  if (!rows_->go(row)) return;
  area& list = s_.select("salelst");
  ctx().doc.num = gst::bill_row(list) ? static_cast<long>(list.get("num").number().to_ll()) : 0;
  accept();
}

void solist::print_invoice() {
  auto* grid = ui_->gridhost->findChild<platform::grid*>();
  const int row = grid ? grid->currentIndex().row() : -1;
  if (row < 0 || !rows_->go(row)) return;
  area& list = s_.select("salelst");
  const uint32_t at = list.recno();
  // `soprint` proposes the order `somst` stands on, so `somst` is moved to the row's order before
  // that form opens. The list's own record is noted first and restored at the end.
  if (!go_order(s_, list)) {
    msg().box(order_row_not_found, "", runtime::buttons::ok);
    return;
  }
  if (prog().forms().has(names::soprint)) prog().forms().open(names::soprint, this);
  s_.select("salelst").go(at);
}

// The list is built again before printing so that the report follows the present dates and
// options. For a single party this passes through the party picker once more. `ascending_` stays
// set, so later builds on the screen use that order too.
void solist::print_list() {
  auto& u = *ui_;
  ctx().doc.fdt = gst::list_date(u.from).value_or(base::date());
  ctx().doc.tdt = gst::list_date(u.to).value_or(base::date());
  ascending_ = true;
  if (by_party_)
    build_party();
  else
    build_all();
  area& list = s_.select("salelst");
  const platform::report_layout layout = platform::report_layout::load(
      platform::find_layout(platform::layout_folder(), "solist").value_or("solist.json"));
  // The report takes the rows of kind "B" and leaves the others out. The filter sits on the same
  // cursor the grid shows, so it is cleared before the final reload; otherwise the grid would lose
  // those rows too.
  list.set_filter([](const area& a) { return a.get("rowkind").text() == "B"; });
  list.go_top();
  platform::report_input in;
  in.cursor = &list;
  in.variables = {{"FDT", value(ctx().doc.fdt)},
                  {"TDT", value(ctx().doc.tdt)},
                  {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
  const platform::report_document doc = platform::run_report(layout, in);
  // The PDF is made in addition to the preview, not in place of it. Its folder is created first
  // because the writer is handed a full file path. Either output is skipped when no function was
  // supplied for it.
  if (u.chkpdf->isChecked()) {
    const std::string file = base::to_host("\\xlsfile\\solist.pdf").string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    if (out_.pdf) out_.pdf(doc, file);
  }
  if (out_.preview) out_.preview(doc, "Sale Order List");
  list.clear_filter();
  list.go_top();
  rows_->reload();
}

}  // namespace vemo::orders::saleorder
