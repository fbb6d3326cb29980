/*
 * Offers the choices for leaving the program: change company, quit, back up or resume. The first
 * two close this form and then the main window, and differ in what follows: opening the start form
 * or ending the application.
 */
#include "startup/accounting/forms/logoff.h"

#include "startup/accounting/forms/main.h"

#include <QApplication>

#include "base/paths.h"
#include "startup/names.h"
#include "ui_logoff.h"

namespace vemo::startup {

namespace {

// A missing icon file gives an empty icon, so the button still works without its picture.
QIcon tool_icon(const table::session& s, const char* file) {
  auto path = base::find_file(s.program_folder(), std::string("tools/") + file);
  return path ? QIcon(QString::fromStdString(path->string())) : QIcon();
}

}  // namespace

logoff::logoff(platform::program& prog, services& sv, QWidget* main)
    : form(prog, main), sv_(sv), main_(main), ui_(std::make_unique<Ui::logoff>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::Window);
  auto& u = *ui_;
  struct pic {
    QPushButton* button;
    const char* file;
  };
  for (auto p : {pic{u.select_company, "taxrep.ico"}, pic{u.quit_software, "exit.ico"},
                 pic{u.resume_software, "final.ico"}, pic{u.backup_all, "util.ico"}})
    p.button->setIcon(tool_icon(sv_.session, p.file));
  on_click(u.select_company, [this] { select_company(); });
  on_click(u.quit_software, [this] { quit_software(); });
  on_click(u.resume_software, [this] { close(); });
  link(u.backup_all, names::backall);
  set_cancel(u.resume_software);
}

logoff::~logoff() = default;

void logoff::close_main() {
  // The real main form is left through its own `leave()`; another kind of window is just closed,
  // and with no window nothing happens.
  if (auto* m = qobject_cast<startup::main*>(main_))
    m->leave();
  else if (main_)
    main_->close();
}

void logoff::select_company() {
  close();
  close_main();
  prog().forms().open(names::start);
}

void logoff::quit_software() {
  // Tables are closed before the windows and the event loop go.
  sv_.session.close_all();
  close();
  close_main();
  QApplication::quit();
}

}  // namespace vemo::startup
