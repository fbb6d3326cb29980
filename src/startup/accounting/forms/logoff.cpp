#include "startup/accounting/forms/logoff.h"

#include <QApplication>

#include "base/paths.h"
#include "ui_logoff.h"

namespace vemo::startup {

namespace {

QIcon tool_icon(const table::session& s, const char* file) {
  auto path = base::find_file(s.program_folder(), std::string("tools/") + file);
  return path ? QIcon(QString::fromStdString(path->string())) : QIcon();
}

}  // namespace

logoff::logoff(platform::program& prog, services& sv, QWidget* main)
    : form(prog, main), sv_(sv), main_(main), ui_(std::make_unique<Ui::logoff>()) {
  ui_->setupUi(this);
  setWindowFlag(Qt::Window);
  select_ = ui_->select_company;
  quit_ = ui_->quit_software;
  resume_ = ui_->resume_software;
  backup_ = ui_->backup_all;
  struct pic {
    QPushButton* button;
    const char* file;
  };
  for (auto p : {pic{select_, "taxrep.ico"}, pic{quit_, "exit.ico"}, pic{resume_, "final.ico"},
                 pic{backup_, "util.ico"}})
    p.button->setIcon(tool_icon(sv_.session, p.file));
  on_click(select_, [this] { select_company(); });
  on_click(quit_, [this] { quit_software(); });
  on_click(resume_, [this] { close(); });
  link(backup_, "backall");
  set_cancel(resume_);
}

logoff::~logoff() = default;

void logoff::select_company() {
  close();
  if (main_) main_->close();
  prog().forms().open("start");
}

void logoff::quit_software() {
  sv_.session.close_all();
  close();
  if (main_) main_->close();
  QApplication::quit();
}

}  // namespace vemo::startup
