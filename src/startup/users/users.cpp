#include "startup/users/users.h"

#include "base/text.h"
#include "data/schema/catalogue.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "startup/company/globals.h"

namespace vemo::startup {

using table::area;

const std::vector<std::string>& rights_columns() {
  static const std::vector<std::string> cols = {
      "org_new",   "org_mod",   "org_del",    "org_view",  "org_inv",  "org_mas",
      "org_data",  "org_rep",   "org_tax",    "org_fnl",   "org_bord", "stk_show",
      "org_inmod", "org_indel", "inv_salrep", "inv_purrep"};
  return cols;
}

namespace {

std::string key(std::string_view name) { return base::upper(base::alltrim(name)); }

std::string stored_pass(const area& a) { return a.get("id_pass").text(); }

bool scrambled_matches(std::string_view stored, std::string_view typed, int offset) {
  std::string want = scramble(typed, offset);
  return base::padr(stored, 20).substr(0, 20) == want &&
         base::rtrim(stored.substr(std::min<size_t>(20, stored.size()))).empty();
}

}  // namespace

std::string scramble(std::string_view password, int offset) {
  std::string p = base::padr(base::rtrim(password), 20, '\0');
  for (char& c : p) c = static_cast<char>((static_cast<unsigned char>(c) + offset) & 0xFF);
  return p;
}

bool find_user(area& sysinfo, std::string_view typed) {
  std::string want = key(typed);
  return sysinfo.locate([&](const area& a) { return key(a.get("id_name").text()) == want; });
}

password_check check_password(const area& sysinfo, std::string_view typed,
                              const password_settings& set) {
  std::string stored = stored_pass(sysinfo);
  if (platform::is_password_hash(stored))
    return platform::verify_password(stored, typed) ? password_check::matches
                                                    : password_check::differs;
  if (!set.scramble_offset || base::rtrim(stored).empty()) return password_check::unreadable;
  return scrambled_matches(stored, typed, *set.scramble_offset) ? password_check::matches
                                                                : password_check::differs;
}

namespace {

// The stored form of a password, refused when the table's column cannot hold it.
std::string hashed(const area& sysinfo, std::string_view password, const password_settings& set) {
  std::string h = platform::hash_password(password, set.cost);
  if (sysinfo.layout().width("id_pass") < static_cast<int>(h.size()))
    throw table::table_error("The column id_pass of sysinfo.ini is too narrow for a password");
  return h;
}

}  // namespace

void widen_password_column(table::session& s) {
  if (data::width_of(s, "sysinfo.ini", "id_pass") >= data::password_hash_width) return;
  s.close("sysinfo");
  data::widen(s, "sysinfo.ini", {"id_pass", 'C', data::password_hash_width},
              data::widen_when::narrower);
}

void store_password(area& sysinfo, std::string_view password, const password_settings& set) {
  sysinfo.replace("id_pass", hashed(sysinfo, password, set));
}

login_result login(table::session& s, runtime::context& ctx, std::string_view name,
                   std::string_view password, const password_settings& set) {
  widen_password_column(s);
  auto& users = data::open(s, "sysinfo.ini", "sysinfo");
  if (base::alltrim(name).empty() || !find_user(users, name)) return login_result::unknown_user;
  switch (check_password(users, password, set)) {
    case password_check::unreadable:
      return login_result::needs_reset;
    case password_check::differs:
      return login_result::wrong_password;
    case password_check::matches:
      break;
  }
  if (!platform::is_password_hash(stored_pass(users))) store_password(users, password, set);
  ctx.user.user_name = users.get("id_name").text();
  for (const auto& f : users.layout().fields())
    if (std::string* g = right_global(ctx, f.name)) *g = users.get(f.name).text();
  return login_result::ok;
}

std::string new_user_refusal(area& sysinfo, std::string_view typed) {
  if (base::alltrim(typed).empty()) return "Enter User Name";
  if (find_user(sysinfo, typed)) return "This User Name Already Exist";
  return {};
}

void create_user(area& sysinfo, std::string_view name, std::string_view password,
                 const password_settings& set) {
  sysinfo.append({{"id_name", base::alltrim(name)}, {"id_pass", hashed(sysinfo, password, set)}});
}

bool needs_reset(const area& sysinfo, const password_settings& set) {
  return check_password(sysinfo, "", set) == password_check::unreadable;
}

void change_password(area& sysinfo, std::string_view name, std::string_view password,
                     const password_settings& set) {
  sysinfo.replace({{"id_name", base::alltrim(name)}, {"id_pass", hashed(sysinfo, password, set)}});
}

std::map<std::string, std::string> rights_of(const area& sysinfo) {
  std::map<std::string, std::string> out;
  for (const auto& c : rights_columns())
    if (sysinfo.column(c) >= 0) out[c] = sysinfo.get(c).text();
  return out;
}

void change_rights(area& sysinfo, const std::map<std::string, std::string>& rights) {
  table::changes ch;
  for (const auto& [col, v] : rights)
    if (sysinfo.column(col) >= 0) ch.emplace_back(col, v);
  sysinfo.replace(ch);
}

}  // namespace vemo::startup
