/*
 * Lets the user enter sales and purchases row by row in a grid over the cursor qctmp and posts
 * them together. The control path of a cell is valid, which checks the text and leaves its result
 * in pending_account_ or pending_text_, then store, which writes that result to the row. Storing a
 * date opens the calculation dialog for the row, whose figures return through qctmp, and after the
 * last row a new one is appended. Saving copies the rows out, has them checked, posts them and
 * starts an empty batch. Look-ups and dialogs work in other tables, so qctmp is selected again
 * after them.
 */
#include "entry/forms/quick_sp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/dupentry.h"
#include "entry/forms/quick_common.h"
#include "ledger/voucher.h"
#include "platform/forms/table_text.h"
#include "ui_addcol.h"
#include "ui_qccalc.h"
#include "ui_quick.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

bool enter_key(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

decimal number(const QLineEdit* e) { return decimal::val(e->text().toStdString()); }

// Text typed for an account look-up, as the bytes of actmst, whose codes and
// names the look-up seeks.
std::string account_text(table::session& s, const QString& typed) {
  // When actmst is not open the program's code page is used, so the conversion does not depend on
  // the table.
  table::area* act = s.find("actmst");
  return platform::stored(typed, act ? platform::codepage_of(*act) : platform::program_codepage());
}

// A setting of `setup` as shown: its bytes in setup's code page.
QString setup_text(table::session& s, const std::string& column) {
  const std::string bytes = data::setting(s, "setup", column);
  table::area* st = s.find("setup");
  return platform::shown(bytes, st ? platform::codepage_of(*st) : platform::program_codepage());
}

// The boxes hold the dialog's figures while it is open: number() reads this text back, so a figure
// goes on with the two decimals written here.
void show_number(QLineEdit* e, const decimal& v) {
  e->setText(QString::fromStdString(v.str(2)));
}

// A column without an account keeps its slot, so index i still pairs with extra[i] of a row:
// qccode1 goes with code1amt, both at index 0.
std::array<std::string, 4> extra_codes(table::session& s) {
  std::array<std::string, 4> out;
  for (int i = 0; i < 4; ++i)
    out[static_cast<size_t>(i)] = data::setting(s, "setup", "qccode" + std::to_string(i + 1));
  return out;
}

}  // namespace

// --- qccalc

qccalc::qccalc(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::qccalc>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto& u = *ui_;
  table::area& tmp = *s_.find("qctmp");
  // Stays empty when the account has no tax row; the gross box is then disabled and the focus
  // starts on the taxable amount.
  tax_ = tax_row_of(s_, base::alltrim(tmp.get("code").text()));
  s_.select("qctmp");
  show_number(u.gross, tmp.get("grsamt").number());
  show_number(u.taxable, tmp.get("txbamt").number());
  show_number(u.tax, tmp.get("vatamt").number());
  show_number(u.surchg, tmp.get("surchg").number());
  QLineEdit* extras[] = {u.extra1, u.extra2, u.extra3, u.extra4};
  QLabel* labels[] = {u.l_extra1, u.l_extra2, u.l_extra3, u.l_extra4};
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    show_number(extras[i], tmp.get("code" + n + "amt").number());
    // A column without an account is only hidden. Its box still holds the row's amount, which
    // figures() counts and close_dialog writes back.
    const bool used = !data::setting(s_, "setup", "qccode" + n).empty();
    extras[i]->setVisible(used);
    labels[i]->setVisible(used);
    labels[i]->setText(setup_text(s_, "qccode" + n + "h"));
  }
  s_.select("qctmp");
  u.gross->setEnabled(tax_ && tax_->tax_incl);
  for (QLineEdit* e : {u.gross, u.taxable, u.tax, u.surchg, u.extra1, u.extra2, u.extra3, u.extra4})
    field(e, {[this, e](Qt::Key) { return left(e); }, {}, true});
  on_click(u.close, [this] { close_dialog(); });
  set_cancel(u.close);
  show_net();
  (u.gross->isEnabled() ? u.gross : u.taxable)->setFocus();
}

qccalc::~qccalc() = default;

// Reads the boxes and not qctmp, so figures typed since the dialog opened are included although
// the row has not changed yet.
sp_figures qccalc::figures() const {
  auto& u = *ui_;
  sp_figures f;
  f.gross = number(u.gross);
  f.taxable = number(u.taxable);
  f.tax = number(u.tax);
  f.surchg = number(u.surchg);
  const QLineEdit* extras[] = {u.extra1, u.extra2, u.extra3, u.extra4};
  for (size_t i = 0; i < 4; ++i) f.extra[i] = number(extras[i]);
  return f;
}

void qccalc::show_net() { show_number(ui_->net, figures().net()); }

// Recomputes one step at a time. Leaving the gross box changes only the taxable amount; tax and
// surcharge follow when the taxable box is left in its turn. A tax typed by hand therefore stays
// until the taxable box is left again, and the other boxes alter nothing but the net. The result
// is always true, so no box holds the user back.
bool qccalc::left(QLineEdit* e) {
  auto& u = *ui_;
  sp_figures f = figures();
  if (e == u.gross) {
    taxable_from_gross(tax_, f);
    show_number(u.taxable, f.taxable);
  } else if (e == u.taxable) {
    tax_from_taxable(tax_, f);
    show_number(u.tax, f.tax);
    show_number(u.surchg, f.surchg);
  }
  show_net();
  return true;
}

// The row's amt is worked out afresh from the boxes and not read from the net box, so it agrees
// with the parts written beside it in the same replace.
void qccalc::close_dialog() {
  const sp_figures f = figures();
  table::area& tmp = *s_.find("qctmp");
  tmp.replace({{"amt", value(f.net())},
               {"vatamt", value(f.tax)},
               {"surchg", value(f.surchg)},
               {"txbamt", value(f.taxable)},
               {"code1amt", value(f.extra[0])},
               {"code2amt", value(f.extra[1])},
               {"code3amt", value(f.extra[2])},
               {"code4amt", value(f.extra[3])}});
  accept();
}

// --- addcol

addcol::addcol(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::addcol>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  QLineEdit* codes[] = {u.code1, u.code2, u.code3, u.code4};
  QLineEdit* names[] = {u.name1, u.name2, u.name3, u.name4};
  QLineEdit* heads[] = {u.head1, u.head2, u.head3, u.head4};
  table::area& st = data::open(s_, "setup");
  st.go_top();
  table::area& act = data::open(s_, "actmst");
  // The seek in the loop below goes by account code, so this order must be set first.
  data::set_order(act, "act_code");
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    platform::upper_as_typed(codes[i]);
    platform::upper_as_typed(heads[i]);
    codes[i]->setMaxLength(4);
    heads[i]->setMaxLength(20);
    const std::string code = data::setting(s_, "setup", "qccode" + n);
    codes[i]->setText(platform::shown(code, st));
    heads[i]->setText(platform::shown(data::setting(s_, "setup", "qccode" + n + "h"), st));
    // The code is brought to four characters, the width the box allows, before it is sought. A
    // code that is not found leaves the name box empty.
    if (!code.empty() && act.seek(value(base::padr(code, 4))))
      names[i]->setText(platform::shown(base::rtrim(act.get("am_name").text()), act));
    field(codes[i], {[this, i](Qt::Key) { return code_left(i); }, {}, true});
  }
  on_click(u.close, [this] { close_dialog(); });
  set_cancel(u.close);
}

addcol::~addcol() = default;

// An emptied code is accepted and clears the name; saved that way, it hides the column in the
// calculation dialog. A found account replaces the typed text with the code and name as actmst has
// them.
bool addcol::code_left(int i) {
  auto& u = *ui_;
  QLineEdit* codes[] = {u.code1, u.code2, u.code3, u.code4};
  QLineEdit* names[] = {u.name1, u.name2, u.name3, u.name4};
  if (codes[i]->text().trimmed().isEmpty()) {
    names[i]->clear();
    return true;
  }
  if (auto acc = quick_account(prog(), s_, this, account_text(s_, codes[i]->text()), false, true)) {
    codes[i]->setText(platform::shown(acc->first, *s_.find("actmst")));
    names[i]->setText(platform::shown(acc->second, *s_.find("actmst")));
  }
  return true;
}

void addcol::close_dialog() {
  auto& u = *ui_;
  const QLineEdit* codes[] = {u.code1, u.code2, u.code3, u.code4};
  const QLineEdit* heads[] = {u.head1, u.head2, u.head3, u.head4};
  table::area& st = data::open(s_, "setup");
  st.go_top();
  // An empty setup table gets a row here, since replace needs a current row to write to.
  if (st.eof()) st.append_blank();
  table::changes c;
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    // The column is tested first because a setup table may lack it; a negative position means it
    // is not there, and the field is then left out of the changes.
    if (st.column("qccode" + n) >= 0)
      c.emplace_back("qccode" + n, value(platform::stored(codes[i]->text(), st)));
    if (st.column("qccode" + n + "h") >= 0)
      c.emplace_back("qccode" + n + "h", value(platform::stored(heads[i]->text(), st)));
  }
  if (!c.empty()) st.replace(c);
  accept();
}

// --- the entry

namespace {

// The cursor qctmp that the quick menu prepares.
table::area& menu_cursor(table::session& s) {
  // Called from the constructor's initialiser list, because tmp_ is a reference and must be bound
  // there. Without the cursor the throw ends the construction before the form opens its tables.
  if (table::area* a = s.find("qctmp")) return *a;
  throw table::table_error("The quick sale-purchase entry opens from the quick menu (no qctmp)");
}

}  // namespace

// Sends the grid's edits to the form, whose store relies on valid having run for the same cell
// just before.
bool quick_sp_rows::set_text(int row, const QString& field, const QString& text) {
  return f_.store(row, field, text);
}

quick_sp_form::quick_sp_form(platform::program& prog, table::session& s, base::date today,
                             QWidget* parent)
    : form(prog, parent),
      s_(s),
      tmp_(menu_cursor(s)),
      today_(today),
      ui_(std::make_unique<Ui::quick>()) {
  ui_->setupUi(this);
  // Taken before the tables below are opened, so the list tells what was open beforehand.
  under_ = cursors_under(s_);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  setWindowTitle("Quick Sale-Purchase Module");
  u.heading->setText("QUICK  SALE/PURCHASE");
  u.ledger->setText("Additional Column");
  u.ledger->setToolTip("Add New Column");
  for (QWidget* w : std::initializer_list<QWidget*>{u.total_cr, u.l_cih, u.cih, u.l_ondate,
                                                    u.ondate})
    w->setVisible(false);
  platform::upper_as_typed(u.head);
  // The three tables of this line have to be there; the two of the next line may be missing, and
  // the entry still opens.
  for (const char* t : {"vou_trn", "vou_mst", "actmst"}) data::open(s_, t);
  for (const char* t : {"vatsetup", "setup"}) data::open_if_exists(s_, t);
  s_.select("qctmp");
  last_date_ = today_;
  // The row model must exist before bind_columns hands it to the grid and before restart reloads
  // it.
  rows_ = std::make_unique<quick_sp_rows>(tmp_, *this);
  rows_->allow_edits(msg());
  bind_columns();
  field(u.head, {[this](Qt::Key k) { return head_left(k); }, {}, false});
  on_click(u.save, [this] { save(); });
  on_click(u.exit, [this] { leave(); });
  set_cancel(u.exit);
  on_click(u.ledger, [this] {
    addcol d(this->prog(), s_, this);
    d.launch();
    s_.select("qctmp");
  });
  restart();
}

quick_sp_form::~quick_sp_form() = default;

int quick_sp_form::column_of(const QString& field) const {
  return entry::column_of(*rows_, field);
}

void quick_sp_form::bind_columns() {
  std::vector<platform::grid_column> cols = {
      {"S.No", "sr", false, 4, {}},         {"Code", "code", true, 5, {}},
      {"Sale/Purc. A/c Head", "name", false, 25, {}},
      {"Code2", "code2", true, 5, {}},      {"Party A/c Head", "name2", false, 25, {}},
      {"D/C", "dc", true, 3, {}},           {"T/C", "tc", true, 3, {}},
      {"NARRATION", "narr", true, 30, {}},  {"Date", "date", true, 10, {}},
      {"Amount", "amt", false, 12, {}}};
  for (auto& c : cols) {
    // The check keeps its own copy of the field name, because the columns are moved into the grid
    // and the loop variable is gone by the time a cell is left.
    const QString field = c.field;
    c.valid = [this, field](int, const QString& text, Qt::Key k) { return valid(field, text, k); };
  }
  ui_->list->bind(rows_.get(), std::move(cols));
}

// Begins a batch, both when the form opens and after a save. The remembered date, T/C, party and
// head account are not reset, so they carry over to the next batch. The "T" put here gives way to
// last_tc_ once an account is stored in the row.
void quick_sp_form::restart() {
  tmp_.zap();
  tmp_.append({{"sr", value(1)}, {"dc", value("D")}, {"tc", value("T")}});
  rows_->reload();
  show_total();
  ui_->head->setFocus();
}

void quick_sp_form::show_total() {
  decimal t;
  // The scan moves the cursor, so the record number is kept and restored; 0 stands for the end of
  // the cursor, where there is no row to return to. Amounts of 100.00 and 250.50 show as 350.50.
  const uint32_t here = tmp_.eof() ? 0 : tmp_.recno();
  tmp_.scan([&](table::area& a) { t += a.get("amt").number(); });
  if (here) tmp_.go(here);
  ui_->total_dr->setText(QString::fromStdString(t.str(2)));
}

// The flags come in the order code, short name, the reverse of quick_account, so a call cannot be
// moved from one to the other unchanged.
std::optional<std::pair<std::string, std::string>> quick_sp_form::look_up(const std::string& typed,
                                                                          bool by_code,
                                                                          bool by_short) {
  auto acc = quick_account(prog(), s_, this, typed, by_short, by_code);
  s_.select("qctmp");
  return acc;
}

// Proposes one account for the rows to come. The text is sought by short name only; a found
// account is kept in proposed_ and put in the current row. An empty box drops the proposal and
// moves to the grid, Escape drops it without moving, and a failed look-up keeps the user in the
// box.
bool quick_sp_form::head_left(Qt::Key k) {
  const std::string t = base::alltrim(account_text(s_, ui_->head->text()));
  // Without a current cell the index is -1, which is raised to the first row.
  const int row = std::max(0, ui_->list->currentIndex().row());
  auto to_grid = [this, row] {
    // Put off until control is back in the event loop, so the focus moves after the handling of
    // the key that left the box.
    QTimer::singleShot(0, this, [this, row] {
      ui_->list->setFocus();
      ui_->list->setCurrentIndex(rows_->index(row, column_of("code")));
    });
  };
  if (k == Qt::Key_Escape || t.empty()) {
    proposed_.reset();
    if (k != Qt::Key_Escape) to_grid();
    return true;
  }
  auto acc = look_up(t, false, true);
  if (!acc) return false;
  proposed_ = acc;
  ui_->head->setText(platform::shown(acc->second, tmp_).trimmed());
  // Only code and name are written here. Side, T/C, date and tax fields follow when store handles
  // the row's Code cell.
  if (rows_->go(row)) {
    tmp_.replace({{"code", value(acc->first)}, {"name", value(acc->second)}});
    rows_->refresh_row(row);
  }
  to_grid();
  return true;
}

// First half of a cell edit. Both pending values are cleared at the start, so a refused cell
// leaves nothing from an earlier one for store to pick up; store clears them again once it has
// used them.
bool quick_sp_form::valid(const QString& field, const QString& text, Qt::Key k) {
  pending_text_.reset();
  pending_account_.reset();
  const std::string typed = text.toStdString();
  const std::string t = base::upper(base::alltrim(typed));
  if (field == "code" || field == "code2") {
    if (field == "code" && t == "+") {
      // The empty text makes store clear the code instead of keeping the "+". The save waits for
      // the event loop, so it runs after the cell has been stored.
      pending_text_ = "";
      QTimer::singleShot(0, this, [this] { save(); });
      return true;
    }
    if (k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down) return true;
    std::string look = base::upper(base::alltrim(account_text(s_, text)));
    if (look.empty() && !enter_key(k)) return true;
    // Enter on an empty Code2 repeats the party of the row before. last_party_ holds its name, not
    // its code, which is why the look-up below also goes by short name.
    if (field == "code2" && look.empty()) look = last_party_;
    auto acc = look_up(look, true, true);
    if (!acc) return false;
    // The test is for the Code column only; the same account passes in Code2. No pending account
    // is set on refusal.
    if (field == "code" && acc->first == "0001") {
      msg().box(cash_not_allowed, "", runtime::buttons::ok);
      return false;
    }
    pending_account_ = acc;
    return true;
  }
  if (field == "dc" && t != "D" && t != "C") {
    msg().box(dc_refusal, "", runtime::buttons::ok);
    return false;
  }
  if (field == "tc") {
    if (t != "T" && t != "C") {
      msg().box(tc_refusal, "", runtime::buttons::ok);
      return false;
    }
    // Remembered as soon as it passes, so after a "C" the next row is appended with "C" too.
    last_tc_ = t;
  }
  if (field == "narr") {
    if (k == Qt::Key_Escape) return true;
    // Read from the row as stored, so the T/C cell has to be written before the narration is
    // checked.
    const std::string tc = base::alltrim(tmp_.get("tc").text());
    narration_rules rules{false, tc != "C", narration_rules::duplicates::kept};
    narration_outcome o = apply_narration(nullptr, rules, narr_, platform::stored(text, tmp_));
    if (!o.refusal.empty()) {
      msg().box(o.refusal, "", runtime::buttons::ok);
      return false;
    }
    if (!o.check_duplicates.empty()) check_duplicates(prog(), s_, o.check_duplicates, this);
    s_.select("qctmp");
    // The narration needs more typing: the new text is put in the cell's editor and the cell is
    // not left. If the focus is not in a line edit, the text stays as it is.
    if (o.stay) {
      if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        editor->setText(QString::fromStdString(o.text));
      return false;
    }
    pending_text_ = o.text;
    return true;
  }
  if (field == "date") {
    auto d = base::date::parse_typed(t);
    if (!d || d->empty()) {
      msg().alert(quick_not_a_date, " ");
      return false;
    }
    const auto& y = ctx().year;
    // Without a start of the year the range is not checked. Both ends are allowed: in a year from
    // 1 April to 31 March, both of those days pass.
    if (!y.org_fdt.empty() && (*d < y.org_fdt || *d > y.org_end)) {
      msg().alert(quick_out_of_year, " ");
      return false;
    }
    ui_->weekday->setText(weekday_name(*d));
    last_date_ = *d;
  }
  return true;
}

bool quick_sp_form::store(int row, const QString& field, const QString& text) {
  if (!rows_->go(row)) return false;
  if (field == "code" || field == "code2") {
    // No account was looked up, as after an arrow key or "+": the typed text goes in as it stands,
    // or an empty code for "+".
    if (!pending_account_) {
      tmp_.replace(field.toStdString(), value(pending_text_ ? std::string() : platform::stored(text, tmp_)));
    } else if (field == "code") {
      const std::optional<tax_row> tr = tax_row_of(s_, pending_account_->first);
      s_.select("qctmp");
      // The row is found again after the tax look-up, because replace writes to the row the cursor
      // stands on.
      rows_->go(row);
      // Choosing the account fills the row's other fields: "D" for a sale account, "C" for any
      // other or for one without a tax row. The user can still change side, T/C and date in their
      // cells.
      tmp_.replace({{"code", value(pending_account_->first)},
                    {"name", value(pending_account_->second)},
                    {"dc", value(tr && tr->sale() ? "D" : "C")},
                    {"tc", value(last_tc_)},
                    {"date", value(last_date_)},
                    {"vatcode", value(tr ? tr->vat_code : std::string())},
                    {"surac", value(tr ? tr->sur_ac : std::string())}});
      proposed_ = pending_account_;
    } else {
      tmp_.replace({{"code2", value(pending_account_->first)},
                    {"name2", value(pending_account_->second)}});
      last_party_ = pending_account_->second;
    }
  } else if (field == "dc" || field == "tc") {
    tmp_.replace(field.toStdString(),
                 value(base::upper(base::alltrim(platform::stored(text, tmp_)))));
  } else if (field == "narr") {
    tmp_.replace("narr", value(pending_text_ ? *pending_text_ : platform::stored(text, tmp_)));
    // A row whose account came from the head box has no date yet, so it takes the last one used.
    if (tmp_.get("date").day().empty()) tmp_.replace("date", value(last_date_));
  } else if (field == "date") {
    // The qualified call reaches the base class's write; the override would come straight back
    // into store.
    if (!rows_->platform::area_rows::set_text(row, field, text)) return false;
    rows_->go(row);
    tmp_.replace("sr", value(row + 1));
    // The calculation of the row, then the next row.
    QTimer::singleShot(0, this, [this, row] {
      // The calculation runs after the date cell is finished, and the row is sought again because
      // the cursor may have moved or been emptied meanwhile.
      if (!rows_->go(row)) return;
      qccalc d(prog(), s_, this);
      d.launch();
      s_.select("qctmp");
      show_total();
      // Rows count from 0. With three rows, leaving row 2 appends a row numbered 4, while leaving
      // row 1 only moves on to row 2.
      if (row + 1 >= rows_->row_total()) {
        table::changes c{{"sr", value(rows_->row_total() + 1)},
                         {"dc", value("D")},
                         {"tc", value(last_tc_)}};
        if (proposed_) {
          c.emplace_back("code", value(proposed_->first));
          c.emplace_back("name", value(proposed_->second));
        }
        tmp_.append(c);
        rows_->reload();
      }
      ui_->list->setFocus();
      ui_->list->setCurrentIndex(rows_->index(row + 1, column_of("code")));
    });
  } else if (!rows_->platform::area_rows::set_text(row, field, text)) {
    return false;
  }
  pending_text_.reset();
  pending_account_.reset();
  rows_->refresh_row(row);
  return true;
}

bool quick_sp_form::save() {
  // A second request that arrives while a save is still running, for example during one of its
  // messages, is turned away.
  if (saving_) return false;
  saving_ = true;
  // The destructor clears the flag on every way out, early returns and exceptions included.
  struct done {
    bool& flag;
    ~done() { flag = false; }
  } reset{saving_};
  std::vector<sp_row> rows;
  tmp_.scan([&](table::area& a) {
    sp_row r;
    auto text = [&](const char* c) { return base::alltrim(a.get(c).text()); };
    r.code = text("code");
    r.code2 = text("code2");
    r.dc = text("dc");
    r.tc = text("tc");
    r.narr = base::rtrim(a.get("narr").text());
    r.date = a.get("date").day();
    r.amt = a.get("amt").number();
    r.txbamt = a.get("txbamt").number();
    r.vatamt = a.get("vatamt").number();
    r.surchg = a.get("surchg").number();
    r.vatcode = text("vatcode");
    r.surac = text("surac");
    for (size_t i = 0; i < 4; ++i)
      r.extra[i] = a.get("code" + std::to_string(i + 1) + "amt").number();
    rows.push_back(r);
  });
  // A refusal comes before anything is posted and leaves the grid untouched, so the user can
  // correct the rows and save again.
  if (const std::string why = sp_refusal(s_, rows); !why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    return false;
  }
  const std::array<std::string, 4> extras = extra_codes(s_);
  ledger::postings p(s_, ctx());
  try {
    save_sp(p, rows, extras, ctx().company.org_cc);
  } catch (const base::failure& e) {
    // The rows stay in the grid, since restart is reached only after a successful save.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  s_.select("qctmp");
  restart();
  msg().notice("Record Saved....");
  return true;
}

void quick_sp_form::leave() {
  if (!msg().ask("Are You Sure to Exit ", "", runtime::choice::yes)) return;
  // Every table closed, as the entry leaves them, but the cursors of the windows under it.
  s_.close_all_but(under_);
  // Comes last: closing the tables also takes qctmp, to which tmp_ and the row model refer, so no
  // row may be read after it.
  accept();
}

}  // namespace vemo::entry
