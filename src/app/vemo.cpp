// The accounting program: the first start of an empty program folder, the login,
// then the start form.
#include <QDir>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "app/start.h"
#include "base/paths.h"
#include "platform/application.h"
#include "platform/boundary.h"
#include "common/alert.h"
#include "common/forms.h"
#include "masters/actadm.h"
#include "output/output.h"
#include "startup/entry.h"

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
  common::form_messages msg("VEMO+");
  platform::program prog(ctx, msg);
  msg.attach(prog);
  // Settings of the installation: the offset of the passwords that the earlier
  // program scrambled, given while its users are carried over.
  QSettings settings(QDir(home).filePath("vemo.ini"), QSettings::IniFormat);
  startup::password_settings passwords;
  if (settings.contains("login/scramble_offset"))
    passwords.scramble_offset = settings.value("login/scramble_offset").toInt();

  std::unique_ptr<startup::entry> run;
  bool opened = false;
  if (!platform::guarded(msg, [&] {
        run = std::make_unique<startup::entry>(prog, home.toStdString(), passwords);
        table::session& s = run->forms_services().session;
        output::register_output(prog, s);
        common::register_forms(prog.forms(), s);
        masters::register_forms(prog.forms(), s);
        opened = run->open();
      }))
    return 1;
  return opened ? app.exec() : 0;
}
