#pragma once
// Restore of one year folder from a backup archive (backup.h).
//
// The archive's members below the year folder (names relative to the program
// folder, compared ignoring case) are written into a new folder beside the year,
// <year>.restore, after every member's name has been checked to stay inside it.
// There every table must open with the engine, every row and memo must read, and
// every tag of each structural index must hold exactly the keys of its table's
// rows; an index that a writer was changing when it was archived (its update
// mark set) is rebuilt there from its table first. A member that is a link is
// left out (said in left_out); links are never followed. Only then, with no
// other user holding a table of the year, the year folder is renamed to a dated
// name, <year>.old-DD-MMM-YY-HH-MM, and the new folder takes its place. Members
// outside the year folder (the user table, other years) are not restored. Any
// failure leaves the year folder as it was and removes the new one. A stop
// between the two renames is finished by the next restore of that year.
#include <ctime>
#include <string>
#include <vector>

namespace vemo::data {

struct restore_done {
  std::string year_folder;         // host path of the restored year
  std::string kept_as;             // where the year folder before the restore went (empty: none)
  std::vector<std::string> files;  // the files restored, names inside the year folder
  std::vector<std::string> left_out;  // messages for the members left out
};

// `year_path` is the year's folder as the data holds it ("ABC\2024\"), confined to
// the program folder. Throws base::failure (table_error for a table) with the
// user's message.
restore_done restore(const std::string& program_folder, const std::string& archive,
                     const std::string& year_path, const std::tm& when);

// Checks the tables of a folder as the restore does: each *.dbf opens, each row and
// memo reads, each tag of its index agrees with the rows. Returns the tables
// checked; throws table_error naming the first table that does not hold.
int verify_tables(const std::string& folder);

}  // namespace vemo::data
