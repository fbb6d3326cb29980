#pragma once
// The billing program's update: the update screen `invupdt` downloads the update
// package and its detached signature from the update server; the routine
// `invupdt` then asks, verifies the package against the maker's public key and
// only then unpacks it and starts its installer.
//
// The package is a zip, "/softwares/invoice.zip" on the server, with its
// Ed25519 signature (64 bytes) at "/softwares/invoice.zip.sig"; both are saved in
// the program folder. A package whose signature does not verify (or with no key
// set) is deleted with its signature, the user is told, and nothing runs. A
// verified package is unpacked into the folder update\ of the program folder
// (entries that would leave it refuse the whole package); its installer
// (setup.exe, or setup on other systems) is started with the program folder as
// its argument and the program ends.
//
// output::register_names registers "invupdt" (routine, no args) with the [update]
// settings; the installer is started, the web address opened and the program
// ended through the services' host hooks.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/services.h"
#include "output/package.h"
#include "table/session.h"

class QLabel;
class QPushButton;

namespace Ui {
class invupdt;
}

namespace vemo::output {

struct update_settings {
  std::string endpoint;    // the update server, "https://host[:port]"
  std::string public_key;  // the maker's Ed25519 public key, 64 hex digits
};

// The endpoint and key from the installation's settings: [update] endpoint and
// public_key.
update_settings update_settings_from(const platform::settings& ini);

// The update screen.
class invupdt_screen : public platform::form {
  Q_OBJECT

 public:
  invupdt_screen(platform::program& prog, const std::filesystem::path& folder,
                 const update_settings& set, const platform::host_hooks& host, QWidget* parent);
  ~invupdt_screen() override;
  void start_download();    // "START DOWNLOAD"
  void browser_download();  // "START DOWNLOAD-2"
  QLabel* status() const { return status_; }

 private:
  std::filesystem::path folder_;
  const update_settings& set_;
  const platform::host_hooks& host_;
  std::unique_ptr<Ui::invupdt> ui_;
  QLabel* status_;
};

// The update routine: the screen, the questions, the check, the installer.
void invupdt(platform::program& prog, table::session& ses, const update_settings& set,
             const platform::host_hooks& host, QWidget* caller);

}  // namespace vemo::output
