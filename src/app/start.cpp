#include "app/start.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <stdexcept>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt_messages.h"
#include "runtime/context.h"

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

namespace {

// The window that says which program runs, until the start forms exist.
class first_window : public platform::form {
 public:
  first_window(platform::program& prog, const QString& title, const QString& home) : form(prog) {
    setWindowTitle(title);
    auto* name = new QLabel(title, this);
    QFont f = name->font();
    f.setPointSize(f.pointSize() * 3);
    f.setBold(true);
    name->setFont(f);
    name->setAlignment(Qt::AlignCenter);
    auto* folder = new QLabel("Program folder: " + QDir::toNativeSeparators(home), this);
    folder->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(name);
    layout->addWidget(folder);
    layout->addStretch();
    resize(640, 400);
  }
};

}  // namespace

int run(int argc, char** argv, const QString& title) {
  platform::application app(argc, argv);
  QString home;
  try {
    home = program_folder(app.arguments());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\nUsage: %s [--home DIR]\n", e.what(), argv[0]);
    return 2;
  }
  QDir::setCurrent(home);
  runtime::context ctx;
  platform::qt_messages msg(title);
  platform::program prog(ctx, msg);
  first_window w(prog, title, home);
  w.launch();
  return app.exec();
}

}  // namespace vemo::app
