// The e-way provider requests of a sale invoice against the stub provider.
#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/requests.h"
#include "platform/credentials.h"
#include "stub_provider.h"
#include "support/folder.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using table::value;

class eway_requests : public testing::folder_harness {
 protected:
  eway_requests() : folder_harness("edocs_eway"), cred(platform::credentials::open(dir)) {
    testing::make_bill_year(dir, ses, ctx);
    ses.find("billmst")->go_top();
    save_eway_account(ses, cred, login);
  }
  ~eway_requests() override { base::set_drive_root({}); }
  std::string bill(const char* c) { return ses.find("billmst")->get(c).text(); }
  fs::path folder() { return dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / "G57"; }
  void body() { write_whole(folder() / "Ewayapi.JSON", R"({"supplyType":"O"})"); }

  testing::stub_provider stub;
  platform::credentials cred;
  eway_account login{"EWBUSER", "pa&s#w+", "TOKEN-OLD", "05/11/2024 16:00:00"};
  eway_provider prov{{stub.base(), "1234567890", "a&b#c+d"}};
};

TEST_F(eway_requests, token_same_and_new) {
  stub.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-OLD"})");
  std::string stored = ses.find("setup2")->get("tkn_eway").text();
  eway_token same = renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, login, 0);
  EXPECT_TRUE(same.same);
  EXPECT_EQ(ses.find("setup2")->get("tkn_eway").text(), stored);
  auto r = stub.last();
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "gstin", "username",
                                                "ewbpwd"}));
  EXPECT_EQ(r.raw("ewbpwd"), "pa%26s%23w%2B");
  EXPECT_EQ(r.raw("password"), "a%26b%23c%2Bd");
  EXPECT_EQ(r.header("Content-Type"), "");

  stub.answer("/v1.03/dec/auth", R"({"status":"1","AuthToken":"TOKEN-NEW"})");
  std::tm tm{};
  tm.tm_year = 124;
  tm.tm_mon = 10;
  tm.tm_mday = 5;
  tm.tm_hour = 20;
  tm.tm_isdst = -1;
  eway_token fresh = renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, login, std::mktime(&tm));
  EXPECT_TRUE(fresh.saved);
  EXPECT_EQ(fresh.account.expiry, "06/11/2024 02:00:00");
  eway_account back = read_eway_account(ses, cred);
  EXPECT_EQ(back.token, "TOKEN-NEW");
  EXPECT_EQ(back.expiry, "06/11/2024 02:00:00");
  for (const char* c : {"pass_eway", "tkn_eway"})
    EXPECT_TRUE(
        platform::credentials::is_protected(base::alltrim(ses.find("setup2")->get(c).text())));

  stub.answer("/v1.03/dec/auth", R"({"status":"0","error":{"message":"bad login"}})");
  eway_token none = renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, back, 0);
  EXPECT_FALSE(none.saved);
  EXPECT_EQ(none.listed.size(), 1u);
  EXPECT_EQ(read_eway_account(ses, cred).token, "TOKEN-NEW");
}

TEST_F(eway_requests, generate_stores_a_number_or_lists_the_reply) {
  body();
  stub.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  eway_generated g = generate_eway(ses, ctx, prov, login);
  EXPECT_TRUE(g.stored);
  EXPECT_EQ(bill("im_eway"), "   331000012345" + std::string(20, ' '));
  EXPECT_EQ(g.shown.size(), 15u);
  auto r = stub.last();
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "Gstin", "username",
                                                "authtoken"}));
  EXPECT_EQ(r.raw("action"), "GENEWAYBILL");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_EQ(r.body, R"({"supplyType":"O"})");
  EXPECT_TRUE(fs::exists(folder() / "ewayno.JSON"));

  const char* refused[] = {R"({"status":"0","error":{"errorCodes":"238"}})",
                           R"({"status":"0","message":"Invalid Token"})",
                           R"({"ewayBillNo":"","ewayBillDate":""})", "not json"};
  fs::remove(folder() / "ewayno.JSON");
  for (const char* reply : refused) {
    stub.answer("/v1.03/dec/ewayapi", reply);
    eway_generated bad = generate_eway(ses, ctx, prov, login);
    EXPECT_FALSE(bad.stored) << reply;
    EXPECT_FALSE(bad.listed.empty()) << reply;
    EXPECT_EQ(base::alltrim(bill("im_eway")), "331000012345") << reply;
    EXPECT_FALSE(fs::exists(folder() / "ewayno.JSON")) << reply;
  }
  stub.answer("/v1.03/dec/ewayapi", "down", 503);
  EXPECT_THROW(generate_eway(ses, ctx, prov, login), base::failure);
}

TEST_F(eway_requests, cancel_body_and_mark) {
  stub.answer("/v1.03/dec/ewayapi",
              R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  eway_cancelled c = cancel_eway(ses, ctx, prov, login, "   331000012345");
  EXPECT_TRUE(c.cancelled);
  EXPECT_EQ(c.mark, "331000012345 Cancel 05/11/2024 12:3");
  EXPECT_EQ(base::alltrim(bill("im_eway")), c.mark);
  auto r = stub.last();
  EXPECT_EQ(r.body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\": 2,\r\n"
            "\"cancelRmrk\": \"Cancelled the order\"\r\n}");
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "Gstin", "AuthToken",
                                                "user_name"}));
  EXPECT_EQ(read_whole(folder() / "caneway.JSON"), r.body);
  EXPECT_THROW(cancel_eway(ses, ctx, prov, login, "x331"), base::failure);
}

}  // namespace
}  // namespace vemo::edocs
