/*
 * Drives the cash memo window: browsing stored memos, typing a new or changed one, and handing it
 * to the posting. `memo_` is the working copy; the cursor behind the grid only mirrors its lines,
 * for display and for the print layouts. Each cell rule changes `memo_` first and then queues a
 * sync that writes the lines back to the cursor and moves the focus. `mode_` gates all of this: at
 * 0 the rules accept a cell without touching the memo. Saving, cancelling and deleting end in
 * `show_memo`, which reads the memo from the tables again.
 */
#include "orders/counter/forms/counter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "base/failure.h"
#include "base/text.h"
#include "common/amount_words.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "entry/voucher_entry.h"
#include "gst/side/forms/documents_forms.h"
#include "orders/counter/line_entry.h"
#include "orders/counter/memos.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_counter.h"

namespace vemo::orders::counter {

using base::alltrim;
using base::decimal;
using table::value;

// The line cursor's rows with the line position in "SN." and the Rate open on
// the one line whose rate-change flag is set.
class counter_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // The one row whose Rate can be edited, or -1 for none. `qty_left` sets it; `rate_left`,
  // entering a Code cell and `show_memo` set it back.
  int rate_row = -1;

  // The cursor has no "sn" column, so the position is worked out here: row 0 shows 1.
  QString text(int row, const QString& field) const override {
    if (field == "sn") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
  // The Rate column is bound as editable, and this takes the right away from every row but
  // `rate_row`. At -1 no row matches, so the whole column is shut.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = area_rows::flags(index);
    if (index.column() == counter::rate_col && index.row() != rate_row) f &= ~Qt::ItemIsEditable;
    return f;
  }
};

namespace {

QString num_text(const decimal& d, int dec) { return QString::fromStdString(d.str(dec)); }

// Text that gives no number counts as 0, so an emptied Qty. or Disc% cell is a zero and not an
// error.
decimal number_of(const QString& t) {
  return platform::field_entry::number_of(t.trimmed()).value_or(decimal());
}

// A cursor already in the session is taken over with whatever rows it holds; `to_cursor` empties
// it before filling.
table::area& line_cursor(table::session& s) {
  if (table::area* a = s.find("counter")) return *a;
  using C = data::column;
  return s.create_cursor("counter", data::layout({C{"id_icode", 'C', 10}, C{"id_iname", 'C', 60},
                                                  C{"id_unit", 'C', 4}, C{"id_qty", 'N', 10, 3},
                                                  C{"id_rate", 'N', 10, 2}, C{"id_amt", 'N', 12, 2},
                                                  C{"old_code", 'C', 10}, C{"id_tax", 'N', 5, 2}}));
}

bool by_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

counter::counter(platform::program& prog, table::session& s, const names::counter_open& open,
                 counter_outputs out, QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(open.kind.empty() ? "A" : open.kind),
      ctr_(open.ctr.empty() ? kind_ : open.ctr),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::counter>()),
      tmp_(line_cursor(s)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  u.heading->setText(ctr_ == "B" ? "COUNTER - II " : "COUNTER - I ");
  // The check box is never seen; it only carries the rate-change flag from F12 to `qty_left`.
  u.chrate->setVisible(false);
  using fk = platform::field_kind;
  const unsigned none = platform::viewing;
  header_ = platform::binder({{u.date, "im_date", fk::date},
                              {u.num, "im_num", fk::number, none},
                              {u.disc, "im_disc1", fk::number}});
  totals_ = platform::binder({{u.tamt, "im_grs_amt", fk::number, none},
                              {u.discamt, "im_dis1amt", fk::number, none},
                              {u.net, "im_net_amt", fk::number, none}});

  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  grid_->setTabKeyNavigation(false);  // Tab leaves the lines for Disc%
  rows_ = new counter_rows(tmp_, this);
  rows_->allow_edits(msg());
  grid_->bind(rows_, {{"SN.", "sn", false, 4, {}},
                      {"Tax%", "id_tax", false, 6, {}},
                      {"Unit", "id_unit", false, 5, {}},
                      {"Code", "id_icode", true, 10,
                       [this](int r, const QString& t, Qt::Key k) { return code_left(r, t, k); }},
                      {"Item Description", "id_iname", false, 44, {}},
                      {"Qty.", "id_qty", true, 11,
                       [this](int r, const QString& t, Qt::Key) { return qty_left(r, t); }},
                      {"Rate", "id_rate", true, 11,
                       [this](int r, const QString& t, Qt::Key) { return rate_left(r, t); }},
                      {"Amount", "id_amt", false, 13, {}}});
  // Entering a Code cell clears the rate-change flag and shuts the Rate.
  on(grid_->selectionModel(), &QItemSelectionModel::currentChanged,
     [this](const QModelIndex& now, const QModelIndex&) {
       if (now.column() != code_col) return;
       ui_->chrate->setChecked(false);
       rows_->rate_row = -1;
     });
  QWidget::setTabOrder(u.date, grid_);
  QWidget::setTabOrder(grid_, u.disc);

  field(u.date,
        {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  field(u.disc,
        {.valid = [this](Qt::Key k) { return disc_left(k); }, .skip_valid_on_escape = true});
  on_click(u.new_, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.first, [this] { first(); });
  on_click(u.last, [this] { last(); });
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { reject(); });
  on_click(u.list, [this] { list(); });
  on_click(u.prnsave, [this] { save(true); });
  on_click(u.save, [this] { save(false); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.find, [this] { find(); });
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] { remove(); });
  bind(Qt::Key_F12, [this] { change_rate(); });
  for (const char* t : {"items", "invsetup", "vatsetup"})
    if (s_.exists(t)) data::open(s_, t);
  // Comes last because it needs the bound fields, the grid rows and the tables opened above.
  show_memo(open.num);
}

counter::~counter() {
  // The grid goes first, while the form it reports to is whole: an editor still
  // open stores its cell as it closes, and its rules then change nothing.
  mode_ = 0;
  // The handler on the selection model writes to the check box and `rows_`; it is cut off so that
  // the grid's teardown cannot call it.
  disconnect(grid_->selectionModel(), nullptr, this, nullptr);
  delete grid_;
}

// Reads `old_` at the same index as the line, so `old_` must be as long as `memo_.lines`. Whatever
// adds or replaces lines has to do the same to `old_`.
table::changes counter::cells_of(size_t k) const {
  const memo_line& l = memo_.lines[k];
  return {{"id_icode", value(l.icode)}, {"id_iname", value(l.iname)}, {"id_unit", value(l.unit)},
          {"id_qty", value(l.qty)},     {"id_rate", value(l.rate)},   {"id_amt", value(l.amt)},
          {"old_code", value(old_[k])}, {"id_tax", value(l.tax)}};
}

// Rebuilds the cursor from nothing, in line order, so that grid row k is line k. The reload must
// follow the last append, for the grid to see the new row count.
void counter::to_cursor() {
  tmp_.zap();
  for (size_t k = 0; k < memo_.lines.size(); ++k) tmp_.append(cells_of(k));
  tmp_.go_top();
  rows_->reload();
}

// Copies the lines to the cursor, then optionally puts the focus on a cell. With an unchanged line
// count the rows are rewritten in place; otherwise the cursor is rebuilt, as when leaving the
// third of 3 lines has added a fourth. A negative row, or `focus` false, copies only.
void counter::sync(int row, int col, bool focus) {
  const int n = static_cast<int>(memo_.lines.size());
  if (rows_->row_total() != n) {
    to_cursor();
  } else {
    for (int k = 0; k < n; ++k) {
      if (!rows_->go(k)) continue;
      tmp_.replace(cells_of(static_cast<size_t>(k)));
      rows_->refresh_row(k);
    }
  }
  if (!focus || mode_ == 0 || row < 0 || row >= rows_->row_total()) return;
  const QModelIndex i = rows_->index(row, col);
  // Taking the focus from an open editor would store its cell once more.
  if (QWidget* fw = QApplication::focusWidget(); !fw || (fw != grid_ && !grid_->isAncestorOf(fw)))
    grid_->setFocus();
  grid_->setCurrentIndex(i);
  // A Rate cell passes this test only if `rate_row` was set before the sync ran, which is why
  // `qty_left` sets it before queuing.
  if (!(i.flags() & Qt::ItemIsEditable)) return;
  // An editor already open there takes its cell's text again, selected as when
  // it opened.
  auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (le && grid_->isAncestorOf(le) && grid_->currentIndex() == i)
    le->selectAll();
  else
    grid_->edit(i);
}

// Waits until control is back in the event loop, so the grid has finished leaving the cell before
// its rows are rewritten. The timer is tied to the form, so a call still pending when the form is
// destroyed is dropped.
void counter::sync_later(int row, int col, bool focus) {
  QTimer::singleShot(0, this, [this, row, col, focus] { run([&] { sync(row, col, focus); }); });
}

// The reference is good only until a line is added to `memo_.lines`, since the vector may then
// move its elements.
memo_line& counter::line_at(int row) {
  if (row < 0 || static_cast<size_t>(row) >= memo_.lines.size())
    throw base::failure("No such line.");
  return memo_.lines[static_cast<size_t>(row)];
}

// Recomputes the totals from all lines and the discount and stores them in `memo_` as well as on
// screen. It must run after every change to a quantity, rate or discount.
void counter::show_totals() {
  const memo_totals t = totals_of(memo_.lines, memo_.disc);
  memo_.amount = t.amount;
  memo_.discamt = t.discamt;
  memo_.net = t.net;
  totals_.fill({{"IM_GRS_AMT", value(t.amount)},
                {"IM_DIS1AMT", value(t.discamt)},
                {"IM_NET_AMT", value(t.net)}},
               platform::codepage_of(memo_table(s_)));
  ui_->tqty->setText(num_text(t.qty, 3));  // no header column holds it
}

void counter::show_header() {
  header_.fill({{"IM_DATE", value(memo_.day)},
                {"IM_NUM", value(static_cast<long long>(memo_.num))},
                {"IM_DISC1", value(memo_.disc)}},
               platform::codepage_of(memo_table(s_)));
}

void counter::take_header() {
  table::row r;
  header_.gather(r, platform::codepage_of(memo_table(s_)));
  memo_.day = r["IM_DATE"].day();
  memo_.disc = r["IM_DISC1"].number();
}

// Loads a memo and returns the form to viewing, dropping anything typed but not saved. A number
// with no stored memo leaves `memo_.num` at 0, the mark for "nothing shown" that Modify, Print,
// Next and Prior test.
void counter::show_memo(long num) {
  auto& u = *ui_;
  memo_ = read_memo(s_, kind_, num);
  if (!memo_row(memo_table(s_), kind_, num)) memo_.num = 0;
  old_.clear();
  // Each line starts out owning its own code, so entering the same code again in Modify keeps the
  // tax and rate the memo was stored with, even if the item's rate has changed since.
  for (const memo_line& l : memo_.lines) old_.push_back(l.icode);
  rows_->rate_row = -1;
  u.chrate->setChecked(false);
  to_cursor();
  if (memo_.num) {
    show_header();
    show_totals();
  } else {  // an empty memo shows nothing
    header_.clear();
    totals_.clear();
    u.tqty->clear();
  }
  entry_mode(false);
}

// Switching off also resets `mode_`; switching on does not set it, so callers choose 1 or 2
// themselves, and before `sync`, which moves no focus at mode 0.
void counter::entry_mode(bool on) {
  auto& u = *ui_;
  if (!on) mode_ = 0;
  header_.enable(on ? platform::adding : platform::viewing);
  grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  for (QPushButton* b :
       {u.new_, u.modify, u.next, u.prior, u.first, u.last, u.print, u.exit, u.list})
    b->setEnabled(!on);
  // Overrides the loop above for List, which also needs its form to be registered.
  u.list->setEnabled(!on && prog().forms().has(names::ctrlist));
  u.prnsave->setEnabled(on);
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  u.find->setEnabled(prog().forms().has(names::ctrfind));
  set_cancel(on ? u.cancel : u.exit);
  // The keys go to the buttons, not to an editor of a line that is gone.
  if (!on) u.exit->setFocus();
}

bool counter::refused_by_books() {
  if (!books_closed(s_)) return false;
  msg().alert(entry::book_closed1, entry::book_closed2);
  return true;
}

void counter::add() {
  if (refused_by_books()) return;
  memo fresh;
  fresh.kind = kind_;
  // Only a proposal: with 41 as the highest number it shows 42, but the posting may store the memo
  // under another number if 42 has been taken meanwhile.
  fresh.num = highest_number(memo_table(s_), kind_) + 1;
  fresh.day = proposed_date(base::date::today(), ctx().year.org_end);
  fresh.lines.emplace_back();
  memo_ = std::move(fresh);
  old_.assign(1, std::string());
  mode_ = 1;
  show_header();
  to_cursor();
  show_totals();
  entry_mode(true);
  sync(0, code_col, true);
}

void counter::modify() {
  if (!memo_.num || refused_by_books()) return;
  mode_ = 2;
  // A memo stored without lines gets a blank one, so that there is a Code cell to start in.
  if (memo_.lines.empty()) {
    memo_.lines.emplace_back();
    old_.assign(1, std::string());
  }
  to_cursor();
  entry_mode(true);
  sync(0, code_col, true);
}

// With nothing shown it goes to the last memo. Pressing it past the end therefore empties the
// form, and pressing it once more brings the last memo back.
void counter::next() {
  if (!memo_.num) {
    show_memo(last_memo(memo_table(s_), kind_));
    return;
  }
  show_memo(next_memo(memo_table(s_), kind_, memo_.num));  // past the last: an empty memo
}

void counter::prior() {
  table::area& bm = memo_table(s_);
  if (!memo_.num) {
    show_memo(last_memo(bm, kind_));
    return;
  }
  const long p = prior_memo(bm, kind_, memo_.num);
  // A result of 0 means there is none before this one, so the current memo is read again instead.
  show_memo(p ? p : memo_.num);
}

void counter::first() { show_memo(first_memo(memo_table(s_), kind_)); }
void counter::last() { show_memo(last_memo(memo_table(s_), kind_)); }
void counter::cancel() { last(); }

// Both ends of the financial year are accepted, and an empty year end sets no upper limit. `save`
// calls this too, because a save can start without the date box having been left.
bool counter::date_left(Qt::Key) {
  if (mode_ == 0) return true;
  const auto d = platform::typed_date(ui_->date);
  if (!d || d->empty()) {
    msg().box("Enter Date", "", runtime::buttons::ok);
    return false;
  }
  const auto& y = ctx().year;
  if (*d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d)) {
    msg().box("Date is outof Financial Year", "", runtime::buttons::ok);
    return false;
  }
  memo_.day = *d;
  return true;
}

bool counter::disc_left(Qt::Key) {
  if (mode_ == 0) return true;
  memo_.disc = number_of(ui_->disc->text());
  show_totals();
  return true;
}

// Only raises the flag; the Rate opens later, when Qty. is left. Moving on to the next line's Code
// cell clears it, so one press serves one line.
void counter::change_rate() {
  if (mode_ == 0) return;
  const int col = grid_->currentIndex().column();
  if (col == code_col || col == qty_col) ui_->chrate->setChecked(true);
}

// Handles three cases in order: a save mark, a key other than Enter, and Enter, which looks the
// item up. Returning false keeps the cell when no item was chosen.
bool counter::code_left(int row, const QString& text, Qt::Key k) {
  if (mode_ == 0) return true;
  const std::string t = alltrim(text.toUpper().toStdString());
  if (saves_memo(t)) {
    // The save is queued, not run here, because it replaces the lines and rebuilds the grid whose
    // cell is just being left.
    QTimer::singleShot(0, this, [this] { run([this] { save(true); }); });
    return true;
  }
  memo_line& l = line_at(row);
  if (!by_enter(k)) {  // not looked up: the typed text is the code
    l.icode = t;
    l.amt = line_amount(l);
    // Refreshes the cells but leaves the focus where the key has taken it.
    sync_later(-1, 0, false);
    show_totals();
    return true;
  }
  table::area& items = data::open(s_, "items");
  if (const uint32_t r = item_of_text(items, t)) {
    items.go(r);
  } else {
    // The pick list answers through the position of the items table: the row it stands on is the
    // choice, and standing before the first or past the last row means none was made.
    data::set_order(items, "item_desc");
    prog().forms().open(common::names::itemlst, this, t);
    if (items.eof() || items.bof()) return false;
  }
  take_item(items, l, old_[static_cast<size_t>(row)]);
  show_totals();
  sync_later(row, qty_col);
  return true;
}

// Adds a blank line only when leaving the last one: row 2 of 3 lines adds a fourth, row 0 just
// moves to row 1. Adding may move the lines in memory, so callers must be done with their
// `memo_line` reference.
void counter::next_line(int row) {
  if (static_cast<size_t>(row) + 1 >= memo_.lines.size()) {
    memo_.lines.emplace_back();
    old_.emplace_back();
  }
  sync_later(row + 1, code_col);
}

bool counter::qty_left(int row, const QString& text) {
  if (mode_ == 0) return true;
  memo_line& l = line_at(row);
  l.qty = number_of(text);
  l.amt = line_amount(l);
  // From here the tax and rate belong to this code; entering it again on this line keeps a rate
  // typed by hand.
  old_[static_cast<size_t>(row)] = l.icode;
  show_totals();
  if (ui_->chrate->isChecked()) {
    rows_->rate_row = row;
    sync_later(row, rate_col);
  } else {
    next_line(row);
  }
  return true;
}

// The rate is rounded before it is multiplied, so the amount agrees with the two decimals shown:
// 12.344 becomes 12.34, and 3 pieces come to 37.02.
bool counter::rate_left(int row, const QString& text) {
  if (mode_ == 0) return true;
  memo_line& l = line_at(row);
  l.rate = base::round(number_of(text), 2);
  l.amt = line_amount(l);
  show_totals();
  rows_->rate_row = -1;
  next_line(row);
  return true;
}

// The layout takes its lines from the cursor but its totals from `memo_`, so the two must agree.
// Both callers print only a memo that `show_memo` has just put in both, or that is still shown.
// Without a preview output it does nothing.
void counter::print_memo(const char* variant) {
  if (!out_.preview) return;
  const memo_totals t = totals_of(memo_.lines, memo_.disc);
  common::amount_in_words w{t.net, {}};
  common::conv(w);
  const gst::side::layout_values v = {{"CVR", value(kind_)},
                                      {"CTR", value(ctr_)},
                                      {"CNUM", value(static_cast<long long>(memo_.num))},
                                      {"CDATE", value(memo_.day)},
                                      {"CDISC", value(memo_.disc)},
                                      {"CGRSAMT", value(t.amount)},
                                      {"CDISCAMT", value(t.discamt)},
                                      {"CNETAMT", value(t.net)},
                                      {"STR_AMT", value(w.str_amt)},
                                      {"RUPEES", value(w.rupees)}};
  out_.preview(gst::side::run_layout(ctx(), "ctrprn1", variant, tmp_, v), "Counter Sale");
  if (isVisible()) activateWindow();  // the keys come back from the preview
}

void counter::print() {
  if (!memo_.num) return;
  print_memo("");
  show_memo(memo_.num);
}

void counter::save(bool print) {
  if (mode_ == 0) return;
  if (!date_left(form::no_key)) return;
  // Picks up a Disc% typed but not yet left; the date has passed its check just above.
  take_header();
  memo m = memo_;
  const ctr_mode how = mode_ == 1 ? ctr_mode::add : ctr_mode::modify;
  const long shown_num = memo_.num;
  posted_memo r;
  if (!run([&] { r = ctrpost(s_, ctx(), how, m); }) || !r.saved) {
    // A failed or empty save: back to viewing.
    show_memo(how == ctr_mode::modify && memo_row(memo_table(s_), kind_, shown_num)
                  ? shown_num
                  : last_memo(memo_table(s_), kind_));
    return;
  }
  // Uses the number the posting returned, which can differ from the one shown while typing.
  show_memo(r.num);
  if (print) {
    print_memo("ctrprn2");
    show_memo(r.num);
  }
}

void counter::remove() {
  if ((mode_ == 0 && !memo_.num) || refused_by_books()) return;
  const long num = memo_.num;
  table::area& bm = memo_table(s_);
  // Must be looked up before the removal, while the memo's own row is still there to search from.
  const long before = prior_memo(bm, kind_, num);
  bool gone = false;
  const bool ok = run([&] { gone = delctr(s_, ctx(), msg(), kind_, num, memo_.shown); });
  if (!ok) {
    show_memo(last_memo(bm, kind_));
    return;
  }
  if (!gone) return;
  // With memos 5, 7 and 9, deleting 7 shows 5; deleting 5 has none before it and shows 7.
  show_memo(before ? before : first_memo(bm, kind_));
}

void counter::find() {
  if (!prog().forms().has(names::ctrfind)) return;
  prog().forms().open(names::ctrfind, this, kind_);
  table::area& bm = memo_table(s_);
  // The dialog's answer is the row billmst was left on; if that is no memo of this kind, the last
  // one is shown.
  show_memo(is_memo(bm, kind_) ? static_cast<long>(bm.number("im_num").to_ll())
                               : last_memo(bm, kind_));
}

void counter::list() {
  prog().forms().open(names::ctrlist, this, kind_);
  if (mode_ == 0) show_memo(memo_.num);
}

}  // namespace vemo::orders::counter
