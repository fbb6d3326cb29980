#pragma once
// The maker's contact panel `contactus`, the feedback form `compsugg` ("Complaint
// & Suggetions", a mail through yahoomail) and the remote-support launcher
// `online` ("Online Support"). Their texts, accounts and programs are settings
// of the installation (output/notices/support.h). Modal; Esc closes.
#include <functional>
#include <memory>
#include <string>

#include "output/notices/support.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class contactus;
class compsugg;
class online;
}  // namespace Ui

namespace vemo::output::notices {

class contactus : public platform::form {
  Q_OBJECT
 public:
  contactus(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~contactus() override;
  Ui::contactus& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::contactus> ui_;
};

class compsugg : public platform::form {
  Q_OBJECT
 public:
  // `pick_file` asks for the attachment (Qt's file dialog unless given).
  compsugg(platform::program& prog, platform::services& sv,
           std::function<std::string()> pick_file = {}, QWidget* parent = nullptr);
  ~compsugg() override;
  Ui::compsugg& ui() { return *ui_; }

  void send();
  void attach_file();

 private:
  platform::services& sv_;
  std::function<std::string()> pick_file_;
  std::unique_ptr<Ui::compsugg> ui_;
};

class online : public platform::form {
  Q_OBJECT
 public:
  online(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~online() override;
  Ui::online& ui() { return *ui_; }

  void start_first();
  void start_second();

 private:
  void start(const remote_program& p);

  platform::services& sv_;
  remote_settings set_;
  std::unique_ptr<Ui::online> ui_;
};

}  // namespace vemo::output::notices
