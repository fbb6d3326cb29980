/*
 * Enters one voucher directly against the account named in the context, as cash or as a journal
 * with a contra account. The fields depend on each other: passing the date with Enter fills in the
 * cash figures and the proposed number and enables saving, and the type decides whether a contra
 * is asked for. save() builds a direct_entry and leaves the posting to save_direct(); on success
 * reset() prepares the next entry. When focus leaves the save button, the statement that opened
 * the form is recalculated if it asked for that.
 */
#include "ledger/books/forms/legentry.h"

#include <QApplication>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bank_legs.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/names.h"
#include "ledger/locks.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_legentry.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;

namespace {

// qs() and text_of() are a pair: the first turns stored bytes into screen text and the second
// turns them back, both with the program's code page. Mixing in another conversion would alter
// characters outside ASCII.
QString qs(const std::string& t) { return platform::shown(t, platform::program_codepage()); }
std::string text_of(const QLineEdit* e) {
  return platform::stored(e->text(), platform::program_codepage());
}

}  // namespace

legentry::legentry(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::legentry>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  u.vdate->setValidator(new platform::field_entry(platform::field_kind::date, u.vdate));
  u.vtype->setValidator(new platform::field_entry(platform::field_kind::upper, u.vtype));
  u.contra->setValidator(new platform::field_entry(platform::field_kind::upper, u.contra));
  u.narr->setValidator(new platform::field_entry(platform::field_kind::upper, u.narr));
  for (QLineEdit* e : {u.debit, u.credit}) {
    auto* v = new platform::field_entry(platform::field_kind::number, e);
    // Limits an amount to a width of 12 with 2 decimals.
    v->set_width(12, 2);
    e->setValidator(v);
  }
  data::open_if_exists(s_, "stdnar");
  data::open(s_, "vou_mst");
  field(u.vdate, {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  field(u.vtype, {.valid = [this](Qt::Key) { return type_left(); }, .skip_valid_on_escape = true});
  field(u.contra, {.valid = [this](Qt::Key) { return contra_left(); }, .skip_valid_on_escape = true});
  field(u.narr, {.valid = [this](Qt::Key) { return narration_left(); }, .skip_valid_on_escape = true});
  field(u.debit, {.valid = [this](Qt::Key k) { return debit_left(k); }, .skip_valid_on_escape = true});
  field(u.credit, {.valid = [this](Qt::Key) { return credit_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btnclose, [this] { close(); });
  set_cancel(u.btnclose);
  on(qApp, &QApplication::focusChanged, [this](QWidget* old, QWidget*) {
    // After a successful save, reset() disables the button and focuses the date, so focus leaves
    // the button and the caller is refreshed. Tabbing away from it without saving has the same
    // effect.
    if (old == ui_->btnsave) run([this] { refresh_caller(); });
  });
  reset();
}

legentry::~legentry() = default;

base::date legentry::day() const {
  const auto d = platform::typed_date(ui_->vdate);
  return d ? *d : base::date();
}

decimal legentry::amount(const QLineEdit* e) const {
  return decimal::val(e->text().trimmed().toStdString());
}

void legentry::show_contra(bool on) {
  ui_->contra->setEnabled(on);
  ui_->contraname->setEnabled(on);
}

void legentry::reset() {
  auto& u = *ui_;
  const auto& y = ctx().year;
  base::date d = day();
  // The date already in the field is kept, so several vouchers of one day can follow each other.
  // Only an empty field takes today's date.
  if (d.empty()) d = base::date::today();
  // A date after the year's end is pulled back to it: with the year ending on 31 March, 10 May
  // becomes 31 March.
  if (!y.org_end.empty() && y.org_end < d) d = y.org_end;
  u.vdate->setText(QString::fromStdString(d.dmy()));
  u.vtype->setText(QString(QChar(memory_.jc)));
  u.vno->setText("0");
  u.narr->clear();
  u.debit->setText("0.00");
  u.credit->setText("0.00");
  show_contra(false);
  u.cih->setText(QString::fromStdString(cih_text(cash_in_hand(s_, ctx().company.org_cc))));
  // The account is read from the context at each reset and held in newac_, so one entry keeps the
  // same account from start to save.
  newac_ = alltrim(ctx().doc.actcd);
  u.actname->setText(qs(account_name(s_, newac_).value_or("")));
  // Saving stays off until date_left() accepts the date for this entry.
  u.btnsave->setEnabled(false);
  u.vdate->setFocus();
  u.vdate->setCursorPosition(0);
}

bool legentry::date_left(Qt::Key key) {
  // Only Enter passes the date; Tab or any other key is refused without a message. The steps below
  // must run before the other fields make sense.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  const base::date d = day();
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || y.org_end < d) {
    msg().alert(date_out_of_range, "");
    return false;
  }
  ui_->day->setText(QString::fromStdString(weekday(d)));
  ui_->datecash->setText(QString::fromStdString(date_cash_text(cih2(s_, ctx().company.org_cc, d))));
  // The number is worked out for the chosen day, so it has to be proposed again when the date
  // changes. It is for display: save() does not put it into the entry.
  ui_->vno->setText(QString::number(proposed_number(s_, d)));
  ui_->btnsave->setEnabled(true);
  return true;
}

bool legentry::type_left() {
  const QString t = ui_->vtype->text().trimmed().toUpper();
  // A cash voucher already has the cash account on its other side, so the cash account itself may
  // use only J here.
  const bool cash_own = t == "C" && newac_ == alltrim(ctx().company.org_cc);
  if ((t != "C" && t != "J") || cash_own) {
    msg().box(cash_or_journal, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  data::open_if_exists(s_, "lock");
  // The lock is looked up by voucher kind as well as by day, so a day can be closed for C and
  // still open for J.
  if (period_locked(s_, t == "C" ? "CV" : "JV", day())) {
    msg().alert(period_is_locked, "");
    return false;
  }
  show_contra(t == "J");
  return true;
}

bool legentry::contra_left() {
  const std::string typed = alltrim(text_of(ui_->contra));
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  // Codes are sought padded to four characters, so 12 is looked up as 12 and two blanks. If that
  // fails, the text is tried as a name and the account list opens near the match, or at the top
  // when there is none.
  if (typed.empty() || !act.seek(table::value(base::padr(typed, 4)))) {
    data::set_order(act, "act_name");
    if (typed.empty() || !act.seek(table::value(typed), true)) act.go_top();
    if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, typed);
  }
  // The account list hands back its choice through the position of actmst, which is why the record
  // is read here and not a return value.
  if (act.eof()) return true;
  ui_->contra->setText(qs(alltrim(act.get("am_code").text())));
  ui_->contraname->setText(platform::shown(alltrim(act.get("am_name").text()), act));
  return true;
}

bool legentry::narration_left() {
  // memory_.oldnar carries a narration from one entry to the next, and the text that comes back
  // replaces what was typed.
  const narration_shortcut n = leave_narration(s_.find("stdnar"), text_of(ui_->narr), memory_.oldnar);
  ui_->narr->setText(qs(n.text));
  if (n.refused) {
    msg().box(enter_narration, "", runtime::buttons::ok);
    return false;
  }
  // A non-empty check opens the duplicates form for information; the field is left in either case.
  if (!n.check.empty() && prog().forms().has(names::chkdup))
    prog().forms().open(names::chkdup, this, n.check);
  return true;
}

bool legentry::debit_left(Qt::Key key) {
  const decimal d = amount(ui_->debit);
  ui_->debit->setText(QString::fromStdString(d.str(2)));
  if (d.sign() > 0) {
    // A voucher has one side only, so an amount here clears the credit. Zero leaves the credit as
    // it is, which lets the user pass through to it.
    ui_->credit->setText("0.00");
    // The cash limit only warns: the amount stays and the field can be left.
    if (over_cash_limit(ui_->vtype->text().trimmed().toStdString(), d, ctx().year.org_fdt))
      msg().box(cash_limit_message(ctx().year.org_fdt), "", runtime::buttons::ok,
                runtime::icon::stop);
    // The call is queued so that the jump to the save button comes after the form has dealt with
    // the Enter key; made directly, the normal move to the next field could override it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
      QMetaObject::invokeMethod(
          this, [this] { ui_->btnsave->setFocus(); }, Qt::QueuedConnection);
  }
  return true;
}

bool legentry::credit_left() {
  const decimal c = amount(ui_->credit);
  ui_->credit->setText(QString::fromStdString(c.str(2)));
  // Mirrors the debit: 500 here sets the debit to 0.00, while 0 leaves it untouched.
  if (c.sign() > 0) {
    ui_->debit->setText("0.00");
    if (over_cash_limit(ui_->vtype->text().trimmed().toStdString(), c, ctx().year.org_fdt))
      msg().box(cash_limit_message(ctx().year.org_fdt), "", runtime::buttons::ok,
                runtime::icon::stop);
  }
  return true;
}

void legentry::save() {
  // The button's state is the form's record of an accepted date, so save() relies on it even when
  // called by other means than a click.
  if (!ui_->btnsave->isEnabled()) return;
  direct_entry e;
  e.day = day();
  const QString t = ui_->vtype->text().trimmed().toUpper();
  e.type = t.isEmpty() ? ' ' : t[0].toLatin1();
  e.account = newac_;
  // A contra typed before the type was changed to C is still in its field, so it is passed on for
  // a journal only.
  e.contra = e.type == 'J' ? alltrim(text_of(ui_->contra)) : std::string();
  e.narration = text_of(ui_->narr);
  e.debit = amount(ui_->debit);
  e.credit = amount(ui_->credit);
  const direct_saved r = save_direct(s_, ctx(), memory_, e);
  if (r.what == direct_outcome::refused) {
    if (r.line1 == enter_contra || r.line1 == cash_or_journal)
      msg().box(r.line1, "", runtime::buttons::ok, runtime::icon::stop);
    else
      msg().alert(r.line1, r.line2);
    // Returns before reset(), so what was typed stays for correction.
    return;
  }
  reset();
}

void legentry::refresh_caller() {
  if (ctx().doc.act_cash != 1) return;
  // The cast gives null for any parent that is not an act_stat, and for no parent, so the form can
  // be opened from elsewhere without a refresh.
  if (auto* st = qobject_cast<act_stat*>(parentWidget())) st->run_to(ctx().year.org_tdt);
}

}  // namespace vemo::ledger::books
