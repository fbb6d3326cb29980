/*
 * Binds names to lambdas that build or launch the masters' windows, so that a window can be opened
 * by name without its class being known. A form's factory returns a new object on each call; a
 * routine runs at once and is handed the calling widget. Nothing opens during registration: the
 * lambdas keep references to the session or the services and use them only when a name is called,
 * so both must outlive the registered entries.
 */
#include "masters/forms/register.h"

#include "common/names.h"
#include "masters/actinfo.h"
#include "masters/forms/actadm.h"
#include "masters/forms/actinfo.h"
#include "masters/forms/act_trf.h"
#include "masters/forms/actadm.h"
#include "masters/forms/actprn.h"
#include "masters/forms/agent_links.h"
#include "masters/forms/agtlist.h"
#include "masters/forms/agtmst.h"
#include "masters/forms/editact.h"
#include "masters/forms/group.h"
#include "masters/forms/gstindet.h"
#include "masters/forms/items.h"
#include "masters/forms/op_bal.h"
#include "masters/itemtools/forms/barcode.h"
#include "masters/itemtools/forms/itemrate.h"
#include "masters/itemtools/forms/itmrate.h"
#include "masters/itemtools/forms/pdfview.h"
#include "masters/itemtools/forms/ptyrate.h"
#include "masters/names.h"
#include "masters/forms/nature.h"
#include "ledger/books/names.h"

namespace vemo::masters {

void register_names(platform::program& prog, platform::services& sv) {
  // `s` is another name for sv.session, so the lambdas that capture it by reference still reach
  // the session after this function has returned.
  table::session& s = sv.session;
  prog.forms().add_form(common::names::actadm,
                        [&s](platform::program& p) { return new actadm(p, s); });
  prog.forms().add_form(common::names::items,
                        [&s](platform::program& p) { return new items(p, s); });
  prog.forms().add_form(common::names::group,
                        [&s](platform::program& p) { return new group(p, s); });
  // The nature chooser, for the lists that choose a nature.
  prog.forms().add_routine(
      ledger::books::names::nature,
      [](platform::program& p, QWidget* caller,
         const std::string& code) -> std::optional<ledger::books::names::nature_choice> {
        // The chooser may give no answer, and that goes back to the caller as nullopt, distinct
        // from a chosen nature. Code and name are copied into strings of their own, so the result
        // does not depend on `n`.
        const auto n = choose_nature(p, code, caller);
        if (!n) return std::nullopt;
        return ledger::books::names::nature_choice{std::string(n->code), std::string(n->name)};
      });
  // The quick edit.
  prog.forms().add_form(common::names::editact,
                        [&s](platform::program& p) { return new editact(p, s); });
  // The other information of the account master's working copy, and the
  // search pages opened in the default browser (addresses are settings).
  prog.forms().add_routine(names::actinfo, [&s](platform::program& p, QWidget* caller) {
    // The cast tests the caller: for a window that is not the account master, or for no caller, it
    // gives null and the name does nothing. Otherwise the dialog is handed that master's own
    // working copy through work().
    if (auto* m = qobject_cast<actadm*>(caller)) actinfo(p, s, m->work(), caller).launch();
  });
  // Both search pages differ only in the query key and the setting that holds the address. `key`
  // and `page` are captured by value because the loop variables are gone by the time the routine
  // runs.
  for (auto [n, key, page] : {std::tuple{names::tinverfy, "tin", "gstin_search/tin_page"},
                              std::tuple{names::gstverify, "gstin", "gstin_search/verify_page"}})
    prog.forms().add_routine(n,
                             [&sv, key, page](platform::program&, QWidget*, const std::string& v) {
                               // The setting is read at each call, so a changed address is used
                               // without registering again. An empty result opens no browser.
                               const std::string address = web_address(sv.ini.text(page), key, v);
                               if (!address.empty()) sv.host.open_url(address);
                             });
  // The GSTIN lookup.
  prog.forms().add_routine(
      names::getgstin, [&sv](platform::program& p, QWidget* caller) { getgstin(p, sv, caller); });
  // Opening balances and the account code transfer.
  prog.forms().add_form(names::op_bal, [&s](platform::program& p) { return new op_bal(p, s); });
  prog.forms().add_form(names::opform, [&s](platform::program& p) { return new opform(p, s); });
  prog.forms().add_form(names::act_trf, [&s](platform::program& p) { return new act_trf(p, s); });
  // Agent links and party credit limits.
  prog.forms().add_form(names::agtlink, [&s](platform::program& p) { return new agtlink(p, s); });
  prog.forms().add_form(names::ptylimit, [&s](platform::program& p) { return new ptylimit(p, s); });
  // The account list print.
  prog.forms().add_form(names::actprn, [&s](platform::program& p) { return new actprn(p, s); });
  // The agent master.
  prog.forms().add_form(common::names::agtmst,
                        [&s](platform::program& p) { return new agtmst(p, s); });
  // The agent list print and the canteen member list.
  prog.forms().add_form(names::agtlist, [&s](platform::program& p) { return new agtlist(p, s); });
  prog.forms().add_form(names::qmclist, [&s](platform::program& p) {
    // The date is taken when the form is made, not at registration, so a program left running past
    // midnight still starts the list with the current day.
    return new qmclist(p, s, base::date::today());
  });
  // The item tools: the rate grid, the party-wise rates and the stickers.
  prog.forms().add_form(names::itemrate,
                        [&s](platform::program& p) { return new itemtools::itemrate(p, s); });
  prog.forms().add_form(names::ptyrate,
                        [&s](platform::program& p) { return new itemtools::ptyrate(p, s); });
  prog.forms().add_form(names::barcode,
                        [&s](platform::program& p) { return new itemtools::barcode(p, s); });
  prog.forms().add_form(names::itmrate,
                        [&s](platform::program& p) { return new itemtools::itmrate(p, s); });
  // Needs the message service and the host instead of the session, so it captures `sv`; `which` is
  // passed on unchanged and the caller is ignored.
  prog.forms().add_routine(names::pdfview,
                           [&sv](platform::program& p, QWidget*, const std::string& which) {
                             itemtools::pdfview(p.msg(), sv.host, which);
                           });
}

}  // namespace vemo::masters
