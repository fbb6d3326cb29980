#include "output/notices/gateway.h"

#include "platform/http.h"

namespace vemo::output::notices {

std::string gateway_url(const std::string& endpoint, const std::string& path, const query& keys) {
  std::string url = endpoint;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += path;
  char sep = '?';
  for (const auto& [k, v] : keys) {
    url.push_back(sep);
    url += k;
    url.push_back('=');
    url += platform::percent_encode(v);
    sep = '&';
  }
  return url;
}

gateway_result gateway_get(const std::string& endpoint, const std::string& path,
                           const query& keys) {
  if (endpoint.empty()) return {false, "The gateway address is not set"};
  platform::http_request q;
  q.url = gateway_url(endpoint, path, keys);
  q.headers = {{"Content-Type", "application/json"}};
  q.timeout = std::chrono::seconds(60);
  const platform::http_reply r = platform::send(q);
  if (r.ok) return {true, {}};
  if (!r.error.empty()) return {false, r.error};
  return {false, "The gateway answered with status " + std::to_string(r.status)};
}

}  // namespace vemo::output::notices
