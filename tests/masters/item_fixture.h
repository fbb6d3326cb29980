/*
 * Builds the in-memory tables that item tests share, all inside the session the caller passes in.
 * A test calls make_items for an empty item table, fills it through add_item, and calls
 * make_item_tables when the code under test also reads settings, groups, HSN codes or document
 * lines. The functions are inline because several test sources may include this header, and a
 * plain definition in each would clash at link time.
 */
#pragma once
// An item table built on the fly: `items` as an in-memory cursor with every
// column of the item record and its tags, and the tables the item screens
// read beside it (printset, grp_mst, hsn_sac, billdata, purdata, mr_trn).
#include <string>

#include "base/decimal.h"
#include "data/schema/schema.h"
#include "table/session.h"

namespace vemo::testing {

// Returns the area by reference, so the session has to live as long as the caller uses it. A
// fixture that keeps both must declare the session first.
inline table::area& make_items(table::session& s) {
  table::area& a = s.create_cursor(
      "items",
      data::layout(
          {{"item_code", 'C', 4},      {"item_desc", 'C', 60},     {"desc_new", 'C', 80},
           {"item_short", 'C', 25},    {"item_grpcd", 'C', 4},     {"item_grpnm", 'C', 30},
           {"item_unit", 'C', 4},      {"item_size", 'C', 30},     {"item_rate", 'N', 11, 4},
           {"item_rate2", 'N', 12, 3}, {"item_rate3", 'N', 12, 3}, {"item_rate4", 'N', 12, 3},
           {"item_rate5", 'N', 12, 3}, {"item_mrp", 'N', 10, 2},   {"item_disc", 'N', 5, 2},
           {"item_disyn", 'C', 1},     {"item_td", 'N', 5, 2},     {"item_cd", 'N', 5, 2},
           {"item_pack", 'N', 10, 3},  {"pack_rate", 'C', 1},      {"item_pf", 'N', 6, 3},
           {"item_wgt", 'N', 10, 3},   {"item_mm1", 'N', 6, 2},    {"item_mm2", 'N', 6, 2},
           {"item_tax", 'N', 5, 2},    {"hsn", 'C', 10},           {"sgst", 'N', 6, 3},
           {"cgst", 'N', 6, 3},        {"igst", 'N', 5, 2},        {"adl_tax", 'N', 6, 2},
           {"osgst", 'N', 6, 3},       {"ocgst", 'N', 6, 3},       {"oigst", 'N', 5, 2},
           {"oadl_tax", 'N', 6, 2},    {"extcess", 'C', 1},        {"cess_mts", 'N', 10, 2},
           {"cess_m", 'N', 10, 2},     {"item_oqty", 'N', 10, 3},  {"item_opval", 'N', 12, 2},
           {"item_min", 'N', 10, 3},   {"showstk", 'C', 1},        {"item_add", 'N', 12, 3},
           {"item_sale", 'N', 12, 3},  {"item_fsale", 'N', 10, 2}, {"item_cls", 'N', 12, 3},
           {"item_hide", 'C', 1},      {"it_sel", 'C', 1},         {"item_rem", 'C', 60},
           {"item_auth", 'C', 60},     {"item_fcur", 'N', 10, 2},  {"item_ftype", 'C', 1},
           {"item_crop", 'C', 30},     {"item_dise", 'C', 30},     {"item_impby", 'C', 50},
           {"item_mktby", 'C', 50}}));
  // The orders carry the same names as their key columns, so code under test can select them by
  // column name.
  a.add_order({.name = "item_code", .key = "item_code"});
  a.add_order({.name = "item_desc", .key = "item_desc"});
  a.add_order({.name = "item_short", .key = "item_short"});
  // Leaves no order active, so a walk from the top meets the rows in the order they were appended.
  // Tests that compare whole lists or go to a record by number count on this.
  a.set_order("");
  return a;
}

// Appends one row without looking for an existing code, so keeping codes distinct is up to the
// test. Columns that are neither set here nor given in more are left to append.
inline void add_item(table::area& a, const std::string& code, const std::string& name,
                     table::changes more = {}) {
  // Builds the search form of the name by dropping spaces, dots, ampersands and both slashes, with
  // case left as it is: "A/C & CO." becomes "ACCO". The save test expects the same form from
  // save_item, where "M/S. A & B SOAP" gives "MSABSOAP", so the two have to stay in step.
  std::string key;
  for (char c : name)
    if (c != ' ' && c != '.' && c != '&' && c != '/' && c != '\\') key += c;
  table::changes c = {{"item_code", table::value(code)},
                      {"item_desc", table::value(name)},
                      {"desc_new", table::value(key)},
                      {"showstk", table::value("Y")},
                      {"pack_rate", table::value("N")}};
  // The extra columns go in behind the five defaults. A caller that repeats a default column puts
  // it in the list twice, and append then decides which value stands.
  for (auto& m : more) c.push_back(m);
  a.append(c);
}

// The tables beside: a one-row printset with `item_alpha`, two groups, three
// HSN rows and empty document lines.
inline void make_item_tables(table::session& s, const std::string& item_alpha = "") {
  // item_alpha holds at most two characters, the prefix for item codes; with the default argument
  // it is blank.
  table::area& p = s.create_cursor("printset", data::layout({{"item_alpha", 'C', 2},
                                                             {"short_srch", 'C', 1},
                                                             {"mul_tax", 'C', 1},
                                                             {"books", 'C', 1},
                                                             {"pesticide", 'C', 1},
                                                             {"barcode", 'C', 1},
                                                             {"group_post", 'C', 1},
                                                             {"gluto", 'C', 1}}));
  // Only item_alpha is given a value. The other seven settings stay as append leaves them, so a
  // test that depends on one must write it itself.
  p.append({{"item_alpha", table::value(item_alpha)}});
  table::area& g = s.create_cursor("grp_mst", data::layout({{"group_code", 'C', 4},
                                                            {"group_name", 'C', 30},
                                                            {"grp_vcode", 'C', 4},
                                                            {"grp_rcode", 'C', 4},
                                                            {"hsn", 'C', 10},
                                                            {"sgst", 'N', 6, 3},
                                                            {"cgst", 'N', 6, 3},
                                                            {"igst", 'N', 5, 2},
                                                            {"adl_tax", 'N', 6, 2},
                                                            {"grp_yn", 'C', 1}}));
  g.add_order({.name = "group_code", .key = "group_code"});
  g.add_order({.name = "group_name", .key = "group_name"});
  // The two groups sort in opposite ways: by code TOILETRIES comes first, by name EDIBLE does. A
  // list in the wrong order therefore shows up at once.
  g.append({{"group_code", table::value("0001")}, {"group_name", table::value("TOILETRIES")}});
  g.append({{"group_code", table::value("0002")}, {"group_name", table::value("EDIBLE")}});
  table::area& h =
      s.create_cursor("hsn_sac", data::layout({{"hsn_code", 'C', 10}, {"hsn_item", 'C', 200}}));
  // The rows are not in code order, and "soap" occurs in two of them, once at the start with a
  // capital and once inside the text. A search by word can thus be told apart from one by first
  // letters or by exact case.
  h.append({{"hsn_code", table::value("3401")},
            {"hsn_item", table::value("Soap, organic surface-active products")}});
  h.append({{"hsn_code", table::value("1006")}, {"hsn_item", table::value("Rice")}});
  h.append(
      {{"hsn_code", table::value("3306")}, {"hsn_item", table::value("Dental soap and paste")}});
  // The three document tables get neither rows nor orders. A test that looks items up in them has
  // to append the lines and add the orders it needs, as the delitem test does.
  s.create_cursor("billdata", data::layout({{"id_icode", 'C', 4}, {"id_qty", 'N', 12, 3}}));
  s.create_cursor("purdata", data::layout({{"id_icode", 'C', 4}, {"id_qty", 'N', 12, 3}}));
  // The item code column is mrt_icode here, against id_icode in billdata and purdata, so a lookup
  // over the three tables must pick its column by table.
  s.create_cursor("mr_trn", data::layout({{"mrt_icode", 'C', 4},
                                          {"mrt_date", 'D'},
                                          {"mrt_io", 'C', 1},
                                          {"mrt_nart", 'C', 30},
                                          {"mrt_qty", 'N', 12, 3}}));
}

}  // namespace vemo::testing
