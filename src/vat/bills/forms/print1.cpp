#include "vat/bills/forms/print1.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/print/layouts.h"
#include "output/names.h"
#include "output/notices/whatsapp.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "setup/names.h"
#include "setup/styles.h"
#include "ui_print1.h"
#include "vat/bills/forms/text_printer.h"
#include "gst/print/forms/print_checks.h"

namespace vemo::vat {

namespace {

using table::value;

std::string text_of(const table::area& a, std::string_view col) {
  if (a.column(col) < 0 || a.eof()) return {};
  value v = a.get(col);
  if (v.type() == value::kind::number) return v.number().str(0);
  return v.type() == value::kind::text ? v.text() : std::string();
}

std::string var(const std::map<std::string, value>& vars, const std::string& name) {
  auto it = vars.find(name);
  if (it == vars.end()) return {};
  if (it->second.type() == value::kind::number) return it->second.number().normalized().str();
  if (it->second.type() == value::kind::date) return it->second.day().dmy();
  return it->second.type() == value::kind::text ? base::alltrim(it->second.text()) : std::string();
}

long number_of(const QString& box) { return box.trimmed().toLong(); }

std::string xls_file(const std::string& name) {
  const auto path = base::to_host("\\xlsfile\\" + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

bool yes(table::area& a, std::string_view col) {
  return base::upper(base::alltrim(text_of(a, col))) == "Y";
}

constexpr const char* mail_message = "Open This file in ADOBE READER";

// The layout of an export bill, its variant when present.
std::string export_layout() {
  return platform::find_layout(platform::layout_folder(), "export1") ? "export1" : "export";
}

}  // namespace

gst::print_rules vat_print_rules() {
  gst::print_rules r;
  r.club_qty_amt = true;
  r.bill_switches = false;
  r.vat = true;
  return r;
}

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

copy_texts copy_of(int n, const std::string& kind, const std::vector<std::string>& captions) {
  const std::string k = base::alltrim(kind);
  if (n < 1) return {"", k == "V" || k == "R" ? output::notices::copy_note(k, n) : ""};
  return {platform::copy_caption(n, captions), output::notices::copy_note(k, n)};
}

print1::print1(platform::program& prog, table::session& s, gst::print_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::print1>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  auto& c = ctx();
  vr_ = c.doc.vr;
  invsr_ = c.doc.invsr.empty() ? std::string(" ") : c.doc.invsr;
  table::area& bill = s_.select("billmst");
  table::area& types = s_.select("invsetup");
  table::area& set = s_.select("printset");
  set.go_top();
  const QString number = QString::fromStdString(base::alltrim(text_of(bill, "im_num")));
  u.kind->setText(QString::fromStdString(base::alltrim(vr_)));
  u.bno->setText(number);
  u.bno1->setText(number);
  u.prncop->setText("1");
  u.prncop1->setText(QString::fromStdString(base::alltrim(text_of(types, "b_copies"))));
  if (u.prncop1->text().isEmpty()) u.prncop1->setText("1");
  u.whatsapp->setChecked(c.output.sendwhat);
  const bool qestrun = yes(set, "qestrun");
  u.discpct->setVisible(qestrun);
  u.discpct->setChecked(!qestrun);
  u.proforma->setVisible(base::alltrim(vr_) == "E");
  u.style->setText(QString::fromStdString(style_text()));

  const auto& r = prog.forms();
  u.email->setEnabled(r.has(output::names::sendmail));
  u.whatsapp->setEnabled(r.has(output::names::whatest));
  if (!u.whatsapp->isEnabled()) u.whatsapp->setChecked(false);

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
  if (!gst::go_bill(s_, vr_, invsr_, n)) {
    msg().box("Invoice Not Found", {}, runtime::buttons::ok);
    return false;
  }
  gst::print_options opt;
  opt.action = v == summary_variant::print ? gst::print_action::print : gst::print_action::screen;
  opt.proforma = v == summary_variant::proforma;
  opt.rules = vat_print_rules();
  b.data = gst::print_data(s_, ctx(), vr_, invsr_, opt);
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
  vars["IM_GRS_AMT"] = value(sm.gross);
  vars["LGRBAL"] = value(in.lgrbal);
  vars["PACKTAX"] = value(sm.packtax);
  for (auto [n, t] : {std::pair{"RUPEES", &sm.rupees}, {"RUPEES1", &sm.rupees1},
                      {"TIMER", &sm.timer}, {"TIMEP", &sm.timep}, {"AGFORM", &sm.agform},
                      {"NOTEPAD", &sm.notepad}})
    vars[n] = value(*t);
  for (size_t i = 0; i < sm.ad.size(); ++i) vars["AD_" + std::to_string(i + 1)] = value(sm.ad[i]);
  vars["ADCOUNT"] = value(base::decimal(static_cast<long long>(sm.ad.size())));
  // Every entry as one text, up to the last written one.
  std::string all;
  size_t last = sm.ad.size();
  while (last > 0 && base::alltrim(sm.ad[last - 1]).empty()) --last;
  for (size_t i = 0; i < last; ++i) all += (i ? "\n" : "") + sm.ad[i];
  vars["ADTEXT"] = value(all);
  for (size_t i = 0; i < sm.cad1.size(); ++i)
    vars["CAD1_" + std::to_string(i + 1)] = value(sm.cad1[i]);
  return true;
}

platform::report_document print1::run(const std::string& layout, const bill_values& b,
                                      const copy_texts& copy, int copy_no) {
  const auto l = gst::invoice_layout(platform::layout_folder(), layout);
  platform::report_input in;
  table::area& tmp = s_.select("tmpbill");
  tmp.go_top();
  in.cursor = &tmp;
  in.variables = b.data.vars;
  in.variables["PRNCOPY"] = value(copy.prncopy);
  in.variables["FLAG"] = value(copy.flag);
  in.variables["PERFORMA"] = value(performa_);
  in.variables["I"] = value(base::decimal(copy_no));
  in.picture_folder = base::program_folder().string();
  return platform::run_report(l, in);
}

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
  if (mode == "S" && load_viewbill(s_) && prog().forms().has(output::names::viewbill))
    prog().forms().open(output::names::viewbill, this);
  return true;
}

void print1::screen() {
  auto& u = *ui_;
  performa_ = "N";
  if (u.pdf->isChecked() &&
      msg().box("Are You Sure To Make PDF FIle of INVOICE ", {}, runtime::buttons::yes_no,
                runtime::icon::question, runtime::choice::no) != runtime::choice::yes)
    return;
  const range r = boxes();
  if (r.first == 0) return;
  if (text_printer(r, "S", true)) return;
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
      const bool own = st == "1" || st == "5" || st == "6" || st == "7";
      const std::string named = "invoice-" + kind + series + "-" + number + ".pdf";
      file = xls_file(pdf && !email && own ? named : "invoice.pdf");
      subject = st == "1"   ? "Invoice-" + kind + series + "-" + number + " Dated " + date
                : st == "6" ? "invoice-" + kind + series + "-" + number + ".pdf Dated " + date
                            : "Invoice " + kind + "-" + number + " Dated " + date;
    }
    auto doc = run(layout, b, copy, r.scopy);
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
    if (exp) return;
  }
  close();
}

void print1::print() {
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
      for (int c = r.scopy; c <= r.tcopy; ++c)
        out_.print(run(layout, b, {copy_of(c, kind, captions()).prncopy, ""}, c), ask);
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
  performa_ = "Y";
  const range r = boxes();
  if (r.first == 0) return;
  if (text_printer(r, "S", true)) return;
  bill_values b;
  if (!load(r.first, summary_variant::proforma, b)) return;
  out_.preview(run(export_layout(), b, {copy_of(r.scopy, vr_, captions()).prncopy, ""}, r.scopy),
               "Print Invoice");
}

void print1::change_style() {
  setup::make_bstyle(s_, setup::vat_styles());
  if (!prog().forms().has(setup::names::prnstyle)) return;
  const std::string stl = prog().forms().open(setup::names::prnstyle, this);
  if (base::alltrim(stl).empty()) return;
  table::area& set = s_.select("printset");
  set.go_top();
  const uint32_t at = set.recno();
  set.lock_record(at);
  set.replace("prnstyle", value(stl));
  set.flush();
  if (!set.data().exclusive()) set.data().unlock_record(at);
  ui_->style->setText(QString::fromStdString(style_text()));
}

}  // namespace vemo::vat
