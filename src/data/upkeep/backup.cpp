#include "data/upkeep/backup.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/failure.h"
#include "base/text.h"
#include "table/file.h"
#include "table/format/locks.h"
#include "table/value.h"

namespace vemo::data {

namespace {

namespace fsys = std::filesystem;
using table::table_error;

constexpr auto private_file = fsys::perms::owner_read | fsys::perms::owner_write;
constexpr auto private_folder = fsys::perms::owner_all;
// The byte every opening of a table holds, shared or exclusive (see table/format/dbf.h).
constexpr table::lock_range use_lock{0x7FFFFFFF, 1};

struct member {
  fsys::path file;
  std::string name;  // inside the archive
};

// A table with the memo and index files beside it, copied together.
struct group {
  member table;
  std::vector<member> beside;
  bool plain = false;  // not a table: copied as it is, without locks
};

bool has_ext(const fsys::path& p, const char* ext) {
  return base::upper(p.extension().string()) == base::upper(ext);
}

group table_group(const fsys::path& dbf, const fsys::path& root) {
  group g{{dbf, fsys::relative(dbf, root).generic_string()}, {}, false};
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(dbf.parent_path(), ec)) {
    const fsys::path& p = e.path();
    if (p != dbf && base::upper(p.stem().string()) == base::upper(dbf.stem().string()) &&
        (has_ext(p, ".fpt") || has_ext(p, ".dbt") || has_ext(p, ".cdx")))
      g.beside.push_back({p, fsys::relative(p, root).generic_string()});
  }
  std::sort(g.beside.begin(), g.beside.end(),
            [](const member& a, const member& b) { return a.name < b.name; });
  return g;
}

// The user table of the program folder; the installation key is never archived.
void add_program_files(std::vector<group>& out, const archive_options& o) {
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(o.program_folder, ec)) {
    std::string n = base::upper(e.path().filename().string());
    if (e.is_regular_file() && n == "SYSINFO.INI" && n != base::upper(o.key_file))
      out.push_back(table_group(e.path(), o.program_folder));
  }
}

void copy_bytes(table::file& from, const fsys::path& to) {
  auto out = table::disk().create(to.generic_string());
  fsys::permissions(to, private_file, fsys::perm_options::replace);
  std::string buf(1 << 20, '\0');
  uint64_t off = 0;
  for (;;) {
    size_t n = from.read_at(off, buf.data(), buf.size());
    if (n == 0) break;
    out->write_at(off, buf.data(), n);
    off += n;
  }
  out->sync();
}

// The shared locks a copy holds, given back on every way out.
struct held_locks {
  table::file& f;
  std::vector<table::lock_range> held;
  ~held_locks() {
    for (auto it = held.rbegin(); it != held.rend(); ++it) f.unlock(it->off, it->len);
  }
};

// Copies a table, its memo and its index as one: under a shared use of the table
// (an exclusive user is waited for, then reported) and shared locks over its
// records and its append lock, so no user writes any of the three meanwhile.
void snapshot(const group& g, const std::vector<fsys::path>& to) {
  const std::string name = g.table.file.filename().string();
  auto f = table::disk().open(g.table.file.generic_string(), table::open_mode::read_only);
  held_locks hold{*f, {}};
  unsigned char h[32] = {};
  const bool is_table = !g.plain && f->read_at(0, h, 32) == 32;
  if (is_table) {
    if (!table::lock_with_retry(*f, use_lock, table::lock_kind::shared))
      throw table_error("Table " + name +
                        " is in exclusive use by another user: try the backup again when it is "
                        "closed");
    hold.held.push_back(use_lock);
    f->read_at(0, h, 32);
    uint32_t header_len = h[8] | h[9] << 8, record_len = h[10] | h[11] << 8;
    table::lock_layout l(h[0], (h[28] & 1) != 0, header_len, record_len);
    for (table::lock_range r : {l.whole_file(), l.header()}) {
      if (!table::lock_with_retry(*f, r, table::lock_kind::shared))
        throw table_error("Table " + name +
                          " is being written by another user: try the backup again");
      hold.held.push_back(r);
    }
  }
  copy_bytes(*f, to[0]);
  for (size_t i = 0; i < g.beside.size(); ++i) {
    auto b = table::disk().open(g.beside[i].file.generic_string(), table::open_mode::read_only);
    copy_bytes(*b, to[i + 1]);
  }
}

std::string write_archive(const archive_options& o, const std::string& name,
                          std::vector<group> groups, std::vector<std::string>* taken) {
  fsys::path folder(o.backup_folder);
  std::error_code ec;
  fsys::create_directories(folder, ec);
  if (!fsys::is_directory(folder))
    throw base::failure("Cannot make the backup folder " + folder.string());
  const fsys::path final_path = folder / name;
  // Everything is staged in a private folder, the archive too until it is private.
  const fsys::path stage = folder / (name + ".stage");
  const fsys::path part = stage / "archive.part";
  fsys::remove_all(stage, ec);
  fsys::create_directories(stage);
  fsys::permissions(stage, private_folder, fsys::perm_options::replace);
  struct cleanup {
    fsys::path stage;
    ~cleanup() {
      std::error_code e;
      fsys::remove_all(stage, e);
    }
  } tidy{stage};

  std::sort(groups.begin(), groups.end(),
            [](const group& a, const group& b) { return a.table.name < b.table.name; });
  int err = 0;
  zip_t* z = zip_open(part.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) throw base::failure("Cannot write the archive " + final_path.string());
  size_t i = 0;
  for (const group& g : groups) {
    std::vector<fsys::path> copies;
    std::vector<const member*> members{&g.table};
    for (const member& m : g.beside) members.push_back(&m);
    for (size_t k = 0; k < members.size(); ++k) copies.push_back(stage / std::to_string(i++));
    try {
      snapshot(g, copies);
    } catch (...) {
      zip_discard(z);
      throw;
    }
    for (size_t k = 0; k < members.size(); ++k) {
      const std::string& in = members[k]->name;
      zip_source_t* src = zip_source_file(z, copies[k].string().c_str(), 0, -1);
      if (!src || zip_file_add(z, in.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (src) zip_source_free(src);
        std::string why = zip_strerror(z);
        zip_discard(z);
        throw base::failure("Cannot add " + in + " to the archive: " + why);
      }
      if (taken) taken->push_back(in);
    }
  }
  if (zip_close(z) < 0) {
    std::string why = zip_strerror(z);
    zip_discard(z);
    throw base::failure("Cannot write the archive " + final_path.string() + ": " + why);
  }
  // The archive holds the users' password hashes: private to its owner.
  fsys::permissions(part, private_file, fsys::perm_options::replace);
  fsys::rename(part, final_path);
  return final_path.string();
}

}  // namespace

std::string backup_name(const std::string& org_code, const std::string& org_fy, base::date today) {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string code = base::alltrim(org_code).substr(0, 5);
  std::string fy = base::padr(org_fy, 9);
  return code + fy.substr(2, 2) + "-" + fy.substr(7, 2) + "." + days[today.dow() - 1];
}

std::string backall_name(const std::tm& when) {
  char buf[40];
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::snprintf(buf, sizeof buf, "%02d-%s-%02d-%02d-%02d", when.tm_mday, months[when.tm_mon % 12],
                when.tm_year % 100, when.tm_hour, when.tm_min);
  return std::string(buf) + ".zip";
}

std::string backall(const archive_options& o, const std::tm& when,
                    std::vector<std::string>* taken) {
  std::vector<group> files;
  const fsys::path root(o.program_folder);
  const fsys::path skip = fsys::weakly_canonical(o.backup_folder);
  std::error_code ec;
  for (auto it = fsys::recursive_directory_iterator(root, ec);
       it != fsys::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && fsys::weakly_canonical(it->path()) == skip) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && has_ext(it->path(), ".dbf"))
      files.push_back(table_group(it->path(), root));
  }
  add_program_files(files, o);
  return write_archive(o, backall_name(when), std::move(files), taken);
}

std::string backup(const archive_options& o, const std::string& year_folder,
                   const std::string& name, std::vector<std::string>* taken) {
  std::vector<group> files;
  const fsys::path root(o.program_folder);
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(year_folder, ec)) {
    if (e.is_regular_file() && has_ext(e.path(), ".dbf"))
      files.push_back(table_group(e.path(), root));
  }
  if (ec) throw base::failure("Cannot read the year folder " + year_folder);
  add_program_files(files, o);
  return write_archive(o, name, std::move(files), taken);
}

}  // namespace vemo::data
