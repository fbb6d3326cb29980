/*
 * Registers the purchase forms and the entry form's tools with the program, and holds the code
 * that prints the HSN summary. The summary runs the layout `billsump` over the summary cursor,
 * with the document's and the party's values as variables, and sends the result to preview, PDF or
 * mail. The tools work on the row `purmst` stands on, so that row must be the document meant when
 * they are called. The registered handlers share one session by reference and each form handler
 * keeps its own copy of the outputs.
 */
#include "gst/purchase/forms/register_purchase.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/names.h"
#include "gst/purchase/entry_tools.h"
#include "gst/purchase/forms/gpurlist.h"
#include "gst/purchase/forms/purchase_print_forms.h"
#include "gst/purchase/purchase_print.h"
#include "ledger/rows.h"
#include "masters/names.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"

namespace vemo::gst::purchase {

using table::area;
using table::value;

namespace {

print_outputs outputs(platform::services& sv) { return platform_outputs(sv); }

// The shown document's values and its party's (blank when the account is missing).
std::map<std::string, value> document_values(table::session& s, const runtime::context& ctx) {
  std::map<std::string, value> v;
  area& pm = data::open(s, "purmst");
  if (!pm.eof()) v = pm.scatter(true);
  area& act = data::open(s, "actmst");
  const std::string code =
      pm.eof() || pm.column("im_ccode") < 0 ? std::string() : pm.text("im_ccode");
  if (const uint32_t at = code.empty() ? 0 : ledger::row_of_code(act, "act_code", code)) {
    act.go(at);
    // The account's values go in second and replace a document value of the same name.
    for (auto& [k, x] : act.scatter()) v[k] = x;
  } else {
    // With no account the party's fields still exist as empty text, number fields included, so a
    // layout that names one finds a variable.
    for (const auto& f : act.layout().fields()) v[base::upper(f.name)] = value(std::string());
  }
  v["ORG_NAME"] = value(base::alltrim(ctx.company.org_name));
  return v;
}

}  // namespace

void hsn_summary_print(platform::program& p, QWidget* caller, table::session& s,
                       const print_outputs& out) {
  area& sum = purchase_hsn_summary(s);
  const std::map<std::string, value> vars = document_values(s, p.ctx());
  // Where the choice form is not registered, 1 stands and the summary goes to preview.
  int psf = 1;
  if (p.forms().has(output::names::psf)) psf = p.forms().open(output::names::psf, caller, 1);
  // Any other answer ends here, before a layout is looked for or a PDF written.
  if (psf < 1 || psf > 3) return;
  const std::string folder = platform::layout_folder();
  const auto file = platform::find_layout(folder, "billsump");
  if (!file) throw base::failure("Report layout billsump is not found in " + folder);
  platform::report_input in;
  sum.go_top();
  in.cursor = &sum;
  in.variables = vars;
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*file), in);
  // 1 previews, 2 writes the PDF and shows it, 3 writes the same PDF and opens the mail form with
  // it attached to the fields.
  if (psf == 1) {
    if (out.preview) out.preview(doc, "HSN Summary");
  } else {
    const auto path = base::to_host("\\xlsfile\\billsump.pdf");
    std::filesystem::create_directories(path.parent_path());
    if (out.pdf) out.pdf(doc, path.string());
    if (psf == 2) {
      if (out.show) out.show(path.string());
    } else if (p.forms().has(output::names::sendmail)) {
      // AM_EMAIL comes from the party's account; when it is absent or not text the mail form gets
      // an empty recipient.
      auto it = vars.find("AM_EMAIL");
      const std::string to = it != vars.end() && it->second.type() == value::kind::text
                                 ? base::alltrim(it->second.text())
                                 : std::string();
      p.forms().open(output::names::sendmail, caller,
                     output::mail_fields{to, path.string(), hsn_summary_subject(s.select("purmst")),
                                         mail_text});
    }
  }
  s.select("purmst");
}

void register_purchase_outputs(platform::program& prog, platform::services& sv) {
  // The handlers below keep a reference to this session, so it must outlive the registrations.
  table::session& s = sv.session;
  auto& r = prog.forms();
  const print_outputs out = outputs(sv);
  r.add_form(names::gpurlist, [&s, out](platform::program& p) { return new gpurlist(p, s, out); });
  // The date is read each time the form is made, not at registration, so a program left open
  // overnight starts the report on the new day.
  r.add_form(names::crdays, [&s, out](platform::program& p) {
    return new crdays(p, s, out, base::date::today());
  });
  r.add_form(names::gprintp2, [&s, out](platform::program& p) { return new gprintp2(p, s, out); });
  // The tools of the entry form, on the document purmst stands on.
  r.add_routine(names::billsump, [&s, out](platform::program& p, QWidget* caller) {
    hsn_summary_print(p, caller, s, out);
  });
  r.add_routine(names::purbarcode, [&s](platform::program& p, QWidget* caller) {
    purchase_stickers(s);
    if (p.forms().has(masters::names::barcode)) p.forms().open(masters::names::barcode, caller);
    s.select("purmst");
  });
  r.add_routine(names::chkothcol, [&s](platform::program& p, QWidget* caller) {
    const std::vector<std::string> notes = check_posting_heads(s);
    if (notes.empty()) {
      p.msg().box(all_ok, "", runtime::buttons::ok);
    } else {
      // The notes are handed over before the `err` form opens.
      alert_list(s, notes);
      if (p.forms().has(common::names::err)) p.forms().open(common::names::err, caller);
    }
    s.select("purmst");
  });
}

}  // namespace vemo::gst::purchase
