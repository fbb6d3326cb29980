/*
 * Takes the accounting program from a bare program folder to its open start form, each step
 * running only when the one before it succeeded. The login reads the sysinfo table, so an empty
 * folder is installed first, and stored credentials are protected before the login form exists.
 */
#include "startup/company/forms/entry.h"

#include "data/schema/installation.h"
#include "platform/forms/registry.h"
#include "runtime/wait.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/company/company.h"
#include "startup/company/folder_state.h"
#include "startup/company/forms/login_form.h"
#include "startup/names.h"

namespace vemo::startup {

bool entry::open() {
  const std::filesystem::path home = sv_.session.program_folder();
  // The key was made by this start already; the start checked the folder before.
  if (require_usable_folder(home, {}) == folder_state::empty) {
    first_start_form first(prog_, sv_.passwords.cost);
    first.launch();
    // Leaving the form returns before data::install runs, so no installation is made without an
    // administrator's password.
    if (first.result() != QDialog::Accepted) return false;
    runtime::wait_scope wait(prog_.msg(), "Please Wait ......");  // the template is laid out
    data::install(home, first.stored_password());
  }
  protect_clear_passwords(sv_.session, sv_.cred);
  sv_.session.close_all();
  login_form login(prog_, sv_);
  login.launch();
  if (login.result() != QDialog::Accepted) return false;
  prog_.forms().open(names::start);
  return true;
}

bool enter(platform::program& prog, platform::services& sv) {
  return entry(prog, sv.find<services>()).open();
}

}  // namespace vemo::startup
