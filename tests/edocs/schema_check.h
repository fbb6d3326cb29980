#pragma once
// Runs the e-invoice schema script over files; one line per file, "ok NAME" or
// "bad NAME: reason".
#include <cstdio>
#include <string>
#include <vector>

namespace vemo::testing {

inline std::vector<std::string> validate_einvoices(const std::vector<std::string>& files) {
  std::string cmd = std::string("/usr/bin/python3 ") + VEMO_SOURCE_DIR +
                    "/tests/edocs/einvoice_schema.py " + VEMO_FIXTURES +
                    "/einvoice-schema-1.1.json";
  for (const auto& f : files) cmd += " '" + f + "'";
  std::vector<std::string> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) {
    std::string l(buf);
    if (!l.empty() && l.back() == '\n') l.pop_back();
    out.push_back(l);
  }
  pclose(p);
  return out;
}

}  // namespace vemo::testing
