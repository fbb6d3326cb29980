/*
 * Fills the cursor in three steps: purchases and, when asked, notes are summed into one row per
 * party code, each row's liable part and tax are worked out, and the liable rows are sorted and
 * appended. Both sources go through the same lambda with only the sign differing, so they split
 * into earlier and current months by one rule. The cursor has a fixed name in the session, so a
 * new run closes the one before it.
 */
#include "vat/taxes/tds194q.h"

#include <algorithm>

#include "base/decimal.h"
#include "data/schema/schema.h"
#include "salesreports/frame/rows.h"
#include "vat/taxes/party.h"
#include "vat/taxes/reading.h"

namespace vemo::vat::taxes {

using base::decimal;
using table::area;
using table::value;

namespace {

const char* const short_months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// `month` must be 1 to 12, as it indexes the names. With "2024-2025", month 11 gives "NOV-2024"
// and month 2 gives "FEB-2025"; a year text under nine characters leaves January to March without
// a year.
std::string label(int month, const std::string& fy) {
  const std::string year = month >= 4 ? fy.substr(0, 4) : fy.size() >= 9 ? fy.substr(5, 4) : "";
  return std::string(short_months[month - 1]) + "-" + year;
}

struct party_row {
  party_fields party;
  decimal preamt, pcuramt, ptot, pliable, ptds;
};

const decimal threshold(5000000);

}  // namespace

q194_labels q194_months(const q194_request& r) {
  q194_labels l;
  l.p3 = label(r.month, r.fy);
  // January steps back to 12, which `label` puts in the first year: "DEC-2024" before "JAN-2025".
  if (r.month != 4) l.p2 = label(r.month == 1 ? 12 : r.month - 1, r.fy);
  return l;
}

table::area& tds194q(table::session& s, const q194_request& r) {
  party_book parties(s);
  salesreports::frame::row_set<party_row> rows;
  const int m_place = fy_place(r.month);
  // E and C of a row added (sign 1) or taken off (-1) its party's row.
  auto take = [&](area& a, int sign) {
    const base::date d = a.day("im_date");
    if (d.empty()) return;
    // These rows sit at places 9 to 11, past `m_place`, and would add zero; leaving here keeps
    // them from making a party row.
    if (m_place <= 8 && d.month() <= 3) return;
    const decimal txb = a.number("im_txb_amt");
    // For June (place 2) a May row counts as earlier, a June row as current, and a July row adds
    // zero to both.
    const int place = fy_place(d.month());
    const decimal e = place < m_place ? txb : decimal();
    const decimal c = place == m_place ? txb : decimal();
    const std::string code = a.text("im_ccode");
    party_row& row = rows.at(code, [&] { return party_row{parties.of(code), {}, {}, {}, {}, {}}; });
    if (sign > 0) {
      row.preamt += e;
      row.pcuramt += c;
    } else {
      row.preamt -= e;
      row.pcuramt -= c;
    }
    row.ptot = row.preamt + row.pcuramt;
  };
  along_tag(data::open(s, "purmst"), "imvrnum", [&](area& a) {
    if (a.text("im_vr") == "O") return;  // a purchase order is never posted
    take(a, 1);
  });
  if (r.less_notes) {
    // Without a prmst table the purchases stand unreduced.
    area* pr = data::open_if_exists(s, "prmst");
    if (pr)
      along_tag(*pr, "", [&](area& a) {
        if (a.text("im_cancel") == "Y") return;
        take(a, -1);
      });
  }
  std::vector<party_row> liable;
  for (party_row& p : rows.rows()) {
    // Earlier 4,800,000 and current 500,000 make 300,000 liable and a tax of 300. A total of
    // exactly 5,000,000 leaves zero, so the row is dropped below.
    if (p.preamt >= threshold)
      p.pliable = p.pcuramt;
    else if (p.preamt + p.pcuramt >= threshold)
      p.pliable = p.preamt + p.pcuramt - threshold;
    p.ptds = base::round(p.pliable * decimal::parse("0.001"), 0);  // 0.1 %
    if (!p.pliable.is_zero()) liable.push_back(p);
  }
  // Sorted before numbering, so that srn follows the names; parties of equal name keep their
  // order.
  std::stable_sort(liable.begin(), liable.end(), [](const party_row& a, const party_row& b) {
    return padded(a.party.name, 70) < padded(b.party.name, 70);
  });

  // The name must be free before the cursor is created again.
  if (s.find("tdsded")) s.close("tdsded");
  area& out = s.create_cursor(
      "tdsded", data::layout({{"srn", 'N', 5},         {"pcode", 'C', 4},
                              {"pname", 'C', 70},      {"lglnm", 'C', 70},
                              {"ptown", 'C', 50},      {"pstate", 'C', 35},
                              {"pan", 'C', 10},        {"pgst", 'C', 15},
                              {"preamt", 'N', 13, 2},  {"pcuramt", 'N', 13, 2},
                              {"ptot", 'N', 13, 2},    {"pliable", 'N', 13, 2},
                              {"ptdsrt", 'N', 5, 2},   {"ptds", 'N', 12, 2}}));
  long long srn = 0;
  // Texts are cut to the widths of their columns above.
  for (const party_row& p : liable)
    out.append({{"srn", value(decimal(++srn))},
                {"pcode", value(p.party.code)},
                {"pname", value(p.party.name.substr(0, 70))},
                {"lglnm", value(p.party.other_legal_name().substr(0, 70))},
                {"ptown", value(p.party.town.substr(0, 50))},
                {"pstate", value(p.party.state.substr(0, 35))},
                {"pan", value(p.party.pan.substr(0, 10))},
                {"pgst", value(p.party.gstin.substr(0, 15))},
                {"preamt", value(p.preamt)},
                {"pcuramt", value(p.pcuramt)},
                {"ptot", value(p.ptot)},
                {"pliable", value(p.pliable)},
                {"ptdsrt", value(decimal::parse("0.1"))},
                {"ptds", value(p.ptds)}});
  out.add_order({"pname", "pname"});
  out.set_order("pname");
  out.go_top();
  return out;
}

}  // namespace vemo::vat::taxes
