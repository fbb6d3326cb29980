/*
 * Describes the tables of the program folder and of a year folder as data: columns, index tags and
 * starting rows. Each list is built once, at the first call of program_tables() or year_tables(),
 * and shared read-only from then on. Program tables carry their tags in the list itself; year
 * tables are listed without tags first and get them in a last loop, when the whole list can be
 * consulted. find_table looks through both lists, and the pointers it returns stay good until the
 * program ends.
 */
#include "data/schema/catalogue.h"

#include "base/text.h"
#include "data/schema/schema.h"
#include "data/schema/year_tags.h"

namespace vemo::data {

namespace {

// An index tag in the short form def() takes. {"org_key", "org_code+org_fy"} gives a name and a
// key; the for_expr left out is an empty string.
struct tag {
  std::string name, key, for_expr;
};

// Makes one table definition. A table with `one_row` is created with a single blank row instead of
// empty, as stamp and setup are; `rows` are starting rows with values of their own.
table_def def(std::string name, const std::vector<column>& cols, const std::vector<tag>& tags = {},
              bool one_row = false, std::vector<table::changes> rows = {}) {
  // The members are set by position, so this line must follow the order in which table_def
  // declares them. The tags start empty and are filled by the loop below.
  table_def d{std::move(name), layout(cols), {}, one_row, std::move(rows)};
  for (const auto& t : tags) {
    table::tag_def td;
    td.name = t.name;
    td.key = t.key;
    td.for_expr = t.for_expr;
    d.tags.push_back(std::move(td));
  }
  return d;
}

// A year-folder table; its tags come from year_tags.h.
table_def year(std::string name, const std::vector<column>& cols, bool one_row = false,
               std::vector<table::changes> rows = {}) {
  // The empty tag list is a placeholder that make_year_tables replaces; tags passed here would be
  // overwritten by its last loop.
  return def(std::move(name), cols, {}, one_row, std::move(rows));
}

// Makes a one-character text column of each name, in the order given: {"b_pur", "incl_mul"} gives
// two columns of type C and width 1.
std::vector<column> flags(std::initializer_list<const char*> names) {
  std::vector<column> out;
  for (const char* n : names) out.push_back({n, 'C', 1});
  return out;
}

// Returns `a` followed by `b`. `a` is a copy, so the caller must assign the result back or the
// added columns are lost. T is worked out from `a` alone, so `b` may be a bare brace list, but a
// brace list as the first argument needs its type written out, as vat20 does. A column name
// present in both is not noticed here.
template <class T>
std::vector<T> join(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An inward expense bill: the bill, four lines (the suffix 2 to 4 repeats a line
// column), the cess, the ITC marks and a description per line.
std::vector<column> gstexp_columns() {
  std::vector<column> c = {{"gx_sno", 'N', 5},       {"gx_date", 'D'},      {"gx_inv", 'C', 16},
                           {"gx_invdt", 'D'},        {"gx_bc", 'C', 1},     {"gx_pcode", 'C', 4},
                           {"gx_pname", 'C', 60},    {"gx_gstin", 'C', 15}, {"gx_pos", 'C', 30},
                           {"gx_netamt", 'N', 12, 2}};
  // The empty suffix is the first line, so its columns are gx_expac and gx_hsn, the second line's
  // gx_expac2 and gx_hsn2, and no gx_expac1 exists. With these four lines of eight columns the
  // table has 10 + 32 + 3 + 4 = 49 columns.
  for (const char* k : {"", "2", "3", "4"}) {
    // A std::string is needed for the + below, as two character pointers cannot be added. One
    // digit is also all the room there is: gx_txbamt has nine characters, and a dbf column name
    // holds ten.
    const std::string s = k;
    // The tax amount is gst_amt, without the gx_ of its neighbours, so the third line's is
    // gst_amt3. Code that builds column names from a prefix and a suffix has to treat it apart.
    c.insert(c.end(), {{"gx_expac" + s, 'C', 4},
                       {"gx_expnm" + s, 'C', 60},
                       {"gx_hsn" + s, 'C', 12},
                       {"gx_qty" + s, 'N', 12, 3},
                       {"gx_unit" + s, 'C', 4},
                       {"gx_gstrt" + s, 'N', 5, 2},
                       {"gx_txbamt" + s, 'N', 11, 2},
                       {"gst_amt" + s, 'N', 11, 2}});
  }
  c.insert(c.end(), {{"addl_cess", 'N', 10, 2}, {"gx_itcdt", 'D'}, {"gx_ineli", 'C', 1}});
  // The descriptions are numbered from 1, unlike the line columns: gx_desc1 belongs with the
  // unsuffixed gx_expac, gx_desc2 with gx_expac2.
  for (const char* d : {"gx_desc1", "gx_desc2", "gx_desc3", "gx_desc4"}) c.push_back({d, 'C', 120});
  return c;
}

// Used for both vou_trn and lockvat, so a column added here reaches both and their layouts stay
// alike. The voucher number is six digits wide here and also in vou_mst, com_trn and vou_inv;
// widening it means changing all of them.
std::vector<column> vou_trn_columns() {
  // A number's width counts the point and any minus sign. vou_amt, N 14,2, leaves 14 - 2 - 1 = 11
  // places before the point, so it holds up to 99999999999.99, or ten digits when negative. A rate
  // of N 5,2 leaves two places and ends at 99.99.
  return {{"vou_date", 'D'},          {"vou_type", 'C', 2},       {"vou_no", 'N', 6},
          {"vou_acode", 'C', 4},      {"vou_dc", 'C', 1},         {"vou_amt", 'N', 14, 2},
          {"vou_desc", 'C', 72},      {"vou_tct", 'C', 1},        {"vou_sptag", 'C', 2},
          {"vou_fdt", 'D'},           {"vou_abc", 'C', 1},        {"vou_bno", 'C', 10},
          {"vou_ref", 'C', 20},       {"vou_bdt", 'D'},           {"vou_scode", 'C', 4},
          {"vou_supp", 'C', 4},       {"vou_rno", 'N', 5},        {"vou_cdtype", 'C', 1},
          {"vou_cdnum", 'N', 5},      {"vou_cleaon", 'D'},        {"vou_grno", 'C', 20},
          {"vou_tpt", 'C', 25},       {"vou_frtamt", 'N', 10, 2}, {"vou_sertax", 'C', 1},
          {"sale_form", 'C', 20},     {"vou_vat36", 'C', 10},     {"vou_desgd", 'C', 25},
          {"vou_qty", 'N', 10, 3},    {"vou_tdson", 'N', 12, 2},  {"vou_tdsrt", 'N', 5, 2},
          {"vou_tdsamt", 'N', 10, 2}, {"vou_edurt", 'N', 5, 2},   {"vou_eduamt", 'N', 10, 2},
          {"vou_serrt", 'N', 5, 2},   {"vou_seramt", 'N', 10, 2}, {"vou_tdsbk", 'C', 30},
          {"vou_tdsbkc", 'C', 10},    {"vou_tdsdt", 'D'},         {"vou_tdschl", 'C', 20},
          {"vou_enttax", 'N', 12, 2}, {"vou_excise", 'N', 12, 2}, {"vou_edu", 'N', 12, 2},
          {"vou_shcess", 'N', 12, 2}, {"vou_addl", 'N', 12, 2},   {"vou_icode", 'C', 4},
          {"vou_tax", 'C', 4},        {"vou_user", 'C', 20},      {"vou_grdt", 'D'},
          {"tdsdedpty", 'C', 4},      {"vou_ano", 'N', 10}};
}

// The commodity splits of vouchers, and the return lock's copy of them.
std::vector<column> com_trn_columns() {
  // com_vdt, com_type and com_vno have the types and widths of vou_date, vou_type and vou_no. Keep
  // them alike, or a voucher could have a number or type that its splits cannot hold.
  return {{"com_vdt", 'D'},         {"com_type", 'C', 2},    {"com_vno", 'N', 6},
          {"com_sptag", 'C', 2},    {"com_cmcd", 'C', 6},    {"com_cmnm", 'C', 50},
          {"com_ptycd", 'C', 4},    {"com_slcd", 'C', 4},    {"com_slname", 'C', 40},
          {"sale_amt", 'N', 12, 2}, {"vat_amt", 'N', 12, 2}, {"schgamt", 'N', 12, 2},
          {"com_name", 'C', 60},    {"com_desc", 'C', 60},   {"com_info", 'C', 1}};
}

// Builds the program folder's list for program_tables(). The tags given here are final, as no
// later step adds to them. No table has starting rows in this list: the administrator's row of
// sysinfo.ini is written by the installation.
std::vector<table_def> make_program_tables() {
  // org_code has the same width as in fin_year, whose key begins with it. org_efpswd takes its
  // width from protected_width, as ypswd in stamp and vat20pswd in setup do, so the three change
  // together.
  std::vector<column> company = {{"org_name", 'C', 40},
                                 {"org_add1", 'C', 40},
                                 {"org_add2", 'C', 40},
                                 {"org_add3", 'C', 40},
                                 {"org_state", 'C', 25},
                                 {"org_pin", 'C', 7},
                                 {"org_ph1", 'C', 25},
                                 {"org_ph2", 'C', 25},
                                 {"org_ph3", 'C', 60},
                                 {"org_place", 'C', 25},
                                 {"org_distt", 'C', 25},
                                 {"org_tin", 'C', 11},
                                 {"org_gstin", 'C', 15},
                                 {"org_pan", 'C', 10},
                                 {"org_tan", 'C', 10},
                                 {"org_sertax", 'C', 20},
                                 {"org_auth", 'C', 30},
                                 {"org_status", 'C', 25},
                                 {"org_range", 'C', 25},
                                 {"org_code", 'C', 8},
                                 {"org_stk", 'C', 1},
                                 {"org_cc", 'C', 4},
                                 {"org_efpswd", 'C', protected_width},
                                 {"org_assee", 'C', 20},
                                 {"org_regn", 'C', 20},
                                 {"org_comm", 'C', 30},
                                 {"org_div", 'C', 30},
                                 {"org_items", 'C', 50},
                                 {"org_dlno", 'C', 30},
                                 {"org_adhar", 'C', 12},
                                 {"org_pvt", 'C', 1},
                                 {"org_prn", 'C', 3}};
  // id_pass is sized by the constant for the stored form of a password; a narrower column could
  // not hold that form whole.
  std::vector<column> sysinfo = {{"id_name", 'C', 20}, {"id_pass", 'C', password_hash_width}};
  sysinfo =
      join(sysinfo, flags({"org_new", "org_mod", "org_del", "org_view", "org_inv", "org_mas",
                           "org_data", "org_rep", "org_tax", "org_fnl", "org_bord", "stk_show",
                           "org_inmod", "org_indel", "inv_salrep", "inv_purrep"}));
  // Columns of type L and D are written without a width because the type fixes it: one byte for a
  // logical value, eight for a date.
  std::vector<column> stamp = {
      {"lan", 'L'},          {"printer", 'C', 1},   {"vatqtr", 'C', 1},
      {"srch_type", 'C', 1}, {"srch_item", 'C', 1}, {"jvsave", 'C', 1},
      {"autoupdt", 'C', 1},  {"ymail", 'C', 60},    {"ypswd", 'C', protected_width},
      {"style", 'C', 10},    {"letter", 'C', 10},   {"srch_comm", 'C', 1}};
  stamp = join(stamp, flags({"partyadd", "partyph", "partytin", "partypan", "retailcomm",
                             "fil_comm", "fil_trad", "hp_vat", "stat_vtyp"}));
  // "sysinfo.ini" is the table's full name here, so find_table("sysinfo") finds nothing. The key
  // org_code+org_fy is always 8 + 9 = 17 characters, since text columns are padded with blanks,
  // and it keeps the years of one code together. stamp passes an empty tag list only to reach the
  // one_row argument.
  return {
      def("company", company, {{"org_name", "org_name"}}),
      def("fin_year",
          {{"org_code", 'C', 8}, {"org_fy", 'C', 9}, {"org_fdt", 'D'}, {"org_tdt", 'D'}},
          {{"org_key", "org_code+org_fy"}}),
      def("sysinfo.ini", sysinfo),
      def("stamp", stamp, {}, true),
  };
}

// Builds the year folder's list in three stages: the longer column lists, then the tables in one
// vector, then their tags. The order of the calls that extend a column list is the order of the
// columns in the table, so moving one changes the record layout.
std::vector<table_def> make_year_tables() {
  // am_code is four characters wide, as are vou_acode, mrt_acode and rec_ccode in the other
  // tables; a longer code here would not fit there. The widths of am_state, am_tin, country,
  // am_lsc and am_lglnm are repeated in master_widths().
  std::vector<column> actmst = {
      {"am_code", 'C', 4},      {"am_name", 'C', 60},    {"am_sub", 'C', 20},
      {"am_bank", 'C', 20},     {"am_add1", 'C', 60},    {"am_add2", 'C', 60},
      {"am_add3", 'C', 60},     {"am_town", 'C', 25},    {"am_state", 'C', 35},
      {"am_pin", 'C', 7},       {"am_ph_no", 'C', 25},   {"am_mobile", 'C', 25},
      {"am_faxno", 'C', 25},    {"am_email", 'C', 60},   {"am_cont", 'C', 30},
      {"cors_add1", 'C', 40},   {"cors_add2", 'C', 40},  {"cors_add3", 'C', 40},
      {"cors_add4", 'C', 40},   {"cors_add5", 'C', 40},  {"cors_add6", 'C', 40},
      {"country", 'C', 30},     {"am_type", 'C', 4},     {"am_natu", 'C', 30},
      {"am_sbar", 'N', 2},      {"am_tin", 'C', 15},     {"am_cst", 'C', 20},
      {"am_pan", 'C', 10},      {"am_lsc", 'C', 60},     {"am_gstindt", 'D'},
      {"am_lglnm", 'C', 70},    {"am_obal", 'N', 14, 2}, {"am_dc", 'C', 1},
      {"am_clbal", 'N', 14, 2}, {"am_tdr", 'N', 14, 2},  {"am_tcr", 'N', 14, 2},
      {"am_lybal", 'N', 14, 2}, {"am_lydc", 'C', 1},     {"am_crdays", 'N', 3},
      {"am_cdisc", 'N', 5, 2},  {"am_cddays", 'N', 3},   {"am_disc", 'N', 5, 2},
      {"am_tran", 'C', 25},     {"am_ms", 'C', 1},       {"am_agt", 'C', 25},
      {"am_beat", 'N', 3},      {"am_bsgrp", 'C', 20},   {"am_cmcd", 'C', 6},
      {"am_cmnm", 'C', 50},     {"am_tds", 'C', 1},      {"am_tdsper", 'N', 5, 2},
      {"am_prof", 'C', 20},     {"am_intt", 'N', 5, 2},  {"am_depr", 'N', 5, 2},
      {"am_dob", 'D'},          {"am_fname", 'C', 40},   {"am_itdist", 'C', 30},
      {"am_banknm", 'C', 40},   {"am_bad1", 'C', 40},    {"am_bad2", 'C', 40},
      {"am_bad3", 'C', 40},     {"am_pbank", 'C', 40},   {"am_pbkacno", 'C', 25},
      {"am_pbkifsc", 'C', 15},  {"select", 'C', 1},      {"notepad", 'M'},
      {"autoshow", 'C', 1},     {"am_sr", 'N', 5},       {"am_gstrt", 'N', 5, 2},
      {"am_hsn", 'C', 10},      {"am_lc", 'C', 1},       {"ag_comrcpt", 'N', 5, 2}};
  // Quantities are N 12,3, which leaves eight digits before the point, up to 99999999.999. Amounts
  // are N 12,2 with nine digits, two fewer than vou_amt has.
  std::vector<column> mr_trn = {
      {"mrt_num", 'N', 6},     {"mrt_date", 'D'},        {"mrt_type", 'C', 2},
      {"mrt_vr", 'C', 1},      {"mrt_io", 'C', 1},       {"mrt_acode", 'C', 4},
      {"mrt_icode", 'C', 4},   {"mrt_iname", 'C', 60},   {"mrt_qty", 'N', 12, 3},
      {"mrt_amt", 'N', 12, 2}, {"mrt_unit", 'C', 4},     {"mrt_ref", 'C', 10},
      {"mrt_refdt", 'D'},      {"mrt_stkdt", 'D'},       {"mrt_atype", 'C', 2},
      {"mrt_pur", 'N', 12, 3}, {"mrt_sale", 'N', 12, 3}, {"mrt_disc", 'N', 12, 2},
      {"mrt_bags", 'N', 8},    {"mrt_pack", 'N', 8},     {"mrt_stktag", 'C', 2},
      {"mrt_nart", 'C', 60}};
  // im_vr and im_num have the widths of id_vr and id_num in billdata, so a key of the letter and
  // STR(number,5) has six characters from either table: letter A and number 42 give "A", three
  // blanks and "42". Changing one width breaks that match. im_ro, N 6,2, runs from -99.99 to
  // 999.99.
  std::vector<column> billmst = {
      {"im_vr", 'C', 1},          {"im_num", 'N', 5},         {"im_date", 'D'},
      {"im_ccode", 'C', 4},       {"im_pty", 'C', 60},        {"im_ptyad1", 'C', 60},
      {"im_ptyad2", 'C', 60},     {"im_ptytown", 'C', 25},    {"im_sltype", 'C', 3},
      {"im_bc", 'C', 1},          {"im_grs_amt", 'N', 12, 2}, {"im_disc1", 'N', 5, 2},
      {"im_disc2", 'N', 5, 2},    {"im_dis1amt", 'N', 12, 2}, {"im_dis2amt", 'N', 12, 2},
      {"im_txb_amt", 'N', 12, 2}, {"im_tax", 'N', 5, 2},      {"im_taxamt", 'N', 12, 2},
      {"im_frtamt", 'N', 12, 2},  {"im_packing", 'N', 12, 2}, {"im_postage", 'N', 12, 2},
      {"im_ro", 'N', 6, 2},       {"im_net_amt", 'N', 12, 2}, {"im_agcode", 'C', 4},
      {"im_agt", 'C', 30},        {"im_grno", 'C', 20},       {"im_grdt", 'D'},
      {"im_tpt", 'C', 25},        {"im_vehicle", 'C', 15},    {"im_desti", 'C', 25},
      {"im_thru", 'C', 25},       {"im_pmark", 'C', 25},      {"im_order", 'C', 25},
      {"im_no_case", 'N', 6},     {"im_no_bags", 'N', 6},     {"im_wgt", 'N', 10, 3},
      {"im_note", 'C', 60},       {"im_form", 'C', 20},       {"im_ok", 'C', 1},
      {"im_totqty", 'N', 12, 3},  {"im_srnum", 'N', 5},       {"im_d1name", 'C', 15},
      {"im_d2name", 'C', 15},     {"im_d3name", 'C', 15}};
  std::vector<column> billdata = {
      {"id_vr", 'C', 1},      {"id_num", 'N', 5},    {"id_date", 'D'},
      {"id_ccode", 'C', 4},   {"id_icode", 'C', 4},  {"id_iname", 'C', 60},
      {"id_qty", 'N', 12, 3}, {"id_unit", 'C', 4},   {"id_rate", 'N', 10, 2},
      {"id_amt", 'N', 12, 2}, {"id_short", 'C', 10}, {"id_grpnm", 'C', 30},
      {"id_type", 'C', 3},    {"id_case", 'N', 6},   {"id_author", 'C', 20}};
  // Put together in steps because runs of one-character marks alternate with wider columns. Each
  // step must assign its result back to setup.
  std::vector<column> setup = {{"sdate", 'D'}, {"vou_page", 'C', 1}, {"line_spc", 'N', 2}};
  setup = join(setup, flags({"b_pur", "incl_mul"}));
  // Ten columns, each four characters wide like am_code in actmst.
  for (const char* a : {"tds_ac", "intt_ac", "intt_dep", "bc_pl", "bc_td", "ent_tax", "dep_ac",
                        "ded_ac1", "ded_ac2", "vat_trfcd"})
    setup.push_back({a, 'C', 4});
  setup = join(
      setup, {{"tds_rt", 'N', 5, 2}, {"goods1", 'C', 40}, {"goods2", 'C', 40}, {"stamp", 'C', 1}});
  setup = join(setup, flags({"addptynm", "bclose", "stop_yn", "sur_tax", "vat_add", "vat_err",
                             "vat_per", "vat_spc", "vat_tin", "vnochgyn"}));
  setup = join(setup, {{"ca_comp", 'C', 40}, {"ca_frn", 'C', 20}});
  setup = join(setup, flags({"mul_tax", "mul_taxp", "vatro", "lub_revse"}));
  setup = join(setup, {{"emobile", 'C', 15},
                       {"vat20pswd", 'C', protected_width},
                       {"sec_serv", 'C', 1},
                       {"chq_prev", 'C', 1},
                       {"vou_pcheck", 'C', 1},
                       {"gpamt", 'N', 12, 2}});
  std::vector<column> rec = {
      {"rec_no", 'N', 6},      {"rec_pay", 'C', 1},    {"rec_type", 'C', 1},
      {"rec_date", 'D'},       {"rec_ccode", 'C', 4},  {"rec_amt", 'N', 12, 2},
      {"rec_reb", 'N', 12, 2}, {"rec_rebac", 'C', 4},  {"rec_num", 'N', 6},
      {"rec_name", 'C', 35},   {"rec_add1", 'C', 35},  {"rec_add2", 'C', 35},
      {"rec_add3", 'C', 35},   {"rec_chqno", 'C', 15}, {"rec_dpcode", 'C', 4},
      {"rec_nart", 'C', 60},   {"rec_cs", 'C', 1}};
  // r_no and r_date have the types of rec_no and rec_date in rec_mst, and r_bno the width of
  // vou_bno in vou_trn. Widening a number on one side means widening it on the other.
  std::vector<column> rec_det = {{"r_no", 'N', 6},  {"r_pcode", 'C', 4}, {"r_bno", 'C', 10},
                                 {"r_abc", 'C', 1}, {"r_pbdt", 'D'},     {"r_amt", 'N', 12, 2},
                                 {"r_rp", 'C', 1},  {"r_date", 'D'}};
  std::vector<column> vat15 = {{"quarter", 'C', 10}};
  // Gives amount1 to amount9. With the quarter, the eight columns joined next and the 35 of
  // vat15_payment_columns(), the table has 53 columns.
  for (int i = 1; i <= 9; ++i) vat15.push_back({"amount" + std::to_string(i), 'N', 14, 2});
  // The single itc_bf here is a column apart from itc_bf1 to itc_bf3, which come with the payment
  // columns.
  vat15 = join(vat15, {{"itc_bf", 'N', 14, 2},
                       {"otx_bf", 'N', 14, 2},
                       {"job_amt", 'N', 14, 2},
                       {"job_amt1", 'N', 14, 2},
                       {"job_itc", 'N', 14, 2},
                       {"job_rev", 'N', 14, 2},
                       {"job_rev1", 'N', 14, 2},
                       {"vat_note", 'C', 60}});
  // Taken from the function that other code can call too, so the template's table and such a
  // caller work from one list.
  vat15 = join(vat15, vat15_payment_columns());
  std::vector<column> ser_tax = {{"acode", 'C', 4}, {"aname", 'C', 60}};
  // Three groups of four columns: srcode, srname, srrt and sr_ro, then the same with sc and ed.
  // Only the last name of a group has an underscore. The rates are N 6,2 and reach 999.99, where
  // the N 5,2 rates elsewhere stop at 99.99.
  for (const char* p : {"sr", "sc", "ed"})
    ser_tax = join(ser_tax, {{std::string(p) + "code", 'C', 4},
                             {std::string(p) + "name", 'C', 60},
                             {std::string(p) + "rt", 'N', 6, 2},
                             {std::string(p) + "_ro", 'C', 1}});

  // setup is the one table here made with a blank row, and actmst the one with a starting row, the
  // cash account. Its code comes from a shared constant and must fit the four characters of
  // am_code; its 13 just fits am_sbar, which is two digits wide.
  std::vector<table_def> tables = {
      year("actmst", actmst, false,
           // The cash account, under the nature "Cash Balances" (13th of the natures).
           {{{"am_code", std::string(cash_account_code)},
             {"am_name", std::string(cash_account_name)},
             {"am_type", "1002"},
             {"am_natu", "Cash Balances"},
             {"am_sbar", 13}}}),
      year("vou_mst", {{"vm_date", 'D'}, {"vm_type", 'C', 2}, {"vm_no", 'N', 6}}),
      year("vou_trn", vou_trn_columns()),
      year("mr_trn", mr_trn),
      year("items", {{"item_code", 'C', 4},
                     {"item_desc", 'C', 60},
                     {"item_short", 'C', 10},
                     {"item_grpcd", 'C', 4},
                     {"item_grpnm", 'C', 30},
                     {"item_unit", 'C', 4},
                     {"item_size", 'C', 10},
                     {"item_rate", 'N', 10, 2},
                     {"item_oqty", 'N', 12, 3},
                     {"item_add", 'N', 12, 3},
                     {"item_sale", 'N', 12, 3},
                     {"item_cls", 'N', 12, 3},
                     {"item_min", 'N', 10, 3},
                     {"item_cval", 'N', 12, 2}}),
      year("grp_mst", {{"group_code", 'C', 4}, {"group_name", 'C', 30}}),
      year("agtmst", {{"agt_code", 'C', 4},
                      {"agt_name", 'C', 40},
                      {"agt_intt", 'N', 5, 2},
                      {"agt_phone", 'C', 25},
                      {"agt_ad1", 'C', 40},
                      {"station", 'C', 25},
                      {"op_bal", 'N', 12, 2},
                      {"cr_db", 'C', 1}}),
      year("tpt_mast", {{"tpt_name", 'C', 40}}),
      year("setup", setup, true),
      year(
          "invsetup",
          {{"sl_code", 'C', 3},  {"sl_name", 'C', 40}, {"sale_ac", 'C', 4},   {"tax_rt", 'N', 5, 2},
           {"tax_code", 'C', 4}, {"prn_tax", 'C', 20}, {"round_tax", 'C', 1}, {"round_inv", 'C', 1},
           {"r_code", 'C', 4},   {"pack_tax", 'C', 1}, {"packing", 'C', 4},   {"postage", 'C', 4},
           {"d_code", 'C', 4},   {"b_copies", 'N', 1}, {"sale_nm", 'C', 40},  {"ro_nm", 'C', 40},
           {"fr_nm", 'C', 40},   {"po_nm", 'C', 40},   {"pk_nm", 'C', 40},    {"ot_info", 'C', 1}}),
      year("vatsetup", {{"ac_code", 'C', 4},
                        {"ac_name", 'C', 60},
                        {"type", 'C', 4},
                        {"vat_rate", 'N', 5, 2},
                        {"vat_code", 'C', 4},
                        {"group", 'C', 30},
                        {"group_code", 'C', 3},
                        {"tax_incl", 'C', 1},
                        {"form", 'C', 10},
                        {"info", 'C', 1},
                        {"ex_ac", 'C', 4},
                        {"edu_ac", 'C', 4},
                        {"sh_ac", 'C', 4},
                        {"vat_cmcd", 'C', 6},
                        {"vat_cmnm", 'C', 50},
                        {"com_info", 'C', 1},
                        {"ex_info", 'C', 1}}),
      year("billmst", billmst),
      year("billdata", billdata),
      year("rec_mst", rec),
      year("rec_det", rec_det),
      year("cd_note", {{"cd_type", 'C', 1},
                       {"cd_num", 'N', 5},
                       {"cd_date", 'D'},
                       {"pcode", 'C', 4},
                       {"cd_amt", 'N', 12, 2},
                       {"cd_desc", 'C', 60}}),
      year("com_trn", com_trn_columns()),
      year("vou_inv", {{"vou_idate", 'D'},
                       {"vou_itype", 'C', 2},
                       {"vou_ino", 'N', 6},
                       {"vou_bn", 'N', 10},
                       {"vou_iamt", 'N', 12, 2},
                       {"vou_rate", 'N', 5, 2},
                       {"vou_inv", 'C', 10},
                       {"vou_iabc", 'C', 1},
                       {"vou_sub", 'C', 4}}),
      year("lock", {{"type", 'C', 4}, {"lsdate", 'D'}, {"ledate", 'D'}}),
      year("stdnar", {{"sn_code", 'C', 8}, {"sn_name", 'C', 60}}),
      year("lgr_type", {{"type", 'C', 4}, {"particular", 'C', 40}, {"order", 'N', 2}}),
      year("com_dty",
           {{"cm_code", 'C', 6}, {"cm_name", 'C', 50}, {"td_code", 'C', 6}, {"td_name", 'C', 50}}),
      year("trade", {{"comm_code", 'C', 6},
                     {"comm_name", 'C', 50},
                     {"trad_code", 'C', 6},
                     {"trad_name", 'C', 50}}),
      year("hsn_sac", {{"hsn_code", 'C', 10}, {"hsn_item", 'C', 200}}),
      year("gp_mast", {{"gp_name", 'C', 40}, {"gp_code", 'C', 4}}),
      year("ser_tax", ser_tax),
      year("chqmst", {{"bcode", 'C', 4},
                      {"bname", 'C', 40},
                      {"bk_acode", 'C', 4},
                      {"bk_name", 'C', 40},
                      {"bk_acno", 'C', 25},
                      {"bk_stamp", 'C', 40},
                      {"bk_auth", 'C', 40},
                      {"bk_post", 'C', 1}}),
      year("chqdet", {{"dbcode", 'C', 4},
                      {"dbkname", 'C', 40},
                      {"pcode", 'C', 4},
                      {"pdesc", 'C', 60},
                      {"pamt", 'N', 12, 2},
                      {"pchqno", 'N', 10},
                      {"pdate", 'D'},
                      {"vno", 'N', 6}}),
      year("challan", challan_columns()),
      year("vat15", vat15),
      year("vat20", join(std::vector<column>{{"quarter", 'C', 10},
                                             {"amount1", 'N', 14, 2},
                                             {"amount2", 'N', 14, 2}},
                         vat20_figure_columns())),
      year("vat15stk", {{"quarter", 'C', 10},
                        {"item_code", 'C', 4},
                        {"qty", 'N', 12, 3},
                        {"amount", 'N', 14, 2}}),
      year("lockvat", vou_trn_columns()),
      year("lockcom", com_trn_columns()),
      year("gstexp", gstexp_columns()),
      year("rcmdata", {{"rcm_no", 'N', 6}, {"rcm_date", 'D'}}),
      year("fbt_mast", {{"fbt_name", 'C', 40}, {"fbt_code", 'C', 4}}),
  };
  // Each table's tags as re-indexing builds them on a folder without the series
  // switch, on the table's own columns and the tables of this list.
  auto listed = [&](std::string_view name) {
    // Searches the local vector and not find_table(), which would call year_tables() again while
    // its static list is still being built. Both names are upper-cased, so case does not matter.
    const std::string n = base::upper(name);
    for (const auto& d : tables)
      if (base::upper(d.name) == n) return true;
    return false;
  };
  // Must run after the vector is complete, because template_tags can ask through listed() whether
  // another table exists; tags worked out while the list was growing would depend on the order of
  // its entries. A width of 0 stands for a column the table lacks. The result replaces d.tags and
  // is not added to it.
  for (auto& d : tables)
    d.tags = template_tags(
        d.name, [&](std::string_view c) { return d.layout.width(c) != 0; }, listed);
  return tables;
}

}  // namespace

// Gives 35 columns: six groups of four for the payments, nine amounts and two one-character marks.
std::vector<column> vat15_payment_columns() {
  std::vector<column> cols;
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    // The suffix runs over whole groups, so chall_no1, date1, bank1 and br_code1 stand together
    // before chall_no2. Swapping the loops would keep the names but change the order of the
    // columns.
    cols = join(cols, {{"chall_no" + n, 'C', 10},
                       {"date" + n, 'D'},
                       {"bank" + n, 'C', 20},
                       {"br_code" + n, 'C', 10}});
  }
  for (const char* n : {"pnotvat", "notvat", "notpur", "itc_bf1", "itc_bf2", "itc_bf3", "itc_non1",
                        "itc_non2", "itc_non3"})
    cols.push_back({n, 'N', 14, 2});
  cols.push_back({"adj_ret", 'C', 1});
  cols.push_back({"pay_xls", 'C', 1});
  return cols;
}

// These eight amounts follow quarter, amount1 and amount2 in vat20, which makes 11 columns. notpur
// occurs in vat15 as well, with the same type, but the two are separate columns of separate
// tables.
std::vector<column> vat20_figure_columns() {
  std::vector<column> cols;
  for (const char* n : {"itcbf", "ritcbf", "otcbf", "lnovat", "novat", "notpur", "claim", "stkvat"})
    cols.push_back({n, 'N', 14, 2});
  return cols;
}

std::vector<column> challan_columns() {
  std::vector<column> cols = {{"sno", 'N', 2},       {"frm_dt", 'D'},  {"to_dt", 'D'},
                              {"district", 'C', 20}, {"ward", 'C', 2}, {"disp_no", 'C', 10}};
  // N 10,2 leaves seven digits before the point, so each of these eight amounts ends at
  // 9999999.99. cst, added after them as N 12,2, has room for nine.
  for (const char* n : {"tax_amt", "add_amt", "penalty", "intt", "other", "net_amt", "p10", "p90"})
    cols.push_back({n, 'N', 10, 2});
  cols.push_back({"cst", 'N', 12, 2});
  return cols;
}

// Lists columns of actmst with the width each needs. The same widths stand in make_year_tables, so
// change both places together, or a table made new and one widened from this list would differ.
// The longest state name quoted below has 34 characters and fits the 35 of am_state.
const std::vector<width_mend>& master_widths() {
  static const std::vector<width_mend> w = {
      {"actmst", {"am_state", 'C', 35}},  // "Dadra & Nagar Haveli & Daman & Diu"
      {"actmst", {"am_tin", 'C', 15}},    // a TRN of 15 digits
      {"actmst", {"country", 'C', 30}},  {"actmst", {"am_lsc", 'C', 60}},
      {"actmst", {"am_lglnm", 'C', 70}},  // as the TDS returns take it
  };
  return w;
}

// The list is built at the first call, so static objects elsewhere can use it whatever the order
// in which they are set up. C++ lets one thread build it while others wait, and a build that
// throws is tried again at the next call.
const std::vector<table_def>& program_tables() {
  static const std::vector<table_def> t = make_program_tables();
  return t;
}

// Built like program_tables(). Nothing that make_year_tables calls may come back here before the
// list is finished.
const std::vector<table_def>& year_tables() {
  static const std::vector<table_def> t = make_year_tables();
  return t;
}

// Finds a definition by name in any case: "ACTMST" gives actmst. The program tables are searched
// first and would win if a name stood in both lists. An unknown or empty name gives nullptr, as
// does a table missing from both lists, such as STKIN, so callers must test the result.
const table_def* find_table(std::string_view name) {
  std::string n = base::upper(name);
  // Both addresses are taken before the loop starts, so the first call builds both lists even when
  // the name is a program table's.
  for (const auto* list : {&program_tables(), &year_tables()})
    for (const auto& d : *list)
      if (base::upper(d.name) == n) return &d;
  return nullptr;
}

}  // namespace vemo::data
