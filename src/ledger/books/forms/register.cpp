#include "ledger/books/forms/register.h"

#include "ledger/books/act_new.h"
#include "ledger/books/forms/act_mon.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/books/forms/anyact.h"
#include "ledger/books/forms/bactstat.h"
#include "ledger/books/forms/cashrpt.h"
#include "ledger/books/forms/cb.h"
#include "ledger/books/forms/chqreg.h"
#include "ledger/books/forms/lastlst.h"
#include "ledger/books/forms/ledger.h"
#include "ledger/books/forms/mulstat.h"
#include "ledger/books/forms/mulyear.h"
#include "ledger/books/forms/quickac.h"
#include "ledger/books/forms/recon.h"
#include "ledger/books/forms/recstat.h"
#include "ledger/books/forms/reg_options.h"
#include "ledger/books/names.h"

namespace vemo::ledger::books {

void register_names(platform::program& prog, platform::services& sv) {
  auto& r = prog.forms();
  r.add_form(names::cb, [&sv](platform::program& p) { return new cb(p, sv); });
  r.add_form(names::cashrpt, [&sv](platform::program& p) { return new cashrpt(p, sv); });
  r.add_routine(names::cbrpt,
                [&sv](platform::program& p, QWidget* caller) { run_cbrpt(p, sv, caller); });
  r.add_form(names::recon, [&sv](platform::program& p) { return new recon(p, sv); });
  r.add_form(names::recstat, [&sv](platform::program& p, const names::recon_account& a) {
    return new recstat(p, sv, a);
  });
  r.add_form(names::chqreg, [&sv](platform::program& p) { return new chqreg(p, sv); });
  r.add_form(names::ledger, [&sv](platform::program& p) { return new ledger(p, sv); });
  table::session& s = sv.session;
  r.add_form(names::actdet, [&s](platform::program& p, const names::account_period& a) {
    return new actdet(p, s, a);
  });
  r.add_routine(names::vtmod, [](platform::program&, QWidget*) { vtmod(); });
  r.add_form(names::act_stat, [&s](platform::program& p) { return new act_stat(p, s); });
  r.add_form(names::act_mon, [&s](platform::program& p) { return new act_mon(p, s); });
  r.add_form(names::mulyear, [&s](platform::program& p, const names::year_look& y) {
    return new mulyear(p, s, y);
  });
  r.add_form(names::sl_reg,
             [](platform::program& p) { return new reg_options(p, reg_options::kind::sale); });
  r.add_form(names::pb_reg,
             [](platform::program& p) { return new reg_options(p, reg_options::kind::purchase); });
  r.add_form(names::bactstat, [&s](platform::program& p) { return new bactstat(p, s); });
  r.add_form(names::mulstat, [&s](platform::program& p, const names::statement_account& a) {
    return new mulstat(p, s, a);
  });
  r.add_form(names::quickac, [&s](platform::program& p) { return new quickac(p, s); });
  r.add_form(names::anyact, [&s](platform::program& p) { return new anyact(p, s); });
  r.add_form(names::lastlst, [&s](platform::program& p, const std::string& start) {
    return new lastlst(p, s, start);
  });
}

}  // namespace vemo::ledger::books
