/*
 * Gathers the programs and addresses of the [shell] settings into one struct and starts or opens
 * what they name. The settings are read again on each call of open_in_editor, so a changed editor
 * takes effect without a restart. A program that does not start is reported with an alert, not an
 * exception.
 */
#include "platform/forms/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vemo::platform {

shell_settings shell_settings::from(const settings& ini) {
#ifdef _WIN32
  QStringList date_time = {"control.exe", "timedate.cpl"}, calculator = {"calc.exe"};
#else
  QStringList date_time = {"gnome-control-center", "datetime"}, calculator = {"gnome-calculator"};
#endif
  // A key that is present replaces the fallback whole, even with an empty list, so a setting can
  // switch off a default program.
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
  s.editor = list("shell/editor", {});
  return s;
}

void start_program(runtime::messages& msg, const QStringList& command) {
  // An unset command starts nothing and shows no message; front() below needs at least one
  // element.
  if (command.isEmpty()) return;
  if (!QProcess::startDetached(command.front(), command.mid(1)))
    msg.alert("Cannot start " + command.front().toStdString());
}

void open_in_editor(const services& sv, runtime::messages& msg, const std::string& file) {
  const QStringList editor = shell_settings::from(sv.ini).editor;
  const QString path = QString::fromStdString(file);
  if (editor.isEmpty()) {
    const std::string address = QUrl::fromLocalFile(path).toString().toStdString();
    // The host's hook goes first when it is set; otherwise Qt opens the same file address.
    if (sv.host.open_url)
      sv.host.open_url(address);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
      msg.alert("Cannot open " + file);
    return;
  }
  std::vector<std::string> args;
  for (const QString& a : editor.mid(1)) args.push_back(a.toStdString());
  // With the editor set to "ed", "-r" and the file a.txt, the arguments are "-r", "a.txt".
  args.push_back(file);
  const std::string dir = QFileInfo(path).absolutePath().toStdString();
  const bool started = sv.host.start
                           ? sv.host.start(editor.front().toStdString(), args, dir)
                           : QProcess::startDetached(editor.front(), editor.mid(1) << path,
                                                     QString::fromStdString(dir));
  if (!started) msg.alert("Cannot start " + editor.front().toStdString());
}

}  // namespace vemo::platform
