/*
 * Shows, prints, mails or writes to PDF a range of VAT bills, in a single-rate or a multi-tax mode
 * fixed at construction. A run reads the boxes, lets certain print styles go to a separate text
 * printing program, and otherwise takes the bills one number at a time. `load` or `load_multi`
 * finds the bill, gathers its variables and adds the summary; `run` then joins them with the copy
 * texts and a layout into a document for `out_`. The loaders and `run` share the session's areas,
 * above all `tmpbill`, so a bill must be run before the next one is loaded.
 */
#include "vat/bills/forms/print1.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/layouts.h"
#include "ledger/rows.h"
#include "output/names.h"
#include "output/notices/whatsapp.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "setup/names.h"
#include "setup/styles.h"
#include "ui_print1.h"
#include "vat/bills/forms/text_printer.h"
#include "gst/print/forms/print_checks.h"
#include "table/record_hold.h"

namespace vemo::vat {

namespace {

using table::value;

// Reads a column that may not exist: a missing column or an area at its end gives an empty string.
// Numbers come out without decimals, so 2.00 reads as "2", and types other than number and text
// come out empty.
std::string text_of(const table::area& a, std::string_view col) {
  if (a.column(col) < 0 || a.eof()) return {};
  value v = a.get(col);
  if (v.type() == value::kind::number) return v.number().str(0);
  return v.type() == value::kind::text ? v.text() : std::string();
}

// Unlike `text_of`, this trims texts, writes dates through `dmy` and drops trailing zeros of
// numbers, so a bill number 12.00 becomes "12" in file names and subjects. An unknown name gives
// an empty string.
std::string var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  if (it == vars.end()) return {};
  if (it->second.type() == value::kind::number) return it->second.number().normalized().str();
  if (it->second.type() == value::kind::date) return it->second.day().dmy();
  return it->second.type() == value::kind::text ? base::alltrim(it->second.text()) : std::string();
}

// An empty box or one that is not a number gives 0, which the commands take as nothing to do when
// it is the first bill number.
long number_of(const QString& box) { return box.trimmed().toLong(); }

std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  // The folder is made here because the path goes straight to the code that writes the file.
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// Anything but Y counts as no, including a missing column or an area without a record.
bool yes(table::area& a, std::string_view col) {
  return base::upper(base::alltrim(text_of(a, col))) == "Y";
}

constexpr const char* mail_message = "Open This file in ADOBE READER";

// A name that is missing or holds another type gives zero, so callers need no test of their own.
base::decimal number_var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  return it != vars.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                      : base::decimal();
}

base::date date_var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  return it != vars.end() && it->second.type() == value::kind::date ? it->second.day()
                                                                    : base::date();
}

// The layout of an export bill, its variant when present.
std::string export_layout() {
  return platform::find_layout(platform::layout_folder(), "export1") ? "export1" : "export";
}

}  // namespace

// Both modes start from these rules; `load_multi` then switches `line_rates` on.
gst::print_rules vat_print_rules() {
  gst::print_rules r;
  r.club_qty_amt = true;
  r.bill_switches = false;
  r.vat = true;
  return r;
}

// Case and outer blanks do not matter: "p2 " finds `ppprn1`. A style without an entry gives an
// empty string, on which the callers pass over the bill without a message.
std::string style_layout(const std::string& style) {
  static const std::pair<const char*, const char*> table[] = {
      {"1", "invprn1"}, {"5", "invprn5"},  {"6", "invprn6"},  {"7", "invprn7"},
      {"P2", "ppprn1"}, {"EX", "exprn1"},  {"ES", "esprn1"},  {"HF", "hfprn1"},
      {"T1", "t1prn1"}, {"T2", "t1prn2"}};
  const std::string s = base::upper(base::alltrim(style));
  for (auto [code, layout] : table)
    if (s == code) return layout;
  return {};
}

// The codes overlap with the single-rate table but need not lead to the same layout: P2 is
// `ppprn2` here and `ppprn1` there. Styles such as 1 or 5 have no entry, so they give an empty
// string.
std::string multi_style_layout(const std::string& style) {
  static const std::pair<const char*, const char*> table[] = {
      {"2", "invprn2"}, {"3", "invprn3"}, {"4", "invprn4"}, {"P2", "ppprn2"},
      {"HF", "hfprn2"}, {"T1", "t1prn1"}, {"T2", "t1prn2"}};
  const std::string s = base::upper(base::alltrim(style));
  for (auto [code, layout] : table)
    if (s == code) return layout;
  return {};
}

copy_texts multi_copy_of(int n, const std::string& kind, const base::date& date,
                         const base::decimal& totaltax, bool screen,
                         const std::vector<std::string>& captions) {
  // Copies from the fourth on all take the fourth caption.
  copy_texts c;
  // The test on `n` matters because 0 would wrap around in the unsigned subtraction. With four
  // captions, copy 5 gives min(5, 4) - 1 = 3, the index of the last one.
  if (n >= 1 && !captions.empty())
    c.prncopy = captions[std::min(static_cast<size_t>(n), captions.size()) - 1];
  if (base::alltrim(kind) != "V") return c;
  std::string legend;
  // The date picks the wording for the first copy: a bill of 31 December 2013 gets the fixed
  // sentence, one of 1 January 2014 the sentence with the tax, where 1234.5 is written as 1234.50.
  // Other copy numbers depend on `screen` instead.
  if (n == 1)
    legend = date < base::date(2014, 1, 1)
                 ? "INPUT TAX CREDIT IS AVAILABLE AGAINST THIS COPY OF INVOICE ONLY"
                 : "ITC Avaliable to the turn of Rs " + base::round(totaltax, 2).str(2) +
                       " to the Subsequent Dealer only if goods Cover under rule VAT ACT.";
  else
    legend = screen ? "THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX CREDIT"
                    : "THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX";
  // The quotation marks belong to the value, so the layout receives them along with the legend.
  c.flag = "\"" + legend + "\"";
  return c;
}

copy_texts copy_of(int n, const std::string& kind, const std::vector<std::string>& captions) {
  const std::string k = base::alltrim(kind);
  // Below copy 1 there is no caption, and a note is asked for only with kinds V and R.
  if (n < 1) return {"", k == "V" || k == "R" ? output::notices::copy_note(k, n) : ""};
  return {platform::copy_caption(n, captions), output::notices::copy_note(k, n)};
}

print1::print1(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : print1(prog, s, std::move(out), mode::single, parent) {}

print1::print1(platform::program& prog, table::session& s, gst::print_outputs out, mode m,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::print1>()),
      mode_(m) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  auto& c = ctx();
  vr_ = c.doc.vr;
  // An empty series is turned into one blank, and that is the form in which the bill is looked up
  // later.
  invsr_ = c.doc.invsr.empty() ? std::string(" ") : c.doc.invsr;
  table::area& bill = s_.select("billmst");
  table::area& types = s_.select("invsetup");
  table::area& set = s_.select("printset");
  set.go_top();
  // Both ends of the range start on the bill that `billmst` stands on, so the untouched form
  // handles just that bill.
  const QString number = QString::fromStdString(base::alltrim(text_of(bill, "im_num")));
  u.kind->setText(QString::fromStdString(base::alltrim(vr_)));
  u.bno->setText(number);
  u.bno1->setText(number);
  u.prncop->setText("1");
  // The last copy defaults to the count kept with the sale type, or to 1 when that is blank.
  u.prncop1->setText(QString::fromStdString(base::alltrim(text_of(types, "b_copies"))));
  if (u.prncop1->text().isEmpty()) u.prncop1->setText("1");
  u.whatsapp->setChecked(c.output.sendwhat);
  // With `qestrun` on, the tick is shown and starts clear. Without it the tick is hidden but set,
  // and `load` still reads it, so the hidden state decides `disc_pct`.
  const bool qestrun = yes(set, "qestrun");
  u.discpct->setVisible(qestrun);
  u.discpct->setChecked(!qestrun);
  u.proforma->setVisible(base::alltrim(vr_) == "E");
  u.style->setText(QString::fromStdString(style_text()));

  const auto& r = prog.forms();
  u.email->setEnabled(r.has(output::names::sendmail));
  u.whatsapp->setEnabled(r.has(output::names::whatest));
  // The saved preference may have ticked the box above; it is cleared when no form is registered
  // to do the sending.
  if (!u.whatsapp->isEnabled()) u.whatsapp->setChecked(false);

  // Comes after the common set-up on purpose: the lines above enable and tick WhatsApp from the
  // registry and settings, and would undo what is switched off here.
  if (mode_ == mode::multi) {
    // No discount tick, WhatsApp or export proforma; the date tick starts clear.
    setWindowTitle("Multi Tax Invoice Print");
    u.heading->setText("Multi Tax Print Invoice");
    u.nodate->setText("Do Not Print Invoice Date");
    for (QWidget* w : {static_cast<QWidget*>(u.discpct), static_cast<QWidget*>(u.whatsapp),
                       static_cast<QWidget*>(u.proforma)})
      w->setVisible(false);
    u.whatsapp->setChecked(false);
    u.whatsapp->setEnabled(false);
    u.nodate->setChecked(false);
  }
  field(u.bno1, gst::invoice_range_rule(*this, u.bno, u.bno1));
  field(u.prncop1, gst::copies_rule(*this, u.prncop, u.prncop1));
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.proforma, [this] { proforma(); });
  on_click(u.close, [this] { close(); });
  on_click(u.style, [this] { change_style(); });
  set_cancel(u.close);
}

print1::~print1() = default;

std::string print1::style() const {
  // The style is read from the table on each call, so a change made through `change_style` holds
  // for the next command without reopening the form.
  table::area& set = s_.select("printset");
  set.go_top();
  return base::upper(base::alltrim(text_of(set, "prnstyle")));
}

std::string print1::style_text() const {
  table::area& set = s_.select("printset");
  set.go_top();
  return "Click To Change Print Style Current Style is " + text_of(set, "prnstyle");
}

std::vector<std::string> print1::captions() const {
  table::area& set = s_.select("printset");
  set.go_top();
  std::vector<std::string> out;
  // The list has four entries in any case; a missing column gives a blank caption, not a shorter
  // list.
  for (const char* c : {"fst_copy", "snd_copy", "trd_copy", "frt_copy"})
    out.push_back(base::alltrim(text_of(set, c)));
  return out;
}

print1::range print1::boxes() const {
  const auto& u = *ui_;
  return {number_of(u.bno->text()), number_of(u.bno1->text()),
          static_cast<int>(number_of(u.prncop->text())),
          static_cast<int>(number_of(u.prncop1->text()))};
}

bool print1::load(long n, summary_variant v, bill_values& b) {
  // Finding the bill must come first: `print_data` is given the kind and series but no number. On
  // false the message has already been shown, and the loops simply go on to the next number.
  if (!gst::go_bill(s_, vr_, invsr_, n)) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return false;
  }
  gst::print_options opt;
  opt.action = v == summary_variant::print ? gst::print_action::print : gst::print_action::screen;
  opt.proforma = v == summary_variant::proforma;
  opt.rules = vat_print_rules();
  b.data = gst::print_data(s_, ctx(), vr_, invsr_, opt);
  // A reference into `b`, so what is changed here is what `run` later prints. The date tick
  // empties IM_DATE for Print of any kind, but for Screen only when the kind is not E; a proforma
  // keeps its date.
  auto& vars = b.data.vars;
  // The bill date left out is left out of the words too.
  if (v != summary_variant::proforma && ui_->nodate->isChecked() &&
      (v == summary_variant::print || base::alltrim(vr_) != "E"))
    vars["IM_DATE"] = value();

  table::area& types = s_.select("invsetup");
  table::area& set = s_.select("printset");
  set.go_top();
  summary_input in;
  in.bill = &vars;
  // Indexing adds an empty entry when the name is missing, and an entry that is not a number
  // counts as zero.
  in.ttamt = vars["TTAMT"].type() == value::kind::number ? vars["TTAMT"].number() : base::decimal();
  in.lgrbal =
      vars["LGRBAL"].type() == value::kind::number ? vars["LGRBAL"].number() : base::decimal();
  // Only a party other than the cash account, and only when printset asks.
  if (!yes(set, "lgrbal")) in.lgrbal = {};
  in.type.inclexcise = yes(types, "inclexcise");
  in.type.pack_tax = yes(types, "pack_tax");
  in.type.pck_prn = text_of(types, "pck_prn");
  in.type.prn_tax = text_of(types, "prn_tax");
  in.type.sur_prn = text_of(types, "sur_prn");
  in.type.post_prn = text_of(types, "post_prn");
  in.type.foc_prn = text_of(types, "foc_prn");
  in.type.ro_prn = text_of(types, "ro_prn");
  in.set.fst_discnm = text_of(set, "fst_discnm");
  in.set.snd_discnm = text_of(set, "snd_discnm");
  in.set.trd_discnm = text_of(set, "trd_discnm");
  in.set.fth_discnm = text_of(set, "fth_discnm");
  in.set.sertax = yes(set, "sertax");
  in.set.excise = yes(set, "excise");
  in.set.addl_tax = yes(set, "addl_tax");
  in.set.new_print = yes(set, "new_print");
  in.set.showtax = yes(set, "showtax");
  in.disc_pct = ui_->discpct->isChecked();
  in.variant = v;
  b.sum = summary_lines(in);
  const auto& sm = b.sum;
  // The results are written back only after `summary_lines` has finished, because its input points
  // at these same variables. LGRBAL is replaced too, so a balance that was switched off prints as
  // zero.
  vars["IM_GRS_AMT"] = value(sm.gross);
  vars["LGRBAL"] = value(in.lgrbal);
  vars["PACKTAX"] = value(sm.packtax);
  for (auto [n, t] : {std::pair{"RUPEES", &sm.rupees}, {"RUPEES1", &sm.rupees1},
                      {"TIMER", &sm.timer}, {"TIMEP", &sm.timep}, {"AGFORM", &sm.agform},
                      {"NOTEPAD", &sm.notepad}})
    vars[n] = value(*t);
  put_summary_lines(vars, sm.ad);
  // The names count from 1 while the vector counts from 0: the first line becomes CAD1_1.
  for (size_t i = 0; i < sm.cad1.size(); ++i)
    vars["CAD1_" + std::to_string(i + 1)] = value(sm.cad1[i]);
  return true;
}

platform::report_document print1::run(const std::string& layout, const bill_values& b,
                                      const copy_texts& copy, int copy_no) {
  const auto l = gst::invoice_layout(platform::layout_folder(), layout);
  platform::report_input in;
  table::area& tmp = s_.select("tmpbill");
  // Every copy must start from the first bill line, whatever an earlier report or loader did to
  // the position in the shared cursor.
  tmp.go_top();
  in.cursor = &tmp;
  // The variables are copied, so the caption, flag and copy number set below do not stay in `b`,
  // and the same bill can be run again for the next copy.
  in.variables = b.data.vars;
  in.variables["PRNCOPY"] = value(copy.prncopy);
  in.variables["FLAG"] = value(copy.flag);
  in.variables["PERFORMA"] = value(performa_);
  in.variables["I"] = value(base::decimal(copy_no));
  in.picture_folder = base::program_folder().string();
  return platform::run_report(l, in);
}

// True means the style belongs to the text printer and the caller must not draw a layout, even if
// the program could not be run. PL passes first bill, kind, mode and copies, for example 12, V, S,
// 1, 3; P1 stops after the mode. The last bill number is not passed.
bool print1::text_printer(const range& r, const std::string& mode, bool with_copies) {
  const std::string st = style();
  if (st != "PL" && st != "P1") return false;
  const QString bn = QString::number(r.first), rv = QString::fromStdString(base::alltrim(vr_));
  QStringList args{bn, rv, QString::fromStdString(mode)};
  const std::string program = st == "PL" ? "vbillprt" : "vbillpp";
  if (st == "PL" && with_copies) args << QString::number(r.scopy) << QString::number(r.tcopy);
  if (auto missing = run_text_printer(program, args)) {
    msg().box(*missing, {}, runtime::buttons::ok);
    return true;
  }
  // Only Screen goes on to the viewer, and only when the output could be loaded and the form is
  // registered.
  if (mode == "S" && load_viewbill(s_) && prog().forms().has(output::names::viewbill))
    prog().forms().open(output::names::viewbill, this);
  return true;
}

void print1::screen() {
  if (mode_ == mode::multi) return screen_multi();
  auto& u = *ui_;
  performa_ = "N";
  if (u.pdf->isChecked() &&
      msg().box("Are You Sure To Make PDF FIle of INVOICE ", {}, runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  const range r = boxes();
  if (r.first == 0) return;
  // The form stays open here, while `print` and `screen_multi` close it after the text printer.
  if (text_printer(r, "S", true)) return;
  // A tick counts only while its box is enabled, that is, while the form it needs is registered.
  const bool email = u.email->isEnabled() && u.email->isChecked();
  const bool pdf = u.pdf->isChecked();
  const bool whats = u.whatsapp->isEnabled() && u.whatsapp->isChecked();
  const std::string st = style();
  const std::string kind = base::alltrim(vr_), series = base::alltrim(invsr_);
  for (long n = r.first; n <= r.last; ++n) {
    bill_values b;
    if (!load(n, summary_variant::screen, b)) continue;
    const auto& vars = b.data.vars;
    const std::string number = var(vars, "IM_NUM"), date = var(vars, "IM_DATE");
    // WhatsApp comes before mail, PDF and preview: the bill is handed over and the rest of the
    // pass is skipped. Kind V, series A and number 12 give the name "INV-VA12". The callback holds
    // `b` by reference, so it may be called only during this pass of the loop.
    if (whats) {
      output::notices::whatest_job job{var(vars, "IM_CCODE"), "INV-" + kind + series + number,
                                       kind, r.scopy,
                                       [&](const std::string& layout, const std::string& prncopy,
                                           const std::string& flag, const std::string& path) {
                                         out_.pdf(run(layout, b, {prncopy, flag}, r.scopy), path);
                                       }};
      prog().forms().open(output::names::whatest, this, job);
      continue;
    }
    const bool exp = kind == "E";
    copy_texts copy = copy_of(r.scopy, kind, captions());
    std::string layout, file, subject;
    if (exp) {
      layout = export_layout();
      copy.flag.clear();
      file = xls_file("export.pdf");
      subject = "Invoice " + kind + "-" + number + " Dated " + date;
    } else {
      layout = style_layout(st);
      if (layout.empty()) continue;
      // For these styles a plain PDF gets a name of its own, such as "invoice-VA-12.pdf" for kind
      // V, series A, number 12. With mail, or any other style, the file is "invoice.pdf", so each
      // bill reuses the same name.
      const bool own = st == "1" || st == "5" || st == "6" || st == "7";
      const std::string named = "invoice-" + kind + series + "-" + number + ".pdf";
      file = xls_file(pdf && !email && own ? named : "invoice.pdf");
      subject = st == "1"   ? "Invoice-" + kind + series + "-" + number + " Dated " + date
                : st == "6" ? "invoice-" + kind + series + "-" + number + ".pdf Dated " + date
                            : "Invoice " + kind + "-" + number + " Dated " + date;
    }
    auto doc = run(layout, b, copy, r.scopy);
    // Mail wins when both boxes are ticked: the PDF is still written, as the attachment, but not
    // shown.
    if (email) {
      out_.pdf(doc, file);
      prog().forms().open(output::names::sendmail, this,
                          output::mail_fields{var(vars, "AM_EMAIL"), file, subject, mail_message});
    } else if (pdf) {
      out_.pdf(doc, file);
      out_.show(file);
    } else {
      out_.preview(doc, "Print Invoice");
    }
    // An export bill ends the run after the first one shown and leaves the form open; other kinds
    // go through the whole range and then close it.
    if (exp) return;
  }
  close();
}

void print1::print() {
  if (mode_ == mode::multi) return print_multi();
  // A Print after Export Perferforma prints no proforma wording.
  performa_ = "N";
  const range r = boxes();
  if (r.first == 0) return;
  if (text_printer(r, "P", true)) {
    close();
    return;
  }
  const bool ask = ui_->prnchoice->isChecked();
  const std::string st = style(), kind = base::alltrim(vr_);
  for (long n = r.first; n <= r.last; ++n) {
    bill_values b;
    if (!load(n, summary_variant::print, b)) continue;
    if (kind == "E") {
      const std::string layout = export_layout();
      // Both ends are included, so copies 1 to 3 give three reports, each with its own caption and
      // number but an empty FLAG. A first copy above the last prints nothing.
      for (int c = r.scopy; c <= r.tcopy; ++c)
        out_.print(run(layout, b, {copy_of(c, kind, captions()).prncopy, ""}, c), ask);
      // Leaves the bill loop after the first export bill found, but unlike Screen still reaches
      // `close()`.
      break;
    }
    const std::string layout = style_layout(st);
    if (layout.empty()) continue;
    for (int c = r.scopy; c <= r.tcopy; ++c)
      out_.print(run(layout, b, copy_of(c, kind, captions()), c), ask);
  }
  close();
}

void print1::proforma() {
  if (ui_->pdf->isChecked() &&
      msg().box("Are You Sure To Make PDF FIle of INVOICE ", {}, runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  // The member keeps its value between clicks and `run` reads it as PERFORMA, so each command sets
  // it before building a report.
  performa_ = "Y";
  const range r = boxes();
  if (r.first == 0) return;
  if (text_printer(r, "S", true)) return;
  bill_values b;
  // Takes the first number of the range alone and always uses the export layout, whatever the
  // print style.
  if (!load(r.first, summary_variant::proforma, b)) return;
  out_.preview(run(export_layout(), b, {copy_of(r.scopy, vr_, captions()).prncopy, ""}, r.scopy),
               "Print Invoice");
}

void print1::change_style() {
  setup::make_bstyle(s_, setup::vat_styles());
  if (!prog().forms().has(setup::names::prnstyle)) return;
  const std::string stl = prog().forms().open(setup::names::prnstyle, this);
  // A blank answer means no choice was made, and the stored style stays.
  if (base::alltrim(stl).empty()) return;
  table::area& set = s_.select("printset");
  set.go_top();
  {
    // The hold covers both the replace and the flush and ends with the block, before the caption
    // is read again from the table.
    const table::record_hold held(set, set.recno());
    set.replace("prnstyle", value(stl));
    set.flush();
  }
  ui_->style->setText(QString::fromStdString(style_text()));
}

// --- the multi-tax bill (print2)

bool print1::load_multi(long n, summary_variant v, bill_values& b) {
  if (!gst::go_bill(s_, vr_, invsr_, n)) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return false;
  }
  // Every variant other than print is treated as screen, both here and in the summary.
  const bool screen = v != summary_variant::print;
  gst::print_options opt;
  opt.action = screen ? gst::print_action::screen : gst::print_action::print;
  opt.rules = vat_print_rules();
  opt.rules.line_rates = true;
  b.data = gst::print_data(s_, ctx(), vr_, invsr_, opt);
  auto& vars = b.data.vars;
  table::area& set = s_.select("printset");
  set.go_top();

  // The lines: short names, serial numbers (Screen adds them up) and weights.
  table::area& tmp = s_.select("tmpbill");
  table::area* items = data::open_if_exists(s_, "items");
  // Serial numbers need `short_srch` on and `paint` off. The total of the line amounts depends on
  // this too: without numbering, or on Print, TOTAMT stays zero.
  const bool numbered = yes(set, "short_srch") && !yes(set, "paint");
  const bool vorlik = yes(set, "vorlik");
  base::decimal totamt;
  long long sn = 0;
  // Completes each line from its item and stores the changes in one replace, touching only columns
  // that `tmpbill` has. A code that is not found gives row 0: the short name is then written as
  // blank and the weight counts as zero. With `vorlik` on, a quantity of 10 at 2.5 gives an
  // `id_kg` of 25.
  tmp.scan([&](table::area& l) {
    table::changes c;
    std::string nick;
    base::decimal wgt;
    if (items) {
      table::place_kept here(*items);
      if (uint32_t ir = ledger::row_of_code(*items, "item_code", base::alltrim(l.text("id_icode")))) {
        items->go(ir);
        nick = base::alltrim(text_of(*items, "item_short"));
        wgt = items->column("item_wgt") < 0 ? base::decimal() : items->number("item_wgt");
      }
    }
    if (l.column("itemnick") >= 0) c.emplace_back("itemnick", value(nick));
    if (numbered && l.column("sn") >= 0) c.emplace_back("sn", value(base::decimal(++sn)));
    if (numbered && screen) totamt += l.number("id_amt");
    if (vorlik && l.column("id_kg") >= 0) c.emplace_back("id_kg", value(l.number("id_qty") * wgt));
    if (!c.empty()) l.replace(c);
  });
  // The scan has moved the cursor, so it goes back to the first line before `rate_lines` reads it.
  tmp.go_top();

  table::area& types = s_.select("invsetup");
  multi_summary_input in;
  in.bill = &vars;
  in.lines = rate_lines(tmp);
  in.totamt = totamt;
  in.lgrbal = number_var(vars, "LGRBAL");
  multi_sale_type& t = in.type;
  // `invsetup` may stand on another sale type or at its end. The switches, rates and captions are
  // taken only when its code matches the bill's; otherwise they keep their defaults.
  t.found = !types.eof() &&
            base::alltrim(text_of(types, "sl_code")) == base::alltrim(var(vars, "IM_SLTYPE"));
  if (t.found) {
    t.round_tax = yes(types, "round_tax");
    t.incl_tax = yes(types, "incl_tax");
    t.pack_tax = yes(types, "pack_tax");
    t.sur_per = types.column("sur_per") < 0 ? base::decimal() : types.number("sur_per");
    t.tax_rt = types.column("tax_rt") < 0 ? base::decimal() : types.number("tax_rt");
    t.prn_tax = text_of(types, "prn_tax");
    t.sur_prn = text_of(types, "sur_prn");
    t.pck_prn = text_of(types, "pck_prn");
    t.post_prn = text_of(types, "post_prn");
    t.foc_prn = text_of(types, "foc_prn");
    t.ro_prn = text_of(types, "ro_prn");
  }
  in.new_print = yes(set, "new_print");
  in.showtax = yes(set, "showtax");
  in.variant = screen ? summary_variant::screen : summary_variant::print;
  b.msum = multi_summary_lines(in);
  const multi_summary& m = b.msum;

  // The rate table and the values the layouts read.
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 5, 2);
  l.add("taxamt", 'N', 12, 2);
  // The rates go into a cursor as well as into variables; `tmpbill` is selected again afterwards,
  // being the area that `run` reports on.
  table::area& tc = s_.create_cursor("taxcalc", l);
  for (const rate_row& r : m.taxcalc)
    tc.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  s_.select("tmpbill");
  put_summary_lines(vars, m.ad);
  const std::pair<const char*, base::decimal> numbers[] = {
      {"DCM", base::decimal(m.dcm)}, {"DIS1AMT", m.dis1amt}, {"TTSLAMT", m.ttslamt},
      {"FORSCHG", m.forschg},        {"TTAMT", m.ttamt},     {"TTAXAMT", m.ttaxamt},
      {"TTTAX", m.tttax},            {"TOTALTAX", m.totaltax}, {"NONITC", m.nonitc},
      {"NONITC1", m.nonitc1},        {"PACKTAX", m.packtax}, {"TOTAMT", totamt}};
  for (const auto& [name, x] : numbers) vars[name] = value(x);
  vars["RUPEES"] = value(m.rupees);
  vars["AGFORM"] = value(m.agform);
  // Y means the box "Do Not Print Invoice Date" is ticked, so it stands for a date left out.
  // IM_DATE itself is still untouched here, since the callers need it for the legend first.
  vars["PRNDATE"] = value(ui_->nodate->isChecked() ? "Y" : "N");
  // These describe the whole request from the boxes, not the bill being loaded: for bills 5 to 8,
  // BN is 5 and BN1 is 8 on each of them.
  const range r = boxes();
  vars["BN"] = value(base::decimal(static_cast<long long>(r.first)));
  vars["BN1"] = value(base::decimal(static_cast<long long>(r.last)));
  vars["SCOPY"] = value(base::decimal(r.scopy));
  return true;
}

bool print1::multi_text_first(const range& r, const std::string& mode) {
  // P1 and PM go to the text printer before any bill is loaded; PL is left to the loops, which
  // call `multi_text_pl` after a bill has been loaded. As in `text_printer`, true also covers a
  // program that could not be run.
  const std::string st = style();
  if (st != "P1" && st != "PM") return false;
  QStringList args{QString::number(r.first), QString::fromStdString(base::alltrim(vr_)),
                   QString::fromStdString(mode)};
  if (st == "PM") args << QString::number(r.scopy) << QString::number(r.tcopy);
  if (auto missing = run_text_printer(st == "PM" ? "vbillpr2" : "vbillpp", args)) {
    msg().box(*missing, {}, runtime::buttons::ok);
    return true;
  }
  if (mode == "S" && load_viewbill(s_) && prog().forms().has(output::names::viewbill))
    prog().forms().open(output::names::viewbill, this);
  return true;
}

// Runs the same program with the same arguments as style PM, starting from the first number of the
// range.
void print1::multi_text_pl(const range& r, const std::string& mode) {
  const QStringList args{QString::number(r.first), QString::fromStdString(base::alltrim(vr_)),
                         QString::fromStdString(mode), QString::number(r.scopy),
                         QString::number(r.tcopy)};
  if (auto missing = run_text_printer("vbillpr2", args)) {
    msg().box(*missing, {}, runtime::buttons::ok);
    return;
  }
  if (mode == "S" && load_viewbill(s_) && prog().forms().has(output::names::viewbill))
    prog().forms().open(output::names::viewbill, this);
}

void print1::screen_multi() {
  auto& u = *ui_;
  performa_ = "N";
  const range r = boxes();
  if (r.first == 0) return;
  if (u.pdf->isChecked() &&
      msg().box("Are You Sure To Make PDF FIle of INVOICE ", {}, runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  if (multi_text_first(r, "S")) {
    close();
    return;
  }
  const bool email = u.email->isEnabled() && u.email->isChecked();
  const bool pdf = u.pdf->isChecked();
  const std::string st = style(), kind = base::alltrim(vr_);
  for (long n = r.first; n <= r.last; ++n) {
    bill_values b;
    if (!load_multi(n, summary_variant::screen, b)) continue;
    auto& vars = b.data.vars;
    // The legend depends on the bill date, so it is worked out before the next step may blank
    // IM_DATE.
    const copy_texts copy = multi_copy_of(r.scopy, kind, date_var(vars, "IM_DATE"),
                                          b.msum.totaltax, true, captions());
    if (u.nodate->isChecked()) vars["IM_DATE"] = value(base::date());
    if (st == "PL") {
      // One call serves the whole request, hence the return instead of a next pass; the form stays
      // open.
      multi_text_pl(r, "S");
      return;
    }
    const std::string layout = multi_style_layout(st);
    if (layout.empty()) continue;
    auto doc = run(layout, b, copy, r.scopy);
    const std::string file = xls_file("invoice.pdf");
    // Same precedence as in `screen`: mail first, then PDF, then preview. The date in the subject
    // comes from the variables, so it follows the date tick.
    if (email) {
      out_.pdf(doc, file);
      const std::string subject =
          "Invoice " + kind + "-" + var(vars, "IM_NUM") + " Dated " + var(vars, "IM_DATE");
      prog().forms().open(output::names::sendmail, this,
                          output::mail_fields{var(vars, "AM_EMAIL"), file, subject, mail_message});
    } else if (pdf) {
      out_.pdf(doc, file);
      out_.show(file);
    } else {
      out_.preview(doc, "Multi Tax Invoice Print");
    }
  }
  close();
}

void print1::print_multi() {
  performa_ = "N";
  const range r = boxes();
  if (r.first == 0) return;
  if (multi_text_first(r, "P")) {
    close();
    return;
  }
  const bool ask = ui_->prnchoice->isChecked();
  const std::string st = style(), kind = base::alltrim(vr_);
  for (long n = r.first; n <= r.last; ++n) {
    bill_values b;
    if (!load_multi(n, summary_variant::print, b)) continue;
    // Read once, ahead of the copies: the first copy may blank IM_DATE in `b`, and later copies
    // would then choose their legend by an empty date.
    const base::date dt = date_var(b.data.vars, "IM_DATE");
    const std::string layout = multi_style_layout(st);
    for (int c = r.scopy; c <= r.tcopy; ++c) {
      // Tested inside the copy loop, but the program receives the copy range itself, so the first
      // pass does all the work and returns.
      if (st == "PL") {
        multi_text_pl(r, "P");
        return;
      }
      const copy_texts copy = multi_copy_of(c, kind, dt, b.msum.totaltax, false, captions());
      if (ui_->nodate->isChecked()) b.data.vars["IM_DATE"] = value(base::date());
      // A style without a layout prints nothing, yet the run goes on through the range and closes
      // the form as usual.
      if (!layout.empty()) out_.print(run(layout, b, copy, c), ask);
    }
  }
  close();
}

}  // namespace vemo::vat
