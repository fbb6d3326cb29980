/*
 * Builds a small stock year on disk for tests and checks the stock figures that postings leave in
 * it. Constructing the fixture creates the folders, makes each table empty with its tags, sets the
 * context and appends the starting rows through a short-lived session. A case then opens its own
 * session on the same folder, posts through the code under test, and reads the outcome back as
 * plain strings or has the item totals worked out again from the movement rows. The files on disk
 * are the state these steps share, so a table must be made before rows go into it.
 */
#pragma once
// A year folder ABC/2024 for stock entries: the voucher tables, the account
// master (parties 0101 "RAM TRADERS", 0102), agents, items 0001 SOAP (short
// "SP", purchase rate 8, sale rate 10, opening 100), 0002 OIL, 0003 KIT (made of
// 2 of SOAP and 1 of OIL per batch of 5), mr_trn, stkin, stkindet, printset,
// chldata and mfg_comp, each with its tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "runtime/context.h"
#include "data/schema/catalogue.h"
#include "support/book.h"
#include "data/schema/schema.h"
#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "support/temp_folder.h"
#include "table/format/dbf.h"
#include "table/session.h"

namespace vemo::testing {

namespace fsys = std::filesystem;
using base::decimal;
using table::changes;
using table::value;

// Quantities and rates are given as text so that they never pass through a double.
inline decimal sd(const char* s) { return decimal::parse(s); }

// The type has no destructor, so it does not remove its folder itself. The context is public, and
// a case may change it before using it.
struct stock_year {
  fsys::path program, year;
  runtime::context ctx;

  // An empty result tells make() to look the table up in the catalogue. A list given here sets the
  // real columns only when the template lacks the table. Otherwise the template's layout wins, and
  // the list merely steers make() to its shorter choice of tags.
  static std::vector<data::column> columns(const std::string& name) {
    using C = data::column;
    if (name == "stkin")
      return {C{"stk_num", 'N', 6},     C{"stk_date", 'D'},       C{"stk_pcode", 'C', 4},
              C{"stk_netqty", 'N', 12, 3}, C{"stk_amt", 'N', 12, 2}, C{"stk_chl", 'N', 6},
              C{"stk_agtcd", 'C', 4},   C{"stk_chldt", 'D'},      C{"stk_chlamt", 'N', 10, 2},
              C{"party", 'C', 45},      C{"stk_rem", 'C', 100}};
    if (name == "stkindet")
      return {C{"stk_numd", 'N', 6},   C{"stk_dated", 'D'},      C{"stk_pcd", 'C', 4},
              C{"stk_iqty", 'N', 12, 3}, C{"stk_oqty", 'N', 12, 3}, C{"stk_unit", 'C', 4},
              C{"stk_icode", 'C', 4},  C{"stk_chld", 'N', 6},    C{"stk_rack", 'N', 2},
              C{"stk_rate", 'N', 10, 2}, C{"stk_amt", 'N', 12, 2}, C{"stk_detail", 'C', 120}};
    if (name == "printset")
      return {C{"gluto", 'C', 1},  C{"quela", 'C', 1},    C{"ondtstk", 'C', 1}, C{"dup_item", 'C', 1},
              C{"stk_neg", 'C', 1}, C{"othpath", 'C', 100}, C{"mul_sr", 'C', 1}};
    if (name == "chldata")
      return {C{"id_vr", 'C', 1},     C{"id_num", 'N', 5},      C{"id_date", 'D'},
              C{"id_ccode", 'C', 4},  C{"id_icode", 'C', 4},    C{"id_unit", 'C', 4},
              C{"id_qty", 'N', 12, 3}, C{"id_idesc", 'C', 60},  C{"id_rate", 'N', 10, 2},
              C{"id_amt", 'N', 12, 2}};
    if (name == "mfg_comp")
      return {C{"micode", 'C', 4},      C{"icode", 'C', 4},       C{"iname", 'C', 60},
              C{"used_qty", 'N', 10, 3}, C{"used_unit", 'C', 4}, C{"mfg_qty", 'N', 10, 3}};
    if (name == "agtmst") return {C{"agt_code", 'C', 4}, C{"agt_name", 'C', 30}};
    if (name == "mr_trn")
      return {C{"mrt_num", 'N', 6},     C{"mrt_date", 'D'},        C{"mrt_type", 'C', 2},
              C{"mrt_ref", 'C', 16},    C{"mrt_vr", 'C', 1},       C{"mrt_sr", 'C', 1},
              C{"mrt_io", 'C', 1},      C{"mrt_acode", 'C', 4},    C{"mrt_icode", 'C', 4},
              C{"mrt_qty", 'N', 12, 3}, C{"mrt_free", 'N', 5, 2},  C{"mrt_rate", 'N', 11, 4},
              C{"mrt_amt", 'N', 12, 2}, C{"mrt_unit", 'C', 4},     C{"mrt_idesc", 'C', 100},
              C{"mrt_nart", 'C', 150},  C{"mrt_pno", 'N', 5},      C{"mrt_stkdt", 'D'},
              C{"mrt_sptag", 'C', 2},   C{"mrt_atype", 'C', 2}};
    if (name == "items")
      return {C{"item_code", 'C', 4},     C{"item_desc", 'C', 60},     C{"item_short", 'C', 10},
              C{"item_unit", 'C', 4},     C{"item_size", 'C', 10},     C{"item_rate", 'N', 10, 2},
              C{"item_rate2", 'N', 10, 2}, C{"item_rate3", 'N', 10, 2}, C{"item_rate4", 'N', 10, 2},
              C{"item_rate5", 'N', 10, 2}, C{"item_mrp", 'N', 10, 2},   C{"item_oqty", 'N', 10, 3},
              C{"item_add", 'N', 12, 3},  C{"item_sale", 'N', 12, 3},  C{"item_fsale", 'N', 10, 2},
              C{"item_cls", 'N', 12, 3},  C{"item_pack", 'N', 10, 3},  C{"showstk", 'C', 1},
              C{"item_hide", 'C', 1}};
    return {};
  }

  // A table of the folder `dir`, empty, tagged as re-indexing tags it: the
  // template's layout for a table of the template (`cols` is not used), else a
  // work table of the columns given.
  static void make(const fsys::path& dir, const std::string& name,
                   std::vector<data::column> cols = {}) {
    auto& fs = table::disk();
    table::structure l;
    if (cols.empty()) cols = columns(name);
    std::vector<table::tag_def> tags;
    // This runs after the lookup above, so a table listed in columns(), such as items, takes the
    // other branch even if the catalogue knows it. The tables vou_trn, vou_mst and actmst have no
    // list there and can get the catalogue's full set of tags.
    if (cols.empty() && data::find_table(name)) {
      const data::table_def* def = data::find_table(name);
      l = template_layout(name);
      tags = def->tags;
    } else {
      l = in_template(name) ? template_layout(name) : data::layout(cols);
      // Tags are chosen against the layout actually used, so the first callback reports a column
      // as present only if that layout has it.
      tags = data::tags_for(
          name, false, [&](std::string_view c) { return l.find(c) >= 0; },
          [](std::string_view) { return true; });
      // Only tags with these names survive. Code under test that seeks by another tag of one of
      // these tables needs its name added here.
      const std::vector<std::string> wanted = {"item_code", "item_desc", "item_short", "stknum",
                                               "stknumdt",  "stkdate",   "stknumd",    "stknumdtd",
                                               "stkicode",  "idvrnum",   "mrtnumtp",   "mrticdt",
                                               "mrticst",   "mrtdtnotp", "mrrfvrty"};
      std::erase_if(tags, [&](const table::tag_def& t) {
        return std::find(wanted.begin(), wanted.end(), t.name) == wanted.end();
      });
    }
    const std::string path = (dir / (name + ".dbf")).string();
    // The returned store is dropped at once, so it no longer holds the table when the tags are
    // built from its path.
    table::dbf_store::create(fs, path, l, table::table_format::older);
    // This replaces whatever was chosen above, so agtmst has exactly one tag, on its code,
    // whichever branch it took.
    if (name == "agtmst") tags = {{"agt_code", "agt_code", ""}};
    if (!tags.empty()) data::rebuild_tags(fs, path, tags);
  }

  // The year path is built from program, which works because program is declared first; members
  // are initialised in declaration order.
  explicit stock_year(const std::string& prefix)
      : program(fresh_folder(prefix)), year(program / "ABC" / "2024") {
    fsys::create_directories(year);
    for (const char* t : {"vou_trn", "vou_mst", "actmst", "items", "mr_trn", "stkin", "stkindet",
                          "printset", "chldata", "mfg_comp", "agtmst"})
      make(year, t);
    ctx.company.org_stk = "Y";
    // This is an account code. Item 0001 merely has the same digits, and no actmst row is added
    // for it below.
    ctx.company.org_cc = "0001";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    auto s = session();
    // Only these two settings are filled; the other columns of the row are left as the append
    // makes them.
    rows(*s, "printset", {{{"gluto", value("N")}, {"stk_neg", value("Y")}}});
    rows(*s, "actmst",
         {{{"am_code", value("0101")}, {"am_name", value("RAM TRADERS")}},
          {{"am_code", value("0102")}, {"am_name", value("SHYAM & CO")}}});
    rows(*s, "agtmst", {{{"agt_code", value("0007")}, {"agt_name", value("MOHAN")}}});
    // The opening goes into both item_oqty and item_cls, so the closing already agrees with an
    // empty mr_trn: SOAP starts with 100 in each. Every item gets the same unit and rates.
    auto item = [](const char* code, const char* desc, const char* shrt, const char* oqty) {
      return changes{{"item_code", value(code)},  {"item_desc", value(desc)},
                     {"item_short", value(shrt)}, {"item_unit", value("PCS")},
                     {"item_oqty", value(sd(oqty))}, {"item_cls", value(sd(oqty))},
                     {"item_rate", value(sd("10"))}, {"item_rate4", value(sd("8"))}};
    };
    rows(*s, "items",
         {item("0001", "SOAP", "SP", "100"), item("0002", "OIL", "OL", "50"),
          item("0003", "KIT", "", "0")});
    rows(*s, "mfg_comp",
         {{{"micode", value("0003")}, {"icode", value("0001")}, {"iname", value("SOAP")},
           {"used_qty", value(sd("2"))}, {"used_unit", value("PCS")}, {"mfg_qty", value(sd("5"))}},
          {{"micode", value("0003")}, {"icode", value("0002")}, {"iname", value("OIL")},
           {"used_qty", value(sd("1"))}, {"used_unit", value("LTR")}, {"mfg_qty", value(sd("5"))}}});
  }

  // The store opener keeps a reference to the file system, so a caller passing its own must keep
  // it alive as long as the session.
  std::unique_ptr<table::session> session(table::filesystem& fs = table::disk()) const {
    return session_on(program, fs);
  }
  // Static, so that a case can open a session on another program folder, such as a copy, provided
  // it too has ABC/2024 inside.
  static std::unique_ptr<table::session> session_on(const fsys::path& folder,
                                                    table::filesystem& fs) {
    auto s = std::make_unique<table::session>(
        folder.string(), [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fs, p, ex);
        });
    s->set_path("ABC/2024");
    s->set_retry({400, std::chrono::milliseconds(5)});
    return s;
  }
  // The table is opened under an alias of its own, so the close at the end names just that alias.
  static void rows(table::session& s, const std::string& name, const std::vector<changes>& rs) {
    auto& a = s.use(name, "fill_" + name);
    for (const auto& r : rs) a.append(r);
    s.close("fill_" + name);
  }
};

// The rows of a table not marked deleted, each as "col=value|..." of the columns
// named, numbers with their column's decimals.
inline std::vector<std::string> live(table::session& s, const std::string& name,
                                     const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  table::area& a = s.use(name, "read_" + name);
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    // Records are visited by number from 1, so the result is in the order of the file, not of a
    // tag.
    if (a.deleted()) continue;
    std::string line;
    bool first = true;
    for (const std::string& c : cols) {
      // Only the values are written, without column names: item_code and item_short give "0001|SP"
      // for SOAP and "0003|" for KIT. An empty date, or a value of another kind, gives an empty
      // string.
      const value v = a.get(c);
      std::string t;
      if (v.type() == value::kind::text)
        t = base::rtrim(v.text());
      else if (v.type() == value::kind::number)
        t = v.number().normalized().str();
      else if (v.type() == value::kind::date)
        t = v.day().empty() ? "" : v.day().dmy();
      // The separator depends on the flag and not on the line being empty, so a blank first column
      // still keeps its place: item_short then item_code gives "|0003" for KIT.
      line += (first ? "" : "|") + t;
      first = false;
    }
    out.push_back(line);
  }
  s.close("read_" + name);
  return out;
}

// Every item's totals (in, out, closing from the opening) against its live stock
// rows; the session's tables are closed before and after.
inline void expect_stock_recomputed(table::session& s, const std::string& at) {
  // Areas the caller had open are closed here, so it must open them again afterwards.
  s.close_all();
  std::map<std::string, std::array<decimal, 3>> want;
  table::area& it = s.use("items", "ci");
  for (uint32_t r = 1; r <= it.reccount(); ++r) {
    it.go(r);
    // The three figures are in, out and closing, in that order. If two item rows had the same
    // code, the later one's opening would be used for both.
    want[base::alltrim(it.get("item_code").text())] = {decimal(), decimal(),
                                                         it.get("item_oqty").number()};
  }
  table::area& mr = s.use("mr_trn", "cm");
  for (uint32_t r = 1; r <= mr.reccount(); ++r) {
    mr.go(r);
    if (mr.deleted()) continue;
    // Both sides trim the code, so padding does not split an item. A code with no item row starts
    // from zeros, and the last loop does not read it.
    auto& w = want[base::alltrim(mr.get("mrt_icode").text())];
    const decimal q = mr.get("mrt_qty").number();
    // Anything other than "I", a blank included, counts as going out. Only mrt_qty is added;
    // mrt_free plays no part.
    const bool in = mr.get("mrt_io").text() == "I";
    (in ? w[0] : w[1]) += q;
    // The closing moves with each row: from an opening of 100, 20 in and then 5 out leave 20, 5
    // and 115.
    w[2] = in ? w[2] + q : w[2] - q;
  }
  for (uint32_t r = 1; r <= it.reccount(); ++r) {
    it.go(r);
    const auto& w = want[base::alltrim(it.get("item_code").text())];
    // These checks do not stop at a mismatch, so one run reports every item that differs, with the
    // caller's label and the row number.
    EXPECT_EQ(it.get("item_add").number(), w[0]) << at << ": item row " << r;
    EXPECT_EQ(it.get("item_sale").number(), w[1]) << at << ": item row " << r;
    EXPECT_EQ(it.get("item_cls").number(), w[2]) << at << ": item row " << r;
  }
  s.close_all();
}

}  // namespace vemo::testing
