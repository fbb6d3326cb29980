#pragma once
// SMS forms: `sendsms` ("Vemo+ Send Sms Utility") composes the notice of the
// kind it is opened with and sends it through the bulk-SMS gateway; `smsetup`
// ("SMS Setup") keeps the gateway account and switches in `setup`. Both modal.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class sendsms;
class smsetup;
}  // namespace Ui

namespace vemo::output::notices {

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class sendsms : public platform::form {
  Q_OBJECT
 public:
  // Closes itself (after the message) for the cash party of a bill or purchase.
  sendsms(platform::program& prog, platform::services& sv, const std::string& kind,
          QWidget* parent = nullptr);
  ~sendsms() override;
  Ui::sendsms& ui() { return *ui_; }
  // False when the document was refused: the form is not to be shown.
  bool composed() const { return composed_; }

  void send();
  void open_setup();

 private:
  void load_account();

  platform::services& sv_;
  std::string kind_;
  bool composed_ = true;
  std::unique_ptr<Ui::sendsms> ui_;
};

// Not bound: the gateway account is read and stored through the credentials layer (read_sms).
class smsetup : public platform::form {
  Q_OBJECT
 public:
  smsetup(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~smsetup() override;
  Ui::smsetup& ui() { return *ui_; }

  void save();

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::smsetup> ui_;
};

}  // namespace vemo::output::notices
