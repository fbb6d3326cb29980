/*
 * Previews, prints, exports or mails one stored sale return as a credit note. The constructor
 * fills the dialog from the rows that srmst and invsetup stand on. `screen` and `print` then ask
 * `note_output_of` what the print style calls for: an outside text printer, run before or after
 * the note is loaded, or a report layout. For a layout, `load` gathers the variables and the
 * totals block and `run` builds one document per copy. The session's `tmpbill` and `taxcalc` carry
 * the rows between these steps, so `load` must succeed before `run` is called.
 */
#include "vat/salereturns/forms/rprint.h"

#include <algorithm>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/forms/print_checks.h"
#include "gst/print/layouts.h"
#include "gst/print/print_data.h"
#include "output/names.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "ui_print1.h"
#include "vat/bills/forms/text_printer.h"
#include "vat/bills/print_lines.h"
#include "vat/salereturns/sale_return.h"

namespace vemo::vat {

namespace {

using table::value;

// A column the table lacks, or a table at its end, gives an empty string, so callers need no check
// of their own. Numbers come back without decimals, which lets a numeric `im_num` go straight into
// the number field.
std::string text_of(table::area& a, std::string_view col) {
  if (a.column(col) < 0 || a.eof()) return {};
  value v = a.get(col);
  if (v.type() == value::kind::number) return v.number().str(0);
  return v.type() == value::kind::text ? v.text() : std::string();
}

bool yes(table::area& a, std::string_view col) {
  return base::upper(base::alltrim(text_of(a, col))) == "Y";
}

base::decimal number_of(table::area& a, std::string_view col) {
  return a.column(col) < 0 || a.eof() ? base::decimal() : a.number(col);
}

// A name missing from the map gives an empty string; `number_var` below gives zero in the same
// case, and also for a value that is not a number.
std::string text_var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  if (it == vars.end()) return {};
  if (it->second.type() == value::kind::number) return it->second.number().normalized().str();
  if (it->second.type() == value::kind::date) return it->second.day().dmy();
  return it->second.type() == value::kind::text ? base::alltrim(it->second.text()) : std::string();
}

base::decimal number_var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  return it != vars.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                      : base::decimal();
}

}  // namespace

rprint::rprint(platform::program& prog, table::session& s, gst::print_outputs out, bool multi,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      ui_(std::make_unique<Ui::print1>()),
      multi_(multi) {
  // The widgets exist from here on; every later line of the constructor relies on it.
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  vr_ = base::alltrim(ctx().doc.vr);
  table::area& notes = data::open(s_, "srmst");
  table::area& types = s_.select("invsetup");
  setWindowTitle(multi_ ? "Multi Tax Credit Note Print" : "Credit Note Print");
  u.heading->setText(multi_ ? "Multi Tax Print Invoice" : "Credit Note");
  u.bno_label->setText(multi_ ? "Cr.No." : "CR.No.");
  u.kind->setText(QString::fromStdString(vr_));
  // If srmst is at its end the field stays empty, `number` then reads 0, and both `screen` and
  // `print` return without doing anything.
  u.bno->setText(QString::fromStdString(base::alltrim(text_of(notes, "im_num"))));
  u.prncop->setText("1");
  u.prncop1->setText(QString::fromStdString(base::alltrim(text_of(types, "b_copies"))));
  // An empty `b_copies` becomes 1, so the default range is copy 1 to copy 1.
  if (u.prncop1->text().isEmpty()) u.prncop1->setText("1");
  // One note, no style button, discount tick, WhatsApp or proforma; rprint2's
  // "Printer Date" starts ticked.
  for (QWidget* w : {static_cast<QWidget*>(u.bno1), static_cast<QWidget*>(u.bno1_label),
                     static_cast<QWidget*>(u.discpct), static_cast<QWidget*>(u.whatsapp),
                     static_cast<QWidget*>(u.proforma), static_cast<QWidget*>(u.style)})
    w->setVisible(false);
  u.nodate->setText("Printer Date");
  u.nodate->setVisible(multi_);
  u.nodate->setChecked(multi_);
  u.email->setEnabled(prog.forms().has(output::names::sendmail));
  field(u.prncop1, gst::copies_rule(*this, u.prncop, u.prncop1));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

rprint::~rprint() = default;

// Text that is not a whole number also reads as 0, which the callers treat as no note chosen.
long rprint::number() const { return ui_->bno->text().trimmed().toLong(); }

std::string rprint::style() const {
  table::area& set = s_.select("printset");
  set.go_top();
  return base::upper(base::alltrim(text_of(set, "prnstyle")));
}

std::vector<std::string> rprint::captions() const {
  // The four captions keep their positions even when blank, because `run` picks one by copy
  // number.
  table::area& set = s_.select("printset");
  set.go_top();
  std::vector<std::string> out;
  for (const char* c : {"fst_copy", "snd_copy", "trd_copy", "frt_copy"})
    out.push_back(base::alltrim(text_of(set, c)));
  return out;
}

void rprint::text_printer(const note_printer& p, const std::string& mode) {
  // The program takes its arguments by position: number, kind, mode and then, for printers that
  // accept them, the first and last copy.
  QStringList args{QString::number(number()), QString::fromStdString(vr_),
                   QString::fromStdString(mode)};
  if (p.copies) args << ui_->prncop->text().trimmed() << ui_->prncop1->text().trimmed();
  if (auto missing = run_text_printer(p.program, args)) {
    msg().box(*missing, {}, runtime::buttons::ok);
    return;
  }
  // The viewer is opened for a preview alone, and after `load_viewbill` has reported success.
  if (mode == "S" && load_viewbill(s_) && prog().forms().has(output::names::viewbill))
    prog().forms().open(output::names::viewbill, this);
}

bool rprint::load(long n, bool screen, note& out) {
  // The note has to be found first: everything below describes the note the tables were placed on
  // here.
  if (!gst::go_bill(s_, vr_, " ", n, return_docs())) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return false;
  }
  gst::print_options opt;
  opt.action = screen ? gst::print_action::screen : gst::print_action::print;
  opt.rules.docs = return_docs();
  opt.rules.vat = true;
  opt.rules.bill_switches = false;
  opt.rules.club_qty_amt = true;
  opt.rules.note_rules = true;
  // These two switches separate the rate-per-line note from the single-rate one; the other rules
  // are the same for both.
  opt.rules.club_always = multi_;
  opt.rules.line_rates = multi_;
  out.vars = gst::print_data(s_, ctx(), vr_, " ", opt).vars;
  auto& vars = out.vars;

  table::area& types = s_.select("invsetup");  // on the note's sale type
  table::area& set = s_.select("printset");
  set.go_top();
  note_block_input in;
  // `note_lines` reads the note's own values through this pointer, so the assignments into `vars`
  // further down must stay after that call.
  in.note = &vars;
  in.ttamt = number_var(vars, "TTAMT");
  in.lgrbal = number_var(vars, "LGRBAL");
  in.screen = screen;
  in.multi = multi_;
  in.type.pack_tax = yes(types, "pack_tax");
  // The captions are copied as stored; `note_lines` trims them when it builds its lines.
  for (auto [to, col] : {std::pair{&in.type.pck_prn, "pck_prn"},
                         {&in.type.prn_tax, "prn_tax"},
                         {&in.type.sur_prn, "sur_prn"},
                         {&in.type.post_prn, "post_prn"},
                         {&in.type.foc_prn, "foc_prn"},
                         {&in.type.ro_prn, "ro_prn"}})
    *to = text_of(types, col);
  in.set.fst_discnm = text_of(set, "fst_discnm");
  in.set.snd_discnm = text_of(set, "snd_discnm");
  in.set.trd_discnm = text_of(set, "trd_discnm");
  in.set.sertax = yes(set, "sertax");
  if (multi_) {
    in.lines = rate_lines(s_.select("tmpbill"));
    in.round_tax = yes(types, "round_tax");
    in.incl_tax = yes(types, "incl_tax");
    in.sur_per = number_of(types, "sur_per");
  }
  const note_block b = note_lines(in);
  // When the prices include the tax, the single-rate totals block shows TTAMT as its gross, so the
  // layout's gross variable is set to the same figure.
  if (!multi_ && base::upper(text_var(vars, "IM_INCL")) == "Y")
    vars["IM_GRS_AMT"] = value(in.ttamt);
  // For the single-rate note this is the TTAMT read above; for the other it is the sale total
  // summed over the rates.
  vars["TTAMT"] = value(b.ttamt);
  vars["RUPEES"] = value(b.rupees);
  vars["AGFORM"] = value(b.agform);
  vars["NOTEPAD"] = value(b.notepad);
  vars["FLAG"] = value(note_flag(multi_));
  put_summary_lines(vars, b.ad);
  if (multi_) {
    vars["PRNDATE"] = value(ui_->nodate->isChecked() ? "Y" : "N");
    table::structure l;
    l.add("sale", 'N', 12, 2);
    l.add("tax", 'N', 5, 2);
    l.add("taxamt", 'N', 12, 2);
    // One row for each rate of the totals block, in the same order, for layouts that read the
    // rates from a table.
    table::area& tc = s_.create_cursor("taxcalc", l);
    for (const rate_row& r : b.taxcalc)
      tc.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  }
  s_.select("tmpbill").go_top();
  return true;
}

platform::report_document rprint::run(const std::string& layout, const note& n, int copy) {
  const auto l = gst::invoice_layout(platform::layout_folder(), layout);
  platform::report_input in;
  // `print` calls this once per copy over the same cursor, so each run starts again from the first
  // line.
  table::area& tmp = s_.select("tmpbill");
  tmp.go_top();
  in.cursor = &tmp;
  in.variables = n.vars;
  // Copies from the fourth on take the fourth caption.
  const auto c = captions();
  // Copy 2 takes `snd_copy`; copy 6 is cut to 4 and takes `frt_copy`; copy 0 gets no caption. The
  // test for 1 also keeps the subtraction from wrapping below zero.
  in.variables["PRNCOPY"] = value(copy >= 1 ? c[std::min<size_t>(copy, c.size()) - 1] : "");
  in.picture_folder = base::program_folder().string();
  return platform::run_report(l, in);
}

void rprint::screen() {
  const long n = number();
  if (n == 0) return;
  const note_output o = note_output_of(multi_, style(), true);
  // A `before` printer needs just the number and kind, so the note is not loaded, and the dialog
  // stays open afterwards.
  if (!o.before.program.empty()) return text_printer(o.before, "S");
  note b;
  if (!load(n, true, b)) return;
  if (!o.after.program.empty()) return text_printer(o.after, "S");
  // A style without any output ends here: "2" on the single-rate form closes the dialog with
  // nothing shown.
  if (o.layout.empty()) {
    close();
    return;
  }
  auto& u = *ui_;
  const int copy = static_cast<int>(u.prncop->text().trimmed().toLong());
  const auto doc = run(o.layout, b, copy);
  // Mail and PDF both need a file name from the style. Style "5" has none, so even with both boxes
  // ticked the note goes to the preview.
  const bool email = !o.pdf.empty() && u.email->isEnabled() && u.email->isChecked();
  const bool pdf = !o.pdf.empty() && u.pdf->isChecked();
  std::string file;
  if (email || pdf) {
    const auto path = base::to_host("\\xlsfile\\" + o.pdf);
    std::filesystem::create_directories(path.parent_path());
    file = path.string();
  }
  if (email) {
    out_.pdf(doc, file);
    const std::string subject = "Invoice " + vr_ + "-" + text_var(b.vars, "IM_NUM") + " Dated " +
                                text_var(b.vars, "IM_DATE");
    prog().forms().open(output::names::sendmail, this,
                        output::mail_fields{text_var(b.vars, "AM_EMAIL"), file, subject,
                                            "Open This file in ADOBE READER"});
  }
  if (pdf) out_.pdf(doc, file);
  // Mail alone suppresses the preview; a ticked PDF box brings it back, with or without mail.
  if (pdf || !email) out_.preview(doc, windowTitle().toStdString());
  close();
}

void rprint::print() {
  const long n = number();
  if (n == 0) return;
  const note_output o = note_output_of(multi_, style(), false);
  if (!o.before.program.empty()) return text_printer(o.before, "P");
  note b;
  if (!load(n, false, b)) return;
  if (!o.after.program.empty()) return text_printer(o.after, "P");
  const bool ask = ui_->prnchoice->isChecked();
  const int first = static_cast<int>(ui_->prncop->text().trimmed().toLong());
  const int last = static_cast<int>(ui_->prncop1->text().trimmed().toLong());
  // Both ends count: 1 to 3 prints three copies, each with its own caption, and a last copy below
  // the first prints none.
  if (!o.layout.empty())
    for (int c = first; c <= last; ++c) out_.print(run(o.layout, b, c), ask);
  close();
}

}  // namespace vemo::vat
