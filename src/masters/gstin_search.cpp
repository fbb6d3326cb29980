/*
 * Looks up a taxpayer by GSTIN at a web service and keeps the account for it in an INI file.
 * search_gstin() validates the endpoint and account, builds the address, downloads the reply into
 * a temporary file and hands its text to read_reply(), which turns the JSON into a taxpayer or a
 * reason for the user. The account functions pass passwords through the credential layer and write
 * with set_ini_value(), changing the settings in memory only after the file has been written.
 */
#include "masters/gstin_search.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "platform/http.h"

namespace vemo::masters {

namespace {

using json = nlohmann::json;

// The value of `key` (any case) of an object, as text; empty when missing.
const json* member(const json& o, std::string_view key) {
  // Anything that is not an object gives null, so nested lookups need no type test of their own.
  if (!o.is_object()) return nullptr;
  const std::string want = base::upper(key);
  for (auto it = o.begin(); it != o.end(); ++it)
    if (base::upper(it.key()) == want) return &it.value();
  return nullptr;
}

std::string text_of(const json* v) {
  if (!v || v->is_null()) return "";
  if (v->is_string()) return v->get<std::string>();
  // Numbers are accepted as well as strings, so a PIN code sent as 143001 without quotes still
  // becomes "143001". Arrays and objects give an empty text.
  if (v->is_number() || v->is_boolean()) return v->dump();
  return "";
}

std::string text_of(const json& o, std::string_view key) { return text_of(member(o, key)); }

// The provider's own words for a refusal, when it gives any.
std::string provider_message(const json& o) {
  for (const char* k : {"message", "error_description", "errormessage"})
    if (std::string m = text_of(o, k); !m.empty()) return m;
  // `error` may be a plain string or an object with its own `message`; both forms are read.
  if (const json* e = member(o, "error")) {
    if (e->is_string()) return e->get<std::string>();
    if (std::string m = text_of(*e, "message"); !m.empty()) return m;
  }
  return "";
}

std::filesystem::path temp_file() {
  // A random name keeps searches running at the same time from writing to one file.
  std::random_device rd;
  std::ostringstream n;
  n << "vemo_gstin_" << std::hex << rd() << rd() << ".json";
  return std::filesystem::temp_directory_path() / n.str();
}

std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool starts_with_ci(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() &&
         base::upper(s.substr(0, prefix.size())) == base::upper(prefix);
}

}  // namespace

std::string query_encoded(std::string_view value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char above ASCII would give a wrong index into `hex`
  // after the shift. '&' (0x26) becomes "%26" and so cannot split the query.
  for (unsigned char c : value) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> endpoint_refusal(std::string_view endpoint) {
  const std::string e = base::alltrim(endpoint);
  if (e.empty()) return "The GSTIN search address is not set";
  // The size test refuses the bare scheme, which is 8 characters long and names no host.
  if (starts_with_ci(e, "https://") && e.size() > 8) return std::nullopt;
  if (starts_with_ci(e, "http://127.0.0.1:") || base::upper(e) == "HTTP://127.0.0.1")
    return std::nullopt;
  return "The GSTIN search address must be an HTTPS address";
}

std::string search_address(const search_account& account, std::string_view gstin) {
  // Trailing slashes are dropped because the path appended below begins with one.
  std::string base = base::alltrim(account.endpoint);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/commonapi/v1.1/search?aspid=" + query_encoded(account.id) +
         "&password=" + query_encoded(account.password) +
         "&Action=TP&Gstin=" + query_encoded(gstin);
}

search_result read_reply(std::string_view body) {
  search_result r;
  // With exceptions switched off, malformed text gives a discarded value, so a bad reply ends in
  // an error message and not in a throw.
  const json o = json::parse(body.begin(), body.end(), nullptr, false);
  if (o.is_discarded() || !o.is_object()) {
    r.error = body.empty() ? "The GSTIN search gave an empty reply"
                           : "The GSTIN search gave a reply that is not a taxpayer record";
    return r;
  }
  // The presence of this key alone decides that a taxpayer was found; its value may be null, which
  // gives a blank name. Without it the reply is treated as a refusal and the provider's reason is
  // added if there is one.
  const json* name = member(o, "tradenam");
  if (!name) {
    const std::string why = provider_message(o);
    r.error = "The GSTIN search found no taxpayer" + (why.empty() ? "" : ": " + why);
    return r;
  }
  taxpayer t;
  t.type = text_of(o, "dty");
  t.name = text_of(name);
  t.status = text_of(o, "sts");
  // Static, so that the reference `a` stays valid when the reply has no address. The fields then
  // read as empty and the joined lines hold just their separators.
  static const json none = json::object();
  const json* pradr = member(o, "pradr");
  const json* addr = pradr ? member(*pradr, "addr") : nullptr;
  const json& a = addr ? *addr : none;
  // With bno "12", flno "1" and bnm "Tower" the line is "12 1,Tower"; a missing part leaves its
  // separator in place.
  t.add1 = text_of(a, "bno") + " " + text_of(a, "flno") + "," + text_of(a, "bnm");
  t.add2 = text_of(a, "loc") + " " + text_of(a, "st");
  t.add3 = text_of(a, "lg") + " " + text_of(a, "lt");
  t.town = text_of(a, "loc");
  t.dist = text_of(a, "dst");
  t.state = text_of(a, "stcd");
  t.pin = text_of(a, "pncd");
  r.found = std::move(t);
  return r;
}

search_result search_gstin(const search_account& account, std::string_view gstin) {
  search_result r;
  // Tested before the address is built, so no id or password is sent to a refused endpoint.
  if (std::optional<std::string> why = endpoint_refusal(account.endpoint)) {
    r.error = *why;
    return r;
  }
  if (account.id.empty() || account.password.empty()) {
    r.error = "The GSTIN search account is not set";
    return r;
  }
  const std::filesystem::path file = temp_file();
  const platform::http_result got =
      platform::download(search_address(account, gstin), file, account.timeout);
  if (!got.ok) {
    r.error = "The GSTIN search failed: " + got.error;
    return r;
  }
  const std::string body = file_text(file);
  std::error_code ec;
  // The error code form does not throw, so a file that cannot be removed does not spoil a search
  // whose reply has already been read.
  std::filesystem::remove(file, ec);
  return read_reply(body);
}

search_account read_search_account(platform::settings& ini, const platform::credentials& cred,
                                   const std::filesystem::path& ini_file) {
  search_account a;
  a.endpoint = base::alltrim(ini.text("gstin_search/endpoint"));
  a.id = base::alltrim(ini.text("gstin_search/account"));
  const std::string stored = base::alltrim(ini.text("gstin_search/password"));
  a.password = cred.reveal(stored);
  // An empty password is left alone, and a protected one is not protected twice. If the file
  // cannot be rewritten the setting in memory stays as it was, the search can still use the
  // revealed password, and the next read tries again.
  if (!stored.empty() && !platform::credentials::is_protected(stored)) {
    const std::string p = cred.protect(a.password);
    if (set_ini_value(ini_file, "gstin_search", "password", p))
      ini.set("gstin_search/password", {p});
  }
  // Only one to five digits with a value above 0 are taken, which keeps std::stoi from throwing or
  // overflowing. "45" gives 45 seconds; "0", "-5" or "20s" keep the default.
  const std::string t = base::alltrim(ini.text("gstin_search/timeout"));
  if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos && t.size() < 6 &&
      std::stoi(t) > 0)
    a.timeout = std::chrono::seconds(std::stoi(t));
  return a;
}

bool save_search_account(platform::settings& ini, const platform::credentials& cred,
                         const std::filesystem::path& ini_file, std::string_view id,
                         std::string_view password) {
  const std::string i = base::alltrim(id);
  const std::string p = cred.protect(password);
  if (!set_ini_value(ini_file, "gstin_search", "account", i) ||
      !set_ini_value(ini_file, "gstin_search", "password", p))
    return false;
  // Reached only when both writes succeeded, so the running program does not use an account that
  // failed to be stored.
  ini.set("gstin_search/account", {i});
  ini.set("gstin_search/password", {p});
  return true;
}

bool set_ini_value(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, std::string_view value) {
  std::vector<std::string> lines;
  {
    // A file that does not open reads as no lines, which leads to the branch that adds the section
    // and so creates the file.
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
      // Dropping the carriage return lets Windows line ends compare like bare ones; the file is
      // written back with plain newlines.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  }
  const std::string head = "[" + base::upper(section) + "]";
  const std::string line = std::string(key) + "=" + std::string(value);
  size_t at = lines.size();  // where the line goes
  bool replace = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (base::upper(base::alltrim(lines[i])) != head) continue;
    at = i + 1;
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const std::string t = base::alltrim(lines[j]);
      if (t.starts_with("[")) break;
      // Keeps the insertion point behind the section's last non-blank line, so a new key lands
      // before the blank lines that separate the next section. With the heading at index 0, one
      // key at 1 and a blank at 2, the new line goes in at 2.
      if (!t.empty()) at = j + 1;
      const size_t eq = t.find('=');
      if (eq != std::string::npos &&
          base::upper(base::alltrim(t.substr(0, eq))) == base::upper(key)) {
        at = j;
        replace = true;
        break;
      }
    }
    break;
  }
  if (replace) {
    // The whole line is replaced, including the spelling of the key and any spacing around the
    // equals sign.
    lines[at] = line;
  } else if (at == lines.size() &&
             std::none_of(lines.begin(), lines.end(), [&](const std::string& l) {
               return base::upper(base::alltrim(l)) == head;
             })) {
    // `at` also equals the line count when the section exists at the end of the file, so only the
    // search for the heading proves it missing. A blank line is put before the new section unless
    // one is already there.
    if (!lines.empty() && !lines.back().empty()) lines.push_back("");
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(line);
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  }
  // The new content goes to a side file that then replaces the real one, so a failed write leaves
  // the old settings intact.
  std::filesystem::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    // Closing flushes the buffer, so a full disk may show only now; the stream must be tested
    // after this and not before.
    out.close();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (!ec) return true;
  // The rename failed, so the side file is removed and the original stays in use.
  std::filesystem::remove(part, ec);
  return false;
}

}  // namespace vemo::masters
