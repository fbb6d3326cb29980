/*
 * Prints the rows of the open cursor `zoom` as a paged text report and saves it. zoomprn walks the
 * cursor once; its heading lambda starts each page and resets the line count that decides the next
 * break. The running debit and credit sums feed both the carry lines at a break and the closing
 * total.
 */
#include "ledger/finals/zoomprn.h"

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/escp.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

using base::decimal;
using books::amount12;
using books::centre;
namespace escp = platform::escp;

namespace {

const std::string rule = "|" + std::string(92, '-') + "|";
const std::string heads =
    "| S.No.| Particulars                        |        Town        |   Debit     |  Credit     "
    "|";
const std::string spacer = "|" + std::string(6, ' ') + "|" + std::string(36, ' ') + "|" +
                           std::string(20, ' ') + "|" + std::string(13, ' ') + "|" +
                           std::string(13, ' ') + "|";

std::string table_line(const std::string& srn, const std::string& name, const std::string& town,
                       const decimal& dr, const decimal& cr) {
  // The widths add up to the 94 of the rule, the heads and the spacer: 2+4+3+35+1+20+1+12+2+12+2.
  // A width changed here must change there too.
  return "| " + books::right(srn, 4) + " | " + base::padr(name, 35) + "|" + base::padr(town, 20) +
         "|" + amount12(dr) + " |" + amount12(cr) + " |";
}

// Gives 0, meaning no spacers, when the table, its column or a first row is missing, and for a
// number of 0 or less.
int line_space(table::session& s) {
  table::area* setup = open_table_if_exists(s, "setup", table::disk());
  if (!setup || setup->column("line_spc") < 0) return 0;
  setup->go_top();
  if (setup->eof()) return 0;
  const long long n = setup->get("line_spc").number().to_ll();
  return n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace

std::string zoom_print_title(const zoom_print& o) {
  switch (o.choice) {
    case 1:
      return "*** Balance List of Sundry Debitors *** ";
    case 2:
      return "*** Balance List of Sundry Creditors *** ";
    case 3:
      return "*** Balance List of Sundry General Account *** ";
    case 5:
      return "*** Balance List of " + base::alltrim(o.place) + " *** ";
    default:
      return "*** Complete Trial Balance *** ";
  }
}

std::filesystem::path zoomprn(table::session& s, const runtime::context& ctx, const zoom_print& o) {
  const int spc = line_space(s);
  table::area& zoom = s.select("zoom");
  const auto& co = ctx.company;
  platform::text_report r;
  auto heading = [&] {
    const int page = r.new_page();
    const std::string wide(escp::wide_on), dc2(escp::condensed_off);
    r.line(std::string(escp::pica) + dc2 + std::string(escp::bold_on) + wide +
           centre(base::alltrim(co.org_name), 40) + std::string(escp::bold_off) + dc2);
    r.line(wide + centre(base::alltrim(co.org_add1), 40) + dc2);
    r.line(wide + centre(base::alltrim(co.org_add2), 40) + dc2);
    r.line(dc2 + std::string(escp::bold_on) + centre(zoom_print_title(o), 80) +
           std::string(escp::bold_off));
    if (o.prop == "N")
      r.line(dc2 + std::string(escp::bold_on) + centre("Without Prior Period Opening", 80) +
             std::string(escp::bold_off));
    r.line(centre("From : " + o.fdt.dmy() + " To : " + o.tdt.dmy(), 80));
    r.line(books::right("Page # " + books::right(std::to_string(page), 4), 79) +
           std::string(escp::elite));
    r.line(rule);
    r.line(heads);
    r.line(rule);
    // The heading has 10 lines with the prior-period line and 9 without it, but counts as 10
    // either way, so rows per page stay the same.
    r.set_lines(10);
  };
  decimal dr, cr;
  int rows = 0;
  for (zoom.go_top(); !zoom.eof(); zoom.skip()) {
    // A count of 0 marks the first row, so an empty list gets no heading. The break is tested
    // before a row is added: carry lines need a further row, and dr and cr then hold the sums up
    // to the row before.
    if (r.lines() == 0) {
      heading();
    } else if (r.above(58)) {
      r.line(rule);
      r.line(table_line("", "TOTAL C/F", "", dr, cr));
      r.line(rule);
      heading();
      r.line(table_line("", "TOTAL B/F", "", dr, cr));
      r.count();
    }
    const decimal d = zoom.get("debit").number(), c = zoom.get("credit").number();
    r.line(table_line(std::to_string(zoom.get("srn").number().to_ll()),
                      zoom.text("name", table::trimmed::right),
                      zoom.text("stn", table::trimmed::right), d, c));
    r.count();
    dr += d;
    cr += c;
    // The row number runs on across pages: with 5, spacers follow rows 5, 10 and 15 wherever the
    // breaks fall.
    if (spc > 0 && ++rows % spc == 0) {
      r.line(spacer);
      r.count();
    }
  }
  // zoomrep writes no negative amounts, so this sum is 0 only when both totals are.
  if (!(dr + cr).is_zero()) {
    r.line(rule);
    r.line(table_line("", "T O T A L", "", dr, cr));
    r.line(rule);
  }
  zoom.go_top();
  const auto path = platform::report_path("ZOOM", co.org_prn);
  r.save(path);
  return path;
}

}  // namespace vemo::ledger::finals
