/*
 * Serves the account's further data from constant lists and from the tables `trade` and `gp_mast`.
 * When such a table cannot be opened, its look-ups give nothing, null or an empty list instead of
 * failing. The look-ups move the row position of the table they read, and the commodity list is
 * copied into the cursor `tmpcomm`, which later calls share until a refill is asked for.
 */
#include "masters/actinfo.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "masters/gstin_search.h"

namespace vemo::masters {

using base::alltrim;
using base::rtrim;

// An entry that names no kind is `upper`. An empty caption marks a field shown without a label of
// its own, such as the name after "Club In Cash Book". The list is built at program start, so
// initialisers of globals in other source files must not read it.
const std::vector<info_field> info_fields = {
    {"Club In Cash Book", "am_ccb", 1},
    {"", "am_ccbnr", 40},
    {"D/C", "am_ccbdc", 1},
    {"Club In Ledger", "am_clg", 1},
    {"", "am_clgnr", 40},
    {"D/C/B", "am_clgdc", 1},
    {"E.C.C. Code", "am_assee", 30},
    {"Range", "am_regn", 30},
    {"Commissionrate", "am_comrate", 35},
    {"Division", "am_div", 25},
    {"D.L. No./R.B.No", "am_dlno", 25},
    {"Commodity ", "am_cmcd", 0},
    {"", "am_cmnm", 0},
    {"Contact Persons", "am_cont", 0},
    {"B.Sheet Club Name", "am_bsgrp", 0},
    {"Credit Days", "am_crdays", 0, info_field::number},
    {"Cash Disc. Days", "am_cddays", 0, info_field::number},
    {"Cd %", "am_cdisc", 0, info_field::number},
    {"Transport", "am_tran", 0},
    {"M/S/D", "am_ms", 1},
    {"Bank", "am_banknm", 0},
    {"Bank A/c", "am_bad1", 0},
    {"IFSC Code", "am_bad2", 0},
    {"Branch Add", "am_bad3", 0},
    {"Exp.Detail in Voucher Y/N", "am_detail", 1},
    {"Block Account", "am_block", 1},
    {"Line1", "cors_add1", 0},
    {"Line2", "cors_add2", 0},
    {"Line3", "cors_add3", 0},
    {"Line4", "cors_add4", 0},
    {"Line5", "cors_add5", 0},
    {"Line6", "cors_add6", 0},
    {"E-mail2", "am_email2", 50, info_field::as_typed},
};

// Column names are matched exactly, in lower case, and a column without a rule accepts everything.
// Values are case-sensitive after trimming: " Y " passes for `am_ccb`, while "y" is refused with
// the rule's message.
std::optional<info_rejection> info_refusal(std::string_view column, std::string_view value) {
  const std::string v = alltrim(value);
  if (v.empty()) return std::nullopt;
  struct rule {
    const char* column;
    const char* accepted;
    const char* message;
  };
  static const rule rules[] = {
      {"am_ccb", "YN", "Club In Cash Book Y or N"},
      {"am_clg", "YN", "Club In Ledger Y or N"},
      {"am_ccbdc", "DC", "Enter D or C"},
      {"am_clgdc", "DCB", "Enter D or C B"},
      {"am_ms", "MSXD", "M-Manufacturer or S-Supplier or X-None D-sundry Debtors"},
      {"am_detail", "YN", "Enter Y or N"},
      {"am_block", "YN", "Enter Y or N"},
  };
  for (const rule& r : rules) {
    if (column != r.column) continue;
    // The length is tested as well because only the first character is looked up; without that
    // test "YES" would pass as "Y".
    if (v.size() == 1 && std::string_view(r.accepted).find(v[0]) != std::string_view::npos)
      return std::nullopt;
    return info_rejection{r.message, "", column == "am_ms"};
  }
  return std::nullopt;
}

// Reads row by row in whatever order `trade` has at the time, so no tag is needed. With duplicate
// codes the first row in that order wins. The area stays on the row found, or at the end when
// there is none.
std::optional<commodity> find_commodity(table::session& s, std::string_view code) {
  table::area* t = data::open_if_exists(s, "trade");
  const std::string c = alltrim(code);
  if (!t || c.empty()) return std::nullopt;
  for (t->go_top(); !t->eof(); t->skip())
    if (alltrim(t->get("comm_code").text()) == c)
      return commodity{alltrim(t->get("comm_code").text()), alltrim(t->get("comm_name").text())};
  return std::nullopt;
}

// An existing cursor is returned as it stands, so later changes to `trade` show only after a call
// with `refill`. A refill empties and reuses the same cursor, so pointers to it held elsewhere
// stay usable.
table::area* commodity_cursor(table::session& s, bool refill) {
  table::area* c = s.find("tmpcomm");
  if (c && !refill) return c;
  table::area* t = data::open_if_exists(s, "trade");
  if (!t) return nullptr;
  if (c) {
    c->set_order("");
    c->zap();
  } else {
    c = &s.create_cursor("tmpcomm", data::layout({{"comm_code", 'C', 6},
                                                  {"comm_name", 'C', 50},
                                                  {"trad_code", 'C', 6},
                                                  {"trad_name", 'C', 50},
                                                  {"tag", 'C', 1}}));
    // Each tag takes the column's name as both its name and its key.
    for (const char* n : {"trad_name", "comm_name"}) {
      table::tag_def d;
      d.name = n;
      d.key = n;
      c->add_order(d);
    }
  }
  // Copies in record order; `tag` is given no value here. The cursor is then handed over in
  // commodity name order on its first row.
  t->set_order("");
  for (t->go_top(); !t->eof(); t->skip())
    c->append({{"comm_code", t->get("comm_code")},
               {"comm_name", t->get("comm_name")},
               {"trad_code", t->get("trad_code")},
               {"trad_name", t->get("trad_name")}});
  c->set_order("comm_name");
  c->go_top();
  return c;
}

// Duplicate names are kept. The sort compares characters by code, so "Zed" comes before "abc", and
// a name with leading blanks keeps them and sorts ahead of both.
std::vector<std::string> party_groups(table::session& s) {
  std::vector<std::string> out;
  table::area* g = data::open_if_exists(s, "gp_mast");
  if (!g) return out;
  for (g->go_top(); !g->eof(); g->skip()) {
    const std::string n = rtrim(g->get("gp_name").text());
    if (!alltrim(n).empty()) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

const std::vector<std::string> help_lines = {
    "----------Account Master Feeding Help ----------",
    "1. Enter Tittle / for M/s,* for Mr., .. for Smt., . for Sh. ",
    "2. If Nature of Account Not Selected Acount Not Saved ",
    "3. Press first Digit of Town and enter You will Find Town List of Previously Enter ",
    "4. Out of India Party Choose \"OUTSIDE INDIA\" State ",
    "5. Edit Other Info More Information for Account Releated",
    "6. Set Fixed Commodity with party A/c in Other Info option ",
    "7. when You Enter TIN no You will Check Address of Party all over india if Dept. Upate on web",
    "8. Only Punjab TIN No. Check Auto Correct. ",
    "9. = and GSTIN of Party in name press enter if Net is on Get Detail of Party e.g  "
    "=03XXXXXXXXXXXXX"};

// With key "tin" and value "123", a page ending in "id={tin}" ends in "id=123". Every occurrence
// of the mark is replaced, and a page without one comes back only trimmed.
std::string web_address(std::string_view page, std::string_view key, std::string_view value) {
  std::string out(alltrim(page));
  if (out.empty()) return out;
  const std::string mark = "{" + std::string(key) + "}";
  const std::string v = query_encoded(alltrim(value));
  // The search goes on behind the inserted text, so a replacement is never searched again.
  for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + v.size()))
    out.replace(at, mark.size(), v);
  return out;
}

}  // namespace vemo::masters
