/*
 * Writes lines to a text file and reads such a file back into a cursor, with a number formatter
 * for the columns.
 */
#include "data/upkeep/text_list.h"

#include <fstream>
#include <sstream>

#include "base/failure.h"
#include "base/text.h"

namespace vemo::data {

void write_list(const std::string& path, const std::vector<std::string>& lines) {
  std::string body;
  for (const std::string& l : lines) body += "\r\n" + l;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << body;
  // Closing before the test flushes the buffer, so a full disk is noticed here.
  out.close();
  if (!out) throw base::failure("Cannot write " + path);
}

table::area& load_cb(table::session& s, const std::string& path, int width) {
  table::structure l;
  l.add("NARR", 'C', width);
  table::area& cb = s.create_cursor("cb", l);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw base::failure("Cannot read " + path);
  std::string line;
  while (std::getline(in, line)) {
    // getline stops at the line feed and leaves the carriage return, which would otherwise end up
    // in the column.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    cb.append({{"narr", table::value(base::padr(line, width))}});
  }
  cb.go_top();
  return cb;
}

// With width 6, a number such as 1234567 comes back as "******".
std::string str_n(const base::decimal& n, int width, int dec) {
  try {
    return base::to_field(n, width, dec);
  } catch (const std::exception&) {
    return std::string(size_t(width), '*');
  }
}

}  // namespace vemo::data
