// The e-way bill JSON of a sale invoice, key by key and byte by byte in both
// variants, and every file against the schema of the format notes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "edocs/eway/document.h"
#include "support/temp_folder.h"

namespace vemo::edocs {
namespace {

using json = nlohmann::ordered_json;
using base::decimal;

// Amounts are parsed from text, so a value such as 2.525 is exact and its rounding can be relied
// on.
decimal d(const char* s) { return decimal::parse(s); }

// Builds one invoice line. One rate serves for SGST and CGST, and quantity and unit rate are
// fixed, so the taxable value need not be their product.
eway_line line(const char* taxable, const char* sgstrt, const char* igstrt) {
  eway_line l;
  l.iname = "COPPER WIRE";
  l.hsn = "7408.11";
  l.qty = d("10.000");
  l.rate = d("100.00");
  l.taxable = d(taxable);
  l.sgstrt = l.cgstrt = d(sgstrt);
  l.igstrt = d(igstrt);
  // The tax is worked out to four places and then rounded to two: 101.00 at 2.50 gives 2.5250 and
  // so 2.53.
  l.sgstamt = l.cgstamt = base::round((l.taxable * l.sgstrt).div(100, 4), 2);
  l.igstamt = base::round((l.taxable * l.igstrt).div(100, 4), 2);
  return l;
}

// A local bill of one line, taxable 1000 at 9 + 9 percent.
eway_source local_bill() {
  // The starting point of the tests here: a bill that passes every check, from which each case
  // changes only what it is about.
  eway_source s;
  // The values go in by position, so their order must follow the fields of the company.
  s.company = {"03AAPFU0939F1ZV", "ALPHA TRADERS", "12 MALL ROAD", "CIVIL LINES",
               "LUDHIANA",        "141001",        "PUNJAB"};
  s.header.date = base::date(2025, 4, 5);
  // The taxable 1000 and twice 90 of tax.
  s.header.net_amt = d("1180.00");
  s.details.doc_no = "G7/2025-26";
  s.details.party_gstin = "03AABCR1718E1ZL";
  s.details.party_name = "BETA METALS";
  s.details.addr1 = "GT ROAD";
  s.details.place = "JALANDHAR";
  s.details.party_state = "03-PUNJAB";
  s.details.party_pin = "144001";
  s.details.vehicle = "PB10AB1234";
  s.details.distance = "85";
  s.lines = {line("1000.00", "9.00", "0")};
  return s;
}

json bill_of(const std::string& text, eway_variant v) {
  // Brings both variants to the same shape, so that one check can read either.
  json j = json::parse(text);
  return v == eway_variant::upload ? j["billLists"][0] : j;
}

// The JSON type used here keeps the members in the order of the file, so this list can show where
// a member stands.
std::vector<std::string> keys(const json& j) {
  std::vector<std::string> k;
  for (auto& [name, v] : j.items()) k.push_back(name);
  return k;
}

TEST(eway_document, both_variants_of_a_local_bill_byte_by_byte) {
  eway_source s = local_bill();
  std::string up = eway_json(s, eway_variant::upload);
  // Compared as text, which also holds the order and the blank after TotNonAdvolVal. Members
  // without a value, such as toAddr2, OthValue and transDocNo, are left out of this file.
  EXPECT_EQ(
      up,
      R"({"version":"1.0.0621","billLists":[{"userGstin":"03AAPFU0939F1ZV","supplyType":"O",)"
      R"("subSupplyType":1,"subSupplyDesc":"","docType":"INV","docNo":"G7/2025-26",)"
      R"("docDate":"05/04/2025","transType":1,"fromGstin":"03AAPFU0939F1ZV",)"
      R"("fromTrdName":"ALPHA TRADERS","fromAddr1":"12 MALL ROAD","fromAddr2":"CIVIL LINES",)"
      R"("fromPlace":"LUDHIANA","fromPincode":141001,"fromStateCode":3,"actualFromStateCode":3,)"
      R"("toGstin":"03AABCR1718E1ZL","toTrdName":"BETA METALS","toAddr1":"GT ROAD",)"
      R"("toPlace":"JALANDHAR","toStateCode":3,"toPincode":144001,)"
      R"("actualToStateCode":3,"totalValue":1000,"cgstValue":90,"sgstValue":90,"igstValue":0,)"
      R"("cessValue":0,"TotNonAdvolVal": 0,"totInvValue":1180,"transMode":"1","transDistance":85,)"
      R"("transporterName":"","transporterId":"","vehicleNo":"PB10AB1234","vehicleType":"R",)"
      R"("mainHsnCode":"740811","itemList":[{"itemNo":1,"productName":"COPPER WIRE",)"
      R"("productDesc":"COPPER WIRE","hsnCode":"740811","quantity":10,"qtyUnit":"OTH",)"
      R"("taxableAmount":1000,)"
      R"("sgstRate":9,"cgstRate":9,"igstRate":0,"cessRate":0,"cessNonAdvol":0}]}]})");
  std::string req = eway_json(s, eway_variant::request);
  // The request starts with the bill itself, with no version or list around it.
  EXPECT_EQ(req.substr(0, 40), R"({"supplyType":"O","subSupplyType":1,"sub)");
  json b = json::parse(req);
  // The seventh member, in the place where the upload has transType.
  EXPECT_EQ(keys(b)[6], "transactionType");
  EXPECT_TRUE(b.contains("actFromStateCode"));
  EXPECT_TRUE(b.contains("actToStateCode"));
  EXPECT_FALSE(b.contains("userGstin"));
  // Searched in the raw text, because parsing would hide the blank before null and the order, in
  // which the distance comes before the mode, unlike in the upload.
  EXPECT_NE(
      req.find(
          R"("transDistance":85,"transMode":"1","transDocNo": null,"vehicleNo":"PB10AB1234","vehicleType":"R",)"),
      std::string::npos)
      << req;
  EXPECT_EQ(b["itemList"], bill_of(up, eway_variant::upload)["itemList"]);
  EXPECT_EQ(req.back(), '}');
}

// One variation of the local bill: change is applied to a new copy, and check gets the bills of
// both variants already parsed.
struct eway_case {
  const char* name;
  std::function<void(eway_source&)> change;
  std::function<void(const json& upload, const json& request)> check;
};

const std::vector<eway_case>& cases() {
  // Built on the first call and kept, since the table test and the schema test both go through the
  // same list.
  static const std::vector<eway_case> c = {
      {"five_percent_group_of_101", [](eway_source& s) { s.lines = {line("101.00", "2.50", "0")}; },
       [](const json& u, const json&) {
         // dump() gives the number as it is printed, so the test also holds its form, 2.53 without
         // trailing zeros. Each half is 101 at 2.5 percent, 2.525 before rounding.
         EXPECT_EQ(u["sgstValue"].dump(), "2.53");
         EXPECT_EQ(u["cgstValue"].dump(), "2.53");
       }},
      {"inter_state", [](eway_source& s) { s.lines = {line("101.00", "0", "5.00")}; },
       [](const json& u, const json&) {
         // The whole 5 percent of 101 goes to IGST, and the other two taxes are a plain 0.
         EXPECT_EQ(u["igstValue"].dump(), "5.05");
         EXPECT_EQ(u["sgstValue"].dump(), "0");
         EXPECT_EQ(u["itemList"][0]["igstRate"].dump(), "5");
       }},
      {"freight_with_gst_and_packing_without",
       [](eway_source& s) {
         // The freight tax of 90 is 18 percent of 500 and is split in two, so SGST is 90 + 45 =
         // 135. Packing carries no GST and goes to the other value instead of the taxable total.
         s.header.frtamt = d("500.00");
         s.header.frt_gstrt = d("18.00");
         s.header.frt_gsttax = d("90.00");
         s.header.packing = d("50.00");
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["totalValue"].dump(), "1500");
         EXPECT_EQ(u["sgstValue"].dump(), "135");
         EXPECT_EQ(u["OthValue"].dump(), "50");
         // Freight with GST becomes an item of its own after the goods, with quantity 1 and half
         // of its 18 percent as each rate.
         json f = u["itemList"][1];
         EXPECT_EQ(f["hsnCode"], "996791");
         EXPECT_EQ(f["quantity"].dump(), "1");
         EXPECT_EQ(f["taxableAmount"].dump(), "500");
         EXPECT_EQ(f["sgstRate"].dump(), "9");
         EXPECT_EQ(f["productName"], "FREIGHT");
       }},
      {"round_off_and_tcs",
       [](eway_source& s) {
         // Round-off and TCS are added with their signs into one member: -0.40 + 0.65 = 0.25.
         s.header.ro = d("-0.40");
         s.header.tcsamt = d("0.65");
       },
       [](const json& u, const json&) { EXPECT_EQ(u["OthValue"].dump(), "0.25"); }},
      {"rates_cess_and_forty_percent",
       [](eway_source& s) {
         // Four lines for the way rates are written: the cess of 12.50 comes out as a whole 12,
         // while a GST rate of 1.50 keeps its half. The last line has no unit price, and its 18
         // percent is written as 0.
         eway_line a = line("100.00", "0", "28.00");
         a.agstrt = d("12.50");
         eway_line b = line("100.00", "0", "40.00");
         eway_line c = line("0.50", "1.50", "0");
         eway_line z = line("100.00", "0", "18.00");
         z.rate = decimal();
         s.lines = {a, b, c, z};
       },
       [](const json& u, const json&) {
         const json& l = u["itemList"];
         EXPECT_EQ(l[0]["igstRate"].dump(), "28");
         EXPECT_EQ(l[0]["cessRate"].dump(), "12");
         EXPECT_EQ(l[1]["igstRate"].dump(), "40");
         EXPECT_EQ(l[2]["sgstRate"].dump(), "1.5");
         EXPECT_EQ(l[2]["taxableAmount"].dump(), "0.5");
         EXPECT_EQ(l[3]["igstRate"].dump(), "0");
       }},
      {"export_without_igst",
       [](eway_source& s) {
         // An export without IGST: the line still has its 9 + 9 percent, but its rate is written
         // as 0, and the empty GSTIN becomes URP.
         s.outside = true;
         s.igst_yn = "N";
         s.details.party_gstin = "";
         s.details.party_state = "96-OTHER COUNTRIES";
         s.details.party_pin = "999999";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["subSupplyType"].dump(), "3");
         EXPECT_EQ(u["toGstin"], "URP");
         auto k = keys(u);
         // Finds the place of toStateCode to show that actualToStateCode follows directly, without
         // the PIN that stands between them on the local bill.
         auto at = std::find(k.begin(), k.end(), "toStateCode") - k.begin();
         EXPECT_EQ(k[size_t(at) + 1], "actualToStateCode");
         // The state 96 is written as 97 in the upload's actual state, while the request keeps 96
         // in toStateCode.
         EXPECT_EQ(u["actualToStateCode"].dump(), "97");
         EXPECT_EQ(r["toStateCode"].dump(), "96");
         EXPECT_EQ(u["itemList"][0]["sgstRate"].dump(), "0");
       }},
      {"no_vehicle_and_transporter_without_gstin",
       [](eway_source& s) {
         // eway_json is called here without check_eway, which wants a vehicle or the transporter's
         // GSTIN.
         s.details.vehicle = "";
         s.details.tpt_name = "SPEED";
         s.details.tpt_gstin = "";
       },
       [](const json& u, const json& r) {
         // The request drops the vehicle and sets the mode to null; the upload keeps mode "1" and
         // an empty vehicle number. A transporter's name without GSTIN is not written to the
         // request.
         EXPECT_TRUE(r["transMode"].is_null());
         EXPECT_FALSE(r.contains("vehicleNo"));
         EXPECT_FALSE(r.contains("transporterName"));
         EXPECT_EQ(u["transMode"], "1");
         EXPECT_EQ(u["vehicleNo"], "");
         EXPECT_FALSE(u.contains("transDocNo"));
         EXPECT_TRUE(r["transDocNo"].is_null());
       }},
      {"dispatch_from",
       [](eway_source& s) {
         // With trans 3 the from side takes the dispatch address and PIN in place of the
         // company's. There is one dispatch address text, and it fills both address lines.
         s.details.trans = 3;
         s.details.dsp_addr = "FOCAL POINT";
         s.details.dsp_place = "AMRITSAR";
         s.details.dsp_state = "03-PUNJAB";
         s.details.dsp_pin = "143001";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["fromAddr1"], "FOCAL POINT");
         EXPECT_EQ(u["fromAddr2"], "FOCAL POINT");
         EXPECT_EQ(u["fromPincode"].dump(), "143001");
         EXPECT_EQ(u["actualFromStateCode"].dump(), "3");
       }},
      {"ship_to_and_transport_document",
       [](eway_source& s) {
         // With trans 2 the PIN and the actual state come from the ship-to fields, so 400001
         // replaces the party's 144001.
         s.details.trans = 2;
         s.details.ship_state = "27-MAHARASHTRA";
         s.details.ship_pin = "400001";
         s.details.grno = "GR-12";
         s.details.grdt = base::date(2025, 4, 6);
         s.details.tpt_gstin = "03AABCR1718E1ZL";
         s.details.tpt_name = "SPEED";
       },
       [](const json& u, const json& r) {
         EXPECT_EQ(u["toPincode"].dump(), "400001");
         EXPECT_EQ(u["actualToStateCode"].dump(), "27");
         EXPECT_EQ(u["transDocNo"], "GR-12");
         EXPECT_EQ(r["transDocDate"], "06/04/2025");
         EXPECT_EQ(r["transporterId"], "03AABCR1718E1ZL");
       }},
      {"texts_with_quote_backslash_and_accent",
       [](eway_source& s) {
         // A double quote is kept and escaped in the party's name but removed from an item's name.
         // The distance is written as a number, so 007 becomes 7.
         s.details.party_name = "O\"BRIEN\\SONS Caf\xc3\xa9";
         s.lines[0].iname = "\"BEST\" WIRE";
         s.details.distance = "007";
       },
       [](const json& u, const json&) {
         EXPECT_EQ(u["toTrdName"], "O\"BRIEN\\SONS Caf\xc3\xa9");
         EXPECT_EQ(u["itemList"][0]["productName"], "BEST WIRE");
         EXPECT_EQ(u["transDistance"].dump(), "7");
       }},
  };
  return c;
}

TEST(eway_document, table_of_bills) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    eway_source s = local_bill();
    c.change(s);
    json u = bill_of(eway_json(s, eway_variant::upload), eway_variant::upload);
    json r = bill_of(eway_json(s, eway_variant::request), eway_variant::request);
    c.check(u, r);
    // The variants may differ in names and in transport, but not in the amounts or the items.
    for (const char* k : {"totalValue", "sgstValue", "cgstValue", "igstValue", "itemList"})
      EXPECT_EQ(u[k], r[k]) << k;
  }
}

TEST(eway_document, checks_and_refusals) {
  struct check_case {
    const char* name;
    std::function<void(eway_source&)> change;
    std::string stop;
  };
  // Each row spoils one thing in a good bill, so the expected message can come from that one
  // check. What is required depends on trans: 2 and 4 ask for the ship-to fields, 3 for the
  // dispatch PIN.
  const std::vector<check_case> table = {
      {"party_state", [](eway_source& s) { s.details.party_state = ""; }, "Party State Empty"},
      {"vehicle_16", [](eway_source& s) { s.details.vehicle = "PB10AB1234567890"; },
       "Vehicle No Not Exceed then 15 Words"},
      {"party_pin", [](eway_source& s) { s.details.party_pin = ""; }, "Party Pincode Empty"},
      {"ship_state", [](eway_source& s) { s.details.trans = 2; }, "Ship to State Empty"},
      {"ship_pin",
       [](eway_source& s) {
         // The state is filled so that the check goes on to the PIN, which comes after it.
         s.details.trans = 4;
         s.details.ship_state = "03-PUNJAB";
       },
       "Ship to Pincode Empty"},
      {"dispatch_pin", [](eway_source& s) { s.details.trans = 3; }, "Dispatch Pincode Empty"},
      {"transport", [](eway_source& s) { s.details.vehicle = ""; },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No"},
      {"company_pin", [](eway_source& s) { s.company.pin = ""; },
       "Enter Company Pin Code in Company Profile"},
      {"company_state", [](eway_source& s) { s.company.state = ""; },
       "Enter Company State in Company Profile"},
      {"pin_text", [](eway_source& s) { s.details.party_pin = "14400A"; }, "Only Numeric "},
      {"distance_text", [](eway_source& s) { s.details.distance = "8 KM"; }, "Only Numeric "},
  };
  for (const auto& c : table) {
    eway_source s = local_bill();
    c.change(s);
    EXPECT_EQ(check_eway(s).stop, c.stop) << c.name;
  }
  eway_source s = local_bill();
  // Five digits raise only a notice, unlike the letter in the table above, which stops.
  s.details.party_pin = "14400";
  EXPECT_EQ(check_eway(s).notices, (std::vector<std::string>{"Invalid Pin Code of Party"}));
  // The document number is refused by eway_json itself, with an exception: the first has 17
  // characters, the second a blank and the third a sign.
  for (const char* no : {"GA12345/2025-2026", "G 7", "G7#"}) {
    s.details.doc_no = no;
    EXPECT_THROW(eway_json(s, eway_variant::upload), base::failure) << no;
  }
  // Starts again from a good bill, because s still holds the last refused number.
  s = local_bill();
  s.lines[0].hsn = "";
  s.lines[0].iname = "NAIL";
  std::vector<std::string> notes;
  // An empty HSN does not stop the writing; it is only reported through the optional list.
  eway_json(s, eway_variant::upload, &notes);
  EXPECT_EQ(notes,
            (std::vector<std::string>{"File Can't Upload HSN CODE Empty or Wrong For Item: NAIL"}));
}

// Runs the Python schema script over the files and returns the lines it prints. If the command
// cannot be started the list is empty, which the caller sees as a wrong count.
std::vector<std::string> validate(const char* variant, const std::vector<std::string>& files) {
  std::string cmd =
      std::string("/usr/bin/python3 ") + VEMO_SOURCE_DIR + "/tests/edocs/eway_schema.py " + variant;
  // The paths are put in single quotes for the shell, so blanks are fine but a path must not hold
  // a single quote itself.
  for (const auto& f : files) cmd += " '" + f + "'";
  std::vector<std::string> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  // Reads up to 4095 characters at a time, so a longer line would arrive as two entries.
  while (fgets(buf, sizeof buf, p)) {
    std::string l(buf);
    if (!l.empty() && l.back() == '\n') l.pop_back();
    out.push_back(l);
  }
  pclose(p);
  return out;
}

TEST(eway_document, every_file_validates) {
  auto dir = testing::fresh_folder("eway_schema");
  for (auto v : {eway_variant::upload, eway_variant::request}) {
    std::vector<std::string> files;
    for (const auto& c : cases()) {
      eway_source s = local_bill();
      c.change(s);
      std::string path = (dir / (std::string(c.name) + ".json")).string();
      // The stream is a temporary and closes at the end of the statement, so the file is complete
      // before the script reads it.
      std::ofstream(path, std::ios::binary) << eway_json(s, v);
      files.push_back(path);
    }
    // What the schema must refuse: a PIN as text.
    std::string bad = eway_json(local_bill(), v);
    // Puts quotes around a shortened PIN, which turns the number into a text. This file goes last,
    // so the loop below can leave it out.
    bad.replace(bad.find("144001"), 6, "\"14400\"");
    std::string path = (dir / "bad.json").string();
    std::ofstream(path, std::ios::binary) << bad;
    files.push_back(path);
    auto lines = validate(v == eway_variant::upload ? "upload" : "request", files);
    // One line per file is expected, in the order given. The test stops here if the count is off,
    // since the lines are then read by index.
    ASSERT_EQ(lines.size(), files.size());
    for (size_t i = 0; i + 1 < files.size(); ++i) EXPECT_EQ(lines[i], "ok " + files[i]);
    EXPECT_TRUE(lines.back().starts_with("bad ")) << lines.back();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::edocs
