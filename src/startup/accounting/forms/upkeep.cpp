/*
 * Registers the upkeep jobs of a year folder on the program's form registry: plain routines as
 * lambdas, forms as factories that build a fresh one at each opening. The lambdas hold the
 * services, and where needed the host hooks, by reference, so both must live as long as the
 * registry can call them. The folder and the year's dates are read from the context when a job
 * runs, not when it is registered. The repair chain and the backup of the companies first close
 * the open tables and finish by quitting the host, whether the work succeeded or threw a standard
 * exception.
 */
#include "startup/accounting/forms/upkeep.h"

#include <ctime>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "data/upkeep/backup.h"
#include "data/upkeep/balupdt.h"
#include "data/upkeep/repair.h"
#include "data/upkeep/trl_diff.h"
#include "platform/credentials.h"
#include "platform/forms/message_line.h"
#include "platform/forms/program.h"
#include "runtime/wait.h"
#include "startup/accounting/forms/chkdata_form.h"
#include "startup/names.h"
#include "startup/accounting/forms/utilbackup.h"
#include "startup/accounting/forms/utilmenu.h"
#include "startup/accounting/forms/yearend_form.h"
#include "startup/forms/groups.h"

namespace vemo::startup {

namespace {

// The path column is blank-padded, so it is trimmed before the session turns it into a host
// folder.
std::string year_folder(services& sv, const runtime::context& ctx) {
  return data::host_folder(sv.session, base::alltrim(ctx.year.org_path));
}

// Fills only the three fixed options. The callers set the callbacks on their own copy, and the
// one-year backup form adds the company profile there too.
data::archive_options archive(services& sv, const std::string& backup_folder) {
  data::archive_options o;
  o.program_folder = sv.session.program_folder();
  o.backup_folder = backup_folder;
  o.key_file = platform::credentials::key_file;
  return o;
}

void done(platform::program& p) { p.msg().wait_done(); }

}  // namespace

void detail::add_upkeep_names(platform::program& prog, services& sv,
                              const platform::host_hooks& host) {
  auto& r = prog.forms();
  // Worked out once here and copied into the closures, so a later change of the current drive does
  // not move the backups.
  const std::string backups = base::to_host("\\backup\\").string();

  r.add_routine(names::indexing, [&sv](platform::program& p, QWidget*) {
    data::indexing(sv.session, platform::message_line(p));
    done(p);
  });
  r.add_routine(names::balupdt, [&sv](platform::program& p, QWidget*) {
    data::balupdt(sv.session, platform::message_line(p));
    done(p);
  });
  r.add_routine(names::trl_diff, [&sv](platform::program& p, QWidget* caller) {
    const auto& c = p.ctx();
    data::trl_diff(sv.session, c.year.org_fdt, c.year.org_end,
                   sv.session.program_folder() + "/diff.prn");
    // The listing is written first; the display form is opened only when somebody registered it,
    // otherwise the file is just left in the program folder.
    if (p.forms().has(names::cbdisplay)) p.forms().open(names::cbdisplay, caller);
  });
  r.add_routine(names::delcdx, [&sv](platform::program& p, QWidget*) {
    data::delcdx(year_folder(sv, p.ctx()), [&p](std::string_view m) { p.msg().alert(m); });
  });
  r.add_routine(names::d_repair, [&sv](platform::program& p, QWidget*) {
    sv.session.close_all();
    data::d_repair(year_folder(sv, p.ctx()), [&p](std::string_view m) { p.msg().notice(m); },
                   [&p](std::string_view m) { p.msg().alert(m); });
    // Reached only when the repair returned; an exception leaves the session's path as it was.
    sv.session.set_path(base::alltrim(p.ctx().year.org_path));
  });
  r.add_routine(names::repair, [&sv, &host](platform::program& p, QWidget*) {
    auto& c = p.ctx();
    const std::string folder = year_folder(sv, c);
    sv.session.close_all();
    try {
      auto note = [&p](std::string_view m) { p.msg().notice(m); };
      auto key = [&p](std::string_view m) { p.msg().alert(m); };
      // The steps on the bare files come first, while no table is open. Only then does the session
      // get its path back and rebuild the indexes through it. A throw skips the remaining steps.
      data::delcdx(folder, key);
      data::d_repair(folder, note, key);
      data::repair(folder, note, key);
      sv.session.set_path(base::alltrim(c.year.org_path));
      data::indexing(sv.session, platform::message_line(p));
      done(p);
    } catch (const std::exception& e) {
      // The progress line is taken down before the error is shown.
      done(p);
      p.msg().alert(e.what());
    }
    // Both outcomes pass here, since the handler above does not rethrow.
    sv.session.close_all();
    host.quit();
  });
  r.add_routine(names::backall, [&sv, &host, backups](platform::program& p, QWidget*) {
    sv.session.close_all();
    try {
      std::vector<std::string> left_out;
      std::string written;
      {
        // The inner block ends this scope, and with it the wait message, before the alerts below
        // come up.
        runtime::wait_scope wait(p.msg(), "Please Wait ...... ");
        std::time_t now = std::time(nullptr);
        std::tm when = *std::localtime(&now);
        data::archive_options o = archive(sv, backups);
        o.show = platform::message_line(p);
        // Reasons are gathered during the run and shown afterwards, so no alert interrupts the
        // archiving.
        o.left_out = [&left_out](std::string_view why) { left_out.emplace_back(why); };
        written = data::backall(o, when);
      }
      for (const std::string& why : left_out) p.msg().alert(why);
      p.msg().alert("Backup of all Companies Completed: " + written,
                    "The program ends now; start it again to go on");
    } catch (const std::exception& e) {
      p.msg().alert(e.what(), "Nothing was backed up; the program ends now");
    }
    host.quit();
  });
  r.add_form(names::backup, [&sv, backups](platform::program& p) -> platform::form* {
    return new utilbackup(p, sv, archive(sv, backups));
  });
  r.add_form(names::util,
             [&sv](platform::program& p) -> platform::form* { return new util(p, sv); });
  r.add_form(names::year_end,
             [&sv](platform::program& p) -> platform::form* { return new yearend_form(p, sv); });
  r.add_form(names::chkdata,
             [&sv](platform::program& p) -> platform::form* { return new chkdata_form(p, sv); });
}

}  // namespace vemo::startup
