// The e-invoice document member by member over a table of bills, and every
// document of the table against the published schema (mended by the script).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "edocs/einvoice/document.h"
#include "edocs/einvoice/json_text.h"
#include "schema_check.h"
#include "strict_schema.h"
#include "support/temp_folder.h"

namespace vemo::edocs {
namespace {

using json = nlohmann::ordered_json;
using base::decimal;

decimal d(const char* s) { return decimal::parse(s); }

einv_line line(const char* taxable, const char* sgst, const char* cgst, const char* igst,
               const char* rate_each) {
  einv_line l;
  l.iname = "COPPER WIRE";
  l.idesc = "2 MM";
  l.hsn = "7408.11";
  l.unit = "KGS";
  l.qty = d("10.000");
  l.rate = d(rate_each);
  l.taxable = d(taxable);
  l.sgstamt = d(sgst);
  l.cgstamt = d(cgst);
  l.igstamt = d(igst);
  if (!l.igstamt.is_zero())
    l.igstrt = d("18.000");
  else
    l.sgstrt = l.cgstrt = d("9.000");
  return l;
}

// A bill within the state: one line of 1000.00 at 9 + 9 percent.
einv_source within_state() {
  einv_source s;
  s.company = {"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "", "", "2024-2025"};
  s.bill.vr = "G";
  s.bill.num = 57;
  s.bill.date = base::date(2024, 11, 5);
  s.bill.pos = "03-PUNJAB";
  s.bill.net_amt = d("1180.00");
  s.lines = {line("1000.00", "90.00", "90.00", "0", "100.000")};
  auto& f = s.fields;
  f.bill_no = "G57/2024-2025";
  f.seller_loc = "LUDHIANA";
  f.seller_pin = "141001";
  f.seller_state = "03-Punjab";
  f.buyer_gstin = "03AABCR1718E1ZL";
  f.buyer_name = "BETA METALS";
  f.buyer_addr = "GT ROAD";
  f.buyer_loc = "JALANDHAR";
  f.buyer_state = "03-PUNJAB";
  f.buyer_pin = "144001";
  return s;
}

einv_source between_states() {
  einv_source s = within_state();
  s.bill.pos = "27-MAHARASHTRA";
  s.fields.buyer_gstin = "27AAPFU0939F1ZV";
  s.fields.buyer_state = "27-MAHARASHTRA";
  s.fields.buyer_pin = "400001";
  s.lines = {line("1000.00", "0", "0", "180.00", "100.000")};
  return s;
}

struct doc_case {
  const char* name;
  std::function<void(einv_source&)> change;
  std::function<void(const json&)> check;
};

json item(const json& j, size_t i) { return j["ItemList"][i]; }

const std::vector<doc_case>& cases() {
  static const std::vector<doc_case> c = {
      {"packing_within_state",
       [](einv_source& s) {
         s.bill.packing = d("100.00");
         s.bill.pk_gstrt = d("18.00");
         s.bill.pk_gsttax = d("18.00");
       },
       [](const json& j) {
         EXPECT_EQ(j["ValDtls"]["AssVal"].dump(), "1100");
         EXPECT_EQ(j["ValDtls"]["CgstVal"].dump(), "99");
         EXPECT_EQ(j["ValDtls"]["SgstVal"].dump(), "99");
         json p = item(j, 1);
         EXPECT_EQ(p.dump(),
                   R"({"SlNo":"2","IsServc":"N","HsnCd":"48191090","Qty":1,"FreeQty":0,)"
                   R"("Unit":"OTH","UnitPrice":100,"TotAmt":100,"Discount":0,"PreTaxVal":100,)"
                   R"("AssAmt":100,"GstRt":18,"IgstAmt":0,"CgstAmt":9,"SgstAmt":9,"CesRt":0,)"
                   R"("CesAmt":0,"CesNonAdvlAmt":0,"StateCesRt":0,"StateCesAmt":0,)"
                   R"("StateCesNonAdvlAmt":0,"OthChrg":0,"TotItemVal":118})");
       }},
      {"freight_between_states_before_packing",
       [](einv_source& s) {
         s = between_states();
         s.bill.frtamt = d("500.00");
         s.bill.frt_gstrt = d("18.00");
         s.bill.frt_gsttax = d("90.00");
         s.bill.packing = d("100.00");
         s.bill.pk_gstrt = d("18.00");
         s.bill.pk_gsttax = d("18.00");
       },
       [](const json& j) {
         EXPECT_EQ(j["ValDtls"]["IgstVal"].dump(), "288");
         EXPECT_EQ(j["ValDtls"]["CgstVal"].dump(), "0");
         EXPECT_EQ(item(j, 1)["HsnCd"], "996792");
         EXPECT_EQ(item(j, 1)["IsServc"], "Y");
         EXPECT_EQ(item(j, 1)["IgstAmt"].dump(), "90");
         EXPECT_EQ(item(j, 1)["SlNo"], "2");
         EXPECT_EQ(item(j, 2)["HsnCd"], "48191090");
         EXPECT_EQ(item(j, 2)["IgstAmt"].dump(), "18");
         EXPECT_EQ(j["BuyerDtls"]["Pos"], "27");
       }},
      {"odd_paisa_of_a_charge",
       [](einv_source& s) {
         s.bill.packing = d("100.00");
         s.bill.pk_gstrt = d("5.00");
         s.bill.pk_gsttax = d("5.01");
       },
       [](const json& j) {
         EXPECT_EQ(item(j, 1)["SgstAmt"].dump(), "2.51");
         EXPECT_EQ(item(j, 1)["CgstAmt"].dump(), "2.5");
       }},
      {"other_charges",
       [](einv_source& s) {
         s.bill.frtamt = d("200.00");
         s.bill.tcsamt = d("50.00");
         s.bill.postage = d("10.00");
       },
       [](const json& j) {
         EXPECT_EQ(j["ValDtls"]["OthChrg"].dump(), "260");
         EXPECT_EQ(j["ValDtls"]["Discount"].dump(), "0");
         EXPECT_EQ(j["ItemList"].size(), 1u);
       }},
      {"negative_freight_with_gst_lowers_the_lines_of_its_rate",
       [](einv_source& s) {
         s.lines.push_back(line("3000.00", "270.00", "270.00", "0", "300.000"));
         s.lines.push_back(line("500.00", "12.50", "12.50", "0", "50.000"));
         s.lines.back().sgstrt = s.lines.back().cgstrt = d("2.500");
         s.bill.frtamt = d("-100.00");
         s.bill.frt_gstrt = d("18.00");
         s.bill.frt_gsttax = d("-18.00");
         s.bill.net_amt = d("5127.00");
       },
       [](const json& j) {
         EXPECT_EQ(j["ItemList"].size(), 3u);  // no negative item
         EXPECT_EQ(item(j, 0)["AssAmt"].dump(), "975");
         EXPECT_EQ(item(j, 0)["Discount"].dump(), "25");
         EXPECT_EQ(item(j, 0)["SgstAmt"].dump(), "87.75");
         EXPECT_EQ(item(j, 1)["AssAmt"].dump(), "2925");
         EXPECT_EQ(item(j, 1)["CgstAmt"].dump(), "263.25");
         EXPECT_EQ(item(j, 2)["AssAmt"].dump(), "500");  // another rate: untouched
         EXPECT_EQ(j["ValDtls"]["AssVal"].dump(), "4400");
         EXPECT_EQ(j["ValDtls"]["Discount"].dump(), "0");
         EXPECT_EQ(j["ValDtls"]["SgstVal"].dump(), "363.5");
         EXPECT_EQ(j["ValDtls"]["CgstVal"].dump(), "363.5");
         EXPECT_EQ(j["ValDtls"]["TotInvVal"].dump(), "5127");
         EXPECT_EQ(testing::einvoice_sum_problems(j.dump()), std::vector<std::string>{});
       }},
      {"negative_packing_with_igst_between_states",
       [](einv_source& s) {
         s.bill.pos = "27-MAHARASHTRA";
         s.fields.buyer_gstin = "27AAPFU0939F1ZV";
         s.fields.buyer_state = "27-MAHARASHTRA";
         s.fields.buyer_pin = "400001";
         s.lines = {line("1000.00", "0", "0", "180.00", "100.000")};
         s.bill.packing = d("-500.00");
         s.bill.pk_gstrt = d("18.00");
         s.bill.pk_gsttax = d("-90.00");
         s.bill.net_amt = d("590.00");
       },
       [](const json& j) {
         EXPECT_EQ(item(j, 0)["IgstAmt"].dump(), "90");
         EXPECT_EQ(j["ValDtls"]["IgstVal"].dump(), "90");
         EXPECT_EQ(j["ValDtls"]["AssVal"].dump(), "500");
         EXPECT_EQ(j["ValDtls"]["TotInvVal"].dump(), "590");
         EXPECT_EQ(testing::einvoice_sum_problems(j.dump()), std::vector<std::string>{});
       }},
      {"export_with_igst_charges_follow_the_lines",
       [](einv_source& s) {
         s.fields.supply = supply_type::exp_igst;
         s.lines = {line("1000.00", "0", "0", "180.00", "100.000")};
         s.bill.frtamt = d("500.00");
         s.bill.frt_gstrt = d("18.00");
         s.bill.frt_gsttax = d("90.00");
       },
       [](const json& j) {
         EXPECT_EQ(item(j, 1)["IgstAmt"].dump(), "90");
         EXPECT_EQ(item(j, 1)["CgstAmt"].dump(), "0");
         EXPECT_EQ(j["ValDtls"]["IgstVal"].dump(), "270");
       }},
      {"export_without_igst_charges_untaxed",
       [](einv_source& s) {
         s.fields.supply = supply_type::exp_no_igst;
         s.lines = {line("1000.00", "0", "0", "0", "100.000")};
         s.bill.frtamt = d("500.00");
         s.bill.frt_gstrt = d("18.00");
       },
       [](const json& j) {
         EXPECT_EQ(item(j, 1)["TotItemVal"].dump(), "500");
         EXPECT_EQ(j["ValDtls"]["CgstVal"].dump(), "0");
         EXPECT_EQ(j["ValDtls"]["IgstVal"].dump(), "0");
       }},
      {"negative_postage_is_discount", [](einv_source& s) { s.bill.postage = d("-10.00"); },
       [](const json& j) {
         EXPECT_EQ(j["ValDtls"]["Discount"].dump(), "10");
         EXPECT_EQ(j["ValDtls"]["OthChrg"].dump(), "0");
       }},
      {"round_off_negative", [](einv_source& s) { s.bill.ro = d("-0.40"); }, nullptr},
      {"round_off_positive", [](einv_source& s) { s.bill.ro = d("0.30"); }, nullptr},
      {"units_hsn_and_quotes",
       [](einv_source& s) {
         s.company.add2 = "NEAR CLOCK TOWER";
         s.company.add3 = "CIVIL LINES";
         s.fields.buyer_name = "O\"BRIEN & SONS\\ LTD";
         std::vector<einv_line> ls;
         for (const char* u : {"PC", "DZ.", "CASE", "KGS", "XYZ", "", "SQ", "kgs"}) {
           einv_line l = line("250.50", "0.25", "0.25", "0", "25.050");
           l.unit = u;
           l.sgstrt = l.cgstrt = d("2.500");
           ls.push_back(l);
         }
         ls[0].iname = "\"BEST\" O'NEIL";
         ls[0].idesc = "A\\B";
         ls[1].hsn = "9983.11";
         ls[2].taxable = d("250.00");
         ls[3].taxable = d("0.50");
         s.lines = ls;
       },
       [](const json& j) {
         std::vector<std::string> units;
         for (const auto& i : j["ItemList"]) units.push_back(i["Unit"]);
         EXPECT_EQ(units, (std::vector<std::string>{"PCS", "DOZ", "BOX", "KGS", "OTH", "OTH", "OTH",
                                                    "OTH"}));
         EXPECT_EQ(item(j, 0)["PrdDesc"], "BEST ONEIL AB");
         EXPECT_EQ(item(j, 0)["HsnCd"], "740811");
         EXPECT_EQ(item(j, 0)["IsServc"], "N");
         EXPECT_EQ(item(j, 1)["IsServc"], "Y");
         EXPECT_EQ(item(j, 0)["TotAmt"].dump(), "250.5");
         // The gross is unit price x quantity; the discount takes it to the taxable value.
         EXPECT_EQ(item(j, 0)["Discount"].dump(), "0");
         EXPECT_EQ(item(j, 2)["TotAmt"].dump(), "250.5");
         EXPECT_EQ(item(j, 2)["Discount"].dump(), "0.5");
         EXPECT_EQ(item(j, 2)["AssAmt"].dump(), "250");
         EXPECT_EQ(item(j, 3)["TotAmt"].dump(), "250.5");
         EXPECT_EQ(item(j, 3)["Discount"].dump(), "250");
         EXPECT_EQ(item(j, 3)["AssAmt"].dump(), "0.5");
         EXPECT_EQ(item(j, 0)["GstRt"].dump(), "5");
         EXPECT_EQ(j["BuyerDtls"]["LglNm"], "OBRIEN & SONS\\ LTD");
         EXPECT_EQ(j["SellerDtls"]["Addr2"], "NEAR CLOCK TOWER CIVIL LINES");
       }},
      {"export_without_igst",
       [](einv_source& s) {
         s.bill.vr = "P";
         s.fields.supply = supply_type::exp_no_igst;
         s.fields.buyer_gstin = "URP";
         s.fields.buyer_pin = "999999";
         s.fields.buyer_state = "96-OTHER COUNTRIES";
         s.lines[0].sgstamt = s.lines[0].cgstamt = decimal();
         s.lines[0].sgstrt = s.lines[0].cgstrt = decimal();
       },
       [](const json& j) {
         EXPECT_EQ(j["TranDtls"]["SupTyp"], "EXPWOP");
         EXPECT_EQ(j["BuyerDtls"]["Gstin"], "URP");
         EXPECT_EQ(j["BuyerDtls"]["Pos"], "96");
         EXPECT_EQ(j["BuyerDtls"]["Stcd"], "96");
         EXPECT_EQ(j["BuyerDtls"]["Pin"].dump(), "999999");
         EXPECT_FALSE(j.contains("ExpDtls"));
       }},
      {"inclusive_line",
       [](einv_source& s) {
         s.bill.incl = true;
         s.lines[0].taxable = d("100.00");
         s.lines[0].qty = d("3.000");
         einv_line zero = s.lines[0];
         zero.qty = decimal();
         s.lines.push_back(zero);
       },
       [](const json& j) {
         EXPECT_EQ(item(j, 0)["UnitPrice"].dump(), "33.333");
         EXPECT_EQ(item(j, 0)["TotAmt"].dump(), "100");
         EXPECT_EQ(item(j, 0)["Qty"].dump(), "3");
         EXPECT_EQ(item(j, 1)["UnitPrice"].dump(), "0");
       }},
      {"despatch_and_ship_to_with_reverse_charge",
       [](einv_source& s) {
         s.bill.rev_chg = true;
         auto& f = s.fields;
         f.dsp_name = "ALPHA GODOWN";
         f.dsp_add1 = "FOCAL POINT";
         f.dsp_loc = "LUDHIANA";
         f.dsp_state = "03-PUNJAB";
         f.dsp_pin = "141010";
         f.shp_name = "GAMMA SITE";
         f.shp_add1 = "PLOT 4";
         f.shp_add2 = "PHASE 2";
         f.shp_loc = "MOHALI";
         f.shp_state = "03-PUNJAB";
         f.shp_pin = "160055";
       },
       [](const json& j) {
         EXPECT_EQ(j["TranDtls"]["RegRev"], "Y");
         EXPECT_EQ(j["DispDtls"].dump(),
                   R"({"Nm":"ALPHA GODOWN","Addr1":"FOCAL POINT","Loc":"LUDHIANA",)"
                   R"("Pin":141010,"Stcd":"3"})");
         EXPECT_EQ(j["ShipDtls"].dump(),
                   R"({"LglNm":"GAMMA SITE","Addr1":"PLOT 4","Addr2":"PHASE 2",)"
                   R"("Loc":"MOHALI","Pin":160055,"Stcd":"3"})");
       }},
      {"eway_with_transporter",
       [](einv_source& s) {
         auto& f = s.fields;
         f.eway = true;
         f.tpt_gstin = "03AABCR1718E1ZL";
         f.tpt_name = "SPEED CARRIERS";
         f.grno = "GR-12";
         f.grdt = base::date(2024, 11, 6);
         f.distance = "085";
         f.vehicle = "PB10AB1234";
         f.mode = 1;
       },
       [](const json& j) {
         EXPECT_EQ(j["EwbDtls"].dump(),
                   R"({"TransId":"03AABCR1718E1ZL","TransName":"SPEED CARRIERS",)"
                   R"("TransDocNo":"GR-12","TransDocDt":"06/11/2024","Distance":85,)"
                   R"("VehNo":"PB10AB1234","VehType":"R","TransMode":"1"})");
       }},
      {"eway_vehicle_only",
       [](einv_source& s) {
         s.fields.eway = true;
         s.fields.vehicle = "PB10AB1234";
         s.fields.mode = 3;
         s.fields.distance = "0";
       },
       [](const json& j) {
         EXPECT_EQ(j["EwbDtls"].dump(),
                   R"({"Distance":0,"VehNo":"PB10AB1234","VehType":"R","TransMode":"3"})");
       }},
  };
  return c;
}

std::string write_doc(const einv_source& s, doc_shape shape) { return einv_document(s, shape); }

TEST(einvoice_document, members_of_a_plain_bill) {
  json j = json::parse(write_doc(within_state(), doc_shape::api));
  std::vector<std::string> top;
  for (auto& [k, v] : j.items()) top.push_back(k);
  EXPECT_EQ(top, (std::vector<std::string>{"Version", "TranDtls", "DocDtls", "SellerDtls",
                                           "BuyerDtls", "ValDtls", "ItemList"}));
  EXPECT_EQ(j["TranDtls"].dump(),
            R"({"TaxSch":"GST","SupTyp":"B2B","IgstOnIntra":"N","RegRev":"N"})");
  EXPECT_EQ(j["DocDtls"].dump(), R"({"Typ":"INV","No":"G57/2024-2025","Dt":"05/11/2024"})");
  EXPECT_EQ(j["SellerDtls"].dump(),
            R"({"Gstin":"03AAPFU0939F1ZV","LglNm":"ALPHA TRADERS","TrdNm":"ALPHA TRADERS",)"
            R"("Addr1":"12 MALL ROAD","Loc":"LUDHIANA","Pin":141001,"Stcd":"3"})");
  EXPECT_EQ(j["BuyerDtls"].dump(),
            R"({"Gstin":"03AABCR1718E1ZL","LglNm":"BETA METALS","TrdNm":"BETA METALS",)"
            R"("Pos":"3","Stcd":"3","Addr1":"GT ROAD","Loc":"JALANDHAR","Pin":144001})");
  EXPECT_EQ(j["ValDtls"].dump(),
            R"({"AssVal":1000,"IgstVal":0,"CgstVal":90,"SgstVal":90,"CesVal":0,"StCesVal":0,)"
            R"("Discount":0,"OthChrg":0,"RndOffAmt":0,"TotInvVal":1180,"TotInvValFc":0})");
  EXPECT_EQ(item(j, 0)["Qty"].dump(), "10");
  EXPECT_EQ(item(j, 0)["UnitPrice"].dump(), "100");
  EXPECT_EQ(item(j, 0)["TotItemVal"].dump(), "1180");
}

TEST(einvoice_document, table_of_bills) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    einv_source s = within_state();
    c.change(s);
    std::string text = write_doc(s, doc_shape::api);
    if (c.check) c.check(json::parse(text));
  }
}

TEST(einvoice_document, round_off_keeps_its_decimals) {
  for (auto [ro, shown] : {std::pair{"-0.40", "-0.40"},
                           {"0.30", "0.30"},
                           {"0", "0"},
                           {"1.00", "1"},
                           {"0.35", "0.35"}}) {
    einv_source s = within_state();
    s.bill.ro = d(ro);
    std::string text = write_doc(s, doc_shape::api);
    EXPECT_NE(text.find(std::string("\"RndOffAmt\":") + shown + ","), std::string::npos) << ro;
  }
}

TEST(einvoice_document, number_form) {
  for (auto [v, scale, out] : {std::tuple{"250.50", 2, "250.5"},
                               {"250.00", 2, "250"},
                               {"0.50", 2, "0.5"},
                               {"0.05", 2, "0.05"},
                               {"18.000", 3, "18"},
                               {"-2.50", 2, "-2.5"},
                               {"33.3333", 3, "33.333"},
                               {"-0.001", 2, "0"}})
    EXPECT_EQ(json_number(d(v), scale), out) << v;
  EXPECT_EQ(json_quote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  EXPECT_EQ(state_code("07-Delhi"), "7");
  EXPECT_EQ(state_code("27AAPFU0939F1ZV"), "27");
  EXPECT_EQ(state_code("*"), "0");
}

TEST(einvoice_document, both_shapes_begin_and_end_with_their_brackets) {
  std::string upload = write_doc(within_state(), doc_shape::upload);
  std::string api = write_doc(within_state(), doc_shape::api);
  EXPECT_EQ(upload.front(), '[');
  EXPECT_EQ(upload.back(), ']');
  EXPECT_EQ(api.front(), '{');
  EXPECT_EQ(api.back(), '}');
  EXPECT_EQ(upload, "[" + api + "]");
}

TEST(einvoice_document, refusals) {
  struct refusal {
    const char* name;
    std::function<void(einv_source&)> change;
    const char* message_part;
  };
  const std::vector<refusal> table = {
      {"no_item", [](einv_source& s) { s.lines.clear(); }, "no line"},
      {"long_number", [](einv_source& s) { s.fields.bill_no = "GA12345/2024-2025"; }, "Bill No."},
      {"number_from_zero", [](einv_source& s) { s.fields.bill_no = "057"; }, "Bill No."},
      {"distance_text", [](einv_source& s) { s.fields.distance = "12 KM"; }, "Only Numeric"},
      {"buyer_state_on_no_list", [](einv_source& s) { s.fields.buyer_gstin = "URP"; },
       "BETA METALS"},
      {"place_of_supply_on_no_list", [](einv_source& s) { s.bill.pos = "ATLANTIS"; },
       "place of supply"},
      {"despatch_state_on_no_list",
       [](einv_source& s) {
         s.fields.dsp_name = "GODOWN";
         s.fields.dsp_pin = "141010";
         s.fields.dsp_state = "*";
       },
       "GODOWN"},
      {"charge_tax_without_igst",
       [](einv_source& s) {
         s.fields.supply = supply_type::exp_no_igst;
         s.bill.frtamt = d("500.00");
         s.bill.frt_gstrt = d("18.00");
         s.bill.frt_gsttax = d("90.00");
       },
       "Exp Without Igst"},
      {"negative_freight_at_a_rate_of_no_line",
       [](einv_source& s) {
         s.bill.frtamt = d("-100.00");
         s.bill.frt_gstrt = d("5.00");
         s.bill.frt_gsttax = d("-5.00");
         s.bill.net_amt = d("1075.00");
       },
       "freight of -100.00 at 5.00 % GST"},
      {"negative_packing_beyond_the_lines",
       [](einv_source& s) {
         s.bill.packing = d("-1500.00");
         s.bill.pk_gstrt = d("18.00");
         s.bill.pk_gsttax = d("-270.00");
       },
       "packing of -1500.00"},
  };
  for (const auto& r : table) {
    einv_source s = within_state();
    r.change(s);
    try {
      write_doc(s, doc_shape::api);
      ADD_FAILURE() << r.name << " was written";
    } catch (const base::failure& e) {
      EXPECT_NE(std::string(e.what()).find(r.message_part), std::string::npos) << r.name;
    }
  }
  // A taxed charge alone makes an item.
  einv_source s = within_state();
  s.lines.clear();
  s.bill.frtamt = d("500.00");
  s.bill.frt_gstrt = d("18.00");
  s.bill.frt_gsttax = d("90.00");
  EXPECT_NO_THROW(write_doc(s, doc_shape::api));
}

TEST(einvoice_document, checks_of_the_form_fields) {
  struct check_case {
    const char* name;
    std::function<void(einv_fields&)> change;
    std::string stop;
    std::vector<std::string> notices;
  };
  const std::vector<check_case> table = {
      {"buyer_state", [](einv_fields& f) { f.buyer_state = ""; }, "Party State Empty", {}},
      {"seller_state", [](einv_fields& f) { f.seller_state = " "; }, "Party State Empty", {}},
      {"locations",
       [](einv_fields& f) { f.seller_loc = f.buyer_loc = ""; },
       "",
       {"Party Seller Place Empty", "Buyers Location Empty"}},
      {"seller_pin", [](einv_fields& f) { f.seller_pin = ""; }, "Party Pincode Empty", {}},
      {"seller_pin_text",
       [](einv_fields& f) { f.seller_pin = "14100A"; },
       "Party Pincode Empty",
       {}},
      {"buyer_pin", [](einv_fields& f) { f.buyer_pin = ""; }, "Buyer Pincode Empty", {}},
      {"buyer_pin_five",
       [](einv_fields& f) { f.buyer_pin = "14400"; },
       "Buyer Pin Code Empty ",
       {}},
      {"despatch_pin",
       [](einv_fields& f) { f.dsp_name = "GODOWN"; },
       "Despatch Pin Code Empty ",
       {}},
      {"despatch_name",
       [](einv_fields& f) { f.dsp_pin = "141010"; },
       "Despatch Name Empty (at least 3 characters)",
       {}},
      {"ship_pin", [](einv_fields& f) { f.shp_name = "SITE"; }, "Ship To Pin Code Empty ", {}},
      {"ship_name",
       [](einv_fields& f) { f.shp_pin = "160055"; },
       "Ship To Name Empty (at least 3 characters)",
       {}},
      {"vehicle_16",
       [](einv_fields& f) {
         f.eway = true;
         f.vehicle = "PB10AB1234567890";
       },
       "Vehicle No Not Exceed then 15 Words",
       {}},
      {"no_transport",
       [](einv_fields& f) { f.eway = true; },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No",
       {}},
      {"distance_text", [](einv_fields& f) { f.distance = "1O"; }, "Only Numeric ", {}},
  };
  for (const auto& c : table) {
    einv_fields f = within_state().fields;
    c.change(f);
    einv_checked r = check_fields(f);
    EXPECT_EQ(r.stop, c.stop) << c.name;
    EXPECT_EQ(r.notices, c.notices) << c.name;
  }
  einv_fields f = within_state().fields;
  f.eway = true;
  f.vehicle = "PB10AB1234";
  EXPECT_EQ(check_fields(f).stop, "");
  EXPECT_EQ(f.distance, "0");
}

TEST(einvoice_document, every_document_validates_against_the_schema) {
  auto dir = testing::fresh_folder("einv_schema");
  std::vector<std::string> files, expected;
  auto put = [&](const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(path);
  };
  for (const auto& c : cases()) {
    einv_source s = within_state();
    c.change(s);
    put(std::string(c.name) + ".json", write_doc(s, doc_shape::api));
    expected.push_back("ok " + files.back());
    EXPECT_EQ(testing::einvoice_problems(write_doc(s, doc_shape::api)), std::vector<std::string>{})
        << c.name;
    put(std::string(c.name) + "_upload.json", write_doc(s, doc_shape::upload));
    expected.push_back("ok " + files.back());
  }
  // The mended schema is a real one: what it must refuse, it refuses.
  std::string good = write_doc(within_state(), doc_shape::api);
  std::string five = good;
  five.replace(five.find("\"740811\""), 8, "\"74081\"");
  put("five_digit_hsn.json", five);
  std::string long_no = good;
  long_no.replace(long_no.find("G57/2024-2025"), 13, "GA12345/2024-2025");
  put("long_number.json", long_no);
  auto lines = testing::validate_einvoices(files);
  ASSERT_EQ(lines.size(), files.size()) << "the schema script did not run";
  for (size_t i = 0; i + 2 < files.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
  EXPECT_TRUE(lines[files.size() - 2].starts_with("bad ")) << lines[files.size() - 2];
  EXPECT_TRUE(lines[files.size() - 1].starts_with("bad ")) << lines[files.size() - 1];
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::edocs
