/*
 * Keeps a list of open areas under aliases compared without regard to case, and one current area.
 * use() and try_use() go through open(), which finds the file, closes the area holding the alias,
 * opens the store with retries and loads its index. Files, cursors and attached stores all end in
 * add(), which keeps aliases unique and makes the new area current. Closing the current area
 * leaves none current until another is selected or added.
 */
#include "table/session.h"

#include "table/index.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>

#include "base/paths.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "table/wait_hook.h"

namespace vemo::table {

namespace {
// One hook for the whole program, shared by all sessions; null means that nothing is called.
wait_hook program_wait = nullptr;
}  // namespace

void set_wait_hook(wait_hook h) { program_wait = h; }

void waiting() {
  if (program_wait) program_wait();
}

namespace fs = std::filesystem;

namespace {

// The casts matter: toupper() is undefined for negative char values, which bytes beyond ASCII can
// have.
bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

std::string slashes(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// `rel` below `base`, each part matched case-insensitively.
std::optional<fs::path> find_ci(const fs::path& base, const fs::path& rel) {
  return base::find_file(base, rel.generic_string());
}

// Backslashes are turned first, since not every platform splits a path at them: "data\cust.dbf"
// gives "cust".
std::string stem_of(std::string_view name) {
  return fs::path(slashes(name)).stem().string();
}

}  // namespace

session::session(std::string program_folder, store_opener open)
    : program_(std::move(program_folder)), open_(std::move(open)) {
  // Without an opener from the caller, tables are dbf files on disk.
  if (!open_)
    open_ = [](const std::string& path, bool exclusive) -> std::unique_ptr<store> {
      return dbf_store::open(disk(), path, exclusive);
    };
}

session::~session() = default;

// Replaces the whole list. Entries are split at ; or , and trimmed of outer blanks, and empty ones
// are dropped: "data; ;\lib, x y" gives "data", "/lib" and "x y".
void session::set_path(std::string_view folders) {
  path_.clear();
  std::string part;
  auto flush = [&] {
    auto b = part.find_first_not_of(' ');
    auto e = part.find_last_not_of(' ');
    if (b != std::string::npos) path_.push_back(slashes(part.substr(b, e - b + 1)));
    part.clear();
  };
  for (char c : folders) {
    if (c == ';' || c == ',')
      flush();
    else
      part += c;
  }
  // The last entry has no separator after it to trigger this.
  flush();
}

// The form of the name decides where to look. An absolute name is tried at its own place, one with
// a slash below the program folder, and neither falls back to the path. A bare name is tried in
// the program folder and then in the path folders in order; the first hit wins.
std::optional<std::string> session::locate(std::string_view name) const {
  std::string n = slashes(name);
  fs::path p(n);
  if (!p.has_extension()) p += ".dbf";
  const fs::path base(program_);
  auto hit = [](const std::optional<fs::path>& f) -> std::optional<std::string> {
    // With an error code, a file that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    if (f && fs::is_regular_file(*f, ec)) return f->generic_string();
    return std::nullopt;
  };
  if (p.is_absolute()) return hit(find_ci(p.root_path(), p.relative_path()));
  if (n.find('/') != std::string::npos) return hit(find_ci(base, p));
  if (auto f = hit(find_ci(base, p))) return f;
  for (const std::string& folder : path_) {
    fs::path dir(folder);
    // A relative path folder is taken from the program folder, not from the process's working
    // directory.
    auto d = dir.is_absolute() ? find_ci(dir.root_path(), dir.relative_path())
                               : find_ci(base, dir);
    if (!d) continue;
    if (auto f = hit(find_ci(*d, p))) return f;
  }
  return std::nullopt;
}

// The pointer leads into areas_ itself, so it holds only until the list changes; find() gives the
// area, which stays put until it is closed.
std::unique_ptr<area>* session::slot(std::string_view alias) {
  for (auto& a : areas_)
    if (iequal(a->alias(), alias)) return &a;
  return nullptr;
}

area* session::find(std::string_view alias) const {
  for (auto& a : areas_)
    if (iequal(a->alias(), alias)) return a.get();
  return nullptr;
}

area& session::add(std::string_view alias, std::unique_ptr<store> data) {
  if (alias.empty()) throw table_error("An alias is needed to open " + data->name());
  // Closing comes first to keep the alias unique. If the old area's flush fails, the error leaves
  // from here and the new store is not added.
  close(alias);
  areas_.push_back(std::make_unique<area>(std::string(alias), std::move(data), this));
  current_ = areas_.back().get();
  return *current_;
}

area& session::use(std::string_view name, std::string_view alias, bool exclusive) {
  // A table another user holds is tried again within the lock wait, as a record
  // lock is: a writer's exclusive moment (or one killed in it) passes. A wait
  // without end (the billing start's) is held to the default's, so that a table
  // kept exclusive for long still gets its message.
  return open(name, alias, exclusive, std::min(retry_.attempts, retry_policy{}.attempts));
}

// Makes one exclusive attempt without waiting. Only table_in_use becomes null; a missing file or a
// bad index still throws. An area that had the alias is closed by then, even if the result is
// null.
area* session::try_use(std::string_view name, std::string_view alias) {
  try {
    return &open(name, alias, true, 1);
  } catch (const table_in_use&) {
    return nullptr;
  }
}

area& session::open(std::string_view name, std::string_view alias, bool exclusive, int attempts) {
  auto file = locate(name);
  // Checked before close(), so a wrong name leaves the old area open.
  if (!file) throw table_error("File '" + std::string(name) + "' does not exist.");
  std::string as = alias.empty() ? stem_of(name) : std::string(alias);
  // As USE in a work area: the area's table is closed first, so that reopening it
  // exclusively under its own alias is not refused by its own shared handle.
  close(as);
  std::unique_ptr<store> opened;
  // With attempts = 3 there are up to three tries and two waits; the third failure is passed on.
  // Even 0 gives one try. Errors other than table_in_use end the loop at once.
  for (int i = 0;; ++i) {
    try {
      opened = open_(*file, exclusive);
      break;
    } catch (const table_in_use&) {
      if (i + 1 >= attempts) throw;
      waiting();
      std::this_thread::sleep_for(retry_.delay);
    }
  }
  area& a = add(as, std::move(opened));
  // Only a dbf_store has an index loaded here; other stores come without one.
  if (auto* dbf = dynamic_cast<dbf_store*>(&a.data())) {
    try {
      // The index beside the table, on the table's own file system.
      open_cdx_orders(a, dbf->storage());
    } catch (...) {
      // A table whose index fails to load must not stay open, as writes through it would leave
      // that index behind.
      close(as);
      throw;
    }
  }
  return a;
}

area& session::create_cursor(std::string_view alias, structure layout) {
  return add(alias, std::make_unique<cursor_store>(std::string(alias), std::move(layout)));
}

area& session::attach(std::string_view alias, std::unique_ptr<store> data) {
  // Tested here because add() may call name() on the store.
  if (!data) throw table_error("No table for alias " + std::string(alias));
  return add(alias, std::move(data));
}

area& session::select(std::string_view alias) {
  area* a = find(alias);
  if (!a) throw table_error("Alias " + std::string(alias) + " is not found");
  current_ = a;
  return *a;
}

area& session::current() {
  if (!current_) throw table_error("No table is open in the current work area");
  return *current_;
}

// An unknown alias is no error, which lets add() and open() call this without looking first.
void session::close(std::string_view alias) {
  auto* s = slot(alias);
  if (!s) return;
  if (current_ == s->get()) current_ = nullptr;
  // The area goes whatever happens; a write it held back that fails is reported.
  std::unique_ptr<area> gone = std::move(*s);
  // The entry leaves the list before flush(), so if that throws, the session no longer knows the
  // area and `gone` still frees it.
  areas_.erase(areas_.begin() + (s - areas_.data()));
  gone->flush();
}

void session::close_all() { close_all_but({}); }

// `keep` must spell the aliases as the areas do, since case counts in this comparison. One failing
// close does not stop the others; the first error is thrown at the end.
void session::close_all_but(const std::vector<std::string>& keep) {
  std::exception_ptr first;
  // Names are copied because close() erases from areas_, which would upset a loop running over it.
  std::vector<std::string> going;
  for (const auto& a : areas_)
    if (std::find(keep.begin(), keep.end(), a->alias()) == keep.end()) going.push_back(a->alias());
  // Last opened, first closed.
  for (auto it = going.rbegin(); it != going.rend(); ++it) {
    try {
      close(*it);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

std::vector<std::string> session::aliases() const {
  std::vector<std::string> out;
  out.reserve(areas_.size());
  for (const auto& a : areas_) out.push_back(a->alias());
  return out;
}

// An area that fails does not keep the later ones from being synced; the first error is thrown
// after the loop.
void session::sync_all() {
  std::exception_ptr first;
  for (auto& a : areas_) {
    try {
      a->sync();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void session::set_relation(std::string_view parent, std::string_view key_expr,
                           std::string_view child) {
  area* p = find(parent);
  if (!p) throw table_error("Alias " + std::string(parent) + " is not found");
  // The child goes on as a name and is not looked up here, unlike the parent.
  p->set_relation(key_expr, child);
}

}  // namespace vemo::table
