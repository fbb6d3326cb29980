/*
 * Builds a grid of quantities sold, items down and parties across, and writes it into a copy of a
 * workbook template. itmpty_report sums the bill lines under party and item codes, looks the names
 * up in the masters and sorts both axes before laying the sums into a dense table. itmpty_workbook
 * relies on that table having one entry per party, each with one quantity per item, and adds the
 * totals itself.
 */
#include "salesreports/sale/itmpty.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "base/codepage.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/report_layout.h"
#include "platform/workbook_fill.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "salesreports/sale/workbook_cells.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::column_text;
using table::area;

namespace {

constexpr const char* sheet = "Stockpty";

// Quantities as text: 3 decimals right-aligned in 12, empty at zero.
std::string quantity(const decimal& q) {
  return q.is_zero() ? std::string() : base::padl(q.str(3), 12);
}

// The first `n` bytes of a name as the order compares them.
std::string cut(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

}  // namespace

itmpty_matrix itmpty_report(table::session& s, base::date from, base::date to) {
  std::set<std::string> pcodes, icodes;
  // The two codes are joined with a bar to make one key; the lookup that fills the grid must build
  // it the same way.
  std::unordered_map<std::string, decimal> sums;  // "party|item"
  frame::line_source lines(data::open(s, "billdata"), frame::line_order::by_document);
  // A party or item of cancelled lines only still shows, empty.
  lines.with_cancelled().in_period(from, to, [&](const frame::sale_line& l) {
    pcodes.insert(l.ccode);
    icodes.insert(l.icode);
    if (!frame::cancelled(l)) sums[l.ccode + "|" + l.icode] += l.qty;
  });
  itmpty_matrix m;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    act.set_order("");
    // Record order with `seen` keeps the first account of a repeated code. A code with no account
    // gets no column, so its quantities count in no total.
    std::set<std::string> seen;
    act.scan([&](area& a) {
      const std::string code = column_text(a, "am_code");
      if (!pcodes.count(code) || !seen.insert(code).second) return;
      // Cut before conversion, since 35 counts bytes of the table's code page; cutting UTF-8 could
      // split a character.
      m.parties.push_back({code, base::to_utf8(cut(column_text(a, "am_name"), 35), a.codepage()),
                           base::to_utf8(column_text(a, "am_town"), a.codepage())});
    });
  }
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    std::set<std::string> seen;
    it.scan([&](area& a) {
      const std::string code = column_text(a, "item_code");
      if (!icodes.count(code) || !seen.insert(code).second) return;
      m.items.push_back({code, base::to_utf8(cut(column_text(a, "item_desc"), 50), a.codepage())});
    });
  }
  // Names may be equal after the cut, so the code settles their order.
  std::stable_sort(m.parties.begin(), m.parties.end(), [](const auto& a, const auto& b) {
    return std::tie(a.name, a.code) < std::tie(b.name, b.code);
  });
  std::stable_sort(m.items.begin(), m.items.end(), [](const auto& a, const auto& b) {
    return std::tie(a.name, a.code) < std::tie(b.name, b.code);
  });
  // Sized only after both sorts, because qty[p][i] is matched to parties and items by position;
  // pairs without a sum stay zero.
  m.qty.assign(m.parties.size(), std::vector<decimal>(m.items.size()));
  for (size_t p = 0; p < m.parties.size(); ++p)
    for (size_t i = 0; i < m.items.size(); ++i) {
      const auto at = sums.find(m.parties[p].code + "|" + m.items[i].code);
      if (at != sums.end()) m.qty[p][i] = at->second;
    }
  return m;
}

std::string itmpty_template() {
  return (std::filesystem::path(platform::layout_folder()) / "myxls.xlsx").string();
}

void itmpty_workbook(const itmpty_matrix& m, const runtime::context& ctx, base::date from,
                     base::date to, const std::string& template_file, const std::string& out) {
  try {
    platform::workbook_template t(template_file);
    const auto& co = ctx.company;
    t.text(sheet_cell(sheet, "A", 1), base::alltrim(co.org_name));
    t.text(sheet_cell(sheet, "A", 2),
           base::alltrim(co.org_add1) + " " + base::alltrim(co.org_add2));
    t.text(sheet_cell(sheet, "A", 3), "Sale List From " + from.dmy() + " To " + to.dmy());
    const int n = static_cast<int>(m.items.size());
    // Items start at row 6 and one row stays empty above the total: 4 items fill rows 6 to 9, the
    // total is row 11.
    const int total_row = 7 + n;
    for (int i = 0; i < n; ++i)
      t.text(sheet_cell(sheet, "A", 6 + i), base::alltrim(m.items[i].name));
    t.text(sheet_cell(sheet, "A", total_row), "TOTAL  QTY");
    for (size_t p = 0; p < m.parties.size(); ++p) {
      const int column = 2 + static_cast<int>(p);
      t.text(sheet_cell(sheet, column, 5), base::alltrim(m.parties[p].name));
      decimal sum;
      for (int i = 0; i < n; ++i) {
        t.text(sheet_cell(sheet, column, 6 + i), quantity(m.qty[p][i]));
        sum += m.qty[p][i];
      }
      t.text(sheet_cell(sheet, column, total_row), quantity(sum));
    }
    // The total row coloured to the last party's column, BZ at least.
    const int last = std::max(78, 1 + static_cast<int>(m.parties.size()));
    // 80 parties end in column 81, so 81 cells are styled; 10 parties still get 78.
    for (int c = 1; c <= last; ++c) t.style_like(sheet_cell(sheet, c, total_row), "actstyle!A6");
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    t.save_as(out);
  } catch (const base::failure&) {
    // Passed on unchanged; other standard exceptions are turned into base::failure, so that
    // callers have one type to catch.
    throw;
  } catch (const std::exception& e) {
    throw base::failure(e.what());
  }
}

}  // namespace vemo::salesreports::sale
