#include "output/notices/support.h"

#include <system_error>

#include "base/text.h"

namespace vemo::output::notices {

feedback_settings feedback_settings::from(const platform::settings& ini) {
  return {ini.text("feedback/sender"), ini.text("feedback/password"), ini.text("feedback/address")};
}

std::string feedback_subject(const std::string& name) {
  return "Suggetions From " + base::alltrim(name);
}

std::string feedback_text(const std::string& message, const std::string& name) {
  return base::alltrim(message) + "From " + base::alltrim(name);
}

remote_settings remote_settings::from(const platform::settings& ini,
                                      const std::filesystem::path& program_folder) {
  remote_settings r;
  r.first.name = ini.text("remote_support/first_name");
  if (const std::string exe = ini.text("remote_support/first_program"); !exe.empty())
    r.first.places.push_back((program_folder / exe).string());
  r.first.download = ini.text("remote_support/first_download");
  r.first.installer = ini.text("remote_support/first_installer");
  r.second.name = ini.text("remote_support/second_name");
  for (const auto& p : ini.list("remote_support/second_paths"))
    if (!base::alltrim(p).empty()) r.second.places.push_back(base::alltrim(p));
  r.second.download = ini.text("remote_support/second_download");
  r.second.installer = ini.text("remote_support/second_installer");
  return r;
}

std::optional<std::string> installed_at(const remote_program& p) {
  for (const auto& place : p.places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) return place;
  }
  return std::nullopt;
}

std::vector<std::string> contact_lines(const platform::settings& ini) {
  std::vector<std::string> out;
  for (int i = 1; i <= 12; ++i)
    if (std::string l = ini.text("contact/line" + std::to_string(i)); !l.empty()) out.push_back(l);
  return out;
}

}  // namespace vemo::output::notices
