/*
 * Creates the missing tables of the billing side and gives existing ones the columns added since.
 * newfile drives a local maker: create writes a table from a column list, family copies a sister's
 * structure, and both then build index tags and note the table's name, while steps runs column
 * changes on old and new tables alike. Sequence matters, because purmst and purdata must have
 * their own columns before prmst and prdata are copied from them. At the end the noted names go to
 * catch_up with the stored level.
 */
#include "data/schema/newfile.h"

#include "base/text.h"
#include "data/schema/modiinv.h"
#include "table/file.h"
#include "table/index.h"

namespace vemo::data {

using table::tag_def;

namespace {

tag_def tag(std::string name, std::string key) {
  tag_def t;
  t.name = std::move(name);
  t.key = std::move(key);
  return t;
}

// Builds the xBase text for a fixed-width key part: num("im_num", 5) gives STR(im_num,5), in which
// 7 becomes four spaces and a 7. Right alignment makes text order equal number order for
// non-negative numbers. The width must fit the largest number, as STR returns asterisks for one
// that is too long.
std::string num(const char* column, int w) { return "STR(" + std::string(column) + "," + std::to_string(w) + ")"; }

// Tables made by this run, to be completed by the levels already passed.
struct maker {
  upgrade& u;
  // Gets a name only after its table was created in this run, in creation order. A table that was
  // already there is not entered, so newfile does not call catch_up for it.
  std::vector<std::string> made;

  // Closes every area of the session before and after indexing, so no caller may hold an area open
  // across this call or across create and family, which end here.
  void tags(const std::string& table, const std::vector<tag_def>& defs) {
    if (defs.empty()) return;
    u.s.close_all();
    auto& a = u.s.use(table, table, true);
    for (const auto& d : defs) table::index_on(a, table::disk(), d);
    u.s.close_all();
  }

  // Create-by-copy with the full column list, then the tags.
  void create(const std::string& table, const std::vector<column>& cols, const std::vector<tag_def>& defs = {}) {
    if (!create_by_copy(u.s, u.org.year.org_path, table, layout(cols))) return;
    made.push_back(table);
    tags(table, defs);
  }

  // An empty copy of the sister's structure, then the tags.
  void family(const std::string& table, const std::string& sister, const std::vector<tag_def>& defs = {}) {
    // The first step that reports false ends the call, so neither the tags nor the entry in made
    // follow a copy that did not take place.
    for (const auto& st : copy_of(table, sister))
      if (!run_step(u, st)) return;
    made.push_back(table);
    tags(table, defs);
  }

  // Unlike family, this ignores what run_step returns: a change with nothing to do must not stop
  // the ones after it. Steps run strictly as listed, which also fixes the order in which new
  // columns are added.
  void steps(const std::vector<std::vector<step>>& rows) {
    for (const auto& r : rows)
      for (const auto& st : r) run_step(u, st);
  }
};

col flag(const char* name) { return {name, 'C', 1}; }

// False when setup has no sheller column, has no row to read, or its first row holds anything but
// an upper-case Y after trailing blanks are cut. The setup table itself must exist, because
// width_of throws table_error otherwise.
bool sheller_on(upgrade& u) {
  if (width_of(u.s, "setup", "sheller") == 0) return false;
  auto& a = u.s.use("setup", "setup");
  a.go_top();
  bool on = !a.eof() && base::rtrim(a.get("sheller").text()) == "Y";
  u.s.close("setup");
  return on;
}

// B with w = 12 and the purchase tags; the price tags when id_pur and id_mrp exist.
std::vector<tag_def> purchase_line_tags(upgrade& u, const std::string& table) {
  auto t = line_tags(12);
  t.push_back(tag("idacnum", "id_ccode+id_vr+" + num("id_num", 12)));
  t.push_back(tag("idccdt", "id_ccode+DTOS(id_date)"));
  // The table looked at is the sister about to be copied, since the new table does not exist yet
  // and will have the sister's columns. A key on an absent column could not be evaluated; both
  // tags wait until both columns are there.
  if (width_of(u.s, table, "id_pur") != 0 && width_of(u.s, table, "id_mrp") != 0) {
    t.push_back(tag("idicmrpr", "id_icode+STR(id_mrp,10,2)+STR(id_pur,10,2)"));
    t.push_back(tag("idicmr", "id_icode+STR(id_mrp,10,2)"));
  }
  return t;
}

std::vector<column> gate_columns(bool out) {
  std::vector<column> c = {{"g_no", 'N', 5},       {"g_date", 'D'},          {"g_pcode", 'C', 4},
                           {"g_driver", 'C', 25},  {"g_bags", 'N', 5},       {"g_veh_unld", 'N', 10, 3},
                           {"g_veh_load", 'N', 10, 3}, {"g_veh_net", 'N', 12, 3}, {"g_veh_no", 'C', 15},
                           {"g_icode", 'C', 4},    {"g_act_rec", 'N', 12, 3}, {"g_shortage", 'N', 12, 3},
                           {"g_rice_vr", 'C', 20}};
  // The two extra columns go before the shared tail, so gatein gets 13 + 3 = 16 columns and
  // gateout 13 + 2 + 3 = 18.
  if (out) {
    c.push_back({"levy", 'C', 1});
    c.push_back({"g_cano", 'C', 15});
  }
  for (column x : std::vector<column>{{"pname", 'C', 50}, {"iname", 'C', 40}, {"srn", 'N', 5}}) c.push_back(x);
  return c;
}

}  // namespace

// With w = 5, an im_vr of A, number 12 and 5 March 2024, imvrnumdt yields A, then 12 after three
// spaces, then 20240305. DTOS puts the year first, so text order is date order. header_set in
// year_tags.cpp describes the same tags, so a changed key belongs in both places.
std::vector<tag_def> header_tags(int w) {
  return {tag("imnum", "im_num"),
          tag("imvrnum", "im_vr+" + num("im_num", w)),
          tag("imdate", "im_date"),
          tag("imnumdt", num("im_num", w) + "+DTOS(im_date)"),
          tag("imvrnumdt", "im_vr+" + num("im_num", w) + "+DTOS(im_date)"),
          tag("imccode", "im_ccode"),
          tag("imcdedt", "im_ccode+DTOS(im_date)")};
}

// idnumdt stays ten characters wide whatever w is. That matches line_set in year_tags.cpp, which
// writes STR(id_num) without a width, because xBase then uses ten.
std::vector<tag_def> line_tags(int w) {
  return {tag("idnum", "id_num"),
          tag("idvrnum", "id_vr+" + num("id_num", w)),
          tag("idnumdt", num("id_num", 10) + "+DTOS(id_date)"),
          tag("idvrnumdt", "id_vr+" + num("id_num", w) + "+DTOS(id_date)"),
          tag("idicd", "id_icode"),
          tag("idccic", "id_ccode+id_icode"),
          tag("idicdt", "id_icode+DTOS(id_date)")};
}

void newfile(upgrade& u) {
  u.s.close_all();
  maker m{u, {}};
  const auto A = header_tags(5);
  const auto B = line_tags(5);

  m.create("pursetup", {{"pur_schg", 'N', 5, 2}, {"purschac", 'C', 4}, {"purschnm", 'C', 35},
                        {"roac", 'C', 4}, {"ronm", 'C', 35}, {"focac", 'C', 4}, {"focnm", 'C', 35},
                        {"pckac", 'C', 4}, {"pcknm", 'C', 35}, {"postac", 'C', 4}, {"postnm", 'C', 35},
                        {"rebac", 'C', 4}, {"rebnm", 'C', 35}});

  m.family("purmst", "billmst");
  m.steps({add("purmst", {{"im_agcode", 'C', 4}, {"im_agtcom", 'N', 5, 2}}),
           change("purmst", {"im_num", 'N', 12}, 5),
           add("purmst", {{"im_schgper", 'N', 5, 2}, {"im_discnet", 'N', 10, 2}})});

  // The exists test must come first: the tag list is an argument and is computed before family
  // runs, so without the test billdata would be opened and read at every start.
  if (!u.s.exists("purdata")) m.family("purdata", "billdata", purchase_line_tags(u, "billdata"));
  // The tags of a new purdata already use STR(id_num,12) although id_num becomes 12 wide only
  // here. STR pads to the width written in the key, not to that of the column, so the key length
  // is the same before and after.
  m.steps({change("purdata", {"id_num", 'N', 12}, 5),
           add("purdata", {{"id_pur", 'N', 10, 2}, {"id_td", 'N', 10, 2}, {"id_tdrt", 'N', 7, 4},
                           {"id_cd", 'N', 10, 2}, {"id_cdrt", 'N', 7, 4}, {"id_ptaxamt", 'N', 10, 2},
                           {"id_ptax", 'N', 5, 2}, {"id_free", 'N', 5, 1}, {"id_basic", 'N', 11, 4},
                           {"id_discrs", 'N', 10, 2}}),
           change("purdata", {"id_rate", 'N', 11, 4}, 10),
           add("purdata", {{"id_dcmper", 'N', 6, 2}, {"id_reb", 'N', 8, 2}, {"id_gtd", 'N', 8, 2},
                           {"id_hc", 'N', 8, 2}})});

  m.steps({add_if_exists("purmst", {{"im_pno", 'N', 5}}),
           add("purdata", {{"id_pno", 'N', 5}, {"id_bags", 'N', 5}, {"id_pack", 'N', 10, 3}})});

  m.family("srmst", "billmst", A);
  m.steps({add("srmst", {{"im_narr", 'C', 70}})});
  m.family("srdata", "billdata", B);
  m.steps({add("srdata", {{"id_hsn", 'C', 12}, flag("id_gs")}), add("srmst", {flag("im_gs")})});

  m.family("chlmst", "billmst", A);
  m.family("chldata", "billdata", B);
  m.steps({add("chlmst", {flag("inv_ok"), {"inv_no", 'N', 5}, flag("inv_vr"), {"inv_dt", 'D'}}),
           add("chldata", {{"id_inch1", 'N', 8, 2}, {"id_inch2", 'N', 8, 2}, {"id_mm1", 'N', 8, 2},
                           {"id_mm2", 'N', 8, 2}, {"id_bags", 'N', 5}})});

  m.family("pomst", "billmst", A);
  m.family("podata", "billdata", B);

  m.family("saleret", "billmst");
  m.family("saletrn", "billdata", B);
  m.steps({
      add("saleret", {{"prep_time", 'C', 30}, {"rem_time", 'C', 30}, {"ptime", 'N', 5, 2}, {"rtime", 'N', 5, 2},
                      {"im_tcsrt", 'N', 5, 2}, {"im_tcsamt", 'N', 10, 2}, {"advance", 'N', 10, 2},
                      {"im_narr", 'C', 50}, {"im_grswgt", 'N', 10, 3}}),
      widen("saleret", {"im_ptytin", 'C', 15}),
      add("saleret", {{"im_driver", 'C', 35}, {"im_agtadj", 'N', 10, 2}, {"im_loose", 'N', 5},
                      {"im_pkgs", 'C', 30}, {"c_name", 'C', 70}, {"c_add1", 'C', 70}, {"c_add2", 'C', 70},
                      {"c_town", 'C', 50}, {"c_state", 'C', 30}, {"c_pin", 'C', 10}, {"c_phone", 'C', 50},
                      {"c_lmark", 'C', 70}, {"c_order", 'C', 20}}),
      add("saletrn", {{"id_pkg", 'N', 5}}),
      add("saleret", {{"im_notpad", 'M'}, {"im_farm1", 'C', 40}, {"im_farm2", 'C', 40}, {"im_farm3", 'C', 40},
                      flag("im_sr"), {"im_ctrn", 'N', 5}, {"im_payday", 'C', 10}, {"im_sgstamt", 'N', 11, 2},
                      {"im_cgstamt", 'N', 11, 2}, {"im_igstamt", 'N', 11, 2}, {"im_agstamt", 'N', 11, 2},
                      {"im_eway", 'C', 20}}),
      add("saletrn", {flag("id_gs")}),
      add("saleret", {flag("im_gs"), {"im_supcd", 'C', 4}, {"im_supnm", 'C', 50}, {"frt_gstrt", 'N', 5, 2},
                      {"frt_gsttax", 'N', 10, 2}, {"pk_gstrt", 'N', 5, 2}, {"pk_gsttax", 'N', 10, 2}}),
      add("saletrn", {{"id_spltdrt", 'N', 5, 2}, {"id_spltd", 'N', 10, 2}, {"id_notpad", 'M'}, flag("id_sr"),
                      {"id_hsn", 'C', 15}, {"id_sgstrt", 'N', 6, 3}, {"id_sgstamt", 'N', 11, 2},
                      {"id_cgstrt", 'N', 6, 3}, {"id_cgstamt", 'N', 11, 2}, {"id_igstrt", 'N', 5, 2},
                      {"id_igstamt", 'N', 11, 2}}),
      widen("saletrn", {"id_agstrt", 'N', 6, 2}),
      add("saletrn", {{"id_agstamt", 'N', 11, 2}, {"id_discamt", 'N', 11, 2}, {"id_netdisc", 'N', 11, 2},
                      {"id_taxable", 'N', 12, 2}, {"id_mtax", 'N', 12, 2}, {"id_dot", 'D'}}),
      add("saleret", {{"im_pos", 'C', 45}, {"im_grs_exp", 'N', 12, 2}, {"im_net_exp", 'N', 12, 2},
                      {"im_frt_exp", 'N', 12, 2}}),
      add("saletrn", {{"id_currate", 'N', 10, 4}, {"id_cur_amt", 'N', 12, 2}}),
  });

  m.create("asset",
           {{"a_num", 'N', 5}, {"a_date", 'D'}, {"a_icode", 'C', 4}, {"a_iname", 'C', 40}, {"a_pcode", 'C', 4},
            {"a_pname", 'C', 50}, {"a_padd1", 'C', 35}, {"a_ptown", 'C', 25}, {"a_serial", 'C', 20},
            {"a_type", 'C', 1}, {"a_remark", 'C', 40}},
           {tag("anum", num("a_num", 5)), tag("adate", "DTOS(a_date)"),
            tag("aicpcdt", "a_icode+a_pcode+DTOS(a_date)")});
  m.create("exppack",
           {{"p_vr", 'C', 1}, {"p_num", 'N', 5}, {"p_date", 'D'}, {"p_code", 'C', 4}, {"p_name", 'C', 40},
            {"p_add1", 'C', 35}, {"p_town", 'C', 25}, {"p_cont", 'C', 25}, {"p_pack", 'C', 25},
            {"pdesc", 'C', 250}, {"pqty", 'N', 10, 3}, {"punit", 'C', 5}, {"pnetwgt", 'N', 10, 2},
            {"pgrswgt", 'N', 10, 2}},
           {tag("pvrnum", "p_vr+" + num("p_num", 5)), tag("pcdvrnum", "p_code+p_vr+" + num("p_num", 5))});
  m.create("bagretn",
           {{"r_date", 'D'}, {"r_icode", 'C', 4}, {"r_pcode", 'C', 4}, {"r_acode", 'C', 4}, {"r_bag", 'N', 5}},
           {tag("rdate", "DTOS(r_date)"), tag("ricpcacdt", "r_icode+r_pcode+r_acode+DTOS(r_date)"),
            tag("racicdt", "r_acode+r_icode+DTOS(r_date)"), tag("pcicdt", "r_pcode+r_icode+DTOS(r_date)")});

  u.s.close_all();
  // Each create tests for its own table, so switching sheller on later makes these tables at the
  // next run, and switching it off removes nothing.
  if (sheller_on(u)) {
    m.create("job_mst",
             {{"job_code", 'C', 4}, {"job_name", 'C', 40}, {"job_add1", 'C', 40}, {"job_add2", 'C', 40},
              {"job_town", 'C', 25}, {"job_ph", 'C', 25}, {"job_person", 'C', 40}},
             {tag("jobcode", "job_code"), tag("jobname", "job_name")});
    m.create("jobsetup", {{"job_type", 'C', 3}, {"job_desc", 'C', 35}, {"rice_rt", 'N', 5, 2},
                          {"rice_brrt", 'N', 5, 2}, {"foos_rt", 'N', 5, 2}, {"husk_rt", 'N', 5, 2},
                          {"dry_rt", 'N', 5, 2}});
    const std::vector<tag_def> gate = {tag("gno", num("g_no", 5)), tag("gpcdt", "g_pcode+DTOS(g_date)")};
    m.create("gatein", gate_columns(false), gate);
    m.create("gateout", gate_columns(true), gate);
    m.create("milling",
             {{"m_no", 'N', 5},        {"m_date", 'D'},          {"m_pcode", 'C', 4},     {"m_type", 'C', 3},
              {"m_icode", 'C', 4},     {"m_cqty", 'N', 10, 3},   {"m_rc_rt", 'N', 5, 2},  {"m_rc_qty", 'N', 10, 3},
              {"m_br_rt", 'N', 5, 2},  {"m_br_qty", 'N', 10, 3}, {"m_fs_rt", 'N', 5, 2},  {"m_fs_qty", 'N', 10, 3},
              {"m_hsk_rt", 'N', 5, 2}, {"m_hsk_qty", 'N', 10, 3}, {"m_dry_rt", 'N', 5, 2}, {"m_dry_qty", 'N', 10, 3},
              {"variety", 'C', 40},    {"pname", 'C', 50},       {"iname", 'C', 40},      {"srn", 'N', 5},
              {"m_desc", 'C', 25}},
             {tag("mno", num("m_no", 5)), tag("cpcdt", "m_pcode+DTOS(m_date)")});
  }

  m.create("stkin", {{"stk_num", 'N', 6}, {"stk_date", 'D'}, {"stk_pcode", 'C', 4}, {"stk_netqty", 'N', 12, 3},
                     {"stk_amt", 'N', 12, 2}, {"stk_chl", 'N', 6}, {"stk_agtcd", 'C', 4}, {"stk_chldt", 'D'},
                     {"stk_chlamt", 'N', 10, 2}, {"party", 'C', 45}});
  m.create("stkindet", {{"stk_numd", 'N', 6}, {"stk_dated", 'D'}, {"stk_pcd", 'C', 4}, {"stk_iqty", 'N', 12, 3},
                        {"stk_oqty", 'N', 12, 3}, {"stk_unit", 'C', 4}, {"stk_icode", 'C', 4},
                        {"stk_chld", 'N', 6}, {"stk_rack", 'N', 2}});
  // A stkindet made just above already has stk_oqty and gains nothing here. The step serves a
  // table that existed without the column, which create leaves untouched.
  m.steps({add("stkindet", {{"stk_oqty", 'N', 12, 3}})});

  auto somst = A;
  somst.push_back(tag("imagt", "im_agcode"));
  m.family("somst", "billmst", somst);
  m.family("sodata", "billdata", B);

  auto prmst = header_tags(12);
  prmst.push_back(tag("imccnum", "im_ccode+im_vr+" + num("im_num", 12)));
  m.family("prmst", "purmst", prmst);
  // By now purdata has been through the steps above and has id_pur, so whether prdata gets the two
  // price tags depends on id_mrp.
  if (!u.s.exists("prdata")) m.family("prdata", "purdata", purchase_line_tags(u, "purdata"));

  m.create("pt_it_rt", {{"code", 'C', 4}, {"it_code", 'C', 4}, {"it_rate", 'N', 10, 2}, {"it_name", 'C', 50}},
           {tag("ptcode", "code"), tag("ptcdit", "code+it_code")});
  m.steps({add("pt_it_rt", {{"comm", 'N', 8, 2}, {"it_disc", 'N', 5, 2}, {"it_grpcd", 'C', 4},
                            {"it_group", 'C', 35}, {"it_gpdisc", 'N', 5, 2}, {"it_unit", 'C', 4}})});

  // On a run that makes prdata, the copy is taken before id_wgt reaches purdata, so both tables
  // need the step.
  m.steps({add("purdata", {{"id_wgt", 'N', 10, 3}}), add("prdata", {{"id_wgt", 'N', 10, 3}})});

  // A table made in a folder above the levels that add its columns gets them now.
  const int level = stored_level(u.s);
  // With nothing created, made is empty and the loop does nothing. It comes after all the steps
  // above, so each new table already has newfile's own columns when the level blocks are applied
  // to it.
  for (const auto& t : m.made) catch_up(u, schema_blocks(), t, level);
  u.s.close_all();
}

}  // namespace vemo::data
