// The GST setup generator on a fresh year of the template.
#include "setup/gstupdt.h"

#include <gtest/gtest.h>

#include <map>

#include "base/text.h"
#include "support/files.h"
#include "year.h"

namespace vemo::setup {
namespace {

using base::decimal;
using table::area;
using table::value;

// The tax rows the defaults give, in list order: name, type, category, SGST,
// CGST, IGST and the names of the three tax heads.
struct expected_row {
  // Rates are held as text and parsed by decimal::parse, so 0.125 is compared as a decimal and not
  // as a binary fraction. An empty head name means that the row must have neither a name nor a
  // code for that tax.
  const char *name, *type, *group_code, *sgst, *cgst, *igst, *sgst_head, *cgst_head, *igst_head;
};
// Within the state the rate is split in halves over SGST and CGST, so 5% gives 2.5 and 2.5 with
// heads named by the half or the whole rate as listed; central rows put the whole rate in IGST.
// Purchase rows named UN-REGD. have zero rates and no heads even where the name gives a rate. The
// order is that of the proposal list, in which sale and purchase rows are mixed.
constexpr expected_row default_rows[] = {
    {"SALE GST T/FREE REGD. (WITHIN STATE)", "Sale", "GFR", "0", "0", "0", "", "", ""},
    {"SALE GST T/FREE UN-REGD. (WITHIN STATE)", "Sale", "GFU", "0", "0", "0", "", "", ""},
    {"SALE GST 5% REGD.(WITHIN STATE)", "Sale", "GTR", "2.5", "2.5", "0", "SGST OUTPUT 5%",
     "CGST OUTPUT 5%", ""},
    {"SALE GST 5% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "2.5", "2.5", "0", "SGST OUTPUT 5%",
     "CGST OUTPUT 5%", ""},
    {"SALE GST 12% REGD.(WITHIN STATE)", "Sale", "GTR", "6", "6", "0", "SGST OUTPUT 12%",
     "CGST OUTPUT 12%", ""},
    {"SALE GST 12% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "6", "6", "0", "SGST OUTPUT 12%",
     "CGST OUTPUT 12%", ""},
    {"SALE GST 18% REGD.(WITHIN STATE)", "Sale", "GTR", "9", "9", "0", "SGST OUTPUT 18%",
     "CGST OUTPUT 18%", ""},
    {"SALE GST 18% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "9", "9", "0", "SGST OUTPUT 18%",
     "CGST OUTPUT 18%", ""},
    {"SALE GST 28% REGD.(WITHIN STATE)", "Sale", "GTR", "14", "14", "0", "SGST OUTPUT 28%",
     "CGST OUTPUT 28%", ""},
    {"SALE GST 28% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "14", "14", "0", "SGST OUTPUT 28%",
     "CGST OUTPUT 28%", ""},
    {"SALE GST 40% REGD.(WITHIN STATE)", "Sale", "GTR", "20", "20", "0", "SGST OUTPUT 40%",
     "CGST OUTPUT 40%", ""},
    {"SALE GST 40% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "20", "20", "0", "SGST OUTPUT 40%",
     "CGST OUTPUT 40%", ""},
    {"SALE GST 40% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "40", "", "", "IGST OUTPUT 40%"},
    {"SALE GST 40% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "40", "", "", "IGST OUTPUT 40%"},
    {"PURCHASE GST 40% (WITHIN STATE)", "Purc", "GTR", "20", "20", "0", "SGST INPUT 40%",
     "CGST INPUT 40%", ""},
    {"PURCHASE GST 40% (CENTRAL)", "Purc", "GTC", "0", "0", "40", "", "", "IGST INPUT 40%"},
    {"SALE GST T/FREE REGD.(CENTRAL)", "Sale", "GFC", "0", "0", "0", "", "", ""},
    {"SALE GST T/FREE UN-REGD.(CENTRAL)", "Sale", "GFN", "0", "0", "0", "", "", ""},
    {"SALE GST 5% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "5", "", "", "IGST OUTPUT 5%"},
    {"SALE GST 5% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "5", "", "", "IGST OUTPUT 5%"},
    {"SALE GST 12% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "12", "", "", "IGST OUTPUT 12%"},
    {"SALE GST 12% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "12", "", "", "IGST OUTPUT 12%"},
    {"SALE GST 18% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "18", "", "", "IGST OUTPUT 18%"},
    {"SALE GST 18% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "18", "", "", "IGST OUTPUT 18%"},
    {"SALE GST 28% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "28", "", "", "IGST OUTPUT 28%"},
    {"SALE GST 28% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "28", "", "", "IGST OUTPUT 28%"},
    {"PURCHASE T/FREE REGD. (WITHIN STATE)", "Purc", "GFR", "0", "0", "0", "", "", ""},
    {"PURCHASE UN-REGD. (WITHIN STATE)", "Purc", "GFU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 5% REGD.(WITHIN STATE)", "Purc", "GTR", "2.5", "2.5", "0", "SGST INPUT 5%",
     "CGST INPUT 5%", ""},
    {"PURCHASE GST 5% UN-REGD.(WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 12% (WITHIN STATE)", "Purc", "GTR", "6", "6", "0", "SGST INPUT 12%",
     "CGST INPUT 12%", ""},
    {"PURCHASE GST 12% UN-REGD. (WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 18% (WITHIN STATE)", "Purc", "GTR", "9", "9", "0", "SGST INPUT 18%",
     "CGST INPUT 18%", ""},
    {"PURCHASE GST 18% UN-REGD.(WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 28% (WITHIN STATE)", "Purc", "GTR", "14", "14", "0", "SGST INPUT 28%",
     "CGST INPUT 28%", ""},
    {"PURCHASE GST 28% UN-REGD.(WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST T/FREE REGD.(CENTRAL)", "Purc", "GFC", "0", "0", "0", "", "", ""},
    {"PURCHASE GST T/FREE UN-REGD.(CENTRAL)", "Purc", "GFN", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 5% (CENTRAL)", "Purc", "GTC", "0", "0", "5", "", "", "IGST INPUT 5%"},
    {"PURCHASE GST 5% UN-REGD.(CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 12% (CENTRAL)", "Purc", "GTC", "0", "0", "12", "", "", "IGST INPUT 12%"},
    {"PURCHASE GST 12% UN-REGD.(CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 18% (CENTRAL)", "Purc", "GTC", "0", "0", "18", "", "", "IGST INPUT 18%"},
    {"PURCHASE GST 18% UN-REGD.(CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 28% (CENTRAL)", "Purc", "GTC", "0", "0", "28", "", "", "IGST INPUT 28%"},
    {"PURCHASE GST 28% UN-REGD. (CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
    {"SALE GST 0.25% REGD.(WITHIN STATE)", "Sale", "GTR", "0.125", "0.125", "0",
     "SGST OUTPUT 0.125%", "CGST OUTPUT 0.125%", ""},
    {"SALE GST 0.25% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "0.125", "0.125", "0",
     "SGST OUTPUT 0.125%", "CGST OUTPUT 0.125%", ""},
    {"SALE GST 0.25% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "0.25", "", "", "IGST OUTPUT 0.25%"},
    {"SALE GST 0.25% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "0.25", "", "",
     "IGST OUTPUT 0.25%"},
    {"PURCHASE GST 0.25% REGD.(WITHIN STATE)", "Purc", "GTR", "0.125", "0.125", "0",
     "SGST INPUT 0.125%", "CGST INPUT 0.125%", ""},
    {"PURCHASE GST 0.25% UN-REGD.(WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 0.25% (CENTRAL)", "Purc", "GTC", "0", "0", "0.25", "", "", "IGST INPUT 0.25%"},
    {"PURCHASE GST 0.25% UN-REGD.(CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
    {"SALE GST 3% REGD.(WITHIN STATE)", "Sale", "GTR", "1.5", "1.5", "0", "SGST OUTPUT 1.5%",
     "CGST OUTPUT 1.5%", ""},
    {"SALE GST 3% UN-REGD.(WITHIN STATE)", "Sale", "GTU", "1.5", "1.5", "0", "SGST OUTPUT 1.5%",
     "CGST OUTPUT 1.5%", ""},
    {"SALE GST 3% REGD.(CENTRAL)", "Sale", "GTC", "0", "0", "3", "", "", "IGST OUTPUT 3%"},
    {"SALE GST 3% UN-REGD.(CENTRAL)", "Sale", "GTN", "0", "0", "3", "", "", "IGST OUTPUT 3%"},
    {"PURCHASE GST 3% REGD.(WITHIN STATE)", "Purc", "GTR", "1.5", "1.5", "0", "SGST INPUT 1.5%",
     "CGST INPUT 1.5%", ""},
    {"PURCHASE GST 3% UN-REGD.(WITHIN STATE)", "Purc", "GTU", "0", "0", "0", "", "", ""},
    {"PURCHASE GST 3% (CENTRAL)", "Purc", "GTC", "0", "0", "3", "", "", "IGST INPUT 3%"},
    {"PURCHASE GST 3% UN-REGD.(CENTRAL)", "Purc", "GTN", "0", "0", "0", "", "", ""},
};

// Trailing blanks are cut so that a padded field compares equal to a plain literal. Leading blanks
// stay.
std::string col(const area& a, const char* c) { return base::rtrim(a.get(c).text()); }

// GoogleTest builds a new fixture for each test, so each starts with its own year and its own
// proposal list. The list is shared by the runs inside one test, and a run writes the account
// codes it gave back into it.
class gstupdt_test : public ::testing::Test {
 protected:
  gstupdt_test() : y("vemo_gstupdt") {}
  // An area that is already open is returned as it stands, with its record position, filter and
  // order. The tests rely on this when they call go_top through one use and then read or replace
  // through the next.
  area& use(const char* t) { return y.s->find(t) ? *y.s->find(t) : y.s->use(t); }
  void add_account(const std::string& code, const std::string& name, const char* type = "1002") {
    use("actmst").append(
        {{"am_code", value(code)}, {"am_name", value(name)}, {"am_type", value(type)}});
  }
  // emplace keeps the first code met for a name, so a later account of the same name does not
  // replace it. Names are compared with case and leading blanks intact.
  std::map<std::string, std::string> codes_by_name() {
    std::map<std::string, std::string> m;
    use("actmst").scan([&](area& a) { m.emplace(col(a, "am_name"), col(a, "am_code")); });
    return m;
  }
  gstupdt_result run(const gstupdt_options& o = {}) { return run_gstupdt(*y.s, list, o, y.msg); }
  testing::setup_year y;
  std::vector<proposal> list = proposals();
};

// With the default marks, 151 proposals less the 24 of types SR and SP give 127 accounts. Of
// these, 62 have a tax row, 32 for sales and 30 for purchases; the other 65 are tax heads and the
// reverse-charge head.
TEST_F(gstupdt_test, the_defaults_on_a_fresh_year_give_the_standard_setup) {
  add_account("0001", "CASH");
  add_account("0147", "SUNDRY PARTY", "1004");
  // The letter code must not count when the highest code is sought: numbering goes on from 0147,
  // so the first new account is 0148.
  add_account("A005", "LETTER CODED");
  // The record count before the run tells where the new accounts begin, whatever the year already
  // held.
  const uint32_t held = use("actmst").reccount();
  ASSERT_EQ(list.size(), 151u);
  const gstupdt_result r = run();
  EXPECT_EQ(r.accounts, 127);
  EXPECT_EQ(r.sale_rows, 32);
  EXPECT_EQ(r.purchase_rows, 30);
  EXPECT_EQ(r.sale_types, 4);
  EXPECT_TRUE(y.msg.alerts().empty());

  // Accounts numbered after the highest code, in list order, with their natures.
  const std::map<std::string, std::tuple<const char*, const char*, int>> natures = {
      {"GR", {"1600", "Sales", 8}},           {"GP", {"1500", "Purchases", 7}},
      {"PI", {"1500", "Purchases", 7}},       {"OV", {"0606", "Output Vat", 12}},
      {"OR", {"0606", "Output Vat", 12}},     {"IV", {"1007", "Vat Input", 16}},
      {"RP", {"0603", "Sundry Payables", 11}}};
  area& act = use("actmst");
  // The area may be the one the run had open, and a filter left on it could hide records from the
  // checks below.
  act.clear_filter();
  ASSERT_EQ(act.reccount(), held + 127);
  // Two counters run side by side: r_no is the record number in the table and next is the account
  // code. They start apart, since the codes follow the highest code and not the number of records.
  uint32_t r_no = held + 1;
  int next = 148;
  std::string rcm;
  for (const proposal& p : list) {
    // These entries are unmarked by default and get no account. Leaving before go keeps both
    // counters in place, so the next marked entry is still matched with the next record.
    if (p.type == "SR" || p.type == "SP") {
      EXPECT_EQ(p.actcode, "") << p.aname;
      continue;
    }
    SCOPED_TRACE(p.aname);
    act.go(r_no++);
    const std::string code = base::padl(std::to_string(next++), 4, '0');
    EXPECT_EQ(col(act, "am_code"), code);
    EXPECT_EQ(p.actcode, code);
    EXPECT_EQ(col(act, "am_name"), p.aname);
    // at throws for a type that has no entry in the map, so a proposal of a new type fails here
    // until its nature is added.
    const auto& [type, natu, sbar] = natures.at(p.type);
    EXPECT_EQ(col(act, "am_type"), type);
    EXPECT_EQ(col(act, "am_natu"), natu);
    EXPECT_EQ(act.get("am_sbar").number(), decimal(sbar));
    EXPECT_EQ(act.get("am_obal").number(), decimal(0));
    // Kept for the end of the test, where rev_tax in the setup row must hold this same code.
    if (p.type == "RP") rcm = code;
  }

  // Tax rows, row by row.
  const auto codes = codes_by_name();
  area& vat = use("vatsetup");
  ASSERT_EQ(vat.reccount(), 62u);
  // The sale rows first, then the purchase rows, each in list order.
  std::vector<const expected_row*> order;
  // Two passes over the table give the order of the records. For example, the two 40% purchase
  // rows are entries 15 and 16 of the table, but after the 32 sale rows they are expected as
  // records 33 and 34.
  for (const char* t : {"Sale", "Purc"})
    for (const expected_row& e : default_rows)
      if (std::string(e.type) == t) order.push_back(&e);
  uint32_t v_no = 1;
  for (const expected_row* row : order) {
    const expected_row& e = *row;
    SCOPED_TRACE(e.name);
    vat.go(v_no++);
    EXPECT_EQ(col(vat, "ac_name"), e.name);
    // The row must point to the account made under the same name, which ties the tax rows to the
    // accounts of this run.
    EXPECT_EQ(col(vat, "ac_code"), codes.at(e.name));
    EXPECT_EQ(col(vat, "type"), e.type);
    EXPECT_EQ(col(vat, "vatgst1"), "G");
    EXPECT_EQ(col(vat, "info"), "N");
    EXPECT_EQ(col(vat, "ro_vat"), std::string(e.type) == "Sale" ? "Y" : "N");
    EXPECT_EQ(col(vat, "group_code"), e.group_code);
    // The group text is only required to be filled; its code is what the line above checks
    // exactly.
    EXPECT_FALSE(col(vat, "group").empty());
    EXPECT_EQ(vat.get("v_sgstrt").number(), decimal::parse(e.sgst));
    EXPECT_EQ(vat.get("v_cgstrt").number(), decimal::parse(e.cgst));
    EXPECT_EQ(vat.get("v_igstrt").number(), decimal::parse(e.igst));
    // Each pair has the common start of two field names: v_sgst with nm gives v_sgstnm, the name
    // of the head, and with cd gives v_sgstcd, its account code.
    const std::pair<const char*, const char*> heads[] = {
        {"v_sgst", e.sgst_head}, {"v_cgst", e.cgst_head}, {"v_igst", e.igst_head}};
    for (const auto& [c, h] : heads) {
      EXPECT_EQ(col(vat, (std::string(c) + "nm").c_str()), h) << c;
      // Testing the first character keeps an empty head name away from at, which would throw for
      // it; the code must then be blank too.
      EXPECT_EQ(col(vat, (std::string(c) + "cd").c_str()), *h ? codes.at(h) : "") << c;
    }
    EXPECT_EQ(col(vat, "v_agstcd"), "");
  }

  area& inv = use("invsetup");
  ASSERT_EQ(inv.reccount(), 4u);
  // The columns are sl_code, sl_name, inv_vr, sc and gs. In inv_vr a G goes with the registered
  // types and a U with the unregistered ones; in sc an S goes with the types in the state and a C
  // with the central ones.
  const char* types[][5] = {{"GTX", "GOODS SALE IN STATE REGD.DEALER", "G", "S", "G"},
                            {"GTU", "GOODS SALE IN STATE UN-REGD.DEALER", "U", "S", "G"},
                            {"GTC", "GOODS SALE CENTRAL REGD.DEALER", "G", "C", "G"},
                            {"GTN", "GOODS SALE CENTRAL UN-REGD.DEALER", "U", "C", "G"}};
  for (uint32_t i = 0; i < 4; ++i) {
    inv.go(i + 1);
    EXPECT_EQ(col(inv, "sl_code"), types[i][0]);
    EXPECT_EQ(col(inv, "sl_name"), types[i][1]);
    EXPECT_EQ(col(inv, "inv_vr"), types[i][2]);
    EXPECT_EQ(col(inv, "sc"), types[i][3]);
    EXPECT_EQ(col(inv, "gs"), types[i][4]);
    EXPECT_EQ(col(inv, "vatgst"), "G");
    EXPECT_EQ(col(inv, "sale_ac"), "");
    // Three fields are checked in one comparison: round_inv is Y, round_tax is N and ot_info is Y.
    EXPECT_EQ(col(inv, "round_inv") + col(inv, "round_tax") + col(inv, "ot_info"), "YNY");
    EXPECT_EQ(inv.get("b_copies").number(), decimal(3));
    EXPECT_EQ(col(inv, "r_code") + col(inv, "ro_prn"), "") << "an empty table lends no charges";
  }
  area& setup = use("setup");
  setup.go_top();
  EXPECT_EQ(col(setup, "rev_tax"), rcm);

  // A second run, in the same screen or a new one, changes no byte.
  y.s->close_all();
  // The tables are closed first, so that what is read from the disk is their finished state and
  // not one with a table still open.
  const auto before = testing::files_below(y.year);
  // This run takes the list that already carries the codes from the first run, while the one after
  // it starts from new proposals without codes. Both must find everything in place.
  const gstupdt_result again = run();
  EXPECT_EQ(again.accounts + again.sale_rows + again.purchase_rows + again.sale_types, 0);
  list = proposals();
  run();
  y.s->close_all();
  const auto after = testing::files_below(y.year);
  ASSERT_EQ(before.size(), after.size());
  // Equal counts together with a lookup of every earlier path show that no file was added, lost or
  // changed.
  for (const auto& [path, bytes] : before) EXPECT_TRUE(after.at(path) == bytes) << path;
}

TEST_F(gstupdt_test, existing_accounts_and_rows_are_kept_and_named_heads_found) {
  add_account("0011", "sale gst 5% regd.(within state)");  // case differs: no match
  add_account("0012", "  SGST OUTPUT 5%  ", "1004");       // trimmed name matches
  add_account("0013", "CGST OUTPUT 5%", "1004");           // unmarked below, but exists
  add_account("0014", "REVERSE CHARGE RECOVERABLE", "0603");
  add_account("0015", "PURCHASE GST 5% (CENTRAL)", "1500");
  // rev_tax is filled beforehand with a code other than that of the reverse-charge account 0014,
  // so the check at the end can tell a kept value from a replaced one.
  use("setup").go_top();
  use("setup").replace("rev_tax", value("0099"));
  // A purchase row of the same name but another code blocks the new one.
  use("vatsetup")
      .append({{"ac_code", value("0777")},
               {"ac_name", value("PURCHASE GST 5% (CENTRAL)")},
               {"vatgst1", value("G")}});
  // One of the two unmarked heads exists as an account and the other does not, which gives the two
  // outcomes checked below: a code for CGST and a blank one for IGST.
  for (proposal& p : list)
    if (p.aname == "CGST OUTPUT 5%" || p.aname == "IGST OUTPUT 5%") p.yn = "N";
  const gstupdt_result r = run({.goods_types = false});
  // The three found are 0012, 0014 and 0015, which leaves 122 to be made. 0013 exists as well but
  // is already counted among the unmarked, and 0011 does not match because of its case.
  EXPECT_EQ(r.accounts, 127 - 2 - 3) << "two unmarked, three found";
  EXPECT_EQ(r.sale_types, 0);
  // One less than the default 30, because the row with code 0777 holds the name although its
  // account is not 0015.
  EXPECT_EQ(r.purchase_rows, 29);
  EXPECT_FALSE(r.rev_tax);

  area& act = use("actmst");
  // seek looks the value up in the current order, so the order by account code has to be set
  // first.
  act.set_order("act_code");
  ASSERT_TRUE(act.seek(value("0012")));
  EXPECT_EQ(col(act, "am_type"), "1004") << "an existing head keeps its nature";
  const auto codes = codes_by_name();
  EXPECT_NE(codes.at("SALE GST 5% REGD.(WITHIN STATE)"), "0011");
  EXPECT_EQ(codes.count("IGST OUTPUT 5%"), 0u);

  std::map<std::string, uint32_t> rows;
  area& vat = use("vatsetup");
  // The first record of a name is kept, so a second row of the same name would not show here; the
  // count of 29 above is what rules it out.
  vat.scan([&](area& a) { rows.emplace(col(a, "ac_name"), a.recno()); });
  vat.go(rows.at("SALE GST 5% REGD.(WITHIN STATE)"));
  EXPECT_EQ(col(vat, "v_sgstcd"), "0012");
  EXPECT_EQ(col(vat, "v_cgstcd"), "0013") << "an unmarked head that exists gives its code";
  EXPECT_EQ(col(vat, "v_cgstnm"), "CGST OUTPUT 5%");
  vat.go(rows.at("SALE GST 5% REGD.(CENTRAL)"));
  EXPECT_EQ(col(vat, "v_igstcd"), "") << "an unmarked head that does not exist stays blank";
  // The row still names the head it would use, even though there is no account code to go with it.
  EXPECT_EQ(col(vat, "v_igstnm"), "IGST OUTPUT 5%");
  vat.go(rows.at("PURCHASE GST 5% (CENTRAL)"));
  EXPECT_EQ(col(vat, "ac_code"), "0777");
  vat.go(rows.at("PURCHASE GST 5% UN-REGD.(WITHIN STATE)"));
  // The category still tells an unregistered taxed purchase, but the row has no rate and no head.
  EXPECT_EQ(col(vat, "group_code"), "GTU");
  EXPECT_EQ(vat.get("v_sgstrt").number(), decimal(0));
  EXPECT_EQ(col(vat, "v_sgstcd") + col(vat, "v_sgstnm"), "");
  use("setup").go_top();
  EXPECT_EQ(col(use("setup"), "rev_tax"), "0099");
}

TEST_F(gstupdt_test, a_sale_row_of_the_code_blocks_and_sale_types_take_the_last_rows_charges) {
  add_account("0001", "SALE GST 18% REGD.(WITHIN STATE)", "1600");
  // This row has the account code but no name, so it is the code that blocks the new sale row. The
  // rate of 6 differs from the 9 a new row would get and shows whether the row was rewritten.
  use("vatsetup").append({{"ac_code", value("0001")}, {"v_sgstrt", value(decimal(6))}});
  use("invsetup").append({{"sl_code", value("GTX")}, {"vatgst", value("V")}});
  // This is the last row of the table before the run, and the charges of the new types are taken
  // from it.
  use("invsetup")
      .append({{"sl_code", value("ABC")},
               {"vatgst", value("G")},
               {"r_code", value("0001")},
               {"ro_prn", value("R/Off")},
               {"foc_prn", value("Add Freight")}});
  // This marks the entries that are blank by default too, so the run makes their accounts as well:
  // 151 less the one that exists gives 150.
  mark_all(list, true);
  const gstupdt_result r = run({.goods_types = true, .service_types = true});
  EXPECT_EQ(r.accounts, 150);
  // With the blocked row there are 52 sale entries, 20 more than the 32 under the default marks.
  EXPECT_EQ(r.sale_rows, 51);
  // Three goods types remain once GTX is blocked, and the service types add four more.
  EXPECT_EQ(r.sale_types, 7) << "a VAT-era GTX blocks the GST one";
  area& vat = use("vatsetup");
  vat.go(1);
  EXPECT_EQ(vat.get("v_sgstrt").number(), decimal(6)) << "untouched";
  area& inv = use("invsetup");
  ASSERT_EQ(inv.reccount(), 9u);
  // Records 1 and 2 are the rows added above, so the seven made by the run are 3 to 9.
  for (uint32_t i = 3; i <= 9; ++i) {
    inv.go(i);
    SCOPED_TRACE(col(inv, "sl_code"));
    EXPECT_EQ(col(inv, "r_code"), "0001");
    EXPECT_EQ(col(inv, "ro_prn") + "|" + col(inv, "foc_prn"), "R/Off|Add Freight");
  }
  inv.go(9);
  // The last row is the service type STN, whose gs is S where the goods types have G.
  EXPECT_EQ(col(inv, "sl_code") + col(inv, "gs"), "STNS");
}

TEST_F(gstupdt_test, marks_and_the_proposal_list) {
  int blank = 0;
  for (const proposal& p : list) blank += p.yn.empty();
  // These are the entries that mark_all has to fill as well: 151 less 24 leaves the 127 accounts
  // of a default run.
  EXPECT_EQ(blank, 24);
  EXPECT_EQ(list[121].aname, "SGST OUTPUT 0.125%");
  // The head is named by the half it collects, 0.125%, while tax holds the whole rate of 0.25.
  EXPECT_EQ(list[121].tax, decimal::parse("0.25"));
  mark_all(list, false);
  for (const proposal& p : list) EXPECT_EQ(p.yn, "N");
  // With N on every entry no account is made, though the options are the default ones.
  EXPECT_EQ(run().accounts, 0);
  mark_all(list, true);
  for (const proposal& p : list) EXPECT_EQ(p.yn, "Y");
}

TEST_F(gstupdt_test, past_9999_the_run_stops_and_keeps_the_accounts_made) {
  // Nine codes of four digits are left after 9990, from 9991 to 9999, so the tenth account cannot
  // be numbered.
  add_account("9990", "HIGH");
  const gstupdt_result r = run();
  EXPECT_TRUE(r.codes_exhausted);
  EXPECT_EQ(r.accounts, 9);
  // The accounts come before the tax rows and sale types, so a run that stops while numbering has
  // written none of these.
  EXPECT_EQ(r.sale_rows + r.purchase_rows + r.sale_types, 0);
  // This check ends the test if it fails, since the next line reads the first alert.
  ASSERT_EQ(y.msg.alerts().size(), 1u);
  EXPECT_EQ(y.msg.alerts()[0], gstupdt_codes_out);
  area& act = use("actmst");
  act.go(act.reccount());
  EXPECT_EQ(col(act, "am_code"), "9999");
  EXPECT_EQ(use("vatsetup").reccount(), 0u);
}

}  // namespace
}  // namespace vemo::setup
