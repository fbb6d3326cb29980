#include "startup/company/forms/entry.h"

#include "data/schema/installation.h"
#include "platform/forms/registry.h"
#include "startup/accounting/forms/upkeep.h"
#include "startup/company/company.h"
#include "startup/company/forms/login_form.h"

namespace vemo::startup {

entry::entry(platform::program& prog, const std::filesystem::path& home,
             password_settings passwords)
    : prog_(prog),
      home_(home),
      cred_(platform::credentials::open(home)),
      session_(home.string()),
      sv_{session_, cred_, passwords} {}

bool entry::open() {
  if (!data::installed(home_)) {
    first_start_form first(prog_, sv_.passwords.cost);
    first.launch();
    if (first.result() != QDialog::Accepted) return false;
    data::install(home_, first.stored_password());
  }
  protect_clear_passwords(session_, cred_);
  session_.close_all();
  login_form login(prog_, sv_);
  login.launch();
  if (login.result() != QDialog::Accepted) return false;
  register_forms(prog_, sv_);
  register_upkeep(prog_, sv_);
  prog_.forms().open("start");
  return true;
}

}  // namespace vemo::startup
