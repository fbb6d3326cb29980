#include "app/start.h"

#include <QDir>
#include <QSettings>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "base/paths.h"
#include "common/forms/alert.h"
#include "common/forms/forms.h"
#include "masters/forms/actadm.h"
#include "output/forms/output.h"
#include "output/forms/update.h"
#include "platform/boundary.h"
#include "platform/forms/application.h"
#include "platform/forms/registry.h"
#include "runtime/context.h"
#include "startup/accounting/forms/main.h"
#include "startup/billing/forms/billing.h"
#include "startup/company/forms/entry.h"

namespace vemo::app {

QString program_folder(const QStringList& args) {
  QString home = QDir::currentPath();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--home") {
      if (i + 1 >= args.size()) throw std::runtime_error("--home needs a folder");
      home = args[++i];
    } else {
      throw std::runtime_error("Unknown argument: " + args[i].toStdString());
    }
  }
  if (!QDir().mkpath(home))
    throw std::runtime_error("Cannot make the program folder " + home.toStdString());
  return QDir(home).absolutePath();
}

int run(int argc, char** argv, program_kind kind) {
  platform::application app(argc, argv);
  QString home;
  try {
    home = program_folder(app.arguments());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\nUsage: %s [--home DIR]\n", e.what(), argv[0]);
    return 2;
  }
  QDir::setCurrent(home);
  base::set_program_folder(home.toStdString());

  runtime::context ctx;
  common::form_messages msg(kind == program_kind::billing ? "Invoice Module" : "VEMO+");
  platform::program prog(ctx, msg);
  msg.attach(prog);
  // Settings of the installation: the offset of the passwords that the earlier
  // program scrambled, the update and link addresses.
  QSettings settings(QDir(home).filePath("vemo.ini"), QSettings::IniFormat);
  startup::password_settings passwords;
  if (settings.contains("login/scramble_offset"))
    passwords.scramble_offset = settings.value("login/scramble_offset").toInt();

  std::unique_ptr<startup::entry> entry;
  std::unique_ptr<startup::billing> billing;
  bool opened = false;
  if (!platform::guarded(msg, [&] {
        entry = std::make_unique<startup::entry>(prog, home.toStdString(), passwords);
        startup::services& sv = entry->forms_services();
        billing = std::make_unique<startup::billing>(
            startup::billing{sv, startup::billing_settings_from(settings)});
        startup::register_billing(prog, *billing);
        output::register_output(prog, sv.session);
        output::register_update(prog, sv.session, output::update_settings_from(settings));
        common::register_forms(prog.forms(), sv.session);
        masters::register_forms(prog.forms(), sv.session);
        if (kind == program_kind::billing) {
          // The start form opens "main" on the chosen year: here the billing start.
          prog.forms().add_routine("main", [b = billing.get()](platform::program& p, QWidget*,
                                                               const platform::registry::args&) {
            startup::start_invoice(p, *b);
          });
        } else {
          startup::register_accounting(prog, sv);
        }
        opened = entry->open();
      }))
    return 1;
  return opened ? app.exec() : 0;
}

}  // namespace vemo::app
