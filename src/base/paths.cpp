/*
 * Turns Windows-style path text into host paths, looks names up on disk and checks that a path
 * stays within a folder. Three function-local slots hold the process-wide folders, and each getter
 * falls back to a default while its slot is empty; to_host() builds on program_folder() and
 * drive_root(). find_file() walks a name one component at a time through find_entry(). confine()
 * adds checks on the raw text to confined(), which compares paths only after links are resolved.
 * The slots have no lock.
 */
#include "base/paths.h"

#include <cstdlib>
#include <string>

#include <system_error>
#include <vector>
#include "base/failure.h"

namespace vemo::base {
namespace fs = std::filesystem;
namespace {

// A function-local static is built on first call, so the setters and getters work even during the
// start-up of other static objects.
fs::path& program_folder_slot() {
  static fs::path p;
  return p;
}

fs::path& report_folder_slot() {
  static fs::path p;
  return p;
}

fs::path& drive_root_slot() {
  static fs::path p;
  return p;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Looks at the first two characters only, so "C:DATA" without a separator counts as having a drive
// too.
bool has_drive(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

std::string slashes(std::string_view p) {
  std::string s(p);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// One component of `name` inside `folder`.
std::optional<fs::path> find_entry(const fs::path& folder, const std::string& part) {
  std::error_code ec;
  fs::path exact = folder / part;
  // symlink_status() does not follow a link, so a link whose target is gone still counts as an
  // exact match. A hit here also spares the scan of the folder.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<fs::path> best;
  std::string best_name;
  // A folder that cannot be read ends the loop through ec instead of throwing; whatever matched
  // until then is the answer.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Directory order is unspecified, so keeping the smallest name makes the choice repeatable:
    // "ACTMST.DBF" beats "Actmst.dbf" because 'C' sorts before 'c'.
    if (same_ignoring_case(entry, part) && (!best || entry < best_name)) {
      best = it->path();
      best_name = entry;
    }
  }
  return best;
}

}  // namespace

void set_program_folder(const fs::path& folder) { program_folder_slot() = folder; }

const fs::path& program_folder() {
  fs::path& p = program_folder_slot();
  // The first call without a set folder stores the current directory, so a later change of
  // directory does not move the program folder. This getter can therefore write the shared slot.
  if (p.empty()) {
    std::error_code ec;
    p = fs::current_path(ec);
  }
  return p;
}

void set_drive_root(const fs::path& root) { drive_root_slot() = root; }

fs::path drive_root() {
  if (!drive_root_slot().empty()) return drive_root_slot();
#ifdef _WIN32
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (!ec && cwd.has_root_path()) return cwd.root_path();
#endif
  return program_folder();
}

void set_report_folder(const fs::path& folder) { report_folder_slot() = folder; }

fs::path report_folder() {
  if (!report_folder_slot().empty()) return report_folder_slot();
  auto env = [](const char* name) -> fs::path {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, and the next choice is tried.
    return v && *v ? fs::path(v) : fs::path();
  };
#ifdef _WIN32
  if (fs::path l = env("LOCALAPPDATA"); !l.empty()) return l / "VEMO+";
#else
  if (fs::path x = env("XDG_DATA_HOME"); !x.empty()) return x / "VEMO+";
  if (fs::path h = env("HOME"); !h.empty()) return h / ".local" / "share" / "VEMO+";
#endif
  return program_folder();
}

fs::path to_host(std::string_view path) {
  if (path.empty()) return {};
  if (path.front() == '/') return fs::path(std::string(path));
  if (has_drive(path)) {
#ifdef _WIN32
    return fs::path(std::string(path));
#else
    // "D:\BACKUP" becomes "/BACKUP" and then "BACKUP". The leading separators have to go because
    // operator/ drops its left side when the right side is absolute, which would lose
    // drive_root().
    path.remove_prefix(2);
    std::string rest = slashes(path);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    return drive_root() / rest;
#endif
  }
  std::string s = slashes(path);
  if (s.front() == '/') {
    size_t b = s.find_first_not_of('/');
    return drive_root() / (b == std::string::npos ? std::string() : s.substr(b));
  }
  return program_folder() / s;
}

std::optional<fs::path> find_file(const fs::path& folder, std::string_view name) {
  std::string s = slashes(name);
  fs::path at = folder;
  size_t pos = 0;
  bool any = false;
  // "2024\ACTMST.DBF" gives "2024", then pos 5 and "ACTMST.DBF", then pos 16, past the size of 15.
  // A trailing or doubled separator yields an empty part, which is skipped.
  while (pos <= s.size()) {
    size_t end = s.find('/', pos);
    if (end == std::string::npos) end = s.size();
    std::string part = s.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == ".") continue;
    std::optional<fs::path> next =
        part == ".." ? std::optional<fs::path>(at / part) : find_entry(at, part);
    if (!next) return std::nullopt;
    at = *next;
    any = true;
  }
  // An empty name, or one made only of separators and ".", finds nothing rather than the folder
  // itself.
  if (!any) return std::nullopt;
  return at;
}

bool reserved_device_name(std::string_view name) {
  std::string n(name);
  while (!n.empty() && n.front() == ' ') n.erase(0, 1);
  // Cutting at the first dot comes before trimming the end: "AUX .txt" becomes "AUX " and then
  // "AUX".
  n = n.substr(0, n.find('.'));
  while (!n.empty() && (n.back() == ' ' || n.back() == '.')) n.pop_back();
  for (char& c : n) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  for (const char* r : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"})
    if (n == r) return true;
  if (n.size() < 4 || (n.compare(0, 3, "COM") != 0 && n.compare(0, 3, "LPT") != 0)) return false;
  std::string_view digit = std::string_view(n).substr(3);
  // Superscript one, two and three: UTF-8 C2 B9/B2/B3 or Latin-1 B9/B2/B3.
  auto super = [](unsigned char c) { return c == 0xB9 || c == 0xB2 || c == 0xB3; };
  if (digit.size() == 1)
    return (digit[0] >= '0' && digit[0] <= '9') || super(static_cast<unsigned char>(digit[0]));
  return digit.size() == 2 && static_cast<unsigned char>(digit[0]) == 0xC2 &&
         super(static_cast<unsigned char>(digit[1]));
}

std::optional<fs::path> confined(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  // The folder is resolved as well as the path, since the comparison below is purely textual and a
  // link in the folder's own name would otherwise make inner paths look foreign.
  fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return std::nullopt;
  fs::path full = path.is_absolute() ? path : root / path;
  // weakly_canonical resolves the links of the leading folders that exist.
  fs::path real = fs::weakly_canonical(full, ec);
  if (ec) return std::nullopt;
  // For a root of /p, /p/a gives "a" and /q gives "../q", which is refused. The root itself gives
  // "." and passes; an empty result means the two have no relative form.
  fs::path rel = real.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return real;
}

fs::path confine(const fs::path& folder, std::string_view stored) {
  // Separators are converted before the check, because a host that uses '/' would take "..\xx" for
  // one plain file name and not see the step upwards.
  std::string s = slashes(stored);
  // A drive letter or a leading separator is never a name below the folder.
  if (has_drive(stored) || (!s.empty() && s.front() == '/') || !confined(folder, s))
    throw failure("The folder " + std::string(stored) +
                  " lies outside the program folder and is not used");
  return *confined(folder, s);
}

}  // namespace vemo::base
