// The e-way bill of a challan: the challan option of the bill object, key by key
// and byte by byte in both variants, over the tables the challan form leaves;
// each file against the strict checker of the e-way format.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "challan_fixture.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/challan.h"
#include "strict_schema.h"
#include "support/folder.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using base::decimal;
using json = nlohmann::ordered_json;
using table::value;

// The texts the challan writes empty, as its option says, which the strict
// checker (made for invoices) wants filled.
const std::vector<std::string> empty_texts = {
    "fromTrdName",     "fromAddr1",     "fromAddr2",  "fromPlace",   "toTrdName",
    "toAddr1",         "toAddr2",       "toPlace",    "transporterName", "transporterId",
    "transDocNo",      "transDocDate",  "vehicleNo",  "vehicleType"};

// The checker's problems, less those about a member the challan writes as an
// empty text.
std::vector<std::string> strict_problems(const std::string& text, eway_variant v) {
  // The checker has its own names for the two variants, so the variant is translated before the
  // call.
  const auto kind = v == eway_variant::upload ? testing::eway_file::upload
                                              : testing::eway_file::request;
  json doc = json::parse(text);
  // Both arms name a part of doc, so bill is a reference into it and doc has to live as long as
  // the loop below.
  const json& bill = v == eway_variant::upload ? doc["billLists"][0] : doc;
  std::vector<std::string> out;
  for (const auto& p : testing::eway_problems(text, kind)) {
    // The member's name is the last step of the path before the first colon: a problem that starts
    // "/billLists/0/fromAddr1:" gives "fromAddr1". Without a slash, rfind returns npos, the added
    // 1 wraps to 0 and the whole path is taken as the key.
    const std::string path = p.substr(0, p.find(':'));
    const std::string key = path.substr(path.rfind('/') + 1);
    // A problem is forgiven only if the member is listed, is present in the bill and is an empty
    // text. A listed member that is absent, or filled with something the checker dislikes, is
    // still reported.
    const bool allowed = std::find(empty_texts.begin(), empty_texts.end(), key) !=
                             empty_texts.end() &&
                         bill.contains(key) && bill[key] == "";
    if (!allowed) out.push_back(p);
  }
  return out;
}

// Fixture of one challan year in its own folder: the tables in ses, the company in ctx and the
// files under dir. Tests change the current rows through the short helpers, write a file with
// written() and read it back as JSON with bill().
class eway_challan : public testing::folder_harness {
 public:
  // The tables are made in the constructor and not in SetUp, so an object built by hand, as the
  // case table below does, is ready without GoogleTest running it.
  eway_challan() : folder_harness("edocs_chl") { testing::make_challan_year(dir, ses, ctx); }
  // The drive root is set outside the fixture and would outlast it, so it is put back to an empty
  // path for the next test.
  ~eway_challan() override { base::set_drive_root({}); }

  // The last step of the path is the challan's letter and number run together: "G15" for the
  // opening challan, "J7" for kind J number 7.
  fs::path folder(const std::string& name = "G15") {
    return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "CHALLAN" / name;
  }
  // Changes the current row of the challan table. The table must be open, since the result of find
  // is used without a check.
  void challan(const char* col, value v) { ses.find("chlmst")->replace(col, v); }
  void line(const char* col, value v) { ses.find("tmpsale")->replace(col, v); }
  std::string party(const char* col) { return ses.find("actmst")->text(col); }
  // The file of a variant written from the form's opening values changed by `edit`.
  std::string written(eway_variant v, const std::function<void(chl_fields&)>& edit = {},
                      chl_written* out = nullptr) {
    // The form is opened anew on each call, so an edit does not carry over to the next call, but
    // what the writing stored in the tables does.
    chl_fields f = open_challan_eway(ses, ctx);
    if (edit) edit(f);
    chl_written w = write_challan_eway(ses, ctx, f, v);
    // Handed out before the stop is looked at, so a caller can read the message and the notices of
    // a refused writing too.
    if (out) *out = w;
    // A stop comes back as plain text with this prefix and not as JSON, so a caller that parses
    // the result must expect a writing that went through.
    if (!w.stop.empty()) return "stop: " + w.stop;
    return read_whole(w.file);
  }
  // The upload file wraps its bill in a list, while the request is the bill itself. The result is
  // a copy, because j ends with the call.
  static json bill(const std::string& text, eway_variant v) {
    json j = json::parse(text);
    return v == eway_variant::upload ? j["billLists"][0] : j;
  }
};

TEST_F(eway_challan, opening_values) {
  // With nothing changed, the form takes its values from the challan, the party and the company,
  // and the number already carries the year.
  chl_fields f = open_challan_eway(ses, ctx);
  EXPECT_EQ(f.num, "G15/2024-2025");
  EXPECT_EQ(f.date, "05/11/2024");
  EXPECT_EQ(f.party, "BETA METALS");
  EXPECT_EQ(f.gstin, "03AABCR1718E1ZL");
  EXPECT_EQ(f.town, "JALANDHAR");
  EXPECT_EQ(f.state, "03-PUNJAB");
  EXPECT_EQ(f.pin, "144001");
  EXPECT_EQ(f.distance, "85");
  EXPECT_EQ(f.tpt_name, "ROAD LINES");
  EXPECT_EQ(f.grno, "GR77");
  EXPECT_EQ(f.grdt, base::date(2024, 11, 6));
  EXPECT_EQ(f.act_from, "03-PUNJAB");
  EXPECT_EQ(f.desc, "COPPER WIRE");

  // The same form over poor data: a place of supply without a state, a date one day before
  // 01/04/2019 and a party without GSTIN. The number then loses its year, the state stays empty
  // and the GSTIN becomes URP.
  challan("im_pos", value("00-"));
  challan("im_date", value(base::date(2019, 3, 31)));
  ses.find("actmst")->replace("am_gstin", value(""));
  ctx.company.org_gstin = "28AAPFU0939F1ZV";  // no "28" in the opening list
  f = open_challan_eway(ses, ctx);
  EXPECT_EQ(f.num, "G15");
  EXPECT_EQ(f.state, "");
  EXPECT_EQ(f.gstin, "URP");
  EXPECT_EQ(f.act_from, "");
  // The actual from-state is looked up by the first two digits of the company's GSTIN, here 26.
  ctx.company.org_gstin = "26AAPFU0939F1ZV";
  EXPECT_EQ(open_challan_eway(ses, ctx).act_from, "26-DAMAN & DIU");
}

TEST_F(eway_challan, request_and_upload_byte_by_byte) {
  const std::string request = written(eway_variant::request);
  // Compared as text and not as parsed JSON, so the order of the members counts, and so does the
  // blank after the colon of TotNonAdvolVal and OthValue.
  EXPECT_EQ(
      request,
      R"({"supplyType":"O","subSupplyType":8,"subSupplyDesc":"COPPER WIRE","docType":"CHL",)"
      R"("docNo":"G15/2024-2025","docDate":"05/11/2024","transactionType":1,)"
      R"("fromGstin":"03AAPFU0939F1ZV","fromTrdName":"","fromAddr1":"","fromAddr2":"",)"
      R"("fromPlace":"","fromPincode":141001,"fromStateCode":3,"actFromStateCode":3,)"
      R"("toGstin":"03AABCR1718E1ZL","toTrdName":"","toAddr1":"","toAddr2":"","toPlace":"",)"
      R"("toPincode":144001,"toStateCode":3,"actToStateCode":3,"totalValue":1000,)"
      R"("cgstValue":90,"sgstValue":90,"igstValue":0,"cessValue":0,"TotNonAdvolVal": 0,)"
      R"("OthValue": 0,"totInvValue":1180,"transMode":"1","transDistance":85,)"
      R"("transporterName":"ROAD LINES","transporterId":"","transDocNo":"GR77",)"
      R"("transDocDate":"06/11/2024","vehicleNo":"PB10AB1234","vehicleType":"R",)"
      R"("mainHsnCode":"740811","itemList":[{"itemNo":1,"productName":"COPPER WIRE",)"
      R"("productDesc":"COPPER WIRE","hsnCode":"740811","quantity":10,"qtyUnit":"KGS",)"
      R"("taxableAmount":1000,"sgstRate":0,"cgstRate":0,"igstRate":0,"cessRate":0,)"
      R"("cessNonAdvol":0}]})");
  EXPECT_TRUE(fs::exists(folder() / "Chlapi.json"));

  const std::string upload = written(eway_variant::upload);
  // The upload text is derived from the request, so the two can differ only in three member names
  // and the wrapper. The lengths count the name with its quotes: transactionType has 15 letters,
  // so 17 are replaced.
  std::string want = request;
  want.replace(want.find("\"transactionType\""), 17, "\"transType\"");
  want.replace(want.find("\"actFromStateCode\""), 18, "\"actualFromStateCode\"");
  want.replace(want.find("\"actToStateCode\""), 16, "\"actualToStateCode\"");
  // substr(1) drops the request's opening brace, because the wrapper has already opened the bill
  // to put userGstin first. The bill's closing brace comes from the request, and the added text
  // closes the list and the document.
  want = R"({"version":"1.0.0621","billLists":[{"userGstin":"03AAPFU0939F1ZV",)" +
         want.substr(1) + "]}";
  EXPECT_EQ(upload, want);
  EXPECT_TRUE(fs::exists(folder() / "E-Way_Challan.json"));
  for (auto v : {eway_variant::request, eway_variant::upload}) {
    const std::string& t = v == eway_variant::request ? request : upload;
    EXPECT_EQ(strict_problems(t, v), std::vector<std::string>{});
    const auto kind =
        v == eway_variant::upload ? testing::eway_file::upload : testing::eway_file::request;
    // The schema check above looks at the members one by one; this one looks at whether the
    // amounts add up.
    EXPECT_EQ(testing::eway_sum_problems(t, kind), std::vector<std::string>{});
  }
  // Part B went into the challan, the distance into the party.
  EXPECT_EQ(ses.find("chlmst")->text("im_tpt"), "ROAD LINES");
  EXPECT_EQ(party("am_km"), "85");
}

// A fixture that can be built as a plain object: the empty TestBody fills in the pure virtual one
// of GoogleTest, so each row of the table below can have tables of its own.
class eway_challan_cases : public eway_challan {
 public:
  void TestBody() override {}
  void set_challan(const char* c, value v) { challan(c, std::move(v)); }
  void set_line(const char* c, value v) { line(c, std::move(v)); }
  // Adds a second challan line with a fixed name and a quantity of 0.25. No unit is given, and the
  // amounts come as text so that they stay exact decimals.
  void add_line(const char* hsn, const char* amt, const char* tax) {
    ses.find("tmpsale")->append({{"id_iname", value("BRASS ROD")},
                                 {"id_hsn", value(hsn)},
                                 {"id_qty", value(decimal::parse("0.25"))},
                                 {"id_amt", value(decimal::parse(amt))},
                                 {"id_taxamt", value(decimal::parse(tax))}});
    // Goes back to the first row, so that a later set_line changes the first line and not the one
    // just added.
    ses.find("tmpsale")->go_top();
  }
};

// One case: the change to the tables and to the form's values, and the members
// each variant's bill then holds.
struct chl_case {
  const char* name;
  // Run once per case, before both variants.
  std::function<void(eway_challan_cases&)> tables;
  // Passed to written() as the edit, so it runs again on newly opened values for each variant.
  std::function<void(chl_fields&)> fields;
  // Only the members named here are compared, so an empty list leaves the row to the general
  // checks in the loop.
  json request, upload;  // members expected, by name
  bool sums = true;      // the portal's sums hold (not so where the option splits by the place)
  // False where the upload is refused for the same values: a distance of 0 passes on the request
  // and stops the upload.
  bool upload_too = true;
  std::vector<const char*> left_out = {};  // members the upload file leaves out
};

TEST(eway_challan_table, edge_cases) {
  const auto none = [](eway_challan_cases&) {};
  const auto same = [](chl_fields&) {};
  const std::vector<chl_case> cases = {
      {"kind R",
       [](eway_challan_cases& t) { t.set_challan("im_vr", value("R")); },
       same,
       {{"supplyType", "I"}, {"subSupplyType", 6}, {"docType", "CHL"}, {"docNo", "R15/2024-2025"},
        {"transactionType", 1}, {"fromGstin", "03AABCR1718E1ZL"}, {"fromPincode", 144001},
        {"fromStateCode", 3}, {"actFromStateCode", 3}, {"toGstin", "03AAPFU0939F1ZV"},
        {"toPincode", 141001}, {"toStateCode", 3}, {"actToStateCode", 3}},
       {{"supplyType", "I"}, {"subSupplyType", 6}, {"transType", 1},
        {"fromGstin", "03AABCR1718E1ZL"}, {"toGstin", "03AAPFU0939F1ZV"}}},
      {"kind R from another state",
       [](eway_challan_cases& t) { t.set_challan("im_vr", value("R")); },
       [](chl_fields& f) {
         // On kind R the goods come in, so the party stands on the from side and its State changes
         // fromStateCode. With the actual from-state emptied, that code follows it to 27. The to
         // side is the company and stays at 3.
         f.state = "27-MAHARASHTRA";
         f.act_from = "";
       },
       {{"fromStateCode", 27}, {"actFromStateCode", 27}, {"toStateCode", 3},
        {"actToStateCode", 3}},
       {{"fromStateCode", 27}, {"actualToStateCode", 3}},
       false},
      {"kind J",
       [](eway_challan_cases& t) { t.set_challan("im_vr", value("J")); },
       same,
       {{"supplyType", "O"}, {"subSupplyType", 4}},
       {{"supplyType", "O"}, {"subSupplyType", 4}}},
      {"dated before 01/04/2019",
       [](eway_challan_cases& t) {
         // Before 01/04/2019 the number is written without the year, so G15/2024-2025 becomes G15.
         t.set_challan("im_date", value(base::date(2019, 3, 5)));
       },
       same, {{"docNo", "G15"}, {"docDate", "05/03/2019"}}, {{"docNo", "G15"}}},
      {"place of supply in another state",
       [](eway_challan_cases& t) {
         // A place outside the company's state moves the whole tax to IGST: 90 + 90 becomes 180,
         // and the invoice value stays 1180.
         t.set_challan("im_pos", value("27-Maharashtra"));
       },
       same,
       {{"cgstValue", 0}, {"sgstValue", 0}, {"igstValue", 180}, {"toStateCode", 27},
        {"actToStateCode", 27}, {"totInvValue", 1180}},
       {{"igstValue", 180}, {"actualToStateCode", 27}}},
      {"State changed, split by the stored place", none,
       [](chl_fields& f) { f.state = "27-MAHARASHTRA"; },
       {{"cgstValue", 90}, {"sgstValue", 90}, {"igstValue", 0}, {"toStateCode", 27},
        {"actToStateCode", 27}},
       {{"cgstValue", 90}, {"toStateCode", 27}, {"actualToStateCode", 27}},
       false},
      {"97 written as 99", none, [](chl_fields& f) { f.state = "97-OTHER TERRITORY"; },
       {{"toStateCode", 99}, {"actToStateCode", 99}},
       {{"toStateCode", 99}, {"actualToStateCode", 99}},
       false},
      {"99 written as 99", none, [](chl_fields& f) { f.state = "99-OTHER COUNTRIES"; },
       {{"toStateCode", 99}, {"actToStateCode", 99}}, {{"toStateCode", 99}}, false},
      {"actual from-state emptied", none, [](chl_fields& f) { f.act_from = ""; },
       {{"fromStateCode", 3}, {"actFromStateCode", 3}}, {{"actualFromStateCode", 3}}},
      {"actual from-state changed", none, [](chl_fields& f) { f.act_from = "07-DELHI"; },
       {{"fromStateCode", 3}, {"actFromStateCode", 7}},
       {{"fromStateCode", 3}, {"actualFromStateCode", 7}}},
      {"blank vehicle", none, [](chl_fields& f) { f.vehicle = ""; },
       {{"vehicleNo", ""}, {"vehicleType", "R"}}, {{"vehicleNo", ""}}, true, true, {"vehicleType"}},
      {"blank GR", none,
       [](chl_fields& f) {
         // Number and date are emptied together, and both members are still written, as empty
         // texts.
         f.grno = "";
         f.grdt = {};
       },
       {{"transDocNo", ""}, {"transDocDate", ""}}, {{"transDocNo", ""}, {"transDocDate", ""}}},
      {"distance 0 on the request", none, [](chl_fields& f) { f.distance = "0"; },
       {{"transDistance", 0}}, {}, true, false},
      {"mode rail", none, [](chl_fields& f) { f.mode = 2; }, {{"transMode", "2"}},
       {{"transMode", "2"}}},
      {"HSN with a leading 0 and two lines of 0.50 and 0.25",
       [](eway_challan_cases& c) {
         // The second line brings the value to 1000 + 0.50 = 1000.50 and the tax to 180 + 0.10 =
         // 180.10, so each half is 90.05 and the total 1180.60. The main HSN is the first line's,
         // kept as text so that its leading 0 survives.
         c.set_line("id_hsn", value("0401"));
         c.add_line("7407 21", "0.50", "0.10");
         c.set_challan("im_net_amt", value(decimal::parse("1000.50")));
       },
       same,
       {{"mainHsnCode", "0401"}, {"totalValue", 1000.5}, {"cgstValue", 90.05},
        {"sgstValue", 90.05}, {"totInvValue", 1180.6}},
       {{"mainHsnCode", "0401"}}},
      {"odd paisa: SGST rounded, CGST the rest",
       [](eway_challan_cases& t) {
         // Half of 180.01 is 90.005. SGST is rounded to 90.01 and CGST takes what is left, 90.00,
         // so the two still add up to the tax.
         t.set_line("id_taxamt", value(decimal::parse("180.01")));
       },
       same, {{"sgstValue", 90.01}, {"cgstValue", 90}, {"totInvValue", 1180.01}}, {}, false},
      {"every rate 0 at 18 %, unit and name filled", none, same, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New tables for each row, so no change leaks into the next one. The two variants share them,
    // the request first, so the upload form opens on what the request stored.
    eway_challan_cases t;
    c.tables(t);
    for (auto v : {eway_variant::request, eway_variant::upload}) {
      const json& want = v == eway_variant::request ? c.request : c.upload;
      if (v == eway_variant::upload && !c.upload_too) continue;
      const std::string text = t.written(v, c.fields);
      // A stop text is not JSON and would throw in the parser, so the test ends here and shows the
      // message.
      ASSERT_EQ(text.find("stop: "), std::string::npos) << text;
      const json b = eway_challan::bill(text, v);
      // b is const, and reading a const JSON object by name needs the member to be there. A row
      // may therefore list only members the bill writes; absent ones belong in left_out.
      for (const auto& [k, x] : want.items()) EXPECT_EQ(b[k], x) << k;
      if (v == eway_variant::upload) {
        // Looked at in the upload only: with a blank vehicle the request still writes vehicleType
        // "R", while the upload drops it.
        for (const char* k : c.left_out) EXPECT_FALSE(b.contains(k)) << k;
      }
      for (const auto& it : b["itemList"]) {
        // The item rates are 0 in every case, also where the bill carries 18 % tax in its totals.
        for (const char* r : {"sgstRate", "cgstRate", "igstRate", "cessRate"}) EXPECT_EQ(it[r], 0);
        EXPECT_NE(it["productName"], "");
        EXPECT_EQ(it["productName"], it["productDesc"]);
      }
      EXPECT_EQ(strict_problems(text, v), std::vector<std::string>{});
      const auto kind =
          v == eway_variant::upload ? testing::eway_file::upload : testing::eway_file::request;
      if (c.sums) {
        // Skipped for rows where the State on the form and the stored place disagree, since the
        // tax then does not follow the state codes written.
        EXPECT_EQ(testing::eway_sum_problems(text, kind), std::vector<std::string>{});
      }
    }
  }
}

TEST_F(eway_challan, second_line_quantity_and_amount) {
  // The added row has no unit and a dotted HSN, so the file shows both defaults at work: "OTH" for
  // the unit and 740721 without the dot.
  ses.find("tmpsale")->append({{"id_iname", value("BRASS ROD")},
                               {"id_hsn", value("7407.21")},
                               {"id_qty", value(decimal::parse("0.25"))},
                               {"id_amt", value(decimal::parse("0.50"))}});
  ses.find("tmpsale")->go_top();
  const json b = bill(written(eway_variant::request), eway_variant::request);
  // Stops the test before the second item is read from a list that may hold only one.
  ASSERT_EQ(b["itemList"].size(), 2u);
  EXPECT_EQ(b["itemList"][1]["itemNo"], 2);
  EXPECT_EQ(b["itemList"][1]["hsnCode"], "740721");
  EXPECT_EQ(b["itemList"][1]["quantity"], 0.25);
  EXPECT_EQ(b["itemList"][1]["taxableAmount"], 0.5);
  EXPECT_EQ(b["itemList"][1]["qtyUnit"], "OTH");
}

// The HSN warnings, row by row; the row is still written with its code.
TEST_F(eway_challan, hsn_warnings) {
  // The code in the table, the code expected in the file, and the pairs of texts warned about,
  // which are compared in order.
  struct hsn_case {
    const char* hsn;
    const char* written;
    std::vector<std::pair<std::string, std::string>> alerts;
  };
  const std::string two = " is invalid According To Eway Json File Format";
  const std::string must = " HSN MUST BE 2,4,6,8 digit ";
  // The dot is dropped before the digits are counted: 7408.11 has six and passes, 74081 has five
  // and is warned about. An empty code gets two warnings, first the one for being empty and then
  // the one for its length.
  const std::vector<hsn_case> cases = {
      {"7408.11", "740811", {}},
      {"0401", "0401", {}},
      {"74081", "74081", {{"Item Name: COPPER WIRE HSN: 74081" + two, must}}},
      {"",
       "",
       {{"File Can't Upload HSN CODE Empty or Wrong For Item: COPPER WIRE", ""},
        {"Item Name: COPPER WIRE HSN: " + two, must}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hsn);
    // Every row sets the code of the same line anew, so the rows do not depend on each other.
    line("id_hsn", value(c.hsn));
    chl_written w;
    const json b = bill(written(eway_variant::upload, {}, &w), eway_variant::upload);
    EXPECT_EQ(b["itemList"][0]["hsnCode"], c.written);
    EXPECT_EQ(w.hsn_alerts, c.alerts);
  }
}

// The checks of the two actions, in their order: the message, whether the action
// went on, and what was stored.
TEST_F(eway_challan, checks_as_a_table) {
  // An empty stop means the action went on and a file was written; notices are messages that do
  // not hold it up.
  struct check_case {
    const char* name;
    eway_variant v;
    std::function<void(chl_fields&)> edit;
    const char* stop;
    std::vector<std::string> notices;
  };
  const auto req = eway_variant::request, up = eway_variant::upload;
  // The limits are tried from both sides. A vehicle of 15 characters passes and one of 16 stops; a
  // PIN of five digits only raises a notice, while a letter in it stops. A text of blanks counts
  // as empty. The empty and the zero distance stop the upload, and the request takes both.
  const std::vector<check_case> cases = {
      {"state empty", req, [](chl_fields& f) { f.state = ""; }, "Party State Empty", {}},
      {"PIN empty", up, [](chl_fields& f) { f.pin = " "; }, "Party Pincode Empty", {}},
      {"PIN of 5", req, [](chl_fields& f) { f.pin = "14400"; }, "", {"Invalid Pin Code of Party"}},
      {"PIN not digits", req, [](chl_fields& f) { f.pin = "1440A1"; }, "Only Numeric ", {}},
      {"vehicle of 16", up, [](chl_fields& f) { f.vehicle = "PB10AB1234567890"; },
       "Vehicle No Not Exceed then 15 Words", {}},
      {"vehicle of 15", up, [](chl_fields& f) { f.vehicle = "PB10AB123456789"; }, "", {}},
      {"distance empty, upload", up, [](chl_fields& f) { f.distance = ""; }, "Distance KM Empty",
       {}},
      {"distance 0, upload", up, [](chl_fields& f) { f.distance = "0"; },
       "Wrong KM Feed Enter Only Numeric Value", {}},
      {"distance without digits", up, [](chl_fields& f) { f.distance = "KM"; },
       "Wrong KM Feed Enter Only Numeric Value", {}},
      {"distance 12KM, request", req, [](chl_fields& f) { f.distance = "12KM"; },
       "Wrong KM Feed Enter Only Numeric Value", {}},
      {"description empty", req, [](chl_fields& f) { f.desc = " "; },
       "Fill Other Description Like 'DELIVERY or Any Other Narration'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chl_written w;
    std::string text = written(c.v, c.edit, &w);
    EXPECT_EQ(w.stop, c.stop);
    EXPECT_EQ(w.notices, c.notices);
    // A file is named exactly when there was no stop.
    EXPECT_EQ(w.file.empty(), std::string(c.stop) != "");
  }
}

TEST_F(eway_challan, empty_distance_on_the_request_becomes_0_in_the_party) {
  chl_fields f = open_challan_eway(ses, ctx);
  f.distance = "";
  // Called directly and not through written(), because the test looks at the form afterwards: the
  // empty distance is set to "0" in the caller's own values as well as in the party.
  chl_written w = write_challan_eway(ses, ctx, f, eway_variant::request);
  EXPECT_EQ(w.stop, "");
  EXPECT_EQ(f.distance, "0");
  EXPECT_EQ(party("am_km"), "0");
  EXPECT_EQ(bill(read_whole(w.file), eway_variant::request)["transDistance"], 0);
}

TEST_F(eway_challan, distance_replaced_and_pin_kept) {
  // A distance already stored is overwritten by the one typed, 120 by 95, while a stored PIN wins
  // over the typed one and stays 144001.
  ses.find("actmst")->replace("am_km", value("120"));
  written(eway_variant::upload, [](chl_fields& f) {
    f.distance = "95";
    f.pin = "144002";
  });
  EXPECT_EQ(party("am_km"), "95");
  EXPECT_EQ(party("am_pin"), "144001");
  // A party without a PIN takes the one typed.
  ses.find("actmst")->replace("am_pin", value(""));
  // The typed PIN is both stored in the party and written in the bill.
  const json b = bill(written(eway_variant::upload, [](chl_fields& f) { f.pin = "144002"; }),
                      eway_variant::upload);
  EXPECT_EQ(party("am_pin"), "144002");
  EXPECT_EQ(b["toPincode"], 144002);
}

TEST_F(eway_challan, blank_company_pin_stops_after_the_distance) {
  // The company is checked after the distance is stored and before Part B is, so the party has the
  // new 95 while the challan keeps its old transporter, and no folder is made.
  ctx.company.org_pin = "";
  chl_written w;
  written(eway_variant::request,
          [](chl_fields& f) {
            f.distance = "95";
            f.tpt_name = "OTHER LINES";
          },
          &w);
  EXPECT_EQ(w.stop, "Enter Company Pin Code in Company Profile");
  EXPECT_EQ(party("am_km"), "95");
  EXPECT_EQ(ses.find("chlmst")->text("im_tpt"), "ROAD LINES");
  EXPECT_FALSE(fs::exists(folder()));
  ctx.company.org_pin = "141001";
  // The PIN is filled again because it is checked before the state and would hide the second
  // message.
  ctx.company.org_state = "";
  written(eway_variant::request, {}, &w);
  EXPECT_EQ(w.stop, "Enter Company State in Company Profile");
}

TEST_F(eway_challan, out_of_india_preset_on_a_99_challan) {
  // The place 99 alone sets the form to an unregistered party with PIN 999999, although the party
  // has a GSTIN and a PIN of its own.
  challan("im_pos", value("99-OTHER COUNTRIES"));
  chl_fields f = open_challan_eway(ses, ctx);
  EXPECT_EQ(f.pin, "999999");
  EXPECT_EQ(f.gstin, "URP");
  EXPECT_EQ(f.state, "99-OTHER COUNTRIES");
  const std::string text = written(eway_variant::upload);
  const json b = bill(text, eway_variant::upload);
  EXPECT_EQ(b["toPincode"], 999999);
  EXPECT_EQ(b["toStateCode"], 99);
  // The tax goes to IGST as a whole, as for another state.
  EXPECT_EQ(b["igstValue"], 180);
  EXPECT_EQ(strict_problems(text, eway_variant::upload), std::vector<std::string>{});
  // The party keeps its own PIN.
  EXPECT_EQ(party("am_pin"), "144001");
}

TEST_F(eway_challan, texts_are_json_escaped_utf8) {
  // The byte C9 is an accented E in the table's code page and comes out as the two UTF-8 bytes C3
  // 89. The double quote is removed from the name, while the backslash stays and is escaped.
  line("id_iname", value(std::string("PIPE 3\" \\ CAF\xC9")));  // the table's code page
  const std::string text = written(eway_variant::request, [](chl_fields& f) {
    f.desc = "DELIVERY";
  });
  const json b = bill(text, eway_variant::request);
  EXPECT_EQ(b["itemList"][0]["productName"], "PIPE 3 \\ CAF\xC3\x89");
  EXPECT_EQ(b["subSupplyDesc"], "DELIVERY");
  // The description holds 20 characters in the file.
  const json c = bill(written(eway_variant::request,
                              [](chl_fields& f) { f.desc = "GOODS SENT FOR REPAIR WORK"; }),
                      eway_variant::request);
  // Cut after the 20th character, in the middle of the last-but-one word.
  EXPECT_EQ(c["subSupplyDesc"], "GOODS SENT FOR REPAI");
}

TEST_F(eway_challan, eway_number_saved_trimmed_and_cut_at_20) {
  save_challan_eway_no(ses, "   ");
  EXPECT_EQ(ses.find("chlmst")->text("im_eway"), "");
  // The blanks in front go before the cut, otherwise they would use up two of the 20 places. The
  // 20th character is then the blank after "Cancel", which does not show in the text read back.
  save_challan_eway_no(ses, "  331000012345 Cancel 05/11/2024 ");
  EXPECT_EQ(ses.find("chlmst")->text("im_eway"), "331000012345 Cancel");
}

TEST_F(eway_challan, folder_under_challan) {
  EXPECT_EQ(challan_folder(ses, ctx), folder());
  challan("im_vr", value("J"));
  // The number goes into the folder's name without padding.
  challan("im_num", value(7));
  EXPECT_EQ(challan_folder(ses, ctx), folder("J7"));
}

}  // namespace
}  // namespace vemo::edocs
