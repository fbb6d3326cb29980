// The e-way bill of a sale note over the tables: the note's file and Part B,
// and the provider requests of the note against the local provider.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/ewaycr.h"
#include "edocs/eway/note_requests.h"
#include "platform/credentials.h"
#include "strict_schema.h"
#include "support/folder.h"
#include "support/local_server.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using table::value;

// Each test works on one year's tables in a scratch folder, with the srmst record pointer standing
// on the note it means. Opening reads the details from that note, writing checks them, stores Part
// B and puts the body file in the note's folder, and generating sends that file and stores the
// number from the reply. Cancelling sends the stored number back and marks it. The calls under
// test take no note number, so moving the pointer in srmst changes which note they act on.
class eway_note_requests : public testing::folder_harness {
 protected:
  eway_note_requests() : folder_harness("edocs_eway_note"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    testing::make_note_tables(dir, ses);
    ses.find("invsetup")->locate([](const table::area& a) { return a.text("sl_code") == "GS2"; });
    ses.find("invsetup")->replace("igst_yn", value("Y"));
    ses.select("srmst").go_bottom();  // credit note C12
    save_eway_account(ses, cred, login);
  }
  // The drive root is process-wide, so it is emptied here to keep a root set during one test from
  // reaching the next.
  ~eway_note_requests() override { base::set_drive_root({}); }
  // Reads the record srmst stands on and keeps the blanks of the column, which is why most
  // comparisons trim the text first.
  std::string note(const char* c) { return ses.find("srmst")->get(c).text(); }
  fs::path folder() {
    return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "SALE_CRN" / "C12";
  }
  // Takes the opening values of the current note and overwrites only the transport fields, so
  // party, pins and number still come from the tables.
  eway_details typed() {
    ewaycr_opening o = open_ewaycr(ses, ctx);
    o.details.vehicle = "PB10AB1234";
    o.details.distance = "85";
    o.details.tpt_name = "SPEED CARRIERS";
    o.details.grno = "GR-9";
    o.details.grdt = base::date(2024, 11, 6);
    return o.details;
  }

  testing::local_server server;
  platform::credentials cred;
  eway_account login{"EWBUSER", "pa&s#w+", "TOKEN-OLD", "06/11/2024 16:00:00"};
  // Must stay below server, whose address it takes while the members are built in order. The
  // password holds &, # and +, which have a meaning of their own in a URL query.
  eway_provider prov{{server.base(), "1234567890", "a&b#c+d"}};
};

TEST_F(eway_note_requests, opening_values_of_the_note) {
  ewaycr_opening o = open_ewaycr(ses, ctx);
  EXPECT_EQ(o.details.doc_no, "C12");
  EXPECT_EQ(o.amount, "AMT : 118.00");
  EXPECT_EQ(o.desc, "SALE CREDIT NOTE");
  EXPECT_EQ(o.details.party_state, "03-PUNJAB");
  EXPECT_EQ(o.details.party_gstin, "03AABCR1718E1ZL");
  EXPECT_EQ(o.details.addr1, "GT ROAD");
  EXPECT_EQ(o.act_from, "03-Punjab");
  EXPECT_TRUE(o.party_found);

  ses.find("srmst")->go_top();  // debit note D12: a party without GSTIN
  o = open_ewaycr(ses, ctx);
  EXPECT_EQ(o.details.doc_no, "D12");
  EXPECT_EQ(o.desc, "SALE DEBIT NOTE");
  EXPECT_EQ(o.details.party_gstin, "URP");
  EXPECT_EQ(o.details.distance, "");

  // A place of supply without a code, and a sale type outside India.
  ses.find("srmst")->replace("im_pos", value("PUNJAB"));
  // Without leading digits no state can be named, and the field stays empty; check_sale_note stops
  // such a note with "Party State Empty".
  EXPECT_EQ(open_ewaycr(ses, ctx).details.party_state, "");
  ses.find("invsetup")->replace("sc", value("O"));
  o = open_ewaycr(ses, ctx);
  // The place of supply is still the bare PUNJAB here, so state 99 and pin 999999 come from the
  // sale type alone.
  EXPECT_EQ(o.details.party_state, "99-OTHER COUNTRIES");
  EXPECT_EQ(o.details.ship_pin, "999999");
  EXPECT_EQ(o.details.party_gstin, "URP");
}

TEST_F(eway_note_requests, part_b_only_after_the_checks_and_the_stored_lines) {
  eway_details e = typed();
  // Sixteen characters, one more than the 15 allowed.
  e.vehicle = "PB10AB1234567890";
  eway_written w =
      write_ewaycr(ses, ctx, e, "SALE CREDIT NOTE", "03-Punjab", eway_variant::request);
  // A failed check comes back as text in stop, not as an exception, and comes before both the
  // storing of Part B and the file.
  EXPECT_EQ(w.stop, "Vehicle No Not Exceed then 15 Words");
  EXPECT_EQ(base::alltrim(note("im_tpt")), "");
  EXPECT_FALSE(fs::exists(folder() / "Ewayapi.JSON"));

  e = typed();
  w = write_ewaycr(ses, ctx, e, "SALE CREDIT NOTE", "03-Punjab", eway_variant::request);
  EXPECT_EQ(w.stop, "");
  EXPECT_EQ(w.file, folder() / "Ewayapi.JSON");
  EXPECT_EQ(base::alltrim(note("im_tpt")), "SPEED CARRIERS");
  EXPECT_EQ(base::alltrim(note("im_vehicle")), "PB10AB1234");
  EXPECT_EQ(base::alltrim(note("im_grno")), "GR-9");
  EXPECT_EQ(ses.find("srmst")->day("im_grdt"), base::date(2024, 11, 6));
  // The note shown without detail: its stored line of srdata.
  const std::string body = read_whole(w.file);
  EXPECT_NE(body.find(R"("hsnCode":"740811")"), std::string::npos) << body;
  EXPECT_EQ(testing::eway_problems(body, testing::eway_file::request), std::vector<std::string>{});
  // Nothing may follow the closing brace, not even a line end.
  EXPECT_EQ(body.back(), '}');

  // A transporter name wider than its column is refused, and nothing stored.
  e.tpt_name = std::string(26, 'T');
  // The vehicle changes together with the refused name so that a half-stored Part B would show:
  // the note must still hold PB10AB1234.
  e.vehicle = "PB10AB9999";
  EXPECT_THROW(write_ewaycr(ses, ctx, e, "", "", eway_variant::upload), base::failure);
  EXPECT_EQ(base::alltrim(note("im_vehicle")), "PB10AB1234");
  EXPECT_FALSE(fs::exists(folder() / "E-WayBill_JSON.JSON"));
}

TEST_F(eway_note_requests, generate_stores_a_number_in_35_or_lists_the_reply) {
  // No body in the folder: said, naming the file, and nothing sent.
  try {
    generate_note_eway(ses, ctx, prov, login, eway_doc::sale_note);
    ADD_FAILURE() << "no refusal";
  } catch (const base::failure& f) {
    EXPECT_NE(std::string(f.what()).find("Ewayapi.JSON"), std::string::npos) << f.what();
  }
  // The missing file is found before any connection is made.
  EXPECT_EQ(server.requests(), 0);

  write_whole(folder() / "Ewayapi.JSON", R"({"supplyType":"O"})");
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"x"})");
  eway_generated g = generate_note_eway(ses, ctx, prov, login, eway_doc::sale_note);
  EXPECT_TRUE(g.stored);
  // The number is right-aligned: 3 blanks and 12 digits make 15 characters to show, 23 blanks and
  // 12 digits make the 35 stored.
  EXPECT_EQ(g.shown, "   331000012345");
  EXPECT_EQ(note("im_eway"), std::string(23, ' ') + "331000012345");
  auto r = server.last();
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "Gstin", "username",
                                                "authtoken"}));
  // The file's bytes are sent as they are, not parsed and written anew.
  EXPECT_EQ(r.body, R"({"supplyType":"O"})");
  EXPECT_TRUE(fs::exists(folder() / "ewayno.JSON"));

  // A capital "Error" is no error.
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000054321,"info":"Error 0"})");
  EXPECT_TRUE(generate_note_eway(ses, ctx, prov, login, eway_doc::sale_note).stored);
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000054321");

  // Removed so that the loop can show that a reply without a usable number writes no ewayno.JSON.
  fs::remove(folder() / "ewayno.JSON");
  // An error, a status of 1 without a number, a number with a letter in it and an empty reply all
  // leave the earlier number in place.
  for (const char* reply :
       {R"({"status":"0","error":{"errorCodes":"238"}})", R"({"status":"1","message":"no number"})",
        R"({"ewayBillNo":"33100A","ewayBillDate":""})", ""}) {
    server.answer("/v1.03/dec/ewayapi", reply);
    eway_generated bad = generate_note_eway(ses, ctx, prov, login, eway_doc::sale_note);
    EXPECT_FALSE(bad.stored) << reply;
    EXPECT_EQ(base::alltrim(note("im_eway")), "331000054321") << reply;
    EXPECT_FALSE(fs::exists(folder() / "ewayno.JSON")) << reply;
  }
}

TEST_F(eway_note_requests, web_cancel_body_and_mark) {
  // Stored padded to 35 characters, the form generate_note_eway leaves; the padded text is then
  // passed on as it is.
  store_doc(ses, doc_kind::note, {{"im_eway", std::string(23, ' ') + "331000012345"}});
  server.answer("/eicore/dec/v1.03/CANWEB",
                R"({"ewayBillNo":331000012345,"cancelDate":"06/11/2024 12:30:00 PM"})");
  eway_cancelled c = cancel_note_eway(ses, ctx, prov, login, note("im_eway"), eway_doc::sale_note);
  EXPECT_TRUE(c.cancelled);
  // The mark ends in a blank, which the trimmed comparison of the column does not show.
  EXPECT_EQ(c.mark, "331000012345 Cancelled ");
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345 Cancelled");
  EXPECT_FALSE(c.listed.empty());
  auto r = server.last();
  // The number goes out without quotes or padding, and the reason and remark are fixed, since the
  // caller passes neither.
  EXPECT_EQ(r.body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\":3,\r\n"
            "\"cancelRmrk\":\"Data Entry mistake\"\r\n}");
  // The names differ from those of generating: AuthToken and user_name here, authtoken and
  // username there, and no action.
  EXPECT_EQ(r.keys(),
            (std::vector<std::string>{"aspid", "password", "Gstin", "AuthToken", "user_name"}));
  EXPECT_EQ(r.header("Content-Type"), "application/json");

  // A refused cancel of the marked number: its digits sent, the mark kept.
  server.answer("/eicore/dec/v1.03/CANWEB", R"({"status":"0","error":"already cancelled"})");
  eway_cancelled no =
      cancel_note_eway(ses, ctx, prov, login, base::alltrim(note("im_eway")), eway_doc::sale_note);
  EXPECT_FALSE(no.cancelled);
  EXPECT_FALSE(no.listed.empty());
  EXPECT_NE(server.last().body.find("\"ewbNo\":331000012345,"), std::string::npos);
  EXPECT_EQ(base::alltrim(note("im_eway")), "331000012345 Cancelled");
  // A text that begins with a letter throws, unlike a reply of refusal, which is returned with
  // cancelled false.
  EXPECT_THROW(cancel_note_eway(ses, ctx, prov, login, "x331", eway_doc::sale_note), base::failure);
}

}  // namespace
}  // namespace vemo::edocs
