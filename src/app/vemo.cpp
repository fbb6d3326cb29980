// The accounting program: the first start of an empty program folder, the login,
// then the start form.
#include <QDir>
#include <QSettings>
#include <cstdio>

#include "app/start.h"
#include "base/paths.h"
#include "data/installation.h"
#include "output/output.h"
#include "platform/application.h"
#include "platform/boundary.h"
#include "platform/credentials.h"
#include "platform/qt_messages.h"
#include "startup/company.h"
#include "startup/login_form.h"
#include "startup/main.h"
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
  platform::qt_messages msg("VEMO+");
  platform::program prog(ctx, msg);
  // The settings of the installation; the offset of passwords scrambled by the
  // earlier program is given there when its users are carried over.
  QSettings settings(QDir(home).filePath("vemo.ini"), QSettings::IniFormat);
  startup::password_settings passwords;
  if (settings.contains("login/scramble_offset")) passwords.scramble_offset = settings.value("login/scramble_offset").toInt();

  int code = 1;
  bool ok = platform::guarded(msg, [&] {
    platform::credentials cred = platform::credentials::open(home.toStdString());
    if (!data::installed(home.toStdString())) {
      startup::first_start_form first(prog, passwords.cost);
      first.launch();
      if (first.result() != QDialog::Accepted) {
        code = 0;
        return;
      }
      data::install(home.toStdString(), first.stored_password());
    }
    table::session session(home.toStdString());
    startup::protect_clear_passwords(session, cred);
    session.close_all();
    startup::services sv{session, cred, passwords};
    startup::login_form login(prog, sv);
    login.launch();
    if (login.result() != QDialog::Accepted) {
      code = 0;
      return;
    }
    startup::register_forms(prog, sv);
    startup::register_accounting(prog, sv);
    output::register_output(prog, session);
    prog.forms().open("start");
    code = app.exec();
  });
  return ok ? code : 1;
}
