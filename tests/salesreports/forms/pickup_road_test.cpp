// The route-wise pick-up report from the billing menu's "Billing Module" page,
// keys only, through the real windows: the route popup, the day's table and
// the note of the bills left out.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/pickup.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"

namespace vemo::salesreports::analysis {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Walks the route-wise pick-up report from the billing menu's second page: the form, the route
// popup, the preview and the messages. The fixture fills one day with two bills more than the
// report takes, so a single run shows both the table and the note about the rest. Handlers are
// queued with when_modal, and answers to messages with msg.answer, before the key press that needs
// them.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }

// The one date shared by the bills and the period typed into the form, which must agree for the
// report to find anything.
const base::date day(2024, 5, 2);

class pickup_road : public startup::testing::billing_test {
 protected:
  pickup_road() : billing_test() {
    s->close_all();
    auto& agt = s->use("agtmst", "fill_agt");
    // The codes run against the names on purpose of the popup check: by name EAST ROUTE comes
    // first though its code is 0002, and the bills carry that code.
    for (auto [c, n] : {std::pair{"0001", "NORTH ROUTE"}, {"0002", "EAST ROUTE"}})
      agt.append({{"agt_code", value(c)}, {"agt_name", value(n)}});
    s->use("actmst", "fill_act").append({{"am_code", value("0101")}, {"am_name", value("RAM")}});
    s->use("items", "fill_items")
        .append({{"item_code", value("I001")}, {"item_desc", value("WHEAT")}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    for (int n = 1; n <= 42; ++n) {  // 42 bills of EAST ROUTE, one bag each
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(n)},
                 {"im_date", value(day)},
                 {"im_ccode", value("0101")},
                 {"im_agcode", value("0002")}});
      bd.append({{"id_vr", value("S")},
                 {"id_num", value(n)},
                 {"id_date", value(day)},
                 {"id_ccode", value("0101")},
                 {"id_icode", value("I001")},
                 {"id_bags", value(decimal(1))}});
    }
    // Closed after filling, so the form opens the tables by its own route.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // Closes leftover windows before clearing the drive root and layout folder, which would
  // otherwise stay set for the next test.
  ~pickup_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
};

TEST_F(pickup_road, the_days_table_of_a_route_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<pickup_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Route Wise Pickup Report");
    EXPECT_LE(f->frameGeometry().width(), 1366);
    EXPECT_LE(f->frameGeometry().height(), 768);
    // No preview without a route; the choice of one below turns the button on.
    EXPECT_FALSE(f->preview()->isEnabled());
    EXPECT_TRUE(f->item_party->isChecked());
    EXPECT_TRUE(f->legal->isChecked());
    f->from()->setText("02/05/2024");
    f->to()->setText("02/05/2024");
    bool routes = false;
    when_modal([&](QWidget*) {  // the agents by name: EAST ROUTE first
      routes = true;
      key(Qt::Key_Return);
    });
    alt(Qt::Key_S);
    ASSERT_TRUE(routes);
    EXPECT_EQ(f->route()->text(), "EAST ROUTE");
    ASSERT_TRUE(f->preview()->isEnabled());
    f->party_item->setChecked(true);
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      previewed = true;
      p->close();
    });
    // Queued before Alt+P, as the note of the left-out bills is shown within that key press and
    // needs an answer for the run to go on.
    msg.answer(runtime::choice::ok);
    alt(Qt::Key_P);
    ASSERT_TRUE(previewed);
    table::area& t = *s->find("tmppick");
    // The 42 bills share one item, so the table has one row, with the bags summed over the bills.
    ASSERT_EQ(t.reccount(), 1u);
    t.go_top();
    EXPECT_EQ(t.text("iname"), "WHEAT");
    // One bag from each of the first 40 bills. The other 2 of the 42 are not in the sum but are
    // counted in the message checked below.
    EXPECT_EQ(t.number("netbag").to_ll(), 40);
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, "2 Bill(s) after the 40th left out of this report");
    // Two days: refused, nothing run.
    f->to()->setText("03/05/2024");
    msg.answer(runtime::choice::ok);
    alt(Qt::Key_P);
    // From 2 May to 3 May is already too long, so the report takes a single day. No preview
    // handler is queued here, since the refusal comes before any preview.
    EXPECT_EQ(msg.log().back().text, "Day Gap Not Exceed Then 1 days");
    ran = true;
    key(Qt::Key_Escape);
  });
  // Opens the form straight from the page, with no popup of reports between, so the handler above
  // meets the form itself.
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  ASSERT_TRUE(ran);
}

}  // namespace
}  // namespace vemo::salesreports::analysis
