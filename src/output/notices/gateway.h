#pragma once
// The messaging gateways' requests: an HTTPS GET of the endpoint (a setting) with
// a path and query keys in order, each value percent-encoded. The address holds
// the account's token or password, so it is never logged or put into a message.
#include <string>
#include <utility>
#include <vector>

namespace vemo::output::notices {

using query = std::vector<std::pair<std::string, std::string>>;

// `endpoint` (scheme and host, a trailing "/" dropped) + `path` + "?" + the keys.
std::string gateway_url(const std::string& endpoint, const std::string& path, const query& keys);

struct gateway_result {
  bool ok = false;
  std::string error;  // the reason for the user when not ok (no address in it)
};

// Sends the GET with the header Content-Type "application/json" and an empty
// body. An empty endpoint sends nothing and says so.
gateway_result gateway_get(const std::string& endpoint, const std::string& path, const query& keys);

}  // namespace vemo::output::notices
