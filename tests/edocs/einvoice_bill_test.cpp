// The e-invoice of a stored bill over the tables, and its provider requests
// against the server provider.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/failure.h"
#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/einvoice/operations.h"
#include "ledger/journal.h"
#include "platform/credentials.h"
#include "support/folder.h"
#include "support/kill_at_write.h"
#include "support/local_server.h"
#include "table/format/dbf.h"

namespace vemo::edocs {
namespace {

using table::value;
namespace fs = std::filesystem;

// Stands in for a generated IRN. The length matters: an upload stores an IRN only when it has 64
// characters, and the short "abc" reply further down is not stored.
const std::string irn64(64, 'a');

// Reads the column from whatever row the table is on, so the table must already be open and
// positioned. The trim removes the blanks that pad a fixed-width character column, so results
// compare with plain literals.
std::string col(table::session& s, const char* table, const char* column) {
  table::area& a = *s.find(table);
  return base::alltrim(a.get(column).text());
}

// Builds the company year of the bill fixture afresh for each test and leaves billmst on its
// single row, G57. The calls under test take the bill from that current row, and the helpers
// change or read it there, so a test that moves or reopens billmst must position it again.
class einvoice_bill : public testing::folder_harness {
 protected:
  einvoice_bill() : folder_harness("edocs_bill") {
    testing::make_bill_year(dir, ses, ctx);
    ses.find("billmst")->go_top();
  }
  // The drive root is a setting of the whole process, so it is cleared here; otherwise a later
  // test would inherit this test's folder.
  ~einvoice_bill() override { base::set_drive_root({}); }
  // Writes straight into the current bill row. A changed column shows only in fields read by a
  // later opening_fields call, not in an einv_opening already taken.
  void set(const char* column, value v) { ses.find("billmst")->replace(column, v); }
  // The path is company name, financial year, then bill type and number joined: im_vr G and im_num
  // 57 give G57. The e-way files use the same levels under their own top folder.
  fs::path bill_dir() { return dir / "EINVOICE" / "ALPHA TRADERS" / "2024-2025" / "G57"; }
  fs::path eway_dir() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "G57"; }
  // The opening fields with a distance, a despatch godown and a vehicle typed.
  static einv_fields from_the_godown(einv_fields f) {
    f.distance = "85";
    f.dsp_name = "ALPHA GODOWN";
    f.dsp_add1 = "FOCAL POINT";
    f.dsp_loc = "LUDHIANA";
    f.dsp_state = "03-PUNJAB";
    f.dsp_pin = "141010";
    f.vehicle = "PB10AB1234";
    return f;
  }
};

// Checks how the form opens from the bill, its party and the company, before anything is typed or
// written.
TEST_F(einvoice_bill, opening_values_from_bill_and_party) {
  set("im_tptgst", value("03AABCR1718E1ZL"));
  set("im_grno", value("GR1"));
  einv_opening o = opening_fields(ses, ctx);
  ASSERT_TRUE(o.party_found);
  const einv_fields& f = o.fields;
  // With im_prefix blank the number is made from im_vr, im_num and the year: G, 57 and 2024-2025
  // give G57/2024-2025.
  EXPECT_EQ(f.bill_no, "G57/2024-2025");
  EXPECT_EQ(o.amount, "AMT : 1180.00");
  EXPECT_EQ(f.supply, supply_type::b2b);
  // The company holds just PUNJAB, so the code and the spelling are supplied on the way; the
  // buyer's state has the same text as the bill's im_pos.
  EXPECT_EQ(f.seller_state, "03-Punjab");
  EXPECT_EQ(f.buyer_state, "03-PUNJAB");
  // The party's second address line is blank and adds no trailing separator.
  EXPECT_EQ(f.buyer_addr, "GT ROAD");
  EXPECT_EQ(f.buyer_pin, "144001");
  EXPECT_EQ(f.distance, "0");
  EXPECT_TRUE(f.eway);
  EXPECT_EQ(f.grno, "GR1");

  set("im_prefix", value("AT/57"));
  // A filled im_prefix replaces the whole composed number, year included.
  EXPECT_EQ(opening_fields(ses, ctx).fields.bill_no, "AT/57");
  set("im_ccode", value("9999"));
  // No account has the code 9999. The call still returns, reports the party as not found and
  // leaves the buyer's state blank, although im_pos still holds 03-PUNJAB.
  einv_opening lost = opening_fields(ses, ctx);
  EXPECT_FALSE(lost.party_found);
  EXPECT_EQ(lost.fields.buyer_state, "");
}

// Bill type P switches the buyer to the export values even though party 0001 has its own GSTIN and
// pin. The igst_yn flag of the sale type then decides between export with and without IGST.
TEST_F(einvoice_bill, export_preset_and_ship_to_without_gstin) {
  set("im_vr", value("P"));
  // replace writes the current row, so invsetup must first stand on its only sale type, GS1.
  ses.find("invsetup")->go_top();
  ses.find("invsetup")->replace("igst_yn", value("Y"));
  set("im_supcd", value("0002"));
  einv_opening o = opening_fields(ses, ctx);
  EXPECT_EQ(o.fields.supply, supply_type::exp_igst);
  EXPECT_EQ(o.fields.buyer_gstin, "URP");
  EXPECT_EQ(o.fields.buyer_state, "96-OTHER COUNTRIES");
  EXPECT_EQ(o.fields.buyer_pin, "999999");
  EXPECT_EQ(o.fields.distance, "0");
  EXPECT_TRUE(o.ship_party);
  EXPECT_EQ(o.fields.shp_name, "GAMMA SITE");
  // Account 0002 has no GSTIN, so the ship-to side gets URP as well; its state, stored as a bare
  // name, gets the code 27 in front.
  EXPECT_EQ(o.fields.shp_gstin, "URP");
  EXPECT_EQ(o.fields.shp_state, "27-Maharashtra");
  ses.find("invsetup")->replace("igst_yn", value("N"));
  EXPECT_EQ(opening_fields(ses, ctx).fields.supply, supply_type::exp_no_igst);
}

// Follows one bill through three calls: an upload-shaped write, an api-shaped write over the same
// file, and a stopped call that must leave both the row and the file alone.
TEST_F(einvoice_bill, writing_stores_fields_and_both_files_alike) {
  einv_opening o = opening_fields(ses, ctx);
  einv_fields f = from_the_godown(o.fields);
  einv_written w = write_einvoice(ses, ctx, f, doc_shape::upload, o.ship_party);
  ASSERT_EQ(w.stop, "");
  EXPECT_EQ(w.file, bill_dir() / "E-INVOICE_V4_JSON.JSON");
  std::string text = read_whole(w.file);
  // The same text goes to the bill's own folder and to EINVOICE.txt in the drive root, so both
  // must change together.
  EXPECT_EQ(text, read_whole(dir / "EINVOICE.txt"));
  // The upload shape wraps the invoice in an array; the api shape is the bare object. The first
  // character is therefore enough to tell below which call wrote the file last.
  EXPECT_EQ(text.front(), '[');
  EXPECT_EQ(text.back(), ']');
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j[0]["ItemList"].size(), 1u);  // the bill's own line, not bill 58's
  // The stored code 7408.11 loses its dot in the document.
  EXPECT_EQ(j[0]["ItemList"][0]["HsnCd"], "740811");
  ASSERT_NE(ses.find("tmpbill"), nullptr);  // the stored lines reloaded into the line cursor
  EXPECT_EQ(ses.find("tmpbill")->reccount(), 1u);
  EXPECT_EQ(col(ses, "billmst", "dsp_name"), "ALPHA GODOWN");
  EXPECT_EQ(col(ses, "billmst", "im_vehicle"), "PB10AB1234");
  // The party's am_km was blank, so the typed distance of 85 is remembered there for later bills.
  EXPECT_EQ(col(ses, "actmst", "am_km"), "85");

  // A filled am_km stays; a stopped call writes nothing.
  f.distance = "90";
  write_einvoice(ses, ctx, f, doc_shape::api, o.ship_party);
  EXPECT_EQ(col(ses, "actmst", "am_km"), "85");
  EXPECT_EQ(read_whole(w.file).front(), '{');
  // Five digits instead of six stop the call. The message says "Empty" for a pin that is too short
  // as well.
  f.buyer_pin = "14400";
  f.dsp_name = "CHANGED";
  einv_written stopped = write_einvoice(ses, ctx, f, doc_shape::upload, o.ship_party);
  EXPECT_EQ(stopped.stop, "Buyer Pin Code Empty ");
  EXPECT_EQ(col(ses, "billmst", "dsp_name"), "ALPHA GODOWN");
  // The stopped call asked for the upload shape, so a leading bracket here would mean it had
  // overwritten the api file before checking the pin.
  EXPECT_EQ(read_whole(w.file).front(), '{');
}

// The party's distance and the bill's fields are one write: a process killed at
// any write leaves, once the journal is rolled back, both or neither.
TEST_F(einvoice_bill, a_write_killed_anywhere_stores_the_distance_and_the_bill_together) {
  einv_opening o = opening_fields(ses, ctx);
  einv_fields f = from_the_godown(o.fields);
  // The tables must be closed before their files are copied, so that the copy starts from what is
  // stored on disk and not from a session still holding them open.
  ses.close_all();
  const fs::path pristine = dir / "pristine", work = dir / "work";
  fs::create_directories(pristine);
  // Both working folders lie inside the folder being listed; taking regular files only keeps them
  // out of the copy.
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) fs::copy_file(e.path(), pristine / e.path().filename());
  // Opens a session on the work folder whose tables do their file access through the given
  // filesystem. That lets the walk break off a run at a chosen write, while the check afterwards
  // reads through the ordinary disk.
  auto on = [&](table::filesystem& fsys) {
    return std::make_unique<table::session>(
        work.string(), [&fsys](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
          return table::dbf_store::open(fsys, p, ex);
        });
  };
  // party km | bill despatch name | vehicle
  auto state = [&] {
    // Recovery has to run before any table is read, as it would at the next start; without it the
    // check would see a half-finished write.
    auto s = on(table::disk());
    ledger::recover(*s);
    table::area& act = s->use("actmst");
    std::string km;
    // actmst also holds account 0002, so the row is looked up by code instead of taking the first
    // one.
    act.scan([&](table::area& a) {
      if (base::alltrim(a.get("am_code").text()) == "0001")
        km = base::alltrim(a.get("am_km").text());
    });
    table::area& b = s->use("billmst");
    b.go_top();
    return km + "|" + base::alltrim(b.get("dsp_name").text()) + "|" +
           base::alltrim(b.get("im_vehicle").text());
  };
  // The three values are joined with bars. All are blank in the fixture, which gives "||"; a mix
  // such as "85||" would mean the distance was stored without the bill.
  const std::string before = "||", after = "85|ALPHA GODOWN|PB10AB1234";
  vemo::testing::kill_walk w;
  // Every run starts from the untouched copy, so what an earlier killed run left behind cannot
  // affect the next.
  w.prepare = [&](uint64_t) {
    fs::remove_all(work);
    fs::copy(pristine, work);
  };
  w.work = [&](table::filesystem& fsys) {
    // The program folder and drive root still point at the fixture's folder. They are moved to the
    // copy so the run writes its files there.
    base::set_program_folder(work);
    base::set_drive_root(work);
    auto s = on(fsys);
    s->use("billmst").go_top();
    // Each run gets its own copy of the fields, so all runs begin from the same input.
    einv_fields g = f;
    const einv_written written = write_einvoice(*s, ctx, g, doc_shape::upload, o.ship_party);
    // A stop is returned, not thrown. Raising it keeps a refused call from passing as a completed
    // run.
    if (!written.stop.empty()) throw base::failure(written.stop);
  };
  // A run that finished must show the new state. A killed one may show either state, depending on
  // whether the kill came before or after the write was settled, but never a mixture.
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state();
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n << ": " << now;
  };
  EXPECT_GT(w.run(), 2);
}

// Ship-to accounts of the long state names: the bill's 15-character state
// column cuts the row, the document takes the code. A ship-to state on no list
// is refused, naming the account, before anything is stored.
TEST_F(einvoice_bill, ship_to_states_long_and_unknown) {
  ses.find("actmst")->append({{"am_code", value("0010")},
                              {"am_name", value("UP DEPOT")},
                              {"am_add1", value("PLOT 7")},
                              {"am_town", value("KANPUR")},
                              {"am_state", value("UTTAR PRADESH")},
                              {"am_pin", value("208001")},
                              {"am_gstin", value("09AAACU1234A1Z5")}});
  ses.find("actmst")->append({{"am_code", value("0011")},
                              {"am_name", value("NOWHERE SITE")},
                              {"am_add1", value("PLOT 9")},
                              {"am_town", value("ATLANTA")},
                              {"am_state", value("Atlantis")},
                              {"am_pin", value("100001")}});
  set("im_supcd", value("0010"));
  einv_opening o = opening_fields(ses, ctx);
  EXPECT_EQ(o.fields.shp_state, "09-UTTAR PRADESH");
  einv_written w = write_einvoice(ses, ctx, o.fields, doc_shape::api, o.ship_party);
  ASSERT_EQ(w.stop, "");
  // The full text has 16 characters and the column 15, so the stored row loses the final H.
  EXPECT_EQ(col(ses, "billmst", "shp_state"), "09-UTTAR PRADES");
  // The document takes the number in front of the name and drops its leading zero: 09 becomes 9.
  EXPECT_EQ(nlohmann::json::parse(read_whole(w.file))["ShipDtls"]["Stcd"], "9");

  set("im_supcd", value("0011"));
  o = opening_fields(ses, ctx);
  EXPECT_EQ(o.fields.shp_gstin, "URP");
  try {
    // An unknown state is thrown as a failure, unlike the short pin, which comes back in the stop
    // text. Callers have to handle both.
    write_einvoice(ses, ctx, o.fields, doc_shape::api, o.ship_party);
    ADD_FAILURE() << "an unknown ship-to state was written";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("NOWHERE SITE"), std::string::npos) << e.what();
  }
  // The row still names the depot of the earlier successful write, so the refusal came before the
  // bill was touched.
  EXPECT_EQ(col(ses, "billmst", "shp_name"), "UP DEPOT");

  // A refused store writes no distance into the party first.
  set("im_supcd", value(""));
  o = opening_fields(ses, ctx);
  o.fields.distance = "85";
  // The other ship-to fields are filled in plausibly, so that the 61-character name is what gets
  // the store refused.
  o.fields.shp_name = std::string(61, 'N');
  o.fields.shp_add1 = "X";
  o.fields.shp_loc = "KANPUR";
  o.fields.shp_state = "09-UTTAR PRADESH";
  o.fields.shp_pin = "208001";
  EXPECT_THROW(write_einvoice(ses, ctx, o.fields, doc_shape::api, o.ship_party), base::failure);
  // The distance of 85 was typed for a party without one. It must stay blank here, because the
  // party and the bill are stored together or not at all.
  EXPECT_EQ(col(ses, "actmst", "am_km"), "");
}

TEST_F(einvoice_bill, company_folder_names) {
  // The slash, the colon and both quotes each become an underscore, while the space stays.
  EXPECT_EQ(company_folder_name("A/B: \"C\""), "A_B_ _C_");
  // These cannot be mended by replacing characters: the dots name the current and parent folder,
  // the blanks leave no name, and NUL is a reserved device name on Windows.
  for (const char* bad : {"..", ".", "  ", "NUL"})
    EXPECT_THROW(company_folder_name(bad), base::failure) << bad;
}

// The fixture's user is ADMINISTRATOR, who may change the IRN. Another user may store an e-way
// number only while the IRN passed in equals the stored one; clearing it counts as a change.
TEST_F(einvoice_bill, typed_numbers_and_the_administrator) {
  save_typed(ses, ctx, typed::all, " IRN1 ", "111", "222");
  EXPECT_EQ(col(ses, "billmst", "im_irn"), "IRN1");
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "222");
  ctx.user.user_name = "CLERK";
  EXPECT_THROW(save_typed(ses, ctx, typed::irn, "IRN2", "", ""), base::failure);
  EXPECT_THROW(save_typed(ses, ctx, typed::all, "", "", ""), base::failure);
  save_typed(ses, ctx, typed::eway, "IRN1", "", "333");  // the IRN unchanged: allowed
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "333");
  EXPECT_EQ(col(ses, "billmst", "im_irn"), "IRN1");
  // The column holds 35 characters. A 36-character value is refused, not cut.
  EXPECT_THROW(store_bill(ses, {{"im_eway", std::string(36, '1')}}), base::failure);
}

// --- against the server provider

class einvoice_provider : public einvoice_bill {
 protected:
  einvoice_provider() : cred(platform::credentials::open(dir)) {
    user = {"03AAPFU0939F1ZV", "alpha", "Api&Pass#1+", "TOKEN-OLD", "2024-11-05 10:00:00"};
  }
  // Members are built in the order they are declared: the account needs the server's address and
  // the provider needs the account, so the server has to stay first.
  testing::local_server server;
  platform::credentials cred;
  // The password holds an ampersand, a hash and a plus, which would break or alter a query string
  // if they were sent unencoded.
  provider_account acc{server.base(), "1234567890", "p&s#w+rd"};
  api_account user;
  provider prov{acc};
  provider make() { return provider(acc); }
};

// The accepted reply has a lower-case "status" holding text, the refused one an upper-case
// "Status" holding a number; the reader has to cope with both.
TEST_F(einvoice_provider, token_request_keys_encoding_and_reply) {
  server.answer(
      "/eivital/dec/v1.04/auth",
      R"({"status":"1","data":{"authtoken":"TOKEN-NEW","TokenExpiry":"2024-11-05 16:00:00"}})");
  token_result t = make().token(user);
  EXPECT_TRUE(t.got);
  EXPECT_EQ(t.token, "TOKEN-NEW");
  EXPECT_EQ(t.expiry, "2024-11-05 16:00:00");
  auto r = server.last();
  EXPECT_EQ(r.method, "GET");
  // The keys are compared as an ordered list, so a change in their order fails the test too.
  EXPECT_EQ(r.keys(),
            (std::vector<std::string>{"aspid", "password", "Gstin", "user_name", "eInvPwd"}));
  // The raw value is checked before decoding: the ampersand must arrive as %26, the hash as %23
  // and the plus as %2B.
  EXPECT_EQ(r.raw("password"), "p%26s%23w%2Brd");
  EXPECT_EQ(r.raw("eInvPwd"), "Api%26Pass%231%2B");
  // The stored user is plain alpha; the prefix is added when the request is made.
  EXPECT_EQ(r.raw("user_name"), "API_alpha");
  EXPECT_EQ(r.header("Content-Type"), "application/json");

  server.answer("/eivital/dec/v1.04/auth", R"({"Status":0,"ErrorDetails":"Invalid login"})");
  // A refusal by the provider is an ordinary result with got false; exceptions are left for calls
  // that bring no usable reply.
  EXPECT_FALSE(make().token(user).got);
}

TEST_F(einvoice_provider, failures_before_a_reply_name_the_reason_and_store_nothing) {
  server.answer("/eicore/dec/v1.03/Invoice", "oops", 500);
  bill_call c{ses, ctx, prov};
  try {
    upload_bill(c, user, false);
    ADD_FAILURE() << "no failure";
  } catch (const base::failure& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("500"), std::string::npos) << m;
    // The message must carry the status but not the request's address, which contains the
    // account's password. The check for aspid catches the address even where the password in it is
    // encoded.
    EXPECT_EQ(m.find("p&s"), std::string::npos) << m;
    EXPECT_EQ(m.find("aspid"), std::string::npos) << m;
  }
  EXPECT_EQ(col(ses, "billmst", "im_irn"), "");
  // Nothing is expected to listen on port 1, so this call fails while connecting, before there is
  // any HTTP status.
  provider nowhere({"http://127.0.0.1:1", "1", "x"});
  EXPECT_THROW(nowhere.token(user), base::failure);
  provider unset({"", "", ""});
  EXPECT_THROW(unset.token(user), base::failure);
}

TEST_F(einvoice_provider, upload_replies) {
  einv_opening o = opening_fields(ses, ctx);
  write_einvoice(ses, ctx, o.fields, doc_shape::api, o.ship_party);
  // Data arrives as JSON packed inside a JSON string, hence the escaped quotes, and has to be
  // parsed a second time. The numbers in it are unquoted here but quoted in the duplicate reply;
  // both end up as text in the bill.
  const std::string data =
      R"({\"AckNo\":112410000012345,\"Irn\":\")" + irn64 + R"(\",\"EwbNo\":331000012345})";
  // One provider reply with what the bill must hold afterwards. The last member says whether the
  // outcome should list anything for the user.
  struct reply_case {
    const char* name;
    std::string body;
    bool with_eway;
    std::string irn, ack, eway;
    bool listed;
  };
  // The duplicate case has status 0 but still stores the IRN found in its InfoDtls; the error case
  // has the same code 2150 without those details and stores nothing. The second case receives an
  // e-way number but did not ask for one, so it is dropped. In the text-only case a plain search
  // for status 1 would wrongly find success.
  const std::vector<reply_case> table = {
      {"generated_with_eway", R"({"Status":"1","Data":")" + data + "\"}", true, irn64,
       "112410000012345", "331000012345", false},
      {"generated_without_eway", R"({"status":1,"data":")" + data + "\"}", false, irn64,
       "112410000012345", "", false},
      {"duplicate",
       R"({"Status":"0","ErrorDetails":[{"ErrorCode":"2150"}],"InfoDtls":[{"InfCd":"DUPIRN","Desc":{"AckNo":"112410000099999","Irn":")" +
           irn64 + R"("}}]})",
       false, irn64, "112410000099999", "", true},
      {"error",
       R"({"Status":"0","ErrorDetails":[{"ErrorCode":"2150","ErrorMessage":"Duplicate"}]})", true,
       "", "", "", true},
      {"expired_token", R"({"Status":"0","ErrorDetails":[{"ErrorMessage":"Invalid Token"}]})", true,
       "", "", "", true},
      {"status_in_text_only", R"({"Status":"0","Note":"\"Status\":\"1\""})", true, "", "", "",
       true},
      // Status 1 with an IRN that is not 64 characters: nothing listed, the bill
      // still without IRN ("E-INVOICE IRN Empty").
      {"status_one_short_irn", R"({"Status":"1","Data":"{\"AckNo\":1,\"Irn\":\"abc\"}"})", true, "",
       "", "", false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored, since the cases share one bill and a leftover IRN
    // would hide a reply that stored nothing.
    store_bill(ses, {{"im_irn", ""}, {"im_irnack", ""}, {"im_eway", ""}});
    server.answer("/eicore/dec/v1.03/Invoice", c.body);
    bill_call call{ses, ctx, prov};
    upload_outcome u = upload_bill(call, user, c.with_eway);
    EXPECT_EQ(col(ses, "billmst", "im_irn"), c.irn);
    EXPECT_EQ(col(ses, "billmst", "im_irnack"), c.ack);
    EXPECT_EQ(col(ses, "billmst", "im_eway"), c.eway);
    EXPECT_EQ(!u.listed.empty(), c.listed);
    EXPECT_EQ(u.irn_empty, c.irn.empty());
    // The reply is kept on disk exactly as received, for failures as well as successes.
    EXPECT_EQ(read_whole(bill_dir() / "IRN.json"), c.body);
    auto r = server.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.keys(), (std::vector<std::string>{"aspid", "password", "Gstin", "AuthToken",
                                                  "user_name", "QrCodeSize"}));
    // What is sent is the file written earlier, not a document rebuilt from the tables, so the
    // bill must be written before it is uploaded.
    EXPECT_EQ(r.body, read_whole(bill_dir() / einv_file));
    EXPECT_EQ(r.body.front(), '{');
    if (c.irn.empty()) {
      EXPECT_TRUE(fs::exists(eway_dir() / "IRN.JSON"));
    }
  }
}

TEST_F(einvoice_provider, cancels) {
  store_bill(ses,
             {{"im_irn", irn64}, {"im_irnack", "112410000012345"}, {"im_eway", "331000012345"}});
  server.answer("/eicore/dec/v1.03/Invoice/Cancel",
                R"({"Status":"1","Data":{"Irn":"x"},"CancelDate":"2024-11-05 12:00:00"})");
  bill_call c{ses, ctx, prov};
  cancel_outcome ci = cancel_bill_irn(c, user, irn64);
  EXPECT_TRUE(ci.cancelled);
  EXPECT_FALSE(ci.listed.empty());
  // The IRN is replaced by the cancel date, so the column no longer holds a number, while the
  // acknowledgement number stays.
  EXPECT_EQ(col(ses, "billmst", "im_irn"), "Cancel Date: 2024-11-05 12:00:00");
  EXPECT_EQ(col(ses, "billmst", "im_irnack"), "112410000012345");
  EXPECT_EQ(server.last().body, "{\r\n\"Irn\":\"" + irn64 +
                                    "\",\r\n\"CnlRsn\":\"2\",\r\n\"CnlRem\":\"Wrong entry\"\r\n}");
  EXPECT_EQ(server.last().keys(), (std::vector<std::string>{"aspid", "password", "fortally",
                                                            "Gstin", "AuthToken", "user_name"}));

  server.answer("/v1.03/dec/ewayapi",
                R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  cancel_outcome ce = cancel_bill_eway(c, user, "331000012345");
  EXPECT_TRUE(ce.cancelled);
  // The number has 12 characters and " Cancel: " has 9, which leaves 14 of the column's 35 for the
  // date. It is cut after "12:", where save_typed's store would have refused the length.
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "331000012345 Cancel: 05/11/2024 12:");
  EXPECT_EQ(col(ses, "billmst", "im_eway").size(), 35u);
  auto r = server.last();
  EXPECT_EQ(r.body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\":2,\r\n"
            "\"cancelRmrk\":\"Cancelled the order\"\r\n}");
  EXPECT_EQ(r.raw("action"), "CANEWB");
  EXPECT_EQ(read_whole(eway_dir() / "caneway.JSON"), r.body);
  // This text has nothing in front of the cancel mark, so there is no number left to send and the
  // call throws.
  EXPECT_THROW(cancel_bill_eway(c, user, " Cancel: x"), base::failure);

  server.answer("/v1.03/dec/ewayapi", R"({"error":"not cancelled"})");
  // Puts back the plain number that the successful cancel above overwrote, so the refused cancel
  // can be seen to leave it unchanged.
  store_bill(ses, {{"im_eway", "331000012345"}});
  cancel_outcome bad = cancel_bill_eway(c, user, "331000012345");
  EXPECT_FALSE(bad.cancelled);
  EXPECT_EQ(bad.listed, (std::vector<std::string>{R"({"error":"not cancelled"})"}));
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "331000012345");
}

TEST_F(einvoice_provider, eway_through_irn_and_print) {
  eway_irn_input in;
  in.irn = irn64;
  // The leading zero is deliberate: Distance must go out as the number 85, since JSON allows no
  // leading zeros.
  in.distance = "085";
  in.tpt_gstin = "03AABCR1718E1ZL";
  in.tpt_name = "SPEED \"CARRIERS\"";
  EXPECT_EQ(eway_irn_body(in),
            R"({"Irn":")" + irn64 +
                R"(","Distance":85,"TransMode":"1","TransId":"03AABCR1718E1ZL",)"
                R"("TransName":"SPEED \"CARRIERS\"","TransDocNo":null,"VehNo":"","VehType":"R"})");
  // Without the transporter's GSTIN all three Trans details disappear, even though the name is
  // still filled in. With it, a missing document number is sent as null.
  in.tpt_gstin.clear();
  in.vehicle = "PB10AB1234";
  in.mode = 2;
  EXPECT_EQ(eway_irn_body(in),
            R"({"Irn":")" + irn64 +
                R"(","Distance":85,"TransMode":"2","VehNo":"PB10AB1234","VehType":"R"})");

  server.answer("/eicore/dec/v1.03/ewaybill",
                R"({"Status":"1","Data":"{\"EwbNo\":331000012399,\"EwbDt\":\"2024-11-05\"}"})");
  bill_call c{ses, ctx, prov};
  eway_outcome e = eway_through_irn(c, user, in);
  EXPECT_TRUE(e.stored);
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "331000012399");
  EXPECT_EQ(read_whole(eway_dir() / "ewayirn.json"), server.last().body);
  server.answer("/eicore/dec/v1.03/ewaybill", R"({"Status":"0","ErrorDetails":"bad"})");
  EXPECT_FALSE(eway_through_irn(c, user, in).stored);
  // The refused second call must not clear or replace the number stored by the first.
  EXPECT_EQ(col(ses, "billmst", "im_eway"), "331000012399");

  // Print: the get reply goes on as the print body; only a PDF is saved.
  ses.find("setup2")->go_top();
  // The token is stored protected and must reach the provider in clear, which the AuthToken check
  // below confirms.
  ses.find("setup2")->replace("tkn_eway", value(cred.protect("EWB-TOKEN")));
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012399,"status":"ACT"})");
  server.answer("/aspapi/v1.0/printewb", "%PDF-1.4 normal");
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-1.4 detail");
  print_outcome p = print_bill_eway(c, cred, "331000012399", false);
  EXPECT_EQ(p.pdf, eway_dir() / "Eway.pdf");
  auto seen = server.seen();
  // One print makes two requests, so the last but one is the get and the last is the print itself.
  const auto& get = seen[seen.size() - 2];
  EXPECT_EQ(get.keys(), (std::vector<std::string>{"action", "aspid", "password", "gstin",
                                                  "username", "AuthToken", "ewbNo"}));
  EXPECT_EQ(get.raw("AuthToken"), "EWB-TOKEN");
  EXPECT_EQ(get.raw("username"), "EWBUSER");
  EXPECT_EQ(seen.back().body, R"({"ewbNo":331000012399,"status":"ACT"})");
  EXPECT_EQ(seen.back().keys(), (std::vector<std::string>{"aspid", "password", "gstin"}));
  print_outcome pd = print_bill_eway(c, cred, "331000012399", true);
  EXPECT_EQ(read_whole(pd.pdf), "%PDF-1.4 detail");
  // The detailed print goes to a file of its own and leaves the normal one as it was.
  EXPECT_EQ(read_whole(eway_dir() / "Eway.pdf"), "%PDF-1.4 normal");
  server.answer("/aspapi/v1.0/printewb", R"({"error":"no bill"})");
  print_outcome bad = print_bill_eway(c, cred, "331000012399", false);
  EXPECT_TRUE(bad.pdf.empty());
  EXPECT_EQ(bad.listed.size(), 1u);
  // The error reply is listed for the user, and the PDF saved earlier survives because only a
  // reply that is a PDF is written.
  EXPECT_EQ(read_whole(eway_dir() / "Eway.pdf"), "%PDF-1.4 normal");

  // A get reply holding an error is shown and not sent to be printed.
  server.answer("/v1.03/dec/ewayapi", R"({"status":"0","error":{"errorCodes":"325"}})");
  const size_t before = server.seen().size();
  print_outcome refused = print_bill_eway(c, cred, "331000012399", false);
  EXPECT_TRUE(refused.pdf.empty());
  EXPECT_EQ(refused.listed,
            (std::vector<std::string>{R"({"status":"0","error":{"errorCodes":"325"}})"}));
  // Exactly one more request shows that the get was made and the print was not.
  ASSERT_EQ(server.seen().size(), before + 1);
  EXPECT_EQ(server.seen().back().path, "/v1.03/dec/ewayapi");
  EXPECT_EQ(read_whole(eway_dir() / "Eway.pdf"), "%PDF-1.4 normal");
}

TEST_F(einvoice_provider, upload_after_the_manual_file_sends_the_bare_object) {
  einv_opening o = opening_fields(ses, ctx);
  write_einvoice(ses, ctx, o.fields, doc_shape::upload, o.ship_party);
  const std::string manual = read_whole(bill_dir() / einv_file);
  ASSERT_EQ(manual.front(), '[');
  server.answer("/eicore/dec/v1.03/Invoice", R"({"Status":"0"})");
  bill_call call{ses, ctx, prov};
  upload_bill(call, user, false);
  // The manual file is an array around one invoice; taking off its first and last characters gives
  // the body expected at the provider.
  EXPECT_EQ(server.last().body, manual.substr(1, manual.size() - 2));
  EXPECT_EQ(api_body(" [ {\"a\":1} ] "), "{\"a\":1}");
  // Only an array holding a single object is unwrapped. A bare object, two invoices, a non-object
  // element, broken text and empty text pass through unchanged.
  for (const char* kept : {"{\"a\":1}", "[{\"a\":1},{\"b\":2}]", "[1]", "[", ""})
    EXPECT_EQ(api_body(kept), kept);
}

TEST_F(einvoice_provider, account_is_stored_protected) {
  api_account a = user;
  // Twenty-five characters is longer than what setup2 keeps: that table gets the first 20, while
  // printset returns all 25.
  a.password = std::string(25, 'p');
  a.token = "TOKEN-NEW";
  save_account(ses, cred, a, save_scope::printset_and_setup2);
  for (auto [table, column] : {std::pair{"printset", "einv_apip"},
                               {"printset", "einv_auth"},
                               {"setup2", "pass_eway"},
                               {"setup2", "tkn_eway"}}) {
    // Both the protection mark and the absence of the clear token are checked, so a value that was
    // merely marked would not pass.
    std::string stored = col(ses, table, column);
    EXPECT_TRUE(platform::credentials::is_protected(stored)) << column;
    EXPECT_EQ(stored.find("TOKEN"), std::string::npos);
  }
  EXPECT_EQ(cred.reveal(col(ses, "setup2", "pass_eway")), std::string(20, 'p'));
  api_account back = read_account(ses, cred, "03AAPFU0939F1ZV");
  EXPECT_EQ(back.password, a.password);
  EXPECT_EQ(back.token, "TOKEN-NEW");
  EXPECT_EQ(back.user, "alpha");
  // A clear value stored before is read as it is.
  ses.find("printset")->replace("einv_auth", value("CLEARTOKEN"));
  EXPECT_EQ(read_account(ses, cred, "x").token, "CLEARTOKEN");
  a.user = std::string(31, 'u');
  // A user name that is too long is refused, unlike the e-way password, which is shortened.
  EXPECT_THROW(save_account(ses, cred, a, save_scope::printset), base::failure);
}

}  // namespace
}  // namespace vemo::edocs
