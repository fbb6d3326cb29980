/*
 * Builds two cursors from the stored challan headers: tmpsale1 with one row per challan, and
 * chllist with optional text rows for the lines under each challan. Both builders walk the headers
 * through each_challan, drop those the dates or party exclude, and get names through party_names.
 * For the cash account they use the name typed in the header instead of the master's. build_detail
 * ends in show_pending, which can be called again to switch between all and pending rows without
 * reading the headers anew.
 */
#include "orders/challan/lists.h"

#include <map>
#include <utility>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "orders/challan/store.h"

namespace vemo::orders::challan {

namespace {

using base::decimal;
using table::area;
using table::value;
using C = data::column;

// Remembers the parties met during one build, so that a party with many challans is searched in
// the master once. Looking up a new code moves act.
struct party_names {
  area& act;
  std::map<std::string, std::pair<std::string, std::string>> known;  // code: name, town
  const std::pair<std::string, std::string>& of(const std::string& code) {
    auto [it, fresh] = known.try_emplace(code);
    // The entry exists before the search, so a code the master lacks is remembered with an empty
    // name and town and not searched again. An empty code skips the search. The returned reference
    // stays valid as the map grows, since map nodes do not move.
    if (fresh && !code.empty())
      if (const uint32_t r = ledger::row_of_code(act, "act_code", code)) {
        act.go(r);
        it->second = {base::alltrim(act.text("am_name")), base::alltrim(act.text("am_town"))};
      }
    return it->second;
  }
};

// Each challan of `kind` in number order, chlmst on it.
template <class F>
void each_challan(table::session& s, std::string_view kind, F&& fn, const char* head = "chlmst") {
  area& cm = data::open(s, head);
  table::place_kept kept(cm);
  // The kind leads the index key, so a one-character prefix selects its challans. Deleted rows are
  // skipped here, and the callbacks need no test of their own.
  ledger::for_each_with_prefix(cm, "imvrnum", base::padr(kind, 1), [&](uint32_t r, const std::string&) {
    cm.go(r);
    if (!cm.deleted()) fn(cm);
  });
}

// Both end dates are included. A range whose start is after its end matches nothing.
bool within(const base::date& d, const base::date& from, const base::date& to) {
  return !(d < from) && !(to < d);
}

}  // namespace

area& detail_cursor(table::session& s) {
  return s.create_cursor(
      "tmpsale1", data::layout({C{"pvr", 'C', 1}, C{"bno", 'N', 6}, C{"date", 'D'}, C{"pcode", 'C', 4},
                                C{"pname", 'C', 40}, C{"town", 'C', 25}, C{"net", 'N', 10, 2},
                                C{"invno", 'C', 6}, C{"invdt", 'D'}, C{"bc", 'C', 1},
                                C{"amt", 'N', 10, 2}, C{"adv", 'N', 10, 2}}));
}

decimal build_detail(table::session& s, const runtime::context& ctx, std::string_view kind,
                     const base::date& from, const base::date& to,
                     const std::optional<std::string>& party, bool pending, const char* head) {
  // An existing cursor is emptied and reused instead of being created again. The filter an earlier
  // show_pending may have left is cleared before the rows are replaced.
  area& list = s.find("tmpsale1") ? s.select("tmpsale1") : detail_cursor(s);
  list.clear_filter();
  list.zap();
  party_names names{data::open(s, "actmst"), {}};
  const std::string cash = base::alltrim(ctx.company.org_cc);
  each_challan(s, kind, [&](area& cm) {
    const base::date d = cm.day("im_date");
    if (!within(d, from, to)) return;
    const std::string code = cm.text("im_ccode");
    if (party && code != base::alltrim(*party)) return;
    table::changes row = {{"pvr", cm.get("im_vr")},
                          {"bno", cm.get("im_num")},
                          {"date", value(d)},
                          {"pcode", value(code)},
                          {"net", cm.get("im_net_amt")}};
    // The column tests let the same code read a header table without bill columns, such as pomst.
    // Kind "G" and number 15 are joined as "G15". A row that gets no invno here is what
    // show_pending treats as pending.
    if (cm.column("inv_no") >= 0 && !cm.number("inv_no").is_zero()) {
      const std::string inv = (cm.column("inv_vr") >= 0 ? cm.text("inv_vr") : std::string()) +
                              cm.number("inv_no").str(0);
      row.emplace_back("invno", value(inv));
      if (cm.column("inv_dt") >= 0) row.emplace_back("invdt", cm.get("inv_dt"));
    }
    // The test for an empty code keeps a challan without a party from passing as cash when the
    // company has no cash account set.
    if (!code.empty() && code == cash) {
      row.emplace_back("pname", value(base::alltrim(cm.text("im_pty"))));
    } else {
      const auto& [name, town] = names.of(code);
      row.emplace_back("pname", value(name));
      row.emplace_back("town", value(town));
    }
    // Text is cut to the width of its column before the append, so a name of 45 characters keeps
    // its first 40. Numbers and dates pass unchanged.
    for (auto& [col, v] : row)
      if (v.type() == value::kind::text) {
        const int at = list.column(col);
        if (at >= 0) v = value(v.text().substr(0, static_cast<size_t>(list.layout()[size_t(at)].len)));
      }
    list.append(row);
  }, head);
  return show_pending(list, pending);
}

decimal show_pending(area& list, bool pending) {
  if (pending)
    list.set_filter([](const area& a) { return a.text("invno").empty(); });
  else
    list.clear_filter();
  decimal total;
  // The filter has to be set before this walk, because the total is meant to cover just the rows
  // shown.
  for (list.go_top(); !list.eof(); list.skip()) total += list.number("net");
  list.go_top();
  return total;
}

std::string list_line(const std::string& name, const decimal& l, const decimal& b,
                      const decimal& pcs, const decimal& qty, const decimal& rate,
                      const decimal& amt) {
  // The name is cut as well as padded, so the figures after it start in the same place on each
  // row. The widths add up to 20 + 8 + 1 + 8 + 5 + 10 + 10 + 12 = 74, which fits the 80 characters
  // of the line column.
  return base::padr(name, 20).substr(0, 20) + gst::str(l, 8, 2) + "X" + gst::str(b, 8, 2) +
         gst::str(pcs, 5, 0) + gst::str(qty, 10, 3) + gst::str(rate, 10, 2) + gst::str(amt, 12, 2);
}

area& build_list(table::session& s, const runtime::context& ctx, std::string_view kind,
                 const list_choice& c) {
  area& out = s.create_cursor(
      "chllist", data::layout({C{"date", 'D'}, C{"num", 'N', 6}, C{"txbamt", 'N', 12, 2},
                               C{"frtamt", 'N', 12, 2}, C{"cash", 'N', 12, 2},
                               C{"credit", 'N', 12, 2}, C{"pname", 'C', 60}, C{"line", 'C', 80}}));
  party_names names{data::open(s, "actmst"), {}};
  // Either table may be absent. Without chldata the list has no detail rows; without items the
  // detail rows have an empty name.
  area* lines = data::open_if_exists(s, "chldata");
  area* items = data::open_if_exists(s, "items");
  const std::string cash = base::alltrim(ctx.company.org_cc);
  each_challan(s, kind, [&](area& cm) {
    const base::date d = cm.day("im_date");
    if (!within(d, c.from, c.to)) return;
    const std::string bc = cm.text("im_bc");
    // An im_bc other than "C" or "B" is dropped by both the cash and the credit choice. When both
    // are asked for, its net goes to the credit column, which takes whatever is not "C".
    if (c.bc == paid_by::cash && bc != "C") return;
    if (c.bc == paid_by::credit && bc != "B") return;
    const std::string code = cm.text("im_ccode");
    if (c.party && code != base::alltrim(*c.party)) return;
    const std::string name = !code.empty() && code == cash
                                 ? base::alltrim(cm.text("im_pty")) + "(CASH)"
                                 : names.of(code).first;
    // A column the header table lacks counts as 0.
    auto amount = [&](const char* col) {
      return cm.column(col) >= 0 ? cm.number(col) : decimal();
    };
    out.append({{"date", value(d)},
                {"num", cm.get("im_num")},
                {"txbamt", value(amount("im_txb_amt"))},
                {"frtamt", value(amount("im_frtamt"))},
                {bc == "C" ? "cash" : "credit", value(amount("im_net_amt"))},
                {"pname", value(name.substr(0, 60))}});
    // The challan's own row is already appended, so its detail rows follow it directly. They fill
    // the line column alone and leave the date, number and amounts unset.
    if (!c.item_detail || !lines) return;
    const long n = static_cast<long>(cm.number("im_num").to_ll());
    table::place_kept at(*lines);
    ledger::for_each_with_prefix(*lines, "idvrnum", key_of(kind, n), [&](uint32_t r, const std::string&) {
      lines->go(r);
      if (lines->deleted()) return;
      const std::string icode = lines->text("id_icode");
      std::string iname;
      // A line whose item is blank or not in the master is still listed, with spaces where the
      // name would be.
      if (items && !icode.empty())
        if (const uint32_t ir = ledger::row_of_code(*items, "item_code", icode)) {
          items->go(ir);
          iname = base::alltrim(items->text("item_desc"));
        }
      auto col = [&](const char* name_) {
        return lines->column(name_) >= 0 ? lines->number(name_) : decimal();
      };
      out.append({{"line", value(list_line(iname, col("id_inch1"), col("id_inch2"), col("id_pcs"),
                                           col("id_qty"), col("id_rate"), col("id_amt")))}});
    });
  });
  out.go_top();
  return out;
}

}  // namespace vemo::orders::challan
