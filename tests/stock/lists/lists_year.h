#pragma once
// A year folder for the stock lists: items with every column the lists read,
// groups with their discount, stock rows, and the four line tables, each tagged
// as re-indexing tags it; rows added by helpers; and plain recomputes over every
// row of a table in record order (no tag, no shared code), for checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../stock_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/year_tags.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::testing {

struct lists_year {
  fsys::path program, year;
  runtime::context ctx;
  std::unique_ptr<table::session> s;
  long long next_num = 1;

  static void make(const fsys::path& dir, const std::string& name,
                   const std::vector<data::column>& cols) {
    auto& fs = table::disk();
    const table::structure l = data::layout(cols);
    auto tags = data::tags_for(
        name, false, [&](std::string_view c) { return l.find(c) >= 0; },
        [](std::string_view) { return true; });
    // Only the tags over columns these tables have (every column name holds "_").
    std::erase_if(tags, [&](const table::tag_def& t) {
      const std::regex word("[A-Za-z_0-9]+");
      const std::string e = t.key + " " + t.for_expr;
      for (auto w = std::sregex_iterator(e.begin(), e.end(), word); w != std::sregex_iterator();
           ++w)
        if (w->str().find('_') != std::string::npos && l.find(w->str()) < 0) return true;
      return false;
    });
    const std::string path = (dir / (name + ".dbf")).string();
    table::dbf_store::create(fs, path, l, table::table_format::older);
    if (!tags.empty()) data::rebuild_tags(fs, path, tags);
  }
  static std::vector<data::column> line_columns(bool sales) {
    using C = data::column;
    std::vector<C> c = {C{"id_vr", 'C', 1},      C{"id_sr", 'C', 1},       C{"id_num", 'N', 5},
                        C{"id_date", 'D'},       C{"id_ccode", 'C', 4},    C{"id_icode", 'C', 4},
                        C{"id_qty", 'N', 12, 3}, C{"id_amt", 'N', 12, 2},  C{"id_mrp", 'N', 10, 2},
                        C{"id_cancel", 'C', 1},  C{"id_taxable", 'N', 12, 2}};
    c.push_back(sales ? C{"id_pcs", 'N', 5} : C{"id_bags", 'N', 5});
    return c;
  }

  explicit lists_year(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    using C = data::column;
    fsys::create_directories(year);
    make(year, "items",
         {C{"item_code", 'C', 4},     C{"item_desc", 'C', 60},     C{"item_short", 'C', 10},
          C{"item_grpcd", 'C', 4},    C{"item_grpnm", 'C', 30},    C{"item_size", 'C', 10},    C{"item_unit", 'C', 4},
          C{"item_rate", 'N', 10, 2}, C{"item_rate2", 'N', 10, 2}, C{"item_rate4", 'N', 10, 2},
          C{"item_mrp", 'N', 10, 2},  C{"item_oqty", 'N', 10, 3},  C{"item_min", 'N', 10, 3},
          C{"showstk", 'C', 1},       C{"item_hide", 'C', 1},      C{"exl_col", 'C', 2}});
    make(year, "grp_mst",
         {C{"group_code", 'C', 4}, C{"group_name", 'C', 50}, C{"disc_per", 'N', 5, 2}});
    make(year, "mr_trn",
         {C{"mrt_num", 'N', 6}, C{"mrt_date", 'D'}, C{"mrt_type", 'C', 2}, C{"mrt_io", 'C', 1},
          C{"mrt_icode", 'C', 4}, C{"mrt_qty", 'N', 12, 3}, C{"mrt_free", 'N', 8, 2},
          C{"mrt_rate", 'N', 11, 4}, C{"mrt_amt", 'N', 12, 2}, C{"mrt_stkdt", 'D'},
          C{"mrt_sptag", 'C', 2}, C{"mrt_nart", 'C', 150}});
    make(year, "billdata", line_columns(true));
    for (const char* t : {"srdata", "purdata", "prdata"}) make(year, t, line_columns(false));
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_stk = "Y";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = base::date(2025, 3, 31);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_ptr = "L";
    base::set_report_folder(program / "reports");
    s = stock_year::session_on(program, table::disk());
  }
  ~lists_year() { base::set_report_folder({}); }

  void group(const char* code, const char* name, const char* disc = "0") {
    stock_year::rows(*s, "grp_mst",
                     {{{"group_code", value(code)},
                       {"group_name", value(name)},
                       {"disc_per", value(sd(disc))}}});
  }
  void item(const char* code, const char* desc, const char* grp, const char* oqty,
            changes more = {}) {
    changes c = {{"item_code", value(code)},      {"item_desc", value(desc)},
                 {"item_grpcd", value(grp)},      {"item_oqty", value(sd(oqty))},
                 {"item_rate", value(sd("10"))},  {"item_rate2", value(sd("11"))},
                 {"item_rate4", value(sd("8"))},  {"item_mrp", value(sd("12"))},
                 {"item_short", value("SH" + std::string(code))}, {"item_size", value("1 KG")}};
    for (auto& m : more) {
      auto at = std::find_if(c.begin(), c.end(), [&](auto& p) { return p.first == m.first; });
      if (at != c.end())
        at->second = m.second;
      else
        c.push_back(m);
    }
    stock_year::rows(*s, "items", {c});
  }
  void row(const char* code, base::date d, const char* io, const char* qty,
           const char* rate = "0", long long num = 0) {
    stock_year::rows(*s, "mr_trn",
                     {{{"mrt_num", value(num ? num : next_num++)},
                       {"mrt_date", value(d)},
                       {"mrt_stkdt", value(d)},
                       {"mrt_io", value(io)},
                       {"mrt_type", value(std::string(io) == "I" ? "PV" : "SL")},
                       {"mrt_icode", value(code)},
                       {"mrt_qty", value(sd(qty))},
                       {"mrt_rate", value(sd(rate))}}});
  }
  // A line of `table`: kind, date, item, quantity, amount; `more` sets others.
  void line(const char* table, const char* vr, base::date d, const char* code, const char* qty,
            const char* amt, changes more = {}) {
    changes c = {{"id_vr", value(vr)},         {"id_num", value(next_num++)},
                 {"id_date", value(d)},        {"id_icode", value(code)},
                 {"id_qty", value(sd(qty))},   {"id_amt", value(sd(amt))}};
    for (auto& m : more) c.push_back(m);
    stock_year::rows(*s, table, {c});
  }

  // The rows of a cursor as "col|col|..." of the columns named (numbers normalized).
  std::vector<std::string> rows_of(const std::string& alias, const std::vector<std::string>& cols) {
    std::vector<std::string> out;
    table::area& a = *s->find(alias);
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::string line;
      for (size_t i = 0; i < cols.size(); ++i) {
        const value v = a.get(cols[i]);
        line += (i ? "|" : "") + (v.type() == value::kind::number ? v.number().normalized().str()
                                                                  : base::rtrim(v.text()));
      }
      out.push_back(line);
    }
    return out;
  }

  // Every live row of a table in record order, as its values by column.
  std::vector<std::map<std::string, value>> plain(const std::string& name) {
    std::vector<std::map<std::string, value>> out;
    table::area& a = s->use(name, "plain_" + name);
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::map<std::string, value> row;
      for (size_t c = 0; c < a.layout().size(); ++c) row[base::lower(a.layout()[c].name)] = a.get(c);
      out.push_back(std::move(row));
    }
    s->close("plain_" + name);
    return out;
  }
};

inline std::string txt(const std::map<std::string, value>& r, const std::string& c) {
  auto at = r.find(c);
  return at == r.end() || at->second.type() != value::kind::text ? std::string()
                                                                 : base::alltrim(at->second.text());
}
inline decimal num(const std::map<std::string, value>& r, const std::string& c) {
  auto at = r.find(c);
  return at == r.end() || at->second.type() != value::kind::number ? decimal()
                                                                   : at->second.number();
}
inline base::date day(const std::map<std::string, value>& r, const std::string& c) {
  auto at = r.find(c);
  return at == r.end() || at->second.type() != value::kind::date ? base::date()
                                                                 : at->second.day();
}

}  // namespace vemo::testing
