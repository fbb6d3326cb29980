// The e-way bill of purchase debit notes: the JSON key by key and byte by byte
// in both variants through the strict checker, the form's routines over the
// tables and the provider requests against the local provider.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/operations.h"
#include "edocs/eway/ewaydeb.h"
#include "edocs/eway/note_requests.h"
#include "platform/credentials.h"
#include "purchase_note_fixture.h"
#include "strict_schema.h"
#include "support/folder.h"
#include "support/local_server.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using base::decimal;
using table::value;

decimal d(const char* s) { return decimal::parse(s); }

// Builds one line from an amount and two rates. Both psgamt and pcgamt come from the SGST rate, so
// "9.00" on 1000.00 gives 90.00 twice. No separate CGST rate is set here, yet the expected JSON
// carries cgstRate 9. The cess fields pagrt and pagamt stay at their defaults, and a case that
// needs cess sets them afterwards.
purchase_note_line pline(const char* amt, const char* sgrt, const char* igrt) {
  purchase_note_line l;
  l.iname = "COPPER WIRE";
  l.hsn = "7408.11";
  l.qty = d("2.000");
  l.amt = d(amt);
  l.psgrt = d(sgrt);
  l.pigrt = d(igrt);
  l.psgamt = l.pcgamt = base::round((l.amt * l.psgrt).div(100, 4), 2);
  l.pigamt = base::round((l.amt * l.pigrt).div(100, 4), 2);
  return l;
}

// Keeps together what purchase_note_source needs, so that a case can alter a field before the
// source is built. source() reads the members at the moment of the call, and a change made after
// it does not reach the JSON. The byte test calls it on a temporary, which relies on eway_source
// not referring back to this object.
struct pnote_input {
  purchase_note note;
  eway_details details;
  eway_company company{"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "CIVIL LINES",
                       "LUDHIANA",        "141001",        "PUNJAB"};
  std::string desc = "PURCHASE GOODS RETURN";
  eway_source source() const { return purchase_note_source(note, company, details, desc); }
};

// The plain case that the other tests vary: seller and party are both in state 03, one line
// carries SGST and CGST, and the goods go to the party itself. Fields left unset, such as addr2,
// grno and the ship fields, matter too, because the expected bytes show what an empty one turns
// into.
pnote_input debit_note() {
  pnote_input in;
  in.note.date = base::date(2024, 11, 10);
  in.note.account_gstin = "03AABCR1718E1ZL";
  in.note.account_name = "BETA METALS";
  // Must agree with the line: 1000.00 + 90.00 + 90.00 = 1180.00. The strict checker compares the
  // two, so a case that changes the lines has to keep this in step or list the expected sum
  // problem.
  in.note.net_amt = d("1180.00");
  in.note.lines = {pline("1000.00", "9.00", "0")};
  eway_details& e = in.details;
  e.doc_no = "D12/2024-2025";
  e.addr1 = "GT ROAD";
  e.place = "JALANDHAR";
  e.party_state = "03-PUNJAB";
  e.party_pin = "144001";
  e.vehicle = "PB10AB1234";
  e.distance = "85";
  return in;
}

// The upload variant wraps the bill in a billLists array, while the request variant is the bill
// itself. Unwrapping here lets a case use the same keys on both. Text that is not JSON makes
// json::parse throw, which fails the test.
json bill_of(const std::string& text, eway_variant v) {
  json j = json::parse(text);
  return v == eway_variant::upload ? j["billLists"][0] : j;
}

// Runs both variants through the checker. Problems of form are never accepted, whereas problems of
// the amounts are compared with the given list, so a case that does not add up on purpose states
// the exact message it expects. The same list has to hold for both variants.
void strictly_checked(const eway_source& s, const std::vector<std::string>& sums = {}) {
  for (auto v : {eway_variant::upload, eway_variant::request}) {
    const auto kind =
        v == eway_variant::upload ? testing::eway_file::upload : testing::eway_file::request;
    const std::string text = eway_json(s, v);
    EXPECT_EQ(testing::eway_problems(text, kind), std::vector<std::string>{}) << text;
    EXPECT_EQ(testing::eway_sum_problems(text, kind), sums) << text;
  }
}

// The expected text is cut into pieces at the places where the variants use different keys, so
// each shared piece is written once. The description is limited to 20 characters here: "PURCHASE
// GOODS RETURN" has 21 and loses its last N. The date is day first, 10 November 2024.
const std::string head =
    R"("supplyType":"O","subSupplyType":8,"subSupplyDesc":"PURCHASE GOODS RETUR",)"
    R"("docType":"OTH","docNo":"D12/2024-2025","docDate":"10/11/2024",)";
// PIN and state code are JSON numbers, not strings, so state "03" appears as 3 without its leading
// zero.
const std::string parties =
    R"("fromGstin":"03AAPFU0939F1ZV","fromTrdName":"ALPHA TRADERS","fromAddr1":"12 MALL ROAD",)"
    R"("fromAddr2":"CIVIL LINES","fromPlace":"LUDHIANA","fromPincode":141001,"fromStateCode":3,)";
// There is no toAddr2 key because debit_note leaves addr2 empty; the case that fills it finds the
// key in the bill.
const std::string values =
    R"("toGstin":"03AABCR1718E1ZL","toTrdName":"BETA METALS","toAddr1":"GT ROAD",)"
    R"("toPlace":"JALANDHAR","toPincode":144001,"toStateCode":3,)";
// The blanks after the colons of TotNonAdvolVal and OthValue are part of the expected bytes, and
// so is the mixed case of the keys. Amounts drop trailing zeros, so 1180.00 becomes 1180. The
// transporter keys are written even when empty.
const std::string sums =
    R"("totalValue":1000,"cgstValue":90,"sgstValue":90,"igstValue":0,"cessValue":0,)"
    R"("TotNonAdvolVal": 0,"OthValue": 0,"totInvValue":1180,"transMode":"1","transDistance":85,)"
    R"("transporterName":"","transporterId":"",)";
// The dot of "7408.11" is dropped and the quantity 2.000 becomes 2. pline sets no unit, and the
// bill then says OTH. This piece also closes the item list and the bill, so the upload text needs
// just one more "]}" for billLists and the outer object.
const std::string items =
    R"("mainHsnCode":"740811","itemList":[{"itemNo":1,"productName":"COPPER WIRE",)"
    R"("productDesc":"COPPER WIRE","hsnCode":"740811","quantity":2,"qtyUnit":"OTH",)"
    R"("taxableAmount":1000,"sgstRate":9,"cgstRate":9,"igstRate":0,"cessRate":0,"cessNonAdvol":0}]})";

// Comparing whole strings also fixes the order of the keys and the blanks, which a parsed
// comparison would not notice.
TEST(eway_pnote, both_variants_of_a_debit_note_byte_by_byte) {
  const eway_source s = debit_note().source();
  EXPECT_EQ(eway_json(s, eway_variant::upload),
            R"({"version":"1.0.0621","billLists":[{"userGstin":"03AAPFU0939F1ZV",)" + head +
                R"("transType":1,)" + parties + R"("actualFromStateCode":3,)" + values +
                R"("actualToStateCode":3,)" + sums +
                R"("vehicleNo":"PB10AB1234","vehicleType":"R",)" + items + "]}");
  // The request has no version, billLists or userGstin. It says transactionType, actFromStateCode
  // and actToStateCode where the upload says transType, actualFromStateCode and actualToStateCode.
  // With no grno it still writes transDocNo as null, a key the upload leaves out.
  EXPECT_EQ(eway_json(s, eway_variant::request),
            "{" + head + R"("transactionType":1,)" + parties + R"("actFromStateCode":3,)" + values +
                R"("actToStateCode":3,)" + sums +
                R"("transDocNo":null,"vehicleNo":"PB10AB1234","vehicleType":"R",)" + items);
  strictly_checked(s);
}

// One row of the table: change alters a fresh debit_note, check looks at both bills after
// unwrapping, and sums lists what the strict checker must report about the amounts in both
// variants.
struct pnote_case {
  const char* name;
  std::function<void(pnote_input&)> change;
  std::function<void(const json& upload, const json& request)> check;
  // Left out by a row whose amounts must add up; the default then demands an empty list.
  std::vector<std::string> sums = {};
};

// The rows are built on the first call and kept for the life of the process. A row's name appears
// in the failure output through SCOPED_TRACE.
const std::vector<pnote_case>& cases() {
  static const std::vector<pnote_case> c = {
      {"ship_to_account_bill_to_ship_to",
       [](pnote_input& in) {
         // The goods go to another place than the party. The address and the PIN come from the
         // delivery, 440001 in place of 144001, while the name and toStateCode stay those of the
         // party. The delivery state 27 shows up in the actual state code alone.
         in.note.ship_account = true;
         in.details.trans = 2;
         in.details.addr1 = "GAMMA SITE";
         in.details.addr2 = "PLOT 4 NAGPUR";
         in.details.place = "Maharashtra";
         in.details.ship_pin = "440001";
         in.details.ship_state = "27-Maharashtra";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["transType"].dump(), "2");
         EXPECT_EQ(u["toAddr1"], "GAMMA SITE");
         EXPECT_EQ(u["toAddr2"], "PLOT 4 NAGPUR");
         EXPECT_EQ(u["toPlace"], "Maharashtra");
         EXPECT_EQ(u["toPincode"].dump(), "440001");
         EXPECT_EQ(u["toStateCode"].dump(), "3");
         EXPECT_EQ(r["actToStateCode"].dump(), "27");
         EXPECT_EQ(u["toTrdName"], "BETA METALS");
       }},
      {"ship_to_account_regular",
       [](pnote_input& in) {
         // The same delivery with transaction type 1 still takes the ship PIN and the ship state.
         // Read with the next case, this shows that ship_account, and not the transaction type,
         // selects the ship fields.
         in.note.ship_account = true;
         in.details.trans = 1;
         in.details.addr1 = "GAMMA SITE";
         in.details.ship_pin = "440001";
         in.details.ship_state = "27-Maharashtra";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["transType"].dump(), "1");
         EXPECT_EQ(u["toAddr1"], "GAMMA SITE");
         EXPECT_EQ(u["toPincode"].dump(), "440001");
         EXPECT_EQ(u["actualToStateCode"].dump(), "27");
       }},
      {"bill_to_ship_to_without_an_account",
       [](pnote_input& in) {
         // The reverse of the case above: type 2 is written as given, but without ship_account the
         // filled ship PIN and ship state are ignored and the party's 144001 and 3 remain.
         in.details.trans = 2;
         in.details.ship_pin = "440001";
         in.details.ship_state = "27-Maharashtra";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["transType"].dump(), "2");
         EXPECT_EQ(u["toPlace"], "JALANDHAR");
         EXPECT_EQ(u["toPincode"].dump(), "144001");
         EXPECT_EQ(u["actualToStateCode"].dump(), "3");
       }},
      {"other_territory",
       [](pnote_input& in) {
         // Party state 97 takes precedence over the delivery state: with ship_account set and
         // ship_state 27, the actual state code is still 97. The line changes to 18.00 IGST, which
         // makes 180.00, so the net of 1180.00 still adds up.
         in.details.party_state = "97-OTHER TERRITORY";
         in.note.ship_account = true;
         in.details.ship_state = "27-Maharashtra";
         in.details.ship_pin = "440001";
         in.note.lines = {pline("1000.00", "0", "18.00")};
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["toStateCode"].dump(), "97");
         EXPECT_EQ(u["actualToStateCode"].dump(), "97");
         EXPECT_EQ(r["actToStateCode"].dump(), "97");
         EXPECT_EQ(u["igstValue"].dump(), "180");
       }},
      {"rates_1_5_28_with_cess_40_and_0",
       [](pnote_input& in) {
         purchase_note_line a = pline("100.00", "1.50", "0");
         // IGST lines between two parties of state 3 are what the checker reports as "IGST within
         // the state". The JSON is written regardless, with the rates the lines carry.
         purchase_note_line b = pline("100.00", "0", "28.00");
         b.pagrt = d("12.50");
         b.pagamt = d("12.50");
         purchase_note_line c = pline("100.00", "0", "40.00");
         in.note.lines = {a, b, c};
         in.note.net_amt = d("384.50");
       },
       [](const json& u, const json&) {
         const json& l = u["itemList"];
         EXPECT_EQ(l[0]["sgstRate"].dump(), "1.5");
         EXPECT_EQ(l[0]["cgstRate"].dump(), "1.5");
         EXPECT_EQ(l[1]["igstRate"].dump(), "28");
         // The cess rate 12.50 is written as the whole number 12, whereas the cess amount below
         // keeps 12.5 and the SGST rate above keeps 1.5.
         EXPECT_EQ(l[1]["cessRate"].dump(), "12");  // a number
         EXPECT_EQ(l[2]["igstRate"].dump(), "40");  // the line's own
         EXPECT_EQ(u["cessValue"].dump(), "12.5");
       },
       {"IGST within the state"}},
      {"zero_quantity_half_a_rupee_and_hsn_forms",
       [](pnote_input& in) {
         // A quantity of zero must not upset the line: it is written as 0, and the amount of 0.50
         // as 0.5, not rounded to a rupee.
         purchase_note_line a = pline("0.50", "9.00", "0");
         a.qty = decimal();
         a.hsn = "0401";
         purchase_note_line b = pline("100.00", "9.00", "0");
         // Blanks and dots are both removed, so "04 01.20" becomes 040120. The code is a string in
         // the JSON, which is why "0401" keeps its leading zero.
         b.hsn = "04 01.20";
         in.note.lines = {a, b};
         in.note.net_amt = d("118.59");
       },
       [](const json& u, const json& r) {
         const json& l = u["itemList"];
         EXPECT_EQ(l[0]["quantity"].dump(), "0");
         EXPECT_EQ(l[0]["taxableAmount"].dump(), "0.5");
         EXPECT_EQ(l[0]["hsnCode"], "0401");
         EXPECT_EQ(l[1]["hsnCode"], "040120");
         EXPECT_EQ(l[1]["sgstRate"].dump(), "9");  // no rate: still the line's rate
         // The main code is taken from the first line, not from the line with the larger amount.
         EXPECT_EQ(r["mainHsnCode"], "0401");
       }},
      {"freight_and_round_off_only_in_the_invoice_value",
       [](pnote_input& in) { in.note.net_amt = d("1230.00"); },
       [](const json& u, const json&) {
         // The net is 50.00 above the line total of 1180.00. The difference goes neither into
         // OthValue nor into an extra item, so the checker reports the mismatch, and the case
         // lists that message as expected.
         EXPECT_EQ(u["OthValue"].dump(), "0");
         EXPECT_EQ(u["totInvValue"].dump(), "1230");
         EXPECT_EQ(u["itemList"].size(), 1u);
       },
       {"totInvValue is 1230.00, the sum 1180.00"}},
      {"empty_distance_in_the_request",
       [](pnote_input& in) {
         // Without a vehicle the variants part ways: the request drops vehicleNo and sets
         // transMode to null, while the upload keeps vehicleNo as an empty string. An empty
         // distance becomes the number 0.
         in.details.distance = "";
         in.details.vehicle = "";
         in.details.tpt_gstin = "03AAACT1234A1Z5";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(r["transDistance"].dump(), "0");
         EXPECT_TRUE(r["transMode"].is_null());
         // The bill is const here, and operator[] on a const json must not be given a missing key,
         // so contains() does the asking.
         EXPECT_FALSE(r.contains("vehicleNo"));
         EXPECT_EQ(u["vehicleNo"], "");
       }},
      {"transport_document",
       [](pnote_input& in) {
         // With a number and a date of the transport document given, transDocNo holds the text and
         // transDocDate is written day first, like docDate.
         in.details.grno = "GR-5";
         in.details.grdt = base::date(2024, 11, 10);
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["transDocNo"], "GR-5");
         EXPECT_EQ(r["transDocDate"], "10/11/2024");
       }},
      {"out_of_india_preset",
       [](pnote_input& in) {
         // An empty account GSTIN is written as URP, for an unregistered party. The line keeps its
         // SGST and CGST, and that is what the checker objects to for state 97.
         in.note.account_gstin = "";
         in.details.party_pin = "999999";
         in.details.party_state = "97-Other Territory";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["toGstin"], "URP");
         EXPECT_EQ(u["toPincode"].dump(), "999999");
         EXPECT_EQ(u["toStateCode"].dump(), "97");
       },
       {"CGST or SGST between states or abroad"}},
  };
  return c;
}

TEST(eway_pnote, table_of_debit_notes) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new debit_note, so no change leaks into the next one. The source has
    // to be made after the change.
    pnote_input in = debit_note();
    c.change(in);
    const eway_source s = in.source();
    json u = bill_of(eway_json(s, eway_variant::upload), eway_variant::upload);
    json r = bill_of(eway_json(s, eway_variant::request), eway_variant::request);
    c.check(u, r);
    // These keys have the same name in both variants, so their values are compared directly and
    // the two cannot drift apart on the amounts or the items.
    for (const char* k :
         {"totalValue", "sgstValue", "cgstValue", "igstValue", "OthValue", "itemList"})
      EXPECT_EQ(u[k], r[k]) << k;
    strictly_checked(s, c.sums);
  }
  // A blank HSN: said for the line, and written all the same.
  pnote_input in = debit_note();
  in.note.lines[0].hsn = "";
  std::vector<std::string> notes;
  EXPECT_NE(eway_json(in.source(), eway_variant::upload, &notes).find(R"("hsnCode":"")"),
            std::string::npos);
  // The message names the item by its iname, and there is exactly one for the one blank line.
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "File Can't Upload HSN CODE Empty or Wrong For Item: COPPER WIRE"}));
}

// The three lists are separate and not interchangeable: they differ in length, in spelling and in
// the code given to the same place. The tests fix these differences, because the form's state text
// comes from them and its leading digits become the state code.
TEST(eway_pnote, state_lists) {
  const auto& party = purchase_state_list(purchase_states::party);
  const auto& ship = purchase_state_list(purchase_states::ship);
  const auto& opening = purchase_state_list(purchase_states::opening);
  EXPECT_EQ(party.back(), "97-Other Territory");
  EXPECT_EQ(ship.back(), "96-OTHER COUNTRIES");
  EXPECT_EQ(ship.size(), party.size() + 1);
  // The party list has "Telengana" where the ship list has "Telangana"; a search for one spelling
  // in the other list would find nothing.
  EXPECT_NE(std::find(party.begin(), party.end(), "36-Telengana"), party.end());
  EXPECT_NE(std::find(ship.begin(), ship.end(), "36-Telangana"), ship.end());
  // Daman & Diu is 25 in the party list and 26 in the opening list.
  EXPECT_NE(std::find(party.begin(), party.end(), "25-Daman & Diu"), party.end());
  EXPECT_NE(std::find(opening.begin(), opening.end(), "26-Daman & Diu"), opening.end());
}

// Builds the year's tables in a folder of its own and leaves the row pointers where the form's
// routines expect them. open_ewaydeb and write_ewaydeb take no note number, so the current row of
// prmst decides which note is handled.
class eway_pnote_tables : public testing::folder_harness {
 protected:
  eway_pnote_tables() : folder_harness("edocs_eway_pnote"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    testing::make_purchase_note_tables(dir, ses);
    ses.select("prmst").go_bottom();  // D12
    ses.find("actmst")->go_top();
    // A known distance to start from: opening_values expects it in the form, and the distance test
    // sees it replaced.
    ses.find("actmst")->replace("am_km", value("120"));
    save_eway_account(ses, cred, login);
  }
  // Clears the drive root so that the next test in this process does not inherit it.
  ~eway_pnote_tables() override { base::set_drive_root({}); }
  // Returns the column untrimmed, so a test can check the blanks around a stored number.
  std::string note(const char* c) { return ses.find("prmst")->get(c).text(); }
  // Moves actmst to its first row before reading and trims the result. A test that depends on
  // another current row in actmst must not call this in between.
  std::string party(const char* c) {
    table::area& a = *ses.find("actmst");
    a.go_top();
    return base::alltrim(a.get(c).text());
  }
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "D12"; }
  // Starts from what the form opens with, then adds what the user would type. The distance is
  // therefore the stored 120 unless the test changes it.
  ewaydeb_fields typed() {
    ewaydeb_fields f = open_ewaydeb(ses, ctx).fields;
    f.details.vehicle = "PB10AB1234";
    f.details.tpt_name = "SPEED CARRIERS";
    return f;
  }

  // Must be declared before prov, whose initializer asks the server for its address; members are
  // built in the order of declaration.
  testing::local_server server;
  platform::credentials cred;
  // The password holds characters that have a meaning in a URL. This password and the token are
  // also the strings searched for in the files at the end of the provider test.
  eway_account login{"EWBUSER", "pa&s#w+", "TOKEN-OLD", ""};
  eway_provider prov{{server.base(), "1234567890", "a&b#c+d"}};
};

TEST_F(eway_pnote_tables, opening_values) {
  ewaydeb_opening o = open_ewaydeb(ses, ctx);
  EXPECT_EQ(o.fields.details.doc_no, "D12/2024-2025");
  EXPECT_EQ(o.fields.details.party_state, "03-PUNJAB");
  EXPECT_EQ(o.fields.details.distance, "120");
  EXPECT_EQ(o.fields.details.trans, 1);
  EXPECT_EQ(o.fields.desc, "PURCHASE GOODS RETURN");
  EXPECT_FALSE(o.ship_account);

  ses.find("prmst")->go_top();  // D13, delivered to 0002
  o = open_ewaydeb(ses, ctx);
  EXPECT_EQ(o.fields.details.trans, 2);
  EXPECT_EQ(o.fields.ship_add1, "GAMMA SITE");
  EXPECT_EQ(o.fields.ship_add2, "PLOT 4 NAGPUR");
  EXPECT_EQ(o.fields.ship_place, "Maharashtra");
  EXPECT_EQ(o.fields.ship_pin, "440001");
  EXPECT_EQ(o.fields.ship_state, "27-Maharashtra");
  // Reading the delivery account 0002 must leave actmst on the party's own row.
  EXPECT_EQ(base::alltrim(ses.find("actmst")->get("am_code").text()), "0001");

  // Before 01/04/2019 no year; a purchase from abroad preset; a place of supply
  // without a state code opens empty and stops both actions.
  ses.find("prmst")->replace(
      {{"im_date", value(base::date(2019, 3, 31))}, {"im_sltype", value("PIM")}});
  o = open_ewaydeb(ses, ctx);
  EXPECT_EQ(o.fields.details.doc_no, "D13");
  EXPECT_EQ(o.fields.details.party_pin, "999999");
  EXPECT_EQ(o.fields.details.party_gstin, "URP");
  EXPECT_EQ(o.fields.details.party_state, "97-Other Territory");
  // Four ways to have no usable code: nothing at all, a name alone, the code 00 and a code of one
  // digit.
  for (const char* pos : {"", "PUNJAB", "00-NONE", "3-PUNJAB"}) {
    // The type goes back to PCR because PIM would preset the state for a purchase from abroad and
    // hide the empty one.
    ses.find("prmst")->replace({{"im_pos", value(pos)}, {"im_sltype", value("PCR")}});
    ewaydeb_fields f = open_ewaydeb(ses, ctx).fields;
    EXPECT_EQ(f.details.party_state, "") << pos;
    f.details.vehicle = "PB10AB1234";
    for (auto v : {eway_variant::request, eway_variant::upload})
      EXPECT_EQ(write_ewaydeb(ses, ctx, f, v).stop, "Party State Empty") << pos;
  }
}

TEST_F(eway_pnote_tables, distance_and_pin_of_the_party_then_the_company) {
  // An empty distance: the upload refused; the request body 0, and "0" stored.
  ewaydeb_fields f = typed();
  f.details.distance = "";
  EXPECT_EQ(write_ewaydeb(ses, ctx, f, eway_variant::upload).stop, "Distance KM Empty");
  f.details.distance = "0";
  EXPECT_EQ(write_ewaydeb(ses, ctx, f, eway_variant::upload).stop,
            "Wrong KM Feed Enter Only Numeric Value");
  // Neither refusal has touched the stored distance.
  EXPECT_EQ(party("am_km"), "120");
  f.details.distance = "";
  eway_written w = write_ewaydeb(ses, ctx, f, eway_variant::request);
  EXPECT_EQ(w.stop, "");
  EXPECT_EQ(party("am_km"), "0");
  // This is the file generate_note_eway sends later, so its name and folder have to match on both
  // sides.
  EXPECT_EQ(w.file, folder() / "ewayapi.JSON");
  const std::string body = read_whole(w.file);
  EXPECT_NE(body.find(R"("transDistance":0,)"), std::string::npos) << body;
  EXPECT_EQ(base::alltrim(note("im_tpt")), "SPEED CARRIERS");

  // 120 replaced by 95; a PIN of five digits warned, written, and stored only
  // into a party without one.
  f.details.distance = "95";
  f.details.party_pin = "14400";
  w = write_ewaydeb(ses, ctx, f, eway_variant::upload);
  EXPECT_EQ(w.notices, (std::vector<std::string>{"Invalid Pin Code of Party"}));
  EXPECT_EQ(party("am_km"), "95");
  // The typed 14400 went into the file, but the party already had a PIN and keeps it. Once am_pin
  // is blank, the next write stores 14400 in spite of the warning.
  EXPECT_EQ(party("am_pin"), "144001");
  EXPECT_NE(read_whole(w.file).find(R"("toPincode":14400,)"), std::string::npos);
  ses.find("actmst")->replace("am_pin", value(""));
  write_ewaydeb(ses, ctx, f, eway_variant::upload);
  EXPECT_EQ(party("am_pin"), "14400");

  // A blank company PIN stops after the distance was stored: no Part B, no file.
  fs::remove_all(folder());
  store_row(ses, *ses.find("prmst"), {{"im_tpt", ""}});
  ctx.company.org_pin = "";
  f.details.distance = "77";
  f.details.tpt_name = "OTHER LINES";
  EXPECT_EQ(write_ewaydeb(ses, ctx, f, eway_variant::request).stop,
            "Enter Company Pin Code in Company Profile");
  EXPECT_EQ(party("am_km"), "77");
  EXPECT_EQ(base::alltrim(note("im_tpt")), "");
  EXPECT_FALSE(fs::exists(folder() / "ewayapi.JSON"));
}

TEST_F(eway_pnote_tables, generate_cancel_and_print_through_the_provider) {
  // The request file has to exist first: generating sends its content as the body, byte for byte,
  // as checked below.
  ASSERT_EQ(write_ewaydeb(ses, ctx, typed(), eway_variant::request).stop, "");
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"x"})");
  eway_generated g = generate_note_eway(ses, ctx, prov, login, eway_doc::purchase_note);
  EXPECT_TRUE(g.stored);
  // The number follows three blanks and is padded to the column's 20 characters: 3 + 12 + 5.
  EXPECT_EQ(note("im_eway"), "   331000012345     ");
  EXPECT_EQ(server.last().body, read_whole(folder() / "ewayapi.JSON"));
  EXPECT_TRUE(fs::exists(folder() / "ewayno.json"));
  // One reply is an error, the other reports success but has no number. Neither may count as
  // stored, and the number already in the note must survive both.
  for (const char* reply :
       {R"({"status":"0","error":{"errorCodes":"238"}})", R"({"status":"1"})"}) {
    server.answer("/v1.03/dec/ewayapi", reply);
    EXPECT_FALSE(generate_note_eway(ses, ctx, prov, login, eway_doc::purchase_note).stored);
    EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345") << reply;
  }

  server.answer("/eicore/dec/v1.03/CANWEB",
                R"({"ewayBillNo":331000012345,"cancelDate":"12/11/2024 10:00:00 AM"})");
  eway_cancelled c = cancel_note_eway(ses, ctx, prov, login, base::alltrim(note("im_eway")),
                                      eway_doc::purchase_note);
  // The line ends, the number without quotes and the reason code 3 are all part of the expected
  // body.
  EXPECT_EQ(server.last().body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\":3,\r\n"
            "\"cancelRmrk\":\"Data Entry mistake\"\r\n}");
  // The mark fills the 20 characters of im_eway exactly, 12 for the number and 8 for " Cancel ",
  // so no part of the cancel date fits.
  EXPECT_EQ(c.mark, "331000012345 Cancel ");
  EXPECT_EQ(note("im_eway"), "331000012345 Cancel ");

  // Normal and detailed print into one pnote.pdf; the get sends the whole box.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012345})");
  server.answer("/aspapi/v1.0/printewb", "%PDF-1.4 normal");
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-1.4 detailed");
  provider p({server.base(), "1234567890", "a&b#c+d"});
  bill_call call{ses, ctx, p};
  const fs::path pdf = folder() / "pnote.pdf";
  EXPECT_EQ(print_eway_into(call, cred, "331000012345 Cancel", false, pdf).pdf, pdf);
  EXPECT_EQ(read_whole(pdf), "%PDF-1.4 normal");
  const auto seen = server.seen();
  // A print makes two requests, the get of the bill and then the print itself, so the get is the
  // last but one. The blank in the box is sent as %20.
  EXPECT_EQ(seen[seen.size() - 2].raw("ewbNo"), "331000012345%20Cancel");
  EXPECT_EQ(print_eway_into(call, cred, "331000012345", true, pdf).pdf, pdf);
  EXPECT_EQ(read_whole(pdf), "%PDF-1.4 detailed");
  // A JSON reply where a PDF is expected must be listed for the user, and must not overwrite the
  // PDF of the previous print.
  server.answer("/aspapi/v1.0/printewb", R"({"status":"0","message":"no print"})");
  print_outcome bad = print_eway_into(call, cred, "331000012345", false, pdf);
  EXPECT_TRUE(bad.pdf.empty());
  EXPECT_FALSE(bad.listed.empty());
  EXPECT_EQ(read_whole(pdf), "%PDF-1.4 detailed");

  // No file here and no column holds the clear password or token.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    // The walk covers the tables as well as the EWAYBILL folders, since both lie below dir.
    if (!e.is_regular_file()) continue;
    const std::string bytes = read_whole(e.path());
    EXPECT_EQ(bytes.find("TOKEN-OLD"), std::string::npos) << e.path();
    EXPECT_EQ(bytes.find("pa&s#w+"), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace vemo::edocs
