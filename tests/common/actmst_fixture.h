/*
 * Fills a session with small tables that tests can query and change. Each make function lays out
 * the columns, creates the cursor under a fixed name and returns its area; rows then go in through
 * add_account and add_placeholder for accounts. Tests read columns back through text, which drops
 * the padding.
 */
#pragma once
// An account table built on the fly: `actmst` as an in-memory cursor with the
// columns and tags the account screens use, and `vou_trn`, `setup2`, `audit`
// beside it.
#include <filesystem>
#include <string>

#include "base/text.h"
#include "data/account_code.h"
#include "data/schema/catalogue.h"
#include "table/session.h"

namespace vemo::testing {

inline table::area& make_actmst(table::session& s) {
  table::structure st;
  // The template's widths; the columns the upgrades add at their own.
  const table::structure& tmpl = data::find_table("actmst")->layout;
  // A width of 0 means the template's own width, looked up by column name. At least one entry has
  // to spell out std::pair, or the type of the list cannot be deduced.
  for (auto [n, w] :
       {std::pair{"am_code", 0}, {"am_sub", 0},    {"am_name", 0},   {"am_bank", 0},
        {"am_add1", 0},          {"am_add2", 0},   {"am_add3", 0},   {"am_town", 0},
        {"am_state", 0},         {"am_ph_no", 0},  {"am_mobile", 0}, {"am_faxno", 0},
        {"am_email", 0},         {"am_tin", 0},    {"am_gstin", 15}, {"am_pan", 0},
        {"am_type", 0},          {"am_natu", 0},   {"am_dc", 0},     {"am_cldc", 2},
        {"select", 0},           {"am_ptynew", 70}})
    st.add(n, 'C', w ? w : tmpl.width(n));
  st.add("am_sbar", 'N', 2);
  st.add("am_obal", 'N', 14, 2);
  st.add("am_clbal", 'N', 14, 2);
  st.add("am_crlimit", 'N', 12, 2);
  st.add("notepad", 'M', 4);
  table::area& a = s.create_cursor("actmst", st);
  a.add_order({.name = "short", .key = "LEFT(am_bank,4)"});
  a.add_order({.name = "act_code", .key = "am_code"});
  a.add_order({.name = "act_name", .key = "am_name"});
  // Character columns are padded to a fixed width, so the joined key sorts by town first and by
  // name within a town.
  a.add_order({.name = "amtamn", .key = "am_town+am_name"});
  a.add_order({.name = "am_type", .key = "am_type"});
  a.set_order("");
  return a;
}

// Appends an account; the search key follows the name as the master writes it.
inline void add_account(table::area& a, const std::string& code, const std::string& name,
                        const std::string& town = "", const std::string& type = "1004",
                        table::changes more = {}) {
  // The key comes from the name argument; an am_name passed in more does not change it.
  const std::string key = data::search_key(name);
  table::changes c = {{"am_code", table::value(code)},
                      {"am_name", table::value(name)},
                      {"am_town", table::value(town)},
                      {"am_type", table::value(type)},
                      {"am_ptynew", table::value(key)}};
  // The caller's values go last. If more names one of the five columns above, the list holds that
  // column twice.
  for (auto& m : more) c.push_back(m);
  a.append(c);
}

// Going through add_account gives this row a search key too; the type NONE sets it apart from
// accounts with the default 1004.
inline void add_placeholder(table::area& a, const std::string& code) {
  add_account(a, code, "a.<<Create New Account >>", "", "NONE");
}

inline table::area& make_vou_trn(table::session& s) {
  table::structure st;
  st.add("vou_date", 'D', 8);
  st.add("vou_type", 'C', 2);
  st.add("vou_no", 'N', 6);
  st.add("vou_acode", 'C', 4);
  st.add("vou_scode", 'C', 4);
  st.add("vou_supp", 'C', 4);
  st.add("vou_amt", 'N', 14, 2);
  table::area& v = s.create_cursor("vou_trn", st);
  // DTOS writes the date as yyyymmdd and STR pads the number to six places, so text order is also
  // date and number order: 9 sorts before 10.
  v.add_order({.name = "acdtn", .key = "vou_acode+DTOS(vou_date)+vou_type+STR(vou_no,6)"});
  // The same key led by vou_scode, so a voucher can be reached from either of its two account
  // columns.
  v.add_order({.name = "acdtn1", .key = "vou_scode+DTOS(vou_date)+vou_type+STR(vou_no,6)"});
  v.set_order("");
  return v;
}

inline table::area& make_setup2(table::session& s, const std::string& act_alpha) {
  table::structure st;
  st.add("act_alpha", 'C', 1);
  table::area& a = s.create_cursor("setup2", st);
  // The single row is added here, so code that reads the setting finds it without more setup.
  a.append({{"act_alpha", table::value(act_alpha)}});
  return a;
}

// The table starts without rows, so whatever a test finds in it was written after this call.
inline table::area& make_audit(table::session& s) {
  table::structure st;
  st.add("user_nm", 'C', 18);
  st.add("ent_doc", 'C', 16);
  st.add("doc_dt", 'D', 8);
  st.add("ent_dt", 'D', 8);
  st.add("ent_time", 'C', 16);
  st.add("ent_typ", 'C', 20);
  st.add("ent_mod", 'C', 10);
  st.add("ent_rem", 'C', 60);
  st.add("old_amt", 'N', 12, 2);
  st.add("new_amt", 'N', 12, 2);
  return s.create_cursor("audit", st);
}

// Only blanks at the end are cut; leading blanks stay visible to the test.
inline std::string text(const table::area& a, const char* column) {
  return base::rtrim(a.get(column).text());
}

}  // namespace vemo::testing
