#pragma once
// HTTPS requests through libcurl, for the update check and the other services
// whose addresses are settings. Only https:// addresses are used (plain http://
// only to the loopback address, for local test servers): any other address is
// refused before anything is sent, since queries carry passwords and tokens.
// Redirects stay on HTTPS, certificates are verified, and a reply with an error
// status counts as a failure.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo::platform {

struct http_result {
  bool ok = false;
  long status = 0;    // the HTTP status, 0 when no reply came
  std::string error;  // what went wrong, for the user
};

// Downloads `url` into `file` (replacing it). On failure no file is left behind.
http_result download(const std::string& url, const std::filesystem::path& file,
                     std::chrono::seconds timeout = std::chrono::seconds(60));

// One request with its method, headers and body, its reply read in memory. The
// URL is never put into a message or a log (its query may carry passwords).
struct http_request {
  std::string method = "GET";  // GET or POST
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::seconds timeout{60};
};

struct http_reply {
  bool ok = false;    // a reply came with a status below 400
  long status = 0;    // the HTTP status, 0 when no reply came
  std::string error;  // what went wrong, for the user
  std::string body;   // the reply's bytes
};

http_reply send(const http_request& request);

// Why `url` is not used: empty when it is an https:// address with a host, or
// a plain http:// one to 127.0.0.1, localhost or [::1].
std::string address_refusal(std::string_view url);
inline constexpr const char* not_https =
    "The address of this service is not an HTTPS address (https://): nothing was sent";

// `value` percent-encoded as a URL query component (all but A-Z a-z 0-9 - . _ ~).
std::string percent_encode(std::string_view value);

}  // namespace vemo::platform
