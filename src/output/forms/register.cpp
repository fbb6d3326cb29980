/*
 * Registers the output forms and routines under typed names, so their factories receive checked
 * parameter types instead of a list to unpack. The lambdas hold the session, the services and the
 * host hooks by reference, so `sv` must stay alive as long as the registry can run them.
 */
#include "output/forms/register.h"

#include "output/forms/leaser.h"
#include "output/forms/psf.h"
#include "output/forms/sendmail.h"
#include "output/forms/update.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "output/notices/forms/register_notices.h"

namespace vemo::output {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  table::session& ses = sv.session;
  r.add_form(names::showdet, [&ses](platform::program& p, const int& font_size) {
    return new showdet(p, ses, font_size);
  });
  r.add_form(names::cbdisplay,
             [&ses](platform::program& p) { return new cbdisplay(p, ses); });
  r.add_form(names::display, [&ses](platform::program& p) { return new display(p, ses); });
  r.add_form(names::viewbill, [&ses](platform::program& p) { return new viewbill(p, ses); });
  r.add_form(names::psf, [](platform::program& p, const int& start, int& choice) {
    // Written before the dialog exists, so closing it by the window's box, which sets nothing,
    // gives back `start`. The next two dialogs follow the same rule.
    choice = start;
    return new psf(p, choice);
  });
  r.add_form(names::prnpsf, [](platform::program& p, const int& start, int& choice) {
    choice = start;
    return new prnpsf(p, choice);
  });
  r.add_form(names::actpsf,
             [](platform::program& p, const std::string& start, std::string& choice) {
               choice = start;
               return new actpsf(p, choice);
             });
  r.add_routine(names::leaser, [](platform::program& p, QWidget* caller, const std::string& file) {
    leaser(p, file, caller);
  });
  r.add_routine(names::pdfprn, [](platform::program& p, QWidget*) { pdfprn(p); });
  // The mail composer.
  r.add_form(names::sendmail,
             [&sv](platform::program& p, const mail_fields& f) { return new sendmail(p, sv, f); });
  const platform::host_hooks& host = sv.host;
  // update_settings_from runs once, here at registration, and its result is kept inside the
  // routine. The session and the hooks are references and are used as they stand at the call.
  r.add_routine(names::invupdt,
                [&ses, &host, set = update_settings_from(sv.ini)](
                    platform::program& p, QWidget* caller) { invupdt(p, ses, set, host, caller); });
  // WhatsApp, SMS, envelopes, letter heads, contact, feedback and remote support.
  notices::register_notices(prog, sv);
}

}  // namespace vemo::output
