/*
 * Starts the outside bill printers and reads back the text they leave. The process call sits
 * behind a replaceable runner, shared by the whole program, so the rest works the same with or
 * without a real process.
 */
#include "vat/bills/forms/text_printer.h"

#include <QProcess>
#include <fstream>

#include "table/area.h"

namespace vemo::vat {

namespace {

// A function-local static is built on first use, so it is ready however early a runner is set.
printer_runner& runner() {
  static printer_runner r;
  return r;
}

}  // namespace

void set_printer_runner(printer_runner r) { runner() = std::move(r); }

std::optional<std::string> run_text_printer(const std::string& name, const QStringList& args) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::current_path() / "tools";
  fs::path program;
  // The bare name wins over the suffixed ones; both spellings of the suffix matter where file
  // names are case-sensitive. The error code keeps an unreadable folder from throwing.
  for (const std::string& n : {name, name + ".exe", name + ".EXE"})
    if (std::error_code ec; fs::is_regular_file(folder / n, ec)) {
      program = folder / n;
      break;
    }
  if (program.empty()) return "The text bill printer " + name + " is not in " + folder.string();
  const QString path = QString::fromStdString(program.string());
  if (runner())
    runner()(path, args);
  else
    QProcess::execute(path, args);
  return std::nullopt;
}

bool load_viewbill(table::session& s, std::filesystem::path file) {
  if (file.empty()) file = std::filesystem::current_path() / "CHALLAN.PRN";
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  table::structure l;
  l.add("view", 'C', 155);
  table::area& view = s.create_cursor("viewbill", l);
  std::string line;
  while (std::getline(in, line)) {
    // Binary mode keeps the carriage return of a CR LF line end, so it is dropped here, before the
    // width is measured.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Cut to the width of the column `view`.
    if (line.size() > 155) line.resize(155);
    view.append({{"view", table::value(line)}});
  }
  view.go_top();
  return true;
}

}  // namespace vemo::vat
