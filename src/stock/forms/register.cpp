/*
 * Binds the names other code asks for to factories and routines that all work on one shared
 * session. A form entry builds a new object at each request and returns it as a bare pointer,
 * while a routine entry runs and returns nothing. After its own entries the function passes the
 * same program and services on to the reports and lists parts.
 */
#include "stock/forms/register.h"

#include <QFont>

#include "platform/forms/choice_list.h"
#include "stock/entry/forms/imchl.h"
#include "stock/entry/forms/inlist.h"
#include "stock/entry/forms/itemtrf.h"
#include "stock/entry/forms/printin.h"
#include "stock/entry/forms/stkin.h"
#include "stock/names.h"
#include "stock/lists/forms/register.h"
#include "stock/reports/forms/register.h"
#include "stock/stkshow.h"
#include "stock/stkupdt.h"

namespace vemo::stock {

void register_names(platform::program& prog, platform::services& sv) {
  // The lambdas capture the session itself through this reference, not the local name, so they
  // stay valid after this function returns for as long as the services live.
  table::session& s = sv.session;
  prog.forms().add_routine(names::stkupdt,
                           [&s](platform::program& p, QWidget*) { stkupdt(s, p.msg()); });
  prog.forms().add_form(names::stkin, [&s](platform::program& p) { return new stkin(p, s); });
  prog.forms().add_form(names::imchl,
                        [&s](platform::program& p, std::optional<entry::challan>& result) {
                          return new imchl(p, s, result);
                        });
  prog.forms().add_form(names::printin,
                        [&s](platform::program& p, const print_vars& vars, long& result) {
                          return new printin(p, s, vars, result);
                        });
  prog.forms().add_form(names::inlist, [&s](platform::program& p, long& result) {
    return new inlist(p, s, result);
  });
  prog.forms().add_form(names::itemtrf, [&s](platform::program& p) { return new itemtrf(p, s); });
  reports::register_names(prog, sv);
  lists::register_names(prog, sv);
  // The stock rows of the voucher shown in voucher entry.
  prog.forms().add_routine(names::stkshow, [&s](platform::program& p, QWidget* caller) {
    // Anything but an exact "Y", a lower-case "y" included, shows nothing.
    if (p.ctx().company.org_stk != "Y") return;
    std::vector<platform::choice> lines;
    for (const std::string& l : stock_lines(s)) lines.push_back({QString::fromStdString(l)});
    platform::choice_list list(p, stock_detail, lines, 0, caller);
    QFont mono("Courier New", 15);
    // If Courier New is not installed, the hint makes Qt look for another typewriter face, so text
    // lined up by character position keeps its columns.
    mono.setStyleHint(QFont::TypeWriter);
    list.list()->setFont(mono);
    list.choose();
  });
}

}  // namespace vemo::stock
