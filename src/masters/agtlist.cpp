/*
 * Prepares and runs the agent or member list, and keeps each member's monthly use against the
 * limit. The list path numbers the agents in the table, copies the wanted rows into the cursor
 * `tmpagt` and runs the layout over that copy. The month check clears the figures, sums the bills
 * by agent code in memory and then writes use and balance to the agents. Both work on the caller's
 * agent area and obey its filter, except for the copy, which reads the whole table.
 */
#include "masters/agtlist.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/report_layout.h"

namespace vemo::masters {

using base::decimal;
using table::value;

namespace {

}  // namespace

// Only the first row of `printset` counts. A missing table, column or row means the agent mode.
// The row the area stood on is restored unless it was at the end.
bool member_mode(table::session& s) {
  table::area* ps = data::open_if_exists(s, "printset");
  if (!ps || ps->column("qmc") < 0) return false;
  const uint32_t here = ps->eof() ? 0 : ps->recno();
  ps->go_top();
  const bool on = !ps->eof() && base::alltrim(ps->get("qmc").text()) == "Y";
  if (here) ps->go(here);
  return on;
}

// Without the column `qmc_no` only the order and the position change.
void number_agents(table::area& agtmst) {
  data::set_order(agtmst, "agt_name");
  if (agtmst.column("qmc_no") >= 0) {
    long long n = 0;
    agtmst.scan([&](table::area& a) { a.replace("qmc_no", value(++n)); });
  }
  agtmst.go_top();
}

// Going by record number passes by the filter and order of `agtmst`. The name test is
// case-sensitive: "asha" is left out, "Asha" stays. Rows with equal names keep their record order
// through the stable sort.
table::area& make_tmpagt(table::session& s, table::area& agtmst) {
  std::vector<std::pair<std::string, table::row>> rows;
  const uint32_t here = agtmst.eof() ? 0 : agtmst.recno();
  for (uint32_t r = 1, n = agtmst.reccount(); r <= n; ++r) {
    agtmst.go(r);
    if (agtmst.deleted()) continue;
    const std::string name = agtmst.get("agt_name").text();
    if (!name.empty() && (name.front() == 'a' || name.front() == '[')) continue;
    if (agtmst.get("agt_code").text() == "0000") continue;
    if (base::alltrim(agtmst.text("qmc_sr", table::trimmed::none)) == "X") continue;
    rows.emplace_back(name, agtmst.scatter(true));
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The former cursor is closed first, so a reference from an earlier call must not be used after
  // this one.
  if (s.used("tmpagt")) s.close("tmpagt");
  table::area& c = s.create_cursor("tmpagt", agtmst.layout());
  for (const auto& r : rows) {
    c.append_blank();
    c.gather(r.second, true);
  }
  c.go_top();
  if (here) agtmst.go(here);
  return c;
}

platform::report_document agent_list(table::session& s, table::area& agtmst, bool members,
                                     const agent_list_values& v, const std::string& layout_folder) {
  const char* name = members ? "qmclist" : "agtlist";
  const std::optional<std::string> file = platform::find_layout(layout_folder, name);
  if (!file)
    throw std::runtime_error(std::string("Report layout ") + name + " is not found in " +
                             layout_folder);
  // The layout is loaded before anything is numbered, so a missing layout leaves the agent table
  // untouched.
  const platform::report_layout layout = platform::report_layout::load(*file);
  // Numbering comes before the copy, so that `tmpagt` carries the new `qmc_no` values.
  number_agents(agtmst);
  table::area& tmp = make_tmpagt(s, agtmst);
  data::set_order(agtmst, "agt_name");
  platform::report_input in;
  in.cursor = &tmp;
  in.variables = {{"org_name", value(base::rtrim(v.org_name))},
                  {"lmtmonth", value(v.lmtmonth)},
                  {"lmtmnt", value(v.lmtmnt)}};
  return platform::run_report(layout, in);
}

std::string agent_list_file(bool members, bool pdf) {
  return std::string("\\xlsfile\\") + (members ? "qmclist" : "agtlist") + (pdf ? ".pdf" : ".xlsx");
}

std::string limit_month(int month, const std::string& org_fy) {
  static constexpr const char* names[] = {"JAN-", "FEB-", "MAR-", "APR-", "MAY-", "JUN-",
                                          "JUL-", "AUG-", "SEP-", "OCT-", "NOV-", "DEC-"};
  if (month < 1 || month > 12) return {};
  // January to March take the second year of the pair. The start is capped at the string's length
  // because substr throws beyond it: with "2024" alone, month 2 gives "FEB-" and no year.
  const std::string year =
      month >= 4 ? org_fy.substr(0, 4) : org_fy.substr(std::min<size_t>(5, org_fy.size()), 4);
  return names[month - 1] + year;
}

// Does nothing unless both columns exist, the same condition under which check_limits goes on.
void clear_limits(table::area& agtmst) {
  if (agtmst.column("qmc_avail") < 0 || agtmst.column("qmc_bal") < 0) return;
  const uint32_t here = agtmst.eof() ? 0 : agtmst.recno();
  agtmst.scan([](table::area& a) {
    a.replace({{"qmc_avail", value(decimal())}, {"qmc_bal", value(decimal())}});
  });
  if (here) agtmst.go(here);
}

// With a limit of 5000 and bills of 1200 and 800 in the month, `qmc_avail` becomes 2000 and
// `qmc_bal` 3000; bills above the limit make the balance negative. Bills are read once into the
// map, not once for each agent.
void check_limits(table::session& s, table::area& agtmst, int month) {
  // The selected area is remembered by alias and selected again at the end, as the work in between
  // may select another.
  const std::string alias = s.current_or_none() ? s.current().alias() : std::string();
  clear_limits(agtmst);
  if (agtmst.column("qmc_avail") < 0 || agtmst.column("qmc_bal") < 0) return;
  std::map<std::string, decimal> used;
  if (table::area* bills = data::open_if_exists(s, "billmst")) {
    const uint32_t at = bills->eof() ? 0 : bills->recno();
    for (uint32_t r = 1, n = bills->reccount(); r <= n; ++r) {
      bills->go(r);
      if (bills->deleted()) continue;
      const base::date d = bills->get("im_date").day();
      // Undated bills are passed over, and only the month number is compared, not the year.
      if (d.empty() || d.month() != month) continue;
      if (base::alltrim(bills->text("im_cancel", table::trimmed::none)) == "Y") continue;
      used[base::rtrim(bills->get("im_agcode").text())] += bills->get("im_net_amt").number();
    }
    if (at) bills->go(at);
  }
  const uint32_t here = agtmst.eof() ? 0 : agtmst.recno();
  agtmst.scan([&](table::area& a) {
    auto it = used.find(base::rtrim(a.get("agt_code").text()));
    // An agent without bills in the month has used 0, and without the column `qmc_limit` the limit
    // is 0 too.
    const decimal u = it == used.end() ? decimal() : it->second;
    const decimal limit = a.column("qmc_limit") >= 0 ? a.get("qmc_limit").number() : decimal();
    a.replace({{"qmc_avail", value(u)}, {"qmc_bal", value(limit - u)}});
  });
  if (here) agtmst.go(here);
  if (!alias.empty() && s.used(alias)) s.select(alias);
}

}  // namespace vemo::masters
