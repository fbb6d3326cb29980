#pragma once
// The login of the accounting program: user name and password, checked against
// sysinfo.ini; three failed tries end it. On success the context holds
// user_name and the rights.
#include <memory>

#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class login;
class first_start;
}  // namespace Ui

namespace vemo::startup {

class login_form : public platform::form {
  Q_OBJECT

 public:
  static constexpr int tries = 3;
  login_form(platform::program& prog, services& sv);
  ~login_form() override;

  // The OK button: true (and the form accepted) when the user is in.
  bool try_login();
  Ui::login& ui() { return *ui_; }

 private:
  services& sv_;
  std::unique_ptr<Ui::login> ui_;
  int failed_ = 0;
};

// The first start on an empty program folder: the administrator's first password,
// typed twice. stored_password() is its hash once saved.
class first_start_form : public platform::form {
  Q_OBJECT

 public:
  first_start_form(platform::program& prog, platform::hash_cost cost);
  ~first_start_form() override;

  bool try_save();
  const std::string& stored_password() const { return stored_; }
  Ui::first_start& ui() { return *ui_; }

 private:
  platform::hash_cost cost_;
  std::unique_ptr<Ui::first_start> ui_;
  std::string stored_;
};

}  // namespace vemo::startup
