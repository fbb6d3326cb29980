/*
 * Turns the lists of a return record into cursors, runs a report layout over them and passes the
 * document to the output functions given by the caller. print_page goes from the page's table
 * entry through print_cursor and print_variables to the printer, preview or PDF; print_parties
 * takes the same path with its own selection and order of lines. The record is changed in one
 * place only: print_cursor adds a blank line to an empty annexure.
 */
#include "vat/quarterly/forms/prints.h"

#include <algorithm>
#include <tuple>

#include "base/text.h"
#include "ledger/receipts/forms/outputs.h"
#include "platform/forms/report_paint.h"

namespace vemo::vat::quarterly {

namespace {

using table::value;

value num(const decimal& x) { return value(x); }
value txt(const std::string& t) { return value(t); }

// Shared by the VAT-23, VAT-24 and party-wise cursors. The names must stay equal to those in the
// append calls of print_cursor and print_parties; the numbers are width and decimals.
table::structure party_layout() {
  table::structure l;
  l.add("sr", 'N', 5);
  l.add("vrn", 'C', 15);
  l.add("pcode", 'C', 4);
  l.add("pname", 'C', 50);
  l.add("padd1", 'C', 90);
  l.add("ptown", 'C', 25);
  l.add("taxable", 'N', 14, 2);
  l.add("vatamt", 'N', 12, 2);
  l.add("sch_amt", 'N', 12, 2);
  l.add("com_name", 'C', 50);
  l.add("trd_name", 'C', 50);
  l.add("taxrt", 'N', 5, 2);
  l.add("hform", 'C', 35);
  l.add("grp_code", 'C', 3);
  l.add("catg", 'C', 50);
  l.add("ertax", 'C', 1);
  return l;
}

// Used for pages 4, 5 and 6 alike, so a column added here has to be filled in the last append of
// print_cursor.
table::structure state_layout() {
  table::structure l;
  l.add("sr", 'N', 5);
  l.add("vrn", 'C', 15);
  l.add("pname", 'C', 50);
  l.add("padd1", 'C', 30);
  l.add("doi", 'D', 8);
  l.add("invno", 'C', 20);
  l.add("dgoods", 'C', 30);
  l.add("qty", 'N', 10, 3);
  l.add("vog", 'N', 12, 2);
  l.add("cform", 'C', 10);
  l.add("grno", 'C', 30);
  l.add("grdt", 'D', 8);
  l.add("trans", 'C', 30);
  l.add("sform", 'C', 1);
  l.add("state", 'C', 25);
  l.add("grpcd", 'C', 3);
  l.add("frtamt", 'N', 10, 2);
  l.add("enttax", 'N', 10, 2);
  l.add("catg", 'C', 50);
  l.add("rec_date", 'D', 8);
  return l;
}

// The two forms differ only in the name of the amount column, vamt or cstamt, and print_cursor
// appends under the same name it passes here.
table::structure form_layout(const char* amount) {
  table::structure l;
  l.add("sr", 'N', 2);
  l.add("detail", 'C', 100);
  l.add(amount, 'N', 13, 2);
  l.add("tag", 'C', 3);
  l.add("sptag", 'C', 3);
  return l;
}

// Gives positions in `v`, not lines: with `all` set, a list of three gives 0, 1, 2 and `shown` is
// ignored.
template <class T>
std::vector<size_t> lines_of(const std::vector<T>& v, const std::vector<size_t>& shown,
                             bool all) {
  if (!all) return shown;
  std::vector<size_t> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(i);
  return out;
}

}  // namespace

// The index is the page of the form, not the dialog code: page 2 gives the entry with code 23. A
// page out of range is clamped, so -1 gives entry 0 and 9 gives entry 6.
const page_print& print_of_page(int page) {
  static const page_print prints[] = {{15, "nvat15", "\\xlsfile\\VAT-15.pdf", true},
                                      {1, "formcst", "\\xlsfile\\formcst.pdf", false},
                                      {23, "nvat23", "\\xlsfile\\VAT-23.pdf", true},
                                      {24, "nvat24", "\\xlsfile\\VAT-24.pdf", true},
                                      {18, "vat18", "\\xlsfile\\VAT-18.pdf", true},
                                      {19, "vat19", "\\xlsfile\\VAT-19.pdf", true},
                                      {22, "vat19t", "\\xlsfile\\VAT-19T.pdf", false}};
  return prints[std::clamp(page, 0, 6)];
}

std::string print_heading(int btnval) {
  switch (btnval) {
    case 15: return "FORM VAT-15";
    case 1: return "FORM-1 (CST)";
    case 23: return "FORM VAT-23";
    case 24: return "FORM VAT-24";
    case 18: return "FORM VAT-18";
    case 19: return "FORM VAT-19";
    case 22: return "FORM VAT-19(IN TRANSIT)";
    case 17: return "FORM VAT-17";
    default: return "Complete Set Print";
  }
}

// Pages count from 1. For five pages "O" gives 1, 3, 5, "E" gives 2, 4, and any other answer gives
// all five; "E" with a single page gives an empty list, so nothing is printed.
std::vector<int> alternate_pages(int count, const std::string& odeven) {
  std::vector<int> out;
  const int first = odeven == "E" ? 2 : 1;
  const int step = odeven == "O" || odeven == "E" ? 2 : 1;
  for (int p = first; p <= count; p += step) out.push_back(p);
  return out;
}

return_outputs platform_return_outputs() {
  return_outputs out;
  out.print = [](const platform::report_document& d, bool ask) { platform::print_report(d, ask); };
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.pdf = [](const platform::report_document& d, const std::string& path) {
    platform::write_report_pdf(d, path);
  };
  return out;
}

// Builds the page's cursor by copying lines out of the record. Pages 2 to 5 take exactly the
// positions in `shown`, in that order; the other pages ignore it and take the whole list.
table::area& print_cursor(table::session& s, return_record& r, int page,
                          const std::vector<size_t>& shown) {
  const bool filtered = page >= 2 && page <= 5;
  if (page == 0 || page == 1) {
    const std::vector<form_line>& lines = page == 0 ? r.form15 : r.formcst;
    const char* amount = page == 0 ? "vamt" : "cstamt";
    table::area& c = s.create_cursor(page == 0 ? "form15" : "formcst", form_layout(amount));
    for (const form_line& l : lines)
      c.append({{"sr", value(l.sr)}, {"detail", txt(l.detail)}, {amount, num(l.amt)},
                {"tag", txt(l.tag)}, {"sptag", txt(l.sptag)}});
    c.go_top();
    return c;
  }
  if (page == 2 || page == 3) {
    std::vector<party_line>& lines = page == 2 ? r.vat23 : r.vat24;
    std::vector<size_t> at = lines_of(lines, shown, !filtered);
    // The blank line goes into the record itself, and `at` is set to it because `shown` was made
    // while the list was empty. A caller that keeps positions has to rebuild them afterwards, as
    // vat15::print does.
    if (lines.empty()) {
      lines.push_back({});
      at = {0};
    }
    table::area& c = s.create_cursor(page == 2 ? "vat23det" : "vat24det", party_layout());
    for (size_t i : at) {
      const party_line& l = lines[i];
      c.append({{"sr", value(l.sr)},          {"vrn", txt(l.vrn)},         {"pcode", txt(l.pcode)},
                {"pname", txt(l.pname)},      {"padd1", txt(l.padd1)},     {"ptown", txt(l.ptown)},
                {"taxable", num(l.taxable)},  {"vatamt", num(l.vatamt)},   {"sch_amt", num(l.sch_amt)},
                {"com_name", txt(l.com_name)}, {"trd_name", txt(l.trd_name)}, {"taxrt", num(l.taxrt)},
                {"hform", txt(l.hform)},      {"grp_code", txt(l.grp_code)}, {"catg", txt(l.catg)},
                {"ertax", txt(l.ertax ? "Y" : "N")}});
    }
    c.go_top();
    return c;
  }
  // Reached by page 6 and by any page not handled above; whatever is neither 4 nor 5 reads
  // vat19gds.
  std::vector<state_line>& lines = page == 4 ? r.vat18 : page == 5 ? r.vat19 : r.vat19gds;
  std::vector<size_t> at = lines_of(lines, shown, !filtered);
  if (lines.empty()) {
    lines.push_back({});
    at = {0};
  }
  table::area& c = s.create_cursor(page == 4 ? "vat18det" : page == 5 ? "vat19det" : "vat19gds",
                                   state_layout());
  for (size_t i : at) {
    const state_line& l = lines[i];
    c.append({{"sr", value(l.sr)},        {"vrn", txt(l.vrn)},       {"pname", txt(l.pname)},
              {"padd1", txt(l.padd1)},    {"doi", value(l.doi)},     {"invno", txt(l.invno)},
              {"dgoods", txt(l.dgoods)},  {"qty", num(l.qty)},       {"vog", num(l.vog)},
              {"cform", txt(l.cform)},    {"grno", txt(l.grno)},     {"grdt", value(l.grdt)},
              {"trans", txt(l.trans)},    {"sform", txt(l.sform)},   {"state", txt(l.state)},
              {"grpcd", txt(l.grpcd)},    {"frtamt", num(l.frtamt)}, {"enttax", num(l.enttax)},
              {"catg", txt(l.catg)},      {"rec_date", value(l.rec_date)}});
  }
  c.go_top();
  return c;
}

// Layouts find these by name, and the numbered names count from 1 while the arrays count from 0:
// r.ws[0] becomes WS1 and r.ws[11] becomes WS12.
std::map<std::string, table::value> print_variables(const runtime::context& ctx,
                                                    const return_record& r) {
  std::map<std::string, table::value> v;
  const auto& co = ctx.company;
  v["ORG_NAME"] = txt(co.org_name);
  v["ORG_ADD1"] = txt(co.org_add1);
  v["ORG_ADD2"] = txt(co.org_add2);
  v["ORG_TIN"] = txt(co.org_tin);
  v["FDT"] = value(r.from);
  v["TDT"] = value(r.to);
  v["CQTR"] = value(r.quarter);
  for (size_t i = 0; i < 12; ++i) {
    v["WS" + std::to_string(i + 1)] = txt(r.ws[i]);
    v["WP" + std::to_string(i + 1)] = txt(r.wp[i]);
    v["WC" + std::to_string(i + 1)] = txt(r.wc[i]);
  }
  for (size_t i = 0; i < 13; ++i) {
    v["VAT23AD" + std::to_string(i + 1)] = txt(r.vat23ad[i]);
    v["VAT24AD" + std::to_string(i + 1)] = txt(r.vat24ad[i]);
  }
  for (size_t i = 0; i < 6; ++i) {
    v["SUM18_" + std::to_string(i + 1)] = txt(r.sum18[i]);
    v["SUM19_" + std::to_string(i + 1)] = txt(r.sum19[i]);
  }
  return v;
}

void print_page(table::session& s, const runtime::context& ctx, return_record& r, int page,
                const std::vector<size_t>& shown, const print_answer& a,
                const return_outputs& out) {
  // Leaving before print_cursor keeps a cancelled print from adding a blank line to the record.
  if (a.perview == "X") return;
  const page_print& p = print_of_page(page);
  table::area& cursor = print_cursor(s, r, page, shown);
  const platform::report_document doc =
      ledger::receipts::run_layout(p.layout, "", cursor, print_variables(ctx, r));
  if (a.perview == "Y") {
    // The PDF choice counts only together with a preview; a print straight to the printer never
    // looks at pdfopt.
    if (a.pdfopt == 1) out.pdf(doc, ledger::receipts::export_path(p.pdf));
    out.preview(doc, "Vemo+ Report Preview");
    return;
  }
  const bool ask = a.prnchoice == 1;
  // A form without odd and even pages goes out whole in one job, even when the answer asks for one
  // side.
  if (!p.alternate || a.odeven == "B") {
    out.print(doc, ask);
    return;
  }
  const int count = static_cast<int>(doc.pages.size());
  for (int n : alternate_pages(count, a.odeven)) {
    // A page printed alone keeps its number in the whole form.
    platform::report_document one = doc;
    // Page numbers start at 1 and the vector at 0, so page 3 is doc.pages[2]. The copy keeps the
    // document's other settings.
    one.pages = {doc.pages[size_t(n - 1)]};
    for (platform::report_op& op : one.pages[0].ops) {
      if (op.what != platform::report_op::kind::page_text) continue;
      // The markers are filled here because a document of one page would otherwise be numbered by
      // itself: page 3 of 5 turns "{n}/{N}" into "3/5". Each loop ends since digits never contain
      // a marker.
      for (size_t i; (i = op.text.find("{n}")) != std::string::npos;) op.text.replace(i, 3, std::to_string(n));
      for (size_t i; (i = op.text.find("{N}")) != std::string::npos;)
        op.text.replace(i, 3, std::to_string(count));
      // The numbers are now fixed, so the operation becomes ordinary text.
      op.what = platform::report_op::kind::text;
    }
    out.print(one, ask);
  }
}

// Works on the full annexure, whatever filter the form's page shows. The record is const here, so
// an empty list gets no blank line and the cursor simply has no rows.
void print_parties(table::session& s, const runtime::context& ctx, const return_record& r,
                   bool sales, const std::string& ptycode, const print_answer& a,
                   const return_outputs& out) {
  if (a.perview == "X") return;
  const std::vector<party_line>& lines = sales ? r.vat23 : r.vat24;
  std::vector<size_t> at;
  // Codes are compared trimmed, and a blank code takes every line.
  for (size_t i = 0; i < lines.size(); ++i)
    if (base::alltrim(ptycode).empty() || base::alltrim(lines[i].pcode) == base::alltrim(ptycode))
      at.push_back(i);
  // Sorted by name, then code, so two parties of the same name are not mixed; the stable sort
  // leaves one party's lines in the record's order.
  std::stable_sort(at.begin(), at.end(), [&](size_t x, size_t y) {
    return std::tie(lines[x].pname, lines[x].pcode) < std::tie(lines[y].pname, lines[y].pcode);
  });
  table::area& c = s.create_cursor("vatpty", party_layout());
  int sr = 0;
  for (size_t i : at) {
    const party_line& l = lines[i];
    // Lines are numbered anew from 1 in printed order, since their own sr belongs to the
    // annexure's order.
    c.append({{"sr", value(++sr)},        {"vrn", txt(l.vrn)},           {"pcode", txt(l.pcode)},
              {"pname", txt(l.pname)},    {"padd1", txt(l.padd1)},       {"ptown", txt(l.ptown)},
              {"taxable", num(l.taxable)}, {"vatamt", num(l.vatamt)},    {"sch_amt", num(l.sch_amt)},
              {"com_name", txt(l.com_name)}, {"trd_name", txt(l.trd_name)}, {"taxrt", num(l.taxrt)},
              {"hform", txt(l.hform)},    {"grp_code", txt(l.grp_code)}, {"catg", txt(l.catg)}});
  }
  c.go_top();
  auto vars = print_variables(ctx, r);
  vars["PTYHEAD"] = txt(sales ? "VAT-23 PARTY WISE" : "VAT-24 PARTY WISE");
  const platform::report_document doc = ledger::receipts::run_layout("vatpty", "", c, vars);
  if (a.perview == "Y") {
    if (a.pdfopt == 1) out.pdf(doc, ledger::receipts::export_path("\\xlsfile\\vatpty.pdf"));
    out.preview(doc, "Vemo+ Report Preview");
    return;
  }
  // The odd or even choice is not used for this print; all pages go in one job.
  out.print(doc, a.prnchoice == 1);
}

}  // namespace vemo::vat::quarterly
