// The billing program: the first start, the login and the company and year
// choice as in the accounting program, then the start routine of the billing
// front end on the chosen year.
#include <QDir>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "app/start.h"
#include "base/paths.h"
#include "output/output.h"
#include "output/update.h"
#include "platform/application.h"
#include "platform/boundary.h"
#include "platform/qt_messages.h"
#include "platform/registry.h"
#include "startup/billing.h"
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
  platform::qt_messages msg("Invoice Module");
  platform::program prog(ctx, msg);
  QSettings settings(QDir(home).filePath("vemo.ini"), QSettings::IniFormat);
  startup::password_settings passwords;
  if (settings.contains("login/scramble_offset"))
    passwords.scramble_offset = settings.value("login/scramble_offset").toInt();

  std::unique_ptr<startup::entry> run;
  std::unique_ptr<startup::billing> billing;
  bool opened = false;
  if (!platform::guarded(msg, [&] {
        run = std::make_unique<startup::entry>(prog, home.toStdString(), passwords);
        startup::services& sv = run->forms_services();
        billing = std::make_unique<startup::billing>(
            startup::billing{sv, startup::billing_settings_from(settings)});
        startup::register_billing(prog, *billing);
        output::register_output(prog, sv.session);
        output::register_update(prog, sv.session, output::update_settings_from(settings));
        // The start form opens "main" on the chosen year: here the billing start.
        prog.forms().add_routine("main", [b = billing.get()](platform::program& p, QWidget*,
                                                             const platform::registry::args&) {
          startup::start_invoice(p, *b);
        });
        opened = run->open();
      }))
    return 1;
  return opened ? app.exec() : 0;
}
