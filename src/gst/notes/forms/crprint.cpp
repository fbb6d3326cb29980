/*
 * Prints, previews, mails or sends a stored note as a PDF. Both buttons first go through
 * prepare(), which collects the note's data for the chosen route, and then through run(), which
 * lays that data out with the lines in tmpbill for one copy caption. The kind of note comes from
 * the context when the form opens, while the number is read from its box at each press, so another
 * note of the same kind can be typed in.
 */
#include "gst/notes/forms/crprint.h"

#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/notes/header.h"
#include "output/names.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "ui_crprint.h"
#include "gst/print/forms/print_checks.h"

namespace vemo::gst::notes {

namespace {

using table::value;


// Text that is not a whole number gives 0, as does an empty box: "12a" reads as 0, not 12.
long number_of(const QString& box) { return box.trimmed().toLong(); }

}  // namespace

crprint::crprint(platform::program& prog, table::session& s, print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::crprint>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  vr_ = base::alltrim(ctx().doc.vr);
  const bool debit = vr_ == "D";
  setWindowTitle(debit ? "GST Debit Note Print" : "GST Credit Note Print");
  u.heading->setText(debit ? "Debit Note" : "Credit Note");
  u.kind->setText(QString::fromStdString(vr_));
  // The note on which srmst stands is proposed; at the end of the table the number box is left as
  // the form defines it.
  table::area& note = data::open(s_, "srmst");
  if (!note.eof()) u.num->setText(QString::fromStdString(note.number("im_num").str(0)));
  u.prncop->setText("1");
  table::area* types = data::open_if_exists(s_, "invsetup");
  std::string copies = types && !types->eof() && types->column("b_copies") >= 0
                           ? types->number("b_copies").str(0)
                           : std::string();
  u.prncop1->setText(QString::fromStdString(copies.empty() ? "1" : copies));
  const auto& r = prog.forms();
  u.email->setEnabled(r.has(output::names::sendmail));
  u.whatsapp->setEnabled(r.has(output::names::whatsapp));
  field(u.prncop1, copies_rule(*this, u.prncop, u.prncop1));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

crprint::~crprint() = default;

// False tells the caller to stop with the dialog still open: silently for number 0, with a message
// when the note is not found.
bool crprint::prepare(print_action route, note_print& p) {
  const long num = number_of(ui_->num->text());
  if (num == 0) return false;
  note_print_options opt;
  opt.route = route;
  if (prog().forms().has(gst::names::myirn1))
    opt.qr = [this, num] {
      // The e-invoice form is opened only while the note's QR picture is not yet on disk; an
      // existing picture is used again.
      if (!std::filesystem::exists(qr_picture(ctx(), vr_, "", std::to_string(num))))
        prog().forms().open(gst::names::myirn1, this);
    };
  p = note_print_data(s_, ctx(), vr_, num, opt);
  if (!p.found) {
    msg().box(note_not_found, {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

// Relies on a preceding prepare() for the variables, and builds a new document at each call, so
// every output and every copy gets its own.
platform::report_document crprint::run(const note_print& p, const std::string& copy) {
  return run_note_layout(note_layout(platform::layout_folder()), s_.select("tmpbill"), p.vars,
                         copy);
}

void crprint::screen() {
  note_print p;
  if (!prepare(print_action::screen, p)) return;
  auto& u = *ui_;
  const long num = number_of(u.num->text());
  const std::string caption = note_copy_caption(s_, static_cast<int>(number_of(u.prncop->text())));
  const bool email = u.email->isEnabled() && u.email->isChecked();
  const bool pdf = u.pdf->isChecked();
  const bool whats = u.whatsapp->isEnabled() && u.whatsapp->isChecked();
  // The preview is the fallback when no sending option is ticked. Ticked options add up: with mail
  // and PDF both chosen, one press serves both, using the same file name.
  if (!email && !pdf && !whats) out_.preview(run(p, caption), windowTitle().toStdString());
  const std::string file = xls_path(note_pdf_name(vr_, num));
  if (email) {
    // The file has to be written before the mail form opens, since that form receives only its
    // path.
    out_.pdf(run(p, caption), file);
    const auto it = p.vars.find("IM_DATE");
    const std::string day =
        it != p.vars.end() && it->second.type() == value::kind::date ? it->second.day().dmy() : "";
    prog().forms().open(
        output::names::sendmail, this,
        output::mail_fields{p.email, file,
                            "Invoice " + vr_ + "-" + std::to_string(num) + " Dated " + day,
                            "Open This file in ADOBE READER"});
  }
  if (pdf) {
    out_.pdf(run(p, caption), file);
    out_.show(file);
  }
  if (whats) {
    const auto it = p.vars.find("IM_CCODE");
    const std::string party = it != p.vars.end() ? base::alltrim(it->second.text()) : "";
    // Here the dialog chooses the path and the PDF is made through the callback, instead of being
    // written beforehand.
    prog().forms().open(output::names::whatsapp, this,
                        {party, note_whatsapp_prefix(vr_, num),
                         [&](const std::string& path) { out_.pdf(run(p, caption), path); }});
    return;  // the dialog stays open for further presses
  }
  close();
}

void crprint::print() {
  note_print p;
  if (!prepare(print_action::print, p)) return;
  const bool ask = ui_->prnchoice->isChecked();
  const int first = static_cast<int>(number_of(ui_->prncop->text()));
  const int last = static_cast<int>(number_of(ui_->prncop1->text()));
  // Both ends are included: boxes 2 and 3 print two documents, captioned as copies 2 and 3, and a
  // first number above the last prints none. The note's data is collected once for all copies.
  for (int copy = first; copy <= last; ++copy) out_.print(run(p, note_copy_caption(s_, copy)), ask);
  close();
}

}  // namespace vemo::gst::notes
