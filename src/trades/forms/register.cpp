/*
 * Binds form names to factories in the program's form registry, so a form is constructed only when
 * its factory is called. The factories capture the session, and those of the lists and pass prints
 * the services as well, by reference, so both must stay alive as long as a factory can run. One
 * class may serve several names, told apart by a constructor argument: a bool for the passes, pass
 * prints and asset lists, a `member` value for the mill lists. Report forms receive their PDF,
 * preview and show actions from one helper, called anew for each form.
 */
#include "trades/forms/register.h"

#include <QUrl>

#include "platform/forms/registry.h"
#include "platform/forms/report_paint.h"
#include "orders/names.h"
#include "startup/names.h"
#include "trades/assets/forms/asset.h"
#include "trades/assets/forms/asset_report.h"
#include "trades/mfg/forms/jobiss.h"
#include "trades/mfg/forms/mfgsetup.h"
#include "trades/mill/forms/gatepass.h"
#include "trades/mill/forms/gateprn.h"
#include "trades/mill/forms/masters.h"
#include "trades/mill/forms/mill_list.h"
#include "trades/mill/forms/milling.h"
#include "trades/names.h"

namespace vemo::trades {

namespace {

output::report_outputs outputs(platform::services& sv) {
  output::report_outputs out;
  out.pdf = [](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.preview = [](const platform::report_document& d, const std::string& title) {
    platform::preview_report(d, title);
  };
  out.show = [&sv](const std::string& f) {
    // The opener is looked up when a file is shown, not when the form is made; with no opener set
    // the call does nothing. It is handed a file URL, not the bare path.
    if (sv.host.open_url)
      sv.host.open_url(QUrl::fromLocalFile(QString::fromStdString(f)).toString().toStdString());
  };
  return out;
}

}  // namespace

void register_names(platform::program& prog, platform::services& sv) {
  namespace sn = startup::names;
  using namespace mill;
  table::session& s = sv.session;
  auto& r = prog.forms();
  r.add_form(sn::jobmst, [&s](platform::program& p) { return new jobmst(p, s); });
  r.add_form(sn::jobsetup, [&s](platform::program& p) { return new jobsetup(p, s); });
  r.add_form(sn::gatein, [&s](platform::program& p) {
    // The session's tables are closed before the constructor runs, so the order of these two lines
    // matters: closing afterwards would take away what the form has just opened.
    s.close_all();
    return new gatepass(p, s, false);
  });
  r.add_form(sn::gateout, [&s](platform::program& p) {
    s.close_all();
    return new gatepass(p, s, true);
  });
  r.add_form(sn::milling, [&s](platform::program& p) {
    s.close_all();
    return new milling(p, s);
  });
  r.add_form(names::gtinlist, [&s, &sv](platform::program& p) {
    return new mill_list(p, s, member::gtinlist, outputs(sv));
  });
  r.add_form(names::gtotlist, [&s, &sv](platform::program& p) {
    return new mill_list(p, s, member::gtotlist, outputs(sv));
  });
  r.add_form(names::millreg, [&s, &sv](platform::program& p) {
    return new mill_list(p, s, member::millreg, outputs(sv));
  });
  r.add_form(names::gateprn1,
             [&s, &sv](platform::program& p) { return new gateprn(p, s, false, outputs(sv)); });
  r.add_form(names::gateprn2,
             [&s, &sv](platform::program& p) { return new gateprn(p, s, true, outputs(sv)); });
  r.add_form(sn::asset, [&s](platform::program& p) { return new assets::asset(p, s); });
  r.add_form(names::asslist, [&s, &sv](platform::program& p) {
    return new assets::asset_report(p, s, false, outputs(sv));
  });
  r.add_form(names::asstock, [&s, &sv](platform::program& p) {
    return new assets::asset_report(p, s, true, outputs(sv));
  });
  r.add_form(sn::mfgsetup, [&s](platform::program& p) { return new mfg::mfgsetup(p, s); });
  r.add_form(orders::names::jobiss, [&s](platform::program& p) { return new mfg::jobiss(p, s); });
}

}  // namespace vemo::trades
