/*
 * Hands a finished text report either to a dialog that starts the external vemoutl program or
 * straight to the raw print command, depending on the year's printer setting. In the dialog, the
 * button pressed picks a switch string, which goes with the file name to a detached process. A
 * replaceable launcher can stand in for the real start, and a failed start travels back as text
 * for an alert.
 */
#include "output/forms/leaser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "base/text.h"
#include "platform/print_raw.h"
#include "ui_print_choice.h"

namespace vemo::output {

namespace {

launcher& current_launcher() {
  // One launcher for the whole process, built on first use. It starts empty, which makes
  // start_outl use QProcess.
  static launcher l;
  return l;
}

}  // namespace

std::string outl_switches(print_button b, std::string_view file) {
  // "vatchl.prn", or the same name with a folder before it, gets the ordinary switches.
  const bool challan = file == "VATCHL.PRN";
  switch (b) {
    case print_button::printer:
      return challan ? "/Line/land/fit 80/top 0,0/s" : "/line/72/fit 80/left 1,5/top 0,0/s";
    case print_button::pdf:
      return challan ? "/pdf/line/72/fit 80/land/top 0,0/s"
                     : "/pdf/line/72/fit 80/left 1,5/top 0,0/s";
    case print_button::ms_word:
      return challan ? "/Line/RTF/72/land/fit 80/left 1,0/top 0,0/s"
                     : "/Line/RTF/72/fit 80 top 1,0/s";
  }
  return {};
}

QString outl_program() {
#ifdef Q_OS_WIN
  const QString name = QStringLiteral("vemoutl.exe");
#else
  const QString name = QStringLiteral("vemoutl");
#endif
  return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void set_launcher(launcher l) { current_launcher() = std::move(l); }

std::optional<QString> start_outl(const QStringList& args) {
  const QString program = outl_program();
  if (current_launcher()) {
    if (current_launcher()(program, args)) return std::nullopt;
    // The launcher answers only yes or no, so the reason is worked out afterwards from the program
    // file.
    const QFileInfo f(program);
    if (!f.exists()) return program + QStringLiteral(" is missing");
    if (!f.isExecutable()) return program + QStringLiteral(" is not executable");
    return QStringLiteral("it did not start");
  }
  QProcess p;
  p.setProgram(program);
  p.setArguments(args);
  // The child starts in the current folder, so a relative report name means the same file to both
  // programs.
  p.setWorkingDirectory(QDir::currentPath());
  if (p.startDetached()) return std::nullopt;
  return p.errorString();
}

print_choice::print_choice(platform::program& prog, const std::string& fln, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::print_choice>()) {
  ui_->setupUi(this);
  setModal(true);
  ui_->fln->setText(QString::fromStdString(fln));
  on_click(ui_->printer, [this] { choose(print_button::printer); });
  on_click(ui_->pdf, [this] { choose(print_button::pdf); });
  on_click(ui_->ms_word, [this] { choose(print_button::ms_word); });
  on_click(ui_->exit, [this] { close(); });
  set_cancel(ui_->exit);
  ui_->printer->setFocus();
}

print_choice::~print_choice() = default;

void print_choice::choose(print_button b) {
  const std::string file = base::alltrim(ui_->fln->text().toStdString());
  // The whole switch string is one argument, blanks included, and the file name is the second.
  const QStringList args{QString::fromStdString(outl_switches(b, file)),
                         QString::fromStdString(file)};
  const auto failure = start_outl(args);
  close();
  if (failure)
    prog().msg().alert("The print program vemoutl could not be started: " + failure->toStdString());
}

void leaser(platform::program& prog, const std::string& fln, QWidget* caller) {
  print_choice f(prog, fln, caller);
  f.launch();
}

void print_report_file(platform::program& prog, const std::string& file, QWidget* caller) {
  if (prog.ctx().year.org_ptr == "L") {
    leaser(prog, file, caller);
    return;
  }
  platform::print_raw(file, platform::raw_command_from_setting(prog.ctx().output.raw_print));
}

}  // namespace vemo::output
