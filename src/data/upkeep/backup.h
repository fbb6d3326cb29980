#pragma once
// Archives of the data as zip files.
//
// backall: every table (*.dbf) of the program folder and of every folder below
// it, into <backup folder>/DD-MMM-YY-HH-MM.zip named by the time of the run.
// backup: the tables of one year folder, into <backup folder>/<name> with the name
// of backup_name(); a second run on the same weekday replaces that archive.
//
// Both take, beside each table, its memo file (.fpt or .dbt) and its compound
// index (.cdx), and the program folder's user table sysinfo.ini. The installation
// key file is never taken: an archive alone does not open the protected credential
// columns (restored without the key they read empty and are asked for again).
//
// One consistent point of each year folder: postings take vou_trn's append lock
// first (the posting hold, ledger/document.h), so the backup takes that lock too,
// waiting for the postings in progress to end, and holds new ones until the last
// file of the folder is copied; how long they were held is said on the message
// line. The journals of postings that died (posting<n>.jnl) are taken with the
// tables, so the year's next opening after a restore rolls them back.
// A table, its memo and its index are copied together under one shared use of the
// table (an exclusive user is waited for, up to the lock wait, then reported) and
// shared locks on its record range and its append lock, so the three always match
// and no user writes them while they are read.
//
// Links are never followed: a symbolic link, and a file with more than one name
// (a hard link: the file may be anything, the key file too), is left out with a
// message on the message line. The copies are staged in a private
// folder (0700, files 0600) beside the archive, removed on every way out, and the
// archive, private (0600) as it holds the password hashes, is renamed into place,
// so a failure leaves the previous archive as it was. Paths inside the archive are
// relative to the program folder. Failures throw base::failure (table_error for a
// table).
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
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
  std::string backup_folder;          // created when missing
  std::string key_file = "vemo.key";  // never archived
  // The message line: how long postings were held.
  std::function<void(std::string_view)> show;
  // Each file left out, with why (empty: said on the message line).
  std::function<void(std::string_view)> left_out;
  // How long the backup waits for the postings in progress to end.
  std::chrono::milliseconds posting_wait{std::chrono::minutes(2)};
  // The company's profile (profile.h), archived as company.profile when not empty.
  std::string profile;
};

// Returns the archive written. The files taken, as archive names, are appended to
// `taken` when given.
std::string backall(const archive_options& o, const std::tm& when,
                    std::vector<std::string>* taken = nullptr);
std::string backup(const archive_options& o, const std::string& year_folder,
                   const std::string& name, std::vector<std::string>* taken = nullptr);

}  // namespace vemo::data
