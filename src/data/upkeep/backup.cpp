#include "data/upkeep/backup.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/failure.h"
#include "base/text.h"
#include "table/format/file.h"
#include "table/format/locks.h"
#include "table/value.h"

namespace vemo::data {

namespace {

namespace fsys = std::filesystem;
using table::table_error;

struct entry {
  fsys::path file;
  std::string name;  // inside the archive
};

bool has_ext(const fsys::path& p, const char* ext) {
  return base::upper(p.extension().string()) == base::upper(ext);
}

// A table and the memo file beside it.
void add_table(std::vector<entry>& out, const fsys::path& dbf, const fsys::path& root) {
  out.push_back({dbf, fsys::relative(dbf, root).generic_string()});
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(dbf.parent_path(), ec)) {
    const fsys::path& p = e.path();
    if (base::upper(p.stem().string()) == base::upper(dbf.stem().string()) &&
        (has_ext(p, ".fpt") || has_ext(p, ".dbt")))
      out.push_back({p, fsys::relative(p, root).generic_string()});
  }
}

void add_program_files(std::vector<entry>& out, const archive_options& o) {
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(o.program_folder, ec)) {
    std::string n = base::upper(e.path().filename().string());
    if (e.is_regular_file() && (n == "SYSINFO.INI" || n == base::upper(o.key_file)))
      out.push_back({e.path(), e.path().filename().string()});
  }
}

// Copies a file; a table is read under shared locks over its records and its
// append lock, so writers wait until the copy is done.
void snapshot(const fsys::path& from, const fsys::path& to, bool is_table) {
  auto f = table::disk().open(from.generic_string(), table::open_mode::read_only);
  std::vector<table::lock_range> held;
  if (is_table) {
    unsigned char h[32] = {};
    if (f->read_at(0, h, 32) == 32) {
      uint32_t header_len = h[8] | h[9] << 8, record_len = h[10] | h[11] << 8;
      table::lock_layout l(h[0], (h[28] & 1) != 0, header_len, record_len);
      for (table::lock_range r : {l.whole_file(), l.header()}) {
        if (!table::lock_with_retry(*f, r, table::lock_kind::shared))
          throw table_error("Table " + from.filename().string() +
                            " is being written by another user: try the backup again");
        held.push_back(r);
      }
    }
  }
  auto out = table::disk().create(to.generic_string());
  std::string buf(1 << 20, '\0');
  uint64_t off = 0;
  for (;;) {
    size_t n = f->read_at(off, buf.data(), buf.size());
    if (n == 0) break;
    out->write_at(off, buf.data(), n);
    off += n;
  }
  out->sync();
  for (const auto& r : held) f->unlock(r.off, r.len);
}

std::string write_archive(const archive_options& o, const std::string& name,
                          std::vector<entry> files, std::vector<std::string>* taken) {
  fsys::path folder(o.backup_folder);
  std::error_code ec;
  fsys::create_directories(folder, ec);
  if (!fsys::is_directory(folder))
    throw base::failure("Cannot make the backup folder " + folder.string());
  const fsys::path final_path = folder / name;
  const fsys::path part = folder / (name + ".part");
  const fsys::path stage = folder / (name + ".stage");
  fsys::remove_all(stage, ec);
  fsys::create_directories(stage);
  struct cleanup {
    fsys::path stage, part;
    ~cleanup() {
      std::error_code e;
      fsys::remove_all(stage, e);
      fsys::remove(part, e);
    }
  } tidy{stage, part};

  std::sort(files.begin(), files.end(),
            [](const entry& a, const entry& b) { return a.name < b.name; });
  int err = 0;
  zip_t* z = zip_open(part.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) throw base::failure("Cannot write the archive " + final_path.string());
  size_t i = 0;
  for (const entry& e : files) {
    fsys::path copy = stage / std::to_string(i++);
    try {
      snapshot(e.file, copy, has_ext(e.file, ".dbf"));
    } catch (...) {
      zip_discard(z);
      throw;
    }
    zip_source_t* src = zip_source_file(z, copy.string().c_str(), 0, -1);
    if (!src || zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      std::string why = zip_strerror(z);
      zip_discard(z);
      throw base::failure("Cannot add " + e.name + " to the archive: " + why);
    }
    if (taken) taken->push_back(e.name);
  }
  if (zip_close(z) < 0) {
    std::string why = zip_strerror(z);
    zip_discard(z);
    throw base::failure("Cannot write the archive " + final_path.string() + ": " + why);
  }
  // An archive holding the installation key is kept as private as the key itself.
  for (const entry& e : files) {
    if (base::upper(e.name) == base::upper(o.key_file))
      fsys::permissions(part, fsys::status(e.file).permissions(), ec);
  }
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
  std::vector<entry> files;
  const fsys::path root(o.program_folder);
  const fsys::path skip = fsys::weakly_canonical(o.backup_folder);
  std::error_code ec;
  for (auto it = fsys::recursive_directory_iterator(root, ec);
       it != fsys::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && fsys::weakly_canonical(it->path()) == skip) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && has_ext(it->path(), ".dbf")) add_table(files, it->path(), root);
  }
  add_program_files(files, o);
  return write_archive(o, backall_name(when), std::move(files), taken);
}

std::string backup(const archive_options& o, const std::string& year_folder,
                   const std::string& name, std::vector<std::string>* taken) {
  std::vector<entry> files;
  const fsys::path root(o.program_folder);
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(year_folder, ec)) {
    if (e.is_regular_file() && has_ext(e.path(), ".dbf")) add_table(files, e.path(), root);
  }
  if (ec) throw base::failure("Cannot read the year folder " + year_folder);
  add_program_files(files, o);
  return write_archive(o, name, std::move(files), taken);
}

}  // namespace vemo::data
