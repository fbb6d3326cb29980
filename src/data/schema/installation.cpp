#include "data/schema/installation.h"

#include <fstream>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/ladder.h"
#include "data/schema/modiinv.h"
#include "data/schema/modistru.h"
#include "table/alter.h"
#include "table/index.h"
#include "table/session.h"

namespace vemo::data {

namespace fs = std::filesystem;

bool installed(const fs::path& program_folder) {
  return base::find_file(program_folder, "company.dbf").has_value();
}

bool install_unfinished(const fs::path& program_folder) {
  return !installed(program_folder) &&
         base::find_file(program_folder, std::string(install_mark)).has_value();
}

namespace {

std::string file_name(const table_def& d) {
  return d.name.find('.') == std::string::npos ? d.name + ".dbf" : d.name;
}

}  // namespace

int create_tables(const fs::path& folder, const std::vector<table_def>& defs,
                  table::table_format format) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw base::failure("Cannot create the folder " + folder.string() + ": " + ec.message());
  int made = 0;
  table::session s(folder.string());
  for (const auto& d : defs) {
    if (base::find_file(folder, file_name(d))) continue;
    std::string path = (folder / file_name(d)).string();
    table::create_table(path, d.layout, format);
    auto& a = s.use(path, "t", true);
    if (d.one_row) a.append_blank();
    for (const auto& r : d.rows) a.append(r);
    for (const auto& t : d.tags) table::index_on(a, table::disk(), t);
    s.close_all();
    ++made;
  }
  return made;
}

void upgrade_template(const fs::path& program_folder) {
  const std::string folder = std::string(template_folder) + "\\";
  table::session s(program_folder.string());
  s.set_path(folder);
  runtime::context org;
  org.year.org_path = folder;
  upgrade u{s, org, {}};
  modiinv(u);
  modistru(s, folder);
  s.close_all();
}

void install(const fs::path& program_folder, std::string_view admin_pass, template_level level) {
  if (installed(program_folder))
    throw base::failure("The program folder already holds an installation");
  std::error_code ec;
  if (install_unfinished(program_folder)) {
    // What the stopped run made of the template is not trusted: made again whole.
    if (auto old = base::find_file(program_folder, template_folder)) {
      fs::remove_all(*old, ec);
      if (ec) throw base::failure("Cannot remove " + old->string() + ": " + ec.message());
    }
  } else {
    fs::create_directories(program_folder, ec);
    std::ofstream mark(program_folder / install_mark);
    mark << "An installation of this folder has not finished; the next start makes it again.\n";
    if (!mark) throw base::failure("Cannot write in the folder " + program_folder.string());
  }
  create_tables(program_folder / template_folder, year_tables(), table::table_format::older);
  fs::create_directories(program_folder / "tools", ec);  // pictures of the forms

  std::vector<table_def> rest;
  for (const auto& d : program_tables())
    if (d.name != "company") rest.push_back(d);
  // An earlier, unfinished installation may have left these behind.
  for (const auto& d : rest)
    if (auto old = base::find_file(program_folder, file_name(d))) fs::remove(*old);
  create_tables(program_folder, rest, table::table_format::vfp);

  table::session s(program_folder.string());
  auto& users = s.use("sysinfo.ini", "sysinfo", true);
  users.append({{"id_name", std::string(administrator)}, {"id_pass", std::string(admin_pass)}});
  for (const auto& f : users.layout().fields())
    if (f.name != "ID_NAME" && f.name != "ID_PASS") users.replace(f.name, "Y");
  auto& stamp = s.use("stamp", "stamp", true);
  stamp.go_top();
  stamp.replace({{"printer", "L"}, {"lan", false}, {"vatqtr", "1"}});
  s.close_all();
  // Before company.dbf: an upgrade that stopped half-way redoes the installation.
  if (level == template_level::top) upgrade_template(program_folder);

  for (const auto& d : program_tables())
    if (d.name == "company") create_tables(program_folder, {d}, table::table_format::vfp);
  if (auto mark = base::find_file(program_folder, std::string(install_mark))) fs::remove(*mark, ec);
}

}  // namespace vemo::data
