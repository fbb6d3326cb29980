/*
 * Checks a financial year and creates it: a folder for the year, a row in fin_year, the template's
 * files and then the masters of the year before. year_refusal must accept the text before
 * make_year is called. The carried tables are copied over the template's copies and then kept,
 * zeroed or emptied as carry_list says, so the template has to be laid down first.
 */
#include "startup/company/new_year.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/schema/installation.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "runtime/wait.h"
#include "startup/company/selection.h"

namespace vemo::startup {

namespace fs = std::filesystem;
using table::area;
using table::table_error;
using treatment = carried::treatment;

// Built once, on first use. Tables marked delete_rows are copied too and emptied afterwards, so
// the new year takes over their structure from the previous year rather than from the template.
const std::vector<carried>& carry_list() {
  static const std::vector<carried> list = {
      {"vatsetup", treatment::keep, {}},
      {"actmst", treatment::zero, {"am_obal", "am_clbal", "am_dc", "am_tdr", "am_tcr"}},
      {"tpt_mast", treatment::keep, {}},
      {"gp_mast", treatment::keep, {}},
      {"td_setup", treatment::keep, {}},
      {"setup", treatment::keep, {}},
      {"fbt_mast", treatment::keep, {}},
      {"items", treatment::zero, {"item_oqty", "item_add", "item_sale", "item_cls"}},
      {"invsetup", treatment::keep, {}},
      {"bsheet", treatment::keep, {}},
      {"billmst", treatment::delete_rows, {}},
      {"billdata", treatment::delete_rows, {}},
      {"mr_trn", treatment::delete_rows, {}},
      {"vou_trn", treatment::delete_rows, {}},
      {"rec_mst", treatment::delete_rows, {}},
      {"rec_det", treatment::delete_rows, {}},
      {"challan", treatment::keep, {}},
      {"vat15", treatment::delete_rows, {}},
      {"it_dep", treatment::keep, {}},
      {"grp_mst", treatment::keep, {}},
      {"lockvat", treatment::delete_rows, {}},
      {"agtmst", treatment::keep, {}},
      {"ser_tax", treatment::keep, {}},
      {"vou_inv", treatment::delete_rows, {}},
  };
  return list;
}

namespace {

bool digits4(std::string_view s) {
  return s.size() == 4 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string code_of(std::string_view org_code) { return base::alltrim(org_code); }

// Copies a table's files (data, memo, index) from `from` to `to`, over the
// template's copy; a memo or index file the source lacks is removed from the copy.
bool copy_table_files(const fs::path& from, const fs::path& to, const std::string& name) {
  // Without a data file in the previous year the template's table stays as it is, and false tells
  // the caller to skip treat().
  auto data = base::find_file(from, name + ".dbf");
  if (!data) return false;
  for (const char* ext : {".dbf", ".fpt", ".dbt", ".cdx"}) {
    auto src = base::find_file(from, name + ext);
    auto old = base::find_file(to, name + ext);
    if (old) fs::remove(*old);
    if (src) {
      fs::path dest = to / src->filename();
      std::error_code ec;
      fs::copy_file(*src, dest, fs::copy_options::overwrite_existing, ec);
      if (ec) throw base::failure("Cannot copy " + src->string() + ": " + ec.message());
    }
  }
  return true;
}

void treat(table::session& s, const fs::path& folder, const carried& c) {
  auto path = base::find_file(folder, std::string(c.name) + ".dbf");
  // A kept table is not even opened; its copied files are final.
  if (!path || c.what == treatment::keep) return;
  area& a = s.use(path->string(), "carried", true);
  a.clear_filter();
  // Walks by record number with the filter cleared, so neither an index order nor a filter can
  // leave a row untreated.
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (c.what == treatment::delete_rows) {
      if (!a.deleted()) a.delete_row();
      continue;
    }
    table::changes ch;
    for (const char* col : c.zeroed) {
      int i = a.column(col);
      // A table that lacks one of the listed columns is accepted; the other columns are still
      // reset.
      if (i < 0) continue;
      char type = a.layout()[static_cast<size_t>(i)].type;
      // The value must suit the column type: N and F take a number, other types take text.
      ch.emplace_back(col, type == 'N' || type == 'F' ? table::value(0) : table::value(""));
    }
    if (!ch.empty()) a.replace(ch);
  }
  s.close("carried");
}

}  // namespace

std::string year_refusal(table::session& s, std::string_view org_code, std::string_view year) {
  std::string y = base::padr(year, 9);
  // The order of the tests matters: std::stoi runs only on parts known to be four digits.
  // "2023-2024" passes because 2023 + 1 is 2024; "2023-24" fails because its second part is padded
  // with blanks, and "0000-0001" fails the last test.
  if (!digits4(y.substr(0, 4)) || y[4] != '-' || !digits4(y.substr(5, 4)) ||
      std::stoi(y.substr(0, 4)) + 1 != std::stoi(y.substr(5, 4)) || std::stoi(y.substr(0, 4)) < 1)
    return "Not Valid Financial Year";
  area& years = data::open(s, "fin_year");
  std::string code = code_of(org_code);
  bool exists = false;
  for (uint32_t r = 1; r <= years.reccount() && !exists; ++r) {
    years.go(r);
    // Deleted rows do not count, so a year whose row was deleted can be made again. Codes are
    // compared trimmed, years at the full nine characters.
    exists = !years.deleted() && code_of(years.get("org_code").text()) == code &&
             years.get("org_fy").text() == y;
  }
  years.go_top();
  return exists ? "This Financial Year Already Exist" : "";
}

// Folder problems come back as text for the user, while a missing template or a failed file copy
// throws base::failure. An empty string means the year was made.
std::string make_year(table::session& s, std::string_view org_code, std::string_view year,
                      runtime::messages& msg) {
  std::string y = base::padr(year, 9);
  std::string code = code_of(org_code);
  int first = std::stoi(y.substr(0, 4));
  fs::path folder = data::host_folder(s, year_path(code, y));
  // The previous year's folder is named by its first year alone: for code 07 and 2024-2025,
  // `first` is 2024 and the path is 07\2023\.
  fs::path previous =
      data::host_folder(s, code + "\\" + base::padl(std::to_string(first - 1), 4, '0') + "\\");
  std::error_code ec;
  // A folder that exists but is empty is accepted and used.
  if (fs::exists(folder, ec) && !fs::is_empty(folder, ec))
    return "The folder " + year_path(code, y) + " already holds files; move them away first";
  fs::create_directories(folder, ec);
  if (ec) return "Cannot create the folder " + year_path(code, y) + ": " + ec.message();

  area& years = data::open(s, "fin_year");
  // The row is added only once the folder exists, so a refusal above leaves fin_year unchanged.
  years.append({{"org_fy", y}, {"org_code", code}});
  runtime::wait_scope wait(msg, "Wait Master Copy Files ");

  msg.wait("Processing... Please Wait...");
  auto tmpl = base::find_file(fs::path(s.program_folder()), std::string(data::template_folder));
  if (!tmpl) throw base::failure("The template folder data is missing from the program folder");
  for (const auto& e : fs::directory_iterator(*tmpl)) {
    // Only files directly in the template folder are copied; subfolders are passed over.
    if (!e.is_regular_file()) continue;
    fs::copy_file(e.path(), folder / e.path().filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) throw base::failure("Cannot copy " + e.path().string() + ": " + ec.message());
  }

  msg.wait("Copying Masters Please Wait ....");
  // A company's first year has no previous folder and keeps the plain template tables.
  if (fs::is_directory(previous, ec))
    for (const auto& c : carry_list())
      if (copy_table_files(previous, folder, c.name)) treat(s, folder, c);
  return {};
}

}  // namespace vemo::startup
