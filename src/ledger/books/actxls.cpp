/*
 * Fills a workbook template with the statement held in the cursor `ledger`.
 * write_statement_workbook opens the template, writes the heading cells, copies the cursor row by
 * row while adding up debits and credits, places the total row below and saves under the output
 * path. Styles are borrowed from cells of the sheet actstyle, so the template has to contain it.
 */
#include "ledger/books/actxls.h"

#include <filesystem>

#include "base/codepage.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/settings.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;

namespace {

// An address with its sheet: 'A' and 7 give actstate!A7.
std::string cell(char column, int row) {
  return std::string(workbook_sheet) + "!" + std::string(1, column) + std::to_string(row);
}

// Two decimals right-aligned in 12, blank at zero.
std::string amount(const decimal& d) { return d.is_zero() ? std::string() : base::padl(d.str(2), 12); }

}  // namespace

std::string statement_template() {
  return (std::filesystem::path(platform::layout_folder()) / "myxls.xlsx").string();
}

std::string long_date(base::date d) {
  static const char* const months[] = {"January", "February", "March",     "April",
                                       "May",     "June",     "July",      "August",
                                       "September", "October", "November", "December"};
  if (d.empty()) return {};
  // Months count from 1, the table of names from 0.
  return std::to_string(d.day()) + " " + months[d.month() - 1] + " " + std::to_string(d.year());
}

void write_statement_workbook(table::session& s, const runtime::context& ctx,
                              const workbook_heading& h, const std::string& tpl,
                              const std::string& out) {
  try {
    platform::workbook_template t(tpl);
    const auto& co = ctx.company;
    t.text(cell('A', 1), alltrim(co.org_name));
    t.text(cell('A', 2), alltrim(co.org_add1) + " " + alltrim(co.org_add2));
    t.text(cell('A', 3),
           alltrim(co.org_add3) + " " + alltrim(co.org_state) + " TIN " + alltrim(co.org_tin));
    t.text(cell('A', 4), "Account Statement of " + alltrim(h.name) + " ," + alltrim(h.town));
    t.text(cell('A', 5), "From : " + h.from.dmy() + " To " + h.to.dmy());
    const bool types = data::setting(s, "stamp", "stat_vtyp") == "Y";
    decimal dr, cr, last;
    std::string last_dc;
    int row = 7;
    if (table::area* led = s.find("ledger")) {
      // The caller's place in the cursor is kept and restored after the walk. 0 stands for end of
      // file, where the loop leaves the cursor anyway.
      const uint32_t at = led->eof() ? 0 : led->recno();
      for (led->go_top(); !led->eof(); led->skip(), ++row) {
        const decimal d = led->get("dr").number(), c = led->get("cr").number();
        const decimal bal = led->get("netbal").number();
        // A row with neither debit nor credit is text only and gets no balance cell.
        const bool detail = d.is_zero() && c.is_zero();
        dr += d;
        cr += c;
        // The total row repeats the netbal and dc of the last row read, whatever its kind.
        last = bal;
        last_dc = alltrim(led->get("dc").text());
        t.text(cell('A', row), long_date(led->get("date").day()));
        if (types) t.text(cell('B', row), alltrim(led->get("type").text()));
        // The description is in the cursor's code page and goes to the workbook as UTF-8.
        t.text(cell('C', row), base::to_utf8(alltrim(led->get("desc").text()), led->codepage()));
        if (detail) t.style_like(cell('C', row), "actstyle!A1");
        t.text(cell('D', row), amount(d));
        t.text(cell('E', row), amount(c));
        if (!detail) t.text(cell('F', row), bal.is_zero() ? "____ NIL ____" : base::padl(bal.str(2), 12));
        t.text(cell('G', row), last_dc);
      }
      if (at) led->go(at);
    }
    // After the loop `row` is already one past the last line: three lines fill rows 7 to 9, `row`
    // stands at 10 and the total goes to 12.
    row += 2;
    for (char c : {'A', 'B'}) t.style_like(cell(c, row), "actstyle!A3");
    t.text(cell('C', row), "TOTAL: ");
    t.style_like(cell('C', row), "actstyle!A4");
    t.text(cell('D', row), amount(dr));
    t.text(cell('E', row), amount(cr));
    // A zero balance is left blank here, while an entry row shows NIL.
    t.text(cell('F', row), amount(last));
    t.text(cell('G', row), last_dc);
    for (char c : {'D', 'E', 'F'}) t.style_like(cell(c, row), "actstyle!A5");
    t.style_like(cell('G', row), "actstyle!A4");
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    t.save_as(out);
  } catch (const base::failure&) {
    // Passed on unchanged; other standard exceptions become the same type, so a caller has one
    // type to catch.
    throw;
  } catch (const std::exception& e) {
    throw base::failure(e.what());
  }
}

}  // namespace vemo::ledger::books
