// The provider requests of a challan's e-way bill against a stand-in provider on
// 127.0.0.1: generate into the challan's 20-character `im_eway`, the cancel of
// challans, and the print into one Ewaychl.pdf.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "challan_fixture.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/challan.h"
#include "platform/credentials.h"
#include "support/folder.h"
#include "support/local_server.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using table::value;

// Plays a challan's e-way bill through against a local server that returns canned replies and
// records what it was sent. body() writes Chlapi.json, which generate_challan_eway must find and
// send; the number in the reply goes to im_eway of the current challan and the reply itself to
// ewayno.json. Cancelling rewrites im_eway with a mark, and printing fetches the bill and saves a
// PDF in the same folder. The login is saved in the constructor because printing receives only the
// credentials and looks the login up itself.
class eway_challan_requests : public testing::folder_harness {
 protected:
  eway_challan_requests()
      : folder_harness("edocs_chlapi"), cred(platform::credentials::open(dir)) {
    testing::make_challan_year(dir, ses, ctx);
    save_eway_account(ses, cred, login);
  }
  ~eway_challan_requests() override { base::set_drive_root({}); }
  // Left untrimmed, because the tests check the padding inside the 20-character column.
  std::string eway_no() { return ses.find("chlmst")->get("im_eway").text(); }
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "CHALLAN" / "G15"; }
  // Must run before a generate. A failed assert in here only leaves this helper, so the calling
  // test would go on.
  void body() {
    chl_fields f = open_challan_eway(ses, ctx);
    ASSERT_EQ(write_challan_eway(ses, ctx, f, eway_variant::request).stop, "");
  }

  // Declared ahead of prov, which takes its address from server.base(); members are initialised in
  // the order of declaration.
  testing::local_server server;
  platform::credentials cred;
  // The password contains &, # and +, which have meanings of their own in a URL's query and would
  // be garbled if sent unescaped.
  eway_account login{"EWBUSER", "pa&s#w+", "TOKEN-OLD", "05/11/2024 16:00:00"};
  eway_provider prov{{server.base(), "1234567890", "a&b#c+d"}};
};

TEST_F(eway_challan_requests, upload_needs_the_request_body) {
  try {
    // The missing file has to be noticed before anything is sent: the error names Chlapi.json and
    // the server has seen no request.
    generate_challan_eway(ses, ctx, prov, login);
    FAIL() << "sent without a body";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("Chlapi.json"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(server.seen().empty());
}

TEST_F(eway_challan_requests, a_12_digit_number_in_15_characters_and_in_the_folder) {
  body();
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  eway_generated g = generate_challan_eway(ses, ctx, prov, login);
  EXPECT_TRUE(g.stored);
  // The 12 digits are set to the right in 15 characters, giving three leading blanks. The column
  // then pads the text to 20: 3 + 12 + 5.
  EXPECT_EQ(g.shown, "   331000012345");
  EXPECT_EQ(eway_no(), "   331000012345     ");
  auto r = server.last();
  EXPECT_EQ(r.path, "/v1.03/dec/ewayapi");
  EXPECT_EQ(r.raw("action"), "GENEWAYBILL");
  // The file is sent byte for byte, so what lies in the folder is exactly what the provider
  // received.
  EXPECT_EQ(r.body, read_whole(folder() / "Chlapi.json"));
  EXPECT_EQ(read_whole(folder() / "ewayno.json"),
            R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  // Reopened, the form shows the stored text; the provider form the digits.
  EXPECT_EQ(open_challan_eway(ses, ctx).eway_no, "   331000012345");
}

TEST_F(eway_challan_requests, error_replies) {
  body();
  struct reply_case {
    const char* reply;
    bool stored;
  };
  // Either an "error" key or an empty number prevents the store; the second reply has no such key
  // and fails on its number alone. The key is case-sensitive, so "Error" beside a good number is
  // stored.
  const reply_case cases[] = {
      {R"({"status":"0","error":{"errorCodes":"238"}})", false},
      {R"({"status":"0","message":"Error 238","ewayBillNo":""})", false},
      {R"({"Error":"none","ewayBillNo":331000067890})", true},  // only "error" counts
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Reset for each reply, as a stored case would otherwise leave its number and file behind for
    // the next. "TYPED" shows that a refused reply keeps what the challan already held.
    ses.find("chlmst")->replace("im_eway", value("TYPED"));
    fs::remove(folder() / "ewayno.json");
    server.answer("/v1.03/dec/ewayapi", c.reply);
    eway_generated g = generate_challan_eway(ses, ctx, prov, login);
    EXPECT_EQ(g.stored, c.stored);
    EXPECT_EQ(fs::exists(folder() / "ewayno.json"), c.stored);
    EXPECT_EQ(base::alltrim(eway_no()), c.stored ? "331000067890" : "TYPED");
    // An empty reply has no text to show, so nothing is asked of the list in that case.
    if (!c.stored && std::string(c.reply) != "") {
      EXPECT_FALSE(g.listed.empty());
    }
  }
}

TEST_F(eway_challan_requests, cancel_body_and_the_20_character_mark) {
  ses.find("chlmst")->replace("im_eway", value("   331000012345"));
  server.answer("/eicore/dec/v1.03/CANWEB",
                R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  eway_cancelled c = cancel_challan_eway(ses, ctx, prov, login, "331000012345");
  EXPECT_TRUE(c.cancelled);
  // 12 digits, a blank, "Cancel" and a closing blank make exactly 20 characters, so the mark fills
  // the column and eway_no() returns it without further padding.
  EXPECT_EQ(c.mark, "331000012345 Cancel ");
  EXPECT_EQ(eway_no(), "331000012345 Cancel ");
  auto r = server.last();
  EXPECT_EQ(r.method, "POST");
  // The number goes out bare, without quotes, and the line breaks are CR LF; the text is compared
  // whole, so a change in layout fails too.
  EXPECT_EQ(r.body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\":3,\r\n"
            "\"cancelRmrk\":\"Data Entry mistake\"\r\n}");
  EXPECT_EQ(r.keys(),
            (std::vector<std::string>{"aspid", "password", "Gstin", "AuthToken", "user_name"}));
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_FALSE(c.listed.empty());
  // A marked number still cancels by its digits.
  server.answer("/eicore/dec/v1.03/CANWEB", R"({"status":"0","error":"already cancelled"})");
  // Passes the stored mark itself, "331000012345 Cancel ", and only its digits may reach the body.
  // The first 23 characters compared below end right after the twelfth digit.
  eway_cancelled again = cancel_challan_eway(ses, ctx, prov, login, eway_no());
  EXPECT_EQ(server.last().body.substr(0, 23), "{\r\n\"ewbNo\":331000012345");
  EXPECT_FALSE(again.cancelled);
  EXPECT_FALSE(again.listed.empty());
  // A refused cancel leaves the earlier mark as it was.
  EXPECT_EQ(eway_no(), "331000012345 Cancel ");
  // A blank holds no digits to cancel and ends in a failure, not in a result with cancelled false.
  EXPECT_THROW(cancel_challan_eway(ses, ctx, prov, login, " "), base::failure);
}

TEST_F(eway_challan_requests, both_prints_to_one_file) {
  provider p({server.base(), "1234567890", "a&b#c+d"});
  // Printing takes two requests: the bill is fetched as JSON first, and that reply is then posted
  // unchanged as the body of the print request. Hence seen()[0] is the fetch and last() the print.
  server.answer("/v1.03/dec/ewayapi", R"({"ewbNo":331000012345,"status":"ACT"})");
  server.answer("/aspapi/v1.0/printewb", "%PDF-1.4 normal");
  server.answer("/aspapi/v1.0/printdetailewb", "%PDF-1.4 detail");
  print_outcome n = print_challan_eway(ses, ctx, p, cred, "331000012345", false);
  EXPECT_EQ(n.pdf, folder() / "Ewaychl.pdf");
  EXPECT_EQ(read_whole(n.pdf), "%PDF-1.4 normal");
  auto got = server.seen()[0];
  EXPECT_EQ(got.raw("action"), "GetEwayBill");
  EXPECT_EQ(got.raw("username"), "EWBUSER");
  EXPECT_EQ(got.raw("AuthToken"), "TOKEN-OLD");
  EXPECT_EQ(server.last().body, R"({"ewbNo":331000012345,"status":"ACT"})");
  // The detailed print goes to its own address but to the same file, so it replaces the normal
  // one.
  print_outcome d = print_challan_eway(ses, ctx, p, cred, "331000012345", true);
  EXPECT_EQ(d.pdf, n.pdf);
  EXPECT_EQ(read_whole(d.pdf), "%PDF-1.4 detail");
  // A reply that is no PDF is listed and leaves the file as it was.
  server.answer("/aspapi/v1.0/printewb", R"({"status":"0","message":"not found"})");
  print_outcome bad = print_challan_eway(ses, ctx, p, cred, "331000012345", false);
  // An empty path tells the caller that there is nothing new to open, even though the previous PDF
  // is still in the folder.
  EXPECT_TRUE(bad.pdf.empty());
  EXPECT_FALSE(bad.listed.empty());
  EXPECT_EQ(read_whole(folder() / "Ewaychl.pdf"), "%PDF-1.4 detail");
}

// The login and the token are stored protected; no file of the folder, nor the
// challan, holds them in clear.
TEST_F(eway_challan_requests, no_clear_password_or_token) {
  // Generate and token renewal both run first, so that the folder holds the request, the reply and
  // the renewed token before it is searched.
  body();
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345})");
  generate_challan_eway(ses, ctx, prov, login);
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-NEW-SECRET"})");
  renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, login, 0);
  // The tables are closed before the search, so that their files are read as they are left on
  // disk.
  ses.close_all();
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::string bytes = read_whole(e.path());
    // Searched as raw bytes in every regular file below the folder, tables included. The list
    // covers the password, the token saved at the start and the one that replaced it.
    for (const char* secret : {"pa&s#w+", "TOKEN-OLD", "TOKEN-NEW-SECRET"})
      EXPECT_EQ(bytes.find(secret), std::string::npos) << e.path() << " holds " << secret;
  }
}

}  // namespace
}  // namespace vemo::edocs
