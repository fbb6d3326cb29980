/*
 * Shows, enters, changes and deletes sale orders, with the head in boxes and the item lines in a
 * grid over the cursor `tmpbill`. `mode_` steers the form: 0 while viewing, 1 while adding, 2
 * while modifying. `add` and `modify` prepare the boxes and lines and then call `entry`; `save`
 * gathers the head and passes it to `soinfo1`, which does the storing. Every way back to viewing
 * ends in `display`, which reads the order afresh and resets the mode. `ctx().doc` and the record
 * `somst` stands on carry the current order to and from the other forms.
 */
#include "orders/saleorder/forms/sorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "ledger/rows.h"
#include "orders/names.h"
#include "orders/saleorder/forms/sorder_part.h"
#include "orders/saleorder/store.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_sorder.h"

namespace vemo::orders::saleorder {

using base::alltrim;
using part::setting;
using table::value;

namespace {

const char* const opened_tables[] = {"printset", "agtmst",   "actmst",   "items",    "grp_mst",
                                     "vou_trn",  "vou_mst",  "mr_trn",   "stamp",    "setup",
                                     "vatsetup", "invsetup", "tpt_mast", "billdata", "sodata"};

QString money(const base::decimal& d, int dec = 2) {
  return QString::fromStdString(base::round(d, dec).str(dec));
}

// Empty or unreadable text gives 0, which the callers take as no number.
long typed_number(const QLineEdit* e) {
  return static_cast<long>(platform::field_entry::number_of(e->text()).value_or(0).to_ll());
}

}  // namespace

sorder::sorder(platform::program& prog, table::session& s, QStringList calculator, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::sorder>()),
      calculator_(std::move(calculator)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto& u = *ui_;
  // The cursor is shared by name, so one with other columns may already be there. The column
  // `itemnick` tells whether it suits this form; without it the cursor is created anew, before
  // `tmp_` is taken.
  if (!s_.find("tmpbill") || s_.select("tmpbill").column("itemnick") < 0)
    gst::create_sale_order_tmpbill(s_);
  tmp_ = &s_.select("tmpbill");
  using fk = platform::field_kind;
  const unsigned none = platform::viewing;
  // The last entry names the modes in which a box can be typed in. The order number opens while
  // adding, so a stored order keeps its number; boxes marked `none` are filled by the program, and
  // `entry` opens the party ones for a cash sale.
  header_ = platform::binder({{u.num, "im_num", fk::number, platform::adding},
                              {u.dt, "im_date", fk::date},
                              {u.sltype, "im_sltype", fk::upper},
                              {u.incl, "im_incl", fk::upper, none},
                              {u.lst, "im_list", fk::number},
                              {u.lstdisc, "im_disc", fk::number},
                              {u.pcode, "im_ccode", fk::upper},
                              {u.pty, "im_pty", fk::upper, none},
                              {u.add1, "im_ptyad1", fk::upper, none},
                              {u.add2, "im_ptyad2", fk::upper, none},
                              {u.town, "im_ptytown", fk::upper, none},
                              {u.tpt, "im_tpt", fk::upper, none},
                              {u.grno, "im_grno", fk::upper, none},
                              {u.grdt, "im_grdt", fk::date, none},
                              {u.sale, "im_txb_amt", fk::number, none},
                              {u.netamt, "im_net_amt", fk::number, none}});
  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  rows_ = new sorder_rows(*tmp_, this);
  rows_->allow_edits(msg());
  grid_->installEventFilter(this);
  create_lastrate(s_);
  rates_grid_ = new platform::grid(u.lastrates);
  auto* rl = new QVBoxLayout(u.lastrates);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(rates_grid_);
  auto* rates = new platform::area_rows(s_.select("lastrate"), this);
  rates_grid_->bind(rates, {{"Date", "date", false, 10, {}},
                            {"Particulars", "desc", false, 12, {}},
                            {"Qty", "qty", false, 10, {}},
                            {"Prev.Rates", "rate", false, 10, {}}});
  // Creating and binding `lastrate` changed the selected area, so `tmpbill` is selected again and
  // the pointer taken afresh.
  tmp_ = &s_.select("tmpbill");

  // The tab order follows this array, each box linked to the one before it, and ends in the grid,
  // where `eventFilter` takes the cursor to a cell that can be typed in.
  QWidget* chain[] = {u.num, u.dt,   u.sltype, u.lst,  u.lstdisc, u.pcode,
                      u.pty, u.add1, u.add2,   u.town, u.tin,     grid_};
  for (size_t k = 1; k < std::size(chain); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
  auto valid = [this](bool (sorder::*fn)(Qt::Key)) {
    return field_rules{.valid = [this, fn](Qt::Key k) { return (this->*fn)(k); },
                       .skip_valid_on_escape = true};
  };
  field(u.num, valid(&sorder::num_left));
  field(u.dt, valid(&sorder::date_left));
  field(u.sltype, valid(&sorder::type_left));
  field(u.lst, valid(&sorder::list_left));
  field(u.lstdisc, valid(&sorder::lstdisc_left));
  field(u.pcode, valid(&sorder::party_left));
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.first, [this] { first(); });
  on_click(u.last, [this] { last(); });
  on_click(u.print, [this] { print(); });
  on_click(u.list, [this] { list(); });
  on_click(u.find, [this] { find(); });
  // `display` leaves a filter on `somst` that shows sale orders alone. It is taken off on the way
  // out, because the table stays open in the session for other forms.
  on_click(u.exit, [this] {
    somst().set_filter({});
    reject();
  });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.calculator, [this] { platform::start_program(msg(), calculator_); });
  on_click(u.evaluator, [this] { this->prog().forms().open(common::names::calc, this); });
  u.evaluator->setEnabled(prog.forms().has(common::names::calc));
  u.calculator->setEnabled(!calculator_.isEmpty());
  u.imvr->setText(QString::fromStdString(ctx().doc.vr.empty() ? order_kind : ctx().doc.vr));
  for (const char* t : opened_tables)
    if (s_.exists(t)) data::open(s_, t);
  s_.select("tmpbill");
  // The form starts on the order named in the shared context. With 0 there, `display` shows the
  // record `somst` already stands on, if it is a sale order.
  display(ctx().doc.num);
}

// The grid is deleted while the rows, the boxes and the other members still exist, as events it
// sends while closing reach `eventFilter` and the column checks. Mode 0 beforehand keeps such an
// event from starting an edit.
sorder::~sorder() {
  mode_ = 0;
  delete grid_;
}

table::area& sorder::somst() {
  table::area& sm = data::open(s_, "somst");
  return sm;
}

// When the grid gains focus during entry on a cell that cannot be typed in, the cursor moves to
// the code cell of the first line. A cell that can be edited is left alone, so coming back to a
// line does not lose the place.
bool sorder::eventFilter(QObject* o, QEvent* e) {
  if (o == grid_ && e->type() == QEvent::FocusIn && mode_ != 0 && rows_->row_total() > 0 &&
      !(grid_->currentIndex().flags() & Qt::ItemIsEditable))
    edit_at(0, code_col);
  return form::eventFilter(o, e);
}

// Captions, columns and the right to type depend on the settings and on the mode, so the grid is
// bound again whenever one of these changes. With `yul` set to "Y" the weight and cost columns
// take the places of tax and unit; with `bags` the bag count takes the place of the discount.
void sorder::bind_columns() {
  const bool yul = setting(s_, "yul") == "Y", bags = setting(s_, "bags") == "Y";
  const bool on = mode_ != 0;
  const bool tax_typed = on && (setting(s_, "mul_tax") == "Y" || yul);
  // A list discount closes this column to typing: with 5 in the box it is read-only, with 0 or
  // nothing it is open. `lstdisc_left` binds the columns again for this reason.
  const bool disc_typed =
      on && platform::field_entry::number_of(ui_->lstdisc->text()).value_or(0).is_zero();
  grid_->bind(rows_, {{"SR.", "sr", false, 4, {}},
                      {"CODE", "id_icode", on, 8,
                       [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
                      {"ITEM DESCRIPTION", "id_iname", false, 30, {}},
                      {"DETAIL", "id_idesc", on, 20,
                       [this](int r, const QString&, Qt::Key k) { return detail_left(r, k); }},
                      {yul ? "Weight" : "TAX%", yul ? "id_wgt" : "id_tax", tax_typed, 7,
                       [this](int r, const QString& t, Qt::Key) { return tax_left(r, t); }},
                      {bags ? "Bags" : "DISC%", bags ? "id_bags" : "id_disc", disc_typed, 7,
                       [this](int r, const QString& t, Qt::Key) { return disc_left(r, t); }},
                      {"QUANTITY", "id_qty", on, 10,
                       [this](int r, const QString& t, Qt::Key) { return qty_left(r, t); }},
                      {yul ? "Cost/Kg." : "UNIT", yul ? "id_costkg" : "id_unit", on, 7,
                       [this](int r, const QString& t, Qt::Key k) { return unit_left(r, t, k); }},
                      {"RATE", "id_rate", on, 10,
                       [this](int r, const QString& t, Qt::Key) { return rate_left(r, t); }},
                      {"AMOUNT", "id_amt", false, 12, {}},
                      {"TAX+SCHG", "id_taxamt", false, 10, {}}});
}

// Leaves entry, moves `somst` to the order and refills the form from it. The mode is set to 0
// first, so that checks triggered by the changes to boxes and rows pass at once. `entry(0)` comes
// last because the Modify button depends on the `num_` found here.
void sorder::display(long num, bool detail) {
  auto& u = *ui_;
  mode_ = 0;
  // A 3, set by `delso`, survives this call; the values for adding and modifying are reset to 0.
  ctx().doc.addmod = ctx().doc.addmod == 3 ? 3 : 0;
  release(QKeyCombination(Qt::Key_F3));
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] { delso(); });
  tmp_->zap();
  table::area& sm = somst();
  data::set_order(sm, "imvrnum");
  sm.set_filter([](const table::area& a) { return a.text("im_vr") == order_kind; });
  if (num != 0) {
    if (const uint32_t r = row_of(sm, num)) {
      sm.go(r);
    } else {
      // An unknown number must give an empty form, not the order shown before. The table is
      // therefore run past its last record, which makes `on_row` false; an empty table is at its
      // end already and is not skipped further.
      sm.go_bottom();
      if (!sm.eof()) sm.skip();
    }
  }
  const bool on_row = !sm.eof() && !sm.bof() && sm.text("im_vr") == order_kind;
  num_ = on_row ? static_cast<long>(sm.number("im_num").to_ll()) : 0;
  // The row is kept as it was when shown, and goes along with a later save of changes or a delete.
  shown_ = on_row ? shown_order(s_, sm) : ledger::shown_row();
  u.heading->setText("S A L E - O R D E R");
  if (on_row) {
    table::row head = sm.scatter();
    header_.fill(head, platform::codepage_of(sm));
    // The box shows tax and surcharge together: 100.00 and 5.00 give 105.00. A table without the
    // surcharge column counts it as 0.
    u.tax->setText(money(sm.number("im_taxamt") +
                         (sm.column("schg_amt") >= 0 ? sm.number("schg_amt") : base::decimal())));
    const std::string code = sm.text("im_ccode");
    u.tin->clear();
    u.pbal->clear();
    // For the cash account the name and address stored in the order stay, since they were typed
    // for that sale. For other parties the account's present details replace them. The balance
    // that `show_party` fills in is cleared again, as it is not shown while viewing.
    if (code != ctx().company.org_cc)
      if (table::area* act = data::open_if_exists(s_, "actmst"))
        if (const uint32_t ar = ledger::row_of_code(*act, "act_code", code)) {
          act->go(ar);
          show_party(*act);
          u.pbal->clear();
        }
    table::area* inv = data::open_if_exists(s_, "invsetup");
    type_ = inv ? find_sale_type(*inv, sm.text("im_sltype")) : sale_type{};
    u.taxrt->setText(type_.found ? QString::fromStdString(rate_text(type_)) : QString());
    if (detail) load_order(s_, num_, *tmp_);
  } else {
    header_.clear();
    u.tax->clear();
    u.tin->clear();
    u.pbal->clear();
    u.taxrt->clear();
    type_ = {};
  }
  u.bc->clear();
  rows_->reload();
  show_totals();
  entry(0);
}

// `act` must already stand on the party's record. State, tax number and balance are optional
// columns. Town and state are joined with a blank and trimmed again, so an empty town leaves just
// the state with no blank before it.
void sorder::show_party(table::area& act) {
  auto& u = *ui_;
  u.pty->setText(platform::shown(act.text("am_name"), act));
  u.add1->setText(platform::shown(act.text("am_add1"), act));
  u.add2->setText(platform::shown(act.text("am_add2"), act));
  const std::string town = alltrim(act.text("am_town")) +
                           (act.column("am_state") >= 0 ? " " + alltrim(act.text("am_state")) : "");
  u.town->setText(QString::fromStdString(alltrim(town)));
  u.tin->setText(act.column("am_tin") >= 0 ? platform::shown(act.text("am_tin"), act) : QString());
  u.pbal->setText(act.column("am_clbal") >= 0 ? money(act.number("am_clbal")) : QString());
}

void sorder::show_totals() {
  const totals t = totals_of(*tmp_);
  ui_->qty->setText(money(t.qty));
  ui_->amt->setText(money(t.amt));
  ui_->qtax->setText(money(t.tax));
}

// Switches boxes, buttons and keys to the given mode. The binder's general rule is applied first
// and the exceptions for cash sales and the list discount after it, or the rule would undo them.
// Callers fill the party, list and discount boxes beforehand, because their contents are read
// here.
void sorder::entry(int mode) {
  auto& u = *ui_;
  mode_ = mode;
  const bool on = mode != 0;
  header_.enable(mode == 1   ? platform::adding
                 : mode == 2 ? platform::modifying
                             : platform::viewing);
  // Name and address may be typed for the cash account alone; for other parties they come from the
  // account.
  const bool cash = on && alltrim(u.pcode->text().toStdString()) == ctx().company.org_cc;
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setReadOnly(!cash);
  if (on && platform::field_entry::number_of(u.lst->text()).value_or(0).is_zero())
    u.lstdisc->setReadOnly(true);
  bind_columns();
  grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  for (QPushButton* b : {u.add, u.next, u.prior, u.first, u.last, u.exit}) b->setEnabled(!on);
  // Without a stored order shown there is nothing to change.
  u.modify->setEnabled(!on && num_ != 0);
  u.print->setEnabled(!on && prog().forms().has(names::soprint));
  u.list->setEnabled(!on && prog().forms().has(names::solist));
  u.find->setEnabled(!on && prog().forms().has(names::findso));
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  u.detail->setVisible(!on);
  u.detail->setText(ctx().doc.showdet == 1 ? "Off Detail" : "Show Detail");
  u.lastrates->setVisible(false);
  // Esc follows the mode: it asks to abandon an entry, or leaves the form when viewing.
  set_cancel(on ? u.cancel : u.exit);
  if (on) {
    bind(QKeyCombination(Qt::Key_F3), [this] { save(); });
  } else {
    release(QKeyCombination(Qt::Key_F3));
    u.add->setFocus();
  }
}

// Collects what the line calculations need from the boxes as they stand now, typed but not yet
// stored. Empty number boxes count as 0 and an unreadable date as an empty date.
line_terms sorder::terms() const {
  auto& u = *ui_;
  line_terms t;
  t.list = static_cast<int>(typed_number(u.lst));
  t.list_disc = platform::field_entry::number_of(u.lstdisc->text()).value_or(0);
  t.incl = alltrim(u.incl->text().toStdString()) == "Y";
  t.mul_tax = setting(s_, "mul_tax") == "Y";
  t.yul = setting(s_, "yul") == "Y";
  t.day = platform::typed_date(u.dt).value_or(base::date());
  return t;
}

// Gives the typed head as column changes for the save. The row's keys are in capitals, hence
// `base::upper` in the lookup. Columns outside `entry_columns` are left out, and a listed column
// the binder did not supply is skipped. `somst` is selected just for its code page, after which
// `tmpbill` is selected again.
table::changes sorder::header() const {
  table::row r;
  header_.gather(r, platform::codepage_of(s_.select("somst")));
  s_.select("tmpbill");
  table::changes c;
  for (const char* const* col = entry_columns; *col; ++col) {
    auto it = r.find(base::upper(*col));
    if (it != r.end()) c.push_back({*col, it->second});
  }
  return c;
}

void sorder::add() {
  auto& u = *ui_;
  table::area& sm = somst();
  // The filter that `display` set would hide records of other kinds from the search for the
  // highest number.
  sm.set_filter({});
  ctx().doc.addmod = 1;
  const bool per_kind = setting(s_, "inv_ser") == "N";
  const long high = highest(sm, !per_kind);
  ctx().doc.num = high;
  header_.clear();
  u.tin->clear();
  u.pbal->clear();
  u.taxrt->clear();
  u.tax->clear();
  type_ = {};
  type_left_once_ = false;
  base::date today = base::date::today();
  const auto& y = ctx().year;
  // The date proposed is today, but not later than the end of the financial year, so that entering
  // orders after the year has closed starts with a date `date_left` accepts.
  if (!y.org_end.empty() && y.org_end < today) today = y.org_end;
  // With 41 as the highest number the box proposes 42, while the shared context keeps 41.
  u.num->setText(QString::number(high + 1));
  u.dt->setText(QString::fromStdString(today.dmy()));
  u.lst->setText("1");
  u.lstdisc->setText("0");
  u.bc->setText("B");
  tmp_->zap();
  // The grid needs one row to type in, as a new order has no lines yet.
  tmp_->append_blank();
  rows_->reload();
  show_totals();
  entry(1);
  u.heading->setText("ADD NEW SALE ORDER");
  u.num->setFocus();
}

// The lines are loaded here again because viewing can leave them out, and an order without lines
// gets a blank one to type in. The type counts as checked already, since `display` looked it up
// from the stored order.
void sorder::modify() {
  if (!num_) return;
  auto& u = *ui_;
  ctx().doc.addmod = 2;
  type_left_once_ = true;
  somst().set_filter({});
  u.bc->setText("B");
  load_order(s_, num_, *tmp_);
  if (tmp_->reccount() == 0) tmp_->append_blank();
  tmp_->go_top();
  rows_->reload();
  show_totals();
  entry(2);
  u.heading->setText("MODIFY SALE ORDER");
  u.dt->setFocus();
}

// Repeats the checks a user can bypass by pressing F3 or Save from another box, then passes the
// head to `soinfo1`. Nothing is stored here: a failed check, or a failure while gathering the
// head, returns with the entry still open.
void sorder::save() {
  if (mode_ == 0) return;
  // A Type box never left is checked first: an empty type opens the list.
  if (!type_left_once_ && !type_left(form::no_key)) return;
  if (!date_left(form::no_key)) return;
  const int mode = mode_;
  names::sale_order_entry e;
  e.mode = mode;
  // A new order takes its number from the box; a changed one keeps `num_`, as its number box is
  // closed to typing.
  e.num = mode == 1 ? typed_number(ui_->num) : num_;
  if (mode != 1) e.shown = shown_;
  if (!run([&] { e.header = header(); })) return;
  const names::sale_order_saved sv = prog().forms().open(names::soinfo1, this, e);
  // Stored: the number it was stored under; else (Cancel) a new order's typed
  // number, which has no order (an empty form), or the order changed.
  ctx().doc.addmod = 0;
  display(sv.stored ? sv.num : mode == 1 ? e.num : num_);
}

// After the question is confirmed the form goes to the same order as the Last button, not back to
// the one being changed.
void sorder::cancel() {
  if (mode_ == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  ctx().doc.addmod = 0;
  display(find_number(somst(), 0).num);
}

void sorder::next() { display(step_from(somst(), num_, +1).num); }
void sorder::prior() { display(step_from(somst(), num_, -1).num); }

// The rows come in the order of the index `imvrnum`, so the front one is the first order. With no
// orders at all, `display(0)` empties the form.
void sorder::first() {
  const auto rows = ledger::rows_with_prefix(somst(), "imvrnum", order_kind);
  if (rows.empty()) return display(0);
  table::area& sm = somst();
  sm.go(rows.front());
  display(static_cast<long>(sm.number("im_num").to_ll()));
}

void sorder::last() { display(find_number(somst(), 0).num); }

// The search form answers by leaving `somst` on the order found, so the number is read from that
// record and not from a return value.
void sorder::find() {
  prog().forms().open(names::findso, this);
  table::area& sm = somst();
  const bool on = !sm.eof() && !sm.bof() && sm.text("im_vr") == order_kind;
  display(on ? static_cast<long>(sm.number("im_num").to_ll()) : 0);
}

// The print form works on `somst` and may leave it on another record, so the order to show is read
// from there again. Unlike after a search, a record that is no sale order leads to the last order.
void sorder::print() {
  prog().forms().open(names::soprint, this);
  table::area& sm = somst();
  const bool on = !sm.eof() && !sm.bof() && sm.text("im_vr") == order_kind;
  display(on ? static_cast<long>(sm.number("im_num").to_ll()) : find_number(sm, 0).num);
}

// The list answers through the shared number. A 0, as from a row that is not an order's own, falls
// back to the last order.
void sorder::list() {
  ctx().doc.num = 0;
  prog().forms().open(names::solist, this);
  display(ctx().doc.num ? ctx().doc.num : find_number(somst(), 0).num);
}

// The question starts on No, so a hasty Enter deletes nothing. The number is fixed before the
// delete because `after_delete` needs it to find the order to show next. The filter taken off here
// is set again by `display`.
void sorder::delso() {
  if (msg().box("Are You Sure to Erase Sale order", "", runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  table::area& sm = somst();
  sm.set_filter({});
  ctx().doc.addmod = 3;
  // While entering, no stored order is current: nothing is deleted.
  const long num = mode_ == 0 ? num_ : 0;
  if (num != 0) run([&] { delete_order(s_, num, shown_); });
  const found f = num != 0 ? after_delete(sm, num) : find_number(sm, 0);
  display(f.num, true);
}

// The choice is kept in the shared context, not in the form, so it outlasts this window; `entry`
// words the button by it.
void sorder::toggle_detail() {
  if (mode_ != 0) return;
  ctx().doc.showdet = ctx().doc.showdet == 1 ? 0 : 1;
  display(num_);
}

// The number is checked while adding alone, since a stored order would find itself and be refused.
// Zero and a number already in use hold the user in the box.
bool sorder::num_left(Qt::Key) {
  if (mode_ != 1) return true;
  const long n = typed_number(ui_->num);
  if (n == 0) {
    msg().box("Enter Order No.", "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  if (row_of(somst(), n)) {
    msg().box(" No. Already Exist", "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

// Both end days of the financial year are accepted, and an empty `org_end` sets no upper limit. A
// date after today but inside the year brings a message and still passes.
bool sorder::date_left(Qt::Key) {
  if (mode_ == 0) return true;
  const auto d = platform::typed_date(ui_->dt);
  const auto& y = ctx().year;
  if (!d || d->empty() || *d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    msg().box("Date is Out of Financial Year", "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  if (base::date::today() < *d)
    msg().box("ORDER Date Greater Than Current Computer Date", "", runtime::buttons::ok);
  return true;
}

// Accepts a known sale type or offers the list of types, then fills the tax rate and the
// tax-included mark from it. `terms` reads that mark for the lines. Without the table `invsetup`,
// or with no type in it, whatever was typed passes.
bool sorder::type_left(Qt::Key) {
  if (mode_ == 0) return true;
  type_left_once_ = true;
  auto& u = *ui_;
  table::area* inv = data::open_if_exists(s_, "invsetup");
  if (!inv) return true;
  sale_type t = find_sale_type(*inv, u.sltype->text().toStdString());
  if (!t.found) {
    std::vector<platform::choice> entries;
    // `recs` runs beside `entries`, so a position in the list leads back to a record. If record 2
    // of 3 is deleted, `recs` holds 1 and 3, and the second entry means record 3.
    std::vector<uint32_t> recs;
    for (uint32_t r = 1, n = inv->reccount(); r <= n; ++r) {
      inv->go(r);
      if (inv->deleted()) continue;
      recs.push_back(r);
      entries.push_back({QString::fromStdString(alltrim(inv->text("sl_code")) + " " +
                                                alltrim(inv->text("sl_name")))});
    }
    if (recs.empty()) return true;
    platform::choice_list list(prog(), "Invoice Type ", entries, 0, this);
    // Esc chooses nothing: the type stays as typed, and is refused.
    const std::optional<uint32_t> rec = platform::taken(list.choose(), recs);
    if (!rec) return false;
    inv->go(*rec);
    t = sale_type_here(*inv);
  }
  type_ = t;
  u.sltype->setText(QString::fromStdString(t.code));
  u.taxrt->setText(QString::fromStdString(rate_text(t)));
  u.incl->setText(t.incl ? "Y" : "N");
  s_.select("tmpbill");
  return true;
}

// List 0 has no list discount, so the discount is set to 0 and its box closed; any other list
// opens it again.
bool sorder::list_left(Qt::Key) {
  if (mode_ == 0) return true;
  auto& u = *ui_;
  const long l = typed_number(u.lst);
  if (l == 0) {
    u.lst->setText("0");
    u.lstdisc->setText("0");
    u.lstdisc->setReadOnly(true);
  } else {
    u.lstdisc->setReadOnly(false);
  }
  return true;
}

bool sorder::lstdisc_left(Qt::Key) {
  if (mode_ == 0) return true;
  bind_columns();
  return true;
}

// Finds the account from the code typed, or lets the user pick one, and fills the party boxes. The
// picker opens for an empty or unknown code, and leaving it without an account on `actmst` holds
// the user in the box.
bool sorder::party_left(Qt::Key) {
  if (mode_ == 0) return true;
  auto& u = *ui_;
  table::area& act = data::open(s_, "actmst");
  const std::string typed = alltrim(u.pcode->text().toUpper().toStdString());
  // Codes of up to four characters are filled with zeros on the left, so "12" is looked up as
  // "0012"; longer ones are used as typed.
  const std::string code_typed = typed.size() <= 4 ? base::padl(typed, 4, '0') : typed;
  const uint32_t r = typed.empty() ? 0 : ledger::row_of_code(act, "act_code", code_typed);
  if (r) {
    act.go(r);
  } else {
    prog().forms().open(common::names::actlst, this, typed);
    if (act.eof() || act.bof()) return false;
  }
  const std::string code = act.text("am_code");
  u.pcode->setText(QString::fromStdString(code));
  const bool cash = code == ctx().company.org_cc;
  if (!cash) {
    show_party(act);
  } else {
    // A name already typed for a cash customer is kept; the standard text fills an empty box
    // alone.
    if (alltrim(u.pty->text().toStdString()).empty()) u.pty->setText("CASH SALE");
    u.pbal->clear();
    // A new cash order must not keep the address of a party chosen before. When an order is being
    // changed, the address stored in it is put back instead.
    if (mode_ == 1) {
      u.add1->clear();
      u.add2->clear();
      u.town->clear();
      u.tin->clear();
    } else if (num_ != 0) {
      table::area& sm = somst();
      if (const uint32_t sr = row_of(sm, num_)) {
        sm.go(sr);
        u.add1->setText(platform::shown(sm.text("im_ptyad1"), sm));
        u.add2->setText(platform::shown(sm.text("im_ptyad2"), sm));
        u.town->setText(platform::shown(sm.text("im_ptytown"), sm));
        u.tin->clear();
      }
    }
  }
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setReadOnly(!cash);
  // The current line takes the list discount when it has none.
  const base::decimal ld = platform::field_entry::number_of(u.lstdisc->text()).value_or(0);
  // Without a current row the index is -1, and the first line is taken. With a list discount of 5,
  // a line whose discount is 0 receives 5, while a line that already has 3 keeps it.
  const int row = std::max(0, grid_->currentIndex().row());
  if (rows_->go(row) && tmp_->number("id_disc").is_zero() && !ld.is_zero()) {
    tmp_->replace("id_disc", value(ld));
    rows_->refresh_row(row);
  }
  s_.select("tmpbill");
  return true;
}

}  // namespace vemo::orders::saleorder
