/*
 * Runs the purchase order form: pomst's current row decides the order shown, and its lines are
 * loaded into tmpsale, which the grid edits. Everything depends on mode_ (0 showing, 1 adding, 2
 * modifying), which entry() turns into open and closed controls. Buttons that change the order
 * first move pomst and then call display, which loads everything again; save goes through the
 * pocalc dialog before save_po writes. The grid's checks run before the cell is stored, so work on
 * the line is queued through after_commit and moves between cells through edit_at.
 */
#include "orders/purchase/forms/porad.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/line_entry.h"
#include "ledger/rows.h"
#include "orders/challan/line_rules.h"
#include "orders/counter/line_entry.h"
#include "orders/forms/order_steps.h"
#include "orders/names.h"
#include "orders/purchase/store.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_porad.h"

namespace vemo::orders::purchase {

using base::alltrim;
using table::value;

// tmpsale's rows with the line number in "SR".
class porad_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override {
    // Taken from the row's position and not from a column, so the numbers stay without gaps when
    // lines come or go.
    if (field == "sr") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
};

namespace {

QString money(const decimal& d, int dec = 2) {
  return QString::fromStdString(base::round(d, dec).str(dec));
}

long typed_number(const QLineEdit* e) {
  return static_cast<long>(platform::field_entry::number_of(e->text()).value_or(0).to_ll());
}

// Return and the keypad's Enter are different keys in Qt.
bool by_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

void rules(QLineEdit* e, platform::field_kind k, int width = 0) {
  auto* v = new platform::field_entry(k, e);
  // Width 0 means that no width is set.
  if (width) v->set_width(width, 0);
  e->setValidator(v);
}

}  // namespace

porad::porad(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), menu_kind_(ctx().doc.vr), ui_(std::make_unique<Ui::porad>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // An open tmpsale is used again only if it has both columns; otherwise it is created with the
  // purchase order layout. The find comes first so that the columns are asked only of a cursor
  // that exists.
  if (!s_.find("tmpsale") || s_.select("tmpsale").column("oldcd") < 0 ||
      s_.select("tmpsale").column("id_schgper") < 0)
    gst::create_vat_cursor(s_, gst::vat_layout::purchase_order);
  tmp_ = &s_.select("tmpsale");
  using fk = platform::field_kind;
  rules(u.kind, fk::upper);
  rules(u.date, fk::date);
  rules(u.num, fk::number, 5);
  rules(u.pcode, fk::upper);
  rules(u.pname, fk::upper);
  rules(u.note, fk::upper);
  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  rows_ = new porad_rows(*tmp_, this);
  rows_->allow_edits(msg());
  grid_->bind(rows_, {{"SR", "sr", false, 4, {}},
                      {"CODE", "id_icode", true, 8,
                       [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
                      {"ITEM NAME", "id_iname", false, 34, {}},
                      {"QTY", "id_qty", true, 10,
                       [this](int r, const QString&, Qt::Key) { return qty_left(r); }},
                      {"UNIT", "id_unit", true, 6,
                       [this](int r, const QString& t, Qt::Key) { return unit_left(r, t); }},
                      {"RATE", "id_rate", true, 10,
                       [this](int r, const QString&, Qt::Key) { return rate_left(r); }},
                      {"AMOUNT", "id_amt", false, 12, {}},
                      {"Detail", "id_idesc", true, 30, {}}});
  grid_->installEventFilter(this);
  u.pcode->installEventFilter(this);
  QWidget* chain[] = {u.kind, u.date, u.num, u.pcode, u.pname, u.note, grid_};
  for (size_t k = 1; k < std::size(chain); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
  // Wraps one of the member checks below as the rules of a field, so all four boxes get the same
  // treatment of Escape.
  auto valid = [this](bool (porad::*fn)(Qt::Key)) {
    return field_rules{.valid = [this, fn](Qt::Key k) { return (this->*fn)(k); },
                       .skip_valid_on_escape = true};
  };
  field(u.kind, valid(&porad::kind_left));
  field(u.num, valid(&porad::num_left));
  field(u.date, valid(&porad::date_left));
  field(u.pcode, valid(&porad::party_left));
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.delete_, [this] { remove(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.next, [this] { next(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.print, [this] { print(); });
  on_click(u.detail, [this] { detail(); });
  on_click(u.find, [this] { find(); });
  on_click(u.exit, [this] { reject(); });
  on_click(u.evaluator, [this] { this->prog().forms().open(common::names::calc, this); });
  u.evaluator->setEnabled(prog.forms().has(common::names::calc));
  u.list->setVisible(false);
  // These tables may be absent; only those that exist are opened.
  for (const char* t : {"printset", "actmst", "items", "pt_it_rt", "podata"})
    if (s_.exists(t)) data::open(s_, t);
  table::area& po = pomst();
  // A row already on the wanted kind is kept, so the form opens on the order its caller stood on.
  // The field is read untrimmed, hence the padding: an empty kind is compared as one space.
  const bool on_kind = !po.eof() && !po.bof() && !po.deleted() &&
                       po.text("im_vr", table::trimmed::none) == base::padr(ctx().doc.vr, 1);
  if (!on_kind) go_to(po, ctx().doc.vr, 0);
  display();
}

porad::~porad() {
  // Deleting the grid can still call back into the form. With mode 0 those checks do nothing, and
  // the grid goes while the form's other members still exist.
  mode_ = 0;
  delete grid_;
}

table::area& porad::pomst() {
  table::area& po = data::open(s_, "pomst");
  // The order is set only when it differs, but the filter is set again on every call, since it
  // follows ctx().doc.vr. After a change of the kind, call this again before using the rows.
  if (!po.current_order() || po.current_order()->name() != "imvrnum") data::set_order(po, "imvrnum");
  filter_to_kind(po, ctx().doc.vr);
  return po;
}

bool porad::eventFilter(QObject* o, QEvent* e) {
  // "Party Code" selects its text on entry.
  if (o == ui_->pcode && e->type() == QEvent::FocusIn)
    QTimer::singleShot(0, ui_->pcode, [box = ui_->pcode] { box->selectAll(); });
  // Entering the grid on a cell that cannot be edited, or with no current cell, starts at the
  // first line's code. Outside an entry, or without lines, nothing happens.
  if (o == grid_ && e->type() == QEvent::FocusIn && mode_ != 0 && rows_->row_total() > 0 &&
      !(grid_->currentIndex().flags() & Qt::ItemIsEditable))
    edit_at(0, code_col);
  return form::eventFilter(o, e);
}

void porad::load_shown() {
  auto& u = *ui_;
  tmp_->zap();
  table::area& po = pomst();
  const bool on_row = !po.eof() && !po.bof() && !po.deleted();
  // Number 0 stands for "no order shown": modify and remove test it, and entry() closes their
  // buttons by it.
  num_ = 0;
  shown_ = {};
  fig_ = {};
  u.kind->clear();
  if (!on_row) {
    for (QLineEdit* e : {u.date, u.num, u.pcode, u.pname, u.note}) e->clear();
    rows_->reload();
    return;
  }
  const std::string kind = po.text("im_vr", table::trimmed::none);
  num_ = static_cast<long>(po.number("im_num").to_ll());
  // Kept as the order was read; save hands it to save_po in the header, and remove hands it to
  // delete_po.
  shown_ = shown_po(s_, po);
  fig_ = figures_of(po);
  const base::date d = po.day("im_date");
  u.date->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
  u.num->setText(QString::number(num_));
  const std::string code = po.text("im_ccode");
  u.pcode->setText(QString::fromStdString(code));
  u.note->setText(platform::shown(po.text("im_note"), po));
  QString name;
  // Under the company's own code the name is free text stored with the order, as party_left leaves
  // it alone there; for other codes it comes from the account's row.
  if (!code.empty() && code == ctx().company.org_cc) {
    name = platform::shown(po.text("im_pty"), po);
  } else if (table::area* act = data::open_if_exists(s_, "actmst")) {
    if (const uint32_t r = code.empty() ? 0 : ledger::row_of_code(*act, "act_code", code)) {
      act->go(r);
      name = platform::shown(act->text("am_name"), *act);
    }
  }
  u.pname->setText(name);
  // The row is noted and gone back to after the lines are loaded, because display reads the kind
  // from pomst's current row next.
  const uint32_t at = po.recno();
  load_po(s_, kind, num_, *tmp_);
  po.go(at);
  s_.select("tmpsale");
  rows_->reload();
}

void porad::display() {
  mode_ = 0;
  load_shown();
  // The form takes its kind from the order it shows.
  table::area& po = data::open(s_, "pomst");
  const bool on_row = !po.eof() && !po.bof() && !po.deleted();
  // Without an order the kind becomes empty; add() then finds no number and falls back to the
  // menu's kind.
  ctx().doc.vr = on_row ? base::rtrim(po.text("im_vr", table::trimmed::none)) : std::string();
  show_totals();
  show_figures();
  entry(0);
}

void porad::show_totals(bool rounded) {
  const po_totals t = totals_of(*tmp_);
  ui_->tqty->setText(money(t.qty, 3));
  // Rounded, 1234.56 shows as 1235. Only the display changes: save adds up the lines again and
  // passes on the exact total.
  ui_->tamt->setText(rounded ? money(base::round(t.amt, 0), 0) : money(t.amt));
}

void porad::show_figures() {
  auto& u = *ui_;
  u.disc1->setText(money(fig_.disc1));
  u.dis1amt->setText(money(fig_.dis1amt));
  u.tax->setText(money(fig_.tax));
  u.taxamt->setText(money(fig_.taxamt));
  u.schgper->setText(money(fig_.schg_per));
  u.schgamt->setText(money(fig_.schg_amt));
  u.frtamt->setText(money(fig_.frtamt));
  u.packing->setText(money(fig_.packing));
  u.netamt->setText(money(fig_.net_amt));
}

void porad::entry(int mode) {
  auto& u = *ui_;
  mode_ = mode;
  const bool on = mode != 0;
  // Kind and number identify the order, so they are open only while adding; a modified order keeps
  // both.
  u.kind->setReadOnly(mode != 1);
  u.kind->setEnabled(mode == 1);
  u.num->setReadOnly(mode != 1);
  for (QLineEdit* e : {u.date, u.pcode, u.pname, u.note}) e->setReadOnly(!on);
  grid_->setEnabled(on);
  grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  // The figures belong to the stored order and are reworked at the save, so they are hidden while
  // the lines are being changed.
  u.figures->setVisible(!on);
  for (QPushButton* b : {u.add, u.prior, u.next, u.exit}) b->setEnabled(!on);
  // Without an order shown there is nothing to change, delete or print.
  u.modify->setEnabled(!on && num_ != 0);
  u.delete_->setEnabled(!on && num_ != 0);
  u.print->setEnabled(!on && prog().forms().has(names::poprn));
  u.detail->setEnabled(!on && prog().forms().has(names::detailp));
  u.find->setEnabled(!on && prog().forms().has(gst::names::findinvp));
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  // The form's cancel button follows the mode: it asks before dropping an entry, and closes the
  // form otherwise.
  set_cancel(on ? u.cancel : u.exit);
  if (!on) u.add->setFocus();
}

void porad::propose_number() {
  // One above the highest number of the kind: after 41 the box shows 42. The user may type
  // another, which num_left checks.
  ui_->num->setText(QString::number(highest(pomst(), ctx().doc.vr) + 1));
}

void porad::add() {
  if (mode_ != 0) return;
  auto& u = *ui_;
  tmp_->zap();
  // Gives the grid one empty line to start on; rate_left adds the following ones.
  tmp_->append_blank();
  rows_->reload();
  // The kind of the last order in view; the menu's when none is in view.
  table::area& po = pomst();
  const found last = go_to(po, ctx().doc.vr, 0);
  if (last.num == 0) {
    ctx().doc.vr = menu_kind_;
    // pomst() is called again rather than reusing `po`, so that the filter is set for the kind
    // just changed.
    go_to(pomst(), ctx().doc.vr, 0);
  }
  fig_ = {};
  u.note->clear();
  u.pcode->clear();
  u.pname->clear();
  u.kind->clear();
  const auto& y = ctx().year;
  base::date today = base::date::today();
  // An order entered after the year has ended is offered the year's last day.
  if (!y.org_end.empty() && y.org_end < today) today = y.org_end;
  u.date->setText(QString::fromStdString(today.dmy()));
  propose_number();
  show_totals();
  entry(1);
  u.kind->setFocus();
}

void porad::modify() {
  if (mode_ != 0 || !num_) return;
  // Read again, so that the entry starts from the order as it is stored now, with shown_ taken
  // from the same reading.
  load_shown();
  // The order may have gone since it was displayed; then the form only refreshes.
  if (!num_) return display();
  // An order without lines would leave the grid with nothing to edit.
  if (tmp_->count_visible() == 0) {
    tmp_->append_blank();
    rows_->reload();
  }
  show_totals(true);
  entry(2);
  ui_->date->setFocus();
}

void porad::save() {
  if (mode_ == 0) return;
  // Checked once more because save can be reached without leaving the date box, for instance by
  // "+" in the grid.
  if (!date_left(form::no_key)) return;
  const int mode = mode_;
  // The exact line total, whatever the box shows.
  po_figures in = fig_;
  in.grs_amt = totals_of(*tmp_).amt;
  const names::po_calc c = prog().forms().open(names::pocalc, this, in);
  if (!c.saved) return;  // back to the entry, nothing written
  fig_ = c.figures;
  auto& u = *ui_;
  po_header h;
  h.kind = ctx().doc.vr;
  // The typed number counts only when adding; num_ still holds the order shown before at that
  // point.
  h.num = mode == 1 ? typed_number(u.num) : num_;
  h.date = platform::typed_date(u.date).value_or(base::date());
  table::area& po = pomst();
  h.ccode = platform::stored(u.pcode->text(), po);
  h.pty = platform::stored(u.pname->text(), po);
  h.note = platform::stored(u.note->text(), po);
  h.shown = shown_;
  po_saved sv;
  // When the write fails the mode is unchanged and the lines are still in tmpsale, so the user is
  // back in the entry and can try again.
  if (!run([&] { sv = save_po(s_, mode == 1 ? po_mode::add : po_mode::modify, h, fig_, *tmp_); }))
    return;
  if (!sv.stored) {
    // Nothing written: the order shown before.
    go_to(pomst(), ctx().doc.vr, mode == 2 ? num_ : 0);
    display();
    return;
  }
  // The number is taken from the save's answer, not from the box.
  go_to(pomst(), ctx().doc.vr, sv.num);
  // Ends the entry before the messages below, so that queued grid work finds mode 0 and does
  // nothing.
  mode_ = 0;
  msg().wait("Record Saved....");
  msg().wait_done();
  if (msg().box("Want to Print ", "", runtime::buttons::yes_no, runtime::icon::none,
                runtime::choice::yes) == runtime::choice::yes &&
      prog().forms().has(names::poprn)) {
    prog().forms().open(names::poprn, this);
    go_to(pomst(), ctx().doc.vr, sv.num);
  }
  display();
}

void porad::cancel() {
  if (mode_ == 0) return;
  if (!msg().ask("Are you sure to exit")) return;
  // A broken-off change returns to its own order; a broken-off new one asks for number 0, the last
  // order of the kind.
  go_to(pomst(), ctx().doc.vr, mode_ == 2 ? num_ : 0);
  display();
}

void porad::remove() {
  if (mode_ != 0 || !num_) return;
  if (!msg().ask("Are You Sure to Delete")) return;
  const long num = num_;
  run([&] { delete_po(s_, ctx().doc.vr, num, shown_); });
  // The deleted order cannot be shown any more, so pomst is placed anew, starting from its number,
  // before the display.
  after_delete(pomst(), ctx().doc.vr, num);
  display();
}

void porad::prior() {
  if (mode_ != 0) return;
  // Steps from the number on the screen and not from pomst's row, which other dialogs may have
  // moved.
  step_from(pomst(), ctx().doc.vr, num_, -1);
  display();
}

void porad::next() {
  if (mode_ != 0) return;
  step_from(pomst(), ctx().doc.vr, num_, +1);
  display();
}

void porad::print() {
  if (mode_ != 0) return;
  prog().forms().open(names::poprn, this);
  s_.select("tmpsale");
  // The print dialog works with tmpsale as well, so the grid has to read its rows again.
  rows_->reload();
}

void porad::detail() {
  if (mode_ != 0) return;
  prog().forms().open(names::detailp, this);
  display();
}

void porad::find() {
  if (mode_ != 0) return;
  // Called for its effect: the find dialog starts with pomst in number order and filtered to the
  // kind. Whatever row it leaves is then displayed.
  pomst();
  prog().forms().open(gst::names::findinvp, this);
  display();
}

bool porad::kind_left(Qt::Key) {
  if (mode_ != 1) return true;
  propose_number();
  return true;
}

bool porad::num_left(Qt::Key) {
  if (mode_ != 1) return true;
  const long n = typed_number(ui_->num);
  if (n == 0) {
    msg().box("Enter Bill No", "", runtime::buttons::ok);
    return false;
  }
  // A number has to be free within its kind only.
  if (row_of(pomst(), ctx().doc.vr, n)) {
    msg().box("This Order no. Already Exist", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool porad::date_left(Qt::Key) {
  if (mode_ == 0) return true;
  return year_date(*this, ui_->date).has_value();
}

bool porad::party_left(Qt::Key) {
  if (mode_ == 0) return true;
  auto& u = *ui_;
  table::area& act = data::open(s_, "actmst");
  const std::string typed = alltrim(platform::stored(u.pcode->text().toUpper(), act));
  // A code that matches goes straight on; a blank or unknown one opens the account list with the
  // typed text.
  const uint32_t r = typed.empty() ? 0 : ledger::row_of_code(act, "act_code", typed);
  if (r) {
    act.go(r);
  } else {
    prog().forms().open(common::names::actlst, this, typed);
    // The list answers by the row it leaves actmst on. Off the rows means nothing was picked, and
    // the field is not left.
    if (act.eof() || act.bof()) return false;
  }
  const std::string code = act.text("am_code");
  u.pcode->setText(QString::fromStdString(code));
  // The company's own code keeps the name typed by the user, which is stored with the order.
  if (code != ctx().company.org_cc)
    u.pname->setText(platform::shown(alltrim(act.text("am_name")), act));
  s_.select("tmpsale");
  return true;
}

void porad::after_commit(int row, std::function<void()> fn) {
  // Runs once the grid has stored the cell, so `fn` sees the new value and what it writes is not
  // overwritten. By then the entry may be over or the row gone, so both are tested first; going to
  // the row also places tmpsale on it for `fn`.
  QTimer::singleShot(0, this, [this, row, fn = std::move(fn)] {
    run([&] {
      if (mode_ == 0 || !rows_->go(row)) return;
      fn();
      rows_->refresh_row(row);
      show_totals();
    });
  });
}

void porad::edit_at(int row, int col) {
  // Queued so that the editor now closing is finished before the next one opens. The row is
  // checked at that moment, as the lines may have changed.
  QTimer::singleShot(0, this, [this, row, col] {
    if (mode_ == 0 || row >= rows_->row_total()) return;
    edit_cell(*grid_, rows_->index(row, col));
  });
}

bool porad::code_left(int row, const QString& text, Qt::Key k) {
  if (mode_ == 0 || k == Qt::Key_Escape || !rows_->go(row)) return true;
  const std::string t = alltrim(text.toUpper().toStdString());
  // "+" works as a command only on a line without quantity.
  if (t == "+" && tmp_->number("id_qty").is_zero()) {
    // The Save key, then the Print key.
    QTimer::singleShot(0, this, [this] {
      run([this] {
        save();
        // Mode 0 shows that save() ran to its end. If the figures dialog was closed without
        // saving, the entry is still open and nothing is printed.
        if (mode_ == 0 && num_ != 0 && prog().forms().has(names::poprn)) print();
      });
    });
    return true;
  }
  // Only Enter looks an item up; leaving by another key accepts the cell as it stands.
  if (!by_enter(k)) return true;
  // The same item as before: its details and rate are not fetched again, so a rate changed by hand
  // on this line survives.
  if (!t.empty() && t == alltrim(tmp_->text("oldcd"))) {
    edit_at(row, qty_col);
    return true;
  }
  table::area& items = data::open(s_, "items");
  if (const uint32_t r = counter::item_of_text(items, t)) {
    items.go(r);
  } else {
    // Text that finds no item places the items table near it for the list, whose choice is again
    // the row the table is left on.
    gst::position_for_pick(items, t);
    prog().forms().open(common::names::itemlst, this, t);
    if (items.eof() || items.bof()) return false;
  }
  // Optional: without this table take_item gets a null pointer for the party's rates.
  table::area* rates = s_.exists("pt_it_rt") ? &data::open(s_, "pt_it_rt") : nullptr;
  const std::string party = alltrim(ui_->pcode->text().toStdString());
  // Back on the edited line before it is filled, because the item list may have moved the cursor.
  rows_->go(row);
  take_item(*tmp_, items, rates, party);
  work_line(*tmp_);
  // The grid is about to store the typed text over id_icode, and that text need not be the code of
  // the item found. The code is therefore remembered here and written again after the cell is
  // stored.
  table::changes took = {{"id_icode", tmp_->get("id_icode")}};
  after_commit(row, [this, took] { tmp_->replace(took); });
  edit_at(row, qty_col);
  return true;
}

bool porad::qty_left(int row) {
  if (mode_ == 0) return true;
  // The line is worked out after the store, since work_line would otherwise read the old quantity.
  after_commit(row, [this] { work_line(*tmp_); });
  edit_at(row, unit_col);
  return true;
}

bool porad::unit_left(int row, const QString& text) {
  if (mode_ == 0) return true;
  // The unit is derived from the typed text and replaces it once the grid has stored the cell.
  const std::string unit = challan::unit_of(text.toStdString());
  after_commit(row, [this, unit] { tmp_->replace("id_unit", value(unit)); });
  edit_at(row, rate_col);
  return true;
}

bool porad::rate_left(int row) {
  if (mode_ == 0) return true;
  after_commit(row, [this] {
    work_line(*tmp_);
    // Marks the line as finished with this item: code_left compares against it. Only the first
    // four characters of the code are kept.
    tmp_->replace("oldcd", value(alltrim(tmp_->text("id_icode")).substr(0, 4)));
  });
  // Queued behind the work above, so the line is complete before the rows are loaded again.
  QTimer::singleShot(0, this, [this, row] {
    run([&] {
      if (mode_ == 0) return;
      // Rows count from 0: with three lines, leaving the rate of row 2 appends a fourth and goes
      // to row 3, while leaving row 1 just goes on to row 2.
      if (row + 1 >= rows_->row_total()) {
        tmp_->append_blank();
        rows_->reload();
      }
      edit_at(row + 1, code_col);
    });
  });
  return true;
}

}  // namespace vemo::orders::purchase
