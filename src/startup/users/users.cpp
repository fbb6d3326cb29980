#include "startup/users/users.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "startup/company/globals.h"
#include "table/file.h"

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

struct failures {
  int count = 0;
  int64_t last_ms = 0;  // since the epoch
};

std::string paced_name(std::string_view typed) {
  std::string n = key(typed);
  n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return c == '\n' || c == '\r'; }),
          n.end());
  return n;
}

// logins.dat: a first line naming the form, then records of 61 bytes:
// count (10 digits), blank, time of the last failure in ms (16 digits), blank,
// the keyed hash of the name (32 hex digits), new line. A record that does not
// read so (a write cut short) counts nothing.
constexpr std::string_view pacing_head = "VEMO login pacing 2\n";
constexpr size_t record_len = 61;
// Records the file may hold before one whose wait has passed gives its place.
constexpr size_t kept_records = 256;
// Lock bytes past the end of the file: the records (held to read or write them)
// and one per name (by its hash), held for a whole attempt at it.
constexpr uint64_t records_lock = 0x7FFF0000;
constexpr uint64_t names_lock = 0x7FFE0000;

std::string record(const failures& f, const std::string& hash) {
  char buf[record_len + 1];
  std::snprintf(buf, sizeof buf, "%010d %016lld %s\n", std::clamp(f.count, 0, 999999999),
                static_cast<long long>(std::clamp<int64_t>(f.last_ms, 0, 9999999999999999)),
                hash.c_str());
  return std::string(buf, record_len);
}

std::optional<std::pair<std::string, failures>> parse_record(std::string_view r) {
  if (r.size() != record_len || r[10] != ' ' || r[27] != ' ' || r[60] != '\n') return {};
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  std::string_view h = r.substr(28, 32);
  if (!digits(r.substr(0, 10)) || !digits(r.substr(11, 16)) ||
      !std::all_of(h.begin(), h.end(),
                   [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
    return {};
  failures f;
  f.count = std::stoi(std::string(r.substr(0, 10)));
  f.last_ms = std::stoll(std::string(r.substr(11, 16)));
  return std::pair{std::string(h), f};
}

// Holds a lock byte of the file until it goes; waits while another holds it.
class byte_lock {
 public:
  byte_lock(table::file& f, uint64_t at) : f_(f), at_(at) {
    while (!f_.try_lock(at_, 1, table::lock_kind::exclusive))
      std::this_thread::sleep_for(milliseconds(2));
  }
  ~byte_lock() { f_.unlock(at_, 1); }
  byte_lock(const byte_lock&) = delete;
  byte_lock& operator=(const byte_lock&) = delete;

 private:
  table::file& f_;
  uint64_t at_;
};

class pacing {
 public:
  pacing(const fsys::path& program_folder, const platform::credentials& cred) : cred_(cred) {
    const fsys::path path = program_folder / login_pacing_file;
    std::error_code ec;
#ifndef _WIN32
    // Made private before anything is in it; an older file is made private too.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    fsys::permissions(path, fsys::perms::owner_read | fsys::perms::owner_write,
                      fsys::perm_options::replace, ec);
#else
    if (!fsys::exists(path, ec)) std::ofstream(path, std::ios::binary | std::ios::app);
#endif
    file_ = table::disk().open(path.generic_string(), table::open_mode::read_write);
    byte_lock hold(*file_, records_lock);
    carry_over();
  }

  std::string hash(std::string_view typed) const {
    return cred_.keyed_hash("login pacing", paced_name(typed));
  }
  // The lock of one name, for a whole attempt at it.
  std::unique_ptr<byte_lock> hold(const std::string& hash) {
    return std::make_unique<byte_lock>(*file_,
                                       names_lock + std::stoul(hash.substr(0, 4), nullptr, 16));
  }
  failures read(const std::string& hash) {
    byte_lock hold(*file_, records_lock);
    for (const auto& [h, f] : records())
      if (h == hash) return f;
    return {};
  }
  // Writes the name's record in its place, else in a cleared one, else, once the
  // file holds kept_records, in one of a name not in `users` whose wait has passed
  // by the time of `f`, else at the end: the file stays bounded by the program's
  // users and the names still waiting. A record whose wait holds, or of one of
  // `users`, is never given up.
  void write(const std::string& hash, const failures& f, const std::set<std::string>& users = {}) {
    byte_lock hold(*file_, records_lock);
    const auto all = records();
    std::optional<size_t> at, cleared, passed;
    for (size_t i = 0; i < all.size(); ++i) {
      const failures& o = all[i].second;
      if (all[i].first == hash) at = i;
      if (!cleared && o.count == 0) cleared = i;
      if (!passed && o.count > 0 && o.last_ms <= f.last_ms &&
          f.last_ms - o.last_ms >= login_wait(o.count).count() && !users.count(all[i].first))
        passed = i;
    }
    if (!at && f.count == 0) return;
    if (all.size() < kept_records) passed.reset();
    const size_t i = at ? *at : cleared ? *cleared : passed ? *passed : all.size();
    const std::string r = record(f, hash);
    file_->write_at(pacing_head.size() + i * record_len, r.data(), r.size());
    file_->sync();
  }

 private:
  std::string bytes() {
    std::string b(file_->size(), '\0');
    b.resize(file_->read_at(0, b.data(), b.size()));
    return b;
  }
  // Every record slot in order, one that does not read as an empty, cleared one.
  std::vector<std::pair<std::string, failures>> records() {
    const std::string b = bytes();
    std::vector<std::pair<std::string, failures>> out;
    if (!std::string_view(b).starts_with(pacing_head)) return out;
    for (size_t at = pacing_head.size(); at + record_len <= b.size(); at += record_len) {
      auto r = parse_record(std::string_view(b).substr(at, record_len));
      out.push_back(r ? *r : std::pair{std::string(), failures{}});
    }
    return out;
  }
  // An earlier file held a line per name in clear: count, blank, time, tab, name.
  // Its counts are kept under the names' hashes; anything else in it is dropped.
  void carry_over() {
    const std::string b = bytes();
    if (std::string_view(b).starts_with(pacing_head)) return;
    std::map<std::string, failures> old;
    std::istringstream in(b);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream row(line);
      failures f;
      std::string name;
      if (row >> f.count >> f.last_ms && row.get() == '\t' && std::getline(row, name) &&
          f.count > 0) {
        failures& kept = old[hash(name)];
        kept.count = std::max(kept.count, f.count);
        kept.last_ms = std::max(kept.last_ms, f.last_ms);
      }
    }
    std::string out(pacing_head);
    for (const auto& [h, f] : old) out += record(f, h);
    file_->write_at(0, out.data(), out.size());
    file_->truncate(out.size());
    file_->sync();
  }

  const platform::credentials& cred_;
  std::unique_ptr<table::file> file_;
};

const platform::credentials& key_of(const password_settings& set) {
  if (!set.cred) throw base::failure("The login needs the installation key");
  return *set.cred;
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

int failed_logins(const fsys::path& program_folder, std::string_view name,
                  const platform::credentials& cred) {
  pacing p(program_folder, cred);
  return p.read(p.hash(name)).count;
}

login_result login(table::session& s, runtime::context& ctx, std::string_view name,
                   std::string_view password, const password_settings& set) {
  auto now = [&set] { return set.clock.now ? set.clock.now() : system_clock::now(); };
  auto ms_of = [](system_clock::time_point t) {
    return std::chrono::duration_cast<milliseconds>(t.time_since_epoch()).count();
  };
  const std::string& dummy = dummy_hash(set.cost);  // made before any name is looked at
  pacing pace(s.program_folder(), key_of(set));
  // An older installation's user table (or one a copy made) is made private too.
  data::keep_user_file_private(s.program_folder());
  const std::string who = pace.hash(name);
  // From the look at the count to the count of the outcome: one attempt at a time.
  const auto turn = pace.hold(who);
  const failures before = pace.read(who);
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
  widen_password_column(s);
  auto& users = data::open(s, "sysinfo.ini", "sysinfo");
  auto failed = [&](login_result r) {
    // The program's own users keep their counts however many other names fail.
    std::set<std::string> known;
    users.scan([&](area& a) { known.insert(pace.hash(a.get("id_name").text())); });
    pace.write(who, {before.count + 1, ms_of(now())}, known);
    return r;
  };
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
  if (before.count > 0) pace.write(who, {});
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
