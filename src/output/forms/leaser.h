#pragma once
// The print choice of text reports: `leaser` opens the form "PRINT CHOICE",
// whose buttons run the text print utility `vemoutl` on the file with the
// switches of the button, and close. The utility is started by its full path
// beside the program, without waiting for it; a missing file is the utility's
// to report. A utility that cannot be started is said through the messages
// interface: "The print program vemoutl could not be started: <reason>".
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/form.h"

namespace Ui {
class print_choice;
}

namespace vemo::output {

enum class print_button { printer, pdf, ms_word };

// The switch string of a button for a file name (already trimmed): the
// landscape set for "VATCHL.PRN" exactly (letters compared with their case).
std::string outl_switches(print_button b, std::string_view file);

// The utility beside the running program.
QString outl_program();

// Starts a program detached; tests replace it. Returns false when it cannot start.
using launcher = std::function<bool(const QString& program, const QStringList& args)>;
void set_launcher(launcher l);  // empty restores QProcess::startDetached

// Starts the utility with `args` through the launcher; the reason when it
// could not be started.
std::optional<QString> start_outl(const QStringList& args);

// The form "PRINT CHOICE".
class print_choice : public platform::form {
  Q_OBJECT

 public:
  print_choice(platform::program& prog, const std::string& fln, QWidget* parent = nullptr);
  ~print_choice() override;
  Ui::print_choice& ui() { return *ui_; }
  // What a button does: start the utility with the trimmed name, then close.
  void choose(print_button b);

 private:
  std::unique_ptr<Ui::print_choice> ui_;
};

// Opens "PRINT CHOICE" modally for `fln` and returns when it closes.
void leaser(platform::program& prog, const std::string& fln, QWidget* caller = nullptr);

// Where a finished report file goes when it was asked for the printer: the
// print choice for a Windows printer (`org_ptr` "L"), otherwise the file
// unchanged to the raw print command `raw_print` of the context.
void print_report_file(platform::program& prog, const std::string& file, QWidget* caller = nullptr);

}  // namespace vemo::output
