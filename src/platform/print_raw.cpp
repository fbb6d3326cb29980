#include "platform/print_raw.h"

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <stdexcept>

namespace vemo::platform {

std::vector<std::string> default_raw_command() { return {"lp", "-o", "raw"}; }

std::vector<std::string> raw_command_from_setting(std::string_view setting) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : setting) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(std::move(cur));
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) out.push_back(std::move(cur));
  return out.empty() ? default_raw_command() : out;
}

std::vector<std::string> raw_print_arguments(const std::vector<std::string>& command,
                                             const std::string& file) {
  std::vector<std::string> args;
  bool placed = false;
  for (const auto& a : command) {
    if (a == "%f") {
      args.push_back(file);
      placed = true;
    } else {
      args.push_back(a);
    }
  }
  if (!placed) args.push_back(file);
  return args;
}

void print_raw(const std::string& file, const std::vector<std::string>& command) {
  if (!std::filesystem::exists(file))
    throw std::runtime_error("File " + file + " does not exist !");
  const auto args = raw_print_arguments(command.empty() ? default_raw_command() : command, file);
  QStringList rest;
  for (size_t i = 1; i < args.size(); ++i) rest << QString::fromStdString(args[i]);
  QProcess p;
  p.setProgram(QString::fromStdString(args[0]));
  p.setArguments(rest);
  p.start();
  if (!p.waitForStarted(10000))
    throw std::runtime_error("Cannot start the print command " + args[0]);
  p.waitForFinished(-1);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    const auto err = p.readAllStandardError().trimmed().toStdString();
    throw std::runtime_error("Printing failed: " + (err.empty() ? args[0] : err));
  }
}

}  // namespace vemo::platform
