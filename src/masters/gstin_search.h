#pragma once
// The taxpayer search of the GST service provider: one GET per GSTIN over HTTPS
// (certificates verified), with the search account's id and password in the
// query as the provider demands. The address is never logged or put into a
// message. The endpoint, the account and the time limit are settings of
// vemo.ini, section [gstin_search]: `endpoint` (scheme and host), `account`,
// `password` (kept protected by the credential layer) and `timeout` (seconds,
// 20 when missing). Qt-free.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/credentials.h"
#include "platform/services.h"

namespace vemo::masters {

struct search_account {
  std::string endpoint;  // scheme and host, e.g. https://provider.example
  std::string id;
  std::string password;  // clear, in memory only
  std::chrono::seconds timeout{20};
  bool complete() const { return !endpoint.empty() && !id.empty() && !password.empty(); }
};

// What the provider holds for a GSTIN, with the address lines already joined.
struct taxpayer {
  std::string type, name, status, add1, add2, add3, town, dist, state, pin;
};

struct search_result {
  std::optional<taxpayer> found;
  std::string error;  // the reason, for the user, when nothing was found
};

// `value` percent-encoded as a query component (all but A-Z a-z 0-9 - . _ ~).
std::string query_encoded(std::string_view value);

// Why `endpoint` may not be asked: only HTTPS, or plain HTTP to 127.0.0.1.
// nullopt when it may.
std::optional<std::string> endpoint_refusal(std::string_view endpoint);

// The request address, query keys in the provider's order, values encoded.
std::string search_address(const search_account& account, std::string_view gstin);

// The reply body read: a JSON object holding `tradenam` (keys in any case).
search_result read_reply(std::string_view body);

// Asks the provider; a refused endpoint, a failed request, an error status or a
// reply without the taxpayer give `error`.
search_result search_gstin(const search_account& account, std::string_view gstin);

// The search account from the settings. A password stored in clear is
// protected at this first read: rewritten in `ini_file` and in `ini`.
// Throws platform::credential_error when a protected password does not open.
search_account read_search_account(platform::settings& ini, const platform::credentials& cred,
                                   const std::filesystem::path& ini_file);

// Stores the account id and the (protected) password in `ini_file` and `ini`.
// False when the file cannot be written.
bool save_search_account(platform::settings& ini, const platform::credentials& cred,
                         const std::filesystem::path& ini_file, std::string_view id,
                         std::string_view password);

// Sets `key` of `[section]` in an INI file, keeping its other lines (the file
// and the section are made when missing). False when it cannot be written.
bool set_ini_value(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value);

}  // namespace vemo::masters
