// vemoutl <switches> <file>: the switch string may come as one argument or
// split at its blanks; the last argument is the text file.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/forms/print_text_paint.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: vemoutl <switches> <file>\n");
    return 2;
  }
  QStringList switches = args.mid(1, args.size() - 2);
  const std::string file = args.last().toStdString();
  try {
    const auto out = vemo::platform::run_outl(switches.join(QLatin1Char(' ')).toStdString(), file);
    if (!out.empty()) std::printf("%s\n", out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
