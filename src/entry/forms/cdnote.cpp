/*
 * Lets the user browse, enter, change, delete and print the notes of one kind, with the counter
 * lines edited in a grid over the cursor tmpcd. shown_ holds the stored note on display, while
 * party_, num_ and tmpcd hold what is being typed; save() builds a note from the latter and passes
 * shown_ as the old one. A grid cell goes through valid(), which leaves its result in a pending
 * field, and then store(), which writes it. Each way out of editing goes through
 * set_editing(false), usually by show_note(). The print dialog and the form pass the current note
 * through the row position of cd_note.
 */
#include "entry/forms/cdnote.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "entry/forms/quick_common.h"
#include "entry/names.h"
#include "entry/voucher_entry.h"
#include "platform/forms/date_box.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "ui_cdnote.h"
#include "ui_cdntprn.h"

namespace vemo::entry {

using base::decimal;
using table::value;

namespace {

bool enter_key(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

QString cdnote_rows::text(int row, const QString& field) const {
  // The serial number is no column of the cursor: it is the grid row plus one, and blank below the
  // last record.
  if (field == "sn") return row < row_total() ? QString::number(row + 1) : QString();
  return area_rows::text(row, field);
}

Qt::ItemFlags cdnote_rows::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = area_rows::flags(index);
  // The columns are bound as editable once, so viewing takes the edit flag away here.
  if (!f_.editing()) f &= ~Qt::ItemIsEditable;
  return f;
}

bool cdnote_rows::set_text(int row, const QString& field, const QString& text) {
  return f_.store(row, field, text);
}

// A kind other than "C" opens the form for debit notes.
cdnote::cdnote(platform::program& prog, table::session& s, const std::string& kind,
               base::date today, QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(kind == "C" ? 'C' : 'D'),
      today_(today),
      ui_(std::make_unique<Ui::cdnote>()),
      tmp_(fill_tmpcd(s)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.heading->setText(kind_ == 'C' ? "CREDIT NOTE" : "DEBIT NOTE");
  for (const char* t : {"actmst", "vou_trn", "cd_note", "vou_mst"}) data::open(s_, t);
  header_ = platform::binder({{u.num, "vou_no", platform::field_kind::number, platform::viewing},
                              {u.dated, "vou_date", platform::field_kind::date}});
  platform::upper_as_typed(u.party);
  rows_ = std::make_unique<cdnote_rows>(tmp_, *this);
  rows_->allow_edits(msg());
  bind_columns();
  field(u.party, {[this](Qt::Key k) { return party_left(k); }, {}, true});
  field(u.dated, {[this](Qt::Key k) { return date_left(k); }, {}, true});
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.top_note, [this] { top(); });
  on_click(u.last, [this] { last(); });
  on_click(u.print, [this] { print(); });
  on_click(u.exit, [this] { leave(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  bind(QKeyCombination(Qt::Key_Escape), [this] {
    if (editing_)
      cancel();
    else
      leave();
  });
  // Opens on the note written last, which need not be the one with the highest number.
  show_note(last_written_note(s_, kind_));
}

cdnote::~cdnote() = default;

void cdnote::bind_columns() {
  std::vector<platform::grid_column> cols = {{"SN.", "sn", false, 4, {}},
                                             {"CODE", "vou_acode", true, 6, {}},
                                             {"ACCOUNT NAME", "name", false, 30, {}},
                                             {"DESCRIPTION", "vou_desc", true, 40, {}},
                                             {"AMOUNT (RS)", "vou_amt", true, 14, {}}};
  for (auto& c : cols) {
    // The closure keeps its own copy of the field name, because the columns are moved into the
    // grid afterwards.
    const QString field = c.field;
    if (c.editable)
      c.valid = [this, field](int row, const QString& text, Qt::Key k) {
        return valid(field, row, text, k);
      };
  }
  ui_->list->bind(rows_.get(), std::move(cols));
}

std::string cdnote::desc_text() const { return cd_desc(kind_, num_); }

void cdnote::show_header(base::date d) {
  header_.fill({{"VOU_NO", value(decimal(num_))}, {"VOU_DATE", value(d)}},
               platform::codepage_of(*s_.find("vou_trn")));
}

// Browsing, printing and leaving are open only while viewing, Save and Cancel only while editing.
// Modify and Delete also need a stored note on display.
void cdnote::set_editing(bool on) {
  editing_ = on;
  auto& u = *ui_;
  u.party->setReadOnly(!on);
  header_.enable(on ? platform::adding : platform::viewing);
  for (QPushButton* b : {u.add, u.next, u.prior, u.top_note, u.last, u.print, u.exit})
    b->setEnabled(!on);
  u.modify->setEnabled(!on && shown_.has_value());
  u.del->setEnabled(!on && shown_.has_value());
  u.save->setEnabled(on);
  u.cancel->setEnabled(on);
  // The edit flags of the cells depend on editing_, so the grid has to be drawn again.
  rows_->refresh();
}

void cdnote::show_total() {
  decimal t;
  // The scan moves the cursor, and store() still works on the current row after an amount is
  // entered, so the row is put back.
  const uint32_t here = tmp_.eof() ? 0 : tmp_.recno();
  tmp_.scan([&](table::area& a) { t += a.get("vou_amt").number(); });
  if (here) tmp_.go(here);
  ui_->total->setText(QString::fromStdString(t.str(2)));
}

void cdnote::show_note(long long num) {
  // Number 0 stands for no note: shown_ is then empty, and set_editing leaves Modify and Delete
  // off.
  shown_ = num ? load_note(s_, kind_, num) : std::nullopt;
  auto& u = *ui_;
  if (shown_) {
    num_ = shown_->num;
    party_ = shown_->party;
    show_header(shown_->date);
    table::area& act = data::open(s_, "actmst");
    std::string name;
    data::set_order(act, "act_code");
    // The code is padded to the four places of the account key. A missing account leaves the name
    // blank.
    if (act.seek(value(base::padr(party_, 4)))) name = act.get("am_name").text();
    u.party->setText(platform::shown(name, act).trimmed());
    fill_tmpcd(s_, shown_->lines);
    rows_->reload();
    show_total();
  }
  set_editing(false);
}

void cdnote::add() {
  // Cancel, or a save with no amounts, returns to this note.
  before_add_ = shown_ ? shown_->num : 0;
  shown_.reset();
  adding_ = true;
  auto& u = *ui_;
  fill_tmpcd(s_);
  tmp_.append_blank();
  rows_->reload();
  u.total->setText("0");
  party_.clear();
  u.party->clear();
  // This number is only a proposal for the screen; save_note takes it again at the write, so the
  // saved one can be higher.
  num_ = next_note_number(s_, kind_);
  const base::date end = ctx().year.org_end;
  // Past the end of the year the note is dated on its last day, as long as the year has an end
  // date.
  show_header(!end.empty() && today_ > end ? end : today_);
  set_editing(true);
  u.modify->setEnabled(false);
  u.del->setEnabled(false);
  u.party->setFocus();
}

void cdnote::modify() {
  if (!shown_) return;
  adding_ = false;
  // A note whose voucher lines are missing has no rows, and the grid needs one to type into.
  if (tmp_.reccount() == 0) {
    tmp_.append_blank();
    rows_->reload();
  }
  set_editing(true);
  ui_->party->setFocus();
}

bool cdnote::party_left(Qt::Key k) {
  if (!editing_ || k == Qt::Key_Escape) return true;
  auto acc = quick_account(prog(), s_, this, ui_->party->text().toStdString(), true, true);
  // The account lookup works on other tables, so tmpcd is made the current one again, also when
  // nothing was chosen.
  s_.select("tmpcd");
  if (!acc) return false;
  // The code is what gets saved; the field itself shows only the account name.
  party_ = acc->first;
  ui_->party->setText(platform::shown(acc->second, *s_.find("actmst")).trimmed());
  return true;
}

bool cdnote::date_left(Qt::Key k) {
  if (!editing_ || k == Qt::Key_Escape) return true;
  const auto d = platform::typed_date(ui_->dated);
  const auto& y = ctx().year;
  // A year without a start date switches the range test off, but an unreadable date is still
  // refused.
  if (!d || (!y.org_fdt.empty() && (*d < y.org_fdt || *d > y.org_end))) {
    msg().alert(cd_out_of_year, " ");
    return false;
  }
  // Without a current cell the index is -1, which is taken as the first row. Its description is
  // filled in only when blank, with text such as "DEBIT NOTE NO. 5".
  const int row = std::max(0, ui_->list->currentIndex().row());
  if (rows_->go(row) && base::alltrim(tmp_.get("vou_desc").text()).empty()) {
    tmp_.replace("vou_desc", value(desc_text()));
    rows_->refresh_row(row);
  }
  return true;
}

bool cdnote::valid(const QString& field, int, const QString& text, Qt::Key k) {
  // Results of an earlier cell are dropped first, so store() cannot write them into another one.
  pending_account_.reset();
  pending_desc_.reset();
  if (!editing_) return true;
  if (field == "vou_acode") {
    // Only Enter looks the account up. After other keys store() writes the typed text in capitals.
    if (!enter_key(k)) return true;
    auto acc = quick_account(prog(), s_, this, text.toStdString(), true, true);
    s_.select("tmpcd");
    if (!acc) return false;
    pending_account_ = acc;
    return true;
  }
  if (field == "vou_desc") {
    std::string d = platform::stored(text, tmp_);
    // A blank description repeats the last one: after "FREIGHT" in one row, an empty entry in the
    // next gives "FREIGHT" again.
    if (base::alltrim(d).empty()) d = last_desc_;
    last_desc_ = base::rtrim(d);
    pending_desc_ = last_desc_;
    return true;
  }
  return true;
}

bool cdnote::store(int row, const QString& field, const QString& text) {
  if (!editing_ || !rows_->go(row)) return false;
  if (field == "vou_acode") {
    if (pending_account_) {
      tmp_.replace({{"vou_acode", value(pending_account_->first)},
                    {"name", value(pending_account_->second)}});
      // A row that already has a description keeps it when its account is changed.
      if (base::alltrim(tmp_.get("vou_desc").text()).empty())
        tmp_.replace("vou_desc", value(last_desc_));
    } else {
      tmp_.replace("vou_acode", value(base::upper(platform::stored(text, tmp_))));
    }
  } else if (field == "vou_desc") {
    tmp_.replace("vou_desc",
                 value(base::upper(pending_desc_ ? *pending_desc_ : platform::stored(text, tmp_))));
  } else if (field == "vou_amt") {
    // The base version is named outright because set_text of cdnote_rows calls store(), which
    // would recurse without end.
    if (!rows_->platform::area_rows::set_text(row, field, text)) return false;
    rows_->go(row);
    if (!tmp_.get("vou_amt").number().is_zero()) {
      show_total();
      // An amount in the last row opens a new blank one; an amount higher up just moves on to the
      // row below.
      if (row + 1 >= rows_->row_total()) {
        tmp_.append_blank();
        rows_->reload();
      }
      const int next = row + 1;
      // The move waits until the event loop runs again, so that the grid can finish the current
      // edit first. Column 1 is CODE, the first one that can be typed into.
      QTimer::singleShot(0, this, [this, next] {
        ui_->list->setFocus();
        ui_->list->setCurrentIndex(rows_->index(next, 1));
      });
    }
  } else {
    return false;
  }
  pending_account_.reset();
  pending_desc_.reset();
  rows_->refresh_row(row);
  return true;
}

bool cdnote::save() {
  if (!editing_) return false;
  cd_note_doc n;
  n.kind = kind_;
  n.num = num_;
  n.party = party_;
  // An unreadable date becomes an empty one, which is refused below when there is an amount to
  // write.
  n.date =
      platform::typed_date(ui_->dated).value_or(base::date());
  // Blank rows are taken along, including the last one waiting for input; with a zero amount they
  // are passed over by the checks and the voucher.
  tmp_.scan([&](table::area& a) {
    n.lines.push_back({base::alltrim(a.get("vou_acode").text()), base::rtrim(a.get("name").text()),
                       base::rtrim(a.get("vou_desc").text()), a.get("vou_amt").number()});
  });
  // This points into shown_, which must therefore stay unchanged until save_note has returned.
  const cd_note_doc* old = adding_ ? nullptr : (shown_ ? &*shown_ : nullptr);
  if (!n.total().is_zero()) {
    const auto& y = ctx().year;
    if (n.date.empty() || (!y.org_fdt.empty() && (n.date < y.org_fdt || n.date > y.org_end))) {
      msg().alert(cd_out_of_year, " ");
      return false;
    }
  }
  if (const std::string why = note_refusal(s_, n, old); !why.empty()) {
    msg().box(why, "", runtime::buttons::ok);
    return false;
  }
  const bool was_adding = adding_;
  const long long old_num = old ? old->num : 0;
  long long written = 0;
  try {
    ledger::postings p(s_, ctx());
    written = save_note(p, s_, n, old);
  } catch (const base::failure& e) {
    // Editing stays on after a failure, and tmpcd keeps the typed lines for another try.
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  s_.select("tmpcd");
  adding_ = false;
  if (written) {
    show_note(written);
  } else if (was_adding) {
    show_note(before_add_);  // nothing written: as after Cancel
  } else {
    // A modify that cleared every amount deleted the note: as after Delete.
    const auto nums = note_numbers(s_, kind_);
    // The next higher number is shown, else the highest left: with 1, 2 and 4 remaining, removing
    // 3 shows 4 and removing 5 also shows 4.
    auto after = std::upper_bound(nums.begin(), nums.end(), old_num);
    show_note(after != nums.end() ? *after : nums.empty() ? 0 : nums.back());
  }
  return written != 0;
}

void cdnote::cancel() {
  if (!editing_) return;
  // shown_ was emptied by add(), so an abandoned new note goes back to the one noted there, and an
  // abandoned change reloads the stored note.
  const long long back = adding_ ? before_add_ : (shown_ ? shown_->num : 0);
  adding_ = false;
  show_note(back);
}

void cdnote::remove() {
  if (editing_ || !shown_) return;
  if (!msg().ask(cd_sure_delete, "", runtime::choice::no)) return;
  // Deleting does not pass through note_refusal, so the lock of the period is tested here.
  if (voucher_entry::period_locked(s_, "JV", shown_->date)) {
    msg().box(locked_period, "", runtime::buttons::ok);
    return;
  }
  const long long gone = shown_->num;
  try {
    ledger::postings p(s_, ctx());
    delete_note(p, s_, *shown_);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    return;
  }
  s_.select("tmpcd");
  const auto nums = note_numbers(s_, kind_);
  auto after = std::upper_bound(nums.begin(), nums.end(), gone);
  // With no note left there is nothing for show_note to load, so the fields and the grid are
  // emptied by hand.
  if (after == nums.end() && nums.empty()) {
    shown_.reset();
    fill_tmpcd(s_);
    rows_->reload();
    ui_->party->clear();
    ui_->num->clear();
    ui_->dated->clear();
    ui_->total->setText("0");
    set_editing(false);
    return;
  }
  show_note(after != nums.end() ? *after : nums.back());
}

// -1 prior, +1 next, -2 top, +2 last.
void cdnote::move_among(int step) {
  if (editing_) return;
  const auto nums = note_numbers(s_, kind_);
  if (nums.empty()) return;
  const long long at = shown_ ? shown_->num : 0;
  long long to = at;
  if (step == -2) to = nums.front();
  if (step == 2) to = nums.back();
  if (step == 1) {
    // Both searches rely on the numbers being in ascending order. Among 2, 5 and 9, next from 5
    // gives 9 and next from 9 stays there; with no note shown it starts at 2.
    auto it = std::upper_bound(nums.begin(), nums.end(), at);
    to = it != nums.end() ? *it : (at ? at : nums.back());
  }
  if (step == -1) {
    // The first number not below the current one is found, and the one before it taken: from 5
    // that is 2, and from 2 it stays at 2.
    auto it = std::lower_bound(nums.begin(), nums.end(), at);
    to = it != nums.begin() ? *std::prev(it) : (at ? at : nums.front());
  }
  show_note(to);
}

void cdnote::next() { move_among(1); }
void cdnote::prior() { move_among(-1); }
void cdnote::top() { move_among(-2); }
void cdnote::last() { move_among(2); }

void cdnote::print() {
  if (editing_ || !prog().forms().has(names::cdntprn.text)) return;
  prog().forms().open(names::cdntprn, this, std::string(1, kind_));
  // The note the dialog found last.
  table::area& cd = data::open(s_, "cd_note");
  // The note shown before remains the answer when cd_note stands on no usable row of this kind.
  long long num = shown_ ? shown_->num : 0;
  if (!cd.eof() && !cd.deleted() && cd.get("cd_type").text() == std::string(1, kind_))
    num = cd.get("cd_num").number().to_ll();
  s_.select("tmpcd");
  // The dialog may have filled tmpcd with another note's lines, so the whole display is loaded
  // again.
  show_note(num);
}

void cdnote::leave() {
  if (editing_) return;
  accept();
}

// --- cdntprn

cdntprn::cdntprn(platform::program& prog, table::session& s, const std::string& kind,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      kind_(kind == "C" ? 'C' : 'D'),
      ui_(std::make_unique<Ui::cdntprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.heading->setText(kind_ == 'C' ? "CREDIT NOTE PRINTING" : "DEBIT NOTE PRINTING");
  table::area& cd = data::open(s_, "cd_note");
  // The dialog starts with the note the calling form left current in cd_note, provided it is of
  // the same kind.
  if (!cd.eof() && !cd.deleted() && cd.get("cd_type").text() == std::string(1, kind_)) {
    const long long num = cd.get("cd_num").number().to_ll();
    u.number->setText(QString::number(num));
    found_ = load_note(s_, kind_, num);
  }
  field(u.number, {[this](Qt::Key k) { return number_left(k); }, {}, true});
  on_click(u.screen, [this] { screen(); });
  on_click(u.close_button, [this] { reject(); });
  set_cancel(u.close_button);
}

cdntprn::~cdntprn() = default;

bool cdntprn::number_left(Qt::Key k) {
  if (k == Qt::Key_Escape) return true;
  const long long num = decimal::val(ui_->number->text().trimmed().toStdString()).to_ll();
  // Text that gives zero or less is treated like a number that was not found. A refused number
  // leaves found_ as it was.
  auto n = num > 0 ? load_note(s_, kind_, num) : std::nullopt;
  if (!n) {
    msg().alert(cd_not_found, " ");
    return false;
  }
  found_ = std::move(n);
  fill_tmpcd(s_, found_->lines);
  return true;
}

void cdntprn::screen() {
  if (!found_) {
    msg().alert(cd_not_found, " ");
    return;
  }
  // The report reads its lines from tmpcd, and a note taken over by the constructor has not been
  // put there yet.
  fill_tmpcd(s_, found_->lines);
  const platform::report_document doc =
      note_report(s_, *found_, ctx().company.org_name, platform::layout_folder());
  // The note stays current in cd_note for the form that opened the dialog.
  load_note(s_, kind_, found_->num);
  platform::preview_report(doc, "cdntprn", this);
}

}  // namespace vemo::entry
