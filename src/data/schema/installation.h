#pragma once
// The first contents of a program folder: the template folder data\ with the empty
// tables of a year, and the program folder's tables company, fin_year, sysinfo.ini
// (with the administrator's row) and stamp (with its one row); and the picture
// folder tools\.
//
// The tables are written before company.dbf, which marks a finished installation.
// The start runs the installation only on a folder without any of the program's
// files (startup/company/folder_state.h). An installation first makes its mark file
// (install.run, never over one that is there) holding a random key that only the
// running process knows; a stop half-way is made again from the start only by that
// process. A mark of another process (one that died, or a file put there) is not
// trusted: the start refuses the folder, and nothing is deleted.
#include <filesystem>
#include <string_view>
#include <vector>

#include "data/schema/catalogue.h"
#include "table/store.h"

namespace vemo::data {

inline constexpr std::string_view administrator = "ADMINISTRATOR";
inline constexpr std::string_view template_folder = "data";
// Written before an installation's first table, removed after company.dbf.
inline constexpr std::string_view install_mark = "install.run";
// The user table: an installation is never made over one.
inline constexpr std::string_view user_file = "sysinfo.ini";

// The user table holds the password hashes: readable and writable by its owner
// alone (POSIX; nothing elsewhere), as the login pacing file. Nothing when missing.
void keep_user_file_private(const std::filesystem::path& program_folder);

// Whether an installation of `program_folder` stopped before it was finished.
bool install_unfinished(const std::filesystem::path& program_folder);
// Whether that unfinished installation was begun by this process (its mark holds
// the key of this process's run), so this process may make it again.
bool install_ours(const std::filesystem::path& program_folder);

// Whether `program_folder` holds a finished installation (company.dbf).
bool installed(const std::filesystem::path& program_folder);

// The schema level of the template folder that an installation leaves.
enum class template_level {
  base,  // the catalogue's tables and columns, setup without up_inv (level 0)
  top,   // then both sides' upgrades (modiinv, modistru): level 24 with every column,
         // so a year copied from the template needs no upgrade
};

// Makes the installation. `admin_pass` is the stored form of the administrator's
// first password (never the clear text). The top level is the installation's; the
// base level is the starting point of the schema levels' own tests.
// Throws base::failure when the folder already holds an installation, a user file
// or the mark of an installation this process did not begin; table_error when a
// table cannot be written.
void install(const std::filesystem::path& program_folder, std::string_view admin_pass,
             template_level level = template_level::top);

// Runs both sides' upgrades on the template folder data\ (the top level above).
void upgrade_template(const std::filesystem::path& program_folder);

// Creates each table of `defs` that `folder` lacks, empty (a one-row table with a
// blank row), with its index tags in its compound index. Returns the tables created.
int create_tables(const std::filesystem::path& folder, const std::vector<table_def>& defs,
                  table::table_format format);

}  // namespace vemo::data
