#include "startup/accounting/forms/utilbackup.h"

#include "base/text.h"
#include "data/schema/schema.h"
#include "runtime/wait.h"
#include "ui_utilbackup.h"

namespace vemo::startup {

utilbackup::utilbackup(platform::program& prog, services& sv, data::archive_options where)
    : form(prog), sv_(sv), where_(std::move(where)), ui_(std::make_unique<Ui::utilbackup>()) {
  ui_->setupUi(this);
  setModal(true);
  name_ = data::backup_name(ctx().company.org_code, ctx().year.org_fy, base::date::today());
  ui_->name->setText(platform::shown_path("\\backup\\" + name_));
  on_click(ui_->yes, [this] { yes(); });
  on_click(ui_->no, [this] { close(); });
  set_cancel(ui_->no);
}

utilbackup::~utilbackup() = default;

void utilbackup::yes() {
  sv_.session.close_all();
  try {
    runtime::wait_scope wait(msg(), "Please Wait ...... ");
    data::backup(where_, data::host_folder(sv_.session, base::alltrim(ctx().year.org_path)), name_);
  } catch (...) {
    close();
    throw;
  }
  close();
}

}  // namespace vemo::startup
