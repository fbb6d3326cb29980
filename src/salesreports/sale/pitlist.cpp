/*
 * Prints what each party bought, item by item within item groups, with bill references and totals.
 * Accounts, groups and items are loaded into memory, and the items are put in print order before
 * any sale line is read. The lines are then read item by item in that order and split by party, so
 * each party's list comes out already sorted by group and item. Printing walks those lists, and
 * the report's line counter decides where pages break; setting it to zero asks for a new page.
 */
#include "salesreports/sale/pitlist.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/book_text.h"
#include "salesreports/frame/lines.h"
#include "salesreports/frame/text_road.h"

namespace vemo::salesreports::sale {

using base::decimal;
using frame::sale_line;
using ledger::books::centre;
using ledger::books::right;
using table::area;

namespace {

// A column the table lacks, or one that does not hold text, reads as empty, so a missing mark
// column simply means nothing is marked.
std::string text(const area& a, const char* c) {
  const int at = a.column(c);
  if (at < 0) return {};
  const table::value v = a.get(static_cast<size_t>(at));
  return v.type() == table::value::kind::text ? base::alltrim(v.text()) : std::string();
}

// The rows of `table` in the order of `tag`, each read by `read`.
template <class Row, class Read>
std::vector<Row> rows_of(table::session& s, const char* table, const char* tag, Read&& read) {
  // The filter is cleared so that hidden records are read too; the tag then fixes the order of the
  // returned rows, on which the printing order rests.
  area& a = data::open(s, table);
  table::place_kept kept(a);
  a.clear_filter();
  data::set_order(a, tag);
  std::vector<Row> out;
  a.scan([&](area& x) { out.push_back(read(x)); });
  return out;
}

struct ware {
  std::string code, desc, grpcd, grpnm, disyn, sel;
};

// One item's figures for one party.
struct bought {
  // An index into the items vector, not a code; it stays valid because that vector does not change
  // once loaded.
  size_t item = 0;
  decimal qty, amt, free;
  std::vector<std::string> refs;
};

const std::string rule(95, '-');

std::string qty8(const decimal& q) { return right(q.str(0), 8); }
// Zero free goods print as 19 blanks, the width of a figure, so the columns after it stay in line.
std::string free19(const decimal& f) {
  return f.is_zero() ? std::string(19, ' ') : right(f.str(3), 19);
}

// Uses the column widths of the item lines, with the serial column left blank, so totals stand
// under their figures.
std::string total_line(const char* label, const decimal& qty, const decimal& amt,
                       const decimal& free) {
  return "|       | " + centre(label, 37) + "| " + qty8(qty) + " |" + right(amt.str(2), 12) + "|" +
         free19(free) + " |";
}

// The references wrapped at blanks into lines of at most 28 characters.
std::vector<std::string> wrapped(std::string rest) {
  constexpr size_t width = 28;
  std::vector<std::string> out;
  while (!rest.empty()) {
    if (rest.size() <= width) {
      out.push_back(rest);
      break;
    }
    // The search may hit position 28 itself, so a full line of 28 followed by a blank is kept
    // whole. A reference with a one-letter kind, such as "B.No.S   12 Date 01/04/2024", has 27
    // characters, so the blank after it is found at 27 and each one gets its own line.
    const size_t blank = rest.rfind(' ', width);
    // Without a usable blank the text is cut hard at 28. A blank at position 0 counts as none,
    // since breaking there would yield an empty line.
    if (blank == std::string::npos || blank == 0) {
      out.push_back(rest.substr(0, width));
      rest = rest.substr(width);
    } else {
      out.push_back(rest.substr(0, blank));
      rest = rest.substr(blank + 1);
    }
  }
  return out;
}

}  // namespace

frame::text_road pitlist_road() { return {"STKREP", "", 100, 12, platform::paging{60, true}}; }

std::filesystem::path pitlist_report(table::session& s, const runtime::context& ctx,
                                     const pitlist_request& r) {
  struct group {
    std::string code, name;
  };
  const auto groups = rows_of<group>(s, "grp_mst", "group_name", [](area& x) {
    return group{text(x, "group_code"), text(x, "group_name")};
  });
  auto items = rows_of<ware>(s, "items", "item_grp", [](area& x) {
    return ware{text(x, "item_code"),  text(x, "item_desc"),  text(x, "item_grpcd"),
                text(x, "item_grpnm"), text(x, "item_disyn"), text(x, "it_sel")};
  });
  struct party {
    std::string code, name, town, sel;
  };
  const auto parties = rows_of<party>(s, "actmst", "act_name", [](area& x) {
    return party{text(x, "am_code"), text(x, "am_name"), text(x, "am_town"), text(x, "select")};
  });

  // The items in the order they print: groups by name, then the tag item_grp.
  std::unordered_map<std::string, std::vector<size_t>> of_group;
  for (size_t i = 0; i < items.size(); ++i) {
    if (r.item_marks && items[i].sel != "Y") continue;
    of_group[items[i].grpcd].push_back(i);
  }
  // Filled for the items put in order; the zero of the others has no meaning and is not read.
  std::vector<size_t> group_of_item(items.size(), 0);
  std::vector<size_t> order;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (!r.grpcd.empty() && groups[g].code != r.grpcd) continue;
    // Groups lead here, so items whose group code is missing from grp_mst are never put in order
    // and do not print.
    auto it = of_group.find(groups[g].code);
    if (it == of_group.end()) continue;
    for (size_t i : it->second) {
      group_of_item[i] = g;
      order.push_back(i);
    }
    of_group.erase(it);  // a group code listed twice takes its items once
  }

  // Each item's lines once, split by party.
  frame::line_source lines(data::open(s, "billdata"));
  const frame::headers bills(data::open(s, "billmst"), true);
  std::unordered_map<std::string, std::vector<bought>> by_party;
  for (size_t i : order) {
    const ware& w = items[i];
    const bool takes = w.disyn != "N";
    lines.of_item(w.code, r.dt, r.dt1, [&](const sale_line& l) {
      std::vector<bought>& v = by_party[l.ccode];
      // Checking the last entry is enough to merge an item's lines, because items arrive one at a
      // time in print order. Changing that order would break both this merge and the grouping in
      // the print loop.
      if (v.empty() || v.back().item != i) v.push_back(bought{i});
      bought& b = v.back();
      const decimal value = frame::v1_bill_discounts(l, bills.of(l), takes);
      // The split into sold and free takes into account whether the discounted value is zero, so
      // the value must be worked out first.
      const auto q = frame::v5_quantities(l, value.is_zero());
      b.qty += q.sold;
      b.free += q.free;
      b.amt += value;
      b.refs.push_back("B.No." + l.vr + base::padl(std::to_string(l.num), 5) + " Date " +
                       l.date.dmy());
    });
  }

  const frame::text_codes c = frame::codes_of(r.screen);
  const std::string company = base::alltrim(ctx.company.org_name);
  auto heading = [&](platform::text_report& o) {
    o.line(c.nrl + c.boldon + c.doubon + centre(company, 40) + c.douboff + c.boldoff + c.nrl);
    o.line(right("Page # " + base::padl(std::to_string(o.page()), 4), 75));
    o.line(centre("Sale Report From : " + r.dt.dmy() + " To " + r.dt1.dmy(), 80));
    o.line(c.elon);
    o.line(rule);
    o.line(
        "| S.No. | Item Description                     |   Qty    | Amount(Rs.)|       Free       "
        "  |");
    o.line(rule);
    o.set_lines(7);
  };
  const frame::text_road road = pitlist_road();
  frame::text_writer w(road, heading, [](platform::text_report& o) { o.line(rule); });
  platform::text_report& o = w.out();
  // The page is begun before the heading, which prints the page number.
  auto header = [&] {
    o.new_page();
    heading(o);
  };

  for (const party& p : parties) {
    if (r.party_marks && p.sel != "Y") continue;
    auto found = by_party.find(p.code);
    if (found == by_party.end()) continue;
    const std::vector<bought>& list = found->second;
    bool party_shown = false;
    decimal pair_qty, pair_amt;
    // The inner loop moves the position on. It runs at least once, since the group is taken from
    // the entry at that position, so the outer loop always ends.
    for (size_t at = 0; at < list.size();) {
      const size_t g = group_of_item[list[at].item];
      int srl = 0;
      bool group_shown = false;
      decimal gqty, gamt, gfree;
      for (; at < list.size() && group_of_item[list[at].item] == g; ++at) {
        const bought& b = list[at];
        // An item whose sold quantity nets to zero is passed over before anything prints; its
        // amount, free goods and references stay out of the totals as well.
        if (b.qty.is_zero()) continue;
        // The counter is zero after the resets below, and then the next printed item starts a new
        // page even though no break was due.
        if (!o.break_page(road.paging, [&] { o.line(rule); }, header, {}) && o.lines() == 0)
          header();
        // Party and group names wait for the first item that really prints, so a party with
        // nothing to show leaves no stray title. They are not repeated when a page breaks in
        // between.
        if (!party_shown) {
          o.line(c.boldon + "Party : " + c.boldoff + p.name + " " + p.town);
          o.count();
          party_shown = true;
        }
        if (!group_shown) {
          o.line(c.boldon + "Group : " + c.boldoff + groups[g].name);
          o.count();
          group_shown = true;
        }
        // The serial restarts at 1 in every group.
        o.line("| " + base::padl(std::to_string(++srl), 5) + " | " +
               base::padr(items[b.item].desc, 37) + "| " + qty8(b.qty) + " |" +
               right(b.amt.str(2), 12) + "|" + free19(b.free) + " |");
        o.count();
        std::string joined;
        for (const std::string& ref : b.refs) joined += (joined.empty() ? "" : " ") + ref;
        for (const std::string& part : wrapped(joined))
          w.detail("|       | " + base::padr(part, 37) +
                   "|          |            |                    |");
        gqty += b.qty;
        gamt += b.amt;
        gfree += b.free;
        o.count();  // the item counts one line more than it prints
      }
      // Also covers a group in which no item printed. The position has already moved past the
      // group, so continuing goes on to the next one.
      if ((gqty + gamt).is_zero()) continue;
      o.line(rule);
      o.line(total_line("TOTAL: ", gqty, gamt, gfree));
      o.line(rule);
      o.count(3);
      // Low on the page the counter is cleared, so the next item opens a new page.
      if (o.above(52)) o.set_lines(0);
      pair_qty += gqty;
      pair_amt += gamt;
      // Skipped when a single group was requested. Otherwise the pair totals are cleared after
      // printing, so this block shows the figures of the group just ended and its free quantity
      // fits them; the next group then begins on a new page.
      if (r.grpcd.empty() && !(pair_qty + pair_amt).is_zero()) {
        o.line(rule);
        o.line(total_line("GROUP TOTAL: ", pair_qty, pair_amt, gfree));
        o.line(rule);
        pair_qty = pair_amt = decimal();
        o.set_lines(0);
      }
    }
  }
  return w.finish(ctx);
}

}  // namespace vemo::salesreports::sale
