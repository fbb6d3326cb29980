#pragma once
// The dumps another xBase implementation made of the tables under
// tests/fixtures/xbase (<name>.expected.txt): sections headed by a "[...]" line,
// each with its lines; blank lines and '#' comments are not lines.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vemo::testing {

struct dump_section {
  std::string head;  // the "[...]" line
  std::vector<std::string> lines;
};

inline std::vector<dump_section> dump_sections(const std::string& name) {
  std::ifstream in(std::string(VEMO_FIXTURES) + "/xbase/" + name + ".expected.txt",
                   std::ios::binary);
  std::vector<dump_section> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("[", 0) == 0)
      out.push_back({line, {}});
    else if (!out.empty() && !line.empty() && line[0] != '#')
      out.back().lines.push_back(line);
  }
  return out;
}

// Bytes in the dump's notation: printable ASCII as it is, other bytes and the
// separators '\' and '|' as \xNN.
inline std::string dump_shown(std::string_view s) {
  std::string r;
  for (unsigned char c : s) {
    if (c >= 0x20 && c <= 0x7E && c != '\\' && c != '|') {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      r += b;
    }
  }
  return r;
}

}  // namespace vemo::testing
