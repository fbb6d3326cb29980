/*
 * Reads items, accounts, bill headers and lines into memory, sums the tracked lines into a
 * tracking_book and writes that book into copies of Excel templates. tracking_report has to run
 * first; the workbook functions and unplaced_message only read its result. The bill sheet takes
 * exl_col as letters and the party sheet takes it as a number, so no setting suits both. The
 * workbook functions use the parsed column without a test, relying on tracking_report to let in
 * only settings that parse.
 */
#include "salesreports/sale/tracking.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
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
using frame::doc_header;
using frame::sale_line;
using table::area;

namespace {

constexpr const char* bill_sheet = "tracking";
constexpr const char* party_sheet = "format-2";
// The prepared rows are 8 to 62 on the bill sheet and 5 to 14 on the party sheet, so rows 63 and
// 15 are the first to borrow styles. These figures have to match the templates.
constexpr int bill_first = 8, bill_prepared = 55;
constexpr int party_first = 5, party_prepared = 10;
// Bills under this account code take name and town from their own header; the party sheet gathers
// their lines in one "CASH SALE" row.
constexpr const char* cash = "0001";

// A disyn of "N" turns off the last argument of v1_bill_discounts; any other content, blank
// included, leaves it on.
struct ware {
  std::string name, col, disyn;
};

struct account {
  std::string name, town;
};

// The party workbook's column of a setting: a whole number of at least 1.
std::optional<int> number_column(const std::string& col) {
  // Two digits at most, so the range is 1 to 99: "12" gives 1, then 1 * 10 + 2 = 12, while "0"
  // gives nothing.
  if (col.empty() || col.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : col) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

// Finds the cell of a setting or adds one with zero sums. The reference holds only until the next
// cell is added to the same vector, so callers use it at once.
tracking_cell& cell_of(std::vector<tracking_cell>& cells, const std::string& col) {
  for (tracking_cell& c : cells)
    if (c.col == col) return c;
  cells.push_back({col, {}, {}});
  return cells.back();
}

// Looks at each cell's sum: 5 and -5 in one column leave nothing and the bill or party is dropped,
// but 5 in one column and -5 in another keep it.
bool has_quantity(const std::vector<tracking_cell>& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return !c.qty.is_zero(); });
}

// Excel's day number of a date (day 1 is 1 January 1900).
decimal serial(base::date d) {
  // The base is 30 December 1899 because Excel counts a 29 February 1900 that did not exist;
  // results agree with Excel from 1 March 1900 on. 1 April 2024 gives 45383.
  return decimal(static_cast<long long>(d - base::date(1899, 12, 30)));
}

// Gives the cells of `row` past the prepared ones the styles of `first`, up to
// column `last`.
void styled_like(platform::workbook_template& t, const char* sheet, int row, int first, int last) {
  for (int c = 1; c <= last; ++c) {
    const std::string like = sheet_cell(sheet, c, first);
    if (!t.style(like).empty()) t.style_like(sheet_cell(sheet, c, row), like);
  }
}

// Runs `fill`, its failures told as the user's message.
template <class F>
void writing(F&& fill) {
  // A base::failure passes unchanged; any other standard exception, such as a filesystem error
  // from create_directories, becomes one with the same text.
  try {
    fill();
  } catch (const base::failure&) {
    throw;
  } catch (const std::exception& e) {
    throw base::failure(e.what());
  }
}

}  // namespace

// The bill part goes header by header and looks up the lines; the party part goes line by line and
// looks up the header. So the bill part tests the header's date and the party part the line's, and
// a line without a header counts only for the parties.
tracking_book tracking_report(table::session& s, base::date from, base::date to, bool parties) {
  std::unordered_map<std::string, ware> wares;
  {
    area& it = data::open(s, "items");
    table::place_kept kept(it);
    it.clear_filter();
    it.set_order("");
    it.scan([&](area& a) {
      // emplace keeps the first record of a repeated code, and with no order set that is the first
      // in the table.
      wares.emplace(column_text(a, "item_code"),
                    ware{base::to_utf8(column_text(a, "item_desc"), a.codepage()),
                         base::alltrim(column_text(a, "exl_col")), column_text(a, "item_disyn")});
    });
  }
  std::unordered_map<std::string, account> accounts;
  {
    area& act = data::open(s, "actmst");
    table::place_kept kept(act);
    act.clear_filter();
    act.set_order("");
    act.scan([&](area& a) {
      accounts.emplace(column_text(a, "am_code"),
                       account{base::to_utf8(column_text(a, "am_name"), a.codepage()),
                               base::to_utf8(column_text(a, "am_town"), a.codepage())});
    });
  }
  area& mst = data::open(s, "billmst");
  const auto cp = mst.codepage();
  // The bills of the period by kind and number, in imvrnum order.
  std::vector<doc_header> heads;
  {
    table::place_kept kept(mst);
    mst.clear_filter();
    data::set_order(mst, "imvrnum");
    mst.scan([&](area& a) { heads.push_back(frame::read_header(a)); });
  }
  using key = std::pair<std::string, long>;
  std::map<key, std::vector<sale_line>> lines_of;
  std::vector<sale_line> period_lines;
  frame::line_source src(data::open(s, "billdata"), frame::line_order::by_document);
  src.in_period({}, {}, [&](const sale_line& l) {
    // Lines are gathered under their bill whatever their own date; the period test below is for
    // the party rows alone and leaves out undated lines.
    lines_of[{l.vr, l.num}].push_back(l);
    if (parties && !l.date.empty() && !(l.date < from) && !(to < l.date)) period_lines.push_back(l);
  });

  tracking_book b;
  std::set<std::string> unplaced;
  // A set names each item once, however many lines it has.
  auto left_out = [&](const ware& w) {
    unplaced.insert(base::alltrim(w.name) + " (" + w.col + ")");
  };
  std::set<key> seen;
  for (const doc_header& h : heads) {
    if (h.date.empty() || h.date < from || to < h.date || frame::cancelled(h)) continue;
    // Only a header that passed the tests above takes the number, so a cancelled one does not shut
    // out a later one of the same kind and number. A second valid one would count the same lines
    // twice.
    if (!seen.insert({h.vr, h.num}).second) continue;
    const auto at = lines_of.find({h.vr, h.num});
    if (at == lines_of.end()) continue;
    tracking_bill bill;
    bill.vr = h.vr;
    bill.num = h.num;
    bill.date = h.date;
    if (h.ccode == cash) {
      bill.pname = base::to_utf8(h.pty, cp);
      // A code missing from actmst leaves name and town blank, but the bill still counts.
      bill.ptown = base::to_utf8(h.ptytown, cp);
    } else if (const auto a = accounts.find(h.ccode); a != accounts.end()) {
      bill.pname = a->second.name;
      bill.ptown = a->second.town;
    }
    for (const sale_line& l : at->second) {
      const auto w = wares.find(l.icode);
      // An unknown item or one without a setting is simply not tracked; only a setting that is
      // filled but unusable is reported.
      if (w == wares.end() || w->second.col.empty()) continue;
      if (!letters_column(w->second.col)) {
        left_out(w->second);
        continue;
      }
      cell_of(bill.cells, w->second.col).qty += l.qty;
    }
    if (has_quantity(bill.cells)) b.bills.push_back(std::move(bill));
  }
  std::stable_sort(b.bills.begin(), b.bills.end(), [](const auto& x, const auto& y) {
    return std::tie(x.date, x.vr, x.num) < std::tie(y.date, y.vr, y.num);
  });

  if (parties) {
    frame::headers by_number(mst, false);
    std::vector<std::string> order;
    std::unordered_map<std::string, tracking_party> rows;
    for (const sale_line& l : period_lines) {
      const doc_header* h = by_number.of(l);
      if (h && frame::cancelled(*h)) continue;
      const auto w = wares.find(l.icode);
      if (w == wares.end() || w->second.col.empty()) continue;
      if (!number_column(w->second.col)) {
        left_out(w->second);
        continue;
      }
      auto [p, made] = rows.try_emplace(l.ccode);
      if (made) {
        p->second.code = l.ccode;
        if (l.ccode == cash) {
          p->second.name = "CASH SALE";
        } else if (const auto a = accounts.find(l.ccode); a != accounts.end()) {
          p->second.name = a->second.name;
          p->second.town = a->second.town;
        }
        order.push_back(l.ccode);
      }
      // The value: V1, then the bill's tax and surcharge in rupees, no GST amounts.
      const decimal v1 = frame::v1_bill_discounts(l, h, w->second.disyn != "N");
      // The GST amounts are cleared on a copy, after V1 was worked out from the full line, so that
      // v3_with_tax cannot add them. Without a header there is no bill tax to add and V1 stands
      // alone.
      sale_line bare = l;
      bare.taxable = bare.sgstamt = bare.cgstamt = bare.igstamt = bare.agstamt = decimal();
      tracking_cell& c = cell_of(p->second.cells, w->second.col);
      c.qty += l.qty;
      c.amt += h ? frame::v3_with_tax(bare, v1, h, false) : v1;
    }
    // Each code is in `order` once, so no row is read again after its move.
    for (const std::string& code : order)
      if (has_quantity(rows[code].cells)) b.parties.push_back(std::move(rows[code]));
    std::stable_sort(b.parties.begin(), b.parties.end(), [](const auto& x, const auto& y) {
      return std::tie(x.name, x.code) < std::tie(y.name, y.code);
    });
  }
  b.unplaced.assign(unplaced.begin(), unplaced.end());
  return b;
}

std::string tracking_template() {
  return (std::filesystem::path(platform::layout_folder()) / "tracking.xlsx").string();
}

std::string monreport_template() {
  return (std::filesystem::path(platform::layout_folder()) / "monreport.xlsx").string();
}

void tracking_bill_workbook(const tracking_book& b, const runtime::context& ctx, base::date from,
                            const std::string& template_file, const std::string& out) {
  writing([&] {
    platform::workbook_template t(template_file);
    const char* sh = bill_sheet;
    t.text(sheet_cell(sh, "C", 3), base::alltrim(ctx.company.org_name));
    t.text(sheet_cell(sh, "A", 4), "Opening Stock As on " + from.dmy());
    int row = bill_first, sno = 0;
    for (const tracking_bill& bill : b.bills) {
      // Columns A to E are filled for each bill. Borrowed styles reach at least column 30, and
      // further for a wider setting: "AF" gives 32.
      int last = 5;
      for (const tracking_cell& c : bill.cells) last = std::max(last, *letters_column(c.col));
      if (row >= bill_first + bill_prepared)
        styled_like(t, sh, row, bill_first, std::max(last, 30));
      t.text(sheet_cell(sh, "A", row), base::padl(std::to_string(++sno), 5));
      t.text(sheet_cell(sh, "B", row), base::alltrim(bill.pname));
      t.text(sheet_cell(sh, "C", row), base::alltrim(bill.ptown));
      t.text(sheet_cell(sh, "D", row), bill.vr + std::to_string(bill.num));
      t.number(sheet_cell(sh, "E", row), serial(bill.date));
      // Quantities go in as padded text here, 12.5 as "   12.50", while the party sheet gets
      // numbers.
      for (const tracking_cell& c : bill.cells)
        t.text(sheet_cell(sh, c.col, row), base::padl(c.qty.str(2), 8));
      ++row;
    }
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    t.save_as(out);
  });
}

void tracking_party_workbook(const tracking_book& b, const std::string& template_file,
                             const std::string& out) {
  writing([&] {
    platform::workbook_template t(template_file);
    const char* sh = party_sheet;
    int row = party_first, sno = 0;
    for (const tracking_party& p : b.parties) {
      // Column 39 (AM) holds the party's total, so styles reach at least that far; a setting of 25
      // takes them to 42.
      int last = 39;
      for (const tracking_cell& c : p.cells) last = std::max(last, *number_column(c.col) + 17);
      if (row >= party_first + party_prepared) styled_like(t, sh, row, party_first, last);
      t.text(sheet_cell(sh, "A", row), base::padl(std::to_string(++sno), 5));
      t.text(sheet_cell(sh, "B", row), base::alltrim(p.name));
      t.text(sheet_cell(sh, "C", row), base::alltrim(p.town));
      decimal total;
      for (const tracking_cell& c : p.cells) {
        // Quantity and value stand 17 columns apart: setting 4 puts the quantity in D and the
        // value in U.
        const int n = *number_column(c.col);
        t.number(sheet_cell(sh, n, row), c.qty);
        t.number(sheet_cell(sh, n + 17, row), c.amt);
        total += c.amt;
      }
      t.number(sheet_cell(sh, 39, row), total);
      ++row;
    }
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    t.save_as(out);
  });
}

std::string unplaced_message(const tracking_book& b) {
  if (b.unplaced.empty()) return {};
  std::string names;
  // The names come sorted, as they were collected in a set.
  for (const std::string& n : b.unplaced) names += (names.empty() ? "" : ", ") + n;
  return "Column setting names no cell, left out: " + names;
}

}  // namespace vemo::salesreports::sale
