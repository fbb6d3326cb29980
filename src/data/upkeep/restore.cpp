/*
 * Restores one year folder by building a checked copy beside the live one and swapping the two by
 * rename. The path is resolved first and an interrupted earlier swap completed; then the archive's
 * members are chosen and extracted into the new folder. Indexes marked as mid-change are rebuilt
 * before the verification, which opens tables shared and so refuses an index that disagrees. The
 * completion mark is written after the verification and after the locks on the live tables are
 * taken; a later run relies on that order to tell a checked folder from a half-written one.
 */
#include "data/upkeep/restore.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string_view>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/upkeep/backup.h"
#include "table/codec.h"
#include "table/file.h"
#include "table/format/locks.h"
#include "table/order.h"
#include "table/session.h"

namespace vemo::data {

namespace {

namespace fsys = std::filesystem;
using table::table_error;

constexpr table::lock_range use_lock{0x7FFFFFFF, 1};  // see table/format/dbf.h
constexpr const char* complete_mark = ".restore-complete";

bool has_ext(const fsys::path& p, const char* ext) {
  return base::upper(p.extension().string()) == base::upper(ext);
}

// A folder that is missing or cannot be opened gives an empty list instead of an exception, so
// restore() can run its lock loop over a year that does not exist yet. Sorting makes the first
// table named in an error independent of the directory's listing order.
std::vector<fsys::path> tables_in(const fsys::path& folder) {
  std::vector<fsys::path> out;
  std::error_code ec;
  for (const auto& e : fsys::directory_iterator(folder, ec))
    if (e.is_regular_file() && has_ext(e.path(), ".dbf")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A member stored as a symbolic link (by an archiver of a POSIX system).
bool is_link(zip_t* z, zip_uint64_t i) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(z, i, 0, &opsys, &attr) != 0) return false;
  constexpr zip_uint32_t type_mask = 0170000, link_type = 0120000;
  // The upper 16 bits hold the Unix mode: 0120777 masked with 0170000 leaves 0120000, a link,
  // while a regular file's 0100644 leaves 0100000. The system is tested as well because the bits
  // have this meaning for Unix members.
  return opsys == ZIP_OPSYS_UNIX && ((attr >> 16) & type_mask) == link_type;
}

// Whether a compound index carries the update mark of a writer that was changing
// it (table/format/cdx.h: "VMck" at byte 16, the mark at byte 28).
bool index_marked(const fsys::path& cdx) {
  std::ifstream in(cdx, std::ios::binary);
  char head[29] = {};
  // The 29 bytes reach exactly to offset 28, so a shorter file fails the read and counts as
  // unmarked.
  if (!in.read(head, sizeof head)) return false;
  return std::string_view(head + 16, 4) == "VMck" && head[28] == 1;
}

// Opens alone each table of `folder` whose index a writer was changing when the
// copy was taken, which rebuilds that index from the rows.
void rebuild_marked_indexes(const fsys::path& folder) {
  table::session s(folder.string());
  for (const fsys::path& p : tables_in(folder)) {
    auto cdx = base::find_file(folder, p.stem().string() + ".cdx");
    // An unmarked index is passed over even if it is wrong; verify_tables refuses it later.
    if (!cdx || !index_marked(*cdx)) continue;
    try {
      s.use(p.string(), "mend", true);
      s.close("mend");
    } catch (const std::exception& e) {
      s.close_all();
      std::string why = e.what();
      const std::string name = p.filename().string();
      if (why.find(name) == std::string::npos) why = name + ": " + why;
      throw table_error(why);
    }
  }
}

// The members of the archive below the year folder `year` (relative to the program
// folder), each with its name inside the year folder. Refuses names that leave it.
std::vector<std::pair<zip_uint64_t, fsys::path>> plan(zip_t* z, const fsys::path& year,
                                                      const std::string& archive,
                                                      std::vector<std::string>& left_out) {
  // For the year ABC/2024 this holds ABC and 2024. The member abc/2024/sub/x.dbf then matches on
  // its first two parts and is planned as sub/x.dbf.
  std::vector<std::string> want;
  for (const auto& c : year)
    if (!c.empty() && c != ".") want.push_back(base::upper(c.string()));
  std::vector<std::pair<zip_uint64_t, fsys::path>> out;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* raw = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!raw) throw base::failure("The archive " + archive + " is damaged");
    const std::string name(raw);
    fsys::path rel = fsys::path(name).lexically_normal();
    // Normalising folds inner ".." parts, so a name that climbs out shows it at its start:
    // a/../../x becomes ../x. The test comes before the year filter, so one such name refuses the
    // whole archive, even when it belongs to another year.
    if (rel.empty() || rel.is_absolute() || rel.has_root_name() || *rel.begin() == ".." ||
        name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
      throw base::failure("The archive " + archive + " holds a file outside its folder: " + name +
                          "; nothing was restored");
    if (name.ends_with('/')) continue;
    std::vector<std::string> parts;
    for (const auto& c : rel) parts.push_back(c.string());
    // A member needs at least one part beyond the year's own, or no name would be left for it
    // inside the folder.
    if (parts.size() <= want.size()) continue;
    bool below = true;
    for (size_t k = 0; k < want.size() && below; ++k) below = base::upper(parts[k]) == want[k];
    if (!below) continue;
    fsys::path inside;
    for (size_t k = want.size(); k < parts.size(); ++k) inside /= parts[k];
    // A completion mark carried by the archive must not be extracted: a restore stopped half-way
    // would then leave a folder that finish_swap takes for checked.
    if (base::upper(inside.filename().string()) == base::upper(complete_mark)) continue;
    if (is_link(z, static_cast<zip_uint64_t>(i))) {
      left_out.push_back(name + " is a link in the archive: left out of the restore");
      continue;
    }
    out.emplace_back(static_cast<zip_uint64_t>(i), inside);
  }
  return out;
}

// The year folders whose tables the archive holds, for a refusal to name them.
// Nothing when it holds none.
std::string years_held(zip_t* z) {
  std::vector<std::string> years;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  // Three distinct folders are enough to stop at, since anything above one gets the same general
  // wording.
  for (zip_int64_t i = 0; i < n && years.size() < 3; ++i) {
    const char* raw = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (!raw || !has_ext(raw, ".dbf")) continue;
    const fsys::path folder = fsys::path(raw).lexically_normal().parent_path();
    if (folder.empty()) continue;
    std::string shown;
    for (const auto& c : folder) shown += c.string() + "\\";
    if (std::find(years.begin(), years.end(), shown) == years.end()) years.push_back(shown);
  }
  if (years.size() != 1) return years.empty() ? "" : " (it holds other years)";
  // For "ABC\2024\" this is "ABC", the part before the first backslash.
  const std::string company = years[0].substr(0, years[0].find('\\'));
  return " (it holds the year " + years[0] + ": restore it into the company of folder " + company +
         ")";
}

void extract(zip_t* z, zip_uint64_t i, const fsys::path& to, const std::string& shown) {
  fsys::create_directories(to.parent_path());
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, i, 0), &zip_fclose);
  if (!f) throw base::failure("The archive is damaged: " + shown + " cannot be read");
  auto out = table::disk().create(to.generic_string());
  char buf[65536];
  uint64_t off = 0;
  zip_int64_t got = 0;
  while ((got = zip_fread(f.get(), buf, sizeof buf)) > 0) {
    out->write_at(off, buf, static_cast<size_t>(got));
    off += static_cast<uint64_t>(got);
  }
  // release() gives up the handle so the deleter does not close it a second time; after a failed
  // read it is not reached and the deleter closes instead. The result of the close is tested too,
  // because an error may be reported only there.
  if (got < 0 || zip_fclose(f.release()) != 0)
    throw base::failure("The archive is damaged: " + shown + " cannot be read");
  out->sync();
}

// The locks on the year's tables that keep other users out during the swap.
struct year_hold {
  std::vector<std::unique_ptr<table::file>> files;
  // This body runs before `files` is destroyed, so the handles are still open when their locks are
  // released.
  ~year_hold() {
    for (auto& f : files) f->unlock(use_lock.off, use_lock.len);
  }
};

std::string dated(const std::tm& when) {
  std::string n = backall_name(when);
  return n.substr(0, n.size() - 4);  // without ".zip"
}

// A stop between the two renames of a swap left the year folder missing and the
// checked new folder beside it: that swap is finished.
void finish_swap(const fsys::path& year, const fsys::path& fresh) {
  std::error_code ec;
  // Both conditions are needed. A year that is present was not moved away, and a new folder
  // without the mark never passed its checks; in those cases nothing is renamed, and restore()
  // removes the leftover before it extracts.
  if (!fsys::exists(year, ec) && fsys::exists(fresh / complete_mark, ec)) {
    fsys::rename(fresh, year);
    fsys::remove(year / complete_mark, ec);
  }
}

}  // namespace

// Computes the keys each tag should hold from the rows, then walks the tag and compares the two
// lists. The first failure closes the session and is rethrown as a table_error that names the
// table.
int verify_tables(const std::string& folder) {
  int n = 0;
  table::session s(folder);
  for (const fsys::path& p : tables_in(folder)) {
    const std::string name = p.filename().string();
    try {
      // Shared, so an index that disagrees with its table is refused, not rebuilt.
      table::area& a = s.use(p.string(), "chk", false);
      const uint32_t rows = a.reccount();
      std::vector<int> memos;
      for (size_t c = 0; c < a.layout().fields().size(); ++c)
        if (a.layout().fields()[c].type == 'M') memos.push_back(static_cast<int>(c));
      std::vector<std::vector<table::tag_entry>> want(a.orders().size());
      std::string rec;
      for (uint32_t r = 1; r <= rows; ++r) {
        // A live row torn by a stop (zeros, half a row) is damage.
        a.data().load(r, rec);
        // Rows flagged '*' are deleted and skip this test, but their memos and keys are still read
        // below.
        if (!rec.empty() && rec[0] != '*' && !table::whole_row(a.layout(), rec))
          throw table_error("Row " + std::to_string(r) + " of " + name + " is damaged");
        a.go(r);
        // The value is discarded; the read itself is the check, since an unreadable memo throws.
        for (int c : memos) (void)a.get(static_cast<size_t>(c));
        // A row for which key_of gives no key adds nothing to `want`, so the tag must not hold an
        // entry for it either.
        for (size_t k = 0; k < a.orders().size(); ++k)
          if (auto key = a.orders()[k]->key_of(a)) want[k].push_back({*key, r});
      }
      for (size_t k = 0; k < a.orders().size(); ++k) {
        const table::order& o = *a.orders()[k];
        std::vector<table::tag_entry> have;
        // The size limit ends the walk even if a damaged tag loops back on itself. With 10 rows it
        // stops at 11 entries, which already cannot equal `want`, as that has at most one key per
        // row.
        for (auto e = o.first(); e && have.size() <= rows; e = o.next(*e)) have.push_back(*e);
        std::sort(want[k].begin(), want[k].end());
        std::sort(have.begin(), have.end());
        if (have != want[k])
          throw table_error("The index tag " + o.name() + " of " + name +
                            " does not agree with its table");
      }
      s.close("chk");
      ++n;
    } catch (const table_error& e) {
      s.close_all();
      std::string why = e.what();
      if (why.find(name) == std::string::npos) why = name + ": " + why;
      throw table_error(why);
    } catch (const std::exception& e) {
      s.close_all();
      throw table_error(name + ": " + e.what());
    }
  }
  return n;
}

restore_done restore(const std::string& program_folder, const std::string& archive,
                     const std::string& year_path, const std::tm& when) {
  const fsys::path root = fsys::weakly_canonical(fsys::absolute(program_folder));
  base::confine(root, year_path);
  std::string rel_path = year_path;
  std::replace(rel_path.begin(), rel_path.end(), '\\', '/');
  // The folders that exist are taken as they are on disk, whatever their case.
  fsys::path year = root;
  // A part not found on disk is joined as typed, so the result may name a year that does not exist
  // yet.
  for (const auto& c : fsys::path(rel_path).lexically_normal()) {
    if (c.empty() || c == ".") continue;
    auto hit = base::find_file(year, c.string());
    year = hit ? *hit : year / c;
  }
  // The typed path was confined above; the path found on disk is confined again, since it may
  // differ from what was typed.
  if (auto inside = base::confined(root, year))
    year = *inside;
  else
    throw base::failure("The folder " + year_path +
                        " lies outside the program folder and is not used");
  const fsys::path year_rel = year.lexically_relative(root);
  if (year_rel.empty() || year_rel == ".")
    throw base::failure("The program folder itself is no year folder to restore");
  // A path ending in a separator has an empty filename; without this step the new folder would be
  // created inside the year instead of beside it.
  fsys::path year_name = year;
  if (year_name.filename().empty()) year_name = year_name.parent_path();
  const fsys::path fresh = year_name.parent_path() / (year_name.filename().string() + ".restore");
  finish_swap(year_name, fresh);

  int err = 0;
  // The archive is only read, so zip_discard closes it without writing anything back.
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(
      zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err), &zip_discard);
  if (!z) throw base::failure("The archive " + archive + " cannot be opened or is damaged");
  restore_done done;
  auto members = plan(z.get(), year_rel, archive, done.left_out);
  bool any_table = false;
  for (const auto& [i, rel] : members) any_table = any_table || has_ext(rel, ".dbf");
  // Without this refusal an archive of another year would replace the live folder with one that
  // has no tables.
  if (!any_table)
    throw base::failure("The archive " + archive + " holds no table of the year " + year_path +
                        years_held(z.get()));

  std::error_code ec;
  fsys::remove_all(fresh, ec);  // a restore that stopped before its swap
  // Removes the new folder on any exception from here on, until `keep` is set after the swap.
  struct cleanup {
    fsys::path fresh;
    bool keep = false;
    ~cleanup() {
      std::error_code e;
      if (!keep) fsys::remove_all(fresh, e);
    }
  } tidy{fresh};
  fsys::create_directories(fresh);
  for (const auto& [i, rel] : members) {
    extract(z.get(), i, fresh / rel, rel.generic_string());
    done.files.push_back(rel.generic_string());
  }
  rebuild_marked_indexes(fresh);
  verify_tables(fresh.string());

  // No other user may hold a table of the year while it is swapped.
  year_hold hold;
  for (const fsys::path& p : tables_in(year_name)) {
    auto f = table::disk().open(p.generic_string(), table::open_mode::read_write);
    if (!table::lock_with_retry(*f, use_lock, table::lock_kind::exclusive))
      throw table_error("Table " + p.filename().string() +
                        " of the year is in use by another user: close it everywhere and "
                        "restore again");
    hold.files.push_back(std::move(f));
  }
  // Written no earlier than this, because finish_swap would put a marked folder in place without
  // checking it again.
  std::ofstream(fresh / complete_mark) << "checked\n";
  if (fsys::exists(year_name)) {
    fsys::path old =
        year_name.parent_path() / (year_name.filename().string() + ".old-" + dated(when));
    // A second restore within the same minute finds the name taken and gets the suffix -2, then
    // -3, so an earlier kept folder is not overwritten.
    for (int k = 2; fsys::exists(old); ++k)
      old = year_name.parent_path() /
            (year_name.filename().string() + ".old-" + dated(when) + "-" + std::to_string(k));
    fsys::rename(year_name, old);
    done.kept_as = old.string();
    try {
      fsys::rename(fresh, year_name);
    } catch (...) {
      // Puts the old year back. The error code overload keeps a failure here from replacing the
      // exception that is rethrown.
      fsys::rename(old, year_name, ec);
      throw;
    }
  } else {
    fsys::rename(fresh, year_name);
  }
  tidy.keep = true;
  fsys::remove(year_name / complete_mark, ec);
  done.year_folder = year_name.string();
  return done;
}

}  // namespace vemo::data
