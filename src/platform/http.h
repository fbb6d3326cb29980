#pragma once
// HTTP and HTTPS requests through libcurl, for the update check and the other
// services whose addresses are settings. No other protocol is used, redirects
// stay on HTTP(S), certificates are verified, and a reply with an error status
// counts as a failure.
#include <chrono>
#include <filesystem>
#include <string>

namespace vemo::platform {

struct http_result {
  bool ok = false;
  long status = 0;    // the HTTP status, 0 when no reply came
  std::string error;  // what went wrong, for the user
};

// Downloads `url` into `file` (replacing it). On failure no file is left behind.
http_result download(const std::string& url, const std::filesystem::path& file,
                     std::chrono::seconds timeout = std::chrono::seconds(60));

}  // namespace vemo::platform
