#include "platform/http.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

namespace vemo::platform {

namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t to_file(char* data, size_t size, size_t n, void* out) {
  return std::fwrite(data, size, n, static_cast<std::FILE*>(out)) * size;
}

}  // namespace

http_result download(const std::string& url, const std::filesystem::path& file,
                     std::chrono::seconds timeout) {
  http_result r;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    r.error = "Not a web address: " + url;
    return r;
  }
  global_init();
  std::filesystem::path part = file;
  part += ".part";
#ifdef _WIN32
  std::FILE* opened = _wfopen(part.c_str(), L"wb");
#else
  std::FILE* opened = std::fopen(part.c_str(), "wb");
#endif
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(opened, &std::fclose);
  if (!out) {
    r.error = "Cannot write " + file.string();
    return r;
  }
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), &curl_easy_cleanup);
  if (!c) {
    r.error = "The web client cannot start";
    return r;
  }
  char err[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c.get(), CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, err);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &to_file);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, out.get());
  CURLcode code = curl_easy_perform(c.get());
  curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &r.status);
  bool written = std::fclose(out.release()) == 0;
  std::error_code ec;
  if (code != CURLE_OK || !written) {
    std::filesystem::remove(part, ec);
    r.error = code != CURLE_OK ? (err[0] ? err : curl_easy_strerror(code))
                               : "Cannot write " + file.string();
    return r;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    r.error = "Cannot write " + file.string();
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace vemo::platform
