/*
 * Drives one print dialog from a note_print_source, a bundle of texts and functions that makes it
 * serve different documents. One constructor fills the source for debit and credit notes, the
 * other receives it ready, and both finish in init(). Screen and Print then fetch the data, stop
 * if none is found, lay it out with run() and hand the result to the functions in out_.
 */
#include "gst/notes/forms/debprn.h"

#include "base/text.h"
#include "data/open.h"
#include "gst/notes/print.h"
#include "output/names.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "ui_debprn.h"
#include "gst/print/forms/print_checks.h"

namespace vemo::gst::notes {

namespace {

using table::value;

// Empty or non-numeric text gives 0, which print() takes as no number.
long number_of(const QString& box) { return box.trimmed().toLong(); }

}  // namespace

debprn::debprn(platform::program& prog, table::session& s, print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::debprn>()) {
  // Whatever is not "C", a blank kind included, is treated as "D".
  vr_ = base::alltrim(ctx().doc.vr) == "C" ? "C" : "D";
  const bool credit = vr_ == "C";
  src_.title = credit ? "GST CREDIT NOTE (PURCHASE)" : "GST DEBIT NOTE (PURCHASE)";
  src_.heading = credit ? "CREDIT NOTE PRINT" : "Debit Note Print";
  src_.data = [](table::session& ss, const runtime::context& c) { return debit_print_data(ss, c); };
  src_.layout = [] { return debit_layout(platform::layout_folder()); };
  // These functions read vr_ through `this` when called; they live in src_, a member, and so go
  // away with the dialog.
  src_.pdf_name = [this](long num) { return debit_pdf_name(vr_, num); };
  src_.subject = [this](long num, base::date day) { return debit_mail_subject(vr_, num, day); };
  src_.caption = [this](int copy) { return note_copy_caption(s_, copy); };
  init();
}

debprn::debprn(platform::program& prog, table::session& s, print_outputs out,
               note_print_source src, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      src_(std::move(src)),
      ui_(std::make_unique<Ui::debprn>()) {
  // Kept as the context gives it, not reduced to "C" or "D" as above.
  vr_ = base::alltrim(ctx().doc.vr);
  init();
}

// Needs src_ and vr_ filled, so both constructors call it last.
void debprn::init() {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  setWindowTitle(QString::fromStdString(src_.title));
  u.heading->setText(QString::fromStdString(src_.heading));
  if (!src_.number_caption.empty())
    u.num_label->setText(QString::fromStdString(src_.number_caption));
  u.prnchoice->setVisible(src_.printer_choice);
  u.kind->setText(QString::fromStdString(vr_));
  table::area& note = data::open(s_, src_.header);
  // A number is proposed only when the source's table stands on a row.
  if (!note.eof() && !note.bof())
    u.num->setText(QString::fromStdString(note.number("im_num").str(0)));
  u.prncop->setText("1");
  u.prncop1->setText("1");
  u.email->setEnabled(prog().forms().has(output::names::sendmail));
  field(u.prncop1, copies_rule(*this, u.prncop, u.prncop1));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

debprn::~debprn() = default;

// The lines come from purtmp whichever table src_.header names.
platform::report_document debprn::run(const debit_print& p, const std::string& copy) {
  return run_note_layout(src_.layout(), s_.select("purtmp"), p.vars, copy);
}

void debprn::screen() {
  auto& u = *ui_;
  const debit_print p = src_.data(s_, ctx());
  if (!p.found) return;
  // The typed number goes into the PDF name and the mail subject; the printed values come from
  // src_.data().
  const long num = number_of(u.num->text());
  const std::string caption = src_.caption(static_cast<int>(number_of(u.prncop->text())));
  const bool email = u.email->isEnabled() && u.email->isChecked();
  // Mailing implies the PDF, which is the attachment, even with the PDF box unticked.
  if (email || u.pdf->isChecked()) {
    const std::string file = xls_path(src_.pdf_name(num));
    out_.pdf(run(p, caption), file);
    if (email) {
      // The subject takes the date from the print values, or an empty date when IM_DATE is missing
      // or not a date.
      const auto it = p.vars.find("IM_DATE");
      const base::date day = it != p.vars.end() && it->second.type() == value::kind::date
                                 ? it->second.day()
                                 : base::date();
      prog().forms().open(output::names::sendmail, this,
                          output::mail_fields{p.email, file, src_.subject(num, day),
                                              "Open This file in ADOBE READER"});
    } else if (out_.show) {
      out_.show(file);
    }
  } else {
    out_.preview(run(p, caption), windowTitle().toStdString());
  }
  if (!src_.stays_open) close();
}

void debprn::print() {
  auto& u = *ui_;
  if (number_of(u.num->text()) == 0) return;
  const debit_print p = src_.data(s_, ctx());
  if (!p.found) return;
  const bool ask = src_.printer_choice && u.prnchoice->isChecked();
  const int first = static_cast<int>(number_of(u.prncop->text()));
  const int last = static_cast<int>(number_of(u.prncop1->text()));
  // Each copy is laid out anew for its own caption: 2 to 4 prints copies 2, 3 and 4, while 3 to 2
  // prints nothing.
  for (int copy = first; copy <= last; ++copy) out_.print(run(p, src_.caption(copy)), ask);
  if (!src_.stays_open) close();
}

}  // namespace vemo::gst::notes
