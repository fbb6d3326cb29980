// Every provider request refuses an endpoint that is not HTTPS and sends
// nothing: the query carries the provider's and the company's passwords and
// the token. The address reaches the local server by name (a *.localhost
// name), so only the refusal keeps the server from seeing the request.
#include <gtest/gtest.h>

#include <functional>

#include "base/failure.h"
#include "edocs/einvoice/provider.h"
#include "edocs/eway/requests.h"
#include "support/local_server.h"

namespace vemo::edocs {
namespace {

TEST(plain_http, every_provider_request_refuses_and_sends_nothing) {
  testing::local_server server;
  server.answer_any(200, R"({"Status":"1"})");
  const std::string port = server.base().substr(server.base().rfind(':'));
  const provider_account acc{"http://provider.localhost" + port, "1234567890", "p&ss"};
  const provider einv{acc};
  const eway_provider eway{acc};
  const api_account a{"03AAPFU0939F1ZV", "alpha", "secret", "TOKEN", ""};
  const eway_account e{"EWBUSER", "secret", "TOKEN", ""};
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"token", [&] { einv.token(a); }},
      {"generate", [&] { einv.generate(a, "{}", false); }},
      {"cancel irn", [&] { einv.cancel_irn(a, "{}"); }},
      {"cancel e-way", [&] { einv.cancel_eway(a, "{}"); }},
      {"e-way by irn", [&] { einv.eway_by_irn(a, "{}"); }},
      {"get e-way", [&] { einv.get_eway("03AAPFU0939F1ZV", "EWBUSER", "TOKEN", "1"); }},
      {"print e-way", [&] { einv.print_eway("03AAPFU0939F1ZV", false, "{}"); }},
      {"e-way token", [&] { eway.token("03AAPFU0939F1ZV", e); }},
      {"e-way generate", [&] { eway.generate("03AAPFU0939F1ZV", e, "{}"); }},
      {"e-way cancel", [&] { eway.cancel("03AAPFU0939F1ZV", e, "{}"); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "sent over plain HTTP";
    } catch (const base::failure& f) {
      EXPECT_NE(std::string(f.what()).find("HTTPS"), std::string::npos) << f.what();
    }
  }
  EXPECT_TRUE(server.seen().empty());
  // The same requests to the loopback address go out (the tests' own server).
  const provider local{{server.base(), "1234567890", "p&ss"}};
  local.token(a);
  EXPECT_EQ(server.seen().size(), 1u);
}

}  // namespace
}  // namespace vemo::edocs
