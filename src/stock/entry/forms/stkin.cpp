/*
 * Keeps one stock entry in `entry_`; the boxes and the rows of `tmpstk` are its display. Leaving a
 * code, quantity or rate cell puts the typed value through the matching rule of `entry`, which
 * works on `entry_`, and the cursor is then brought up to date through sync_later(), because the
 * grid is still storing the cell at that moment. Saving first collects what has no handler of its
 * own: remarks, details and units. A written save ends in show_entry(), which loads the entry
 * afresh and returns the form to viewing.
 */
#include "stock/entry/forms/stkin.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "platform/forms/choice_list.h"

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "ledger/rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "stock/names.h"
#include "stock/rows.h"
#include "stock/entry/forms/printin.h"
#include "ui_stkin.h"

namespace vemo::stock {

using base::alltrim;
using base::decimal;
using table::value;
namespace se = entry;

namespace {

std::string typed(const QLineEdit* e) { return alltrim(e->text().toUpper().toStdString()); }
// Zero shows as an empty box, not as 0.00.
QString num_text(const decimal& d, int dec) {
  return d.is_zero() ? QString() : QString::fromStdString(d.str(dec));
}
// Empty text and text that is no number both count as zero, so a mistyped quantity clears the
// value instead of raising a failure.
decimal number_of(const QString& t) {
  const std::string s = alltrim(t.toStdString());
  if (s.empty()) return {};
  try {
    return decimal::parse(s);
  } catch (const std::exception&) {
    return {};
  }
}

// The cursor is found by name and shared with the print form. This form does not fill `stk_short`,
// `stk_rack`, `stk_iamt` and `stk_oamt`; fill_print() and split_amounts() do, for the layout.
table::area& line_cursor(table::session& s) {
  if (table::area* a = s.find("tmpstk")) return *a;
  using C = data::column;
  return s.create_cursor(
      "tmpstk", data::layout({C{"stk_icode", 'C', 15}, C{"stk_iname", 'C', 50}, C{"stk_iqty", 'N', 12, 3},
                              C{"stk_oqty", 'N', 12, 3}, C{"stk_unit", 'C', 4}, C{"stk_rate", 'N', 10, 2},
                              C{"stk_amt", 'N', 12, 2}, C{"stk_oamt", 'N', 10, 2}, C{"stk_iamt", 'N', 10, 2},
                              C{"stk_rack", 'N', 2}, C{"stk_short", 'C', 25}, C{"stk_detail", 'C', 120},
                              C{"oldcode", 'C', 4}}));
}

// Starts with Monday because the index is the Julian day number modulo 7, where 0 is a Monday:
// 2451545 gives 5, Saturday.
const char* day_names[] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                           "Friday", "Saturday", "Sunday"};

}  // namespace

stkin::stkin(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::stkin>()), tmp_(line_cursor(s)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  for (const char* t : {"agtmst", "actmst", "mfg_comp", "printset"})
    if (s_.exists(t)) data::open(s_, t);
  // A filter still set on one of these tables would hide rows from the searches made here.
  for (const char* t : {"mr_trn", "actmst"})
    if (table::area* a = s_.find(t)) a->clear_filter();
  grid_ = new platform::grid(u.gridhost);
  grid_->setGeometry(0, 0, u.gridhost->width(), u.gridhost->height());
  rows_ = new platform::area_rows(tmp_, this);
  rows_->allow_edits(msg());
  using V = std::function<bool(int, const QString&, Qt::Key)>;
  auto cell = [](auto f) -> V { return [f](int r, const QString& t, Qt::Key) { return f(r, t); }; };
  // The order fixes the column numbers used elsewhere: sync_later(row, 2) means the detail, and
  // the radio buttons hide 3 (inward) and 4 (outward). Moving a column means changing those too.
  grid_->bind(rows_, {{"Code", "stk_icode", true, 8, cell([this](int r, const QString& t) { return code_left(r, t); })},
                      {"Item Description", "stk_iname", false, 30, {}},
                      {"Detail", "stk_detail", true, 20, {}},
                      {"Inward", "stk_iqty", true, 10, cell([this](int r, const QString& t) { return inward_left(r, t); })},
                      {"Outward", "stk_oqty", true, 10, cell([this](int r, const QString& t) { return outward_left(r, t); })},
                      {"Unit", "stk_unit", true, 5, {}},
                      {"Rate", "stk_rate", true, 10, cell([this](int r, const QString& t) { return rate_left(r, t); })},
                      {"Amount", "stk_amt", false, 12, {}}});
  QWidget::setTabOrder(u.rem, grid_);  // the remarks lead into the lines
  field(u.num, {.valid = [this](Qt::Key k) { return serial_left(k); }, .skip_valid_on_escape = true});
  platform::make_date_box(u.date);
  field(u.date, {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  field(u.chl, {.valid = [this](Qt::Key k) { return chl_left(k); }, .skip_valid_on_escape = true});
  field(u.agent, {.valid = [this](Qt::Key k) { return agent_left(k); }, .skip_valid_on_escape = true});
  field(u.party, {.valid = [this](Qt::Key k) { return party_left(k); }, .skip_valid_on_escape = true});
  platform::upper_as_typed(u.rem);
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.save, [this] { save(); });
  on_click(u.exit, [this] { reject(); });
  on_click(u.exit2, [this] { exit_entry(); });
  on_click(u.print, [this] { print(); });
  on_click(u.list, [this] { list(); });
  // A switch runs this for the button going off and for the one going on. The state is read afresh
  // each time, so the last call decides; with `both` checked neither column is hidden.
  for (QRadioButton* b : {u.both, u.inward, u.outward})
    on(b, &QRadioButton::toggled, [this](bool) {
      ui_->inward->isChecked();  // the headers follow the active column
      grid_->setColumnHidden(4, ui_->inward->isChecked());
      grid_->setColumnHidden(3, ui_->outward->isChecked());
    });
  const auto& user = ctx().user;
  // An empty right counts as granted, like "Y"; another value hides the button.
  u.add->setVisible(user.org_stkad.empty() || user.org_stkad == "Y");
  u.edit->setVisible(user.org_inmod == "Y" || user.org_inmod.empty());
  u.del->setVisible(user.org_indel == "Y" || user.org_indel.empty());
  u.ondt->setVisible(data::setting(s_, "printset", "ondtstk") == "Y");
  show_entry(se::highest_serial(s_));
}

stkin::~stkin() = default;

namespace {

table::changes cells_of(table::area& tmp, const se::line& l) {
  return ledger::known(tmp, {{"stk_icode", value(l.icode)},
                             {"stk_iname", value(l.iname)},
                             {"stk_iqty", value(l.iqty)},
                             {"stk_oqty", value(l.oqty)},
                             {"stk_unit", value(l.unit)},
                             {"stk_rate", value(l.rate)},
                             {"stk_amt", value(l.amt)},
                             {"stk_detail", value(l.detail)},
                             {"oldcode", value(l.oldcode)}});
}

}  // namespace

// Throws all rows away and builds them again, which suits a change of the whole entry. While cells
// are being edited, sync() updates the rows in place instead.
void stkin::to_cursor() {
  tmp_.zap();
  for (const se::line& l : entry_.lines) tmp_.append(cells_of(tmp_, l));
  tmp_.go_top();
  rows_->reload();
}

// With more rows than lines the cursor is rebuilt. With as many, the rows are overwritten and the
// method ends there unless `focus` is set. With fewer, the rest is appended: for 2 rows and 3
// lines, rows 0 and 1 are replaced and row 2 is added. A `row` of -1 or past the end opens no
// editor.
void stkin::sync(int row, int col, bool focus) {
  const int n = static_cast<int>(entry_.lines.size());
  if (rows_->row_total() > n) {
    to_cursor();
  } else {
    const int had = rows_->row_total();
    for (int k = 0; k < n; ++k) {
      const table::changes c = cells_of(tmp_, entry_.lines[static_cast<size_t>(k)]);
      if (k < had && rows_->go(k))
        tmp_.replace(c);
      else
        tmp_.append(c);
    }
    if (had == n) {
      for (int k = 0; k < n; ++k) rows_->refresh_row(k);
      // An open editor took its cell's text again: selected, as when it opened.
      if (auto* le = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          le && grid_->isAncestorOf(le))
        le->selectAll();
      if (!focus) return;
    } else {
      rows_->reload();
    }
  }
  if (row >= 0 && row < rows_->row_total()) {
    const QModelIndex i = rows_->index(row, col);
    grid_->setCurrentIndex(i);
    grid_->edit(i);
  }
}

// The zero timer fires once control is back in the event loop, when the grid has stored the cell
// being left. The arguments are captured by copy because the caller has returned by then, and with
// `this` as context Qt drops the call if the form is destroyed first.
void stkin::sync_later(int row, int col, bool focus) {
  QTimer::singleShot(0, this, [this, row, col, focus] { run([&] { sync(row, col, focus); }); });
}

// Detail and unit have no leave handler, so they are picked up here and the cursor wins: a change
// made to either in `entry_.lines` must reach the cursor before the next call or it is
// overwritten. The reference points into the vector, so do not use it after lines may have been
// added or removed.
se::line& stkin::line_at(int row) {
  // The cells typed into the cursor's row come back into the line.
  if (row < 0 || static_cast<size_t>(row) >= entry_.lines.size())
    throw base::failure("No such line.");
  se::line& l = entry_.lines[static_cast<size_t>(row)];
  if (rows_->go(row)) {
    l.detail = alltrim(base::upper(tmp_.get("stk_detail").text()));
    l.unit = alltrim(base::upper(tmp_.get("stk_unit").text()));
  }
  return l;
}

void stkin::show_totals() {
  const se::totals t = se::totals_of(entry_.lines);
  auto& u = *ui_;
  u.lines->setText(QString::number(t.lines));
  u.tin->setText(num_text(t.in, 3));
  u.tout->setText(num_text(t.out, 3));
  u.balance->setText(num_text(t.balance, 3));
  u.amount->setText(num_text(t.amount, 2));
}

// Number 0, or one that cannot be loaded, shows a blank entry. `entry_` is replaced whole, so
// unsaved typing is dropped.
void stkin::show_entry(long num) {
  auto& u = *ui_;
  auto e = num ? se::load(s_, num) : std::nullopt;
  entry_ = e ? *e : se::stock_entry{};
  u.num->setText(entry_.h.num ? QString::number(entry_.h.num) : QString());
  u.date->setText(entry_.h.date.empty() ? QString() : QString::fromStdString(entry_.h.date.dmy()));
  // The second modulo keeps the index within 0 to 6 even for a negative remainder: -3 becomes 4.
  u.dayname->setText(entry_.h.date.empty() ? QString() : day_names[(entry_.h.date.jdn() % 7 + 7) % 7]);
  u.chl->setText(entry_.h.chl ? QString::number(entry_.h.chl) : QString());
  u.agent->setText(QString::fromStdString(entry_.h.agent));
  u.agentname->setText(QString::fromStdString(entry_.h.agent_name));
  u.party->setText(QString::fromStdString(entry_.h.party));
  u.partyname->setText(QString::fromStdString(entry_.h.party_name));
  u.rem->setText(QString::fromStdString(entry_.h.rem));
  to_cursor();
  show_totals();
  entry_mode(false);
}

// Set `mode_` before switching on, because the number box opens only when adding; switching off
// resets it here. The cursor must be filled first as well, since the grid is put on its first row.
void stkin::entry_mode(bool on) {
  auto& u = *ui_;
  if (!on) mode_ = 0;
  u.num->setReadOnly(!(on && mode_ == 1));
  for (QLineEdit* e : {u.date, u.chl, u.agent, u.party, u.rem}) e->setReadOnly(!on);
  // Typing opens a cell; moving onto one does not.
  grid_->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
  for (QPushButton* b : {u.add, u.edit, u.next, u.prior, u.del, u.print, u.exit, u.list})
    b->setEnabled(!on);
  // Set again after the loop, because these two also need their form to be registered with the
  // program.
  u.print->setEnabled(!on && prog().forms().has(names::printin));
  u.list->setEnabled(!on && prog().forms().has(names::inlist));
  u.save->setEnabled(on);
  u.exit2->setEnabled(on);
  set_cancel(on ? u.exit2 : u.exit);
  // The keys go to the grid, not to an editor of a line that is gone.
  if (QWidget* fw = QApplication::focusWidget(); !on && fw && grid_->isAncestorOf(fw))
    grid_->setFocus();
  if (on) {
    grid_->setCurrentIndex(rows_->index(0, 0));
    u.date->setFocus();
  }
}

void stkin::add() {
  entry_ = se::proposal(s_, ctx());
  // Remembered so that save() can tell whether the offered serial was changed.
  proposed_ = entry_.h.num;
  mode_ = 1;
  auto& u = *ui_;
  u.num->setText(QString::number(entry_.h.num));
  u.date->setText(QString::fromStdString(entry_.h.date.dmy()));
  for (QLineEdit* e : {u.chl, u.agent, u.party, u.partyname, u.rem}) e->clear();
  u.agentname->clear();
  u.instock->setText("In Stock : ");
  u.ondt->setText("On Dt. Stock : ");
  to_cursor();
  show_totals();
  entry_mode(true);
}

void stkin::edit() {
  if (!entry_.h.num) return;
  mode_ = 2;
  // An entry without lines gets a blank one, so that the grid has a row to type in.
  if (entry_.lines.empty()) entry_.lines.emplace_back();
  to_cursor();
  ui_->instock->setText("In Stock : ");
  ui_->ondt->setText("on Dt.Stock : ");
  entry_mode(true);
}

void stkin::next() { show_entry(se::step(s_, entry_.h.num, 1)); }
void stkin::prior() { show_entry(se::step(s_, entry_.h.num, -1)); }

bool stkin::serial_left(Qt::Key) {
  // Only a new entry has its serial checked; when editing, the box is read-only.
  if (mode_ != 1) return true;
  const std::string m = se::serial_check(s_, number_of(ui_->num->text()).to_ll());
  if (m.empty()) return true;
  msg().alert(m);
  return false;
}

bool stkin::date_left(Qt::Key) {
  const auto d = platform::typed_date(ui_->date);
  // A date that cannot be read is checked as an empty one. Reading `*d` further down relies on
  // date_check() refusing that.
  const std::string m = se::date_check(ctx(), d.value_or(base::date()));
  if (!m.empty()) {
    msg().alert(m);
    return false;
  }
  entry_.h.date = *d;
  ui_->dayname->setText(day_names[(d->jdn() % 7 + 7) % 7]);
  return true;
}

// When adding, a negative number is a command: -9999 opens the `imchl` form, and another one goes
// to import_own() without its sign, so -125 asks for 125. Entry 9999 therefore cannot be reached
// this way. When editing, the number is stored as typed.
bool stkin::chl_left(Qt::Key) {
  const long n = static_cast<long>(number_of(ui_->chl->text()).to_ll());
  if (mode_ == 1 && n < 0) {
    if (n == -9999) {
      const std::optional<se::challan> c = prog().forms().open(names::imchl, this);
      if (c) {  // inward lines; the party stays
        entry_.lines = c->lines;
        entry_.h.chl = c->num;
        ui_->chl->setText(QString::number(c->num));
        to_cursor();
        show_totals();
      }
      return true;
    }
    if (se::import_own(s_, entry_, -n)) {
      ui_->party->setText(QString::fromStdString(entry_.h.party));
      ui_->partyname->setText(QString::fromStdString(entry_.h.party_name));
      // take_header() reads this box again on saving, so the minus sign has to go from the box
      // too.
      ui_->chl->setText(QString::number(-n));
      to_cursor();
      show_totals();
    }
    return true;
  }
  entry_.h.chl = n;
  return true;
}

// The old agent is cleared first, so an early return leaves the entry without one. The code is
// padded to four places, "7" to "0007". If that is not found, the list opens with the typed text,
// and the record on which the table then stands is taken; standing at its end or start means no
// agent.
bool stkin::agent_left(Qt::Key) {
  const std::string t = typed(ui_->agent);
  entry_.h.agent.clear();
  ui_->agentname->clear();
  if (t.empty()) return true;
  table::area& agt = data::open(s_, "agtmst");
  if (uint32_t r = ledger::row_of_code(agt, "agt_code", base::padl(t, 4, '0'))) {
    agt.go(r);
  } else {
    data::set_order(agt, "agt_name");
    prog().forms().open(common::names::agtlst, this, {"agt_name+\" | \"+agt_code", t});
  }
  if (agt.eof() || agt.bof()) return true;
  entry_.h.agent = alltrim(agt.get("agt_code").text());
  ui_->agent->setText(QString::fromStdString(entry_.h.agent));
  ui_->agentname->setText(platform::shown(alltrim(agt.get("agt_name").text()), agt));
  return true;
}

// Works like agent_left(), but keeps the name in the entry as well, where print() takes it as the
// fallback for an account that is not found.
bool stkin::party_left(Qt::Key) {
  const std::string t = typed(ui_->party);
  entry_.h.party.clear();
  entry_.h.party_name.clear();
  ui_->partyname->clear();
  if (t.empty()) return true;
  table::area& act = data::open(s_, "actmst");
  if (uint32_t r = ledger::row_of_code(act, "act_code", base::padl(t, 4, '0'))) {
    act.go(r);
  } else {
    data::set_order(act, "act_name");
    prog().forms().open(common::names::actlst, this, t);
  }
  if (act.eof() || act.bof()) return true;
  entry_.h.party = alltrim(act.get("am_code").text());
  entry_.h.party_name = alltrim(act.get("am_name").text());
  ui_->party->setText(QString::fromStdString(entry_.h.party));
  ui_->partyname->setText(platform::shown(entry_.h.party_name, act));
  return true;
}

// The on-date figure goes by `entry_.h.date`, the last date accepted, not by the text in the box.
void stkin::show_stock(const se::item_facts& it) {
  ui_->instock->setText("In STOCK : " + QString::fromStdString(base::padl(it.cls.str(3), 12)));
  if (data::setting(s_, "printset", "ondtstk") == "Y") {
    const decimal q = stock_on(ledger::open_table(s_, "mr_trn", table::disk()), it.code, it.oqty,
                               entry_.h.date);
    ui_->ondt->setText(QString::fromStdString("ON DATE STOCK :" + it.desc + "   " +
                                              base::padl(q.str(3), 10)));
  }
}

bool stkin::code_left(int row, const QString& text) {
  const std::string t = alltrim(text.toUpper().toStdString());
  // The "+" saves instead of naming an item. It does not get into the line, because line_at()
  // takes only detail and unit from the cursor.
  if (t == "+") {
    save();
    return true;
  }
  se::line& l = line_at(row);
  std::optional<se::item_facts> it = se::find_item(s_, t, l.oldcode);
  if (!it) {
    table::area& items = data::open(s_, "items");
    data::set_order(items, "item_desc");
    prog().forms().open(common::names::itemlst, this, t);
    if (items.eof() || items.bof()) return false;
    it = se::facts_of(items);
  }
  if (!se::take_item(s_, entry_, static_cast<size_t>(row), *it, msg())) {
    // Writes the cursor again from the lines, so the cell shows the line's code instead of the
    // refused one; row -1 opens no editor.
    sync_later(-1, 0);
    return false;
  }
  show_stock(*it);
  sync_later(row, 2, true);  // on to the detail, past the name
  return true;
}

bool stkin::inward_left(int row, const QString& text) {
  line_at(row).iqty = number_of(text);
  se::inward_left(s_, entry_, static_cast<size_t>(row));
  sync_later(-1, 0);
  show_totals();
  return true;
}

// Cursor and totals are brought up to date even when the rule refuses, so the display matches
// whatever it left in the line.
bool stkin::outward_left(int row, const QString& text) {
  line_at(row).oqty = number_of(text);
  const bool ok = se::outward_left(s_, entry_, static_cast<size_t>(row), mode_ == 1, msg());
  sync_later(-1, 0);
  show_totals();
  return ok;
}

// A rate of -1 asks for the rate list. The rate is set to zero before the list opens, so leaving
// it without a choice keeps zero.
bool stkin::rate_left(int row, const QString& text) {
  se::line& l = line_at(row);
  l.rate = number_of(text);
  if (l.rate == decimal(-1)) {
    l.rate = decimal();
    // The rate list: the first bar preselected, " NONE" changes nothing.
    std::vector<platform::choice> bars;
    const auto list = se::rate_list(s_, l.icode);
    for (const auto& [caption, v] : list) bars.push_back({QString::fromStdString(caption)});
    bars.push_back({" NONE"});
    platform::choice_list pop(prog(), "Rate List", bars, 0, this);
    const std::optional<int> k = pop.choose();
    // With three rates, bars 0 to 2 are entries of `list` and bar 3 is " NONE", which fails the
    // size test and leaves the rate at zero.
    if (k && *k >= 0 && static_cast<size_t>(*k) < list.size())
      l.rate = list[static_cast<size_t>(*k)].second;
  }
  se::rate_left(entry_, static_cast<size_t>(row));
  // As `focus` is not set, the editor is opened there only if the number of rows changed.
  sync_later(row + 1, 0);  // on to the next line's code
  show_totals();
  return true;
}

// Agent and party are not read here, because their leave handlers store them in the entry. The
// loop calls line_at() for its side effect: it fetches details and units typed since the last rule
// ran.
void stkin::take_header() {
  auto& u = *ui_;
  entry_.h.num = static_cast<long>(number_of(u.num->text()).to_ll());
  entry_.h.date = platform::typed_date(u.date).value_or(base::date());
  entry_.h.chl = static_cast<long>(number_of(u.chl->text()).to_ll());
  entry_.h.rem = typed(u.rem);
  for (size_t k = 0; k < entry_.lines.size(); ++k) line_at(static_cast<int>(k));
}

void stkin::save() {
  if (mode_ == 0) return;
  take_header();
  // Compared after take_header() has read the box: with 41 proposed, 41 gives true and 50 gives
  // false. For an edit it is false.
  const bool kept = mode_ == 1 && entry_.h.num == proposed_;
  const se::saved r = se::save(s_, ctx(), msg(),
                               mode_ == 1 ? se::save_mode::add : se::save_mode::edit, entry_, kept);
  if (!r.written) {
    if (mode_ == 2) show_entry(se::step(s_, entry_.h.num, -1));
    return;  // nothing to save: the form stays in entry mode when adding
  }
  show_entry(r.num);
}

// The neighbour is looked up before erasing. A step back that returns the same number means there
// is no earlier entry, so the following one is shown: of 5, 6 and 7, removing 6 shows 5, and
// removing 5 shows 6.
void stkin::remove() {
  if (!entry_.h.num) return;
  if (msg().box(se::delete_question, "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  const long num = entry_.h.num;
  const long before = se::step(s_, num, -1);
  se::erase(s_, ctx(), num, entry_.shown);
  show_entry(before != num ? before : se::step(s_, num, 1));
}

void stkin::print() {
  if (!entry_.h.num) return;
  // Puts `stkin` on this entry, because the print form's constructor takes its number from the
  // current record.
  if (table::area* hd = s_.find("stkin")) {
    const auto at =
        ledger::rows_with_prefix(*hd, "stknum", base::padl(std::to_string(entry_.h.num), 6));
    if (!at.empty()) hd->go(at.front());
  }
  const long left = prog().forms().open(
      names::printin, this, party_vars(s_, entry_.h.party, entry_.h.party_name, entry_.h.agent));
  // Reloads even when the number is unchanged, since the print form may have refilled `tmpstk`
  // with its own rows.
  show_entry(left ? left : entry_.h.num);
}

void stkin::list() {
  const long chosen = prog().forms().open(names::inlist, this);
  if (chosen) show_entry(chosen);
}

// After a yes the changes are dropped and the highest serial is shown, not the entry that was
// being edited.
void stkin::exit_entry() {
  if (msg().box(se::exit_question, "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  show_entry(se::highest_serial(s_));
}

}  // namespace vemo::stock
