/*
 * Offers the ways out of the main form: another company, the end of the program, a return to work,
 * or the backup. The form it was opened over is held in main_ and is closed along with this one
 * when the user leaves. Resuming just closes this form.
 */
#include "startup/logoff.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "base/paths.h"

namespace vemo::startup {

namespace {

// A missing file gives an empty icon, so the button still appears with its caption.
QIcon tool_icon(const table::session& s, const char* file) {
  auto path = base::find_file(s.program_folder(), std::string("tools/") + file);
  return path ? QIcon(QString::fromStdString(path->string())) : QIcon();
}

}  // namespace

logoff::logoff(platform::program& prog, services& sv, QWidget* main)
    : form(prog, main), sv_(sv), main_(main) {
  setWindowFlag(Qt::Window);
  setWindowTitle("Logoff");
  auto* top = new QVBoxLayout(this);
  auto* heading = new QLabel("Turn off Software", this);
  QFont f = heading->font();
  f.setPointSize(14);
  f.setBold(true);
  heading->setFont(f);
  heading->setAlignment(Qt::AlignCenter);
  top->addWidget(heading);
  auto add = [&](const char* caption, const char* icon) {
    auto* b = new QPushButton(tool_icon(sv_.session, icon), caption, this);
    b->setAutoDefault(false);
    b->setMinimumWidth(240);
    top->addWidget(b);
    return b;
  };
  select_ = add("&Select Company", "taxrep.ico");
  quit_ = add("&Quit Software", "exit.ico");
  resume_ = add("&Resume Software", "final.ico");
  backup_ = add("&Backup all Company", "util.ico");
  on_click(select_, [this] { select_company(); });
  on_click(quit_, [this] { quit_software(); });
  on_click(resume_, [this] { close(); });
  link(backup_, "backall");
  // Cancelling therefore means resuming work, not quitting.
  set_cancel(resume_);
}

void logoff::select_company() {
  close();
  // main_ may be null, as it is whatever form was active at opening.
  if (main_) main_->close();
  prog().forms().open("start");
}

void logoff::quit_software() {
  // Tables are closed while the forms still exist; ending the event loop comes last.
  sv_.session.close_all();
  close();
  if (main_) main_->close();
  QApplication::quit();
}

}  // namespace vemo::startup
