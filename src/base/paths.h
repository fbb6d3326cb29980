#pragma once
// Windows-style paths of the program mapped to the host file system.
//
// Paths are written as on Windows: "ALPHA\2024\" is relative to the program folder,
// "\xlsfile\" is on the root of the current drive. to_host() turns them into host
// paths: backslashes become '/', relative paths go under the program folder, and
// drive-rooted paths go under drive_root(): the current drive's root on Windows, and
// elsewhere the program folder unless set_drive_root() names another folder.
// Data folders come from Windows, so names are found case-insensitively.
//
// The folders are process settings, set once at start-up before other threads run.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vemo::base {

// The program folder; the current directory until set.
void set_program_folder(const std::filesystem::path& folder);
const std::filesystem::path& program_folder();

// What "\..." paths are rooted at; see above. An empty path restores the default.
void set_drive_root(const std::filesystem::path& root);
std::filesystem::path drive_root();

// Where text report files are written: a folder of the user's own, so that two
// users of one program folder never print each other's report. By default the
// user's local application folder ("VEMO+" under LOCALAPPDATA on Windows, under
// XDG_DATA_HOME or ~/.local/share elsewhere; the program folder when neither is
// known). An empty path restores the default.
void set_report_folder(const std::filesystem::path& folder);
std::filesystem::path report_folder();

// Host path of a Windows-style path. "ALPHA\2024\" -> program_folder()/ALPHA/2024/,
// "\xlsfile\a.xls" -> drive_root()/xlsfile/a.xls. A drive letter ("D:\BACKUP") is
// kept on Windows and elsewhere taken as drive_root(). A host path with '/' at the
// front is absolute and kept as it is; so is an empty path.
std::filesystem::path to_host(std::string_view path);

// Finds `name` in `folder`, ignoring ASCII case: "actmst.dbf" finds ACTMST.DBF.
// `name` may hold several components ("2024\ACTMST.DBF"), each matched the same
// way. An exact match wins; among several case variants the first in byte order is
// taken. Returns the real path, or nullopt when nothing matches.
std::optional<std::filesystem::path> find_file(const std::filesystem::path& folder,
                                               std::string_view name);

// Whether `name`, one path component, is a device name Windows reserves: CON, PRN,
// AUX, NUL, COM0-COM9, LPT0-LPT9 (also with the superscript digits 1, 2 and 3, in
// UTF-8 or Latin-1), CONIN$, CONOUT$ and CLOCK$; in any case, with or without an
// extension, and with blanks or dots after the name ("AUX .txt", "nul.").
bool reserved_device_name(std::string_view name);

// `path` made absolute and normal when it lies inside `folder` (or is it), nullopt
// when it leaves it: a ".." going above, an absolute path elsewhere, or a symbolic
// link somewhere on the way that points outside. `path` may be relative to `folder`.
std::optional<std::filesystem::path> confined(const std::filesystem::path& folder,
                                              const std::filesystem::path& path);
// confined(), throwing base::failure "The folder <stored> lies outside the program
// folder and is not used" when the path leaves `folder`. `stored` is the name as
// the data holds it ("..\xx\2024\"), Windows-style separators allowed.
std::filesystem::path confine(const std::filesystem::path& folder, std::string_view stored);

}  // namespace vemo::base
