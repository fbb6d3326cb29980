#pragma once
// The form "Backup": the tables of the open year into the archive of its company,
// year and weekday under the backup folder, shown as "\backup\<name>". "Yes"
// archives and closes the form; "No" and Esc close it.
#include <memory>
#include <string>

#include "data/upkeep/backup.h"
#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class utilbackup;
}

namespace vemo::startup {

class utilbackup : public platform::form {
  Q_OBJECT

 public:
  utilbackup(platform::program& prog, services& sv, data::archive_options where);
  ~utilbackup() override;
  Ui::utilbackup& ui() { return *ui_; }
  const std::string& name() const { return name_; }
  void yes();
  // True when the year was restored.
  bool restore();

 private:
  services& sv_;
  data::archive_options where_;
  std::string name_;
  std::unique_ptr<Ui::utilbackup> ui_;
};

}  // namespace vemo::startup
