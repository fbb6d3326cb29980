#include "startup/users/users.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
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

namespace {

namespace fsys = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::system_clock;

constexpr size_t max_paced_names = 256;

struct failures {
  int count = 0;
  int64_t last_ms = 0;  // since the epoch
};

// One line per name: count, tab, time of the last failure in ms, tab, name.
std::map<std::string, failures> read_pacing(const fsys::path& file) {
  std::map<std::string, failures> out;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    failures f;
    std::string name;
    if (row >> f.count >> f.last_ms && row.get() == '\t' && std::getline(row, name) && f.count > 0)
      out[name] = f;
  }
  return out;
}

// Written beside and renamed over, so a reader never sees half a file.
void write_pacing(const fsys::path& file, std::map<std::string, failures> all) {
  while (all.size() > max_paced_names)
    all.erase(std::min_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
      return a.second.last_ms < b.second.last_ms;
    }));
  fsys::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    for (const auto& [name, f] : all) out << f.count << ' ' << f.last_ms << '\t' << name << '\n';
    if (!out) return;  // the pacing is kept as it was rather than lost
  }
  std::error_code ec;
  fsys::rename(part, file, ec);
  if (ec) fsys::remove(part, ec);
}

std::string paced_name(std::string_view typed) {
  std::string n = key(typed);
  n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return c == '\n' || c == '\r'; }),
          n.end());
  return n;
}

const std::string& dummy_hash(platform::hash_cost cost) {
  static std::mutex m;
  static std::map<platform::hash_cost, std::string> made;
  std::lock_guard<std::mutex> hold(m);
  auto it = made.find(cost);
  if (it == made.end())
    it = made.emplace(cost, platform::hash_password("no such user", cost)).first;
  return it->second;
}

}  // namespace

milliseconds login_wait(int failures) {
  if (failures <= 0) return milliseconds(0);
  constexpr int64_t hour = 3600 * 1000;
  int64_t ms = 1000;
  for (int i = 1; i < failures && ms < hour; ++i) ms *= 2;
  return milliseconds(std::min(ms, hour));
}

int failed_logins(const fsys::path& program_folder, std::string_view name) {
  auto all = read_pacing(program_folder / login_pacing_file);
  auto it = all.find(paced_name(name));
  return it == all.end() ? 0 : it->second.count;
}

login_result login(table::session& s, runtime::context& ctx, std::string_view name,
                   std::string_view password, const password_settings& set) {
  auto now = [&set] { return set.clock.now ? set.clock.now() : system_clock::now(); };
  auto ms_of = [](system_clock::time_point t) {
    return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
  };
  const std::string& dummy = dummy_hash(set.cost);  // made before any name is looked at
  const fsys::path pacing = fsys::path(s.program_folder()) / login_pacing_file;
  const std::string who = paced_name(name);
  failures before = read_pacing(pacing)[who];
  if (before.count > 0) {
    // Never longer than the wait itself, so a clock set back does not lock a name out.
    const int64_t wait = login_wait(before.count).count();
    const int64_t left = std::min(before.last_ms + wait - ms_of(now()), wait);
    if (left > 0) {
      if (set.clock.sleep)
        set.clock.sleep(milliseconds(left));
      else
        std::this_thread::sleep_for(milliseconds(left));
    }
  }
  auto failed = [&](login_result r) {
    auto all = read_pacing(pacing);  // another workstation may have counted meanwhile
    failures& f = all[who];
    f.count = std::max(f.count, before.count) + 1;
    f.last_ms = ms_of(now());
    write_pacing(pacing, std::move(all));
    return r;
  };

  widen_password_column(s);
  auto& users = data::open(s, "sysinfo.ini", "sysinfo");
  if (base::alltrim(name).empty() || !find_user(users, name)) {
    platform::verify_password(dummy, password);  // as long as a known name's check
    return failed(login_result::unknown_user);
  }
  switch (check_password(users, password, set)) {
    case password_check::unreadable:
      return login_result::needs_reset;
    case password_check::differs:
      return failed(login_result::wrong_password);
    case password_check::matches:
      break;
  }
  if (before.count > 0) {
    auto all = read_pacing(pacing);
    all.erase(who);
    write_pacing(pacing, std::move(all));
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
