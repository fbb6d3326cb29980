/*
 * Builds the two forms that cancel a note, one on srmst and one on prmst, and the form that finds
 * a note by number. A cancel form works on the row its table already stands on, so the caller must
 * place the table first. Its Cancel button starts disabled, is switched when the Reason box is
 * left, and then passes the reason to the removal rule and closes the form. The find form closes
 * itself once its number is found and otherwise stays open for another try.
 */
#include "gst/notes/forms/note_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/notes/note_removal.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_cancr.h"
#include "ui_cannote.h"
#include "ui_finddeb.h"

namespace vemo::gst::notes {

namespace {

using table::area;

// Past the last row this gives empty text, as it does for a column the table lacks.
std::string text_in(const area& a, const char* col) {
  return a.eof() || a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}

// Number and date of the note `a` stands on: "C 5" and dd/mm/yyyy.
void show_note(area& a, QLabel* number, QLabel* dated) {
  // With no current note the labels keep the text they were designed with.
  if (a.eof()) return;
  number->setText(platform::shown(text_in(a, "im_vr") + " " +
                                      std::to_string(a.number("im_num").to_ll()),
                                  a));
  const base::date d = a.get("im_date").day();
  dated->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

// The Want and Reason boxes of a cancel form, in capitals, their checks on leaving.
template <class F, class U>
void cancel_boxes(F& f, U& u) {
  // A template because the two Ui classes share only their member names: `U` needs want, reason,
  // btnclose and btncancel, and `F` the matching want_left, reason_left and cancel_note. Escape
  // skips the checks, so a half-filled form can still be closed.
  platform::upper_as_typed(u.want);
  platform::upper_as_typed(u.reason);
  f.set_cancel(u.btnclose);
  f.field(u.want, {.valid = [&f](Qt::Key) { return f.want_left(); }, .skip_valid_on_escape = true});
  f.field(u.reason,
          {.valid = [&f](Qt::Key) { return f.reason_left(); }, .skip_valid_on_escape = true});
  f.on_click(u.btnclose, [&f] { f.reject(); });
  f.on_click(u.btncancel, [&f] { f.cancel_note(); });
  u.want->setFocus(Qt::OtherFocusReason);
}

// reason_ok has three answers: no value keeps the focus in the box, while true or false lets it go
// and turns the Cancel button on or off. Coming back and changing the reason can therefore disable
// the button again.
template <class U>
bool reason_left_of(runtime::messages& m, U& u) {
  const std::optional<bool> on =
      reason_ok(m, u.want->text().toStdString(), u.reason->text().toStdString());
  if (!on) return false;
  u.btncancel->setEnabled(*on);
  return true;
}

std::string typed_reason(const QLineEdit* e, area& a) {
  return base::alltrim(platform::stored(e->text().trimmed().toUpper(), a));
}

}  // namespace

// --- cancr

cancr::cancr(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::cancr>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  area& sr = data::open(s_, "srmst");
  refusal_ = sale_cancel_refusal(sr);
  show_note(sr, u.noteno, u.dated);
  // Any kind other than "D", an empty one included, gets the credit note caption.
  u.btncancel->setText(text_in(sr, "im_vr") == "D" ? "Cancel Dr.Note" : "Cancel Cr.Note");
  u.btncancel->setEnabled(false);
  // Comes last because it also puts the focus in the Want box.
  cancel_boxes(*this, u);
}

cancr::~cancr() = default;

bool cancr::want_left() { return want_ok(msg(), ui_->want->text().toStdString()); }

bool cancr::reason_left() { return reason_left_of(msg(), *ui_); }

// The form closes whether or not the cancelling succeeds. On an exception it is accepted first and
// the error is then passed on, so an accepted result alone does not prove that the note was
// cancelled.
void cancr::cancel_note() {
  try {
    cancel_sale_note(s_, ctx(), msg(), typed_reason(ui_->reason, data::open(s_, "srmst")));
  } catch (...) {
    accept();
    throw;
  }
  accept();
}

// --- cannote

cannote::cannote(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::cannote>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  area& pr = data::open(s_, "prmst");
  // Worked out once from the row prmst stands on at opening; it is not renewed while the form is
  // open.
  refusal_ = debit_cancel_refusal(pr);
  show_note(pr, u.noteno, u.dated);
  u.btncancel->setEnabled(false);
  cancel_boxes(*this, u);
}

cannote::~cannote() = default;

bool cannote::want_left() { return want_ok(msg(), ui_->want->text().toStdString()); }

bool cannote::reason_left() { return reason_left_of(msg(), *ui_); }

// Closes before rethrowing, as in cancr, so the dialog does not stay open behind the error.
void cannote::cancel_note() {
  try {
    cancel_debit_note(s_, ctx(), msg(), typed_reason(ui_->reason, data::open(s_, "prmst")));
  } catch (...) {
    accept();
    throw;
  }
  accept();
}

// --- finddeb

finddeb::finddeb(platform::program& prog, table::session& s, QWidget* parent)
    : finddeb(prog, s,
              find_source{finddeb_title(base::alltrim(prog.ctx().doc.vr)),
                          finddeb_title(base::alltrim(prog.ctx().doc.vr)), true, {}},
              parent) {}

// `src` has been moved into src_ by now, so the body must read the titles and the lookup from
// src_.
finddeb::finddeb(platform::program& prog, table::session& s, find_source src, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::finddeb>()), src_(std::move(src)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const std::string kind = base::alltrim(ctx().doc.vr);
  setWindowTitle(QString::fromStdString(src_.title));
  u.heading->setText(QString::fromStdString(src_.heading));
  u.vr->setVisible(src_.kind_shown);
  u.vr->setText(QString::fromStdString(kind));
  u.vr->setFocusPolicy(Qt::NoFocus);
  auto* rules = new platform::field_entry(platform::field_kind::number, u.num);
  // Up to 12 digits and no decimals, in line with the whole number that number_left reads.
  rules->set_width(12, 0);
  u.num->setValidator(rules);
  u.num->setText("0");
  field(u.num, {.valid = [this](Qt::Key) { return number_left(); }, .skip_valid_on_escape = true});
  on_click(u.btnclose, [this] { reject(); });
  set_cancel(u.btnclose);
  u.num->setFocus(Qt::OtherFocusReason);
}

finddeb::~finddeb() = default;

// An empty or unreadable box counts as 0. The result is true even when nothing is found, so the
// focus is never held; only a hit closes the form.
bool finddeb::number_left() {
  const long long n = platform::field_entry::number_of(ui_->num->text()).value_or(0).to_ll();
  // A lookup supplied by the source replaces the built-in search for the current kind.
  const bool found = src_.find ? src_.find(this, n)
                               : find_debit_number(s_, ctx(), msg(), base::alltrim(ctx().doc.vr), n);
  if (found) accept();
  return true;
}

}  // namespace vemo::gst::notes
