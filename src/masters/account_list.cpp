/*
 * Selects accounts from the account table, numbers them in name order, and hands them to a printed
 * report or a party workbook. `account_condition` turns a selection into a row filter,
 * `number_accounts` sets that filter and stores the serial numbers, and `account_report` runs the
 * layout over the rows left. `fill_party_export` drops the filter and applies its own tests. These
 * routines work on the caller's area and change its order, filter or current row.
 */
#include "masters/account_list.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "data/open.h"
#include "platform/report_layout.h"

namespace vemo::masters {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

long number_of(const table::area& a, const char* col) {
  return static_cast<long>(a.number(col).to_ll());
}

table::condition text_is(const char* col, std::string want) {
  want = alltrim(want);
  return table::condition([col, want](const table::area& a) { return a.text(col) == want; });
}

}  // namespace

// The first choice set wins and the rest are ignored: with `bank_only` and a town both set, the
// town has no effect. Accounts of type "NONE" are left out only when nothing is chosen.
table::condition account_condition(const account_selection& sel) {
  if (sel.bank_only)
    return table::condition([](const table::area& a) { return !a.text("am_banknm").empty(); });
  if (sel.gst_only)
    return table::condition([](const table::area& a) { return !a.text("am_gstin").empty(); });
  if (sel.agent_code) return text_is("am_agcode", *sel.agent_code);
  if (sel.state) return text_is("am_state", *sel.state);
  if (sel.town) return text_is("am_town", *sel.town);
  if (sel.tour) {
    // Copied out so that the condition, which stays on the area as its filter, does not depend on
    // the selection still existing.
    const long t = *sel.tour;
    return table::condition([t](const table::area& a) { return number_of(a, "am_tour") == t; });
  }
  if (sel.beat) {
    const long b = *sel.beat;
    return table::condition([b](const table::area& a) { return number_of(a, "am_beat") == b; });
  }
  if (sel.group) return text_is("am_grp", *sel.group);
  if (sel.nature) return text_is("am_type", *sel.nature);
  return table::condition([](const table::area& a) { return a.text("am_type") != "NONE"; });
}

// The order is set before the scan because the numbers follow it: three matching accounts get 1, 2
// and 3 in am_sr, and 3 is returned. The filter stays on afterwards, which `account_report` relies
// on.
int number_accounts(table::area& act, const account_selection& sel) {
  data::set_order(act, "act_name");
  act.set_filter(account_condition(sel));
  int n = 0;
  act.scan([&](table::area& a) { a.replace("am_sr", value(base::decimal(++n))); });
  act.go_top();
  return n;
}

std::vector<std::string> distinct_values(table::area& act, const char* column) {
  if (act.column(column) < 0) return {};
  std::set<std::string> seen;
  std::vector<std::pair<long, std::string>> numbers;
  const bool numeric = act.layout().fields()[static_cast<size_t>(act.column(column))].type == 'N';
  act.scan([&](table::area& a) {
    const std::string v = numeric ? std::to_string(number_of(a, column)) : a.text(column);
    // Blank text and a numeric 0 count as no value; a failed insert means the value was already
    // collected.
    if (v.empty() || (numeric && v == "0") || !seen.insert(v).second) return;
    // The number leads the pair so that 2 sorts before 10; text values all carry 0 and so sort by
    // their text.
    numbers.push_back({numeric ? number_of(a, column) : 0, v});
  });
  std::sort(numbers.begin(), numbers.end());
  std::vector<std::string> out;
  for (auto& [k, v] : numbers) out.push_back(v);
  return out;
}

platform::report_document account_report(table::area& act, const account_selection& sel,
                                         const std::string& layout_folder) {
  // The layout is found and loaded before the accounts are numbered, so a missing one throws with
  // am_sr and the filter untouched.
  const std::optional<std::string> file = platform::find_layout(layout_folder, sel.layout());
  if (!file)
    throw std::runtime_error(std::string("Report layout ") + sel.layout() + " is not found in " +
                             layout_folder);
  const platform::report_layout layout = platform::report_layout::load(*file);
  number_accounts(act, sel);
  platform::report_input in;
  in.cursor = &act;
  platform::report_document doc = platform::run_report(layout, in);
  act.go_top();
  return doc;
}

int fill_party_export(table::area& act, bool gst_only, bool bank_only,
                      platform::workbook_template& book) {
  act.clear_filter();
  data::set_order(act, "act_name");
  // Row 1 of the sheet is left alone; the first party goes to row 2, hence the count returned is
  // row - 1.
  int row = 1;
  act.scan([&](table::area& a) {
    const std::string type = a.text("am_type");
    if (type != "1004" && type != "0602") return;
    // `bank_only` takes precedence: when both flags are set, a party with a bank name is exported
    // even without a GSTIN.
    if (bank_only ? a.text("am_banknm").empty() : gst_only && a.text("am_gstin").empty()) return;
    ++row;
    auto put = [&](const char* col, const std::string& v) {
      // An empty value leaves its cell as the template has it.
      if (!v.empty()) book.text(col + std::to_string(row), v);
    };
    std::string address = a.text("am_add1");
    for (const char* c : {"am_add2", "am_add3"}) address += " " + a.text(c);
    const std::string gstin = a.text("am_gstin");
    put("A", a.text("am_cont"));
    put("D", a.text("country"));
    put("F", a.text("am_ph_no"));
    put("G", a.text("am_mobile"));
    put("K", a.text("am_name"));
    put("N", a.text("am_town"));
    put("O", a.text("am_email"));
    put("R", a.text("am_natu"));
    put("V", alltrim(address));
    put("W", a.text("am_state"));
    put("X", gstin);
    // The first two characters of a GSTIN are its state code; an empty GSTIN gives an empty string
    // here, and no cell is written.
    put("Y", gstin.substr(0, 2));
    put("Z", a.text("am_pan"));
    put("AA", a.text("am_adhaar"));
    put("AB", a.text("am_banknm"));
    put("AC", a.text("am_bad1"));
    put("AD", a.text("am_bad2"));
    put("AE", a.text("am_bad3"));
  });
  act.go_top();
  return row - 1;
}

}  // namespace vemo::masters
