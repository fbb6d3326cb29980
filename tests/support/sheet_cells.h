#pragma once
// The cells of the first sheet of a workbook as written, by reference ("A1"), read
// straight from the file's parts (libzip) for tests that check a workbook export.
#include <zip.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vemo::testing {

inline std::map<std::string, std::string> sheet_cells(const std::filesystem::path& file) {
  std::map<std::string, std::string> out;
  int err = 0;
  zip_t* z = zip_open(file.string().c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  std::string sheet, strings;
  for (auto [name, into] : {std::pair{"xl/worksheets/sheet1.xml", &sheet},
                            std::pair{"xl/sharedStrings.xml", &strings}}) {
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) != 0) continue;
    into->resize(static_cast<size_t>(st.size));
    zip_file_t* f = zip_fopen(z, name, 0);
    zip_fread(f, into->data(), st.size);
    zip_fclose(f);
  }
  zip_discard(z);
  std::vector<std::string> shared;
  const std::regex si("<si>.*?<t[^>]*>([^<]*)</t>.*?</si>");
  for (auto i = std::sregex_iterator(strings.begin(), strings.end(), si); i != std::sregex_iterator();
       ++i)
    shared.push_back((*i)[1]);
  const std::regex c("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<f>[^<]*</f>)?<v>([^<]*)</v></c>");
  for (auto i = std::sregex_iterator(sheet.begin(), sheet.end(), c); i != std::sregex_iterator();
       ++i) {
    std::string v = (*i)[3];
    if (std::string((*i)[2]).find("t=\"s\"") != std::string::npos) v = shared.at(std::stoul(v));
    out[(*i)[1]] = v;
  }
  return out;
}

}  // namespace vemo::testing
