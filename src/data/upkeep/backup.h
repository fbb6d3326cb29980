#pragma once
// Archives of the data as zip files.
//
// backall: every table (*.dbf) of the program folder and of every folder below
// it, into <backup folder>/DD-MMM-YY-HH-MM.zip named by the time of the run.
// backup: the tables of one year folder, into <backup folder>/<name> with the name
// of backup_name(); a second run on the same weekday replaces that archive.
//
// Both take, beside each table, its memo file (.fpt or .dbt), and the program
// folder's user table sysinfo.ini and the installation key file, without which a
// restore would lose the memo columns, every login and every stored password.
// Index files are not taken (re-indexing rebuilds them). An archive that holds the
// key file gets the key file's permissions. Each table is copied under
// shared locks on its record range and its append lock, so no user writes it while
// it is read. The archive is written beside its final name and renamed into place,
// so a failure leaves the previous archive as it was. Paths inside the archive are
// relative to the program folder. Failures throw base::failure (table_error for a table).
#include <ctime>
#include <string>
#include <vector>

#include "base/date.h"

namespace vemo::data {

// "ALPHA24-25.Sat": the first five characters of the trimmed company code, the
// third and fourth characters of org_fy, a hyphen, its eighth and ninth characters,
// a point and the first three letters of the weekday.
std::string backup_name(const std::string& org_code, const std::string& org_fy, base::date today);
// "27-Dec-26-18-05.zip" for the time `when`.
std::string backall_name(const std::tm& when);

struct archive_options {
  std::string program_folder;
  std::string backup_folder;  // created when missing
  std::string key_file = "vemo.key";
};

// Returns the archive written. The files taken, as archive names, are appended to
// `taken` when given.
std::string backall(const archive_options& o, const std::tm& when,
                    std::vector<std::string>* taken = nullptr);
std::string backup(const archive_options& o, const std::string& year_folder,
                   const std::string& name, std::vector<std::string>* taken = nullptr);

}  // namespace vemo::data
