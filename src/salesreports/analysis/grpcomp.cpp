/*
 * Compares a month's and the year-to-date sales with those of the previous year, by item group or
 * by party. Each year is read in two steps: the sums are collected by code in a hash map, then the
 * master table is walked in name order to turn them into rows. The current year must go first,
 * since the previous year's figures are merged into its rows by name. The cursor grpcomp is
 * written only after both years are in memory.
 */
#include "salesreports/analysis/grpcomp.h"

#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/columns.h"
#include "salesreports/frame/lines.h"
#include "stock/lists/lines.h"

namespace vemo::salesreports::analysis {

using base::decimal;
using frame::column_day;
using frame::column_number;
using frame::column_text;
using table::area;
using table::value;

namespace {

// April 0 ... March 11.
int place_in_year(int month) { return (month + 8) % 12; }
// Guards every use of a month as an array index or a place in the year.
bool a_month(int m) { return m >= 1 && m <= 12; }

// Sums of one group or party for one year. The month set is part of the up-to set, so a document
// of the chosen month is added to both pairs.
struct figures {
  decimal monqty, monamt, upqty, upamt;
  void add(int of, int m, const decimal& qty, const decimal& amt) {
    if (in_month(of, m)) {
      monqty += qty;
      monamt += amt;
    }
    if (in_upto(of, m)) {
      upqty += qty;
      upamt += amt;
    }
  }
};

// One output row: now holds the current year, last the previous one. The side without sales stays
// at zero.
struct row {
  std::string code, name;  // name as stored: cut to 40
  figures now, last;
};

struct named {
  std::string code, name;
};

// The rows of `master` in the order of `tag`: code and name.
std::vector<named> in_name_order(area& master, const char* tag, const char* code,
                                 const char* name) {
  std::vector<named> out;
  table::place_kept kept(master, true);
  master.clear_filter();
  data::set_order(master, tag);
  master.scan([&](area& a) { out.push_back({column_text(a, code), column_text(a, name)}); });
  return out;
}

// Sums by group code of the live lines of `lines`, items from `items`.
std::unordered_map<std::string, figures> group_sums(area& lines, area& items, int m) {
  // Lines carry only an item code, so the group is looked up here. With a duplicate item code the
  // first row scanned wins.
  std::unordered_map<std::string, std::string> group_of;
  {
    table::place_kept kept(items);
    items.clear_filter();
    items.scan([&](area& a) {
      group_of.try_emplace(column_text(a, "item_code"), column_text(a, "item_grpcd"));
    });
  }
  std::unordered_map<std::string, figures> out;
  frame::line_source src(lines, frame::line_order::by_document);
  // No period is given: the month number alone decides where a line counts, and its year is not
  // looked at.
  src.in_period({}, {}, [&](const frame::sale_line& l) {
    if (l.date.empty()) return;
    auto g = group_of.find(l.icode);
    if (g == group_of.end()) return;
    out[g->second].add(l.date.month(), m, l.qty, l.amt);
  });
  return out;
}

// Net amounts by party of the live bills of `bills`.
std::unordered_map<std::string, figures> party_sums(area& bills, int m) {
  std::unordered_map<std::string, figures> out;
  table::place_kept kept(bills);
  bills.clear_filter();
  // The walk goes by record number, so deleted rows come up too and must be skipped by hand.
  for (uint32_t r = 1; r <= bills.reccount(); ++r) {
    bills.go(r);
    if (bills.deleted() || stock::lists::cancel_marked(column_text(bills, "im_cancel"))) continue;
    const base::date d = column_day(bills, "im_date");
    if (d.empty()) continue;
    // The quantity is passed as zero, which keeps monqty and upqty at 0 for parties.
    out[column_text(bills, "im_ccode")].add(d.month(), m, decimal(),
                                            column_number(bills, "im_net_amt"));
  }
  return out;
}

// Cuts first and trims after, so a blank left at the cut is removed as well. The result is both
// the stored grpnm and the key in by_name.
std::string cut40(const std::string& s) {
  return base::alltrim(s.substr(0, std::min<size_t>(s.size(), 40)));
}

}  // namespace

bool in_month(int of, int m) { return a_month(m) && of == m; }
// Compares places in a year that starts in April. For m = 2 (place 10), December (place 8) counts
// and March (place 11) does not, although 3 is closer to 2 than 12 is.
bool in_upto(int of, int m) {
  return a_month(m) && a_month(of) && place_in_year(of) <= place_in_year(m);
}

// January to March take the year after the dash, the other months the one before it. Month 5 of
// 2024-2025 gives MAY-2024 and MAY-2023. Without a dash the first three months have no year and
// give nullopt.
std::optional<month_heading> heading_of(int month, const std::string& org_fy) {
  static const char* const names[] = {"JAN-",  "FEB-", "MARCH-", "APRIL-", "MAY-", "JUNE-",
                                      "JULY-", "AUG-", "SEP-",   "OCT-",   "NOV-", "DEC-"};
  if (!a_month(month)) return std::nullopt;
  const std::string fy = base::alltrim(org_fy);
  const size_t dash = fy.find('-');
  const std::string first = fy.substr(0, dash == std::string::npos ? fy.size() : dash);
  const std::string second = dash == std::string::npos ? std::string() : fy.substr(dash + 1);
  // Accepts exactly four digits, so std::stoi can neither throw nor overflow.
  auto year_of = [](const std::string& t) -> std::optional<int> {
    if (t.size() != 4) return std::nullopt;
    for (char c : t)
      if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(t);
  };
  const auto y = month <= 3 ? year_of(second) : year_of(first);
  if (!y) return std::nullopt;
  const std::string n = names[month - 1];
  return month_heading{n + std::to_string(*y), n + std::to_string(*y - 1)};
}

area& create_grpcomp(table::session& s) {
  if (s.find("grpcomp")) s.close("grpcomp");
  return s.create_cursor("grpcomp", data::layout({{"sn", 'N', 5},
                                                  {"grpcd", 'C', 4},
                                                  {"grpnm", 'C', 40},
                                                  {"cmonqty", 'N', 12, 3},
                                                  {"cmonamt", 'N', 12, 2},
                                                  {"cupqty", 'N', 12, 3},
                                                  {"cupamt", 'N', 12, 2},
                                                  {"lmonqty", 'N', 12, 3},
                                                  {"lmonamt", 'N', 12, 2},
                                                  {"lupqty", 'N', 12, 3},
                                                  {"lupamt", 'N', 12, 2}}));
}

// The folder is joined to the table name as it stands, so it must end with its separator. The
// aliases get the prefix "l", the same one month_comparison puts before the names it asks for.
void open_last_year(table::session& s, comparison kind, const std::string& folder) {
  const std::vector<const char*> names =
      kind == comparison::group ? std::vector<const char*>{"items", "grp_mst", "billdata"}
                                : std::vector<const char*>{"actmst", "billmst"};
  for (const char* n : names) {
    const std::string alias = std::string("l") + n;
    if (s.find(alias)) s.close(alias);
  }
  for (const char* n : names) s.use(folder + n, std::string("l") + n);
}

area& month_comparison(table::session& s, const comparison_request& r) {
  const bool group = r.kind == comparison::group;
  std::vector<row> rows;
  std::unordered_map<std::string, size_t> by_name;  // the first row of each stored name
  // Reads one year; the prefix chooses the tables, and last chooses between adding rows and
  // merging into them.
  auto year = [&](const char* prefix, bool last) {
    auto name = [&](const char* t) { return std::string(prefix) + t; };
    std::vector<named> masters;
    std::unordered_map<std::string, figures> sums;
    if (group) {
      masters =
          in_name_order(data::open(s, name("grp_mst")), "group_name", "group_code", "group_name");
      sums = group_sums(data::open(s, name("billdata")), data::open(s, name("items")), r.month);
    } else {
      masters = in_name_order(data::open(s, name("actmst")), "act_name", "am_code", "am_name");
      sums = party_sums(data::open(s, name("billmst")), r.month);
    }
    for (const named& m : masters) {
      auto at = sums.find(m.code);
      if (at == sums.end()) continue;
      const figures& f = at->second;
      if (!last) {
        // The up-to quantity counts here, so a group with 5 pieces sold at no amount still gets a
        // row.
        if ((f.monamt + f.upamt + f.upqty).is_zero()) continue;
        rows.push_back({m.code, cut40(m.name), f, {}});
        // When two rows share a name, the first keeps the entry and receives the previous year's
        // figures.
        by_name.try_emplace(rows.back().name, rows.size() - 1);
        continue;
      }
      if ((f.monamt + f.upamt).is_zero()) continue;
      auto found = by_name.find(m.name);
      size_t at_row = found == by_name.end() ? rows.size() : found->second;
      // An index equal to the row count means no row of that name exists yet; one is added at the
      // end with its current figures at zero.
      if (at_row == rows.size()) {
        rows.emplace_back();
        by_name.try_emplace(cut40(m.name), at_row);
      }
      row& w = rows[at_row];
      w.code = m.code;
      w.name = cut40(m.name);
      w.last = f;
    }
  };
  year("", false);
  if (!r.last_year.empty()) {
    // The tables must be open under their "l" names before the second pass asks for them.
    open_last_year(s, r.kind, r.last_year);
    year("l", true);
  }
  area& out = create_grpcomp(s);
  long long sn = 0;
  for (const row& x : rows) {
    // The party report keeps no quantities.
    const decimal z;
    out.append({{"sn", value(decimal(++sn))},
                {"grpcd", value(x.code)},
                {"grpnm", value(x.name)},
                {"cmonqty", value(group ? x.now.monqty : z)},
                {"cmonamt", value(x.now.monamt)},
                {"cupqty", value(group ? x.now.upqty : z)},
                {"cupamt", value(x.now.upamt)},
                {"lmonqty", value(group ? x.last.monqty : z)},
                {"lmonamt", value(x.last.monamt)},
                {"lupqty", value(group ? x.last.upqty : z)},
                {"lupamt", value(x.last.upamt)}});
  }
  out.go_top();
  return out;
}

}  // namespace vemo::salesreports::analysis
