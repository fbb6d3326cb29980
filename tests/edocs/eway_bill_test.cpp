// The e-way bill of a stored sale invoice over the tables: opening values, the
// two paths' checks and stores, and the files.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/bill.h"
#include "support/folder.h"

namespace vemo::edocs {
namespace {

using table::value;
namespace fs = std::filesystem;

// Drives open_eway and write_eway over one stored sale bill. Both work on the current row of
// billmst, which the constructor places on the first bill and set() edits in place. A test changes
// the tables, opens the bill to get its default details, edits those details, and hands them to
// write_eway as an upload or as a request. The outcome is then read from three places: the
// returned stop text and notices, the tables, and the JSON file under folder().
class eway_bill : public testing::folder_harness {
 protected:
  eway_bill() : folder_harness("edocs_ewaybill") {
    testing::make_bill_year(dir, ses, ctx);
    ses.find("billmst")->go_top();
  }
  ~eway_bill() override { base::set_drive_root({}); }
  std::string col(const char* table, const char* c) {
    return base::alltrim(ses.find(table)->get(c).text());
  }
  void set(const char* c, value v) { ses.find("billmst")->replace(c, v); }
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "G57"; }
};

TEST_F(eway_bill, opening_defaults) {
  eway_opening o = open_eway(ses, ctx);
  ASSERT_TRUE(o.party_found);
  // The bill's number carries the financial year here; the same bill dated 31/03/2019, below,
  // gives the bare "G57".
  EXPECT_EQ(o.details.doc_no, "G57/2024-2025");
  EXPECT_EQ(o.amount, "AMT : 1180.00");
  EXPECT_EQ(o.details.party_state, "03-PUNJAB");
  EXPECT_EQ(o.details.distance, "0");
  EXPECT_EQ(o.details.trans, 1);
  EXPECT_EQ(o.details.addr1, "GT ROAD");

  set("im_date", value(base::date(2019, 3, 31)));
  EXPECT_EQ(open_eway(ses, ctx).details.doc_no, "G57");
  set("im_supcd", value("0002"));
  // A ship-to account turns the transaction type from 1 to 2, and address, state and pin are then
  // taken from that account instead of the billed party.
  eway_opening ship = open_eway(ses, ctx);
  EXPECT_TRUE(ship.ship_party);
  EXPECT_EQ(ship.details.trans, 2);
  EXPECT_EQ(ship.details.addr1, "GAMMA SITE");
  EXPECT_EQ(ship.details.ship_state, "27-Maharashtra");
  EXPECT_EQ(ship.details.ship_pin, "440001");

  set("im_supcd", value(""));
  // The ship-to code is cleared first, so that what follows comes from the party's "S" mark alone.
  // That mark puts 96 in the party state, while the party's real state and pin move to the ship-to
  // fields.
  ses.find("actmst")->go_top();
  ses.find("actmst")->replace("gst_rc", value("S"));
  eway_opening sez = open_eway(ses, ctx);
  EXPECT_TRUE(sez.sez);
  EXPECT_EQ(sez.details.party_state, "96-OTHER COUNTRIES");
  EXPECT_EQ(sez.details.ship_state, "03-PUNJAB");
  EXPECT_EQ(sez.details.ship_pin, "144001");
}

TEST_F(eway_bill, table_of_opening_defaults) {
  // A third account with a GSTIN, a second address line and a distance of its own;
  // ship_to_party_with_gstin needs all three to tell its values from those of the billed party.
  ses.find("actmst")->append({{"am_code", value("0003")},
                              {"am_name", value("DELTA DEPOT")},
                              {"am_add1", value("MIDC")},
                              {"am_add2", value("PHASE 2")},
                              {"am_town", value("PUNE")},
                              {"am_state", value("MAHARASHTRA")},
                              {"am_pin", value("411001")},
                              {"am_gstin", value("27AAPFU0939F1ZV")},
                              {"am_km", value("1450")}});
  // One row per case: change edits the tables before the bill is opened, check looks at the
  // details that come out. Both are run by the loop at the end of the test.
  struct opening_case {
    const char* name;
    std::function<void()> change;
    std::function<void(const eway_opening&)> check;
  };
  // Edits the first account, 0001, which is the billed party. The move to the top matters because
  // the append above, or an earlier opening, may leave the area on another account.
  auto party = [&](const char* c, value v) {
    table::area& a = *ses.find("actmst");
    a.go_top();
    a.replace(c, v);
  };
  const std::vector<opening_case> table = {
      {"printed_number", [&] { set("im_prefix", value("GA/57")); },
       [](const eway_opening& o) { EXPECT_EQ(o.details.doc_no, "GA/57"); }},
      {"party_missing", [&] { set("im_ccode", value("9999")); },
       [](const eway_opening& o) {
         // A missing account is no failure: the opening still returns, with party_found false and
         // the party's name blank.
         EXPECT_FALSE(o.party_found);
         EXPECT_EQ(o.details.party_name, "");
       }},
      {"party_without_gstin", [&] { set("im_ccode", value("0002")); },
       [](const eway_opening& o) {
         // An account without GSTIN becomes "URP". State and pin then have different sources: the
         // state is the bill's im_pos, the pin is the account's own 440001.
         EXPECT_EQ(o.details.party_gstin, "URP");
         EXPECT_EQ(o.details.party_state, "03-PUNJAB");  // the place of supply
         EXPECT_EQ(o.details.party_pin, "440001");
       }},
      {"place_of_supply_without_code", [&] { set("im_pos", value("PUNJAB")); },
       [](const eway_opening& o) { EXPECT_EQ(o.details.party_state, ""); }},
      {"stored_distance", [&] { party("am_km", value("85")); },
       [](const eway_opening& o) { EXPECT_EQ(o.details.distance, "85"); }},
      {"part_b_from_the_bill",
       [&] {
         set("im_tpt", value("SPEED CARRIERS"));
         set("im_tptgst", value("03AAACT1234A1Z5"));
         set("im_grno", value("GR55"));
         set("im_grdt", value(base::date(2024, 11, 6)));
         set("im_vehicle", value("PB10AB1234"));
       },
       [](const eway_opening& o) {
         EXPECT_EQ(o.details.tpt_name, "SPEED CARRIERS");
         EXPECT_EQ(o.details.tpt_gstin, "03AAACT1234A1Z5");
         EXPECT_EQ(o.details.grno, "GR55");
         EXPECT_EQ(o.details.grdt, base::date(2024, 11, 6));
         EXPECT_EQ(o.details.vehicle, "PB10AB1234");
         EXPECT_EQ(o.details.trans, 1);
       }},
      {"consignee_of_the_bill",
       [&] {
         set("c_name", value("SITE OFFICE"));
         set("c_add1", value("PLOT 9"));
         set("c_add2", value("SECTOR 5"));
         set("c_town", value("MOHALI"));
       },
       [](const eway_opening& o) {
         // The consignee block typed on the bill wins over the party's address, which would have
         // given "GT ROAD".
         EXPECT_EQ(o.details.addr1, "PLOT 9");
         EXPECT_EQ(o.details.addr2, "SECTOR 5");
         EXPECT_EQ(o.details.place, "MOHALI");
       }},
      {"party_address_lines",
       [&] {
         party("am_add2", value("NEAR BUS STAND"));
         party("am_add3", value("WARD 4"));
       },
       [](const eway_opening& o) {
         // Three stored lines go into two: the second and third are joined with a space.
         EXPECT_EQ(o.details.addr1, "GT ROAD");
         EXPECT_EQ(o.details.addr2, "NEAR BUS STAND WARD 4");
       }},
      {"ship_to_party_with_gstin", [&] { set("im_supcd", value("0003")); },
       [](const eway_opening& o) {
         EXPECT_TRUE(o.ship_party);
         EXPECT_EQ(o.details.trans, 2);
         EXPECT_EQ(o.details.addr1, "DELTA DEPOT");
         // Two address lines and the GSTIN share addr2, as the details keep the ship-to GSTIN in
         // no other field checked here.
         EXPECT_EQ(o.details.addr2, "MIDC PHASE 2 GSTIN 27AAPFU0939F1ZV");
         EXPECT_EQ(o.details.place, "PUNE");
         EXPECT_EQ(o.details.ship_state, "27-Maharashtra");
         EXPECT_EQ(o.details.ship_pin, "411001");
         // The distance follows the goods: 1450 is the ship-to account's am_km, while the billed
         // party's is blank at this point and would give "0".
         EXPECT_EQ(o.details.distance, "1450");
       }},
      {"sale_type_outside_india",
       [&] {
         table::area& inv = *ses.find("invsetup");
         inv.go_top();
         inv.replace("sc", value("O"));
       },
       [](const eway_opening& o) {
         // The sale type alone decides this: the party still has its Indian GSTIN and state on
         // file, yet all three values are replaced.
         EXPECT_EQ(o.details.ship_pin, "999999");
         EXPECT_EQ(o.details.party_gstin, "URP");
         EXPECT_EQ(o.details.party_state, "96-OTHER COUNTRIES");
       }},
  };
  table::area& b = *ses.find("billmst");
  // The values every case starts from. A new case that changes another column of the bill must add
  // it here, or its change leaks into the cases after it.
  const table::changes bill_as_made = {{"im_prefix", value("")},
                                       {"im_ccode", value("0001")},
                                       {"im_pos", value("03-PUNJAB")},
                                       {"im_tpt", value("")},
                                       {"im_tptgst", value("")},
                                       {"im_grno", value("")},
                                       {"im_grdt", value(base::date())},
                                       {"im_vehicle", value("")},
                                       {"c_name", value("")},
                                       {"c_add1", value("")},
                                       {"c_add2", value("")},
                                       {"c_town", value("")},
                                       {"im_supcd", value("")}};
  // The cases share one set of tables, so bill, party and sale type are put back before each
  // change, not after it; a failed check therefore can't spoil the next case.
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    b.go_top();
    b.replace(bill_as_made);
    party("am_km", value(""));
    party("am_add2", value(""));
    party("am_add3", value(""));
    ses.find("invsetup")->go_top();
    ses.find("invsetup")->replace("sc", value("S"));
    c.change();
    // Back to the bill before opening, since open_eway reads whichever row of billmst is current.
    b.go_top();
    c.check(open_eway(ses, ctx));
  }
  // The last case set the sale type to "O". With the tables put back, the party's own GSTIN
  // returns and a blank am_km again opens as "0", so the defaults are worked out anew at each
  // opening.
  b.go_top();
  b.replace(bill_as_made);
  ses.find("invsetup")->go_top();
  ses.find("invsetup")->replace("sc", value("S"));
  eway_opening plain = open_eway(ses, ctx);
  EXPECT_EQ(plain.details.distance, "0");
  EXPECT_EQ(plain.details.party_gstin, "03AABCR1718E1ZL");
}

TEST_F(eway_bill, upload_path_stores_part_b_and_consignee_request_path_nothing) {
  ses.find("actmst")->go_top();
  // The party's pin is blanked so that the write has an empty default to fill; am_km is filled in
  // the same way.
  ses.find("actmst")->replace("am_pin", value(""));
  eway_details e = open_eway(ses, ctx).details;
  e.party_pin = "144001";
  e.vehicle = "PB10AB1234";
  e.distance = "85";
  e.grno = "GR1";
  e.grdt = base::date(2024, 11, 6);
  e.ship_state = "03-PUNJAB";
  e.ship_pin = "144002";
  // A separate copy, so the upload further down starts from details that the first call has not
  // touched.
  eway_details req = e;
  // The request path leaves the bill alone: vehicle and consignee pin stay blank although both are
  // given. The party account is still written to, but only where it was blank.
  eway_written r = write_eway(ses, ctx, req, eway_variant::request, false);
  ASSERT_EQ(r.stop, "");
  EXPECT_EQ(r.file, folder() / "Ewayapi.JSON");
  EXPECT_EQ(col("billmst", "im_vehicle"), "");
  EXPECT_EQ(col("billmst", "c_pin"), "");
  EXPECT_EQ(col("actmst", "am_km"), "85");  // option 1 fills the blank party defaults
  EXPECT_EQ(col("actmst", "am_pin"), "144001");

  // A second distance tells the two targets apart: the file must carry 90, while the account keeps
  // the 85 stored by the first call because that field is no longer blank.
  e.distance = "90";
  eway_written u = write_eway(ses, ctx, e, eway_variant::upload, false);
  ASSERT_EQ(u.stop, "");
  EXPECT_EQ(col("billmst", "im_vehicle"), "PB10AB1234");
  EXPECT_EQ(col("billmst", "im_grno"), "GR1");
  EXPECT_EQ(ses.find("billmst")->get("im_grdt").day(), base::date(2024, 11, 6));
  EXPECT_EQ(col("billmst", "c_pin"), "144002");
  EXPECT_EQ(col("actmst", "am_km"), "85");  // kept
  auto j = nlohmann::json::parse(read_whole(u.file));
  EXPECT_EQ(j["billLists"][0]["itemList"].size(), 1u);
  // Compared with a number: the text field "90" has to reach the JSON as a numeric value.
  EXPECT_EQ(j["billLists"][0]["transDistance"], 90);

  // An export bill keeps its consignee block.
  set("im_vr", value("P"));
  set("c_pin", value(""));
  // c_pin was blanked just before, so a store of 144002 would show. With im_vr "P" it stays blank
  // even on the upload path.
  eway_written p = write_eway(ses, ctx, e, eway_variant::upload, false);
  EXPECT_EQ(col("billmst", "c_pin"), "");
  // A refused check writes no file and stores nothing.
  fs::remove(p.file);
  // The empty state makes the check fail, and "CHANGED" is there to be noticed: if anything were
  // stored before the checks finish, the vehicle would no longer be PB10AB1234. The earlier file
  // is removed for the same reason.
  e.party_state = "";
  e.vehicle = "CHANGED";
  EXPECT_EQ(write_eway(ses, ctx, e, eway_variant::upload, false).stop, "Party State Empty");
  EXPECT_FALSE(fs::exists(p.file));
  EXPECT_EQ(col("billmst", "im_vehicle"), "PB10AB1234");
}

TEST_F(eway_bill, checks_of_both_paths) {
  // Each row spoils one field and names the stop text expected from either path. The two texts are
  // equal in all six rows; they are separate so that one path's wording can change alone.
  struct check_case {
    const char* name;
    std::function<void(eway_details&)> change;
    std::string upload, request;
  };
  // Where a limit matters the value sits just past it: PB10AB1234567890 has 16 characters against
  // the 15 allowed. The ship_state and dispatch_pin rows only raise the transaction type, because
  // the opened bill leaves the field that this type demands empty.
  const std::vector<check_case> table = {
      {"party_state", [](eway_details& e) { e.party_state = ""; }, "Party State Empty",
       "Party State Empty"},
      {"vehicle_16", [](eway_details& e) { e.vehicle = "PB10AB1234567890"; },
       "Vehicle No Not Exceed then 15 Words", "Vehicle No Not Exceed then 15 Words"},
      {"no_transport", [](eway_details& e) { e.vehicle = ""; },
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No",
       "Enter Either GSTIN OF Transporter OR Enter Vehicle No"},
      {"ship_state", [](eway_details& e) { e.trans = 2; }, "Ship to State Empty",
       "Ship to State Empty"},
      {"dispatch_pin", [](eway_details& e) { e.trans = 3; }, "Dispatch Pincode Empty",
       "Dispatch Pincode Empty"},
      {"distance_text", [](eway_details& e) { e.distance = "8KM"; }, "Only Numeric ",
       "Only Numeric "},
  };
  for (const auto& c : table) {
    eway_details e = open_eway(ses, ctx).details;
    // The opened bill has no vehicle and would stop at the transport check, so one is filled in
    // before the row's own change is applied.
    e.vehicle = "PB10AB1234";
    c.change(e);
    eway_details r = e;
    EXPECT_EQ(write_eway(ses, ctx, e, eway_variant::upload, false).stop, c.upload) << c.name;
    EXPECT_EQ(write_eway(ses, ctx, r, eway_variant::request, false).stop, c.request) << c.name;
  }
  // The company's pin comes from the context, not from the details, so it is blanked there and
  // must be set again before the next check can get past it.
  ctx.company.org_pin = "";
  eway_details e = open_eway(ses, ctx).details;
  e.vehicle = "PB10AB1234";
  EXPECT_EQ(write_eway(ses, ctx, e, eway_variant::request, false).stop,
            "Enter Company Pin Code in Company Profile");
  ctx.company.org_pin = "141001";
  // Five digits instead of six. The upload path reports this as a notice, the request path gives
  // no notice for the same details.
  e.party_pin = "14400";
  eway_written warned = write_eway(ses, ctx, e, eway_variant::upload, false);
  EXPECT_EQ(warned.notices, (std::vector<std::string>{"Invalid Pin Code of Party"}));
  EXPECT_TRUE(write_eway(ses, ctx, e, eway_variant::request, false).notices.empty());
}

}  // namespace
}  // namespace vemo::edocs
