// The e-invoice document of sale credit and debit notes, member by member over
// a table of notes, each validated against schema 1.1.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "edocs/einvoice/document.h"
#include "schema_check.h"
#include "support/temp_folder.h"

namespace vemo::edocs {
namespace {

using json = nlohmann::ordered_json;
using base::decimal;

decimal d(const char* s) { return decimal::parse(s); }

einv_line note_line(const char* amt, const char* taxamt, const char* unit = "KGS") {
  einv_line l;
  l.iname = "COPPER WIRE";
  l.hsn = "7408.11";
  l.unit = unit;
  l.qty = d("1.000");
  l.rate = d(amt);
  l.amt = d(amt);
  l.tax = d("18.00");
  l.taxamt = d(taxamt);
  return l;
}

// Credit note C12 within the state: one line of 100.00 with 18.00 of tax.
einv_source credit_note() {
  einv_source s;
  s.kind = doc_kind::note;
  s.company = {"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "", "", "2024-2025"};
  s.bill.vr = "C";
  s.bill.num = 12;
  s.bill.date = base::date(2024, 11, 6);
  s.bill.pos = "03-PUNJAB";
  s.bill.sc = "S";
  s.bill.txb_amt = d("100.00");
  s.bill.taxamt = d("18.00");
  s.bill.net_amt = d("118.00");
  s.lines = {note_line("100.00", "18.00")};
  auto& f = s.fields;
  f.bill_no = "C12";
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

std::string val(const json& j, const char* member) { return j["ValDtls"][member].dump(); }
json item(const json& j, size_t i = 0) { return j["ItemList"][i]; }

struct note_case {
  const char* name;
  std::function<void(einv_source&)> change;
  std::function<void(const json&, const std::string& text)> check;
};

const std::vector<note_case>& cases() {
  static const std::vector<note_case> c = {
      {"credit_within_state", [](einv_source&) {},
       [](const json& j, const std::string&) {
         EXPECT_EQ(j["DocDtls"].dump(), R"({"Typ":"CRN","No":"C12","Dt":"06/11/2024"})");
         EXPECT_EQ(val(j, "AssVal"), "100");
         EXPECT_EQ(val(j, "CgstVal"), "9");
         EXPECT_EQ(val(j, "SgstVal"), "9");
         EXPECT_EQ(val(j, "IgstVal"), "0");
         EXPECT_EQ(val(j, "Discount"), "0");
         EXPECT_EQ(val(j, "TotInvVal"), "118");
         // Stcd after Pin, as the note document orders its buyer.
         EXPECT_EQ(j["BuyerDtls"].dump(),
                   R"({"Gstin":"03AABCR1718E1ZL","LglNm":"BETA METALS","TrdNm":"BETA METALS",)"
                   R"("Pos":"3","Addr1":"GT ROAD","Loc":"JALANDHAR","Pin":144001,"Stcd":"3"})");
         EXPECT_EQ(item(j).dump(),
                   R"({"SlNo":"1","PrdDesc":"COPPER WIRE","IsServc":"N","HsnCd":"740811",)"
                   R"("Qty":1,"FreeQty":0,"Unit":"KGS","UnitPrice":100,"TotAmt":100,)"
                   R"("Discount":0,"PreTaxVal":100,"AssAmt":100,"GstRt":18,"IgstAmt":0,)"
                   R"("CgstAmt":9,"SgstAmt":9,"CesRt":0,"CesAmt":0,"CesNonAdvlAmt":0,)"
                   R"("StateCesRt":0,"StateCesAmt":0,"StateCesNonAdvlAmt":0,"OthChrg":0,)"
                   R"("TotItemVal":118})");
         EXPECT_FALSE(j.contains("RefDtls"));
       }},
      {"debit_halves_add_up",
       [](einv_source& s) {
         s.bill.vr = "D";
         s.fields.bill_no = "D12";
         s.bill.taxamt = d("18.01");
         s.bill.net_amt = d("118.01");
         s.lines = {note_line("100.00", "18.01")};
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(j["DocDtls"]["Typ"], "DBN");
         EXPECT_EQ(val(j, "SgstVal"), "9.01");
         EXPECT_EQ(val(j, "CgstVal"), "9");
         EXPECT_EQ(item(j)["SgstAmt"].dump(), "9.01");
         EXPECT_EQ(item(j)["CgstAmt"].dump(), "9");
         EXPECT_EQ(item(j)["TotItemVal"].dump(), "118.01");
       }},
      {"between_states",
       [](einv_source& s) {
         s.bill.sc = "O";
         s.bill.pos = "27-MAHARASHTRA";
         s.fields.buyer_gstin = "27AAPFU0939F1ZV";
         s.fields.buyer_pin = "400001";
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(val(j, "IgstVal"), "18");
         EXPECT_EQ(val(j, "CgstVal"), "0");
         EXPECT_EQ(item(j)["IgstAmt"].dump(), "18");
         EXPECT_EQ(j["BuyerDtls"]["Pos"], "27");
       }},
      {"sale_type_missing",
       [](einv_source& s) {
         s.bill.sc = "";
         s.bill.incl = true;  // ignored without a sale type
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(val(j, "IgstVal"), "18");
         EXPECT_EQ(val(j, "SgstVal"), "0");
         EXPECT_EQ(item(j)["TotAmt"].dump(), "100");
         EXPECT_EQ(item(j)["IgstAmt"].dump(), "18");
       }},
      {"inclusive_line",
       [](einv_source& s) {
         s.bill.incl = true;
         s.lines = {note_line("118.00", "18.00")};
         s.lines[0].qty = d("2.000");
         s.lines[0].rate = d("59.00");
       },
       [](const json& j, const std::string&) {
         json x = item(j);
         EXPECT_EQ(x["UnitPrice"].dump(), "50");
         for (const char* m : {"TotAmt", "PreTaxVal", "AssAmt"}) EXPECT_EQ(x[m].dump(), "100");
         EXPECT_EQ(x["CgstAmt"].dump(), "9");
         EXPECT_EQ(x["SgstAmt"].dump(), "9");
         EXPECT_EQ(x["GstRt"].dump(), "18");
         EXPECT_EQ(x["TotItemVal"].dump(), "118");
         EXPECT_EQ(val(j, "AssVal"), "100");  // the note's taxable amount
       }},
      {"inclusive_quantity_zero",
       [](einv_source& s) {
         s.bill.incl = true;
         s.lines = {note_line("118.00", "18.00")};
         s.lines[0].qty = decimal();
       },
       [](const json& j, const std::string&) { EXPECT_EQ(item(j)["UnitPrice"].dump(), "0"); }},
      {"other_charges_and_cess",
       [](einv_source& s) {
         s.bill.tcsamt = d("1.50");
         s.bill.postage = d("10.00");
         s.bill.frtamt = d("100.00");
         s.bill.packing = d("50.00");
         s.bill.schg_amt = d("1.00");
         s.bill.ro = d("-0.50");
         s.lines[0].schgper = d("1.00");
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(val(j, "OthChrg"), "161.5");
         EXPECT_EQ(val(j, "CesVal"), "1");
         EXPECT_EQ(val(j, "RndOffAmt"), "-0.5");
         EXPECT_EQ(j["ItemList"].size(), 1u);
         EXPECT_EQ(item(j)["CesNonAdvlAmt"].dump(), "1");
         EXPECT_EQ(item(j)["TotItemVal"].dump(), "119");
       }},
      {"units_as_on_the_bill",
       [](einv_source& s) {
         s.lines = {note_line("100.00", "18.00", "KGS"), note_line("0.00", "0.00", "PC"),
                    note_line("0.00", "0.00", "")};
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(item(j, 0)["Unit"], "KGS");
         EXPECT_EQ(item(j, 1)["Unit"], "PCS");
         EXPECT_EQ(item(j, 2)["Unit"], "OTH");
         EXPECT_EQ(item(j, 2)["SlNo"], "3");
       }},
      {"despatch_state_from_company",
       [](einv_source& s) {
         s.fields.dsp_name = "GODOWN TWO";
         s.fields.dsp_add1 = "FOCAL POINT";
         s.fields.dsp_loc = "LUDHIANA";
         s.fields.dsp_state = "27-MAHARASHTRA";
         s.fields.dsp_pin = "141010";
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(j["DispDtls"].dump(),
                   R"({"Nm":"GODOWN TWO","Addr1":"FOCAL POINT","Loc":"LUDHIANA","Pin":141010,)"
                   R"("Stcd":"3"})");
       }},
      {"eway_transporter_without_vehicle",
       [](einv_source& s) {
         s.fields.eway = true;
         s.fields.distance = "085";
         s.fields.tpt_gstin = "03AAACT1234A1Z5";
         s.fields.tpt_name = "SPEED CARRIERS";
       },
       [](const json& j, const std::string& text) {
         EXPECT_EQ(j["EwbDtls"].dump(),
                   R"({"Distance":85,"TransId":"03AAACT1234A1Z5","TransName":"SPEED CARRIERS"})");
         EXPECT_NE(text.find(R"("TransName":"SPEED CARRIERS"}})"), std::string::npos);
       }},
      {"eway_document_without_transporter",
       [](einv_source& s) {
         s.fields.eway = true;
         s.fields.grno = "GR55";
         s.fields.grdt = base::date(2024, 11, 6);
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(j["EwbDtls"].dump(),
                   R"({"Distance":0,"TransDocNo":"GR55","TransDocDt":"06/11/2024"})");
       }},
      {"eway_vehicle",
       [](einv_source& s) {
         s.fields.eway = true;
         s.fields.distance = "40";
         s.fields.vehicle = "PB10AB1234";
         s.fields.mode = 2;
       },
       [](const json& j, const std::string&) {
         EXPECT_EQ(j["EwbDtls"].dump(),
                   R"({"Distance":40,"VehNo":"PB10AB1234","VehType":"R","TransMode":"2"})");
       }},
  };
  return c;
}

TEST(einvoice_note, documents_member_by_member_and_against_the_schema) {
  auto dir = testing::fresh_folder("einv_notes");
  std::vector<std::string> files;
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    einv_source s = credit_note();
    c.change(s);
    const std::string api = einv_document(s, doc_shape::api);
    const std::string upload = einv_document(s, doc_shape::upload);
    EXPECT_EQ(api.front(), '{');
    EXPECT_EQ(api.back(), '}');
    EXPECT_EQ(upload, "[" + api + "]");
    c.check(json::parse(api), api);
    files.push_back((dir / (std::string(c.name) + ".json")).string());
    std::ofstream(files.back(), std::ios::binary) << upload;
  }
  auto lines = testing::validate_einvoices(files);
  ASSERT_EQ(lines.size(), files.size()) << "the schema script did not run";
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(lines[i], "ok " + files[i]);
  std::filesystem::remove_all(dir);
}

TEST(einvoice_note, refusals) {
  einv_source s = credit_note();
  s.lines.clear();
  EXPECT_THROW(einv_document(s, doc_shape::api), base::failure);

  // The note's checks: locations stop the writing, the e-way details are not checked.
  struct check_case {
    const char* name;
    std::function<void(einv_fields&)> change;
    std::string stop;
  };
  const std::vector<check_case> table = {
      {"buyer_state", [](einv_fields& f) { f.buyer_state = ""; }, "Party State Empty"},
      {"seller_state", [](einv_fields& f) { f.seller_state = ""; }, "Party State Empty"},
      {"seller_place", [](einv_fields& f) { f.seller_loc = ""; }, "Party Seller Place Empty"},
      {"buyer_place", [](einv_fields& f) { f.buyer_loc = ""; }, "Buyers Location Empty"},
      {"seller_pin", [](einv_fields& f) { f.seller_pin = ""; }, "Party Pincode Empty"},
      {"buyer_pin", [](einv_fields& f) { f.buyer_pin = ""; }, "Buyer Pincode Empty"},
      {"buyer_pin_five", [](einv_fields& f) { f.buyer_pin = "14400"; }, "Buyer Pin Code Empty "},
      {"despatch_pin", [](einv_fields& f) { f.dsp_name = "GODOWN"; }, "Despatch Pin Code Empty "},
      {"ship_pin", [](einv_fields& f) { f.shp_name = "SITE"; }, "Ship To Pin Code Empty "},
      {"eway_unchecked", [](einv_fields& f) { f.eway = true; }, ""},
  };
  for (const auto& c : table) {
    einv_fields f = credit_note().fields;
    c.change(f);
    einv_checked r = check_fields(f, doc_kind::note);
    EXPECT_EQ(r.stop, c.stop) << c.name;
    EXPECT_TRUE(r.notices.empty()) << c.name;
  }
  EXPECT_EQ(state_list(doc_kind::note).size(), 38u);
  EXPECT_EQ(state_list(doc_kind::note)[34], "36-Telengana");
  EXPECT_EQ(state_list(doc_kind::note).back(), "99-Other Countries");
}

}  // namespace
}  // namespace vemo::edocs
