// The WebDriver layer against a stand-in driver on loopback: the session with a
// visible window, the address, the ready state, fields set by name as script
// arguments, a driver that cannot start a browser, and addresses off loopback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "base/failure.h"
#include "platform/browser/webdriver.h"
#include "support/local_server.h"

namespace vemo::platform::browser {
namespace {

using json = nlohmann::json;

TEST(webdriver, a_session_the_page_and_its_fields) {
  vemo::testing::local_server driver;
  driver.answer("/session", R"({"value":{"sessionId":"s1","capabilities":{}}})");
  driver.answer("/session/s1/url", R"({"value":null})");
  const std::set<std::string> on_page = {"txtRcNo", "txtPassword"};
  driver.answer_by("/session/s1/execute/sync", [&](const vemo::testing::seen_request& r) {
    const json b = json::parse(r.body);
    if (b["script"].get<std::string>().find("readyState") != std::string::npos)
      return std::string(R"({"value":"complete"})");
    return std::string(on_page.count(b["args"][0].get<std::string>()) ? R"({"value":true})"
                                                                       : R"({"value":false})");
  });
  webdriver w(driver.base(), {"--user-data-dir=/tmp/x"});
  EXPECT_EQ(w.ready_state(), "");  // no window yet
  w.open();
  EXPECT_EQ(w.session(), "s1");
  w.navigate("https://portal.example/etrip");
  EXPECT_EQ(w.ready_state(), "complete");
  EXPECT_TRUE(w.set_field("txtPassword", "se\"cr'et"));
  EXPECT_FALSE(w.set_field("txtMissing", "x"));

  const auto seen = driver.seen();
  ASSERT_EQ(seen.size(), 5u);
  const json caps = json::parse(seen[0].body);
  EXPECT_EQ(caps["capabilities"]["alwaysMatch"]["goog:chromeOptions"]["args"][0], "--user-data-dir=/tmp/x");
  EXPECT_EQ(json::parse(seen[1].body)["url"], "https://portal.example/etrip");
  // The value is an argument of the script, not inside its text.
  const json set = json::parse(seen[3].body);
  EXPECT_EQ(set["script"], set_field_script);
  EXPECT_EQ(set["args"], (json{"txtPassword", "se\"cr'et"}));
}

TEST(webdriver, failures_are_told) {
  vemo::testing::local_server driver;
  driver.answer("/session", R"({"value":{"error":"session not created","message":"no chrome binary"}})",
                500);
  webdriver w(driver.base());
  try {
    w.open();
    ADD_FAILURE() << "opened";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("no chrome binary"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(w.set_field("a", "b"));
  EXPECT_THROW(webdriver("https://driver.example:9515"), base::failure);
  EXPECT_THROW(webdriver("http://10.0.0.5:9515"), base::failure);
  EXPECT_THROW(webdriver("http://127.0.0.1:9515@driver.example"), base::failure);
  EXPECT_THROW(webdriver("http://localhost:"), base::failure);
}

}  // namespace
}  // namespace vemo::platform::browser
