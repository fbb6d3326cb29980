/*
 * Archives the open year or, for an administrator, restores it from an archive whose path can be
 * edited. The constructor fixes the archive name and the rights of the restore controls; the two
 * actions then work from the stored options and the text on the form. Both close the session's
 * tables before touching files, and both gather the reasons for left-out files to show them after
 * the wait message has gone. A failed backup closes the form and passes the exception on, while a
 * failed restore reports it and keeps the form open.
 */
#include "startup/accounting/forms/utilbackup.h"

#include <ctime>
#include <filesystem>

#include "base/text.h"
#include "data/schema/schema.h"
#include "data/upkeep/restore.h"
#include "platform/forms/message_line.h"
#include "runtime/rights.h"
#include "startup/company/profile.h"
#include "runtime/wait.h"
#include "ui_utilbackup.h"

namespace vemo::startup {

utilbackup::utilbackup(platform::program& prog, services& sv, data::archive_options where)
    : form(prog), sv_(sv), where_(std::move(where)), ui_(std::make_unique<Ui::utilbackup>()) {
  ui_->setupUi(this);
  setModal(true);
  // The date is read once, so a form left open past midnight still archives under the day it was
  // opened.
  name_ = data::backup_name(ctx().company.org_code, ctx().year.org_fy, base::date::today());
  ui_->name->setText(platform::shown_path("\\backup\\" + name_));
  on_click(ui_->yes, [this] { yes(); });
  on_click(ui_->no, [this] { close(); });
  const bool admin = runtime::is_administrator(ctx());
  ui_->archive->setText(
      QString::fromStdU16String((std::filesystem::path(where_.backup_folder) / name_).u16string()));
  ui_->archive->setEnabled(admin);
  ui_->restore->setEnabled(admin);
  on_click(ui_->restore, [this] { restore(); });
  set_cancel(ui_->no);
}

utilbackup::~utilbackup() = default;

void utilbackup::yes() {
  // A copy, because the callbacks set below refer to locals of this method and must not stay in
  // the member.
  data::archive_options where = where_;
  where.profile = company_profile_text(sv_.session, ctx());
  // Comes after the profile text, which is read through the session.
  sv_.session.close_all();
  std::vector<std::string> left_out;
  where.show = platform::message_line(prog());
  where.left_out = [&left_out](std::string_view why) { left_out.emplace_back(why); };
  std::string written;
  try {
    runtime::wait_scope wait(msg(), "Please Wait ...... ");
    written = data::backup(
        where, data::host_folder(sv_.session, base::alltrim(ctx().year.org_path)), name_);
  } catch (...) {
    // The form goes first; the exception then travels on to the caller.
    close();
    throw;
  }
  for (const std::string& why : left_out) msg().alert(why);
  msg().alert("Backup Completed Successfully",
              "The archive is " + written);
  close();
}

bool utilbackup::restore() {
  // Tested again here because the method is public and can be called without the button.
  if (!runtime::is_administrator(ctx())) {
    msg().alert("Only the ADMINISTRATOR can restore a backup");
    return false;
  }
  const std::string archive = ui_->archive->text().trimmed().toStdString();
  const std::string year = base::alltrim(ctx().year.org_path);
  if (archive.empty()) {
    msg().alert("Enter the archive to restore from");
    ui_->archive->setFocus();
    return false;
  }
  if (!msg().ask("Restore the year " + year + " from " + archive +
                 "? The year as it is now is kept under a dated name."))
    return false;
  // Only after the question, so that answering no leaves the open tables alone.
  sv_.session.close_all();
  data::restore_done done;
  try {
    runtime::wait_scope wait(msg(), "Please Wait ...... ");
    const std::time_t now = std::time(nullptr);
    std::tm when{};
#ifdef _WIN32
    localtime_s(&when, &now);
#else
    localtime_r(&now, &when);
#endif
    done = data::restore(sv_.session.program_folder(), archive, year, when);
  } catch (const std::exception& e) {
    msg().alert("Nothing was restored: " + std::string(e.what()));
    return false;
  }
  for (const std::string& why : done.left_out) msg().alert(why);
  // The year is already back in place here, so a profile that fails is only reported; the form
  // still closes and the result stays true.
  try {
    take_profile(sv_.session, ctx(), data::archived_profile(archive), msg());
  } catch (const std::exception& e) {
    msg().alert("The year was restored, but not the company profile: " + std::string(e.what()));
  }
  msg().alert("The year " + year + " was restored from " + archive,
              done.kept_as.empty() ? std::string()
                                   : "The year before the restore is kept in " + done.kept_as);
  close();
  return true;
}

}  // namespace vemo::startup
