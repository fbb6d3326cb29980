/*
 * The windows of the cheque module: bank setup, cheque entry, single and range printing, the back
 * side and the cheque list. The two entry forms share one pattern: `at_` is the record number
 * shown (0 for a blank form), show_row rereads the table and returns to viewing, and enable sets
 * the boxes and buttons from `mode_`. The rules run as each box is left may refuse the move or
 * fill neighbouring boxes; Save then collects the boxes, writes the row and shows it again.
 * Printing reads saved rows and hands a finished document to the outputs.
 */
#include "ledger/cheques/forms/cheques.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/cheques/names.h"
#include "ledger/cheques/prints.h"
#include "ledger/document.h"
#include "ledger/receipts/prints.h"
#include "ledger/receipts/records.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "ui_chqback.h"
#include "ui_chqiss.h"
#include "ui_chqlist.h"
#include "ui_chqprn.h"
#include "ui_chqsetup.h"
#include "ui_mulchprn.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::cheques {

using base::alltrim;
using base::decimal;
using table::value;

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
// Trims and uppercases, so typed codes compare equal to the uppercased codes in the tables.
std::string text_of(const QLineEdit* e) { return base::upper(e->text().trimmed().toStdString()); }
// Text that is no date comes back as an empty date, which callers must test for.
base::date date_of(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
// Today, but no later than the end of the year: ten days past the end gives the end itself.
// org_end counts before org_tdt when it is filled. A day before the year's start is not moved.
base::date today_in_year(const runtime::context& ctx) {
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  const base::date t = base::date::today();
  return !end.empty() && t > end ? end : t;
}
// The cheque's amount as the box holds it (grouping commas allowed); 0 when it does not read.
decimal amount_of(const QLineEdit* e) {
  return platform::field_entry::number_of(e->text()).value_or(decimal());
}

// The box is the validator's parent, so Qt deletes the two together.
void date_field(QLineEdit* e) {
  e->setValidator(new platform::field_entry(platform::field_kind::date, e));
}
// Keeps the order of setup_rows, so a position picked here also fits that list.
std::vector<bank> set_up_banks(table::session& s) {
  std::vector<bank> out;
  for (auto& [r, b] : setup_rows(s)) out.push_back({b.bcode, b.bname});
  return out;
}
// An account by its code typed in full, else the picker on the text.
std::optional<std::pair<std::string, std::string>> account(platform::form& f, table::session& s,
                                                           const std::string& t) {
  // The picker hands back its choice through the record pointer of this same actmst area, so the
  // row is read from wherever the pointer stands after it closes.
  table::area& act = open_table(s, "actmst", table::disk());
  if (uint32_t r = t.empty() ? 0 : row_of_code(act, "act_code", t)) {
    act.go(r);
  } else {
    // With no picker registered an unknown code gives nothing, and the calling rule refuses to
    // leave the box.
    if (!f.prog().forms().has(names::actlst)) return std::nullopt;
    f.prog().forms().open(names::actlst, &f, t);
    // End of file or a deleted row after the picker means that no account was chosen.
    if (act.eof() || act.deleted()) return std::nullopt;
  }
  return std::make_pair(alltrim(act.text("am_code")), alltrim(act.text("am_name")));
}

}  // namespace

platform::report_document cheque_document(table::session& s, const cheque& c,
                                          const bank_setup& b, const std::string& org_name) {
  std::string wanted = cheque_layout(b.bcode);
  // A layout file may hold nothing but {"use": "<name>"}, which sends the search on to another
  // layout. With CHQPNB pointing to CHQSBI, the first pass reads CHQPNB and the second runs
  // CHQSBI. Five files are read at most, so layouts that point at each other end in the failure
  // below instead of looping.
  for (int hop = 0; hop < 5; ++hop) {
    const auto file = platform::find_layout(platform::layout_folder(), wanted);
    if (!file) throw base::failure("Report layout " + wanted + " is not found");
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing without exceptions: text that is not JSON gives a value that is no object, so it
    // falls through to the layout parser, which gets the raw text. The size test keeps a full
    // layout that merely has a "use" key from being taken for a redirection.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object() && j.size() == 1 && j.contains("use") && j["use"].is_string()) {
      wanted = j["use"].get<std::string>();
      continue;
    }
    auto vars = handover(c, b);
    vars["ORG_NAME"] = value(org_name);
    platform::report_input input;
    table::area& drv = cheque_driver(s);
    input.cursor = &drv;
    input.variables = vars;
    return platform::run_report(platform::report_layout::parse(text.str(), wanted), input);
  }
  throw base::failure("Report layout " + cheque_layout(b.bcode) + " uses too many others");
}

// The result is a position in `banks`, so the caller must keep that list unchanged until it has
// used it. An empty list returns nothing without opening a window.
std::optional<int> pick_bank(platform::form& f, const std::vector<bank>& banks) {
  std::vector<platform::choice> choices;
  for (const bank& b : banks) choices.push_back({q(bank_line(b.code, b.name))});
  if (choices.empty()) return std::nullopt;
  platform::choice_list list(f.prog(), "List of Bank", choices, 0, &f);
  // The lines are padded with blanks into columns, which line up only in a fixed-width font.
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  list.list()->setFont(font);
  return list.choose();
}

// --- chqprn

chqprn::chqprn(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::chqprn>()) {
  ui_->setupUi(this);
  setModal(true);
  // Done as the launcher opens, so the forms reached from its buttons find both tables with their
  // columns.
  ensure_tables(sv.session, ctx().year.org_path);
  link(ui_->setup, names::chqsetup);
  link(ui_->issue, names::chqiss);
  on_click(ui_->exit, [this] { close(); });
  set_cancel(ui_->exit);
}

// Destructors are defined here, not in the header, because unique_ptr needs the complete Ui type
// to delete it.
chqprn::~chqprn() = default;

// --- chqsetup

chqsetup::chqsetup(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::chqsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  data::open_if_exists(sv_.session, "actmst");
  data::open_if_exists(sv_.session, "chqmst");
  for (QLineEdit* e : {u.code, u.acode, u.stamp, u.post}) platform::upper_as_typed(e);
  // Each rule passes while viewing, since the boxes then only show a saved row. Escape skips the
  // rules, so a half-typed box cannot keep the user from cancelling.
  field(u.code, {.valid = [this](Qt::Key) { return mode_ == mode::viewing || code_left(); },
                 .skip_valid_on_escape = true});
  field(u.acode, {.valid = [this](Qt::Key) { return mode_ == mode::viewing || acode_left(); },
                  .skip_valid_on_escape = true});
  field(u.stamp, {.valid = [this](Qt::Key) { return mode_ == mode::viewing || yn_left(true); },
                  .skip_valid_on_escape = true});
  field(u.post, {.valid = [this](Qt::Key) { return mode_ == mode::viewing || yn_left(false); },
                 .skip_valid_on_escape = true});
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // Opens on the latest setup in entry order, or blank when there is none.
  const auto rows = setup_rows(sv_.session);
  show_row(rows.empty() ? 0 : rows.back().first);
}

chqsetup::~chqsetup() = default;

// `at_` is cleared first and set only when the row is still live, so a row deleted meanwhile shows
// as a blank form and not as stale data.
void chqsetup::show_row(uint32_t row) {
  auto& u = *ui_;
  at_ = 0;
  bank_setup b;
  for (auto& [r, x] : setup_rows(sv_.session))
    if (r == row) at_ = r, b = x;
  // A default bank_setup carries "Y" and "N" for Stamp and Post; the explicit empties keep those
  // off a blank form.
  if (!at_) b = bank_setup{"", "", "", "", "", "", "", ""};
  u.code->setText(q(b.bcode));
  u.bname->setText(q(b.bname));
  u.acode->setText(q(b.bk_acode));
  u.acname->setText(q(b.bk_name));
  u.acno->setText(q(b.bk_acno));
  u.stamp->setText(q(b.bk_stamp));
  u.auth->setText(q(b.bk_auth));
  u.post->setText(q(b.bk_post));
  mode_ = mode::viewing;
  enable();
}

// bname and acname are not switched here: they are filled by the leave rules of the code boxes,
// not by typing.
void chqsetup::enable() {
  auto& u = *ui_;
  const bool view = mode_ == mode::viewing;
  for (QLineEdit* e : {u.code, u.acode, u.acno, u.stamp, u.auth, u.post}) e->setEnabled(!view);
  for (QPushButton* b : {u.add, u.edit, u.del, u.next, u.prior, u.exit}) b->setEnabled(view);
  u.save->setEnabled(!view);
  u.cancel->setEnabled(!view);
  // Comes after the enabling, as Qt gives no focus to a disabled box.
  if (!view) u.code->setFocus();
}

// `at_` keeps the row shown before, so Cancel can return to it; save tells the new row by the
// mode, not by `at_`.
void chqsetup::add() {
  auto& u = *ui_;
  for (QLineEdit* e : {u.code, u.bname, u.acode, u.acname, u.acno, u.stamp, u.auth, u.post})
    e->clear();
  mode_ = mode::adding;
  enable();
}

// The pick list is built from `rows` in the same order, so the position picked leads straight to
// the record number.
void chqsetup::edit() {
  const auto rows = setup_rows(sv_.session);
  std::vector<bank> banks;
  for (auto& [r, b] : rows) banks.push_back({b.bcode, b.bname});
  const auto i = pick_bank(*this, banks);
  if (!i) return;
  show_row(rows[static_cast<size_t>(*i)].first);
  // Set after show_row, which always puts the form back to viewing.
  mode_ = mode::editing;
  enable();
}

void chqsetup::remove() {
  if (!at_) return;
  if (msg().box(delete_setup_question, "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  delete_setup(sv_.session, at_);
  // Falls back to the nearest live row before the deleted one: with rows 2, 4 and 5, deleting 4
  // shows 2. When the first goes, `before` stays 0 and the form is blank.
  uint32_t before = 0;
  for (auto& [r, b] : setup_rows(sv_.session))
    if (r < at_) before = r;
  show_row(before);
}

// Steps by record number, so gaps left by deletions do not matter. With rows 2 and 4 the button
// goes from 2 to 4, then to a blank form, and from there back to 4.
void chqsetup::next() {
  const auto rows = setup_rows(sv_.session);
  if (rows.empty()) return;
  if (!at_) return show_row(rows.back().first);
  for (auto& [r, b] : rows)
    if (r > at_) return show_row(r);
  show_row(0);
}

// Rows come in rising order, so the last one assigned in the loop is the nearest below. On the
// first row it stays there; from a blank form it goes to the last.
void chqsetup::prior() {
  const auto rows = setup_rows(sv_.session);
  uint32_t to = rows.empty() ? 0 : rows.front().first;
  for (auto& [r, b] : rows)
    if (at_ && r < at_) to = r;
  if (!at_ && !rows.empty()) to = rows.back().first;
  show_row(to);
}

// A code outside the fixed list opens that list, and leaving it without a choice refuses the move.
// The name box is filled from the list either way.
bool chqsetup::code_left() {
  auto& u = *ui_;
  const bank* b = listed_bank(text_of(u.code));
  if (!b) {
    const auto i = pick_bank(*this, bank_list());
    if (!i) return false;
    b = &bank_list()[static_cast<size_t>(*i)];
  }
  u.code->setText(q(b->code));
  u.bname->setText(q(b->name));
  // Checked early only when adding. While editing, the row's own code would be found here, so that
  // case is left to save_setup, which knows the row to pass over.
  if (mode_ == mode::adding && find_setup(sv_.session, b->code)) {
    msg().box(bank_twice, "", runtime::buttons::ok);
    return false;
  }
  return true;
}

// Writes back the code and name from actmst, so both boxes agree with the account even when it
// came from the picker.
bool chqsetup::acode_left() {
  auto& u = *ui_;
  const auto a = account(*this, sv_.session, text_of(u.acode));
  if (!a) return false;
  u.acode->setText(q(a->first));
  u.acname->setText(q(a->second));
  return true;
}

bool chqsetup::yn_left(bool stamp) {
  const std::string t = text_of(stamp ? ui_->stamp : ui_->post);
  if (t == "Y" || t == "N") return true;
  msg().box(stamp ? stamp_yn : post_yn, "", runtime::buttons::ok);
  return false;
}

// Boxes are matched to bank_setup's fields by position. If save_setup refuses, it throws before
// show_row is reached, so the typed values and the mode remain.
void chqsetup::save() {
  auto& u = *ui_;
  bank_setup b{text_of(u.code),    u.bname->text().toStdString(), text_of(u.acode),
               u.acname->text().toStdString(), u.acno->text().trimmed().toStdString(),
               text_of(u.stamp),   u.auth->text().trimmed().toStdString(), text_of(u.post)};
  const uint32_t row = save_setup(sv_.session, b, mode_ == mode::editing ? at_ : 0);
  show_row(row);
}

// Rereads the row from the table, which drops what was typed and ends the entry mode.
void chqsetup::cancel() { show_row(at_); }

// --- chqiss

chqiss::chqiss(platform::program& prog, platform::services& sv, receipt_outputs out,
               QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::chqiss>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  for (const char* t : {"setup", "actmst", "chqmst", "chqdet", "vou_mst", "vou_trn"})
    data::open_if_exists(s, t);
  for (QLineEdit* e : {u.bank, u.pcode, u.acpay, u.narration, u.pdesc}) platform::upper_as_typed(e);
  date_field(u.date);
  auto* amount = new platform::field_entry(platform::field_kind::number, u.amount);
  amount->set_width(12, 2);  // pamt N(12,2)
  u.amount->setValidator(amount);
  // Wraps a member rule for a box so that it is asked only while adding or editing.
  auto valid = [this](QWidget* w, bool (chqiss::*rule)()) {
    field(w, {.valid = [this, rule](Qt::Key) { return mode_ == mode::viewing || (this->*rule)(); },
              .skip_valid_on_escape = true});
  };
  valid(u.bank, &chqiss::bank_left);
  valid(u.date, &chqiss::date_left);
  valid(u.chqno, &chqiss::number_left);
  // The payee rule runs first because it may fill the name box. Only when a forward key was
  // pressed and a name is there does the focus jump over the name to the amount; a mouse click or
  // a backward key moves as usual, and an empty name is visited next.
  field(u.pcode, {.valid =
                      [this](Qt::Key k) {
                        if (mode_ == mode::viewing) return true;
                        if (!payee_left()) return false;
                        const bool on = k == Qt::Key_Return || k == Qt::Key_Enter ||
                                        k == Qt::Key_Tab || k == Qt::Key_Down;
                        if (!on || ui_->pdesc->text().trimmed().isEmpty()) return true;
                        // The payee's name is proposed: the amount is typed next.
                        ui_->amount->setFocus(Qt::TabFocusReason);
                        return false;  // the focus is placed
                      },
                  .skip_valid_on_escape = true});
  valid(u.pdesc, &chqiss::name_left);
  valid(u.amount, &chqiss::amount_left);
  valid(u.acpay, &chqiss::acpay_left);
  // The narration shares the amount's rule, so the amount is checked once more on the way to Save.
  valid(u.narration, &chqiss::amount_left);
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.exit, [this] { close(); });
  on_click(u.print, [this] { print(); });
  on_click(u.back, [this] { back_side(); });
  on_click(u.find, [this] { find(); });
  on_click(u.repost, [this] { repost(); });
  link(u.list, names::chqlist);
  link(u.multi, names::mulchprn);
  u.find->setEnabled(prog.forms().has(names::findchq));
  // Hides the button for other users; repost asks for the same name again before it runs.
  u.repost->setVisible(alltrim(ctx().user.user_name) == "ADMINISTRATOR");
  u.preview_after->setChecked(alltrim(data::setting(s, "setup", "chq_prev")) == "Y");
  // Bound to clicked, which Qt sends for a user's action but not for setChecked, so showing the
  // stored setting never writes it back.
  on(u.preview_after, &QCheckBox::clicked, [this](bool on) {
    table::area* st = data::open_if_exists(sv_.session, "setup");
    if (!st || st->column("chq_prev") < 0) return;
    posting p(sv_.session);
    table::area& a = p.table("setup");
    a.go_top();
    // The choice is kept in the first row of setup; with no row there is nothing to update and
    // nothing is posted.
    if (a.eof()) return;
    document doc;
    doc.balances = doc.stock = false;
    table_writes w{"setup"};
    w.updates.emplace_back(a.recno(), table::changes{{"chq_prev", value(on ? "Y" : "N")}});
    doc.tables.push_back(std::move(w));
    p.post(doc);
  });
  const auto rows = cheque_rows(s);
  show_row(rows.empty() ? 0 : rows.back().first);
}

chqiss::~chqiss() = default;

void chqiss::show_row(uint32_t row) {
  auto& u = *ui_;
  at_ = 0;
  cheque c;
  // Emptied so that a form without a cheque shows no A/c payee mark of its own.
  c.pacpay.clear();
  for (auto& [r, x] : cheque_rows(sv_.session))
    if (r == row) at_ = r, c = x;
  // The row as it was when shown. save and remove hand it on with the record number, so it must
  // come from the same load as the boxes and is reset when no row is found.
  shown_ = {};
  if (at_) {
    table::area& d = open_table(sv_.session, "chqdet", table::disk());
    d.go(at_);
    shown_ = shown_of(d);
  }
  // Number and amount boxes stay empty on a blank form, where the fields of an empty cheque would
  // otherwise show as figures.
  u.sno->setText(at_ ? QString::number(c.cno) : QString());
  u.bank->setText(q(c.dbcode));
  u.bankname->setText(q(c.dbkname));
  u.date->setText(c.pdate.empty() ? QString() : q(c.pdate.dmy()));
  u.chqno->setText(at_ ? QString::number(c.pchqno) : QString());
  u.pcode->setText(q(c.pcode));
  u.pdesc->setText(q(c.pdesc));
  u.pdesc->setCursorPosition(0);  // a long name shown from its start
  u.amount->setText(at_ ? q(c.pamt.str(2)) : QString());
  u.acpay->setText(q(c.pacpay));
  u.narration->setText(q(c.chq_narr));
  mode_ = mode::viewing;
  enable();
}

// Reads the amount box as well as the mode, so the boxes must be filled or cleared before it is
// called.
void chqiss::enable() {
  auto& u = *ui_;
  const bool view = mode_ == mode::viewing;
  for (QLineEdit* e :
       {u.bank, u.date, u.chqno, u.pcode, u.pdesc, u.amount, u.acpay, u.narration})
    e->setEnabled(!view);
  for (QPushButton* b : {u.add, u.edit, u.del, u.next, u.prior, u.exit, u.print, u.back})
    b->setEnabled(view);
  u.list->setEnabled(view && prog().forms().has(names::chqlist));
  // Editing a cheque of 500.00 can be saved at once. A new one starts with an empty amount, so
  // Save stays off until amount_left accepts a figure.
  u.save->setEnabled(!view && amount_of(u.amount).sign() > 0);
  u.cancel->setEnabled(!view);
  // Esc is Exit while viewing, Cancel while entering: that one past any refusing field.
  set_cancel(view ? u.exit : u.cancel, !view);
  if (!view) u.bank->setFocus();
}

// Tells the user and returns true when vou_trn already has its book-closing entries; add, edit and
// remove then stop before changing anything.
bool chqiss::closed_books() {
  if (!receipts::book_closing_exists(open_table(sv_.session, "vou_trn", table::disk())))
    return false;
  msg().alert(receipts::book_closed1, receipts::book_closed2);
  return true;
}

void chqiss::add() {
  if (closed_books()) return;
  auto& u = *ui_;
  for (QLineEdit* e :
       {u.bank, u.bankname, u.chqno, u.pcode, u.pdesc, u.amount, u.narration})
    e->clear();
  // The serial is shown now and read back from this box by taken.
  u.sno->setText(QString::number(next_serial(sv_.session)));
  u.date->setText(q(today_in_year(ctx()).dmy()));
  u.acpay->setText("Y");
  // bank_left takes 0 as "no number yet" and then proposes one for the bank.
  u.chqno->setText("0");
  mode_ = mode::adding;
  enable();
}

// Works on the boxes and `shown_` as show_row left them; nothing is reread here.
void chqiss::edit() {
  if (!at_ || closed_books()) return;
  mode_ = mode::editing;
  enable();
}

void chqiss::remove() {
  if (!at_ || closed_books()) return;
  if (msg().box("Are You Sure to Delete", "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  delete_cheque(sv_.session, ctx(), at_, shown_);
  // Shows the nearest cheque before the deleted one, or a blank form when it was the first.
  uint32_t before = 0;
  for (auto& [r, c] : cheque_rows(sv_.session))
    if (r < at_) before = r;
  show_row(before);
}

// Goes past the last cheque to a blank form, and from a blank form back to the last.
void chqiss::next() {
  const auto rows = cheque_rows(sv_.session);
  if (rows.empty()) return;
  if (!at_) return show_row(rows.back().first);
  for (auto& [r, c] : rows)
    if (r > at_) return show_row(r);
  show_row(0);
}

// Stops at the first cheque, and from a blank form goes to the last.
void chqiss::prior() {
  const auto rows = cheque_rows(sv_.session);
  uint32_t to = rows.empty() ? 0 : rows.front().first;
  for (auto& [r, c] : rows)
    if (at_ && r < at_) to = r;
  if (!at_ && !rows.empty()) to = rows.back().first;
  show_row(to);
}

// Only banks with a setup row are accepted, not the whole fixed list, because printing takes its
// layout from the setup. An unknown code offers the banks set up; with none, the rule refuses with
// a message.
bool chqiss::bank_left() {
  auto& u = *ui_;
  bank_setup b;
  if (!find_setup(sv_.session, text_of(u.bank), &b)) {
    const auto banks = set_up_banks(sv_.session);
    if (banks.empty()) {
      msg().box(no_bank_set_up, "", runtime::buttons::ok);
      return false;
    }
    const auto i = pick_bank(*this, banks);
    if (!i) return false;
    find_setup(sv_.session, banks[static_cast<size_t>(*i)].code, &b);
  }
  u.bank->setText(q(b.bcode));
  u.bankname->setText(q(b.bname));
  // Proposes a number only for a new cheque whose box is still 0 or unreadable, so a number
  // already typed is kept.
  if (mode_ == mode::adding && u.chqno->text().trimmed().toLongLong() == 0)
    u.chqno->setText(QString::number(proposed_number(sv_.session, b.bcode)));
  return true;
}

bool chqiss::date_left() {
  const base::date d = date_of(ui_->date);
  cheque c;
  c.pchqno = 1;
  c.pdate = d;
  std::string why = d.empty() ? enter_date : "";
  if (why.empty()) {
    // The same choice of year end as in today_in_year, so the date that add proposes is not past
    // the limit tested here. Both ends of the year are allowed.
    const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
    if (d < ctx().year.org_fdt || d > end) why = out_of_year;
  }
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Text that is no number converts to 0 and is refused along with zero and negatives.
bool chqiss::number_left() {
  const long long n = ui_->chqno->text().trimmed().toLongLong();
  if (n <= 0) {
    msg().box(enter_number, "", runtime::buttons::ok);
    return false;
  }
  // Looked up within the bank in the bank box, so two banks may use the same number. Skipped while
  // editing, where the cheque would find itself.
  if (mode_ == mode::adding)
    if (auto o = issued(sv_.session, text_of(ui_->bank), n)) {
      msg().box(issued_message(*o), "", runtime::buttons::ok);
      return false;
    }
  return true;
}

bool chqiss::payee_left() {
  auto& u = *ui_;
  const auto a = account(*this, sv_.session, text_of(u.pcode));
  if (!a) return false;
  // A scratch cheque carrying only what propose_payee works on: the account, the name and the
  // payee mark as typed. Its name and mark go back to the boxes afterwards.
  cheque c;
  c.pcode = a->first;
  c.pdesc = u.pdesc->text().trimmed().toStdString();
  c.pacpay = text_of(u.acpay);
  propose_payee(sv_.session, ctx().company.org_cc.empty() ? "0001" : alltrim(ctx().company.org_cc),
                c);
  u.pcode->setText(q(c.pcode));
  u.pdesc->setText(q(c.pdesc));
  u.pdesc->setCursorPosition(0);  // a long name shown from its start
  u.acpay->setText(q(c.pacpay));
  return true;
}

bool chqiss::name_left() {
  if (!ui_->pdesc->text().trimmed().isEmpty()) return true;
  msg().box(enter_party, "", runtime::buttons::ok);
  return false;
}

// An amount that does not read counts as zero and is refused. Passing is what switches Save on for
// a new cheque.
bool chqiss::amount_left() {
  const decimal a = amount_of(ui_->amount);
  if (a.is_zero()) {
    msg().box(enter_amount, "", runtime::buttons::ok);
    return false;
  }
  ui_->save->setEnabled(true);
  return true;
}

bool chqiss::acpay_left() {
  const std::string t = text_of(ui_->acpay);
  if (t == "Y" || t == "N") return true;
  msg().box(payee_yn, "", runtime::buttons::ok);
  return false;
}

// Codes, mark and narration go through text_of and are uppercased here; the names are taken as the
// boxes hold them. An unreadable date comes out empty.
cheque chqiss::taken() const {
  auto& u = *ui_;
  cheque c;
  c.cno = u.sno->text().toLongLong();
  c.dbcode = text_of(u.bank);
  c.dbkname = u.bankname->text().toStdString();
  c.pdate = date_of(u.date);
  c.pchqno = u.chqno->text().trimmed().toLongLong();
  c.pcode = text_of(u.pcode);
  c.pdesc = u.pdesc->text().trimmed().toStdString();
  // Rounded to the two decimals that pamt holds, so the zero test in save sees the figure to be
  // stored: 0.004 becomes 0.00 and is turned down.
  c.pamt = base::round(amount_of(u.amount), 2);
  c.pacpay = text_of(u.acpay);
  c.chq_narr = text_of(u.narration);
  return c;
}

void chqiss::save() {
  const cheque c = taken();
  if (c.pamt.is_zero()) {
    msg().box(nil_amount, "", runtime::buttons::ok);
    return;
  }
  // Row 0 with an empty snapshot means a new cheque; an edit passes the record number and the row
  // as it was shown.
  const save_result r = save_cheque(sv_.session, ctx(), c, mode_ == mode::editing ? at_ : 0,
                                      mode_ == mode::editing ? shown_ : shown_row{});
  // Must come before print, which prints the cheque that `at_` points to.
  show_row(r.row);
  if (ui_->preview_after->isChecked()) print();
}

void chqiss::cancel() { show_row(at_); }

// Prints the saved row, not the boxes. The bank's setup is looked up again, since it may have been
// deleted after the cheque was entered.
void chqiss::print() {
  if (!at_) return;
  const cheque c = cheque_at(sv_.session, at_);
  bank_setup b;
  if (!find_setup(sv_.session, c.dbcode, &b)) {
    msg().box(no_cheque_setup, "", runtime::buttons::ok);
    return;
  }
  out_.preview(cheque_document(sv_.session, c, b, ctx().company.org_name),
               receipts::preview_title);
}

// The setup is only tested for being there; the back side form itself works from the payee's code.
void chqiss::back_side() {
  if (!at_) return;
  const cheque c = cheque_at(sv_.session, at_);
  if (!find_setup(sv_.session, c.dbcode)) {
    msg().box(no_cheque_setup, "", runtime::buttons::ok);
    return;
  }
  chqback f(prog(), sv_, out_, c.pcode, this);
  f.launch();
}

void chqiss::find() {
  prog().forms().open(names::findchq, this);
  // The search form answers through chqdet's record pointer. At end of file or on a deleted row
  // the cheque on show stays.
  table::area& d = data::open(sv_.session, "chqdet");
  if (!d.eof() && !d.deleted()) show_row(d.recno());
}

void chqiss::repost() {
  if (alltrim(ctx().user.user_name) != "ADMINISTRATOR") {
    msg().box(not_admin, "", runtime::buttons::ok);
    return;
  }
  if (msg().box(repost_question, "", runtime::buttons::yes_no, runtime::icon::question,
                runtime::choice::no) != runtime::choice::yes)
    return;
  msg().wait("Re-Posting .......");
  repost_cheques(sv_.session, ctx());
  msg().wait_done();
}

// --- mulchprn

mulchprn::mulchprn(platform::program& prog, platform::services& sv, receipt_outputs out,
                   QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::mulchprn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  field(u.from, {.valid = [this](Qt::Key) { return number_left(false); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return number_left(true); },
               .skip_valid_on_escape = true});
  on_click(u.select, [this] { select(); });
  on_click(u.preview, [this] { run(false); });
  on_click(u.print, [this] { run(true); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // Both stay off until select has chosen a bank, as run needs it for the range and the layout.
  u.preview->setEnabled(false);
  u.print->setEnabled(false);
}

mulchprn::~mulchprn() = default;

// Keeps a copy of the setup, so a later change to it is seen only after choosing the bank again.
// With no bank set up, pick_bank returns nothing and the form stays as it was.
void mulchprn::select() {
  const auto banks = set_up_banks(sv_.session);
  const auto i = pick_bank(*this, banks);
  if (!i) return;
  bank_setup b;
  find_setup(sv_.session, banks[static_cast<size_t>(*i)].code, &b);
  bank_ = b;
  ui_->bank->setText(q(b.bname));
  ui_->preview->setEnabled(true);
  ui_->print->setEnabled(true);
  ui_->from->setFocus();
}

// Both ends are always passed; `last` tells which of the two boxes is being left.
bool mulchprn::number_left(bool last) {
  const std::string why = range_refusal(ui_->from->text().toStdString(),
                                        ui_->to->text().toStdString(), last);
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Both ends are tested again, as either may have changed since it was last left. The cheques go
// out one document at a time, and since all belong to one bank they share a layout: if it is
// missing, the first cheque throws before anything is sent.
void mulchprn::run(bool printer) {
  if (!bank_ || !number_left(false) || !number_left(true)) return;
  for (auto& [r, c] : range_of(sv_.session, bank_->bcode, ui_->from->text().trimmed().toLongLong(),
                               ui_->to->text().trimmed().toLongLong())) {
    const auto doc = cheque_document(sv_.session, c, *bank_, ctx().company.org_name);
    if (printer)
      out_.print(doc);
    else
      out_.preview(doc, receipts::preview_title);
  }
}

// --- chqback

chqback::chqback(platform::program& prog, platform::services& sv, receipt_outputs out,
                 const std::string& pcode, QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), pcode_(pcode),
      ui_(std::make_unique<Ui::chqback>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.heading, u.name, u.bank, u.acno, u.ifsc, u.branch})
    platform::upper_as_typed(e);
  // Starts from the details held for this payee code; the heading is left for the user to type.
  const back_side b = back_side_of(sv_.session, pcode_);
  u.name->setText(q(b.name));
  u.bank->setText(q(b.bank));
  u.acno->setText(q(b.acno));
  u.ifsc->setText(q(b.ifsc));
  u.branch->setText(q(b.branch));
  on_click(u.print_exit, [this] { print_exit(); });
  // The only way out by button is also the Esc button, so Esc stores and previews as well.
  set_cancel(u.print_exit);
}

chqback::~chqback() = default;

void chqback::print_exit() {
  auto& u = *ui_;
  back_side b;
  b.heading = text_of(u.heading);
  b.name = text_of(u.name);
  b.bank = text_of(u.bank);
  b.acno = text_of(u.acno);
  b.ifsc = text_of(u.ifsc);
  b.branch = text_of(u.branch);
  // Stored before the layout runs, so the typed details are kept even if the preview fails.
  store_back_side(sv_.session, pcode_, b);
  table::area& drv = cheque_driver(sv_.session);
  out_.preview(receipts::run_layout("chqback", "chqback1", drv, back_side_variables(b)),
               receipts::preview_title);
  close();
}

// --- chqlist

chqlist::chqlist(platform::program& prog, platform::services& sv, receipt_outputs out,
                 QWidget* parent)
    : form(prog, parent), sv_(sv), out_(std::move(out)), ui_(std::make_unique<Ui::chqlist>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  date_field(u.from);
  date_field(u.to);
  // Proposes the year from its first day up to today, or to its end once that has passed.
  u.from->setText(q(ctx().year.org_fdt.dmy()));
  u.to->setText(q(today_in_year(ctx()).dmy()));
  field(u.from, {.valid = [this](Qt::Key) { return date_left(false); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return date_left(true); },
               .skip_valid_on_escape = true});
  on_click(u.select, [this] { select(); });
  on_click(u.preview, [this] { preview(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // Off until a bank is chosen, because the list is made for one bank.
  u.preview->setEnabled(false);
}

chqlist::~chqlist() = default;

void chqlist::select() {
  const auto banks = set_up_banks(sv_.session);
  const auto i = pick_bank(*this, banks);
  if (!i) return;
  bank_setup b;
  find_setup(sv_.session, banks[static_cast<size_t>(*i)].code, &b);
  bank_ = b;
  ui_->bank->setText(q(b.bname));
  ui_->preview->setEnabled(true);
  ui_->from->setFocus();
}

// The From date is passed in both cases, so that the To date can be judged against it; when From
// itself is left, the two dates are the same.
bool chqlist::date_left(bool last) {
  const std::string why = register_date_refusal(date_of(last ? ui_->to : ui_->from), last,
                                                date_of(ui_->from), ctx());
  if (why.empty()) return true;
  msg().box(why, "", runtime::buttons::ok);
  return false;
}

// Tests both dates again before filling, From first. The area returned by fill_register is the
// cursor the layout runs over, and the names in the list are those the layout can refer to.
void chqlist::preview() {
  if (!bank_ || !date_left(false) || !date_left(true)) return;
  const base::date dt1 = date_of(ui_->from), dt2 = date_of(ui_->to);
  table::area& t = fill_register(sv_.session, bank_->bcode, dt1, dt2);
  out_.preview(receipts::run_layout("chqlist", "", t,
                                    {{"BCODE", value(bank_->bcode)},
                                     {"BNK", value(bank_->bname)},
                                     {"DT1", value(dt1)},
                                     {"DT2", value(dt2)},
                                     {"ORG_NAME", value(ctx().company.org_name)}}),
               receipts::preview_title);
}

// The makers hold `sv` by reference and run only when a form is opened, so `sv` must outlive the
// registrations. The outputs are made anew at each opening. chqback is not registered: it needs a
// payee code, so chqiss builds it directly.
void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::chqprn, [&sv](platform::program& p) { return new chqprn(p, sv); });
  r.add_form(names::chqsetup, [&sv](platform::program& p) { return new chqsetup(p, sv); });
  r.add_form(names::chqiss, [&sv](platform::program& p) {
    return new chqiss(p, sv, receipts::platform_outputs(sv));
  });
  r.add_form(names::mulchprn, [&sv](platform::program& p) {
    return new mulchprn(p, sv, receipts::platform_outputs(sv));
  });
  r.add_form(names::chqlist, [&sv](platform::program& p) {
    return new chqlist(p, sv, receipts::platform_outputs(sv));
  });
}

}  // namespace vemo::ledger::cheques
