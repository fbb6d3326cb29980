/*
 * Runs the print dialog for a range of bills and sends each to preview, PDF, mail, WhatsApp or the
 * printer. The constructor fills the boxes from the current rows of the bill header and invsetup.
 * screen() and print() read the boxes back and pass a body to each_bill(), which finds each bill,
 * builds its print data and calls the body; the body renders through run() and hands the result to
 * `out_`. The session's areas and the flags in ctx().output are shared with the caller and the
 * forms opened from here.
 */
#include "gst/print/forms/gprint1.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/print/layouts.h"
#include "output/names.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "setup/names.h"
#include "setup/styles.h"
#include "ui_gprint1.h"
#include "gst/print/forms/print_checks.h"

namespace vemo::gst {

namespace {

using table::value;

// Numbers come back without decimals and text untrimmed, so callers trim where it matters. Other
// types read as empty.
std::string text_of(const table::area& a, std::string_view col) {
  if (a.column(col) < 0 || a.eof()) return {};
  value v = a.get(col);
  if (v.type() == value::kind::number) return v.number().str(0);
  return v.type() == value::kind::text ? v.text() : std::string();
}

// Gives a print value as text for file names and mail subjects; a name missing from the map gives
// empty text instead of being added to it.
std::string var(const invoice_print& p, const std::string& name) {
  auto it = p.vars.find(name);
  if (it == p.vars.end()) return {};
  if (it->second.type() == value::kind::number) return it->second.number().normalized().str();
  if (it->second.type() == value::kind::date) return it->second.day().dmy();
  return it->second.type() == value::kind::text ? base::alltrim(it->second.text()) : std::string();
}

// Empty or non-numeric text converts to 0, which range_from_boxes() takes as no bill number.
long number_of(const QString& box) { return box.trimmed().toLong(); }

// A PDF of \xlsfile\, its folder made when missing.
std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

constexpr const char* mail_message = "Open This file in ADOBE READER";

}  // namespace

gprint1::gprint1(platform::program& prog, table::session& s, print_outputs out, QWidget* parent)
    : gprint1(prog, s, std::move(out), print_source{}, parent) {}

// Kind and series are copied here, so a later change of ctx().doc doesn't affect an open dialog.
// The bill header must stand on the bill to print, because its number fills both range boxes.
gprint1::gprint1(platform::program& prog, table::session& s, print_outputs out, print_source src,
                 QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      src_(std::move(src)),
      ui_(std::make_unique<Ui::gprint1>()) {
  ui_->setupUi(this);
  setWindowTitle(QString::fromStdString(src_.title));
  ui_->heading->setText(QString::fromStdString(src_.title));
  setModal(true);
  auto& u = *ui_;
  auto& c = ctx();
  vr_ = c.doc.vr;
  // An empty series is held as one blank; it is trimmed wherever it goes into a file name or
  // subject.
  invsr_ = c.doc.invsr.empty() ? std::string(" ") : c.doc.invsr;
  c.output.prefixinv.clear();

  table::area& bill = s_.select(src_.rules.docs.header);
  table::area& types = s_.select("invsetup");
  s_.select("printset");
  const QString number = QString::fromStdString(base::alltrim(text_of(bill, "im_num")));
  u.kind->setText(QString::fromStdString(base::alltrim(vr_)));
  u.bno->setText(number);
  u.bno1->setText(number);
  u.prncop->setText("1");
  u.prncop1->setText(QString::fromStdString(base::alltrim(text_of(types, "b_copies"))));
  // A sale type without a number of copies prints one.
  if (u.prncop1->text().isEmpty()) u.prncop1->setText("1");
  // For kind M the range is fixed to the current bill, and the heading shows its prefix.
  if (base::alltrim(vr_) == "M") {
    u.heading->setText(
        QString::fromStdString("Print Inv. " + base::alltrim(text_of(bill, "im_prefix"))));
    u.bno->setEnabled(false);
    u.bno1->setEnabled(false);
  }
  u.pdf->setChecked(src_.pdf_from_caller && c.output.pdfscr);
  u.whatsapp->setChecked(c.output.sendwhat);
  const bool exports =
      base::alltrim(vr_) == "P" || base::upper(base::alltrim(text_of(types, "inv_vr"))) == "O";
  // each_bill() tests whether the export boxes are visible as well as ticked, so hiding them also
  // switches their options off.
  for (QWidget* w : std::initializer_list<QWidget*>{u.exp_inr, u.exp_customs, u.expxls})
    w->setVisible(exports);
  u.style->setText(QString::fromStdString(style_text()));

  // Targets not built yet leave their controls off.
  const auto& r = prog.forms();
  u.email->setEnabled(r.has(output::names::sendmail));
  u.whatsapp->setEnabled(r.has(output::names::whatsapp));
  // The tick came from the context above and would otherwise remain on a box the user can't clear.
  if (!u.whatsapp->isEnabled()) u.whatsapp->setChecked(false);
  u.expxls->setEnabled(r.has(names::expxls));
  // Has to follow the loop above, which may have made the button visible.
  if (!src_.sheet_button) u.expxls->hide();
  on_click(u.expxls, [this] {
    this->prog().forms().open(names::expxls, this, number_of(ui_->bno->text()));
    close();
  });

  field(u.bno1, invoice_range_rule(*this, u.bno, u.bno1));
  field(u.prncop1, copies_rule(*this, u.prncop, u.prncop1));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close_form(); });
  on_click(u.style, [this] { change_style(); });
  set_cancel(u.close);
}

gprint1::~gprint1() = default;

// Reads the first row of printset and so moves that shared area, although the method is const.
std::string gprint1::style_text() const {
  table::area& set = s_.select("printset");
  set.go_top();
  return "Click To Change Print Style Current Style is " + text_of(set, "gst_prn");
}

std::string gprint1::caption(int copy) const {
  table::area& set = s_.select("printset");
  set.go_top();
  std::vector<std::string> captions;
  for (const char* c : {"fst_copy", "snd_copy", "trd_copy", "frt_copy"})
    captions.push_back(base::alltrim(text_of(set, c)));
  return platform::copy_caption(copy, captions);
}

// Only a zero first number is refused. A last number below the first, such as 5 to 3, is accepted
// and makes the loop in each_bill() run no times; the copies work the same way.
bool gprint1::range_from_boxes(range& r) const {
  const auto& u = *ui_;
  r.first = number_of(u.bno->text());
  r.last = number_of(u.bno1->text());
  r.scopy = static_cast<int>(number_of(u.prncop->text()));
  r.tcopy = static_cast<int>(number_of(u.prncop1->text()));
  return r.first != 0;
}

void gprint1::each_bill(const range& r, print_action action,
                        const std::function<void(const invoice_print&)>& body) {
  print_options opt;
  opt.action = action;
  opt.rules = src_.rules;
  opt.export_inr = ui_->exp_inr->isVisible() && ui_->exp_inr->isChecked();
  opt.export_customs = ui_->exp_customs->isVisible() && ui_->exp_customs->isChecked();
  // The QR hook is set only for rules without a prefix of their own and when the form behind it is
  // registered; otherwise it stays empty.
  if (!src_.rules.own_prefix && prog().forms().has(names::myirn))
    opt.qr = [this](table::area&) { prog().forms().open(names::myirn, this); };
  for (long n = r.first; n <= r.last; ++n) {
    // A gap doesn't end the run: for 10 to 12 with 11 missing, the user gets 10, a message, then
    // 12.
    if (!go_bill(s_, vr_, invsr_, n, src_.rules.docs)) {
      msg().box("Invoice Not Found", {}, runtime::buttons::ok);
      continue;
    }
    const invoice_print p = print_data(s_, ctx(), vr_, invsr_, opt);
    // Set before the body runs, so that forms it opens find this bill's prefix in the context.
    ctx().output.prefixinv = var(p, "PREFIXINV");
    body(p);
  }
}

// One bill may be run several times, for its copies and layouts. So tmpbill is rewound each time,
// and the copy caption goes into a copy of the bill's values.
platform::report_document gprint1::run(const std::string& layout, const invoice_print& p,
                                       const std::string& copy) {
  const auto l = invoice_layout(platform::layout_folder(), layout);
  platform::report_input in;
  table::area& tmp = s_.select("tmpbill");
  tmp.go_top();
  in.cursor = &tmp;
  in.variables = p.vars;
  in.variables["PRNCOPY"] = value(copy);
  in.variables["PERFORMA"] = value(std::string("N"));
  in.picture_folder = base::program_folder().string();
  return platform::run_report(l, in);
}

// Kind C, series A and number 12 give "CA-12 Dated" and the bill date after the caller's prefix.
// Several attachments come as one comma-separated text.
void gprint1::mail(const invoice_print& p, const std::string& attachments) {
  // Export bills of a sale type kept as "O" leave the series out.
  table::area& types = s_.select("invsetup");
  const bool export_o =
      p.export_bill && base::upper(base::alltrim(text_of(types, "inv_vr"))) == "O";
  const std::string subject = src_.subject_prefix + base::alltrim(vr_) +
                              (export_o ? std::string() : base::alltrim(invsr_)) + "-" +
                              var(p, "IM_NUM") + " Dated " + var(p, "IM_DATE");
  prog().forms().open(output::names::sendmail, this,
                      output::mail_fields{p.recipient, attachments, subject, mail_message});
}

void gprint1::screen() {
  auto& c = ctx();
  auto& u = *ui_;
  // A caller that asked for the PDF itself is not questioned. This test reads pdfscr and so must
  // come before the flag is cleared below.
  if (u.pdf->isChecked() && !(src_.pdf_from_caller && c.output.pdfscr) &&
      msg().box("Are You Sure To Make PDF FIle of INVOICE ", {}, runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  c.output.pdfscr = false;
  range r;
  // Without a number the dialog stays open, but the caller's PDF request is already cleared.
  if (!range_from_boxes(r)) return;
  const bool email = u.email->isEnabled() && u.email->isChecked();
  const bool pdf = u.pdf->isChecked();
  const bool whats = u.whatsapp->isEnabled() && u.whatsapp->isChecked();
  // The first route that applies wins: export bill, mail, PDF, WhatsApp, then preview. An export
  // bill ignores the WhatsApp tick.
  each_bill(r, print_action::screen, [&](const invoice_print& p) {
    const std::string first = caption(r.scopy);
    const std::string kind = base::alltrim(vr_), series = base::alltrim(invsr_);
    const std::string number = var(p, "IM_NUM");
    if (p.export_bill) {
      const std::string file = xls_file("export.pdf");
      for (const auto& layout : p.layouts) {
        auto doc = run(layout, p, first);
        if (email || pdf) {
          out_.pdf(doc, file);
          // Mail shows only the customs invoice; PDF shows each.
          const bool customs = layout == "gstcomm2" || layout == "gstcomm3";
          if (!email || customs) out_.show(file);
        } else {
          out_.preview(doc, src_.title);
        }
      }
      if (email) mail(p, file);
      return;
    }
    const std::string& layout = p.layouts.front();
    if (email) {
      // Mail makes one PDF per copy, with the copy number in its name: copies 1 to 2 give two
      // files ending in "-(1).pdf" and "-(2).pdf". The PDF, WhatsApp and preview routes use the
      // first copy alone.
      std::string list;
      for (int copy = r.scopy; copy <= r.tcopy; ++copy) {
        const std::string file = xls_file(src_.pdf_prefix + kind + series + number + "-(" +
                                          std::to_string(copy) + ").pdf");
        out_.pdf(run(layout, p, caption(copy)), file);
        list += (list.empty() ? "" : ",") + file;
      }
      mail(p, list);
    } else if (pdf) {
      const std::string file = xls_file(src_.pdf_prefix + kind + series + "-" + number + ".pdf");
      out_.pdf(run(layout, p, first), file);
      out_.show(file);
      if (src_.pdf_notice) msg().notice("PDF File : " + file, std::chrono::seconds(10));
    } else if (whats) {
      // The callback refers to locals of this body, so the form must not keep it for use after the
      // body has ended.
      prog().forms().open(output::names::whatsapp, this,
                          {var(p, "IM_CCODE"), "INV-" + kind + series + number,
                           [&](const std::string& path) { out_.pdf(run(layout, p, first), path); }});
    } else {
      out_.preview(run(layout, p, first), src_.title);
    }
  });
  close();
}

void gprint1::print() {
  range r;
  if (!range_from_boxes(r)) return;
  const bool ask = ui_->prnchoice->isChecked();
  each_bill(r, print_action::print, [&](const invoice_print& p) {
    // Copies are the outer loop, so each set comes out complete: with two layouts, copy 1 prints
    // both before copy 2 begins.
    for (int copy = r.scopy; copy <= r.tcopy; ++copy)
      for (const auto& layout : p.layouts) out_.print(run(layout, p, caption(copy)), ask);
  });
  close();
}

// Clears the caller's PDF request, so that leaving without output doesn't carry it into the next
// dialog.
void gprint1::close_form() {
  ctx().output.pdfscr = false;
  close();
}

void gprint1::change_style() {
  // Prepares the styles before the form that lets the user choose opens; this runs even when that
  // form is not registered.
  setup::make_bstyle(s_, setup::gst_styles());
  if (!prog().forms().has(setup::names::prnstyle)) return;
  const std::string stl = prog().forms().open(setup::names::prnstyle, this);
  // A blank answer keeps the present style.
  if (base::alltrim(stl).empty()) return;
  table::area& set = s_.select("printset");
  set.go_top();
  set.replace("gst_prn", value(stl));
  set.flush();
  // The caption is read back from printset, so it shows the value as stored.
  ui_->style->setText(QString::fromStdString(style_text()));
}

}  // namespace vemo::gst
