// The sales reports' forms fit a 1366x768 screen, with room for the task bar.
#include <gtest/gtest.h>

#include <QLayout>

#include "../../stock/lists/lists_year.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "salesreports/analysis/forms/ptysale.h"
#include "salesreports/sale/forms/beatday.h"
#include "salesreports/sale/forms/billwise.h"
#include "salesreports/sale/forms/itmlist.h"
#include "salesreports/sale/forms/monthly.h"
#include "salesreports/sale/forms/townsale.h"
#include "salesreports/analysis/forms/claimrep.h"
#include "salesreports/analysis/forms/pitlist1.h"
#include "salesreports/analysis/forms/ptyndisc.h"
#include "salesreports/analysis/forms/tdrep.h"
#include "salesreports/sale/forms/discrep.h"
#include "salesreports/sale/forms/pitlist.h"
#include "support/modal.h"
#include "salesreports/analysis/forms/members.h"
#include "salesreports/sale/forms/itmplist.h"
#include "salesreports/sale/forms/itmslpr.h"
#include "salesreports/sale/forms/workbooks.h"
#include "salesreports/analysis/forms/profit.h"
#include "salesreports/analysis/forms/air4.h"
#include "salesreports/analysis/forms/despatch.h"
#include "salesreports/sale/forms/exmpsale.h"

namespace vemo::salesreports {
namespace {

using namespace vemo::testing;

// Constructs the sales and analysis report forms over one year of test data and compares the size
// each asks for with the screen. The forms are built but not shown, so the check rests on Qt's
// size hints and needs no key presses. They share one program object and one set of tables, and
// stay together in a list until the loop at the end has measured them. A further form comes under
// the check by being added to that list.
TEST(fit, the_report_forms_fit_the_screen) {
  // Qt aborts when a widget is constructed without an application object, so this call must stay
  // ahead of the forms.
  platform::application::ensure();
  lists_year y("sales_fit");
  runtime::scripted_messages msg;
  platform::program prog(y.ctx, msg);
  // Owns the forms. Being declared after prog, the year and the messages, it is destroyed before
  // them, so no form outlives the objects it was given.
  std::vector<std::unique_ptr<platform::form>> forms;
  forms.emplace_back(new sale::itmlist_form(prog, *y.s, {}));
  for (auto k : {sale::monthly::monlisti, sale::monthly::monpamt, sale::monthly::monlist,
                 sale::monthly::monpqty})
    forms.emplace_back(new sale::monthly_form(prog, *y.s, {}, k));
  forms.emplace_back(new sale::billwise_form(prog, *y.s, {}, sale::billitem_member()));
  forms.emplace_back(new sale::billwise_form(prog, *y.s, {}, sale::salewgt_member()));
  forms.emplace_back(new sale::town_form(prog, *y.s, {}, sale::town_report::citysale));
  forms.emplace_back(new sale::town_form(prog, *y.s, {}, sale::town_report::statsale));
  forms.emplace_back(new sale::beatwise_form(prog, *y.s, {}));
  forms.emplace_back(new sale::daysale_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::ptysale_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::ptyqty_form(prog, *y.s, {}));
  forms.emplace_back(new sale::pitlist_form(prog, *y.s));
  forms.emplace_back(new sale::discrep_form(prog, *y.s));
  forms.emplace_back(new analysis::ptyndisc_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::tdrep_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::claimrep_form(prog, *y.s));
  for (auto k : {analysis::group_list::sale, analysis::group_list::discount})
    forms.emplace_back(new analysis::pitlist1_form(prog, *y.s, {}, k));
  // The list holds function addresses; member() in the body calls each in turn, which gives the
  // one form class five different set-ups.
  for (auto member : {&analysis::puritem_member, &analysis::billitmp_member,
                      &analysis::claim2_member, &analysis::mrpwise_member,
                      &analysis::ratediff_member})
    forms.emplace_back(new sale::billwise_form(prog, *y.s, {}, member()));
  forms.emplace_back(new analysis::ptyndisc_form(prog, *y.s, {}, analysis::party_report::frtrep));
  forms.emplace_back(new sale::itmplist_form(prog, *y.s, {}));
  forms.emplace_back(new sale::itmslpr_form(prog, *y.s, {}));
  forms.emplace_back(new sale::itmpty_form(prog, *y.s, {}));
  forms.emplace_back(new sale::tracking_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::pfrep_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::itmpf_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::airbill_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::exporep_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::flexrep_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::ptydesp_form(prog, *y.s, {}));
  forms.emplace_back(new analysis::desprep_form(prog, *y.s, {}));
  forms.emplace_back(new sale::exmpsale_form(prog, *y.s, {}));
  forms.emplace_back(new sale::excise_form(prog, *y.s, {}));
  for (auto& f : forms) {
    // Takes the larger of hint and minimum in each direction: a hint of 900x500 with a minimum of
    // 1000x400 gives 1000x500. The hint alone could pass for a form whose minimum is wider than
    // the screen.
    const QSize size = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(size.width(), 1366) << f->windowTitle().toStdString();
    // 728 is the screen's 768 less 40 for the task bar. The window title in the message tells
    // which form is too tall.
    EXPECT_LE(size.height(), 728) << f->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace vemo::salesreports
