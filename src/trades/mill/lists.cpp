/*
 * Builds the period list behind each register or pass list. build_list picks the member's table
 * and tags, gathers the matching record numbers in number order, then copies those rows one by one
 * into a fresh cursor, adding the running number and names. Two passes are used so that the order
 * is settled before anything is written. The source area is moved throughout and ends on its first
 * row in number order.
 */
#include "trades/mill/lists.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "table/key_scan.h"
#include "trades/mill/tables.h"

namespace vemo::trades::mill {

using table::area;

namespace {

// Indexed by the enum value in member_of, so the rows must stay in the order of `member`:
// gtinlist, gtotlist, millreg.
constexpr list_member members[] = {
    {"gtinlist", "Gate In Ward List", "Gate In Ward List", "gatein", "gno", "gpcdt", "g_date",
     "g_pcode", "g_icode"},
    {"gtotlist", "Gate outWard List", "Gate OutWard List", "gateout", "gno", "gpcdt", "g_date",
     "g_pcode", "g_icode"},
    {"millreg", "Milling Register", "Milling Register", "milling", "mno", "cpcdt", "m_date",
     "m_pcode", "m_icode"},
};

table::order& tag_of(area& a, const char* tag) {
  table::order* o = a.find_order(tag);
  if (!o) throw table::table_error("Tag " + std::string(tag) + " is not found in " + a.alias());
  return *o;
}

// Each code's name, looked up once.
class names_of {
 public:
  // `find` is a lookup such as party_name, which gives blank for an unknown code. That blank is
  // remembered too, so a missing code is also searched for only once.
  names_of(area& a, std::string (*find)(area&, std::string_view)) : a_(a), find_(find) {}
  const std::string& operator()(const std::string& code) {
    auto it = seen_.find(code);
    if (it == seen_.end()) it = seen_.emplace(code, find_(a_, code)).first;
    return it->second;
  }

 private:
  area& a_;
  std::string (*find_)(area&, std::string_view);
  std::map<std::string, std::string> seen_;
};

// The milling types' descriptions, the first row of a code winning.
std::map<std::string, std::string> type_descs(area& jobsetup) {
  std::map<std::string, std::string> out;
  const uint32_t n = jobsetup.reccount();
  for (uint32_t r = 1; r <= n; ++r) {
    jobsetup.go(r);
    if (jobsetup.deleted()) continue;
    // emplace leaves an existing key alone, which is how the first row wins. Keys are trimmed on
    // the right to match the trimmed m_type looked up later.
    out.emplace(jobsetup.text("job_type", table::trimmed::right),
                jobsetup.text("job_desc", table::trimmed::right));
  }
  return out;
}

}  // namespace

const list_member& member_of(member m) { return members[static_cast<int>(m)]; }

std::string list_pdf(member m) { return std::string("\\xlsfile\\") + member_of(m).name + ".pdf"; }
std::string list_workbook(member m) {
  return std::string("\\xlsfile\\") + member_of(m).name + ".xlsx";
}

area& build_list(table::session& s, member m, const list_request& q) {
  const list_member& w = member_of(m);
  area& t = data::open(s, w.table);
  area& job = data::open(s, "job_mst");
  area& items = data::open(s, "items");
  const bool mill = m == member::millreg;
  std::map<std::string, std::string> descs;
  if (mill) descs = type_descs(data::open(s, "jobsetup"));

  // The rows of the period, in number order (ties in record order).
  t.clear_filter();
  const int date_col = t.column(w.date_column), num_col = t.column(mill ? "m_no" : "g_no");
  std::vector<std::pair<long long, uint32_t>> rows;
  {
    // Both ends of the period count: a row dated on `from` or on `to` is kept.
    auto in_period = [&](uint32_t r) {
      t.go(r);
      const base::date d = t.get(static_cast<size_t>(date_col)).day();
      return !(d < q.from) && !(q.to < d);
    };
    const std::string pcode = base::rtrim(q.pcode);
    if (pcode.empty()) {
      // The number tag already delivers the rows in order, so the 0 is only a filler and no sort
      // is needed.
      for (uint32_t r : table::rows_with_prefix(t, tag_of(t, w.number_tag), ""))
        if (in_period(r)) rows.emplace_back(0, r);
    } else {
      // The party tag starts with a four-character code, so "12" is sought as "12" and two spaces
      // and does not pick up "123". It yields date order, so the number is stored with each row
      // for the sort below.
      for (uint32_t r : table::rows_with_prefix(t, tag_of(t, w.party_tag), base::padr(pcode, 4)))
        if (in_period(r))
          rows.emplace_back(t.get(static_cast<size_t>(num_col)).number().to_ll(), r);
      std::sort(rows.begin(), rows.end());
    }
  }

  // A cursor left from an earlier run is closed first, so a reference from that run must not be
  // used after this call.
  if (s.used(w.name)) s.close(w.name);
  area& out = s.create_cursor(w.name, t.layout());
  names_of party(job, party_name), item(items, item_name);
  long long srn = 1;
  for (const auto& [n, r] : rows) {
    t.go(r);
    table::row v = t.scatter();
    v["SRN"] = table::value(srn++);
    v["PNAME"] = table::value(party(t.text(w.party_column, table::trimmed::right)));
    v["INAME"] = table::value(item(t.text(w.item_column, table::trimmed::right)));
    if (mill) {
      auto it = descs.find(t.text("m_type", table::trimmed::right));
      // A type no longer on file leaves the description blank rather than dropping the row.
      v["M_DESC"] = table::value(it == descs.end() ? std::string() : it->second.substr(0, 25));
    }
    table::changes row(v.begin(), v.end());
    out.append(row);
  }
  data::set_order(t, w.number_tag);
  t.go_top();
  out.go_top();
  return out;
}

}  // namespace vemo::trades::mill
