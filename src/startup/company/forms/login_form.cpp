#include "startup/company/forms/login_form.h"

#include "data/open.h"
#include "platform/forms/default_button.h"
#include "runtime/wait.h"
#include "ui_first_start.h"
#include "ui_login.h"

namespace vemo::startup {

login_form::login_form(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::login>()) {
  ui_->setupUi(this);
  setModal(true);
  platform::upper_as_typed(ui_->user_name);
  set_cancel(ui_->cancel);
  on_click(ui_->ok, [this] { try_login(); });
  platform::set_default(*this, ui_->ok);
  on_click(ui_->cancel, [this] { reject(); });
  ui_->user_name->setFocus();
}

login_form::~login_form() = default;

bool login_form::try_login() {
  // The name is sysinfo's text; a password is hashed as the program's text, the
  // same at every form that sets or checks one.
  table::area& users = data::open(sv_.session, "sysinfo.ini", "sysinfo");
  const std::string name = platform::stored(ui_->user_name->text(), users);
  password_settings set = sv_.passwords;
  set.cred = &sv_.cred;  // the pacing's names are hashed with the installation key
  login_result r;
  {
    // The password's check takes its time, and a name that failed before waits longer.
    runtime::wait_scope wait(msg(), "Please Wait ......");
    r = login(sv_.session, ctx(), name,
              platform::stored(ui_->password->text(), platform::program_codepage()), set);
  }
  sv_.session.close("sysinfo");
  if (r == login_result::ok) {
    accept();
    return true;
  }
  ui_->password->clear();
  if (r == login_result::needs_reset)
    msg().alert("The password of this user must be set again by the ADMINISTRATOR");
  else
    msg().alert("Wrong User Name or Password");
  if (++failed_ >= tries) reject();
  ui_->password->setFocus();
  return false;
}

first_start_form::first_start_form(platform::program& prog, platform::hash_cost cost)
    : form(prog), cost_(cost), ui_(std::make_unique<Ui::first_start>()) {
  ui_->setupUi(this);
  setModal(true);
  set_cancel(ui_->exit);
  on_click(ui_->save, [this] { try_save(); });
  platform::set_default(*this, ui_->save);
  on_click(ui_->exit, [this] { reject(); });
  ui_->password->setFocus();
}

first_start_form::~first_start_form() = default;

bool first_start_form::try_save() {
  QString p = ui_->password->text(), r = ui_->retype->text();
  while (p.endsWith(' ')) p.chop(1);
  while (r.endsWith(' ')) r.chop(1);
  if (p.isEmpty()) {
    msg().alert("Enter a password for ADMINISTRATOR");
    ui_->password->setFocus();
    return false;
  }
  if (p != r) {
    msg().box("Password Mismatch", "", runtime::buttons::ok, runtime::icon::question);
    ui_->retype->clear();
    ui_->retype->setFocus();
    return false;
  }
  {
    runtime::wait_scope wait(msg(), "Please Wait ......");  // the hash takes its time
    stored_ = platform::hash_password(platform::stored(p, platform::program_codepage()), cost_);
  }
  accept();
  return true;
}

}  // namespace vemo::startup
