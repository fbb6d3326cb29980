/*
 * Exports a range of bills to PDF, one file per bill, and returns the paths that were written.
 * Both entry points run through export_run, which reads the settings once and then handles each
 * bill in a callback. There the values from gst::print_data go through the functions of
 * bulk_lines, the results are put back into the same variable map, and the layout is rendered from
 * that map and the tmpbill cursor. Everything the layout prints must therefore be in the map
 * before the report input is filled.
 */
#include "vat/billtools/bulkinv.h"

#include <filesystem>
#include <map>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "vat/billtools/bulk_lines.h"
#include "vat/bills/print_lines.h"

namespace vemo::vat::billtools {

namespace {

using base::decimal;
using table::area;
using table::value;

// Case and surrounding blanks in the setting do not matter; anything but a single Y counts as off.
bool yes(table::session& s, const char* col) {
  return base::upper(base::alltrim(data::setting(s, "printset", col))) == "Y";
}
// A null area, the end of the table and a missing column all give empty text, so yes_of reads them
// as off. The text comes back untrimmed, and the callers trim it.
std::string text_of(const area* a, const char* col) {
  return a && !a->eof() && a->column(col) >= 0 ? a->text(col, table::trimmed::none)
                                               : std::string();
}
bool yes_of(const area* a, const char* col) { return base::upper(base::alltrim(text_of(a, col))) == "Y"; }

// Like the two readers after it, checks the type as well as the name: a value of another type
// counts as missing and gives the default instead of being converted.
decimal num_var(const bill_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal();
}
base::date date_var(const bill_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
std::string text_var(const bill_values& v, const char* name) {
  auto it = v.find(name);
  return it != v.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                 : std::string();
}

// The sale type row of the bill, and its columns the lines read.
bulk_type type_of(table::session& s, const std::string& sltype) {
  // Without invsetup, or without a row for the code, the defaults stay: all switches off, no
  // surcharge rate and empty captions. The bill is still printed.
  bulk_type t;
  area* types = data::open_if_exists(s, "invsetup");
  if (!types) return t;
  const std::string code = base::alltrim(sltype);
  types->set_order("");
  if (!types->locate([&](const area& a) { return base::alltrim(a.text("sl_code")) == code; }))
    return t;
  t.inclexcise = yes_of(types, "inclexcise");
  t.pack_tax = yes_of(types, "pack_tax");
  t.incl_tax = yes_of(types, "incl_tax");
  t.round_tax = yes_of(types, "round_tax");
  if (types->column("sur_per") >= 0) t.sur_per = types->number("sur_per");
  t.pck_prn = base::alltrim(text_of(types, "pck_prn"));
  t.prn_tax = base::alltrim(text_of(types, "prn_tax"));
  t.sur_prn = base::alltrim(text_of(types, "sur_prn"));
  t.post_prn = base::alltrim(text_of(types, "post_prn"));
  t.foc_prn = base::alltrim(text_of(types, "foc_prn"));
  t.ro_prn = base::alltrim(text_of(types, "ro_prn"));
  return t;
}

std::vector<std::string> captions(table::session& s) {
  // The order of the columns matters: caption_of takes copy 1 from the first entry and copy 4 from
  // the last.
  std::vector<std::string> c;
  for (const char* col : {"fst_copy", "snd_copy", "trd_copy", "frt_copy"})
    c.push_back(base::alltrim(data::setting(s, "printset", col)));
  return c;
}

platform::report_layout layout_named(const std::string& name) {
  const std::string folder = platform::layout_folder();
  const auto file = platform::find_layout(folder, name, "");
  // Called outside the try block in export_run, so a missing layout leaves the callback as an
  // exception, unlike a failed PDF, which is reported while the callback ends normally.
  if (!file) throw base::failure("Report layout " + name + " is not found in " + folder);
  return platform::report_layout::load(*file);
}

enum class run { single, multi };

std::vector<std::string> export_run(table::session& s, runtime::context& ctx,
                                    runtime::messages& msg, const bulk_request& r,
                                    gst::print_rules rules, const gst::pdf_writer& pdf, run how) {
  const bool multi = how == run::multi;
  const std::string kind = base::padr(base::alltrim(ctx.doc.vr), 1);
  const std::string series = base::padr(ctx.doc.invsr, 1);
  const std::string style = base::alltrim(data::setting(s, "printset", "prnstyle"));
  const std::vector<std::string> caps = captions(s);
  data::open(s, "printset");
  const bool lgrbal_on = yes(s, "lgrbal");
  // Renumbering applies to the multi-tax run alone, and only with short_srch on and paint off.
  const bool numbered = multi && yes(s, "short_srch") && !yes(s, "paint");
  bulk_switches set;
  set.fst_discnm = data::setting(s, "printset", "fst_discnm");
  set.snd_discnm = data::setting(s, "printset", "snd_discnm");
  set.trd_discnm = data::setting(s, "printset", "trd_discnm");
  set.fth_discnm = data::setting(s, "printset", "fth_discnm");
  set.sertax = yes(s, "sertax");
  set.excise = yes(s, "excise");
  set.addl_tax = yes(s, "addl_tax");
  set.showtax = yes(s, "showtax");
  gst::print_options opt;
  opt.action = gst::print_action::screen;
  opt.rules = rules;
  // Set from the kind of run after the rules are copied, so whatever line_rates the caller passed
  // is overridden.
  opt.rules.line_rates = multi;
  const std::string folder = bulk_folder();
  std::vector<std::string> written;
  // Each layout is loaded once per run.
  std::map<std::string, platform::report_layout> loaded;

  auto not_found = [&](long n) {
    // The number is padded to five places: bill 125 of kind V reads "V  125".
    return "Invoice Not Found  " + kind + base::padl(std::to_string(n), 5);
  };
  gst::each_listed_bill(s, msg, kind, series, r.from, r.to, [&](long n) {
    // The number n is not passed here, so the call relies on what each_listed_bill has set up in
    // the session for this bill.
    gst::invoice_print p = gst::print_data(s, ctx, kind, series, opt);
    // A reference, so every assignment below changes the map handed to the report.
    bill_values& v = p.vars;
    const std::string bill_kind = base::alltrim(text_var(v, "IM_VR"));
    const bulk_type type = type_of(s, text_var(v, "IM_SLTYPE"));
    const bool cash = base::alltrim(text_var(v, "IM_CCODE")) == base::alltrim(ctx.company.org_cc);
    // The balance is dropped when the switch is off or the bill's customer code equals org_cc.
    // Zero makes the summaries leave out their balance lines, and storing it back gives the layout
    // the same figure.
    const decimal lgrbal = lgrbal_on && !cash ? num_var(v, "LGRBAL") : decimal();
    v["LGRBAL"] = value(lgrbal);
    area& lines = s.select("tmpbill");
    std::vector<std::string> ad;
    copy_notice note;
    std::string layout;
    if (!multi) {
      ad = single_summary(v, num_var(v, "TTAMT"), lgrbal, type, set);
      note = single_notice(r.copy, bill_kind, date_var(v, "IM_DATE"), num_var(v, "IM_TAX"),
                           num_var(v, "IM_TAXAMT") + num_var(v, "SCHG_AMT"), caps);
      layout = single_layout(style, bill_kind);
      msg.notice("Export To PDF INVOICE " + kind + "-" + std::to_string(n));
    } else {
      decimal totamt;
      if (numbered) {
        // The order is added only if tmpbill does not have it yet. With it set, the scan visits
        // the lines by id_grpnm, so sn rises from 1 in that order; replacing sn does not touch the
        // key.
        if (!lines.find_order("itmshort")) lines.add_order({"itmshort", "id_grpnm"});
        lines.set_order("itmshort");
        long long sn = 0;
        lines.scan([&](area& l) {
          l.replace("sn", value(decimal(++sn)));
          // The only place where totamt grows; otherwise it stays zero, which multi_summary
          // compares with the net amount.
          totamt += l.number("id_amt");
        });
      }
      std::vector<rate_input> in;
      lines.scan([&](area& l) {
        in.push_back({l.number("id_qty"), l.number("id_amt"), l.number("id_tax")});
      });
      const multi_figures f =
          rate_figures(in, type, date_var(v, "IM_DATE"), num_var(v, "SCHG_AMT"));
      // The rate table is also laid out as a cursor, one row per entry of f.taxcalc in rising rate
      // order.
      area& tc = s.create_cursor("taxcalc", data::layout({{"sale", 'N', 12, 2},
                                                          {"tax", 'N', 5, 2},
                                                          {"taxamt", 'N', 12, 2}}));
      for (const rate_total& t : f.taxcalc)
        tc.append({{"sale", value(t.sale)}, {"tax", value(t.tax)}, {"taxamt", value(t.taxamt)}});
      // Selects tmpbill again after the work on taxcalc, so that the bill's lines are the current
      // area.
      s.select("tmpbill");
      ad = multi_summary(v, f, totamt, lgrbal, type, set.showtax);
      // The credit is the total tax less the two excluded parts: 500.00 with nonitc 156.00 and
      // nonitc1 zero leaves 344.00.
      note = multi_notice(r.copy, bill_kind, date_var(v, "IM_DATE"),
                          f.totaltax - (f.nonitc + f.nonitc1), caps);
      // Replaces whatever the map held under these names with the recomputed figures; TTAMT and
      // TTSLAMT receive the same sum.
      for (const auto& [name, x] :
           {std::pair<const char*, decimal>{"TTAMT", f.ttamt}, {"TTSLAMT", f.ttamt},
            {"TTAXAMT", f.ttaxamt}, {"TOTALTAX", f.totaltax}, {"NONITC", f.nonitc},
            {"NONITC1", f.nonitc1}, {"FORSCHG", f.forschg}, {"TOTAMT", totamt}})
        v[name] = value(x);
      layout = multi_layout(style);
    }
    // A style without a layout for this run skips the bill: no file, no message box and no entry
    // in the returned list.
    if (layout.empty()) return;
    put_summary_lines(v, ad);
    v["PRNCOPY"] = value(note.prncopy);
    v["FLAG"] = value(note.flag);
    v["PERFORMA"] = value(std::string("N"));
    // The party goes into the file name only in the single-tax run and on request; otherwise the
    // name is made of kind and number.
    const std::string party = !multi && r.party_name ? text_var(v, "IM_PTY") : std::string();
    const std::string file =
        (std::filesystem::path(folder) / bulk_file_name(bill_kind, n, party)).string();
    platform::report_input in;
    // The scans of the multi-tax branch have moved the cursor, so it goes back to the first line
    // before the report reads it.
    lines.go_top();
    in.cursor = &lines;
    in.variables = v;
    in.picture_folder = base::program_folder().string();
    // The layout is loaded when the first bill needs it, so a run that prints nothing loads none.
    auto at = loaded.find(layout);
    if (at == loaded.end()) at = loaded.emplace(layout, layout_named(layout)).first;
    const platform::report_layout& l = at->second;
    try {
      // The path is recorded only after the writer returns. A failure in rendering or writing is
      // shown in a box, and the bill is then missing from the returned list.
      pdf(platform::run_report(l, in), file);
      written.push_back(file);
    } catch (const std::exception& e) {
      msg.box("Cannot write " + file + ": " + e.what(), "", runtime::buttons::ok);
    }
  }, not_found);
  if (!multi) msg.notice("Completed ......");
  return written;
}

}  // namespace

std::string bulk_folder() {
  // The last part, x, is a placeholder that parent_path cuts off again, leaving the converted
  // folder.
  const std::filesystem::path folder = base::to_host("\\xlsfile\\INVOICE\\x").parent_path();
  std::error_code ec;
  // The error_code form does not throw when the folder cannot be made; the path is returned either
  // way.
  std::filesystem::create_directories(folder, ec);
  return folder.string();
}

std::vector<std::string> bulkinv(table::session& s, runtime::context& ctx, runtime::messages& msg,
                                 const bulk_request& r, const gst::print_rules& rules,
                                 const gst::pdf_writer& pdf) {
  return export_run(s, ctx, msg, r, rules, pdf, run::single);
}

std::vector<std::string> bulkinv2(table::session& s, runtime::context& ctx,
                                  runtime::messages& msg, const bulk_request& r,
                                  const gst::print_rules& rules, const gst::pdf_writer& pdf) {
  return export_run(s, ctx, msg, r, rules, pdf, run::multi);
}

}  // namespace vemo::vat::billtools
