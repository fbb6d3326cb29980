#pragma once
// The books of the tax menu's text reports: the voucher tables, vatsetup and
// vat15 of the year 2024-2025, the company ALPHA TRADERS, and helpers that make
// accounts, setup rows, legs and quarter rows; and the report lines cut into
// their fields.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "ledger/books.h"

namespace vemo::vat::testing {

using namespace vemo::testing;
using base::date;
using base::decimal;

struct tax_book : book {
  explicit tax_book(const std::string& prefix) : book(prefix) {
    std::vector<book_table> ts = voucher_book_tables();
    ts.push_back({"vatsetup", {{"sur_ac", 'C', 4}}, {}});
    ts.push_back(
        {"vat15", {{"chqrs", 'N', 10, 2}, {"chqrs1", 'N', 10, 2}, {"chqrs2", 'N', 10, 2}}, {}});
    tables(ts);
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_add1 = "12 MALL ROAD";
    ctx.company.org_add2 = "LUDHIANA";
    ctx.company.org_add3 = "PUNJAB";
    ctx.company.org_tin = "03001122334";
    ctx.company.org_prn = "PRN";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_ptr = "D";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = date(2025, 3, 31);
  }
};

inline changes acct(const std::string& code, const std::string& name, const char* type = "1600",
                    const char* tin = "", const char* town = "") {
  return {{"am_code", value(code)},
          {"am_name", value(name)},
          {"am_type", value(type)},
          {"am_tin", value(tin)},
          {"am_town", value(town)}};
}
inline changes vrow(const char* type, const char* group, const std::string& ac,
                    const std::string& vat, const char* rate = "4", const std::string& sur = "",
                    const std::string& ac_name = "") {
  return {{"type", value(type)},    {"group_code", value(group)},
          {"ac_code", value(ac)},   {"ac_name", value(ac_name)},
          {"vat_code", value(vat)}, {"vat_rate", decimal::parse(rate)},
          {"sur_ac", value(sur)}};
}
struct leg_of {
  long no = 1;
  date day;
  std::string code, dc, amt;
  std::string desc = "BILL";
  std::string type = "SL";
  std::string sptag, scode, supp, tct = "T", abc, bno;
};
inline changes leg(const leg_of& g) {
  return {{"vou_date", g.day},
          {"vou_type", value(g.type)},
          {"vou_no", static_cast<long long>(g.no)},
          {"vou_acode", value(g.code)},
          {"vou_dc", value(g.dc)},
          {"vou_amt", decimal::parse(g.amt)},
          {"vou_desc", value(g.desc)},
          {"vou_sptag", value(g.sptag)},
          {"vou_scode", value(g.scode)},
          {"vou_supp", value(g.supp)},
          {"vou_tct", value(g.tct)},
          {"vou_abc", value(g.abc)},
          {"vou_bno", value(g.bno)}};
}
inline changes leg(long no, date d, const std::string& code, const char* dc, const char* amt,
                   const char* desc = "BILL", const char* type = "SL") {
  leg_of g;
  g.no = no;
  g.day = d;
  g.code = code;
  g.dc = dc;
  g.amt = amt;
  g.desc = desc;
  g.type = type;
  return leg(g);
}
// A vat15 row: its quarter, the six VAT amounts, the three CST amounts, itc_bf.
inline changes quarter_row(int q, const std::vector<const char*>& vat,
                           const std::vector<const char*>& cst = {}, const char* itc = "0") {
  changes c = {{"quarter", value(std::to_string(q))}, {"itc_bf", decimal::parse(itc)}};
  for (size_t i = 0; i < vat.size(); ++i)
    c.push_back({"amount" + std::to_string(i + 1), decimal::parse(vat[i])});
  const char* names[] = {"chqrs", "chqrs1", "chqrs2"};
  for (size_t i = 0; i < cst.size(); ++i) c.push_back({names[i], decimal::parse(cst[i])});
  return c;
}

// The lines of a report's text: CR LF between lines, the first empty.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (true) {
    const size_t n = text.find("\r\n", at);
    out.push_back(text.substr(at, n == std::string::npos ? std::string::npos : n - at));
    if (n == std::string::npos) break;
    at = n + 2;
  }
  return out;
}

// The fields of a line between `bar`s, trimmed; the text before the first bar
// and after the last left out.
inline std::vector<std::string> fields(const std::string& line, char bar = '!') {
  std::vector<std::string> out;
  const size_t first = line.find(bar);
  if (first == std::string::npos) return out;
  std::string cur;
  for (size_t i = first + 1; i < line.size(); ++i) {
    if (line[i] == bar) {
      out.push_back(base::alltrim(cur));
      cur.clear();
    } else {
      cur += line[i];
    }
  }
  return out;
}

inline std::string read_all(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace vemo::vat::testing
