/*
 * Takes a head account and a grid of rows in the cursor qctmp and posts them as vouchers. A cell
 * passes through valid, which checks it and leaves its decision in pending_text_ or
 * pending_account_, then through quick_rows::set_text to store, which writes the record and uses
 * that decision up. save collects the rows, has them checked, posts them and calls restart for the
 * next batch. Look-ups and the ledger window work on other tables, so qctmp is selected again
 * after them. Focus moves wait on a zero timer until the current event has ended.
 */
#include "entry/forms/quick.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/cursors.h"
#include "data/open.h"
#include "entry/forms/dupentry.h"
#include "entry/forms/quick_common.h"
#include "entry/names.h"
#include "entry/vouqry.h"
#include "ledger/voucher.h"
#include "platform/forms/table_text.h"
#include "ui_quick.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

// Keys that leave a cash narration without running the shortcut rules on it.
bool unchecked_key(Qt::Key k) {
  return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Escape;
}

bool enter_key(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

// An existing qctmp is used as it stands. A new one starts with a single row numbered 1 and has
// code and name only for the journal.
table::area& qctmp(table::session& s, quick_form::kind k) {
  if (table::area* a = s.find("qctmp")) return *a;
  table::structure st;
  st.add("sr", 'N', 5);
  if (k == quick_form::kind::journal) {
    st.add("code", 'C', 4);
    st.add("name", 'C', 35);
  }
  st.add("narr", 'C', 80);
  st.add("date", 'D', 8);
  st.add("dr", 'N', 12, 2);
  st.add("cr", 'N', 12, 2);
  table::area& a = s.create_cursor("qctmp", st);
  a.append({{"sr", value(1)}});
  return a;
}

}  // namespace

bool quick_rows::set_text(int row, const QString& field, const QString& text) {
  return f_.store(row, field, text);
}

quick_form::quick_form(platform::program& prog, table::session& s, kind k, base::date today,
                       QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(k),
      tmp_(qctmp(s, k)),
      today_(today),
      ui_(std::make_unique<Ui::quick>()) {
  ui_->setupUi(this);
  // The list leaves out qctmp itself, so that leave closes it with the tables opened below.
  under_ = cursors_under(s_);
  set_maximised(true);
  auto& u = *ui_;
  const bool journal = kind_ == kind::journal;
  setWindowTitle(journal ? "Quiclk Journal Module" : "Quick Cash Module");
  u.heading->setText(journal ? "QUICK JOURNAL" : "QUICK CASH");
  u.ledger->setVisible(journal);
  u.ledger->setEnabled(journal && prog.forms().has(names::actdet));
  platform::upper_as_typed(u.head);
  rules_.dup = journal ? narration_rules::duplicates::cheque : narration_rules::duplicates::none;
  for (const char* t : {"vou_trn", "vou_mst", "actmst"}) data::open(s_, t);
  data::open_if_exists(s_, "stdnar");
  last_date_ = today_;
  rows_ = std::make_unique<quick_rows>(tmp_, *this);
  rows_->allow_edits(msg());
  bind_columns();
  field(u.head, {[this](Qt::Key k) { return head_left(k); }, {}, true});
  bind(QKeyCombination(Qt::Key_Escape), [this] {
    // In the head box Esc closes at once; elsewhere it goes through leave and its question.
    if (focusWidget() == ui_->head) return reject();
    leave();
  });
  on_click(u.save, [this] { save(); });
  on_click(u.exit, [this] { leave(); });
  set_cancel(u.exit, true);  // Exit's key leaves past the head's check and its list
  on_click(u.ledger, [this] { ledger(); });
  // Comes last, as it needs the row model, the bound grid and the widgets.
  restart();
}

quick_form::~quick_form() = default;

int quick_form::column_of(const QString& field) const { return entry::column_of(*rows_, field); }

void quick_form::bind_columns() {
  std::vector<platform::grid_column> cols;
  cols.push_back({"Sr.", "sr", false, 4, {}});
  if (kind_ == kind::journal) {
    cols.push_back({"Code", "code", true, 5, {}});
    cols.back().enter_on_empty = true;  // the account list on an empty code
    cols.push_back({"A/c Head", "name", false, 30, {}});
  }
  cols.push_back({kind_ == kind::journal ? "Narration" : "Particulars", "narr", true, 40, {}});
  cols.push_back({"Date", "date", true, 10, {}});
  cols.push_back({"Debit", "dr", true, 12, {}});
  cols.push_back({"Credit", "cr", true, 12, {}});
  for (auto& c : cols) {
    // The name is copied for the lambda because the columns are moved into the grid below.
    const QString field = c.field;
    c.valid = [this, field](int row, const QString& text, Qt::Key k) {
      return valid(field, row, text, k);
    };
  }
  ui_->list->bind(rows_.get(), std::move(cols));
}

// For example, -1500 gives 1500.00 CR, the figure padded to 12 places on the left; zero counts as
// debit and gives 0.00 DR.
std::string quick_form::balance_text(const decimal& v) const {
  // The side says what a sign would: the figure without one.
  return base::padl((v.sign() < 0 ? -v : v).str(2), 12) + (v.sign() < 0 ? " CR" : " DR");
}

// Leaves one empty row, from which the grid grows as figures are entered. head_ is cleared but the
// text in the head box stays, so the head account has to be taken again by leaving that box.
void quick_form::restart() {
  tmp_.zap();
  tmp_.append({{"sr", value(1)}});
  rows_->reload();
  narr_ = {};
  last_date_ = today_;
  head_.clear();
  pending_text_.reset();
  pending_account_.reset();
  const auto& c = ctx();
  // Without a year end the cash balance is taken as of today.
  const base::date end = c.year.org_end.empty() ? today_ : c.year.org_end;
  ui_->cih->setText(QString::fromStdString(balance_text(cih2(s_, c.company.org_cc, end))));
  ui_->ondate->setText(QString::fromStdString(balance_text(decimal())));
  show_totals();
  ui_->head->setFocus();
}

std::optional<std::pair<std::string, std::string>> quick_form::look_up(const std::string& typed,
                                                                       bool by_short) {
  auto acc = quick_account(prog(), s_, this, typed, by_short, true);
  s_.select("qctmp");
  return acc;
}

bool quick_form::head_left(Qt::Key k) {
  if (k == Qt::Key_Escape) return true;
  // A look-up that finds nothing keeps the user in the box and head_ as it was.
  auto acc = look_up(ui_->head->text().toStdString(), true);
  if (!acc) return false;
  head_ = acc->first;
  ui_->head->setText(platform::shown(acc->second, *s_.find("actmst")).trimmed());
  if (kind_ == kind::journal)
    ui_->kind->setText(head_ == "0001" ? "C A S H  - V O U C H E R"
                                       : "J O U R N A L - V O U C H E R");
  // Entry goes on in the first cell of the first row without an amount.
  QTimer::singleShot(0, this, [this] {
    // store clears one side when the other gets a figure, so the two cannot cancel out and a zero
    // sum means an unfilled row. The loop stops short of the last row, which is taken when the
    // ones before it are filled.
    int row = 0;
    for (; row + 1 < rows_->row_total(); ++row)
      if ((rows_->value_at(row, "dr").number() + rows_->value_at(row, "cr").number()).is_zero())
        break;
    ui_->list->setFocus();
    ui_->list->setCurrentIndex(rows_->index(row, column_of(kind_ == kind::journal ? "code" : "narr")));
  });
  return true;
}

void quick_form::show_date(base::date d) {
  if (d.empty()) return;
  ui_->weekday->setText(weekday_name(d));
  ui_->ondate->setText(
      QString::fromStdString(balance_text(cih2(s_, ctx().company.org_cc, d))));
}

bool quick_form::valid(const QString& field, int, const QString& text, Qt::Key k) {
  // A decision left over from a cell that was never stored must not reach this one.
  pending_text_.reset();
  pending_account_.reset();
  const bool journal = kind_ == kind::journal;
  const std::string typed = text.toStdString();
  const QString first = journal ? "code" : "narr";
  if (field == first && base::alltrim(typed) == "+") {
    // The empty text makes store blank the cell, so the plus is not kept; the save waits until
    // that is done.
    pending_text_ = "";
    QTimer::singleShot(0, this, [this] { save(); });
    return true;
  }
  if (field == "narr") {
    // The journal checks the narration only on Enter, the cash form on any key but Up, Down and
    // Esc.
    if (journal ? !enter_key(k) : unchecked_key(k)) return true;
    narration_outcome o =
        apply_narration(s_.find("stdnar"), rules_, narr_, platform::stored(text, tmp_));
    s_.select("qctmp");
    if (!o.refusal.empty()) {
      msg().box(o.refusal, "", runtime::buttons::ok);
      return false;
    }
    if (!o.check_duplicates.empty()) check_duplicates(prog(), s_, o.check_duplicates, this);
    if (o.stay) {
      // The cell keeps the shortcut's text for the user to confirm.
      if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        editor->setText(QString::fromStdString(o.text));
      return false;
    }
    pending_text_ = o.text;
    return true;
  }
  if (field == "code") {
    if (k == Qt::Key_Up || k == Qt::Key_Down) return true;
    std::string t = base::alltrim(typed);
    // An empty code may be left freely, except by Enter, which goes on to the look-up.
    if (t.empty() && !enter_key(k)) return true;
    // An empty cell opens the list from no text: what is typed there searches afresh.
    auto acc = look_up(t, false);
    if (!acc) return false;
    if (acc->first == head_) {
      msg().box(self_account, "", runtime::buttons::ok);
      return false;
    }
    // Account 0001 can be the head account of a journal but not the account of one of its rows.
    if (acc->first == "0001") {
      msg().box(cash_not_allowed, "", runtime::buttons::ok);
      return false;
    }
    pending_account_ = acc;
    return true;
  }
  if (field == "date") {
    auto d = base::date::parse_typed(base::alltrim(typed));
    if (!d || d->empty()) {
      msg().alert(quick_not_a_date, " ");
      return false;
    }
    const auto& y = ctx().year;
    // The first and last day of the year are both allowed. Without a first day no range is
    // checked.
    if (!y.org_fdt.empty() && (*d < y.org_fdt || *d > y.org_end)) {
      msg().alert(quick_out_of_year, " ");
      return false;
    }
    show_date(*d);
    // Rows that have no date yet take this one when store fills them.
    last_date_ = *d;
    return true;
  }
  return true;
}

// Expects valid to have run for the same cell. Its pending decision wins over the text: if 12 was
// typed as a code and account 0012 was found, that code and its name are written, not the 12.
bool quick_form::store(int row, const QString& field, const QString& text) {
  if (!rows_->go(row)) return false;
  auto fill_date = [this] {
    if (tmp_.get("date").day().empty()) tmp_.replace("date", value(last_date_));
  };
  if (field == "narr") {
    tmp_.replace("narr", value(pending_text_ ? *pending_text_ : platform::stored(text, tmp_)));
    // The empty text left by a plus gives the row no date.
    if (pending_text_ && !pending_text_->empty()) fill_date();
  } else if (field == "code") {
    if (pending_account_) {
      tmp_.replace({{"code", value(pending_account_->first)},
                    {"name", value(pending_account_->second)}});
      fill_date();
      // On to the row's narration, also when a pick list took the focus.
      QTimer::singleShot(0, this, [this, row] {
        ui_->list->setFocus();
        ui_->list->setCurrentIndex(rows_->index(row, column_of("narr")));
      });
    } else if (pending_text_) {
      tmp_.replace("code", value(""));
    } else {
      tmp_.replace("code", value(platform::stored(text, tmp_)));
    }
  } else if (field == "dr" || field == "cr") {
    // The base class is named in full because the override in quick_rows would call store again
    // without end.
    if (!rows_->platform::area_rows::set_text(row, field, text)) return false;
    rows_->go(row);
    if (!tmp_.get(field.toStdString()).number().is_zero()) {
      // A row carries one side only: 500 typed as debit over a credit of 200 leaves debit 500 and
      // credit 0.
      tmp_.replace({{field == "dr" ? "cr" : "dr", value(decimal())}, {"sr", value(row + 1)}});
      // A figure in the last of 3 rows appends a row numbered 4, so there is a next row to move
      // to. A zero figure adds no row and does not move on.
      if (row + 1 >= rows_->row_total()) {
        tmp_.append({{"sr", value(rows_->row_total() + 1)}});
        rows_->reload();
      }
      const int next = row + 1;
      const int first = column_of(kind_ == kind::journal ? "code" : "narr");
      QTimer::singleShot(0, this, [this, next, first] {
        ui_->list->setFocus();
        ui_->list->setCurrentIndex(rows_->index(next, first));
      });
    }
    show_totals();
  } else if (!rows_->platform::area_rows::set_text(row, field, text)) {
    return false;
  }
  pending_text_.reset();
  pending_account_.reset();
  rows_->refresh_row(row);
  return true;
}

void quick_form::show_totals() {
  decimal dr, cr;
  // The scan moves the record pointer, so it is put back afterwards; 0 marks that there was no
  // record to return to.
  const uint32_t here = tmp_.eof() ? 0 : tmp_.recno();
  tmp_.scan([&](table::area& a) {
    dr += a.get("dr").number();
    cr += a.get("cr").number();
  });
  if (here) tmp_.go(here);
  ui_->total_dr->setText(QString::fromStdString(dr.str(2)));
  ui_->total_cr->setText(QString::fromStdString(cr.str(2)));
}

bool quick_form::save() {
  // Events can still arrive while a message box is open, so a second save could start inside the
  // first. The flag turns it away, and the reset object clears the flag on every way out,
  // exceptions included.
  if (saving_) return false;
  saving_ = true;
  struct done {
    bool& flag;
    ~done() { flag = false; }
  } reset{saving_};
  const bool journal = kind_ == kind::journal;
  std::vector<quick_row> rows;
  tmp_.scan([&](table::area& a) {
    quick_row r;
    if (journal) r.code = base::alltrim(a.get("code").text());
    r.narr = base::rtrim(a.get("narr").text());
    r.date = a.get("date").day();
    r.dr = a.get("dr").number();
    r.cr = a.get("cr").number();
    // A row still without a date goes in under the last date accepted, or today's if there was
    // none.
    if (r.date.empty()) r.date = last_date_;
    rows.push_back(r);
  });
  // The check comes before any posting, so a refused batch stays in the grid for correction.
  if (const std::string why = quick_refusal(s_, head_, rows, journal); !why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    return false;
  }
  ledger::postings p(s_, ctx());
  try {
    save_quick(p, head_, ctx().company.org_cc, rows, journal);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    // restart is not reached after a failure, so the head account and the typed rows are kept.
    rows_->reload();
    return false;
  }
  s_.select("qctmp");
  restart();
  msg().notice("Record Saved....");
  return true;
}

void quick_form::leave() {
  // A head account entered: taken, or still shown in its box after a save.
  const bool entered = !head_.empty() || !ui_->head->text().trimmed().isEmpty();
  if (entered && !msg().ask("Are You Sure to Exit ", "", runtime::choice::yes)) return;
  // Every table closed, as the entry leaves them, but the cursors of the windows under it.
  s_.close_all_but(under_);
  // qctmp has been closed with the rest by now, so nothing after this may use tmp_ or the rows.
  accept();
}

// Reads the code field, which a journal's qctmp has and a cash one lacks; the constructor enables
// the button only for the journal. A row without an account opens nothing.
void quick_form::ledger() {
  const int row = ui_->list->currentIndex().row();
  if (!rows_->go(row)) return;
  const std::string code = base::alltrim(tmp_.get("code").text());
  if (code.empty() || !prog().forms().has(names::actdet)) return;
  auto& c = ctx();
  c.doc.actcd = code;
  c.doc.preop.assign(1, 'Y');
  data::create_actdet(s_);
  prog().forms().open(names::actdet, this, {code, c.year.org_fdt, c.year.org_end});
  s_.select("qctmp");
}

}  // namespace vemo::entry
