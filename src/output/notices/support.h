#pragma once
// The maker's contact texts, the feedback mail and the remote-support programs:
// settings of the installation (vemo.ini) with no built-in values.
//
//   [contact]  line1 to line12  the contact panel's texts
//   [feedback] sender       the mailbox the feedback is sent from
//              password     its password, in protected form (credentials layer)
//              address      the recipient of every feedback mail
//   [remote_support] first_name, first_program (file name in the program folder),
//              first_download, first_installer; second_name, second_paths (full
//              paths, in the order they are tried), second_download,
//              second_installer
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace vemo::output::notices {

struct feedback_settings {
  std::string sender, password, address;  // the password as stored: protected
  static feedback_settings from(const platform::settings& ini);
};

// The subject and text of a feedback mail from the name box and the message.
std::string feedback_subject(const std::string& name);
std::string feedback_text(const std::string& message, const std::string& name);

struct remote_program {
  std::string name;                 // the button's caption
  std::vector<std::string> places;  // where its executable is looked for, in order
  std::string download, installer;  // web addresses
};
struct remote_settings {
  remote_program first, second;
  static remote_settings from(const platform::settings& ini,
                              const std::filesystem::path& program_folder);
};
// The first of the program's places that is a file; nullopt when none is.
std::optional<std::string> installed_at(const remote_program& p);

// The contact panel's lines.
std::vector<std::string> contact_lines(const platform::settings& ini);

}  // namespace vemo::output::notices
