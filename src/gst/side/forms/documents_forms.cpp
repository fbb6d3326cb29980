/*
 * Puts the documents and print forms of a bill into the program's form table, so that the rest of
 * the program opens them by name. Each routine follows one path: it gathers the bill's values,
 * prepares a cursor, hands both to run_layout() and passes the finished document to a function of
 * doc_outputs. The session is shared by all of them, so routines that print select the document's
 * header area again when they have finished. print_packing() and check_hsn() are also free
 * functions, callable without the form table.
 */
#include "gst/side/forms/documents_forms.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/sales/header.h"
#include "gst/side/forms/hundiltr.h"
#include "gst/side/forms/packing_forms.h"
#include "output/mail.h"
#include "output/names.h"
#include "platform/report_layout.h"

namespace vemo::gst::side {

using table::area;
using table::value;

namespace {

// The folder is made before the path is handed out, since the PDF function receives only a path.
// create_directories() accepts a folder that already exists.
std::string pdf_path(const char* name) {
  const auto path = base::to_host(std::string("\\xlsfile\\") + name);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

// Gives a value as plain text for the mail fields. A column that is not in the map gives empty
// text instead of failing, a number loses its decimals (12.00 becomes "12"), and text loses the
// blanks at both ends.
std::string bill_key_text(const layout_values& v, const char* col) {
  auto it = v.find(col);
  if (it == v.end()) return {};
  if (it->second.type() == value::kind::number) return std::to_string(it->second.number().to_ll());
  if (it->second.type() == value::kind::date) return it->second.day().dmy();
  return base::alltrim(it->second.text());
}

}  // namespace

// Looks the layout up, loads it and runs it once over the cursor. A layout that is not found
// throws base::failure, so a caller gets either a document or an exception. The variables are
// copied into the input, which leaves the caller's map without the added ORG_NAME.
platform::report_document run_layout(const runtime::context& ctx, const std::string& name,
                                     const std::string& variant, table::area& cursor,
                                     const layout_values& vars) {
  const std::string folder = platform::layout_folder();
  const auto file = platform::find_layout(folder, name, variant);
  if (!file) throw base::failure("Report layout " + name + " is not found in " + folder);
  platform::report_layout layout = platform::report_layout::load(*file);
  platform::report_input in;
  in.cursor = &cursor;
  in.variables = vars;
  // A caller that has set its own ORG_NAME keeps it.
  if (!in.variables.count("ORG_NAME")) in.variables["ORG_NAME"] = ctx.company.org_name;
  // The rows are printed from the first one wherever the caller left the cursor. It is rewound
  // again after the run, so a caller that must keep its row has to restore it itself.
  cursor.go_top();
  platform::report_document doc = platform::run_report(layout, in);
  cursor.go_top();
  return doc;
}

void print_packing(platform::program& p, QWidget* caller, table::session& s, const doc_outputs& out,
                   const doc_tables& t, const packing_print& how, std::string psf) {
  // The chooser answers through the shared output.psf. "C" is put there first, so that an answer
  // left from an earlier print is not taken for a new one when no chooser is registered.
  if (psf.empty()) {
    p.ctx().output.psf = "C";
    if (p.forms().has(names::prnpdf)) p.forms().open(names::prnpdf, caller);
    psf = p.ctx().output.psf;
  }
  // "C" ends here, and so does an unknown letter passed by the caller.
  if (psf != "S" && psf != "P" && psf != "D") return;
  area& bm = data::open(s, t.header);
  // A header off its rows, a number of zero or a tmpbill that is not open ends the print. tmpbill
  // is only looked up here, so it has to be open before the call.
  if (bm.eof() || bm.bof() || bm.get("im_num").number().is_zero() || !s.find("tmpbill")) return;
  const layout_values v = packing_list(s, p.ctx(), t);
  // Looked up after packing_list(), so the reference is to tmpbill as that call leaves it in the
  // session.
  area& tmp = *s.find("tmpbill");
  const platform::report_document doc = run_layout(p.ctx(), how.layout, how.variant, tmp, v);
  if (psf == "P") {
    // print and show may be left empty and are tested before use. preview and pdf are called
    // directly and have to be filled, because calling an empty std::function throws.
    if (out.print) out.print(doc);
  } else if (psf == "S") {
    out.preview(doc, how.layout);
  } else {
    const std::string path = pdf_path(how.pdf.c_str());
    out.pdf(doc, path);
    if (out.show) out.show(path);
  }
  s.select(t.header);
}

void check_hsn(platform::program& p, QWidget* caller, table::session& s, std::string_view lines) {
  // Remembered so that an hsn_sac opened by someone else stays open after the check.
  const bool was_open = s.find("hsn_sac") != nullptr;
  std::vector<std::string> rows;
  try {
    rows = wrong_hsn(s, lines);
  } catch (...) {
    // The failure path puts back the same state as the normal one: hsn_sac is closed if it was not
    // open before and the lines are rewound. The exception then goes on to the caller.
    if (!was_open) s.close("hsn_sac");
    if (area* tmp = s.find(lines)) tmp->go_top();
    throw;
  }
  if (!was_open) s.close("hsn_sac");
  if (rows.empty()) {
    p.msg().box("All HSN OK", "", runtime::buttons::ok);
  } else {
    // Each wrong code becomes one row of a cursor with a single text column of 100 characters. It
    // is filled and rewound before the error form opens.
    table::structure l;
    l.add("note", 'C', 100);
    area& alert = s.create_cursor("alert", l);
    for (const auto& r : rows) alert.append({{"note", r}});
    alert.go_top();
    if (p.forms().has(common::names::err)) p.forms().open(common::names::err, caller);
  }
  if (area* tmp = s.find(lines)) tmp->go_top();
}

// The routines keep the session by reference and the outputs by copy. The session therefore has to
// live as long as the routines can be called, while the caller's doc_outputs need not.
void register_documents(platform::program& prog, table::session& s, doc_outputs out) {
  auto bill_shown = [&s] {
    area& bm = data::open(s, "billmst");
    return !bm.eof() && !bm.bof();
  };
  // The forwarding letter, with the net amount in words.
  prog.forms().add_routine(
      names::forltr, [&s, out, bill_shown](platform::program& p, QWidget*, const sale_bill&) {
        if (!bill_shown()) return;
        layout_values v = bill_values(s, p.ctx());
        // Works on the same map, so it follows bill_values() and comes before the layout runs.
        amount_values(v);
        // The letter's text comes from the variables; fortmp is there to give the layout a cursor
        // to run over.
        area& fortmp = one_row(s, "fortmp");
        out.preview(run_layout(p.ctx(), "forltr", "forltr1", fortmp, v), "forltr");
        s.select("billmst");
      });
  prog.forms().add_routine(names::trip,
                           [&s, out, bill_shown](platform::program& p, QWidget*, const sale_bill&) {
                             if (!bill_shown()) return;
                             layout_values v = bill_values(s, p.ctx());
                             area& tmptrip = one_row(s, "tmptrip");
                             out.preview(run_layout(p.ctx(), "trip", "", tmptrip, v), "trip");
                             s.select("billmst");
                           });
  // FORM-21 over the lines the form holds (none with the detail off).
  prog.forms().add_routine(
      names::form21, [&s, out](platform::program& p, QWidget*, const sale_bill&) {
        const bool head = p.msg().box("Print On Letter Head ", "", runtime::buttons::yes_no,
                                      runtime::icon::question) == runtime::choice::yes;
        layout_values v = bill_values(s, p.ctx());
        // The answer reaches the layout as the number YN: 6 for yes, 7 for no.
        v["YN"] = value(base::decimal(head ? 6 : 7));
        area& tmp = data::open(s, "tmpbill");
        out.preview(run_layout(p.ctx(), "form21", "", tmp, v), "form21");
        s.select("billmst");
      });
  // The HSN summary for the back of the bill: preview, PDF, or the PDF mailed.
  prog.forms().add_routine(
      names::billsum,
      [&s, out, bill_shown](platform::program& p, QWidget* caller, const sale_bill&) {
        if (proforma_kind(p.ctx().doc.vr)) {
          // A proforma's, from its stored lines: previewed.
          area& doc = data::open(s, pro_docs.header);
          if (doc.eof() || doc.bof()) return;
          const layout_values v = bill_values(s, p.ctx(), true, "AM_GSTIN", pro_docs.header);
          area& sum = document_hsn_summary(s, pro_docs.header, pro_docs.lines);
          out.preview(run_layout(p.ctx(), "billsum", "", sum, v), "billsum");
          s.select(pro_docs.header);
          return;
        }
        if (!bill_shown()) return;
        // Starts empty and is handed to hsn_summary(). The layout and the mail fields below read
        // this same map afterwards.
        layout_values v;
        area& sum = hsn_summary(s, p.ctx(), v);
        // With no chooser registered the value stays 1, so the summary is previewed.
        int psf = 1;
        if (p.forms().has(output::names::psf)) psf = p.forms().open(output::names::psf, caller, 1);
        if (psf < 1 || psf > 3) return;
        const platform::report_document doc = run_layout(p.ctx(), "billsum", "", sum, v);
        if (psf == 1) {
          out.preview(doc, "billsum");
        } else {
          // Answers 2 and 3 both write the file first, since one shows it and the other attaches
          // it by its path.
          const std::string path = pdf_path("billsum.pdf");
          out.pdf(doc, path);
          if (psf == 2) {
            if (out.show) out.show(path);
          } else if (p.forms().has(output::names::sendmail)) {
            output::mail_fields m;
            m.to = bill_key_text(v, "AM_EMAIL");
            m.attachments = path;
            // Kind G, series A and number 12 start the subject as "Invoice GA-12 Dated "; a blank
            // series is trimmed away and gives "Invoice G-12 Dated ".
            m.subject = "Invoice " + bill_key_text(v, "IM_VR") + bill_key_text(v, "IM_SR") + "-" +
                        bill_key_text(v, "IM_NUM") + " Dated " + bill_key_text(v, "IM_DATE") +
                        " HSN SUMMARY";
            m.text = "Open This file in ADOBE READER";
            p.forms().open(output::names::sendmail, caller, m);
          }
        }
        s.select("billmst");
      });
  // Print Voucher: the voucher print form on the bill's sale voucher (0 without one).
  prog.forms().add_routine(names::prnvou,
                           [&s](platform::program& p, QWidget* caller, const sale_bill&) {
                             if (!p.forms().has(entry::names::vouprn1)) return;
                             const entry::names::voucher_key k = sale_voucher(s);
                             p.forms().open(entry::names::vouprn1, caller, k);
                             s.select("billmst");
                           });
  // Packing List of a bill other than export (those open exppack): the output
  // chosen, then the layout packprn (packprn1 when present) over the bill's lines.
  // A proforma form's call (kind F, Q or D) prints the proforma saleret stands on.
  prog.forms().add_routine(names::packlist, [&s, out](platform::program& p, QWidget* caller) {
    // No output letter is passed, so print_packing() asks the chooser.
    print_packing(p, caller, s, out, proforma_kind(p.ctx().doc.vr) ? pro_docs : sale_docs);
  });
  // The hundi and bank letters.
  prog.forms().add_form(names::hundiltr,
                        [&s, out](platform::program& p) { return new hundiltr(p, s, out); });
  // The export packing list and its print.
  prog.forms().add_form(names::exppack, [&s](platform::program& p) { return new exppack(p, s); });
  prog.forms().add_form(names::expbatch,
                        [&s](platform::program& p) { return new expbatch(p, s); });
  prog.forms().add_form(names::packprn,
                        [&s, out](platform::program& p) { return new packprn(p, s, out); });
  // Check Valid HSN: the wrong codes of the lines in the error list.
  prog.forms().add_routine(names::chkhsn,
                           [&s](platform::program& p, QWidget* caller, const sale_bill&) {
                             check_hsn(p, caller, s, "tmpbill");
                             // Selected only when it is open already, as the check itself works on
                             // tmpbill and does not need a bill.
                             if (s.find("billmst")) s.select("billmst");
                           });
}

}  // namespace vemo::gst::side
