/*
 * Fills three sheets of one workbook template from the stock cursor, one function for each sheet.
 * Each writes the company heading, moves the cursor through the given record numbers in their
 * order, writes one sheet row for each from row 7 on and sums the totals in the same pass. The
 * total row follows directly, and the filled copy is saved as `out`. The small helpers turn
 * numbers and text columns into cell strings.
 */
#include "stock/reports/export.h"

#include <filesystem>
#include "base/text.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"

#include "base/codepage.h"

namespace vemo::stock::reports {

using base::alltrim;
using base::decimal;

namespace {

// A number that to_field refuses becomes asterisks over the full width, "****" for width 4, so one
// such value does not stop the whole export.
std::string num(const decimal& x, int width, int dec) {
  try {
    return base::to_field(x, width, dec);
  } catch (const std::exception&) {
    return std::string(static_cast<size_t>(width), '*');
  }
}
// Tests the number itself, not its rounded text: 0.001 shown with two decimals is not blanked. The
// text is already formatted when this is called, even if it is then dropped.
std::string or_blank(const decimal& x, std::string text) {
  return x.is_zero() ? std::string() : text;
}

// A missing column or a value that is not a number counts as zero, so a cursor without gst just
// leaves those cells blank.
decimal number(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const table::value v = a.get(col);
  return v.type() == table::value::kind::number ? v.number() : decimal();
}

// A text column as UTF-8, trimmed.
std::string text(const table::area& a, const char* col) {
  // A missing column gives an empty cell. Otherwise the cursor's own code page decides how its
  // bytes become UTF-8.
  if (a.column(col) < 0) return {};
  return alltrim(base::to_utf8(a.get(col).text(), a.codepage()));
}

// Gives 'J' and 6 as "J6". The column is a single letter, so sheets built with this end at Z.
std::string cell(char column, int row) { return std::string(1, column) + std::to_string(row); }

// Both ends are included: 'J' to 'K' on row 6 styles J6 and K6. The style comes from A6 of the
// same sheet, so that cell must keep the heading's look in the template.
void blue(platform::workbook_template& t, const std::string& sheet, char from, char to, int row) {
  for (char c = from; c <= to; ++c) t.style_like(sheet + "!" + cell(c, row), sheet + "!A6");
}

}  // namespace

std::string workbook_template() {
  return (std::filesystem::path(platform::layout_folder()) / "myxls.xlsx").string();
}

void stock_list_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                         const runtime::context& ctx, const std::string& template_file,
                         const std::string& out) {
  platform::workbook_template t(template_file);
  const std::string sh = "Stocklist";
  auto put = [&](char c, int row, const std::string& v) { t.text(sh + "!" + cell(c, row), v); };
  const auto& co = ctx.company;
  put('A', 1, alltrim(co.org_name));
  put('A', 2, alltrim(co.org_add1) + " " + alltrim(co.org_add2));
  put('A', 3, alltrim(co.org_add3) + " " + alltrim(co.org_state) + " TIN " + alltrim(co.org_tin));
  put('A', 4, "Stock List As On " + ctx.doc.tdt.dmy());
  // The captions of J and K are set here in code and given the heading style to match.
  put('J', 6, "HSN");
  put('K', 6, "GST%");
  blue(t, sh, 'J', 'K', 6);
  // r is the next free sheet row. Three records fill rows 7 to 9 and the total goes to row 10;
  // with no records the total stands on row 7.
  int r = 7;
  decimal qty, val;
  // The loop moves stk, whose place is held by this object until the function ends.
  table::place_kept kept(stk);
  for (uint32_t at : rows) {
    stk.go(at);
    const decimal rate = number(stk, "rate"), q = number(stk, "stkqty"), v = number(stk, "stkval"),
                  gst = number(stk, "gst");
    // The totals add the stored values, not the rounded texts, so a total can differ in its last
    // digit from the sum of the cells shown.
    qty += q;
    val += v;
    put('A', r, num(number(stk, "sno"), 4, 0));
    put('B', r, text(stk, "nick"));
    // Zeros fill the code to four places, so "12" becomes "0012" and an empty code "0000". The
    // other two sheets write the code as it stands.
    put('C', r, base::padl(text(stk, "icode"), 4, '0'));
    put('D', r, text(stk, "iname"));
    put('E', r, or_blank(rate, num(rate, 10, 2)));
    // The stock quantity is written even when it is zero, while a zero rate, value or GST leaves
    // its cell blank.
    put('F', r, num(q, 12, 3));
    put('G', r, or_blank(v, num(v, 12, 2)));
    put('H', r, text(stk, "unt"));
    put('I', r, text(stk, "rem"));
    put('J', r, text(stk, "hsnno"));
    put('K', r, or_blank(gst, num(gst, 5, 2)));
    ++r;
  }
  put('C', r, "TOTAL: ");
  put('F', r, num(qty, 12, 3));
  put('G', r, num(val, 12, 2));
  // The coloured strip ends at G, the last column with a total.
  blue(t, sh, 'A', 'G', r);
  t.save_as(out);
}

void stock_summary_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                            const runtime::context& ctx, const std::string& template_file,
                            const std::string& out) {
  platform::workbook_template t(template_file);
  const std::string sh = "Stocksum";
  auto put = [&](char c, int row, const std::string& v) { t.text(sh + "!" + cell(c, row), v); };
  const auto& co = ctx.company;
  put('A', 1, alltrim(co.org_name));
  put('A', 2, alltrim(co.org_add1) + " " + alltrim(co.org_add2));
  put('A', 3,
      alltrim(co.org_add3) + " " + alltrim(co.org_state) + " GSTIN " + alltrim(co.org_gstin));
  put('A', 4, "Stock List As On " + ctx.doc.tdt.dmy());
  put('A', 5, alltrim(ctx.report.grpnm) + "     " + alltrim(ctx.report.hdrcap));
  put('E', 6, "HSN    GST%");
  int r = 7;
  decimal op, in, outq, cls, val;
  table::place_kept kept(stk);
  auto qty = [&](const decimal& x) { return or_blank(x, num(x, 12, 3)); };
  for (uint32_t at : rows) {
    stk.go(at);
    const decimal o = number(stk, "opqty"), p = number(stk, "purqty"), s = number(stk, "saleqty"),
                  c = number(stk, "stkqty"), rate = number(stk, "rate"), v = number(stk, "stkval");
    op += o;
    in += p;
    outq += s;
    cls += c;
    val += v;
    put('A', r, num(number(stk, "sno"), 4, 0));
    put('B', r, text(stk, "nick"));
    put('C', r, text(stk, "icode"));
    put('D', r, text(stk, "iname"));
    // Name and rate share one cell: hsnnm "1006" with gstrt 18 gives "1006 (18.00% )". The
    // brackets are written even when both are empty.
    put('E', r, text(stk, "hsnnm") + " (" + num(number(stk, "gstrt"), 5, 2) + "% )");
    put('F', r, qty(o));
    put('G', r, qty(p));
    put('H', r, qty(s));
    put('I', r, num(c, 12, 3));
    // str(2) has no fixed width, so a large rate or value is written in full and cannot turn into
    // asterisks as with num.
    put('J', r, or_blank(rate, rate.str(2)));
    put('K', r, or_blank(v, v.str(2)));
    put('L', r, text(stk, "unt"));
    put('M', r, text(stk, "rem"));
    ++r;
  }
  put('B', r, "TOTAL: ");
  // Unlike the cells above, the quantity totals show a zero; only the value total is blanked.
  put('F', r, num(op, 12, 3));
  put('G', r, num(in, 12, 3));
  put('H', r, num(outq, 12, 3));
  put('I', r, num(cls, 12, 3));
  put('K', r, or_blank(val, val.str(2)));
  blue(t, sh, 'A', 'K', r);
  t.save_as(out);
}

void stock_packing_workbook(table::area& stk, const std::vector<uint32_t>& rows,
                            const runtime::context& ctx, const std::string& template_file,
                            const std::string& out) {
  platform::workbook_template t(template_file);
  const std::string sh = "Stocksum2";
  auto put = [&](char c, int row, const std::string& v) { t.text(sh + "!" + cell(c, row), v); };
  const auto& co = ctx.company;
  put('A', 1, alltrim(co.org_name));
  put('A', 2, alltrim(co.org_add1) + " " + alltrim(co.org_add2));
  put('A', 3, alltrim(co.org_add3) + " " + alltrim(co.org_state) + " TIN " + alltrim(co.org_tin));
  put('A', 4, "Stock List As On " + ctx.doc.tdt.dmy());
  put('A', 5, alltrim(ctx.report.grpnm));
  int r = 7;
  decimal op, in, outq, cases, loose, cls, val;
  table::place_kept kept(stk);
  // The same blanking as in the summary, but with width and decimals given by the caller, because
  // packing, cases and loose each have their own format.
  auto blank_or = [](const decimal& x, int width, int dec) {
    return or_blank(x, num(x, width, dec));
  };
  for (uint32_t at : rows) {
    stk.go(at);
    const decimal o = number(stk, "opqty"), p = number(stk, "purqty"), s = number(stk, "saleqty"),
                  pk = number(stk, "packing"), cs = number(stk, "stkcase"),
                  l = number(stk, "loose"), c = number(stk, "stkqty"), rate = number(stk, "rate"),
                  v = number(stk, "stkval");
    op += o;
    in += p;
    outq += s;
    cases += cs;
    loose += l;
    cls += c;
    val += v;
    put('A', r, num(number(stk, "sno"), 4, 0));
    put('B', r, text(stk, "icode"));
    put('C', r, text(stk, "iname"));
    put('D', r, blank_or(o, 12, 3));
    put('E', r, blank_or(p, 12, 3));
    put('F', r, blank_or(s, 12, 3));
    put('G', r, blank_or(pk, 10, 4));
    put('H', r, blank_or(cs, 10, 2));
    put('I', r, blank_or(l, 10, 3));
    put('J', r, num(c, 12, 3));
    put('K', r, or_blank(rate, rate.str(2)));
    put('L', r, or_blank(v, v.str(2)));
    ++r;
  }
  // Packing (G) and rate (K) get no total, since adding them across items would mean nothing.
  put('B', r, "TOTAL: ");
  put('D', r, num(op, 12, 3));
  put('E', r, num(in, 12, 3));
  put('F', r, num(outq, 12, 3));
  put('H', r, num(cases, 12, 3));
  put('I', r, num(loose, 12, 3));
  put('J', r, num(cls, 12, 3));
  put('L', r, or_blank(val, val.str(2)));
  blue(t, sh, 'A', 'L', r);
  t.save_as(out);
}

}  // namespace vemo::stock::reports
