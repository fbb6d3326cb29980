/*
 * Runs the entry form for receipts and payments, from browsing and finding to adding, editing,
 * deleting and printing. show_row loads a record into the boxes and puts the form in viewing mode;
 * add and edit open the boxes, whose rules then update r_ as they are left. Leaving a nonzero
 * amount, after the bill dialog where one applies, sets amount_ok_, without which save does
 * nothing. Saving passes on the entry, the chosen bills and the snapshot taken by show_row, then
 * shows the stored record again. Changing the party or kind drops the bills chosen so far, so the
 * amount must be left again.
 */
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/names.h"

#include <QContextMenuEvent>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "ledger/receipts/forms/dialogs.h"
#include "ledger/cheques/banks.h"
#include "ledger/cheques/forms/cheques.h"
#include "ledger/receipts/advice.h"
#include "ledger/receipts/forms/prints.h"
#include "platform/forms/date_box.h"
#include "platform/report_layout.h"
#include "ledger/receipts/save.h"
#include "ledger/rows.h"
#include "platform/forms/choice_list.h"
#include "ui_receipt.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::receipts {

namespace {

using base::alltrim;
using base::decimal;

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
std::string text_of(const QLineEdit* e) { return base::upper(e->text().trimmed().toStdString()); }
// Commas are taken out first, so 1,250.00 is read as 1250.00.
decimal amount_of(const QLineEdit* e) {
  QString t = e->text().trimmed();
  t.remove(',');
  return decimal::val(t.toStdString());
}
// Text that is not a date gives the empty date, which date_left refuses.
base::date date_of(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

receipt_form::receipt_form(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::receipt>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  // Tables left open in the session are closed before the form opens its own, so areas obtained
  // earlier must not be relied on after this.
  s.close_all();
  for (const char* t : {"stamp", "actmst", "vou_trn", "vou_mst", "setup", "chqmst"})
    data::open_if_exists(s, t);
  mend_blank_kinds(s);
  rec_mst(s);
  // Settings are read once here, so a change made while the form is open has no effect on it.
  btb_ = alltrim(data::setting(s, "setup", "btb")) == "Y";
  b_pur_ = alltrim(data::setting(s, "setup", "b_pur")) == "Y";
  sms_ = alltrim(data::setting(s, "setup", "sendsms")) == "Y";
  dubai_ = alltrim(data::setting(s, "stamp", "dubai")) == "Y";
  for (QLineEdit* e : {u.kind, u.mode, u.party, u.bank, u.chqno, u.narration, u.discac})
    platform::upper_as_typed(e);
  platform::make_date_box(u.date);
  // Wraps a field rule so that it applies only while adding or editing. In viewing mode focus
  // moves freely; otherwise passing the party box, for example, could open the account picker.
  auto valid = [this](QWidget* w, bool (receipt_form::*rule)()) {
    field(w, {.valid = [this, rule](Qt::Key) { return mode_ == mode::viewing || (this->*rule)(); },
              .skip_valid_on_escape = true});
  };
  valid(u.kind, &receipt_form::kind_left);
  valid(u.date, &receipt_form::date_left);
  valid(u.mode, &receipt_form::mode_left);
  valid(u.party, &receipt_form::party_left);
  valid(u.bank, &receipt_form::bank_left);
  valid(u.amount, &receipt_form::amount_left);
  valid(u.manual, &receipt_form::manual_left);
  valid(u.disc, &receipt_form::disc_left);
  valid(u.discac, &receipt_form::discac_left);
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.exit, [this] { close(); });
  on_click(u.findlist, [this] { find_list(); });
  on_click(u.findno, [this] { find_no(); });
  on_click(u.reposting, [this] { repost_all(); });
  link(u.quickmenu, names::menu);
  link(u.quickfind, names::qcfind);
  link(u.send_sms, {names::sendsms, std::string("R")});
  // The prints and lists of the entries, and a payment's cheque and advice.
  u.print_after->setChecked(false);
  u.print_after->setEnabled(prog.forms().has(names::recprn));
  on_click(u.print_cheque, [this] { print_cheque(); });
  on_click(u.print_advice, [this] { print_advice(); });
  on_click(u.print, [this] {
    // The print dialog gets the kind and number of the entry on show, and a blank form opens
    // nothing.
    if (at_) this->prog().forms().open(names::recprn, this, {r_.kind, r_.no});
  });
  u.print->setEnabled(prog.forms().has(names::recprn));
  link(u.list, dubai_ ? names::reclist2 : names::reclist);
  link(u.advice_setup, names::advsetup);
  link(u.pending, names::pendbtb);
  // The WhatsApp picture: its click sends the entry through the receipt print; a
  // right click opens the WhatsApp setting.
  on_click(u.whatsapp, [this] {
    // A range of one entry, one copy, with 4 for WhatsApp. The outputs are built for this call
    // alone.
    if (at_) run_recprn(*this, sv_, platform_outputs(sv_), {r_.kind, r_.no, r_.no, 1, 4});
  });
  u.whatsapp->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.whatsapp, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    if (this->prog().forms().has(names::watset)) this->prog().forms().open(names::watset, this);
  });
  u.pending->setVisible(btb_);
  u.reposting->setVisible(alltrim(ctx().user.user_name) == "ADMINISTRATOR");
  set_cancel(u.exit);
  table::area& m = rec_mst(s);
  // Opens on the last entry that is not deleted. Deleted rows still count in reccount, hence the
  // walk back from the end; 0 asks show_row for a blank form.
  show_row(m.reccount() ? [&] {
    for (uint32_t r = m.reccount(); r > 0; --r) {
      m.go(r);
      if (!m.deleted()) return r;
    }
    return uint32_t{0};
  }()
                        : 0);
}

receipt_form::~receipt_form() = default;

// Loads one record and returns the form to viewing, giving up whatever was being entered. A recno
// of 0, one past the end or one of a deleted row leaves at_ at 0 and the boxes blank. The boxes
// and mode_ are set before enable_fields and buttons, which read them.
void receipt_form::show_row(uint32_t recno) {
  auto& u = *ui_;
  table::session& s = sv_.session;
  table::area& m = rec_mst(s);
  // Cleared before the lookup, so a record that cannot be shown leaves nothing of the previous one
  // behind.
  at_ = 0;
  r_ = receipt();
  shown_ = {};
  if (recno >= 1 && recno <= m.reccount()) {
    m.go(recno);
    if (!m.deleted()) {
      at_ = recno;
      r_ = from_row(m);
      // Snapshot of the entry as read now, which save and remove pass on later along with the
      // change.
      shown_ = shown_entry(s, recno);
    }
  }
  if (!at_) {
    // With nothing to show, the table is moved past its last row so that it does not rest on some
    // other entry.
    m.go_bottom();
    if (!m.eof()) m.skip(1);
  }
  table::area& act = open_table(s, "actmst", table::disk());
  // Gives the account name for a code, or nothing when the code is empty or unknown. It moves
  // actmst as it goes.
  auto name = [&](const std::string& code) {
    if (code.empty()) return QString();
    uint32_t r = row_of_code(act, "act_code", code);
    if (!r) return QString();
    act.go(r);
    return q(act.text("am_name"));
  };
  // A blank receipt still holds zero amounts and a number, so these boxes are emptied explicitly
  // instead of showing 0.
  const bool any = at_ != 0;
  u.kind->setText(any ? q(r_.kind) : QString());
  u.num->setText(any ? QString::number(r_.no) : QString());
  u.date->setText(any ? q(r_.day.dmy()) : QString());
  u.mode->setText(any ? q(r_.mode) : QString());
  u.party->setText(q(r_.party));
  u.party_name->setText(name(r_.party));
  u.bank->setText(q(r_.bank));
  u.bank_name->setText(name(r_.bank));
  u.chqno->setText(q(base::rtrim(r_.chqno)));
  u.narration->setText(q(base::rtrim(r_.nart)));
  u.amount->setText(any ? q(r_.amt.str(2)) : QString());
  u.manual->setText(any ? QString::number(r_.manual) : QString());
  u.disc->setText(any ? q(r_.reb.str(2)) : QString());
  u.discac->setText(q(r_.rebac));
  u.discac_name->setText(name(r_.rebac));
  // Remembered as the starting kind and mode for the next add. A blank form leaves them alone, so
  // the last entry seen still counts.
  if (any) {
    oldrp_ = r_.kind;
    oldtp_ = r_.mode;
  }
  u.info->clear();
  mode_ = mode::viewing;
  allocations_.reset();
  amount_ok_ = false;
  enable_fields();
  buttons();
}

// Sets which boxes can be typed in, from mode_ and the text now in the mode and discount boxes. It
// must be called again when one of these changes. The kind opens only while adding, since
// kind_left draws a number for it; cash locks the bank, and a zero discount locks its account.
void receipt_form::enable_fields() {
  auto& u = *ui_;
  const bool adding = mode_ == mode::adding, entering = mode_ != mode::viewing;
  u.kind->setReadOnly(!adding);
  u.num->setReadOnly(true);
  for (QLineEdit* e : {u.date, u.mode, u.party, u.chqno, u.narration, u.amount, u.manual, u.disc})
    e->setReadOnly(!entering);
  const std::string m = text_of(u.mode);
  u.bank->setReadOnly(!entering || m == "C");
  u.discac->setReadOnly(!entering || amount_of(u.disc).is_zero());
  for (QLineEdit* e : {u.party_name, u.bank_name, u.discac_name}) e->setReadOnly(true);
}

// Follows mode_, at_ and amount_ok_, and must be called after a change to one of them. Edit and
// delete also depend on the user's org_mod and org_del, where N forbids them.
void receipt_form::buttons() {
  auto& u = *ui_;
  const bool view = mode_ == mode::viewing;
  for (QPushButton* b : {u.add, u.next, u.prior, u.exit}) b->setEnabled(view);
  u.edit->setEnabled(view && at_ && alltrim(ctx().user.org_mod) != "N");
  u.del->setEnabled(view && at_ && alltrim(ctx().user.org_del) != "N");
  u.save->setEnabled(!view && amount_ok_);
  u.cancel->setEnabled(!view);
  u.send_sms->setVisible(sms_ && view);
  // While typing, the form's cancel action drops the entry; while viewing, it leaves the form.
  set_cancel(view ? u.exit : u.cancel);
}

// Returns false, after an alert, when vou_trn holds a book closing. Adding, editing and deleting
// ask this before they change anything.
bool receipt_form::closing_guard() {
  if (!book_closing_exists(open_table(sv_.session, "vou_trn", table::disk()))) return true;
  msg().alert(book_closed1, book_closed2);
  return false;
}

// Starts an entry with the kind and mode last seen and the date of the last entry added. The
// number box stays empty until kind_left fills it, which is why the focus goes to the kind.
void receipt_form::add() {
  if (!closing_guard()) return;
  auto& u = *ui_;
  r_ = receipt();
  r_.kind = oldrp_.empty() ? "R" : oldrp_;
  base::date today = base::date::today();
  // Today is held back to the year end: if the year closed five days ago, the entry starts on its
  // last day. A date remembered from an earlier add takes precedence over this.
  if (!ctx().year.org_end.empty() && today > ctx().year.org_end) today = ctx().year.org_end;
  r_.day = olddt_.empty() ? today : olddt_;
  r_.mode = oldtp_.empty() ? "C" : oldtp_;
  for (QLineEdit* e : {u.num, u.party, u.party_name, u.bank, u.bank_name, u.chqno, u.narration,
                       u.amount, u.manual, u.disc, u.discac, u.discac_name})
    e->clear();
  u.kind->setText(q(r_.kind));
  u.date->setText(q(r_.day.dmy()));
  u.mode->setText(q(r_.mode));
  u.amount->setText("0.00");
  u.manual->setText("0");
  u.disc->setText("0.00");
  mode_ = mode::adding;
  allocations_.reset();
  amount_ok_ = false;
  ctx().doc.num = 0;
  enable_fields();
  buttons();
  u.kind->setFocus();
}

// Saving is closed again at the start of an edit, so the amount box must be left once even if only
// the narration changes. For kinds with bill settlement this brings up the bill dialog.
void receipt_form::edit() {
  if (!at_ || !closing_guard()) return;
  mode_ = mode::editing;
  allocations_.reset();
  amount_ok_ = false;
  enable_fields();
  buttons();
  ui_->date->setFocus();
}

// While adding, gives the next number within the kind: if the highest receipt is 41, the new one
// is 42. This is provisional, since save may report another number.
bool receipt_form::kind_left() {
  const std::string k = text_of(ui_->kind);
  if (k != "R" && k != "P") {
    msg().alert("R-Receipt or P-Payment");
    return false;
  }
  if (mode_ == mode::adding) {
    // Bills chosen for a receipt do not fit a payment, so they go and the amount has to be
    // confirmed again.
    if (k != r_.kind) allocations_.reset(), amount_ok_ = false;
    r_.kind = k;
    r_.no = highest_no(rec_mst(sv_.session), k) + 1;
    ui_->num->setText(QString::number(r_.no));
    buttons();
  }
  return true;
}

// Both ends of the year are allowed; an empty or unreadable date is refused along with those
// outside it.
bool receipt_form::date_left() {
  const base::date d = date_of(ui_->date);
  if (d.empty() || d < ctx().year.org_fdt || d > ctx().year.org_end) {
    msg().alert("Date is Out of Financial Year");
    return false;
  }
  r_.day = d;
  return true;
}

// Cash has no bank, so its boxes are cleared. The fields are then set again because the bank box
// opens or locks with the mode.
bool receipt_form::mode_left() {
  const std::string m = text_of(ui_->mode);
  if (m != "C" && m != "Q" && m != "D") {
    msg().box("C-Cash ,Q-Cheque D-Draft", "", runtime::buttons::ok);
    return false;
  }
  r_.mode = m;
  if (m == "C") {
    ui_->bank->clear();
    ui_->bank_name->clear();
  }
  enable_fields();
  return true;
}

// Finds an account from a typed code or name. The code is padded to four digits, so 12 is looked
// up as 0012; failing that, the picker opens on the text. On success actmst stands on the
// account's row, and party_left relies on this to read further columns. No picker or no choice
// gives nullopt.
std::optional<std::pair<std::string, std::string>> receipt_form::account(const QString& typed) {
  table::area& act = open_table(sv_.session, "actmst", table::disk());
  const std::string t = base::upper(typed.trimmed().toStdString());
  uint32_t r = t.empty() ? 0 : row_of_code(act, "act_code", base::padl(t, 4, '0'));
  if (r) {
    act.go(r);
  } else {
    // The nearest name, then the picker on the text.
    uint32_t nearest = 0;
    // Finds the smallest name not below the text: for MO among METRO, MOON and NORTH it is MOON.
    // Record number 0 serves as none found yet. The table is put there before the picker opens.
    std::string best;
    act.scan([&](table::area& a) {
      const std::string n = a.text("am_name");
      if (n >= t && (nearest == 0 || n < best)) nearest = a.recno(), best = n;
    });
    if (nearest) act.go(nearest);
    if (!prog().forms().has(names::actlst)) return std::nullopt;
    prog().forms().open(names::actlst, this, t);
    if (act.eof() || act.deleted()) return std::nullopt;
  }
  return std::make_pair(alltrim(act.text("am_code")), act.text("am_name"));
}

// Resolves the party and, while actmst still stands on its row, takes the town and type. A
// different party cancels the bills chosen earlier.
bool receipt_form::party_left() {
  auto& u = *ui_;
  const auto a = account(u.party->text());
  if (!a) return false;
  table::area& act = open_table(sv_.session, "actmst", table::disk());
  const bool changed = a->first != r_.party;
  r_.party = a->first;
  u.party->setText(q(a->first));
  u.party_name->setText(q(a->second));
  // Caption for the bill dialog, in the form ABC ,PUNE.
  pty_ = alltrim(a->second) + " ," + alltrim(act.text("am_town"));
  // Bills chosen for another party are not this one's.
  if (changed && allocations_) {
    allocations_.reset();
    amount_ok_ = false;
    buttons();
  }
  if (!dubai_) {
    // A party that is neither debtor nor creditor has its name and address asked for and kept in
    // the entry. For the others these lines are emptied, so details typed for an earlier party do
    // not stay.
    if (!debtor_or_creditor(act.text("am_type"))) {
      recname(prog(), r_, this).launch();
    } else {
      r_.name = r_.add1 = r_.add2 = r_.add3 = "";
    }
  }
  // For cash, shows the party's total from vou_trn: side C for receipts and D for payments. It is
  // information and does not refuse the entry.
  if (text_of(u.mode) == "C") {
    const bool rec = text_of(u.kind) != "P";
    const decimal sum =
        cash_total(open_table(sv_.session, "vou_trn", table::disk()), r_.party, rec ? "C" : "D");
    u.info->setText(q((rec ? "CASH RECD. " : "CASH PAYMENT ") + sum.str(2)));
  }
  return true;
}

bool receipt_form::bank_left() {
  auto& u = *ui_;
  // A locked box is passed over, because its empty text would otherwise open the account picker on
  // a cash entry.
  if (u.bank->isReadOnly()) return true;
  const auto a = account(u.bank->text());
  if (!a) return false;
  u.bank->setText(q(a->first));
  u.bank_name->setText(q(a->second));
  return true;
}

bool receipt_form::discac_left() {
  auto& u = *ui_;
  // As with the bank, an entry without a discount must not be stopped by the picker.
  if (u.discac->isReadOnly()) return true;
  const auto a = account(u.discac->text());
  if (!a) return false;
  u.discac->setText(q(a->first));
  u.discac_name->setText(q(a->second));
  return true;
}

// The step that opens the way to Save. The boxes are taken into r_ first, since the limit check
// and the bill dialog work from it. Going over the cash limit gives a warning but does not stop
// the entry.
bool receipt_form::amount_left() {
  auto& u = *ui_;
  const decimal amt = amount_of(u.amount);
  if (amt.is_zero()) {
    msg().alert("Enter Amount");
    return false;
  }
  take_fields();
  if (cash_over_limit(r_.mode, amt, r_.day)) msg().alert(cash_limit1, cash_limit2);
  ctx().doc.num = static_cast<long>(r_.no);
  const bool rec = r_.kind != "P";
  // Bills are settled for receipts under btb_ and for payments under b_pur_, two separate
  // settings.
  if ((rec && btb_) || (!rec && b_pur_)) open_dialog();
  amount_ok_ = true;
  buttons();
  return true;
}

// Builds the open bills for the party and lets the user divide the amount among them. The entry's
// number is passed when editing and 0 when adding. The result is kept with its party, so it can be
// offered again for that party only.
void receipt_form::open_dialog() {
  allocation_list list;
  list.open(sv_.session, ctx().year.org_fdt,
            {r_.party, r_.kind, mode_ == mode::editing ? r_.no : 0, r_.day, r_.amt});
  if (allocations_ && allocated_party_ == r_.party) {
    // The list as last left in this add or edit.
    list.rows() = *allocations_;
  }
  pendpay(prog(), list, q(pty_), this).launch();
  // The rows are taken back whichever way the dialog was closed.
  allocations_ = list.rows();
  allocated_party_ = r_.party;
}

// A manual number already in use brings a message but is still accepted. The test is made only
// while adding, and 0 is passed over.
bool receipt_form::manual_left() {
  const long long n = amount_of(ui_->manual).to_ll();
  if (mode_ == mode::adding && n != 0 && manual_used(rec_mst(sv_.session), n))
    msg().box("This Manual Receipt Already Entered", "", runtime::buttons::ok);
  return true;
}

// A zero discount needs no account, so the account is cleared and enable_fields locks its box.
bool receipt_form::disc_left() {
  auto& u = *ui_;
  if (amount_of(u.disc).is_zero()) {
    u.discac->clear();
    u.discac_name->clear();
  }
  enable_fields();
  return true;
}

// Copies the boxes into r_, whatever their rules have done so far. The number is left alone, and
// the kind is taken only while adding. A cash entry gets no bank and a zero discount no account,
// even if text is still in those boxes.
void receipt_form::take_fields() {
  auto& u = *ui_;
  if (mode_ == mode::adding) r_.kind = text_of(u.kind);
  r_.day = date_of(u.date);
  r_.mode = text_of(u.mode);
  r_.party = text_of(u.party);
  r_.bank = r_.mode == "C" ? std::string() : text_of(u.bank);
  r_.chqno = text_of(u.chqno);
  r_.nart = text_of(u.narration);
  r_.amt = amount_of(u.amount);
  r_.manual = amount_of(u.manual).to_ll();
  r_.reb = amount_of(u.disc);
  r_.rebac = r_.reb.is_zero() ? std::string() : text_of(u.discac);
}

// Writes the entry and returns to viewing. The number in the result may differ from the one shown,
// so the steps after saving use done.no to find the record.
void receipt_form::save() {
  if (mode_ == mode::viewing || !amount_ok_) return;
  take_fields();
  const bool adding = mode_ == mode::adding;
  save_result done;
  try {
    // A new entry has no earlier state, so an empty shown_row goes in place of the snapshot.
    done =
        receipts::save(sv_.session, ctx(),
                       {r_, adding, allocations_, allocated_party_, adding ? shown_row() : shown_});
  } catch (const bill_settled& e) {
    // The entry stays open with its values when a chosen bill is reported as settled, and the bill
    // dialog comes up again. Saving must then be asked for anew.
    msg().box(e.what(), "", runtime::buttons::ok);
    ui_->amount->setFocus();
    open_dialog();
    return;
  }
  if (done.number_changed)
    msg().box("Saved as number " + std::to_string(done.no), "", runtime::buttons::ok);
  // Only an added entry sets the date offered next; editing an old one does not pull it back.
  if (adding) olddt_ = r_.day;
  const std::string kind = r_.kind;
  if (ui_->print_after->isChecked() && prog().forms().has(names::recprn) &&
      msg().ask("Want to Print ", "", runtime::choice::yes)) {
    // The stored entry is shown before its print dialog opens. show_row replaces r_, so the kind
    // was copied beforehand.
    show_row(find_entry(rec_mst(sv_.session), kind, done.no));
    prog().forms().open(names::recprn, this, {kind, done.no});
  }
  if (sms_ && prog().forms().has(names::sendsms))
    prog().forms().open(names::sendsms, this, std::string("R"));
  show_row(find_entry(rec_mst(sv_.session), kind, done.no));
}

void receipt_form::remove() {
  if (!at_ || !closing_guard()) return;
  if (!msg().ask("Are You Sure to Delete", "", runtime::choice::yes)) return;
  const std::string kind = r_.kind;
  const long long no = r_.no;
  // The entry to show next is worked out before the deletion. With rows 3, 5 and 8 in use,
  // deleting 5 shows 3, and deleting 3 shows 5. When no other is left, both stay 0 and the form
  // goes blank.
  table::area& m = rec_mst(sv_.session);
  // The entry before it in entry order, else the first.
  uint32_t before = 0, first = 0;
  for (uint32_t r = 1; r <= m.reccount(); ++r) {
    m.go(r);
    if (m.deleted() || r == at_) continue;
    if (!first) first = r;
    if (r < at_) before = r;
  }
  receipts::remove(sv_.session, ctx(), kind, no, shown_);
  show_row(before ? before : first);
}

// Moves to the next entry not deleted. Past the last one the form goes blank, and from a blank
// form it comes back to the last entry.
void receipt_form::next() {
  table::area& m = rec_mst(sv_.session);
  if (!at_) {
    for (uint32_t r = m.reccount(); r > 0; --r) {
      m.go(r);
      if (!m.deleted()) return show_row(r);
    }
    return show_row(0);
  }
  for (uint32_t r = at_ + 1; r <= m.reccount(); ++r) {
    m.go(r);
    if (!m.deleted()) return show_row(r);
  }
  show_row(0);
}

// From a blank form the walk starts one past the end, so it lands on the last entry. At the first
// entry it stays there and reads it again.
void receipt_form::prior() {
  table::area& m = rec_mst(sv_.session);
  const uint32_t from = at_ ? at_ : m.reccount() + 1;
  for (uint32_t r = from - 1; r > 0; --r) {
    m.go(r);
    if (!m.deleted()) return show_row(r);
  }
  if (at_) show_row(at_);
}

// Goes to the last entry in the table, not to the one that was being edited.
void receipt_form::cancel() {
  mode_ = mode::viewing;
  table::area& m = rec_mst(sv_.session);
  for (uint32_t r = m.reccount(); r > 0; --r) {
    m.go(r);
    if (!m.deleted()) return show_row(r);
  }
  show_row(0);
}

// Lists the entries by date and shows the one picked. Record numbers are kept beside the text,
// because after sorting a line's place no longer tells its row.
void receipt_form::find_list() {
  table::session& s = sv_.session;
  table::area& m = rec_mst(s);
  table::area& act = open_table(s, "actmst", table::disk());
  struct line {
    base::date day;
    uint32_t recno;
    QString text;
  };
  std::vector<line> lines;
  m.scan([&](table::area& a) {
    const receipt r = from_row(a);
    std::string pty;
    if (uint32_t x = row_of_code(act, "act_code", r.party)) {
      act.go(x);
      // Debtors and creditors appear under their account name, others under the name and address
      // kept in the entry. A party code with no account leaves the column blank.
      pty = debtor_or_creditor(act.text("am_type"))
                ? act.text("am_name")
                : alltrim(r.name) + " " + alltrim(r.add1) + " " + alltrim(r.add2);
    }
    const std::string t = r.kind + " | " + base::padl(std::to_string(r.no), 5) + "|" +
                          base::padl(std::to_string(r.manual), 5) + "|" + r.day.dmy() + "|" +
                          base::padr(pty, 25).substr(0, 25) + "|" + base::padl(r.amt.str(2), 12) +
                          "|" + base::padl(r.reb.str(2), 10);
    lines.push_back({r.day, a.recno(), q(t)});
  });
  // A stable sort keeps entries of the same day in the order they were scanned.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const line& a, const line& b) { return a.day < b.day; });
  std::vector<platform::choice> choices;
  for (const line& l : lines) choices.push_back({l.text});
  if (choices.empty()) return;
  platform::choice_list list(prog(), "List of Receipt/Payment", choices, 0, this);
  // The columns are made by padding with spaces, so they line up only in a fixed-width font.
  QFont f("Monospace");
  f.setStyleHint(QFont::TypeWriter);
  list.list()->setFont(f);
  const auto taken = list.choose();
  // Closing the list without a choice still shows the highlighted entry. A negative index leaves
  // the form as it is.
  const int i = taken ? *taken : list.highlighted();
  if (i >= 0 && static_cast<size_t>(i) < lines.size())
    show_row(lines[static_cast<size_t>(i)].recno);
}

void receipt_form::find_no() {
  findrec d(prog(), rec_mst(sv_.session), this);
  d.launch();
  show_row(d.found());
}

// The user is checked here too, not just by hiding the button. The entry is read again afterwards,
// so the boxes and the snapshot match what the tables then hold.
void receipt_form::repost_all() {
  if (alltrim(ctx().user.user_name) != "ADMINISTRATOR") {
    msg().box("Your Are Not Admin User", "", runtime::buttons::ok);
    return;
  }
  if (!msg().ask("ARE YOU SURE TO REPOST RECEIPTS ISSUED")) return;
  repost(sv_.session, ctx());
  show_row(at_);
}

}  // namespace vemo::ledger::receipts

namespace vemo::ledger::receipts {

// Previews a cheque for the entry, using the boxes as they stand if it is still being typed. It
// needs a cheque setup row for the entry's bank account.
void receipt_form::print_cheque() {
  if (mode_ != mode::viewing) take_fields();
  table::session& s = sv_.session;
  cheques::bank_setup b;
  bool found = false;
  // The first matching row is used. An empty bank is ruled out, as it would otherwise match a
  // setup row with an empty account.
  for (auto& [r, x] : cheques::setup_rows(s))
    if (!found && !alltrim(r_.bank).empty() && alltrim(x.bk_acode) == alltrim(r_.bank)) {
      b = x;
      found = true;
    }
  if (!found) {
    msg().box(bank_not_set_up, "", runtime::buttons::ok);
    return;
  }
  cheques::cheque c;
  c.dbcode = b.bcode;
  c.dbkname = b.bname;
  c.pcode = r_.party;
  c.pdate = r_.day;
  // The cheque is for the amount less the discount: 1000.00 with 50.00 off gives 950.00.
  c.pamt = r_.amt - r_.reb;
  c.pdesc = ui_->party_name->text().trimmed().toStdString();
  c.pacpay = "Y";
  platform_outputs(sv_).preview(cheques::cheque_document(s, c, b, ctx().company.org_name),
                                preview_title);
}

// Previews the payment advice of the stored entry, through one of two layouts that take their text
// in different ways.
void receipt_form::print_advice() {
  if (!at_) return;
  table::session& s = sv_.session;
  const advice a = build_advice(s, ctx(), r_);
  table::structure l;
  l.add("abc1", 'C', 100);
  table::area& lines = s.create_cursor("advice1", l);
  // If an advice1 layout exists, it gets a single blank row to run on and draws its content from
  // the variables. Otherwise the advice layout prints one row for each line of the built text.
  const bool own = platform::find_layout(platform::layout_folder(), "advice1").has_value();
  if (own)
    lines.append_blank();
  else
    for (const std::string& t : a.lines) lines.append({{"abc1", table::value(t)}});
  auto vars = advice_variables(s, r_, a, ui_->bank_name->text().toStdString());
  vars["ORG_NAME"] = table::value(ctx().company.org_name);
  platform_outputs(sv_).preview(run_layout(own ? "advice1" : "advice", "", lines, vars),
                                preview_title);
}

}  // namespace vemo::ledger::receipts
