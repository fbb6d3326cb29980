/*
 * Turns the character columns of a company row into text and back, and reads that text out of a
 * zip archive. archived_profile() hands the member's text to parse_profile(); the resulting map is
 * compared with a row by profile_changes() or written into it by apply_profile(). Column names are
 * lower case throughout, so they match whatever case the table uses.
 */
#include "data/upkeep/profile.h"

#include <zip.h>

#include <memory>

#include "base/failure.h"
#include "base/text.h"

namespace vemo::data {

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string profile_text(const table::area& company) {
  std::string out;
  for (const auto& f : company.layout().fields()) {
    if (f.type != 'C') continue;
    std::string v = company.get(f.name).text();
    // A value is one line; a line end inside one would split it.
    for (char& c : v)
      if (c == '\n' || c == '\r') c = ' ';
    out += lower(f.name) + "=" + v + "\n";
  }
  return out;
}

company_profile parse_profile(const std::string& text) {
  company_profile p;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const size_t eq = line.find('=');
    // A line with no column name before the sign is passed over as well.
    if (eq == 0 || eq == std::string::npos) continue;
    // Only the first sign splits, so "a=b=c" gives column a the value "b=c". A column that occurs
    // twice keeps its last value.
    p[lower(base::alltrim(line.substr(0, eq)))] = line.substr(eq + 1);
  }
  return p;
}

std::optional<company_profile> archived_profile(const std::string& archive) {
  int err = 0;
  // The archive is only read, so zip_discard closes it without writing.
  std::unique_ptr<zip_t, void (*)(zip_t*)> z(zip_open(archive.c_str(), ZIP_RDONLY, &err),
                                             &zip_discard);
  if (!z) throw base::failure("The archive " + archive + " cannot be opened or is damaged");
  const zip_int64_t i = zip_name_locate(z.get(), profile_member, ZIP_FL_NOCASE);
  if (i < 0) return std::nullopt;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(
      zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
  if (!f) throw base::failure("The archive is damaged: its company profile cannot be read");
  std::string text;
  char buf[4096];
  zip_int64_t got = 0;
  while ((got = zip_fread(f.get(), buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(got));
  // Zero is the normal end of the member; a negative count is a read error, and the partial text
  // is not used.
  if (got < 0) throw base::failure("The archive is damaged: its company profile cannot be read");
  return parse_profile(text);
}

std::vector<std::string> profile_changes(const table::area& company, const company_profile& p) {
  std::vector<std::string> out;
  for (const auto& f : company.layout().fields()) {
    const std::string name = lower(f.name);
    if (f.type != 'C' || name == "org_efpswd" || name == "org_code") continue;
    auto it = p.find(name);
    if (it == p.end()) continue;
    if (base::rtrim(company.get(f.name).text()) != base::rtrim(it->second)) out.push_back(name);
  }
  return out;
}

void apply_profile(table::area& company, const company_profile& p) {
  table::changes ch;
  for (const auto& f : company.layout().fields()) {
    const std::string name = lower(f.name);
    if (f.type != 'C' || name == "org_code") continue;
    if (auto it = p.find(name); it != p.end()) ch.emplace_back(f.name, table::value(it->second));
  }
  // One write for the row; columns that the profile does not name keep their values.
  company.replace(ch);
}

}  // namespace vemo::data
