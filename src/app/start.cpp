/*
 * Turns the command line into a running program: the folder is settled first, then messages, then
 * the objects that work on that folder, and last the event loop. Errors in the arguments go to
 * stderr with exit code 2, because no message form exists yet. Later failures are caught by
 * platform::guarded with msg and give exit code 1.
 */
#include "app/start.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/names.h"
#include "base/paths.h"
#include "common/forms/alert.h"
#include "platform/boundary.h"
#include "platform/credentials.h"
#include "platform/forms/application.h"
#include "platform/forms/opening.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "runtime/context.h"
#include "startup/company/folder_state.h"
#include "startup/company/forms/entry.h"
#include "table/session.h"
#include "table/wait_hook.h"

namespace vemo::app {

platform::settings read_settings(const QString& file) {
  QSettings ini(file, QSettings::IniFormat);
  platform::settings out;
  for (const QString& key : ini.allKeys()) {
    const QVariant v = ini.value(key);
    std::vector<std::string> values;
    // QSettings reads an INI value with unquoted commas as a string list, so a,b arrives as two
    // texts; other values become a list of one.
    if (v.typeId() == QMetaType::QStringList)
      for (const QString& t : v.toStringList()) values.push_back(t.toStdString());
    else
      values.push_back(v.toString().toStdString());
    out.set(key.toStdString(), std::move(values));
  }
  return out;
}

QString program_folder(const QStringList& args) {
  QString home = QDir::currentPath();
  // Starts at 1 to pass over the program's own name. When --home is repeated the last one wins,
  // though each argument is still checked.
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
  // Made absolute because run() changes the current folder, after which a relative path would
  // point elsewhere.
  return QDir(home).absolutePath();
}

namespace {

// The desktop's own: the event loop quits, a detached process, the default browser.
platform::host_hooks desktop_host() {
  platform::host_hooks h;
  h.quit = [] { QCoreApplication::quit(); };
  h.start = [](const std::string& program, const std::vector<std::string>& args,
               const std::string& dir) {
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    // The arguments go as a list, so blanks inside one need no quoting.
    return QProcess::startDetached(QString::fromStdString(program), list,
                                   QString::fromStdString(dir));
  };
  h.open_url = [](const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
  };
  return h;
}

}  // namespace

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
  // The layouts lie beside the executable, not in the program folder. UTF-16 text keeps non-ASCII
  // path characters intact whatever the narrow encoding is.
  platform::set_installed_layouts(
      std::filesystem::path(QDir(app.applicationDirPath()).filePath("layouts").toStdU16String()));

  runtime::context ctx;
  common::form_messages msg(kind == program_kind::billing ? "Invoice Module" : "VEMO+");
  platform::program prog(ctx, msg);
  msg.attach(prog);
  app.report_to(&msg);
  // Locals are destroyed in reverse order, so this guard, declared after msg, clears the
  // application's pointer while msg still exists.
  struct unreport {
    platform::application& app;
    ~unreport() { app.report_to(nullptr); }
  } const before_msg_goes{app};
  // The installation's settings, read once; each subsystem takes its own.
  platform::settings ini = read_settings(QDir(home).filePath("vemo.ini"));

  // Declared outside the lambda so that they last through app.exec(), and filled inside it so that
  // a failure is reported. The order matters: sv is built on the other two and must be destroyed
  // first.
  std::optional<platform::credentials> cred;
  std::optional<table::session> session;
  std::unique_ptr<platform::services> sv;
  bool opened = false;
  if (!platform::guarded(msg, [&] {
        startup::require_usable_folder(home.toStdString(), platform::credentials::key_file);
        cred.emplace(platform::credentials::open(home.toStdString()));
        session.emplace(home.toStdString());
        // A wait for another user's table while a window opens shows the wait message.
        table::set_wait_hook(platform::opening_busy);
        // ini is moved from here and must not be read afterwards.
        sv = std::make_unique<platform::services>(*session, *cred, std::move(ini), kind);
        sv->host = desktop_host();
        register_all(prog, *sv);
        opened = startup::enter(prog, *sv);
      }))
    return 1;
  // A start that ends without opening anything is not an error: it skips the event loop and
  // returns 0.
  return opened ? app.exec() : 0;
}

}  // namespace vemo::app
