/*
 * Sets up a year folder on disk for challan tests and turns table contents into text that can be
 * compared. The constructor creates and fills the tables and sets the year in ctx, so a session
 * opened afterwards finds them ready. A test then gets tmpsale from fresh_tmpsale, fills it with
 * put_lines, saves it with the header values from boxes, and reads the result through
 * rows_of_table or columns_of.
 */
#pragma once
// The book of the challan tests (support/book.h): chlmst and chldata with their
// tags, the items, party rates and accounts a line reads, and helpers that put
// lines in tmpsale and read the stored rows back.
#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/year_tags.h"
#include "gst/menu/cursors.h"
#include "orders/challan/store.h"
#include "support/book.h"
#include "table/session.h"

namespace vemo::testing {

using base::decimal;
using table::changes;
using table::value;

inline decimal dd(const char* s) { return decimal::parse(s); }

struct challan_books : book {
  // A table of the document layout family (the template's `name`, a copy of the
  // sister `of`), with its tag.
  void family(const std::string& name, const std::string& /*of*/, const char* tag) const {
    make_book_table(year, {name, {}, {tag}});
  }
  // The purchase orders' pair as the sister's layout with `extra`: the template's
  // pomst lacks the series the order store writes (see the column check).
  void family(const std::string& name, const std::string& of, const char* tag,
              const std::vector<data::column>& extra) const {
    table::structure l = template_layout(of);
    // Only columns the layout lacks are added; one it already has keeps its type and width.
    for (const auto& c : extra)
      if (l.find(c.name) < 0) l.add(c.name, c.type, c.len, c.dec);
    const std::string path = (year / (name + ".dbf")).string();
    table::dbf_store::create(table::disk(), path, l, table::table_format::older);
    std::vector<table::tag_def> tags;
    // The tags are worked out from the columns this layout really has, and only the one asked for
    // is kept.
    for (auto& t : data::tags_for(
             name, false, [&](std::string_view c) { return l.find(c) >= 0; },
             [](std::string_view) { return true; }))
      if (t.name == tag) tags.push_back(t);
    data::rebuild_tags(table::disk(), path, tags);
  }

  explicit challan_books(const std::string& prefix) : book(prefix) {
    family("chlmst", "billmst", "imvrnum");
    family("chldata", "billdata", "idvrnum");
    tables({{"items", {},
             {"item_code", "item_short"}},
            {"actmst", {}, {"act_code"}},
            {"vou_trn", {}, {"vtdtypno"}}});
    // The dates of test challans should fall within this year, 1 April 2024 to 31 March 2025.
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.company.org_gstin = "27AAAAA0000A1Z5";
    own_table("pt_it_rt", {{"code", 'C', 4}, {"it_code", 'C', 4}, {"it_rate", 'N', 10, 2}});
    // The key joins two four-character codes without a separator: party 0200 and item 0012 give
    // 02000012.
    data::rebuild_tags(table::disk(), (year / "pt_it_rt.dbf").string(),
                       {table::tag_def{"ptcdit", "code+it_code"}});
    // This session belongs to the constructor alone and ends with it, before a test opens its own.
    auto s = session();
    // Each rate of 0012 has its own value, from 10 to 60, so a test can tell which column was
    // read. The tax rates differ in the same way, 9 against 6. 0013 has a single rate and a pack
    // of 50.
    rows(*s, "items",
         {{{"item_code", value("0012")},
           {"item_desc", value("SOAP")},
           {"item_short", value("SP")},
           {"item_unit", value("PCS")},
           {"item_size", value("SMALL")},
           {"hsn", value("3401")},
           {"sgst", dd("9")},
           {"cgst", dd("9")},
           {"osgst", dd("6")},
           {"ocgst", dd("6")},
           {"item_rate", dd("10")},
           {"item_rate2", dd("20")},
           {"item_rate3", dd("30")},
           {"item_rate4", dd("40")},
           {"item_rate5", dd("50")},
           {"item_mrp", dd("60")}},
          {{"item_code", value("0013")},
           {"item_desc", value("MASALA")},
           {"item_short", value("MS")},
           {"item_unit", value("KGS")},
           {"hsn", value("0910")},
           {"sgst", dd("2.5")},
           {"cgst", dd("2.5")},
           {"item_rate", dd("100")},
           {"item_pack", dd("50")}}});
    // 12.5 equals none of the item's own rates, so it shows when the party's rate was used.
    rows(*s, "pt_it_rt",
         {{{"code", value("0200")}, {"it_code", value("0012")}, {"it_rate", dd("12.5")}}});
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
          {{"am_code", value("0200")}, {"am_name", value("RAM TRADERS")}}});
  }
};

// The area belongs to the session, so the reference must not outlive it.
inline table::area& fresh_tmpsale(table::session& s) {
  return gst::create_tmpsale(s, gst::challan_layout::delivery, 2);
}

// Quantity and rate are text and parsed as decimals, so 12.5 stays exact. The description may be
// left out.
struct chl_line {
  const char* code;
  const char* qty;
  const char* rate;
  const char* desc = "";
};
// Replaces the lines already there and ends on the first one. The amount is worked out here: 2 at
// 12.5 gives 25.00. Each line gets the unit PCS, even for 0013, whose item has KGS.
inline void put_lines(table::area& tmp, const std::vector<chl_line>& ls) {
  tmp.zap();
  for (const auto& l : ls) {
    const decimal q = dd(l.qty), r = dd(l.rate);
    tmp.append({{"id_icode", value(l.code)},
                {"id_idesc", value(l.desc)},
                {"id_qty", value(q)},
                {"id_rate", value(r)},
                {"id_amt", value(base::round(q * r, 2))},
                {"id_unit", value("PCS")}});
  }
  tmp.go_top();
}

// Header values for a save. Only the day must be given; the party defaults to 0200, the account
// set up above.
inline changes boxes(const base::date& day, const char* party = "0200", const char* name = "") {
  return {{"im_date", value(day)},
          {"im_ccode", value(party)},
          {"im_pty", value(name)},
          {"im_gstyn", value("Y")},
          {"im_note", value("NOT FOR SALE")}};
}

// The live rows of a table, every column, as text (numbers normalized).
inline std::vector<std::string> rows_of_table(table::session& s, const std::string& name) {
  std::vector<std::string> out;
  // Opened under an alias of its own and closed at the end, so an area the test holds on the same
  // table keeps its position.
  auto& a = s.use(name, "all_" + name);
  const table::structure& l = a.layout();
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    // Going by record number also reaches deleted rows, so they are skipped by hand.
    if (a.deleted()) continue;
    std::string line = name;
    for (size_t i = 0; i < l.size(); ++i) {
      const value v = a.get(i);
      line += "|";
      // Normalizing drops trailing zeros, so 25.00 and 25 compare equal. A value of another kind
      // leaves its place empty but keeps its bar.
      if (v.type() == value::kind::number)
        line += v.number().normalized().str();
      else if (v.type() == value::kind::date)
        line += v.day().ymd();
      else if (v.type() == value::kind::text)
        line += base::rtrim(v.text());
    }
    out.push_back(line);
  }
  s.close("all_" + name);
  return out;
}

// "kind|num|..." of the columns asked, of the live rows in table order.
inline std::vector<std::string> columns_of(table::session& s, const std::string& name,
                                           const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  auto& a = s.use(name, "cols_" + name);
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::string line;
    for (const auto& c : cols) {
      // Dates are written day first here, where rows_of_table uses the year-first form, so
      // expected texts cannot be shared between the two.
      const value v = a.get(c);
      std::string t = v.type() == value::kind::number ? v.number().normalized().str()
                      : v.type() == value::kind::date ? v.day().dmy()
                                                      : base::rtrim(v.text());
      line += (line.empty() ? "" : "|") + t;
    }
    out.push_back(line);
  }
  s.close("cols_" + name);
  return out;
}

}  // namespace vemo::testing
