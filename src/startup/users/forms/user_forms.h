#pragma once
// The administrator form "Administrator" and the two user forms: chgpass
// (change a user's password or rights) and newpass (create a user). Both user
// forms close every table when they open and work on sysinfo.ini shared.
#include <memory>
#include <optional>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "startup/forms/services.h"

namespace Ui {
class admin;
class chgpass;
class newpass;
}  // namespace Ui

namespace vemo::startup {

class admin : public platform::form {
  Q_OBJECT

 public:
  admin(platform::program& prog, services& sv);
  ~admin() override;
  Ui::admin& ui() { return *ui_; }
  // "Change Pswd/Rights" and "Create User": the administrator alone.
  void change_rights();
  void create_user();
  // The table tool's "Use": all tables closed, the "File Name" and "Order By"
  // fields shown; leaving "Order By" hides them and opens the typed table.
  void ask_table();
  bool use_table();

 private:
  void show_tool_fields(bool on);
  bool administrator_only();
  services& sv_;
  std::unique_ptr<Ui::admin> ui_;
};

class chgpass : public platform::form {
  Q_OBJECT

 public:
  chgpass(platform::program& prog, services& sv);
  ~chgpass() override;
  Ui::chgpass& ui() { return *ui_; }

  // The Valid of the fields and the buttons, as the keys run them.
  bool leave_user_name();
  void choose_password();
  void choose_rights();
  bool leave_old_password();
  bool leave_retype();
  void save();

 private:
  void enable_passwords(bool on);
  void enable_rights(bool on);

  services& sv_;
  std::unique_ptr<Ui::chgpass> ui_;
  platform::binder rights_;       // the rights boxes over the user's row
  std::optional<uint32_t> user_;  // row of the user found
  bool matched_ = false;          // the old password matched for that user
};

class newpass : public platform::form {
  Q_OBJECT

 public:
  newpass(platform::program& prog, services& sv);
  ~newpass() override;
  Ui::newpass& ui() { return *ui_; }

  bool leave_user_name();
  bool leave_retype();
  void save();

 private:
  services& sv_;
  std::unique_ptr<Ui::newpass> ui_;
};

}  // namespace vemo::startup
