// The billing program: the login and the company and year choice as in the
// accounting program, then the start routine of the billing front end on the
// chosen year.
#include <QDir>
#include <QSettings>
#include <cstdio>

#include "app/start.h"
#include "base/paths.h"
#include "data/installation.h"
#include "output/output.h"
#include "output/update.h"
#include "platform/application.h"
#include "platform/boundary.h"
#include "platform/credentials.h"
#include "platform/qt_messages.h"
#include "platform/registry.h"
#include "startup/billing.h"
#include "startup/login_form.h"
#include "startup/services.h"

using namespace vemo;

int main(int argc, char** argv) {
  platform::application app(argc, argv);
  QString home;
  try {
    home = app::program_folder(app.arguments());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\nUsage: %s [--home DIR]\n", e.what(), argv[0]);
    return 2;
  }
  QDir::setCurrent(home);
  base::set_program_folder(home.toStdString());

  runtime::context ctx;
  platform::qt_messages msg("Invoice Module");
  platform::program prog(ctx, msg);
  // Settings of the installation: the update server and the maker's key, the
  // quick menu's web addresses, the offset of passwords of the earlier program.
  QSettings settings(QDir(home).filePath("vemo.ini"), QSettings::IniFormat);
  startup::password_settings passwords;
  if (settings.contains("login/scramble_offset"))
    passwords.scramble_offset = settings.value("login/scramble_offset").toInt();
  startup::billing_settings bset;
  bset.update_endpoint = settings.value("update/endpoint").toString().toStdString();
  bset.maker_site = settings.value("links/maker_site").toString().toStdString();
  bset.tax_site = settings.value("links/tax_site").toString().toStdString();
  output::update_settings uset;
  uset.endpoint = bset.update_endpoint;
  uset.public_key = settings.value("update/public_key").toString().toStdString();

  int code = 1;
  bool ok = platform::guarded(msg, [&] {
    if (!data::installed(home.toStdString())) {
      msg.alert("No Installation in this Folder", "Start the Accounting Program First");
      return;
    }
    platform::credentials cred = platform::credentials::open(home.toStdString());
    table::session session(home.toStdString());
    startup::services sv{session, cred, passwords};
    startup::login_form login(prog, sv);
    login.launch();
    if (login.result() != QDialog::Accepted) {
      code = 0;
      return;
    }
    startup::register_forms(prog, sv);
    startup::billing b{sv, bset};
    startup::register_billing(prog, b);
    output::register_output(prog, session);
    output::register_update(prog, session, uset);
    // The start form opens "main" on the chosen year: here the billing start.
    prog.forms().add_routine("main",
                             [&b](platform::program& p, QWidget*, const platform::registry::args&) {
                               startup::start_invoice(p, b);
                             });
    prog.forms().open("start");
    code = app.exec();
  });
  return ok ? code : 1;
}
