/*
 * Builds a program folder step by step, so that the files present tell how far a run came. install
 * claims the folder with a mark, makes the template and the program tables through create_tables,
 * fills the first rows, upgrades the template and creates company.dbf last. The key written in the
 * mark is also held in a map of this process, guarded by a mutex, and install_ours compares the
 * two to decide whether a stopped run may be redone.
 */
#include "data/schema/installation.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/ladder.h"
#include "data/schema/modiinv.h"
#include "data/schema/modistru.h"
#include "table/alter.h"
#include "table/index.h"
#include "table/session.h"

namespace vemo::data {

namespace fs = std::filesystem;

// The error code overload keeps a refused change of mode from throwing, so install goes on without
// it.
void keep_user_file_private(const fs::path& program_folder) {
#ifndef _WIN32
  if (auto f = base::find_file(program_folder, std::string(user_file))) {
    std::error_code ec;
    fs::permissions(*f, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                    ec);
  }
#else
  (void)program_folder;
#endif
}

bool installed(const fs::path& program_folder) {
  return base::find_file(program_folder, "company.dbf").has_value();
}

// A mark lying beside company.dbf does not count, so a mark that could not be removed at the end
// leaves the installation finished.
bool install_unfinished(const fs::path& program_folder) {
  return !installed(program_folder) &&
         base::find_file(program_folder, std::string(install_mark)).has_value();
}

namespace {

// The keys of the installations this process began, by folder. Never logged.
struct run_keys {
  // Guards by_folder; hold it for every lookup, insert and erase.
  std::mutex m;
  std::map<std::string, std::string> by_folder;
};
run_keys& runs() {
  static run_keys k;
  return k;
}

// Two spellings of one folder must give the same map key, hence the canonical form. The weak form
// also accepts a path whose last parts do not exist yet; on an error the plain absolute path
// serves.
std::string folder_id(const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(folder), ec);
  return (ec ? fs::absolute(folder) : p).generic_string();
}

std::string random_key() {
  std::random_device rd;  // the system's random source
  static const char* hex = "0123456789abcdef";
  std::string k;
  // Eight draws of eight hex digits each make a key of 64 digits. The lowest four bits come first:
  // 0x1A2B3C4D is written as d4c3b2a1.
  for (int i = 0; i < 8; ++i) {
    const unsigned v = rd();
    for (int b = 0; b < 8; ++b) k += hex[(v >> (b * 4)) & 0xF];
  }
  return k;
}

// Both the writing of the mark and the comparison in install_ours take their text from here, so
// the wording can change in one place.
std::string mark_text(const std::string& key) {
  return "An installation of this folder has not finished.\nrun " + key + "\n";
}

// Empty when there is no mark; that never equals a mark_text, which has fixed words in it.
std::string read_mark(const fs::path& program_folder) {
  auto mark = base::find_file(program_folder, std::string(install_mark));
  if (!mark) return {};
  std::ifstream in(*mark, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

bool install_ours(const fs::path& program_folder) {
  if (!install_unfinished(program_folder)) return false;
  std::string key;
  {
    run_keys& r = runs();
    std::lock_guard<std::mutex> hold(r.m);
    auto it = r.by_folder.find(folder_id(program_folder));
    if (it == r.by_folder.end()) return false;
    // Copied out so that the lock is released before the mark file is read.
    key = it->second;
  }
  return read_mark(program_folder) == mark_text(key);
}

namespace {

// Makes the mark of a new installation, never over one that is there.
void make_mark(const fs::path& program_folder) {
  const std::string key = random_key();
  const fs::path path = program_folder / install_mark;
  // The x mode makes the open fail when the file exists, so the test and the creation are one step
  // and two runs cannot both claim the folder.
  std::FILE* f = std::fopen(path.string().c_str(), "wx");
  if (!f) throw base::failure("Cannot write in the folder " + program_folder.string());
  const std::string text = mark_text(key);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered text may reach the disk only at the close, so a full disk can show here first. The
  // partial mark is removed, as its key is not yet in the map and a later attempt would be refused
  // because of it.
  if (std::fclose(f) != 0 || !written) {
    std::error_code ec;
    fs::remove(path, ec);
    throw base::failure("Cannot write in the folder " + program_folder.string());
  }
  run_keys& r = runs();
  std::lock_guard<std::mutex> hold(r.m);
  r.by_folder[folder_id(program_folder)] = key;
}

// "stamp" becomes "stamp.dbf", while "sysinfo.ini" has a point and stays as it is.
std::string file_name(const table_def& d) {
  return d.name.find('.') == std::string::npos ? d.name + ".dbf" : d.name;
}

}  // namespace

int create_tables(const fs::path& folder, const std::vector<table_def>& defs,
                  table::table_format format) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw base::failure("Cannot create the folder " + folder.string() + ": " + ec.message());
  int made = 0;
  table::session s(folder.string());
  for (const auto& d : defs) {
    // A table that is there is left untouched, whatever its columns or rows, and is not counted. A
    // caller that needs fresh tables must delete the old files first, as install does.
    if (base::find_file(folder, file_name(d))) continue;
    std::string path = (folder / file_name(d)).string();
    table::create_table(path, d.layout, format);
    auto& a = s.use(path, "t", true);
    if (d.one_row) a.append_blank();
    for (const auto& r : d.rows) a.append(r);
    // The tags are built after the starting rows are in. The close that follows frees the alias
    // "t" for the next table.
    for (const auto& t : d.tags) table::index_on(a, table::disk(), t);
    s.close_all();
    ++made;
  }
  return made;
}

// The session's search path and org_path must name the same folder: the steps look tables up
// through the session, but put new ones where org_path points.
void upgrade_template(const fs::path& program_folder) {
  const std::string folder = std::string(template_folder) + "\\";
  table::session s(program_folder.string());
  s.set_path(folder);
  runtime::context org;
  org.year.org_path = folder;
  upgrade u{s, org, {}};
  modiinv(u);
  modistru(s, folder);
  s.close_all();
}

void install(const fs::path& program_folder, std::string_view admin_pass, template_level level) {
  if (installed(program_folder))
    throw base::failure("The program folder already holds an installation");
  std::error_code ec;
  if (install_ours(program_folder)) {
    // What the stopped run made of the template is not trusted: made again whole.
    if (auto old = base::find_file(program_folder, template_folder)) {
      fs::remove_all(*old, ec);
      if (ec) throw base::failure("Cannot remove " + old->string() + ": " + ec.message());
    }
  } else if (install_unfinished(program_folder)) {
    throw base::failure("The program folder " + program_folder.string() +
                        " holds the mark of an installation that this program did not begin (" +
                        std::string(install_mark) + "): no installation is made over it");
  } else if (base::find_file(program_folder, std::string(user_file))) {
    // Tested only when there is no mark: a stopped run of this process may have left a user table
    // of its own, which is deleted further down.
    throw base::failure("The program folder " + program_folder.string() + " holds a user file (" +
                        std::string(user_file) + "): no installation is made over it");
  } else {
    // An error here is not read, because make_mark then cannot open its file in the folder and
    // throws.
    fs::create_directories(program_folder, ec);
    make_mark(program_folder);
  }
  create_tables(program_folder / template_folder, year_tables(), table::table_format::older);
  fs::create_directories(program_folder / "tools", ec);  // pictures of the forms

  std::vector<table_def> rest;
  for (const auto& d : program_tables())
    if (d.name != "company") rest.push_back(d);
  // An earlier, unfinished installation may have left these behind.
  for (const auto& d : rest)
    if (auto old = base::find_file(program_folder, file_name(d))) fs::remove(*old);
  // The leftovers had to go first: create_tables would skip them, and the administrator's row
  // would be appended to a table that may already hold one.
  create_tables(program_folder, rest, table::table_format::vfp);

  table::session s(program_folder.string());
  auto& users = s.use("sysinfo.ini", "sysinfo", true);
  users.append({{"id_name", std::string(administrator)}, {"id_pass", std::string(admin_pass)}});
  // The administrator gets "Y" in every column but name and password, so a column added to this
  // table must accept that value or be excluded here.
  for (const auto& f : users.layout().fields())
    if (f.name != "ID_NAME" && f.name != "ID_PASS") users.replace(f.name, "Y");
  auto& stamp = s.use("stamp", "stamp", true);
  stamp.go_top();
  stamp.replace({{"printer", "L"}, {"lan", false}, {"vatqtr", "1"}});
  s.close_all();
  keep_user_file_private(program_folder);
  // Before company.dbf: an upgrade that stopped half-way redoes the installation.
  if (level == template_level::top) upgrade_template(program_folder);

  for (const auto& d : program_tables())
    if (d.name == "company") create_tables(program_folder, {d}, table::table_format::vfp);
  if (auto mark = base::find_file(program_folder, std::string(install_mark))) fs::remove(*mark, ec);
  run_keys& r = runs();
  std::lock_guard<std::mutex> hold(r.m);
  // Reached only on success. After an exception the key stays in the map, which is what lets the
  // same process call install again.
  r.by_folder.erase(folder_id(program_folder));
}

}  // namespace vemo::data
