/*
 * Finds a layout file by name and follows its "use" links until a file with a design of its own is
 * parsed.
 */
#include "gst/print/layouts.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/failure.h"

namespace vemo::gst {

platform::report_layout invoice_layout(const std::string& folder, std::string_view name) {
  std::string wanted(name);
  // At most five files are read, so a circle of links ends in the failure below.
  for (int hop = 0; hop < 5; ++hop) {
    const auto file = platform::find_layout(folder, wanted);
    if (!file) throw base::failure("The invoice layout " + wanted + ".json is missing");
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Broken JSON does not throw here; its text goes on to report_layout::parse.
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object() && j.size() == 1 && j.contains("use") && j["use"].is_string()) {
      wanted = j["use"].get<std::string>();
      continue;
    }
    return platform::report_layout::parse(text.str(), wanted);
  }
  throw base::failure("The invoice layout " + std::string(name) + ".json uses too many others");
}

}  // namespace vemo::gst
