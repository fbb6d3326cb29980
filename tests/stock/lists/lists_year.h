#pragma once
// A year folder for the stock lists: the installation's template year copied whole
// (every table with its rows, tags and memo files: the placeholder item and
// accounts are in it, as in every real year), the context of a 2024-25 year that
// keeps stock unless asked otherwise; rows added by helpers; and plain recomputes
// over every row of a table in record order (no tag, no shared code), for checking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../stock_year.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/year_tags.h"
#include "runtime/context.h"
#include "support/template_year.h"
#include "table/session.h"

namespace vemo::testing {

struct lists_year {
  fsys::path program, year;
  runtime::context ctx;
  std::unique_ptr<table::session> s;
  long long next_num = 1;

  // The table `name` of the folder `dir` as the template has it (its rows, tags and
  // memo file, over a table of that name); `cols` only lays out a work table that
  // no year has, tagged as re-indexing tags it.
  static void make(const fsys::path& dir, const std::string& name,
                   const std::vector<data::column>& cols = {}) {
    if (fsys::exists(top_template() / data::template_folder / (base::lower(name) + ".dbf"))) {
      copy_template_table(dir, name);
      return;
    }
    auto& fs = table::disk();
    const table::structure l = data::layout(cols);
    auto tags = data::tags_for(
        name, false, [&](std::string_view c) { return l.find(c) >= 0; },
        [](std::string_view) { return true; });
    const std::string path = (dir / (name + ".dbf")).string();
    table::dbf_store::create(fs, path, l, table::table_format::older);
    if (!tags.empty()) data::rebuild_tags(fs, path, tags);
  }

  // Appends the rows to the table `name` (a path the session finds). An account
  // whose code the year holds already sets that row instead: the template's cash
  // account 0001 is in every year, and a case that names it edits that row, as the
  // account master does. An item code the year holds already (the template's
  // placeholder is 0001) fails the case: a year never holds two.
  static void master(table::session& s, const std::string& name, const std::vector<changes>& rs) {
    const std::string base_name = base::lower(fsys::path(name).filename().string());
    const char* key = base_name == "items" ? "item_code" : base_name == "actmst" ? "am_code" : "";
    table::area& a = s.use(name, "fill_master");
    for (const changes& c : rs) {
      uint32_t at = 0;
      auto k = std::find_if(c.begin(), c.end(), [&](const auto& p) { return p.first == key; });
      if (*key && k != c.end())
        for (uint32_t r = 1; r <= a.reccount() && !at; ++r) {
          a.go(r);
          if (!a.deleted() && base::alltrim(a.text(key)) == base::alltrim(k->second.text())) at = r;
        }
      if (at && base_name == "items") {
        ADD_FAILURE() << "The year holds the item " << k->second.text() << " already";
      } else if (at) {
        a.go(at);
        a.replace(c);
      } else {
        a.append(c);
      }
    }
    s.close("fill_master");
  }

  explicit lists_year(const std::string& prefix, book_year y = {})
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    copy_template_year(year);
    ctx.company.org_name = "ABC TRADERS";
    ctx.company.org_stk = y.stock ? "Y" : "N";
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
    master(*s, "items", {c});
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
