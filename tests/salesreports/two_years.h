/*
 * Gives a test two year folders and writes rows to either through one path: a helper builds a list
 * of field values and add() sends it to the table in the chosen year's folder. rows() reads a
 * table back as maps keyed by field name. Bills and their lines are independent rows, tied just by
 * the kind, number, date and party the test passes.
 */
#pragma once
// Two sale years of one company, ABC/2023 (the previous year) and ABC/2024
// (the open one, on the session's path), each copied from the template; rows
// added to either year by folder, and read back in record order for the
// tests' plain recomputes.
#include <map>
#include <string>
#include <vector>

#include "sale_year.h"

namespace vemo::testing {

struct two_years : sale_year {
  enum year_of { now = 0, last = 1 };
  fsys::path last_year;

  // The base class is built first, so program is already set when last_year is derived from it.
  explicit two_years(const std::string& prefix)
      : sale_year(prefix), last_year(program / "ABC" / "2023") {
    s->close_all();
    ctx.company.org_code = "ABC";
    copy_template_year(last_year);
  }
  static std::string folder(year_of w) { return w == now ? "ABC/2024/" : "ABC/2023/"; }
  // 2024-2025 for the open year, 2023-2024 for the previous one.
  static base::date D(year_of w, int m, int d) {
    // Month and day are placed in the April to March year: D(now, 2, 10) is 10 February 2025 and
    // D(last, 2, 10) is 10 February 2024.
    return base::date((m >= 4 ? 2024 : 2025) - (w == last ? 1 : 0), m, d);
  }

  void add(year_of w, const std::string& table, const changes& row) {
    master(*s, folder(w) + table, {row});
  }
  void grp(year_of w, const char* code, const char* name, const char* yn = "") {
    add(w, "grp_mst",
        {{"group_code", value(code)}, {"group_name", value(name)}, {"grp_yn", value(yn)}});
  }
  void pty(year_of w, const char* code, const char* name, const char* town, const char* sel = "") {
    add(w, "actmst",
        {{"am_code", value(code)},
         {"am_name", value(name)},
         {"am_town", value(town)},
         {"select", value(sel)}});
  }
  void itm(year_of w, const char* code, const char* desc, const char* grp, const char* disyn = "") {
    add(w, "items",
        {{"item_code", value(code)},
         {"item_desc", value(desc)},
         {"item_grpcd", value(grp)},
         {"item_disyn", value(disyn)}});
  }
  // The kind is fixed to "S"; fields in more, such as im_cancel or a tax rate, are appended after
  // the four standard ones.
  void bill(year_of w, long long num, base::date d, const char* party, changes more = {}) {
    changes h = {{"im_vr", value("S")},
                 {"im_num", value(num)},
                 {"im_date", value(d)},
                 {"im_ccode", value(party)}};
    for (auto& x : more) h.push_back(x);
    add(w, "billmst", h);
  }
  // No header is needed or looked for, so a test can add lines without a bill. Cancelling a line
  // takes its own id_cancel in more, as bill() doesn't touch the lines.
  void line(year_of w, long long num, base::date d, const char* party, const char* item,
            const char* qty, const char* amt, changes more = {}) {
    changes l = {{"id_vr", value("S")},      {"id_num", value(num)},    {"id_date", value(d)},
                 {"id_ccode", value(party)}, {"id_icode", value(item)}, {"id_qty", value(sd(qty))},
                 {"id_amt", value(sd(amt))}};
    for (auto& x : more) l.push_back(x);
    add(w, "billdata", l);
  }
  std::vector<std::map<std::string, value>> rows(year_of w, const std::string& table) {
    std::vector<std::map<std::string, value>> out;
    table::area& a = s->use(folder(w) + table, "plain_two");
    // Record numbers start at 1. Deleted records are skipped, so an index in the result can differ
    // from the record number.
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      // Keys are lower-cased field names, whatever case the table's layout uses.
      std::map<std::string, value> row;
      for (size_t c = 0; c < a.layout().size(); ++c)
        row[base::lower(a.layout()[c].name)] = a.get(c);
      out.push_back(std::move(row));
    }
    s->close("plain_two");
    return out;
  }
};

}  // namespace vemo::testing
