#include "gst/forms/register.h"

#include "gst/names.h"
#include "gst/sales/gstpost1.h"

namespace vemo::gst {

void register_names(platform::program& prog, platform::services& sv) {
  (void)prog;
  (void)sv;

  // The sale posting; the mail and the SMS form are opened when registered.
  prog.forms().add_routine(
      names::gstpost1, [&sv](platform::program& p, QWidget* caller, sale_bill* const& bill) {
        post_hooks hooks;
        if (p.forms().has(names::yahoomail))
          hooks.mail = [&p, caller](const sale_mail& m) {
            p.forms().open(names::yahoomail, caller,
                           {m.sender, m.stored_password, m.recipient, m.subject, m.body, "", "4"});
          };
        if (p.forms().has(names::sendsms))
          hooks.sms = [&p, caller] { p.forms().open(names::sendsms, caller, std::string("S")); };
        gstpost1(sv.session, p.ctx(), *bill, hooks);
      });
}

}  // namespace vemo::gst
