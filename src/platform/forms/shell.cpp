#include "platform/forms/shell.h"

#include <QProcess>

namespace vemo::platform {

shell_settings shell_settings::from(const settings& ini) {
#ifdef _WIN32
  QStringList date_time = {"control.exe", "timedate.cpl"}, calculator = {"calc.exe"};
#else
  QStringList date_time = {"gnome-control-center", "datetime"}, calculator = {"gnome-calculator"};
#endif
  auto list = [&ini](const char* key, const QStringList& fallback) {
    if (!ini.contains(key)) return fallback;
    QStringList out;
    for (const auto& t : ini.list(key)) out << QString::fromStdString(t);
    return out;
  };
  auto text = [&ini](const char* key, const char* fallback) {
    return QString::fromStdString(ini.text(key, fallback));
  };
  shell_settings s;
  s.date_time = list("shell/date_time", date_time);
  s.calculator = list("shell/calculator", calculator);
  s.remote_support = list("shell/remote_support", {});
  s.vatdnlod = list("shell/vatdnlod", {});
  s.search = text("shell/search", "https://www.google.com/");
  s.update_mail = text("shell/update_mail", "");
  return s;
}

void start_program(runtime::messages& msg, const QStringList& command) {
  if (command.isEmpty()) return;
  if (!QProcess::startDetached(command.front(), command.mid(1)))
    msg.alert("Cannot start " + command.front().toStdString());
}

}  // namespace vemo::platform
