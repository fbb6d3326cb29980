// The e-way bill JSON of sale credit and debit notes, key by key and byte by
// byte in both variants, each file through the strict checker of the format.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "edocs/eway/document.h"
#include "edocs/eway/note_json.h"
#include "strict_schema.h"

namespace vemo::edocs {
namespace {

using json = nlohmann::ordered_json;
using base::decimal;

// One valid credit note is the start of nearly every test: a case changes a few fields of a fresh
// copy, turns it into an eway_source and has eway_json write it as upload and as request. The
// parsed bills are then compared value by value, and both texts go through the schema and sum
// checkers. The change has to come before source(), which gathers the note, company and typed
// details for the writer. Stops and notices are tested apart through check_sale_note, and the two
// state lists by their entries.
decimal d(const char* s) { return decimal::parse(s); }

// Quantity is 1, so the rate equals the amount. The tax amount is given and not worked out from
// the percentage, which lets a case hold a tax that its rate would not give, such as 18.01 on
// 100.00 at 18 percent.
sale_note_line note_line(const char* amt, const char* tax, const char* taxamt) {
  sale_note_line l;
  l.iname = "COPPER WIRE";
  l.hsn = "7408.11";
  l.unit = "KG";
  l.qty = d("1.000");
  l.rate = d(amt);
  l.amt = d(amt);
  l.tax = d(tax);
  l.taxamt = d(taxamt);
  return l;
}

// Credit note C15 within the state: one line of 100.00 at 18 percent.
struct note_case_input {
  sale_note note;
  eway_details details;
  eway_company company{"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "CIVIL LINES",
                       "LUDHIANA",        "141001",        "PUNJAB"};
  // The description also steers the codes: with it a credit note is sub-supply type 8 and document
  // type OTH, with an empty one 7 and INV.
  std::string desc = "SALE CREDIT NOTE", act_from = "03-Punjab";
  // The byte-by-byte test calls this on a temporary note_case_input and uses the result
  // afterwards, so the source must hold its own values and not refer back to these members.
  eway_source source() const { return sale_note_source(note, company, details, desc, act_from); }
};

note_case_input credit_note() {
  note_case_input in;
  sale_note& n = in.note;
  // C brings the goods in from the party to the company, D sends them out from the company to the
  // party; this swaps the from and to sides of the file.
  n.kind = "C";
  n.date = base::date(2024, 11, 6);
  // S splits the tax into SGST and CGST, C puts all of it in IGST, and O puts it in IGST with
  // every item rate 0. The Y in igst_yn below stays the same in all cases and does not stop the
  // split.
  n.sc = "S";
  n.igst_yn = "Y";
  n.account_gstin = "03AABCR1718E1ZL";
  // Kept equal to the parts, here 100.00 + 18.00; a case that changes an amount in the sum sets
  // this again.
  n.net_amt = d("118.00");
  n.lines = {note_line("100.00", "18.00", "18.00")};
  eway_details& e = in.details;
  e.doc_no = "C15";
  e.party_gstin = "03AABCR1718E1ZL";
  e.party_name = "BETA METALS";
  e.addr1 = "GT ROAD";
  e.place = "JALANDHAR";
  e.party_state = "03-PUNJAB";
  // Pins, distance and state are text as typed, but the file holds them as numbers: "03-PUNJAB"
  // becomes 3.
  e.party_pin = "144001";
  e.vehicle = "PB10AB1234";
  e.distance = "85";
  return in;
}

// The upload wraps the bill in a billLists array while the request is the bare bill, so after this
// the same checks can read both. The ordered JSON type keeps the keys as they stood in the text.
json bill_of(const std::string& text, eway_variant v) {
  json j = json::parse(text);
  return v == eway_variant::upload ? j["billLists"][0] : j;
}

// Gives the names in file order, for cases that test which key follows which.
std::vector<std::string> keys(const json& j) {
  std::vector<std::string> k;
  for (auto& [name, v] : j.items()) k.push_back(name);
  return k;
}

// Both files through the strict checker: the schema and the portal's sums.
void strictly_checked(const eway_source& s, const std::vector<std::string>& sums = {}) {
  // A schema problem is never accepted, while sum differences must equal the given list exactly,
  // in order and wording, and be the same for both variants.
  for (auto v : {eway_variant::upload, eway_variant::request}) {
    const auto kind =
        v == eway_variant::upload ? testing::eway_file::upload : testing::eway_file::request;
    const std::string text = eway_json(s, v);
    EXPECT_EQ(testing::eway_problems(text, kind), std::vector<std::string>{}) << text;
    EXPECT_EQ(testing::eway_sum_problems(text, kind), sums) << text;
  }
}

// Shared tail of both files. It closes the item, the list and the bill, so the request ends with
// it and the upload adds "]}" for billLists and the outer object. The stored values show their
// written form here: 7408.11 as 740811, KG as KGS, 1.000 as 1, and 18 percent as two rates of 9.
const std::string items =
    R"("mainHsnCode":"740811","itemList":[{"itemNo":1,"productName":"COPPER WIRE",)"
    R"("productDesc":"COPPER WIRE","hsnCode":"740811","quantity":1,"qtyUnit":"KGS",)"
    R"("taxableAmount":100,"sgstRate":9,"cgstRate":9,"igstRate":0,"cessRate":0,"cessNonAdvol":0}]})";

TEST(eway_note, both_variants_of_a_credit_note_byte_by_byte_inward_from_the_party) {
  const eway_source s = credit_note().source();
  // Compares raw text because parsing would hide details such as the blank after
  // "TotNonAdvolVal":. Keys without a value differ: transporterName is written empty, but
  // fromAddr2, OthValue and transDocNo are left out.
  EXPECT_EQ(
      eway_json(s, eway_variant::upload),
      R"({"version":"1.0.0621","billLists":[{"userGstin":"03AAPFU0939F1ZV","supplyType":"I",)"
      R"("subSupplyType":8,"subSupplyDesc":"SALE CREDIT NOTE","docType":"OTH","docNo":"C15",)"
      R"("docDate":"06/11/2024","transType":1,"fromGstin":"03AABCR1718E1ZL",)"
      R"("fromTrdName":"BETA METALS","fromAddr1":"GT ROAD","fromPlace":"JALANDHAR",)"
      R"("fromPincode":144001,"fromStateCode":3,"actualFromStateCode":3,)"
      R"("toGstin":"03AAPFU0939F1ZV","toTrdName":"ALPHA TRADERS","toAddr1":"12 MALL ROAD",)"
      R"("toAddr2":"CIVIL LINES","toPlace":"LUDHIANA","toPincode":141001,"toStateCode":3,)"
      R"("actualToStateCode":3,)"
      R"("totalValue":100,"cgstValue":9,"sgstValue":9,"igstValue":0,"cessValue":0,)"
      R"("TotNonAdvolVal": 0,"totInvValue":118,"transMode":"1","transDistance":85,)"
      R"("transporterName":"","transporterId":"","vehicleNo":"PB10AB1234","vehicleType":"R",)" +
          items + "]}");
  // The request has no version or userGstin, and names three keys differently: transactionType,
  // actFromStateCode and actToStateCode.
  EXPECT_EQ(
      eway_json(s, eway_variant::request),
      R"({"supplyType":"I","subSupplyType":8,"subSupplyDesc":"SALE CREDIT NOTE","docType":"OTH",)"
      R"("docNo":"C15","docDate":"06/11/2024","transactionType":1,"fromGstin":"03AABCR1718E1ZL",)"
      R"("fromTrdName":"BETA METALS","fromAddr1":"GT ROAD","fromPlace":"JALANDHAR",)"
      R"("fromPincode":144001,"fromStateCode":3,"actFromStateCode":3,)"
      R"("toGstin":"03AAPFU0939F1ZV","toTrdName":"ALPHA TRADERS","toAddr1":"12 MALL ROAD",)"
      R"("toAddr2":"CIVIL LINES","toPlace":"LUDHIANA","toPincode":141001,"toStateCode":3,)"
      R"("actToStateCode":3,)"
      R"("totalValue":100,"cgstValue":9,"sgstValue":9,"igstValue":0,"cessValue":0,)"
      R"("TotNonAdvolVal": 0,"totInvValue":118,"transMode":"1","transDistance":85,)"
      R"("transporterName":"","transporterId":"","vehicleNo":"PB10AB1234","vehicleType":"R",)" +
          items);
  strictly_checked(s);
}

struct note_case {
  const char* name;
  // Runs on a fresh credit_note(), so a case states only what differs from it and cannot affect
  // the next.
  std::function<void(note_case_input&)> change;
  // Receives the bare bills from bill_of, the upload first and the request second.
  std::function<void(const json& upload, const json& request)> check;
  std::vector<std::string> sums = {};  // what the sum check reports
};

const std::vector<note_case>& cases() {
  // Built once on the first call and kept, so the returned reference stays valid for the whole
  // run.
  static const std::vector<note_case> c = {
      {"credit_without_description", [](note_case_input& in) { in.desc = ""; },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["supplyType"], "I");
         EXPECT_EQ(r["supplyType"], "I");
         // dump() compares the JSON text, so a quoted "7" or a 7.0 would fail where the file needs
         // a plain 7.
         EXPECT_EQ(u["subSupplyType"].dump(), "7");
         EXPECT_EQ(u["docType"], "INV");
         // The upload keeps the key with an empty text, while the request drops it, which moves
         // docType up to follow subSupplyType directly.
         EXPECT_EQ(u["subSupplyDesc"], "");
         EXPECT_FALSE(r.contains("subSupplyDesc"));
         EXPECT_EQ(keys(r)[1], "subSupplyType");
         EXPECT_EQ(keys(r)[2], "docType");
       }},
      {"credit_note_from_outside_india",
       [](note_case_input& in) {
         in.note.sc = "O";
         in.note.account_gstin = "";
         in.details.party_state = "99-OTHER COUNTRIES";
         in.details.party_pin = "999999";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["supplyType"], "I");
         EXPECT_EQ(u["subSupplyType"].dump(), "8");
         EXPECT_EQ(u["fromGstin"], "URP");
         // The party is the from side of a credit note. Its billing state stays 99, but the actual
         // state is written as 97 because no ship-to state is given.
         EXPECT_EQ(u["fromStateCode"].dump(), "99");
         EXPECT_EQ(r["actFromStateCode"].dump(), "97");
         EXPECT_EQ(u["toGstin"], "03AAPFU0939F1ZV");
         EXPECT_EQ(u["toStateCode"].dump(), "3");
       },
       // A note outside India writes its tax with every rate 0.
       {"igstValue is 18.00, the items at their rates 0.00"}},
      {"debit_note",
       [](note_case_input& in) {
         in.note.kind = "D";
         in.details.doc_no = "D15";
         in.desc = "SALE DEBIT NOTE";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["supplyType"], "O");
         EXPECT_EQ(u["fromGstin"], "03AAPFU0939F1ZV");
         EXPECT_EQ(u["toGstin"], "03AABCR1718E1ZL");
         // Only a credit note takes its sub-supply type from the description; this note has one
         // and is still 1, though its document type is OTH.
         EXPECT_EQ(u["subSupplyType"].dump(), "1");
         EXPECT_EQ(r["subSupplyType"].dump(), "1");
         EXPECT_EQ(u["docType"], "OTH");
         EXPECT_EQ(r["subSupplyDesc"], "SALE DEBIT NOTE");
       }},
      {"outside_india_without_ship_state",
       [](note_case_input& in) {
         in.note.kind = "D";
         in.details.doc_no = "D15";
         in.note.sc = "O";
         in.note.account_gstin = "";
         in.details.party_state = "99-OTHER COUNTRIES";
         in.details.party_pin = "999999";
         in.details.ship_pin = "999999";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["subSupplyType"].dump(), "3");
         EXPECT_EQ(u["toGstin"], "URP");
         EXPECT_EQ(u["toStateCode"].dump(), "99");
         // With no ship-to state the actual state falls back to 97, while toStateCode keeps the 99
         // of the party.
         EXPECT_EQ(u["actualToStateCode"].dump(), "97");
         EXPECT_EQ(r["actToStateCode"].dump(), "97");
         // The whole tax of 18.00 goes to IGST although the rates below are 0, and this is the
         // difference the sum check reports.
         EXPECT_EQ(u["igstValue"].dump(), "18");
         EXPECT_EQ(u["sgstValue"].dump(), "0");
         for (const char* k : {"sgstRate", "cgstRate", "igstRate"})
           EXPECT_EQ(u["itemList"][0][k].dump(), "0") << k;
       },
       {"igstValue is 18.00, the items at their rates 0.00"}},
      {"outside_india_with_ship_state",
       [](note_case_input& in) {
         in.note.kind = "D";
         in.details.doc_no = "D15";
         in.note.sc = "O";
         in.details.party_state = "99-OTHER COUNTRIES";
         in.details.ship_state = "27-MAHARASHTRA";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["toStateCode"].dump(), "99");
         // The digits before the dash of the ship-to state replace the 97 used when it is empty.
         EXPECT_EQ(u["actualToStateCode"].dump(), "27");
       },
       {"igstValue is 18.00, the items at their rates 0.00"}},
      {"inter_state_3_and_0_25_percent",
       [](note_case_input& in) {
         in.note.sc = "C";
         in.details.party_state = "27-MAHARASHTRA";
         // 3 percent of 100.00 is 3.00 and 0.25 percent of 400.00 is 1.00, so IGST is 4 and the
         // net amount 504.00.
         in.note.lines = {note_line("100.00", "3.00", "3.00"), note_line("400.00", "0.25", "1.00")};
         in.note.net_amt = d("504.00");
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["itemList"][0]["igstRate"].dump(), "3");
         EXPECT_EQ(u["itemList"][1]["igstRate"].dump(), "0.25");
         EXPECT_EQ(u["itemList"][1]["sgstRate"].dump(), "0");
         EXPECT_EQ(u["igstValue"].dump(), "4");
         EXPECT_EQ(u["totalValue"].dump(), "500");
         EXPECT_EQ(u["fromStateCode"].dump(), "27");  // returned goods: from the party
       }},
      {"within_state_3_0_2_and_0_1_percent",
       [](note_case_input& in) {
         // The taxes add up to 3.30, which with three lines of 100.00 gives the 303.30 below.
         in.note.lines = {note_line("100.00", "3.00", "3.00"), note_line("100.00", "0.20", "0.20"),
                          note_line("100.00", "0.10", "0.10")};
         in.note.net_amt = d("303.30");
       },
       [](const json& u, const json&) {
         const json& l = u["itemList"];
         EXPECT_EQ(l[0]["sgstRate"].dump(), "1.5");
         EXPECT_EQ(l[0]["cgstRate"].dump(), "1.5");
         EXPECT_EQ(l[1]["sgstRate"].dump(), "0.05");
         EXPECT_EQ(l[1]["cgstRate"].dump(), "0.05");
         EXPECT_EQ(l[2]["sgstRate"].dump(), "0.05");  // the line's own half, not 0
         EXPECT_EQ(l[2]["cgstRate"].dump(), "0.05");
         // Half of the stored tax of 3.30. The written rates would give 1.50 + 0.05 + 0.05 = 1.60,
         // so the values do not come from the rates.
         EXPECT_EQ(u["sgstValue"].dump(), "1.65");
         EXPECT_EQ(u["cgstValue"].dump(), "1.65");
       },
       // The rate table writes 0.05 for the halves of the 0.2 % line.
       {"cgstValue is 1.65, the items at their rates 1.60",
        "sgstValue is 1.65, the items at their rates 1.60"}},
      {"odd_paisa_tax",
       [](note_case_input& in) {
         in.note.lines[0].taxamt = d("18.01");
         in.note.net_amt = d("118.01");
       },
       [](const json& u, const json&) {
         // Half of 18.01 is 9.005: SGST is rounded up to 9.01 and CGST has the 9.00 that is left,
         // since rounding both up would make 18.02.
         EXPECT_EQ(u["sgstValue"].dump(), "9.01");
         EXPECT_EQ(u["cgstValue"].dump(), "9");  // the halves add up to the tax
       },
       {"sgstValue is 9.01, the items at their rates 9.00", "cgstValue other than sgstValue"}},
      {"inclusive_118_at_18_percent",
       [](note_case_input& in) {
         in.note.incl = true;
         // The amount now holds its tax, 100.00 + 18.00, so the net amount stays at 118.00 and the
         // file must show the 100.00 without tax.
         in.note.lines[0].amt = d("118.00");
         in.note.txb_amt = d("100.00");
         in.note.taxamt = d("18.00");
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["itemList"][0]["taxableAmount"].dump(), "100");
         EXPECT_EQ(u["totalValue"].dump(), "100");
         EXPECT_EQ(u["sgstValue"].dump(), "9");
       }},
      {"hsn_with_dots_blanks_and_a_leading_zero",
       [](note_case_input& in) {
         // Blanks and dots are dropped, and the leading zero survives because the code is written
         // as text, not as a number.
         in.note.lines[0].hsn = " 04 01.10";
         in.note.lines.push_back(note_line("0.00", "18.00", "0.00"));
         in.note.lines[1].hsn = "7408";
       },
       [](const json& u, const json& r) {
         // The main code is that of the first line, in the same cleaned form as in the item.
         EXPECT_EQ(u["mainHsnCode"], "040110");
         EXPECT_EQ(r["itemList"][0]["hsnCode"], "040110");
         EXPECT_EQ(u["itemList"][1]["hsnCode"], "7408");
         EXPECT_EQ(u["itemList"][1]["sgstRate"].dump(), "0");  // a rate of 0: no rates
       }},
      {"names_with_a_quote_a_backslash_and_an_accent",
       [](note_case_input& in) {
         // The bytes c3 a9 are an accented e in UTF-8 and must come through unchanged.
         in.details.party_name = "O\"NEIL\\SONS Caf\xc3\xa9";
         in.note.lines[0].iname = "\"BEST\" WIRE \xc3\xa9";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["fromTrdName"], "O\"NEIL\\SONS Caf\xc3\xa9");
         // Quotes are removed from a product name, but in the party name above they are kept and
         // escaped.
         EXPECT_EQ(u["itemList"][0]["productName"], "BEST WIRE \xc3\xa9");
       }},
      {"empty_and_zero_distance_in_the_request",
       [](note_case_input& in) { in.details.distance = ""; },
       [](const json&, const json& r) { EXPECT_EQ(r["transDistance"].dump(), "0"); }},
      {"no_vehicle",
       [](note_case_input& in) {
         in.details.vehicle = "";
         in.details.tpt_name = "SPEED";
         // Without a vehicle the transporter's GSTIN is required; with both empty check_sale_note
         // stops the note.
         in.details.tpt_gstin = "03AABCR1718E1ZL";
       },
       [](const json& u, const json& r) {
         // The request writes transMode as null and leaves vehicleNo out, while the upload keeps
         // "1" and an empty vehicle number.
         EXPECT_TRUE(r["transMode"].is_null());
         auto k = keys(r);
         EXPECT_EQ(*(std::find(k.begin(), k.end(), "transMode") + 1), "transDistance");
         EXPECT_FALSE(r.contains("vehicleNo"));
         EXPECT_EQ(r["transporterName"], "SPEED");
         EXPECT_EQ(r["vehicleType"], "R");
         EXPECT_EQ(u["transMode"], "1");
         EXPECT_EQ(u["vehicleNo"], "");
       }},
      {"no_gstin",
       [](note_case_input& in) {
         // The GSTIN of the account decides: when it is empty the party is written as URP even
         // though the typed details hold a number.
         in.note.account_gstin = "";
         in.details.party_gstin = "03AABCR1718E1ZL";  // the field: not the file's
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["fromGstin"], "URP");
         EXPECT_EQ(r["fromGstin"], "URP");
       }},
      {"actual_from_state_typed_on_a_debit_note",
       [](note_case_input& in) {
         in.note.kind = "D";
         in.act_from = "06-HARYANA";
       },
       [](const json& u, const json& r) {
         // On a debit note the typed state belongs to the company's side, where the goods leave;
         // only the actual state changes and fromStateCode stays 3.
         EXPECT_EQ(u["actualFromStateCode"].dump(), "6");
         EXPECT_EQ(r["actFromStateCode"].dump(), "6");
         EXPECT_EQ(u["fromStateCode"].dump(), "3");
       }},
      {"empty_actual_from_state", [](note_case_input& in) { in.act_from = ""; },
       [](const json& u, const json&) { EXPECT_EQ(u["actualFromStateCode"].dump(), "3"); }},
      {"actual_from_state_typed_on_a_credit_note_where_the_goods_come_in",
       [](note_case_input& in) { in.act_from = "06-HARYANA"; },
       [](const json& u, const json& r) {
         // On a credit note the company is the receiving side, so the same typed state lands in
         // the actual to-state.
         EXPECT_EQ(u["actualToStateCode"].dump(), "6");
         EXPECT_EQ(r["actToStateCode"].dump(), "6");
         EXPECT_EQ(u["toStateCode"].dump(), "3");
       }},
      {"negative_other_value",
       [](note_case_input& in) {
         // Rounding off of -0.40 takes the net amount from 118.00 to 117.60.
         in.note.ro = d("-0.40");
         in.note.net_amt = d("117.60");
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["OthValue"].dump(), "-0.4");
         auto k = keys(u);
         // OthValue is written only when there is such a value, and then stands directly before
         // totInvValue.
         EXPECT_EQ(*(std::find(k.begin(), k.end(), "OthValue") + 1), "totInvValue");
       }},
      {"other_value_of_tcs_postage_and_freight",
       [](note_case_input& in) {
         in.note.tcsamt = d("1.00");
         in.note.postage = d("2.00");
         in.note.frtamt = d("10.00");
         // 118.00 plus 1.00, 2.00 and 10.00; the three extras together are the 13 of OthValue.
         in.note.net_amt = d("131.00");
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["OthValue"].dump(), "13");
         EXPECT_EQ(u["itemList"].size(), 1u);  // no freight item
       }},
      {"dated_before_april_2019",
       [](note_case_input& in) { in.note.date = base::date(2019, 3, 15); },
       [](const json& u, const json&) {
         // An early date changes neither the number nor the day/month/year form.
         EXPECT_EQ(u["docNo"], "C15");
         EXPECT_EQ(u["docDate"], "15/03/2019");
       }},
      {"bill_to_ship_to_with_a_ship_pin",
       [](note_case_input& in) {
         in.details.trans = 2;
         in.details.ship_state = "03-PUNJAB";
         in.details.ship_pin = "141008";
         // The goods receipt number and date become transDocNo and transDocDate, keys that a note
         // without them does not have.
         in.details.grno = "GR-7";
         in.details.grdt = base::date(2024, 11, 6);
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["transType"].dump(), "2");
         EXPECT_EQ(r["transactionType"].dump(), "2");
         // The ship-to pin takes the place of the party's 144001.
         EXPECT_EQ(u["fromPincode"].dump(), "141008");  // returned from the ship-to place
         EXPECT_EQ(r["transDocNo"], "GR-7");
         EXPECT_EQ(r["transDocDate"], "06/11/2024");
       }},
      {"cess_rate_of_the_line",
       [](note_case_input& in) {
         in.note.lines[0].schgper = d("12.50");
         in.note.schg_amt = d("12.50");
         in.note.net_amt = d("130.50");
       },
       [](const json& u, const json&) {
         // The rate of 12.50 is written as 12, while the cess value keeps its paise as 12.5.
         EXPECT_EQ(u["itemList"][0]["cessRate"].dump(), "12");
         EXPECT_EQ(u["cessValue"].dump(), "12.5");
       }},
  };
  return c;
}

TEST(eway_note, table_of_notes) {
  for (const auto& c : cases()) {
    // Names the case in every failure below, including those inside the check functions.
    SCOPED_TRACE(c.name);
    note_case_input in = credit_note();
    c.change(in);
    // Has to follow the change, since the source is made from the note as it stands now.
    const eway_source s = in.source();
    json u = bill_of(eway_json(s, eway_variant::upload), eway_variant::upload);
    json r = bill_of(eway_json(s, eway_variant::request), eway_variant::request);
    c.check(u, r);
    // The variants may differ in names and layout but not in these amounts and items.
    for (const char* k : {"totalValue", "sgstValue", "cgstValue", "igstValue", "itemList"})
      EXPECT_EQ(u[k], r[k]) << k;
    strictly_checked(s, c.sums);
  }
}

TEST(eway_note, checks_in_their_order) {
  struct check_case {
    const char* name;
    std::function<void(note_case_input&)> change;
    // The text expected from the request and then from the upload; an empty one means the note
    // passes.
    std::string request_stop, upload_stop;
  };
  // Each case breaks one field of a valid note, so the text belongs to that check. The variants
  // part only on distance: the request accepts it empty or zero, the upload stops on both, with a
  // different text for each.
  const std::vector<check_case> table = {
      {"party_state", [](note_case_input& in) { in.details.party_state = ""; }, "Party State Empty",
       "Party State Empty"},
      {"party_pin", [](note_case_input& in) { in.details.party_pin = ""; }, "Party Pincode Empty",
       "Party Pincode Empty"},
      {"vehicle_16", [](note_case_input& in) { in.details.vehicle = "PB10AB1234567890"; },
       "Vehicle No Not Exceed then 15 Words", "Vehicle No Not Exceed then 15 Words"},
      {"empty_distance", [](note_case_input& in) { in.details.distance = ""; }, "",
       "Distance KM Empty"},
      {"zero_distance", [](note_case_input& in) { in.details.distance = "0"; }, "",
       "Wrong KM Feed Enter Only Numeric Value"},
      {"transport", [](note_case_input& in) { in.details.vehicle = ""; },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No",
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No"},
      {"company_pin", [](note_case_input& in) { in.company.pin = ""; },
       "Enter Company Pin Code in Company Profile", "Enter Company Pin Code in Company Profile"},
      {"company_state", [](note_case_input& in) { in.company.state = ""; },
       "Enter Company State in Company Profile", "Enter Company State in Company Profile"},
      {"pin_text", [](note_case_input& in) { in.details.party_pin = "14400A"; }, "Only Numeric ",
       "Only Numeric "},
      {"distance_text", [](note_case_input& in) { in.details.distance = "8 KM"; }, "Only Numeric ",
       "Only Numeric "},
  };
  for (const auto& c : table) {
    note_case_input in = credit_note();
    c.change(in);
    EXPECT_EQ(check_sale_note(in.source(), eway_variant::request).stop, c.request_stop) << c.name;
    EXPECT_EQ(check_sale_note(in.source(), eway_variant::upload).stop, c.upload_stop) << c.name;
  }
  note_case_input in = credit_note();
  // Five digits are numeric, so this gives a notice and no stop, unlike 14400A in the table, and
  // the file is still written.
  in.details.party_pin = "14400";
  eway_checked five = check_sale_note(in.source(), eway_variant::upload);
  EXPECT_EQ(five.stop, "");
  EXPECT_EQ(five.notices, (std::vector<std::string>{"Invalid Pin Code of Party"}));
  // The comma in the searched text matters, as without it the full pin 144001 would match too.
  EXPECT_NE(eway_json(in.source(), eway_variant::upload).find("\"fromPincode\":14400,"),
            std::string::npos);

  in = credit_note();
  in.note.lines[0].hsn = "";
  in.note.lines[0].iname = "NAIL";
  std::vector<std::string> notes;
  // Notices about items are added to the optional third argument, and an empty HSN does not make
  // the writing throw.
  eway_json(in.source(), eway_variant::request, &notes);
  EXPECT_EQ(notes,
            (std::vector<std::string>{"File Can't Upload HSN CODE Empty or Wrong For Item: NAIL"}));
}

TEST(eway_note, state_lists) {
  // Two lists with their own spelling and codes, so an entry of one need not be found in the
  // other: Daman & Diu is 25 in the first and 26 in the opening list.
  const auto& fields = note_state_list();
  const auto& opening = note_state_list(true);
  EXPECT_EQ(fields.size(), 39u);
  // Matches letter for letter the party state that open_ewaycr sets for a sale outside India.
  EXPECT_EQ(fields.back(), "99-OTHER COUNTRIES");
  EXPECT_EQ(opening.back(), "99-Other Countries");
  EXPECT_NE(std::find(fields.begin(), fields.end(), "25-Daman & Diu"), fields.end());
  EXPECT_NE(std::find(opening.begin(), opening.end(), "26-Daman & Diu"), opening.end());
  EXPECT_NE(std::find(opening.begin(), opening.end(), "36-Telengana"), opening.end());
  EXPECT_NE(std::find(fields.begin(), fields.end(), "97-Other Territory"), fields.end());
}

}  // namespace
}  // namespace vemo::edocs
