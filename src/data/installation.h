#pragma once
// The first contents of a program folder: the template folder data\ with the empty
// tables of a year, and the program folder's tables company, fin_year, sysinfo.ini
// (with the administrator's row) and stamp (with its one row); and the picture
// folder tools\.
//
// The tables are written before company.dbf, which marks a finished installation,
// so an installation that stopped half-way is made again from the start.
#include <filesystem>
#include <string_view>
#include <vector>

#include "data/catalogue.h"
#include "table/dbf.h"

namespace vemo::data {

inline constexpr std::string_view administrator = "ADMINISTRATOR";
inline constexpr std::string_view template_folder = "data";

// Whether `program_folder` holds a finished installation (company.dbf).
bool installed(const std::filesystem::path& program_folder);

// Makes the installation. `admin_pass` is the stored form of the administrator's
// first password (never the clear text). Throws table_error when the folder already
// holds an installation or a table cannot be written.
void install(const std::filesystem::path& program_folder, std::string_view admin_pass);

// Creates each table of `defs` that `folder` lacks, empty (a one-row table with a
// blank row), with its index tags in its compound index. Returns the tables created.
int create_tables(const std::filesystem::path& folder, const std::vector<table_def>& defs,
                  table::table_format format);

}  // namespace vemo::data
