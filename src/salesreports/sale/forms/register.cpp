/*
 * Binds report names to factories that build their forms, so the rest of the program can open a
 * report by name without knowing its class. Most factories pass the session and a set of outputs
 * made from the services. Several names share one form class and differ only in a kind, a member
 * description or a flag given to the constructor. The agent reports are added by their own
 * function at the end.
 */
#include "salesreports/sale/forms/register.h"

#include "platform/forms/registry.h"
#include "salesreports/agent/forms/register.h"
#include "salesreports/analysis/forms/claimrep.h"
#include "salesreports/analysis/forms/grpcomp.h"
#include "salesreports/analysis/forms/grpptsum.h"
#include "salesreports/analysis/forms/members.h"
#include "salesreports/analysis/forms/ordersum.h"
#include "salesreports/analysis/forms/pickup.h"
#include "salesreports/analysis/forms/pitlist1.h"
#include "salesreports/analysis/forms/profit.h"
#include "salesreports/analysis/forms/air4.h"
#include "salesreports/analysis/forms/despatch.h"
#include "salesreports/analysis/forms/ptyndisc.h"
#include "salesreports/analysis/forms/ptysale.h"
#include "salesreports/analysis/forms/tdrep.h"
#include "salesreports/names.h"
#include "salesreports/sale/forms/beatday.h"
#include "salesreports/sale/forms/billwise.h"
#include "salesreports/sale/forms/discrep.h"
#include "salesreports/sale/forms/exmpsale.h"
#include "salesreports/sale/forms/itmlist.h"
#include "salesreports/sale/forms/itmplist.h"
#include "salesreports/sale/forms/itmslpr.h"
#include "salesreports/sale/forms/monthly.h"
#include "salesreports/sale/forms/pitlist.h"
#include "salesreports/sale/forms/topsale.h"
#include "salesreports/sale/forms/townsale.h"
#include "salesreports/sale/forms/workbooks.h"
#include "stock/reports/forms/register.h"

namespace vemo::salesreports {

// The factories run long after this function has returned, so they hold references to the services
// and the session, and both must outlive the registry's use of them. Here s is itself a reference
// to sv.session, so [&s] reaches the session and not a local that ends with the call.
void register_names(platform::program& prog, platform::services& sv) {
  table::session& s = sv.session;
  prog.forms().add_form(names::itmlist, [&s, &sv](platform::program& p) {
    return new sale::itmlist_form(p, s, stock::reports::outputs(sv));
  });
  using sale::monthly;
  // One class serves four month-wise reports. The init-capture k = k gives each factory its own
  // copy of the kind; a reference to the loop's binding would dangle once the iteration ends. A
  // new month-wise report needs one more pair here.
  for (auto [n, k] : {std::pair{names::monlisti, monthly::monlisti},
                      {names::monpamt, monthly::monpamt},
                      {names::monlist, monthly::monlist},
                      {names::monpqty, monthly::monpqty}})
    prog.forms().add_form(n, [&s, &sv, k = k](platform::program& p) {
      return new sale::monthly_form(p, s, stock::reports::outputs(sv), k);
    });
  // The table holds function addresses, not results. member() is called inside the factory, so the
  // description of the report is built when the form is opened and not at registration.
  for (auto [n, member] : {std::pair{names::billitem, &sale::billitem_member},
                           {names::salewgt, &sale::salewgt_member}})
    prog.forms().add_form(n, [&s, &sv, member = member](platform::program& p) {
      return new sale::billwise_form(p, s, stock::reports::outputs(sv), member());
    });
  // City and state reports are the same form with a different kind; town_form picks its title, its
  // lists and its layout name from it.
  for (auto [n, k] : {std::pair{names::citysale, sale::town_report::citysale},
                      {names::statsale, sale::town_report::statsale}})
    prog.forms().add_form(n, [&s, &sv, k = k](platform::program& p) {
      return new sale::town_form(p, s, stock::reports::outputs(sv), k);
    });
  // stock::reports::outputs(sv) is evaluated inside the factory, so every form built gets its own
  // outputs object, which its constructor takes over by value or move.
  prog.forms().add_form(names::beatwise, [&s, &sv](platform::program& p) {
    return new sale::beatwise_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::daysale, [&s, &sv](platform::program& p) {
    return new sale::daysale_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::ptysale, [&s, &sv](platform::program& p) {
    return new analysis::ptysale_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::ptyqty, [&s, &sv](platform::program& p) {
    return new analysis::ptyqty_form(p, s, stock::reports::outputs(sv));
  });
  // This factory captures only the session: pitlist_form writes a text file and shows or prints it
  // through the frame helpers, so its constructor takes no report outputs.
  prog.forms().add_form(names::pitlist,
                        [&s](platform::program& p) { return new sale::pitlist_form(p, s); });
  prog.forms().add_form(names::discrep,
                        [&s](platform::program& p) { return new sale::discrep_form(p, s); });
  // No report kind is passed, so the form falls back on its default; the frtrep entry further down
  // builds the same class with an explicit kind.
  prog.forms().add_form(names::ptyndisc, [&s, &sv](platform::program& p) {
    return new analysis::ptyndisc_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::tdrep, [&s, &sv](platform::program& p) {
    return new analysis::tdrep_form(p, s, stock::reports::outputs(sv));
  });
  // No menu opens the claim report; by name it opens the tables it reads first.
  prog.forms().add_form(names::claimrep, [&s](platform::program& p) {
    // The order matters: the tables must be open in the session before the constructor runs, as
    // the form is built on them.
    analysis::open_claim_tables(s);
    return new analysis::claimrep_form(p, s);
  });
  using analysis::group_list;
  // Two names, one form: pitlist1 lists sales and pitlist2 discounts, and the kind captured by
  // value is all that tells them apart.
  for (auto [n, k] : {std::pair{names::pitlist1, group_list::sale},
                      {names::pitlist2, group_list::discount}})
    prog.forms().add_form(n, [&s, &sv, k = k](platform::program& p) {
      return new analysis::pitlist1_form(p, s, stock::reports::outputs(sv), k);
    });
  using sale::top_report;
  // Only two of the three top_report kinds are registered through this loop. The third, grpptsum,
  // is reached through the analysis form registered just after it.
  for (auto [n, k] : {std::pair{names::grpsale, top_report::grpsale},
                      {names::ptytop, top_report::ptytop}})
    prog.forms().add_form(n, [&s, &sv, k = k](platform::program& p) {
      return new sale::top_sale_form(p, s, stock::reports::outputs(sv), k);
    });
  prog.forms().add_form(names::grpptsum, [&s, &sv](platform::program& p) {
    return new analysis::grpptsum_form(p, s, stock::reports::outputs(sv));
  });
  // The same comparison form works by group or by party, chosen by the captured kind.
  for (auto [n, k] : {std::pair{names::grpcomp, analysis::comparison::group},
                      {names::ptycomp, analysis::comparison::party}})
    prog.forms().add_form(n, [&s, &sv, k = k](platform::program& p) {
      return new analysis::grpcomp_form(p, s, stock::reports::outputs(sv), k);
    });
  // These five reports reuse the sale::billwise_form that also serves billitem and salewgt. What
  // sets them apart is the member function alone, so another report of this shape needs a pair
  // here and no new form class.
  for (auto [n, member] : {std::pair{names::puritem, &analysis::puritem_member},
                           {names::billitmp, &analysis::billitmp_member},
                           {names::claim2, &analysis::claim2_member},
                           {names::mrpwise, &analysis::mrpwise_member},
                           {names::ratediff, &analysis::ratediff_member}})
    prog.forms().add_form(n, [&s, &sv, member = member](platform::program& p) {
      return new sale::billwise_form(p, s, stock::reports::outputs(sv), member());
    });
  // Same class as the ptyndisc entry, with the kind given explicitly. Dropping the last argument
  // would still compile and would open the default report under this name.
  prog.forms().add_form(names::frtrep, [&s, &sv](platform::program& p) {
    return new analysis::ptyndisc_form(p, s, stock::reports::outputs(sv),
                                       analysis::party_report::frtrep);
  });
  // Built without the trailing flag. The ordrep entry below passes true to the same constructor,
  // so a change to itmplist_form touches both reports.
  prog.forms().add_form(names::itmplist, [&s, &sv](platform::program& p) {
    return new sale::itmplist_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::itmslpr, [&s, &sv](platform::program& p) {
    return new sale::itmslpr_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::itmpty, [&s, &sv](platform::program& p) {
    return new sale::itmpty_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::tracking, [&s, &sv](platform::program& p) {
    return new sale::tracking_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::pfrep, [&s, &sv](platform::program& p) {
    return new analysis::pfrep_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::itmpf, [&s, &sv](platform::program& p) {
    return new analysis::itmpf_form(p, s, stock::reports::outputs(sv));
  });
  // From here on the entries are one name to one form, except ordrep. Each name needs its own
  // entry, since a form is found by its name alone.
  prog.forms().add_form(names::airbill, [&s, &sv](platform::program& p) {
    return new analysis::airbill_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::exporep, [&s, &sv](platform::program& p) {
    return new analysis::exporep_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::flexrep, [&s, &sv](platform::program& p) {
    return new analysis::flexrep_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::ptydesp, [&s, &sv](platform::program& p) {
    return new analysis::ptydesp_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::desprep, [&s, &sv](platform::program& p) {
    return new analysis::desprep_form(p, s, stock::reports::outputs(sv));
  });
  // The menu opens the tables these two read before them.
  prog.forms().add_form(names::exmpsale, [&s, &sv](platform::program& p) {
    return new sale::exmpsale_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::excise, [&s, &sv](platform::program& p) {
    return new sale::excise_form(p, s, stock::reports::outputs(sv));
  });
  prog.forms().add_form(names::pickup, [&s, &sv](platform::program& p) {
    return new analysis::pickup_form(p, s, stock::reports::outputs(sv));
  });
  // The trailing true turns itmplist_form into the order report. It stands in for the
  // constructor's last default, so the argument order there must be kept.
  prog.forms().add_form(names::ordrep, [&s, &sv](platform::program& p) {
    return new sale::itmplist_form(p, s, stock::reports::outputs(sv), true);
  });
  prog.forms().add_form(names::ordersum, [&s, &sv](platform::program& p) {
    return new analysis::ordersum_form(p, s, stock::reports::outputs(sv));
  });
  // Hands the same program and services on, so one call to this function registers the agent
  // reports as well, under the same lifetime rule.
  agent::register_names(prog, sv);
}

}  // namespace vemo::salesreports
