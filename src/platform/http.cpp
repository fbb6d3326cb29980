/*
 * Sends web requests through one libcurl handle per call, either into a file (download) or into
 * memory (send). Both first check the scheme and ask address_refusal, then start the library, set
 * up the handle, run it and turn the outcome into ok, status and error. Failures come back in the
 * result's error text. The two differ on redirects, which download follows and send does not, and
 * on where an error status is detected.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

namespace vemo::platform {

namespace {

void global_init() {
  static std::once_flag once;
  // Threads that arrive together wait here for a single initialisation, which has to be finished
  // before a handle is made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// `prefix` must be in small letters, because only the characters of `s` are lowered before
// comparing.
bool starts_ci(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The host of an address after its scheme: up to the port, path, query or end.
std::string_view host_of(std::string_view rest) {
  // An IPv6 host holds colons itself, so it ends at its bracket: "[::1]:8080/x" gives "[::1]",
  // where a cut at the first colon would give "[".
  if (rest.starts_with("[")) {
    const size_t close = rest.find(']');
    return close == std::string_view::npos ? rest : rest.substr(0, close + 1);
  }
  // Without a delimiter find_first_of gives npos and substr keeps the whole text;
  // "localhost:8080/a" gives "localhost".
  return rest.substr(0, rest.find_first_of(":/?#"));
}

bool plain_loopback(std::string_view url) {
  if (!starts_ci(url, "http://")) return false;
  std::string host(host_of(url.substr(7)));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

const char* protocols(const std::string& url) {
  return plain_loopback(url) ? "http,https" : "https";
}

// libcurl aborts the transfer when the callback returns fewer bytes than it was given, so a short
// write, as on a full disk, ends the download with an error.
size_t to_file(char* data, size_t size, size_t n, void* out) {
  return std::fwrite(data, size, n, static_cast<std::FILE*>(out)) * size;
}

}  // namespace

http_result download(const std::string& url, const std::filesystem::path& file,
                     std::chrono::seconds timeout) {
  http_result r;
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    r.error = "Not a web address";
    return r;
  }
  if (std::string why = address_refusal(url); !why.empty()) {
    r.error = why;
    return r;
  }
  global_init();
  // The bytes go to a neighbour of the target, so an existing `file` stays untouched until the new
  // one is complete.
  std::filesystem::path part = file;
  part += ".part";
#ifdef _WIN32
  std::FILE* opened = _wfopen(part.c_str(), L"wb");
#else
  std::FILE* opened = std::fopen(part.c_str(), "wb");
#endif
  // Closes the file on the early returns below; the normal path releases it and closes it by hand.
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
  curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, protocols(url));
  // Applies to redirects even when the first address was plain http on the loopback.
  curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c.get(), CURLOPT_MAXREDIRS, 5L);
  // Makes a status of 400 or above fail the transfer, so a server's error page is not saved as the
  // file.
  curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 15L);
  // Limits the whole transfer, not the wait between bytes; libcurl reads 0 as no limit.
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(timeout.count()));
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, err);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &to_file);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, out.get());
  CURLcode code = curl_easy_perform(c.get());
  curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &r.status);
  // Buffered bytes may fail to reach the disk only on closing, so the result of fclose counts as
  // part of the download. It also has to come before the rename, since Windows does not rename a
  // file held open this way.
  bool written = std::fclose(out.release()) == 0;
  std::error_code ec;
  if (code != CURLE_OK || !written) {
    std::filesystem::remove(part, ec);
    // libcurl does not fill the buffer for every error; the general text of the code stands in
    // when it is empty.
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

namespace {

size_t to_string(char* data, size_t size, size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

}  // namespace

http_reply send(const http_request& q) {
  http_reply r;
  if (!q.url.starts_with("http://") && !q.url.starts_with("https://")) {
    r.error = "Not a web address";
    return r;
  }
  if (std::string why = address_refusal(q.url); !why.empty()) {
    r.error = why;
    return r;
  }
  global_init();
  std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), &curl_easy_cleanup);
  if (!c) {
    r.error = "The web client cannot start";
    return r;
  }
  curl_slist* list = nullptr;
  for (const auto& [k, v] : q.headers) list = curl_slist_append(list, (k + ": " + v).c_str());
  // libcurl keeps only a pointer to the list, so this owner has to live until the request has run.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(list, &curl_slist_free_all);
  char err[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c.get(), CURLOPT_URL, q.url.c_str());
  curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, protocols(q.url));
  curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A redirect is handed to the caller as it came: a 302 ends with ok true and status 302, and the
  // headers and body are not sent on to a second address.
  curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(q.timeout.count()));
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, err);
  curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &to_string);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r.body);
  if (q.method == "POST") {
    curl_easy_setopt(c.get(), CURLOPT_POST, 1L);
    // The body is not copied, so `q` must outlive the request. The size is given separately, which
    // lets the body hold zero bytes.
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, q.body.data());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
  } else if (q.method != "GET") {
    r.error = "Unknown request method " + q.method;
    return r;
  }
  CURLcode code = curl_easy_perform(c.get());
  curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &r.status);
  if (code != CURLE_OK) {
    // The error buffer names host and port at most, never the query.
    r.error = err[0] ? err : curl_easy_strerror(code);
    // Drops the part of a reply that arrived before the transfer broke off.
    r.body.clear();
    return r;
  }
  // FAILONERROR is not set here, so an error reply arrives whole and its body stays in `r` for the
  // caller, with ok false.
  if (r.status >= 400) {
    r.error = "The server answered with status " + std::to_string(r.status);
    return r;
  }
  r.ok = true;
  return r;
}

std::string address_refusal(std::string_view url) {
  if (starts_ci(url, "https://") && !host_of(url.substr(8)).empty()) return {};
  if (plain_loopback(url)) return {};
  return not_https;
}

std::string percent_encode(std::string_view v) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned so that the shift gives an index from 0 to 15 for bytes above 127 too. A
  // space (0x20) becomes "%20" and the two UTF-8 bytes C3 A9 become "%C3%A9".
  for (unsigned char ch : v) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
        ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

}  // namespace vemo::platform
