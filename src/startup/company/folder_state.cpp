/*
 * Judges a program folder by which of its expected files can be found, without changing anything
 * on disk. check_program_folder sorts the tables into present and missing, adds the other traces
 * of an installation to present, and derives the state from whether either list is empty.
 * require_usable_folder turns the damaged state into an exception, so its callers receive just
 * empty or installed.
 */
#include "startup/company/folder_state.h"

#include "base/failure.h"
#include "base/paths.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"

namespace vemo::startup {

namespace fs = std::filesystem;

namespace {

// A name with a dot is already a file name: company becomes company.dbf, while sysinfo.ini stays
// as it is.
std::string file_name(const data::table_def& d) {
  return d.name.find('.') == std::string::npos ? d.name + ".dbf" : d.name;
}

// Three names give "a, b and c", two give "a and b", one stands alone.
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i)
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out;
}

}  // namespace

folder_check check_program_folder(const fs::path& program_folder, const std::string& key_file) {
  folder_check c;
  // An installation this process began and that stopped half-way is made again.
  if (data::install_ours(program_folder)) return c;
  const bool foreign_mark = data::install_unfinished(program_folder);
  for (const auto& d : data::program_tables()) {
    const std::string name = file_name(d);
    (base::find_file(program_folder, name) ? c.present : c.missing).push_back(name);
  }
  // Taken before the template folder, key file and mark join the list, so that it tells of tables
  // alone and can choose between the last two messages.
  const bool tables = !c.present.empty();
  if (base::find_file(program_folder, data::template_folder))
    c.present.push_back(std::string(data::template_folder) + "\\");
  if (!key_file.empty() && base::find_file(program_folder, key_file)) c.present.push_back(key_file);
  if (foreign_mark) c.present.push_back(std::string(data::install_mark));
  // Complete tables decide first, so a folder that has them all counts as installed even with a
  // foreign mark. Empty needs no trace at all: a lone key file makes the folder damaged.
  if (c.missing.empty()) {
    c.state = folder_state::installed;
  } else if (c.present.empty()) {
    c.state = folder_state::empty;
  } else {
    c.state = folder_state::damaged;
    const std::string where = program_folder.string();
    // The unfinished installation is reported only while the user file is absent too; otherwise
    // the message goes by the tables.
    if (foreign_mark && !base::find_file(program_folder, std::string(data::user_file)))
      c.message = "The program folder " + where + " holds an installation that did not finish (" +
                  std::string(data::install_mark) +
                  ") and that this start did not begin: move "
                  "the folder's files away to install afresh; nothing was changed or deleted.";
    else if (tables)
      c.message = "The program folder " + where + " is damaged: " + listed(c.missing) +
                  (c.missing.size() == 1 ? " is" : " are") + " missing. Copy " +
                  (c.missing.size() == 1 ? "it" : "them") +
                  " back from a backup archive (\\backup\\), or ask the ADMINISTRATOR to repair"
                  " the folder; nothing was changed or deleted.";
    else
      c.message = "The program folder " + where + " is damaged: it holds " + listed(c.present) +
                  " but none of the program's tables (" + listed(c.missing) +
                  "). Copy them back from a backup archive (\\backup\\), or move what is there"
                  " away to install afresh; nothing was changed or deleted.";
  }
  return c;
}

folder_state require_usable_folder(const fs::path& program_folder, const std::string& key_file) {
  folder_check c = check_program_folder(program_folder, key_file);
  if (c.state == folder_state::damaged) throw base::failure(c.message);
  return c.state;
}

}  // namespace vemo::startup
