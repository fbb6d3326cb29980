#pragma once
// Whether a program folder is new, installed or damaged.
//
// The first start runs only on a folder that holds none of the program folder's
// tables (company, fin_year, sysinfo.ini, stamp), no template folder data\ and no
// key file, or one whose unfinished installation this process began
// (data/schema/installation.h). A folder that holds all the tables is installed.
// Any other folder is damaged, also one with the mark of an installation another
// process began: a deleted company.dbf, with or without a mark file beside, must
// not turn an installation into a new one whose administrator someone else chooses.
#include <filesystem>
#include <string>
#include <vector>

namespace vemo::startup {

enum class folder_state { empty, installed, damaged };

struct folder_check {
  folder_state state = folder_state::empty;
  std::vector<std::string> missing;  // the program tables not there
  std::vector<std::string> present;  // what of the program's files is there
  std::string message;               // for a damaged folder: what is missing, what to do
};

// Looks at `program_folder`; `key_file` is the name of the installation key (empty:
// the key is not looked at, for a start that has already made it).
folder_check check_program_folder(const std::filesystem::path& program_folder,
                                  const std::string& key_file);

// check_program_folder(); throws base::failure with its message when damaged.
folder_state require_usable_folder(const std::filesystem::path& program_folder,
                                   const std::string& key_file);

}  // namespace vemo::startup
