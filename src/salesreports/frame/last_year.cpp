#include "salesreports/frame/last_year.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/dialogs/earlier_rates.h"

namespace vemo::salesreports::frame {

std::string last_year(const runtime::context& ctx, const table::session& s) {
  const std::string folder = gst::dialogs::last_year_folder(ctx);
  if (folder.empty()) return {};
  std::string rel = folder;
  for (char& c : rel)
    if (c == '\\') c = '/';
  const auto path = std::filesystem::path(s.program_folder()) / rel;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(path, ec))
    if (base::lower(e.path().filename().string()) == "billdata.dbf") return folder;
  return {};
}

std::string this_year(const runtime::context& ctx) {
  const std::string fy = base::alltrim(ctx.year.org_fy);
  return base::alltrim(ctx.company.org_code) + "\\" + fy.substr(0, 4) + "\\";
}

}  // namespace vemo::salesreports::frame
