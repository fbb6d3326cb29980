#include "data/upkeep/backup.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "base/failure.h"
#include "base/text.h"
#include "data/upkeep/profile.h"
#include "table/file.h"
#include "table/format/locks.h"
#include "table/session.h"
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

// The name of `p` inside the archive: its folder relative to the program folder,
// then its own name as it stands (a link is named, not what it points to).
std::string archive_name(const fsys::path& p, const fsys::path& root) {
  return (fsys::relative(p.parent_path(), root) / p.filename()).lexically_normal().generic_string();
}

// Whether `p` is a plain file to take: a symbolic link, or a file with another
// name (a hard link, which may be any file, the installation key too), is left
// out with a message. Anything else that is no regular file is passed over.
bool takeable(const fsys::path& p, const fsys::path& root, const archive_options& o) {
  std::error_code ec;
  const auto st = fsys::symlink_status(p, ec);
  if (ec) return false;
  const std::string shown = archive_name(p, root);
  auto say = [&o](const std::string& why) {
    if (o.left_out)
      o.left_out(why);
    else if (o.show)
      o.show(why);
  };
  if (fsys::is_symlink(st)) {
    say(shown + " is a link to another file: left out of the backup");
    return false;
  }
  if (!fsys::is_regular_file(st)) return false;
  if (fsys::hard_link_count(p, ec) > 1 && !ec) {
    say(shown +
        " has another name (a hard link) and may be any file: left out of the backup; "
        "copy it to a file of its own to take it");
    return false;
  }
  return true;
}

group table_group(const fsys::path& dbf, const fsys::path& root, const archive_options& o) {
  group g{{dbf, archive_name(dbf, root)}, {}, false};
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(dbf.parent_path(), ec)) {
    const fsys::path& p = e.path();
    if (p != dbf && base::upper(p.stem().string()) == base::upper(dbf.stem().string()) &&
        (has_ext(p, ".fpt") || has_ext(p, ".dbt") || has_ext(p, ".cdx")) && takeable(p, root, o))
      g.beside.push_back({p, archive_name(p, root)});
  }
  std::sort(g.beside.begin(), g.beside.end(),
            [](const member& a, const member& b) { return a.name < b.name; });
  return g;
}

// The tables of one folder (not below it).
void add_folder(std::vector<group>& out, const fsys::path& folder, const fsys::path& root,
                const archive_options& o, std::error_code& ec) {
  for (const auto& e : fsys::directory_iterator(folder, ec))
    if (has_ext(e.path(), ".dbf") && takeable(e.path(), root, o))
      out.push_back(table_group(e.path(), root, o));
}

// The journals of postings in `folder` (posting<n>.jnl), looked for under its
// posting hold: those of postings that died.
std::vector<group> journals(const fsys::path& folder, const fsys::path& root,
                            const archive_options& o) {
  std::vector<group> out;
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(folder, ec)) {
    const fsys::path& p = e.path();
    if (base::upper(p.filename().string()).starts_with("POSTING") && has_ext(p, ".jnl") &&
        takeable(p, root, o))
      out.push_back({{p, archive_name(p, root)}, {}, true});
  }
  std::sort(out.begin(), out.end(),
            [](const group& a, const group& b) { return a.table.name < b.table.name; });
  return out;
}

// The user table of the program folder; the installation key is never archived.
void add_program_files(std::vector<group>& out, const archive_options& o) {
  std::error_code ec;
  const fsys::path root(o.program_folder);
  for (const auto& e : fsys::directory_iterator(root, ec)) {
    std::string n = base::upper(e.path().filename().string());
    if (n == "SYSINFO.INI" && n != base::upper(o.key_file) && takeable(e.path(), root, o))
      out.push_back(table_group(e.path(), root, o));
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

// The posting hold of a year folder: vou_trn's append lock, taken as a posting
// takes it (through the table engine), once the postings in progress have ended.
// A vou_trn that the engine refuses to open (its index left half written) is held
// by the same lock byte of its file, so such a year is still archived whole.
class posting_hold {
 public:
  posting_hold(const fsys::path& folder, std::chrono::milliseconds wait) : folder_(folder) {
    s_ = std::make_unique<table::session>(folder.string());
    auto path = s_->locate("vou_trn");
    if (!path) return;
    std::function<bool()> take;
    std::function<void()> release;
    try {
      table::area& a = s_->use(*path, "posting_hold");
      take = [&a] { return a.data().try_lock_header(); };
      release = [&a] { a.data().unlock_header(); };
    } catch (const table_error&) {
      raw_ = table::disk().open(fsys::path(*path).generic_string(), table::open_mode::read_write);
      unsigned char h[32] = {};
      if (raw_->read_at(0, h, 32) != 32) return;  // no table: nothing posts into it
      const table::lock_range r =
          table::lock_layout(h[0], (h[28] & 1) != 0, h[8] | h[9] << 8, h[10] | h[11] << 8).header();
      take = [this, r] { return raw_->try_lock(r.off, r.len, table::lock_kind::exclusive); };
      release = [this, r] { raw_->unlock(r.off, r.len); };
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!take()) {
      if (std::chrono::steady_clock::now() >= until)
        throw table_error("Postings in " + folder.filename().string() +
                          " did not end: try the backup again");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    release_ = std::move(release);
    table_ = *path;
    since_ = std::chrono::steady_clock::now();
  }
  ~posting_hold() {
    if (release_) release_();
  }
  posting_hold(const posting_hold&) = delete;
  posting_hold& operator=(const posting_hold&) = delete;

  const fsys::path& folder() const { return folder_; }
  // Whether `file` is the table whose append lock is held.
  bool holds(const fsys::path& file) const {
    std::error_code ec;
    return release_ && fsys::equivalent(file, table_, ec);
  }
  std::chrono::steady_clock::duration held() const {
    return release_ ? std::chrono::steady_clock::now() - since_
                    : std::chrono::steady_clock::duration::zero();
  }

 private:
  fsys::path folder_;
  std::unique_ptr<table::session> s_;
  std::unique_ptr<table::file> raw_;
  std::function<void()> release_;
  fsys::path table_;
  std::chrono::steady_clock::time_point since_;
};

// Copies a table, its memo and its index as one: under a shared use of the table
// (an exclusive user is waited for, then reported) and shared locks over its
// records and its append lock (unless the posting hold holds that already), so no
// user writes any of the three meanwhile.
void snapshot(const group& g, const std::vector<fsys::path>& to, bool append_held) {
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
    std::vector<table::lock_range> ranges{l.whole_file()};
    if (!append_held) ranges.push_back(l.header());
    for (table::lock_range r : ranges) {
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

std::string seconds(std::chrono::steady_clock::duration d) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%01lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000 / 100));
  return buf;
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

  // Folder by folder, so each is copied under one posting hold: its tables, then
  // the journals found there.
  auto order = [](const group& g) {
    return std::pair(g.table.file.parent_path().generic_string(), g.table.name);
  };
  std::sort(groups.begin(), groups.end(),
            [&](const group& a, const group& b) { return order(a) < order(b); });
  int err = 0;
  zip_t* z = zip_open(part.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) throw base::failure("Cannot write the archive " + final_path.string());
  struct discard {
    zip_t*& z;
    ~discard() {
      if (z) zip_discard(z);
    }
  } drop{z};
  size_t i = 0;
  std::unique_ptr<posting_hold> hold;
  auto take = [&](const group& g) {
    std::vector<fsys::path> copies;
    std::vector<const member*> members{&g.table};
    for (const member& m : g.beside) members.push_back(&m);
    for (size_t k = 0; k < members.size(); ++k) copies.push_back(stage / std::to_string(i++));
    snapshot(g, copies, hold && hold->holds(g.table.file));
    for (size_t k = 0; k < members.size(); ++k) {
      const std::string& in = members[k]->name;
      zip_source_t* src = zip_source_file(z, copies[k].string().c_str(), 0, -1);
      if (!src || zip_file_add(z, in.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (src) zip_source_free(src);
        throw base::failure("Cannot add " + in + " to the archive: " + zip_strerror(z));
      }
      if (taken) taken->push_back(in);
    }
  };
  std::chrono::steady_clock::duration held{};
  auto release = [&] {
    if (!hold) return;
    for (const group& j : journals(hold->folder(), o.program_folder, o)) take(j);
    held += hold->held();
    hold.reset();
  };
  for (const group& g : groups) {
    const fsys::path here = g.table.file.parent_path();
    if (!hold || hold->folder() != here) {
      release();
      hold = std::make_unique<posting_hold>(here, o.posting_wait);
    }
    take(g);
  }
  release();
  if (!o.profile.empty()) {
    const fsys::path copy = stage / std::to_string(i++);
    {
      auto out = table::disk().create(copy.generic_string());
      out->write_at(0, o.profile.data(), o.profile.size());
      out->sync();
    }
    zip_source_t* src = zip_source_file(z, copy.string().c_str(), 0, -1);
    if (!src || zip_file_add(z, profile_member, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      throw base::failure(std::string("Cannot add the company profile to the archive: ") +
                          zip_strerror(z));
    }
    if (taken) taken->push_back(profile_member);
  }
  if (zip_close(z) < 0)
    throw base::failure("Cannot write the archive " + final_path.string() + ": " + zip_strerror(z));
  z = nullptr;
  // The archive holds the users' password hashes: private to its owner.
  fsys::permissions(part, private_file, fsys::perm_options::replace);
  fsys::rename(part, final_path);
  if (o.show) o.show("Postings were held for " + seconds(held) + " s while the backup copied");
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
  std::vector<fsys::path> folders;
  for (auto it = fsys::recursive_directory_iterator(root, ec);
       it != fsys::recursive_directory_iterator(); ++it) {
    std::error_code e;
    const auto st = it->symlink_status(e);
    if (fsys::is_symlink(st)) {
      // Never followed; a link that looks like a table is said.
      if (has_ext(it->path(), ".dbf") || fsys::is_directory(it->path(), e))
        takeable(it->path(), root, o);
      continue;
    }
    if (!fsys::is_directory(st)) continue;
    if (fsys::weakly_canonical(it->path()) == skip) {
      it.disable_recursion_pending();
      continue;
    }
    folders.push_back(it->path());
  }
  for (const fsys::path& f : folders) add_folder(files, f, root, o, ec);
  for (const auto& e : fsys::directory_iterator(root, ec))
    if (has_ext(e.path(), ".dbf") && takeable(e.path(), root, o))
      files.push_back(table_group(e.path(), root, o));
  add_program_files(files, o);
  return write_archive(o, backall_name(when), std::move(files), taken);
}

std::string backup(const archive_options& o, const std::string& year_folder,
                   const std::string& name, std::vector<std::string>* taken) {
  std::vector<group> files;
  const fsys::path root(o.program_folder);
  std::error_code ec;
  add_folder(files, year_folder, root, o, ec);
  if (ec) throw base::failure("Cannot read the year folder " + year_folder);
  add_program_files(files, o);
  return write_archive(o, name, std::move(files), taken);
}

}  // namespace vemo::data
