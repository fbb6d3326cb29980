#pragma once
// Reading a filled workbook back: cells through the template filler, package
// members' bytes through the unzip tool.
#include <cstdio>
#include <string>
#include <vector>

namespace vemo::testing {

inline std::string zip_member(const std::string& zip, const std::string& name) {
  std::string out, pattern;  // unzip reads brackets as a pattern
  for (char c : name) {
    if (c == '[' || c == ']') pattern += '\\';
    pattern += c;
  }
  const std::string cmd = "unzip -p '" + zip + "' '" + pattern + "'";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline std::vector<std::string> zip_members(const std::string& zip) {
  std::vector<std::string> out;
  std::string line;
  const std::string cmd = "unzip -Z1 '" + zip + "'";
  if (FILE* p = popen(cmd.c_str(), "r")) {
    for (int c; (c = fgetc(p)) != EOF;)
      if (c == '\n') {
        out.push_back(line);
        line.clear();
      } else {
        line += char(c);
      }
    pclose(p);
  }
  return out;
}

}  // namespace vemo::testing
