#include "ledger/books/forms/register.h"

#include "ledger/books/act_new.h"
#include "ledger/books/forms/act_mon.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/books/forms/cashrpt.h"
#include "ledger/books/forms/cb.h"
#include "ledger/books/forms/chqreg.h"
#include "ledger/books/forms/delay.h"
#include "ledger/books/forms/inttchart.h"
#include "ledger/books/forms/inttlgr.h"
#include "ledger/books/forms/ledger.h"
#include "ledger/books/forms/ltr_head.h"
#include "ledger/books/forms/mulyear.h"
#include "ledger/books/forms/payrec.h"
#include "ledger/books/forms/recon.h"
#include "ledger/books/forms/recstat.h"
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
  r.add_form(names::payrec,
             [&s](platform::program& p) { return new payrec(p, s, bills_side::receivable); });
  r.add_form(names::payable,
             [&s](platform::program& p) { return new payrec(p, s, bills_side::payable); });
  r.add_form(names::ltr_head, [&s](platform::program& p, const names::letter_run& l) {
    return new ltr_head(p, s, l);
  });
  r.add_form(names::delay, [&s](platform::program& p) { return new delay(p, s); });
  r.add_form(names::inttlgr, [&sv](platform::program& p) { return new inttlgr(p, sv); });
  r.add_form(names::inttchart, [&sv](platform::program& p) { return new inttchart(p, sv); });
}

}  // namespace vemo::ledger::books
