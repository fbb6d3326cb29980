/*
 * Hooks the bill tools into the program's form table, each under a name with a factory that builds
 * the form when it is opened. The factories hand over the shared session and the print, preview or
 * PDF outputs the form needs. Two entries are routines instead: they first work out which bill is
 * meant and then open the matching bill form. The E-Trip entry also gathers a password and a way
 * to start a browser, for which the helpers above the registration serve.
 */
#include "vat/billtools/forms/billtools_register.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "platform/http.h"
#include "vat/billtools/forms/etrip.h"
#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "output/names.h"
#include "startup/names.h"
#include "vat/billtools/drilldown.h"
#include "platform/report_render.h"
#include "vat/billtools/forms/bulkpdf.h"
#include "vat/billtools/forms/backinv.h"
#include "vat/billtools/forms/form8f.h"
#include "vat/billtools/forms/misnum.h"
#include "vat/bills/forms/print1.h"
#include "vat/names.h"

namespace vemo::vat::billtools {

namespace {

// Opens the form the steps chose, when it is registered, and waits for it.
void open_bill(platform::program& p, QWidget* caller, const drill_open& o) {
  auto& f = p.forms();
  switch (o.form) {
    // Only the billing form takes the document kind and the showdet flag along with the number;
    // the other three get the number alone. A form that is not registered is passed over silently.
    case bill_form::billing:
      if (f.has(names::billing))
        f.open(names::billing, caller, names::doc_open{p.ctx().doc.vr, p.ctx().doc.showdet, o.number});
      break;
    case bill_form::gstinv:
      if (f.has(gst::names::gstinv)) f.open(gst::names::gstinv, caller, o.number);
      break;
    case bill_form::purchase:
      if (f.has(names::purchase)) f.open(names::purchase, caller, o.number);
      break;
    case bill_form::gstpur:
      if (f.has(gst::names::gstpur)) f.open(gst::names::gstpur, caller, o.number);
      break;
  }
}

// The company's stored e-filing password in clear; empty when none can be read.
std::string efile_password(table::session& s, const runtime::context& ctx,
                           const platform::credentials& cred) {
  table::area* company = data::open_if_exists(s, "company");
  if (!company || company->column("org_efpswd") < 0) return {};
  table::place_kept here(*company);
  // Both sides of the comparison are trimmed and upper-cased, so a stored "ab1 " matches the
  // company code "AB1".
  const std::string code = base::upper(base::alltrim(ctx.company.org_code));
  company->set_order("");
  if (!company->locate([&](const table::area& a) {
        return base::upper(base::alltrim(a.text("org_code"))) == code;
      }))
    return {};
  // A password that cannot be revealed counts as none, so the E-Trip form still opens, with an
  // empty password box.
  try {
    // The column is taken untrimmed because blanks at its end may belong to the stored form that
    // reveal must turn back.
    return cred.reveal(company->text("org_efpswd", table::trimmed::none));
  } catch (const std::exception&) {
    return {};
  }
}

// The browser driver (chromedriver, on the PATH or the setting vat/chromedriver)
// started once on its loopback port, and a visible browser window through it.
std::unique_ptr<platform::browser::browser> start_browser(const platform::settings& ini) {
  const std::string port = ini.text("vat/chromedriver_port", "9515");
  const std::string endpoint = "http://127.0.0.1:" + port;
  // One probe of the driver's status address, given up after two seconds; it serves both to find a
  // running driver and to wait for a new one.
  auto answering = [&] {
    platform::http_request r;
    r.url = endpoint + "/status";
    r.timeout = std::chrono::seconds(2);
    return platform::send(r).ok;
  };
  // A driver that already answers is used again. One started here is detached and outlives the
  // program, so a later call normally finds it on the same port.
  if (!answering()) {
    QString driver = QString::fromStdString(ini.text("vat/chromedriver"));
    // The setting wins; the PATH is searched only when it is empty.
    if (driver.isEmpty()) driver = QStandardPaths::findExecutable("chromedriver");
    if (driver.isEmpty() || !QProcess::startDetached(driver, {"--port=" + QString::fromStdString(port)}))
      throw base::failure("No web browser can be started: chromedriver is not installed");
    QElapsedTimer waited;
    waited.start();
    while (!answering()) {
      // The limit is tested between probes, so the wait can overrun it: a test at 9.9 seconds
      // passes, and with the sleep and a last probe of two seconds the failure comes after about
      // 12.
      if (waited.elapsed() > 10000)
        throw base::failure("No web browser can be started: chromedriver does not answer");
      QThread::msleep(200);
    }
  }
  std::vector<std::string> args;
  for (const std::string& a : ini.list("vat/chromium_args")) args.push_back(a);
  // This only builds the object that talks to the driver; the form's login calls open on it.
  return std::make_unique<platform::browser::webdriver>(endpoint, args, ini.text("vat/chromium"));
}

}  // namespace

void register_billtools(platform::program& prog, platform::services& sv) {
  // The factories hold the session, and the E-Trip one the services, by reference, so both must
  // outlive the registered forms.
  table::session& s = sv.session;
  const gst::print_outputs out = gst::platform_outputs(sv);
  prog.forms().add_form(startup::names::misnum,
                        [&s, out](platform::program& p) { return new misnum(p, s, out); });
  prog.forms().add_form(names::form8f,
                        [&s, out](platform::program& p) { return new form8f(p, s, out); });
  // The back-side columns come first: refused while another user has the bills open.
  prog.forms().add_form(names::backinv,
                        [&s, out](platform::program& p, const names::bill_ref& b) {
                          backinv_columns(s);
                          return new backinv(p, s, out, b);
                        });
  prog.forms().add_form(names::bulkpdf, [&s, out](platform::program& p) {
    return new bulkpdf(p, s, vat_print_rules(), out.pdf);
  });
  // Site and password are read afresh at each opening, so a changed setting counts from the next
  // one. The browser is passed as a function and starts only when the form calls it.
  prog.forms().add_form(names::etrip, [&sv, out](platform::program& p) {
    etrip_outputs o;
    o.preview = out.preview;
    o.address = sv.ini.text("vat/etrip_site");
    o.password = efile_password(sv.session, p.ctx(), sv.cred);
    o.browser = [&sv] { return start_browser(sv.ini); };
    return new etrip(p, sv.session, o);
  });
  prog.forms().add_routine(output::names::editinv, [&s](platform::program& p, QWidget* caller) {
    open_bill(p, caller, editinv_steps(s, p.ctx()));
  });
  prog.forms().add_routine(output::names::editpur, [&s](platform::program& p, QWidget* caller) {
    open_bill(p, caller, editpur_steps(s, p.ctx()));
  });
}

}  // namespace vemo::vat::billtools
