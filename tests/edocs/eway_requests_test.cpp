// The e-way provider requests of a sale invoice against the server provider.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/failure.h"
#include "base/text.h"
#include "bill_fixture.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/folders.h"
#include "edocs/eway/requests.h"
#include "platform/credentials.h"
#include "support/folder.h"
#include "support/local_server.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;
using table::value;

// The same arrangement as for the purchase notes, but over billmst, whose first row is bill G57.
// generate_eway and cancel_eway act on the current row, so go_top in the constructor selects the
// bill.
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
  // Stands in for the writing step: generate_eway reads this file and sends it unchanged, so a
  // short body is enough.
  void body() { write_whole(folder() / "Ewayapi.JSON", R"({"supplyType":"O"})"); }

  // Declared before prov, which needs the server's address when it is built.
  testing::local_server server;
  platform::credentials cred;
  eway_account login{"EWBUSER", "pa&s#w+", "TOKEN-OLD", "05/11/2024 16:00:00"};
  eway_provider prov{{server.base(), "1234567890", "a&b#c+d"}};
};

TEST_F(eway_requests, token_same_and_new) {
  server.answer("/v1.03/dec/auth", R"({"status":"1","authtoken":"TOKEN-OLD"})");
  std::string stored = ses.find("setup2")->get("tkn_eway").text();
  // The reply repeats the token already held, so nothing is saved and the stored column must stay
  // identical.
  eway_token same = renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, login, 0);
  EXPECT_TRUE(same.same);
  EXPECT_EQ(ses.find("setup2")->get("tkn_eway").text(), stored);
  auto r = server.last();
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "gstin", "username",
                                                "ewbpwd"}));
  // Unencoded, "&" would end the parameter, "#" would cut off the query and "+" could be read as a
  // blank.
  EXPECT_EQ(r.raw("ewbpwd"), "pa%26s%23w%2B");
  EXPECT_EQ(r.raw("password"), "a%26b%23c%2Bd");
  EXPECT_EQ(r.header("Content-Type"), "");

  // The key is spelled AuthToken here and authtoken above; both must be understood.
  server.answer("/v1.03/dec/auth", R"({"status":"1","AuthToken":"TOKEN-NEW"})");
  // Local time 05/11/2024 20:00: tm counts years from 1900 and months from 0, and tm_isdst = -1
  // leaves daylight saving to mktime. The expiry is six hours later, so this hour also tests the
  // step past midnight to 06/11/2024 02:00:00.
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

  server.answer("/v1.03/dec/auth", R"({"status":"0","error":{"message":"bad login"}})");
  // A refused login lists the reply and leaves the token saved before it in place.
  eway_token none = renew_eway_token(ses, cred, "03AAPFU0939F1ZV", prov, back, 0);
  EXPECT_FALSE(none.saved);
  EXPECT_EQ(none.listed.size(), 1u);
  EXPECT_EQ(read_eway_account(ses, cred).token, "TOKEN-NEW");
}

TEST_F(eway_requests, generate_stores_a_number_or_lists_the_reply) {
  body();
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  eway_generated g = generate_eway(ses, ctx, prov, login);
  EXPECT_TRUE(g.stored);
  // The column is 35 wide: three blanks, 12 digits and 20 blanks of padding. The shown text has
  // the first 15 of these, without the padding.
  EXPECT_EQ(bill("im_eway"), "   331000012345" + std::string(20, ' '));
  EXPECT_EQ(g.shown.size(), 15u);
  auto r = server.last();
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "Gstin", "username",
                                                "authtoken"}));
  EXPECT_EQ(r.raw("action"), "GENEWAYBILL");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_EQ(r.body, R"({"supplyType":"O"})");
  EXPECT_TRUE(fs::exists(folder() / "ewayno.JSON"));

  // An error code, an error message, an empty number and text that is not JSON must all end the
  // same way: the reply listed, the old number kept and no ewayno.JSON.
  const char* refused[] = {R"({"status":"0","error":{"errorCodes":"238"}})",
                           R"({"status":"0","message":"Invalid Token"})",
                           R"({"ewayBillNo":"","ewayBillDate":""})", "not json"};
  // Removed first, because the file left by the successful call would hide whether a refused reply
  // writes one.
  fs::remove(folder() / "ewayno.JSON");
  for (const char* reply : refused) {
    server.answer("/v1.03/dec/ewayapi", reply);
    eway_generated bad = generate_eway(ses, ctx, prov, login);
    EXPECT_FALSE(bad.stored) << reply;
    EXPECT_FALSE(bad.listed.empty()) << reply;
    EXPECT_EQ(base::alltrim(bill("im_eway")), "331000012345") << reply;
    EXPECT_FALSE(fs::exists(folder() / "ewayno.JSON")) << reply;
  }
  // An HTTP failure is thrown, unlike a refusal with status 200, which comes back as a result.
  server.answer("/v1.03/dec/ewayapi", "down", 503);
  EXPECT_THROW(generate_eway(ses, ctx, prov, login), base::failure);
}

TEST_F(eway_requests, cancel_body_and_mark) {
  server.answer("/v1.03/dec/ewayapi",
              R"({"ewayBillNo":331000012345,"cancelDate":"05/11/2024 12:30:00 PM"})");
  eway_cancelled c = cancel_eway(ses, ctx, prov, login, "   331000012345");
  EXPECT_TRUE(c.cancelled);
  // The mark is cut to the 35 characters of the column: 12 digits, " Cancel " with 8 and 15 of the
  // date and time, which ends it at "12:3".
  EXPECT_EQ(c.mark, "331000012345 Cancel 05/11/2024 12:3");
  EXPECT_EQ(base::alltrim(bill("im_eway")), c.mark);
  auto r = server.last();
  EXPECT_EQ(r.body,
            "{\r\n\"ewbNo\":331000012345,\r\n\"cancelRsnCode\": 2,\r\n"
            "\"cancelRmrk\": \"Cancelled the order\"\r\n}");
  EXPECT_EQ(r.keys(), (std::vector<std::string>{"action", "aspid", "password", "Gstin", "AuthToken",
                                                "user_name"}));
  EXPECT_EQ(read_whole(folder() / "caneway.JSON"), r.body);
  // A number that is not all digits is refused with an exception.
  EXPECT_THROW(cancel_eway(ses, ctx, prov, login, "x331"), base::failure);
}

// Two processes generate the e-way bills of 50 bills each at once, each on its
// own session over the same tables: every bill ends with its own number.
TEST_F(eway_requests, two_processes_generate_at_once) {
  table::area& b = *ses.find("billmst");
  // With G57 from the fixture this makes 100 bills, 57 to 156.
  for (int n = 58; n <= 156; ++n)
    b.append({{"im_vr", value("G")},
              {"im_num", value(n)},
              {"im_date", value(base::date(2024, 11, 5))},
              {"im_ccode", value("0001")}});
  for (int n = 57; n <= 156; ++n)
    write_whole(dir / "EWAYBILL" / "ALPHA TRADERS" / "2024-2025" / ("G" + std::to_string(n)) /
                    "Ewayapi.JSON",
                "{\"docNo\":\"" + std::to_string(n) + "\"}");
  server.answer_by("/v1.03/dec/ewayapi", [](const testing::seen_request& r) {
    // The body is {"docNo":"57"}: 10 characters come before the number and 2 after it, hence the
    // 12. Bill 57 gets 331000000057, so a number stored in the wrong row is recognisable.
    std::string no = r.body.substr(10, r.body.size() - 12);
    return "{\"ewayBillNo\":" + std::to_string(331000000000LL + std::stoll(no)) + "}";
  });
  // Closed before the fork, since a child would otherwise share the parent's open files and their
  // positions. Each child opens a session of its own.
  ses.close_all();
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      int bad = 0;
      try {
        table::session mine(dir.string());
        table::area& own = mine.use("billmst");
        // The first child takes 57 to 106, the second 107 to 156, so the two never work on the
        // same bill.
        for (int n = 57 + k * 50; n < 107 + k * 50; ++n) {
          // locate makes the found row the current one, and that is the row generate_eway fills.
          if (!own.locate([n](const table::area& a) {
                return a.get("im_num").number() == base::decimal(n);
              })) {
            ++bad;
            continue;
          }
          if (!generate_eway(mine, ctx, prov, login).stored) ++bad;
        }
      } catch (...) {
        // Beyond the 50 bills a child can miss, so an exception can be told from a count of
        // failures in the exit status.
        bad = 99;
      }
      // Leaves at once, so the child runs neither the fixture's destructor on the shared folder
      // nor the rest of the test.
      _exit(bad);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    // The exit status has a meaning only if the child ended normally and was not killed by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  table::area& after = ses.use("billmst");
  int checked = 0;
  after.scan([&](table::area& r) {
    long n = std::stol(r.get("im_num").number().str(0));
    EXPECT_EQ(base::alltrim(r.get("im_eway").text()), std::to_string(331000000000LL + n)) << n;
    ++checked;
  });
  // Guards the checks inside the scan, which would pass unnoticed if rows were missing.
  EXPECT_EQ(checked, 100);
}

}  // namespace
}  // namespace vemo::edocs
