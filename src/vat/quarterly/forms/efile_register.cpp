/*
 * Links the e-file workbook to the return form and to the VAT forms menu. connect_efile hands the
 * form its output functions and settings, while the registered programs work without the form:
 * they compute the launcher's quarter, check the dealer's details, write the workbook and open it.
 * The lambdas keep a reference to the services, which must therefore outlive both the form and the
 * programs.
 */
#include "vat/quarterly/forms/efile_register.h"

#include <QStandardPaths>
#include <QUrl>

#include "base/failure.h"
#include "base/text.h"
#include "vat/names.h"
#include "vat/quarterly/efile.h"
#include "vat/quarterly/forms/vat15.h"
#include "vat/quarterly/getdata.h"

namespace vemo::vat::quarterly {

namespace {

std::function<void(const std::string&)> shower(platform::services& sv) {
  return [&sv](const std::string& f) {
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
}

std::string site(const platform::services& sv) { return base::alltrim(sv.ini.text("vat/efile_site")); }

// The launcher's quarter into its workbook, with the dealer's details as stored;
// the quarter computed as a view (nothing stored).
void efile_program(platform::program& p, platform::services& sv) {
  runtime::messages& msg = p.msg();
  request rq = launcher_request(sv.session, p.ctx());
  rq.view = true;
  const return_record r = get_data(sv.session, p.ctx(), rq);
  const runtime::company_vars& co = p.ctx().company;
  efile_details d{"", co.org_ph3, co.org_pin, co.org_pan, co.org_add1, co.org_add2, co.org_add3};
  // efile_input refers to the record by pointer, so r has to stay in scope until write_efile
  // returns.
  efile_input in = efile_input_for(sv.session, p.ctx(), r, d);
  in.d.mobile = in.emobile.empty() ? co.org_ph2 : in.emobile;
  if (const std::string sheet = base::alltrim(sv.ini.text("vat/payment_sheet")); !sheet.empty())
    in.payment_sheet = sheet;
  // Checked before efile_files_for, which makes the quarter's folder, so refused details leave
  // nothing on disk.
  if (const auto no = efile_check(in.d)) {
    msg.alert(no->message);
    return;
  }
  try {
    const efile_files f = efile_files_for(co.org_name, p.ctx().year.org_fy, r.quarter);
    write_efile(f, in, msg);
    shower(sv)(f.copy.string());
  } catch (const std::exception& e) {
    // The fill shows status texts through msg; an exception can leave one standing, so it is ended
    // before the alert.
    msg.wait_done();
    msg.alert(e.what());
  }
}

}  // namespace

void connect_efile(vat15& f, platform::services& sv) {
  vat15::efile_outputs o;
  o.show = shower(sv);
  o.browse = [&sv](const std::string& address) {
    if (sv.host.open_url) sv.host.open_url(address);
  };
  o.site = site(sv);
  if (const std::string sheet = base::alltrim(sv.ini.text("vat/payment_sheet")); !sheet.empty())
    o.payment_sheet = sheet;
  // The shortcut's folder: the setting [vat] desktop_folder, else the user's desktop.
  o.desktop = base::alltrim(sv.ini.text("vat/desktop_folder"));
  if (o.desktop.empty())
    o.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  f.set_efile(std::move(o));
  f.open_efile_root();
}

void register_efile_programs(platform::program& prog, platform::services& sv) {
  // All six names run the same program, which writes the whole workbook whichever was chosen.
  for (const auto* n : {&names::efile1, &names::efile15, &names::efile18, &names::efile19,
                        &names::efile23, &names::efile24})
    prog.forms().add_routine(*n, [&sv](platform::program& p, QWidget*) { efile_program(p, sv); });
  // Without a site at registration vatuplod is not added; the address itself is read again at each
  // run.
  if (!site(sv).empty())
    prog.forms().add_routine(names::vatuplod, [&sv](platform::program&, QWidget*) {
      if (sv.host.open_url) sv.host.open_url(site(sv));
    });
}

}  // namespace vemo::vat::quarterly
