/*
 * Brings the accounting tables of a year to their present layout in one fixed run, where the state
 * of each table decides whether a step has work to do. Missing tables are copied from the template
 * or made from column lists, then columns are added and widths raised. Order counts in places: the
 * rates are worked out once their columns exist, and the placeholder rows come after the widening.
 * challan has its own path through ensure_challan, which can also be called alone. The steps share
 * one session, and the helpers close what they open so that a later step can rewrite the same
 * table.
 */
#include "data/schema/modistru.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/account_code.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "table/alter.h"
#include "table/file.h"

namespace vemo::data {

namespace fs = std::filesystem;
using base::decimal;

namespace {

void add(table::session& s, std::string_view t, const column& c, const table::value& initial = {}) {
  add_column(s, t, c, initial);
}

void add_all(table::session& s, std::string_view t, const std::vector<column>& cols) {
  for (const auto& c : cols) add(s, t, c);
}

std::vector<column> named(std::initializer_list<const char*> names, char type, int len,
                          int dec = 0) {
  std::vector<column> out;
  for (const char* n : names) out.push_back({n, type, len, dec});
  return out;
}

// The index file of a table that the year has without it, copied from the template.
void copy_index_from_template(table::session& s, std::string_view year_folder,
                              std::string_view file) {
  // An index already there is left alone, so it is never overwritten by the template's. If the
  // template has none either, nothing is copied and no error is raised.
  if (s.exists(file)) return;
  auto src = base::find_file(fs::path(host_folder(s, template_folder)), file);
  if (src) fs::copy_file(*src, fs::path(host_folder(s, year_folder)) / src->filename());
}

// The next code of a code column by the code rule (account_code.h).
std::string next_code(table::area& a, std::string_view col) {
  std::optional<std::string> code = propose_code(a, "", col);
  if (!code) throw table::table_error("No further code is free in " + a.alias());
  return *code;
}

// Items are judged by the first non-blank character of item_desc, where case counts, and accounts
// by am_type NONE, so an account placeholder that was renamed is still found. The new code is
// worked out before the append, from the rows already present.
void placeholder_rows(table::session& s) {
  table::area& items = s.use("items");
  bool have_item = false;
  items.scan([&](table::area& r) {
    if (!have_item && base::ltrim(r.get("item_desc").text()).starts_with('a')) have_item = true;
  });
  if (!have_item)
    items.append({{"item_code", next_code(items, "item_code")},
                  {"item_desc", std::string(placeholder_item)}});
  s.close("items");

  table::area& act = s.use("actmst");
  bool have_account = false;
  act.scan([&](table::area& r) {
    if (!have_account && r.get("am_type").text() == "NONE") have_account = true;
  });
  if (!have_account)
    act.append({{"am_code", next_code(act, "am_code")},
                {"am_type", "NONE"},
                {"am_name", std::string(placeholder_account)}});
  s.close("actmst");
}

void effective_rates(table::session& s) {
  table::area& v = s.use("vatsetup");
  v.scan([](table::area& r) {
    decimal rate = r.get("vat_rate").number();
    // The surcharge is a percentage of the rate, not of the amount: a rate of 12.5 with sur_per 10
    // gives 1.25 on top, so nettax becomes 13.75. Rounding to two decimals comes last, on the sum.
    decimal net = base::round(rate + (rate * r.get("sur_per").number()).div(100, 6), 2);
    r.replace("nettax", net);
  });
  s.close("vatsetup");
}

}  // namespace

namespace {

// An empty table counts as blank, and so does a number of zero. Columns of other types than text,
// number and date are reported blank unread, so ask only about those three. The alias probe is
// shared with numbers_fit and must be closed before either runs again.
bool all_blank(table::session& s, std::string_view table, std::string_view col) {
  bool blank = true;
  table::area& a = s.use(table, "probe");
  a.scan([&](table::area& r) {
    const table::value v = r.get(col);
    if (v.type() == table::value::kind::text) blank = blank && base::alltrim(v.text()).empty();
    else if (v.type() == table::value::kind::number) blank = blank && v.number().is_zero();
    else if (v.type() == table::value::kind::date) blank = blank && v.day().empty();
  });
  s.close("probe");
  return blank;
}

// Measures the written form, so a minus sign takes a place: in width 2, 99 and -5 fit, while 100
// and -10 do not.
bool numbers_fit(table::session& s, std::string_view table, std::string_view col, int width) {
  bool fit = true;
  table::area& a = s.use(table, "probe");
  a.scan([&](table::area& r) { fit = fit && r.get(col).number().str().size() <= size_t(width); });
  s.close("probe");
  return fit;
}

// A challan of the first template (sno N(5) and columns chl_no, chl_dt, chl_amt,
// chl_bank) takes the columns of re-indexing: the missing ones are added after the
// present ones, sno narrows to N(2) when every number fits, and each old column
// goes once it holds nothing, so the columns end in their order and no value is
// lost. Every step is a whole rewrite that tests first: a stop is finished by the
// next start.
void mend_challan(table::session& s) {
  for (const auto& c : challan_columns()) add_column(s, "challan", c);
  // Width 5 marks the old layout. Once narrowed the width is 2, and later starts skip both the
  // reading and the rewrite.
  if (width_of(s, "challan", "sno") == 5 && numbers_fit(s, "challan", "sno", 2))
    widen(s, "challan", {"sno", 'N', 2}, widen_when::exactly, 5);
  for (const char* old : {"chl_no", "chl_dt", "chl_amt", "chl_bank"}) {
    // A column already gone has width 0 and is passed over; one that still holds a value stays and
    // is tested again at the next start.
    if (width_of(s, "challan", old) == 0 || !all_blank(s, "challan", old)) continue;
    auto path = s.locate("challan");
    // remove_column works on the file itself, not through the session, so no area may still hold
    // challan. The path is looked up first, and t ends with each turn of the loop, before the next
    // all_blank opens the table again.
    s.close_all();
    auto t = table::open_table_file(table::disk(), *path, true);
    table::remove_column(*t, old);
  }
  s.close_all();
}

}  // namespace

bool ensure_challan(table::session& s, std::string_view year_folder) {
  // A table made here has the full column list from the start, so there is nothing to mend.
  if (create_directly(s, year_folder, "challan", layout(challan_columns()))) return true;
  mend_challan(s);
  return false;
}

void modistru(table::session& s, std::string_view year_folder) {
  s.close_all();
  copy_from_template(s, year_folder, "ser_tax");
  copy_index_from_template(s, year_folder, "ser_tax.cdx");
  copy_from_template(s, year_folder, "gp_mast");

  // The folder is empty text, not year_folder: tmpdr lies in the program folder and is shared by
  // the years.
  create_by_copy(s, "", "tmpdr",
                 layout({{"d_acode", 'C', 4},
                         {"d_name", 'C', 50},
                         {"d_add1", 'C', 50},
                         {"d_add2", 'C', 50},
                         {"d_town", 'C', 30},
                         {"d_date", 'D'},
                         {"d_desc", 'C', 50},
                         {"d_amt", 'N', 12, 2},
                         {"d_rec", 'N', 12, 2},
                         {"d_bal", 'N', 12, 2},
                         {"d_day", 'N', 3},
                         {"d_lgrbal", 'N', 12, 2}}));

  add_all(s, "vou_trn", {{"vou_user", 'C', 20}, {"vou_grdt", 'D'}});
  add(s, "vat15", {"vat_rfund", 'N', 12, 2});
  add_all(s, "vat20", vat20_figure_columns());
  add_all(s, "items", named({"item_rate2", "item_rate3", "item_rate4", "item_mrp"}, 'N', 10, 2));
  add(s, "items", {"item_cval", 'N', 12, 2});
  add_all(s, "setup", named({"qccode1", "qccode2", "qccode3", "qccode4"}, 'C', 4));
  add_all(s, "setup", named({"qccode1h", "qccode2h", "qccode3h", "qccode4h"}, 'C', 20));
  add_all(s, "vat15", named({"rno1", "rno2", "rno3"}, 'C', 15));
  // named asks for a length, and a date takes 8 characters in the table file.
  add_all(s, "vat15", named({"rno1dt", "rno2dt", "rno3dt"}, 'D', 8));

  std::vector<column> bsheet = {{"bstk", 'N', 12, 2}, {"bgp", 'N', 5, 2}};
  for (const auto& c :
       named({"pdep", "pinttc", "pinttd", "capsh", "trad", "lastfig", "capshin", "depshin", "divpf",
              "drlst", "crlst", "paylst", "clubsale", "clubpur", "unsec"},
             'C', 1))
    bsheet.push_back(c);
  create_directly(s, year_folder, "bsheet", layout(bsheet));
  // Kept apart from the list above so that a bsheet made just now and one found in the year both
  // get the column.
  add(s, "bsheet", {"inc_exp", 'C', 1});

  add_all(s, "actmst",
          {{"am_detail", 'C', 1},
           {"am_ccb", 'C', 1},
           {"am_ccbnr", 'C', 40},
           {"am_ccbdc", 'C', 1},
           {"am_clg", 'C', 1},
           {"am_clgnr", 'C', 40},
           {"am_clgdc", 'C', 1},
           {"am_chktin", 'C', 1},
           {"am_dummy", 'N', 15, 2},
           {"am_gp", 'N', 5, 2},
           {"am_grp", 'C', 25},
           {"am_assee", 'C', 30},
           {"am_regn", 'C', 30},
           {"am_comrate", 'C', 35},
           {"am_div", 'C', 25},
           {"am_dlno", 'C', 25}});

  add_all(s, "vatsetup",
          {{"nettax", 'N', 5, 2},
           {"sur_per", 'N', 5, 2},
           {"sur_ac", 'C', 4},
           {"sur_nm", 'C', 35},
           {"ro_vat", 'C', 1},
           {"ro_sur", 'C', 1}});
  // Has to follow the step above, which adds the nettax and sur_per columns it works with.
  effective_rates(s);

  add_all(s, "stamp",
          {{"ac_name", 'C', 35},
           {"ac_phone", 'C', 35},
           {"adj_sur1", 'C', 1},
           {"vat_dt1", 'D'},
           {"vat_dt2", 'D'}});

  add(s, "setup", {"btb", 'C', 1}, "N");
  add_all(s, "setup", {{"vno", 'C', 1}, {"prnvn", 'C', 1}, {"adj_sur", 'C', 1}});
  add_all(s, "setup", named({"ca_name", "ca_add1", "ca_add2", "ca_add3", "ca_no"}, 'C', 35));

  ensure_challan(s, year_folder);
  // Runs whether challan was just made or only mended, which is why the result of ensure_challan
  // is not looked at.
  add_all(s, "challan", {{"cst", 'N', 10, 2}, {"surchg", 'N', 10, 2}});

  create_directly(s, year_folder, "td_setup",
                 layout({{"code", 'C', 4},
                         {"act_nm", 'C', 35},
                         {"no", 'N', 2},
                         {"td_gp", 'N', 5, 2},
                         {"td_cls", 'N', 12, 2},
                         {"head", 'C', 50}}));

  // For a bsheet made before unsec was in its column list; one created above has it already, and
  // nothing happens.
  add(s, "bsheet", {"unsec", 'C', 1});
  add_all(s, "vat15",
          {{"chqno", 'C', 10},
           {"chqbnk", 'C', 20},
           {"chqbnk1", 'C', 20},
           {"chqbnk2", 'C', 20},
           {"chqdt", 'D'},
           {"chqrs", 'N', 10, 2},
           {"chqno1", 'C', 10},
           {"chqdt1", 'D'},
           {"chqrs1", 'N', 10, 2},
           {"chqno2", 'C', 10},
           {"chqdt2", 'D'},
           {"chqrs2", 'N', 10, 2},
           {"pr_itc", 'N', 10, 2},
           {"itc_ro", 'N', 6, 2},
           {"ot_ro", 'N', 6, 2}});
  add_all(s, "vat15", vat15_payment_columns());
  add_all(s, "setup", named({"emp_rt", "ser_rt", "edu_rt", "sh_rt"}, 'N', 5, 2));
  add_all(s, "actmst", {{"am_intamt", 'N', 12, 2}, {"am_tour", 'N', 5}});
  add_all(s, "bsheet",
          {{"excise", 'N', 12, 2},
           {"pvt_yn", 'C', 1},
           {"share_cap", 'N', 12, 2},
           {"share_nar", 'C', 35},
           {"pf_res", 'C', 1}});
  // The final accounts' trading heading and its template.
  add_all(s, "setup", {{"trad_head", 'C', 60}, {"tpl_head", 'C', 60}});

  // The quarterly VAT return's switches, e-filing details and the commodity
  // association balance of each tax account row.
  add_all(s, "setup",
          {{"petropump", 'C', 1},
           {"tax_calc", 'N', 1},
           {"emobile", 'C', 15},
           {"vat20pswd", 'C', protected_width},
           {"vatro", 'C', 1},
           {"lub_revse", 'C', 1},
           {"goods1", 'C', 40},
           {"goods2", 'C', 40},
           {"vat_trfcd", 'C', 4}});
  add_all(s, "stamp", named({"retailcomm", "fil_comm", "fil_trad"}, 'C', 1));
  add(s, "vatsetup", {"qtrbal", 'N', 14, 2});

  // Only a column narrower than its listed width is changed: against a listed 50, a 35 grows and a
  // 60 stays, so no stored text is cut.
  for (const auto& m : master_widths()) widen(s, m.table, m.c, widen_when::narrower);

  // Last, so that the codes and texts go into columns that have their final widths.
  placeholder_rows(s);
  s.close_all();
}

}  // namespace vemo::data
