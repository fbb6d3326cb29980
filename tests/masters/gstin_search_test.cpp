/*
 * Checks the GSTIN search in three stages: reply text into a taxpayer record, an account into a
 * request, and the ini file into an account. Parsing and address rules run on literal strings,
 * while the request test talks to a local server whose answer is set before the call it serves.
 * The last two tests hold the password in two places, the settings in memory and the ini file on
 * disk, and check that both carry the same protected text.
 */
#include "masters/gstin_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/local_server.h"
#include "support/temp_folder.h"

namespace vemo::masters {
namespace {

using namespace std::chrono_literals;

const char* good_reply = R"({"stjCd":"PB001","Dty":"Regular","TradeNam":"Sharma Traders",
  "sts":"Active","pradr":{"addr":{"bno":"12","flno":"2","bnm":"Gupta Tower","loc":"Ludhiana",
  "st":"Mall Road","lg":"","lt":"30.9","dst":"Ludhiana","stcd":"Punjab","pncd":141001}}})";

// A file that cannot be opened reads as empty text, so a check that something is absent means
// little without one that something else is present.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(gstin_search, reply_read_and_address_lines_joined) {
  const search_result r = read_reply(good_reply);
  ASSERT_TRUE(r.found);
  const taxpayer& t = *r.found;
  EXPECT_EQ(t.type, "Regular");
  EXPECT_EQ(t.name, "Sharma Traders");
  EXPECT_EQ(t.status, "Active");
  // Address parts are joined in pairs with fixed separators: bno "12", flno "2" and bnm "Gupta
  // Tower" give "12 2,Gupta Tower".
  EXPECT_EQ(t.add1, "12 2,Gupta Tower");
  EXPECT_EQ(t.add2, "Ludhiana Mall Road");
  EXPECT_EQ(t.add3, " 30.9");
  EXPECT_EQ(t.town, "Ludhiana");
  EXPECT_EQ(t.dist, "Ludhiana");
  EXPECT_EQ(t.state, "Punjab");
  EXPECT_EQ(t.pin, "141001");

  // Absent address parts count as empty but their separators stay, hence " ,". The lower-case key
  // also shows that the name is found in either spelling.
  const search_result bare = read_reply(R"({"tradenam":"X","pradr":{"addr":{}}})");
  ASSERT_TRUE(bare.found);
  EXPECT_EQ(bare.found->add1, " ,");
  EXPECT_EQ(bare.found->type, "");
}

TEST(gstin_search, replies_without_a_taxpayer_give_a_reason) {
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"", "The GSTIN search gave an empty reply"},
      {"<html>busy</html>", "The GSTIN search gave a reply that is not a taxpayer record"},
      {"[1,2]", "The GSTIN search gave a reply that is not a taxpayer record"},
      {R"({"error":{"message":"Invalid ASP id"}})",
       "The GSTIN search found no taxpayer: Invalid ASP id"},
      {R"({"sts":"Active"})", "The GSTIN search found no taxpayer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const search_result r = read_reply(c.body);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(gstin_search, only_https_or_the_local_test_address) {
  // The host must match as a whole: 127.0.0.1.provider.example starts like the local address but
  // is another host. The scheme is matched in any case, and a scheme without a host is refused.
  const struct {
    const char* endpoint;
    bool refused;
  } cases[] = {{"https://provider.example", false},
               {"HTTPS://provider.example/", false},
               {"http://127.0.0.1:8080", false},
               {"http://provider.example", true},
               {"http://127.0.0.1.provider.example", true},
               {"ftp://provider.example", true},
               {"https://", true},
               {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endpoint);
    EXPECT_EQ(endpoint_refusal(c.endpoint).has_value(), c.refused);
  }
  // The search applies the address rule itself, so callers get the refusal as an ordinary error.
  search_account a{"http://provider.example", "1234567890", "secret"};
  EXPECT_EQ(search_gstin(a, "03ABCDE1234F1ZA").error,
            "The GSTIN search address must be an HTTPS address");
}

TEST(gstin_search, request_query_is_encoded_and_failures_say_why) {
  testing::local_server p;
  // The slash added to the base must not be doubled in the target. The one-second timeout is what
  // the delayed answer below overruns.
  search_account a{p.base() + "/", "1234567890", "p&ss w=rd", 1s};
  p.answer_any(200, good_reply);
  // Unencoded, the & would start a new parameter and cut the number short; it must arrive as %26
  // and the space as %20.
  const search_result ok = search_gstin(a, "03AB&DE 234F1ZA");
  ASSERT_TRUE(ok.found) << ok.error;
  EXPECT_EQ(ok.found->name, "Sharma Traders");
  EXPECT_EQ(p.last().target,
            "/commonapi/v1.1/search?aspid=1234567890&password=p%26ss%20w%3Drd&Action=TP&Gstin="
            "03AB%26DE%20234F1ZA");

  p.answer_any(403, R"({"error":"refused"})");
  search_result r = search_gstin(a, "03ABCDE1234F1ZA");
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(r.error.starts_with("The GSTIN search failed: ")) << r.error;
  // The password travels in the query, so an error quoting the request address would show it.
  EXPECT_EQ(r.error.find("password"), std::string::npos);

  // The status is 200, but the answer comes after 2.5 seconds against a limit of 1, so it must
  // count as a failure.
  p.answer_any(200, "", 2500ms);
  r = search_gstin(a, "03ABCDE1234F1ZA");
  EXPECT_FALSE(r.found);
  EXPECT_TRUE(r.error.starts_with("The GSTIN search failed: ")) << r.error;

  EXPECT_EQ(search_gstin({p.base(), "", "x"}, "03ABCDE1234F1ZA").error,
            "The GSTIN search account is not set");
}

TEST(gstin_search, clear_password_is_protected_at_its_first_read) {
  const auto dir = testing::fresh_folder("gstin_ini");
  const auto ini_file = dir / "vemo.ini";
  {
    std::ofstream out(ini_file);
    out << "[update]\nendpoint=https://u.example\n\n[gstin_search]\nendpoint=https://p.example\n"
           "account=1234567890\npassword=open sesame\n\n[links]\ntax_site=https://t.example\n";
  }
  // The settings are filled by hand with the file's values, since the read below takes both and
  // must update both.
  const platform::credentials cred = platform::credentials::open(dir);
  platform::settings ini;
  ini.set("gstin_search/endpoint", {"https://p.example"});
  ini.set("gstin_search/account", {"1234567890"});
  ini.set("gstin_search/password", {"open sesame"});

  // Reading also writes: the caller gets the clear password, while the settings and the file
  // receive its protected form. Neighbouring sections must survive the rewrite.
  search_account a = read_search_account(ini, cred, ini_file);
  EXPECT_EQ(a.password, "open sesame");
  EXPECT_EQ(a.timeout, 20s);
  EXPECT_TRUE(a.complete());
  const std::string stored = ini.text("gstin_search/password");
  EXPECT_TRUE(platform::credentials::is_protected(stored));
  const std::string file = read(ini_file);
  EXPECT_EQ(file.find("open sesame"), std::string::npos);
  EXPECT_NE(file.find("password=" + stored + "\n"), std::string::npos);
  EXPECT_NE(file.find("[update]\nendpoint=https://u.example\n"), std::string::npos);
  EXPECT_NE(file.find("[links]\ntax_site=https://t.example\n"), std::string::npos);

  // The second read starts from the protected text, and must return the same password without
  // protecting it again. The timeout is in seconds.
  ini.set("gstin_search/timeout", {"5"});
  a = read_search_account(ini, cred, ini_file);
  EXPECT_EQ(a.password, "open sesame");
  EXPECT_EQ(a.timeout, 5s);
  EXPECT_EQ(ini.text("gstin_search/password"), stored);
}

TEST(gstin_search, saved_account_lands_in_its_section) {
  const auto dir = testing::fresh_folder("gstin_ini");
  const auto ini_file = dir / "vemo.ini";
  const platform::credentials cred = platform::credentials::open(dir);
  platform::settings ini;
  ASSERT_TRUE(save_search_account(ini, cred, ini_file, " 1234567890 ", "pw"));
  EXPECT_EQ(read(ini_file), "[gstin_search]\naccount=1234567890\npassword=" +
                                ini.text("gstin_search/password") + "\n");
  EXPECT_EQ(read_search_account(ini, cred, ini_file).password, "pw");
  // Section and key match in any case. The header keeps its spelling, while the key's line is
  // replaced in place, ahead of the password.
  ASSERT_TRUE(set_ini_value(ini_file, "GSTIN_SEARCH", "Account", "99"));
  EXPECT_NE(read(ini_file).find("[gstin_search]\nAccount=99\npassword="), std::string::npos);
}

}  // namespace
}  // namespace vemo::masters
