// The reports of the VAT billing menu, keys only, through the real windows:
// "Agent Wise Profit" (Tab to it, Space) opens the commission on the bills'
// weight, Alt+S picks the agent, Alt+P previews; "Sale Order Report" opens the
// order report list, Alt+P previews the booked items.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "platform/report_layout.h"
#include "salesreports/agent/forms/agentrep.h"
#include "salesreports/sale/forms/itmplist.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_itmplist.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// The focus widget comes first and the active modal window is the fallback. A failed assertion
// leaves only this helper, not the calling test. Several rounds of events are processed because
// one queued event may post another, such as a focus change after a window opens.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }

// Tab until `target` has the focus, then Space.
void tab_to_and_press(QWidget* target) {
  // At most 80 Tabs, so a button that cannot be reached fails the assertion instead of looping for
  // ever.
  for (int n = 0; n < 80 && QApplication::focusWidget() != target; ++n) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), target);
  key(Qt::Key_Space);
}

// Call it before the key that opens the preview, since that key blocks until the dialog is closed
// here. The flag is held by reference and must outlive the preview; it stays false if no dialog
// comes up.
void preview_closed(bool& seen) {
  when_modal([&seen](QWidget* p) {
    EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
    seen = true;
    p->close();
  });
}

// Fills the year with one party, one item, two agents, one bill and one sale order, chosen so that
// each report has a result that can be worked out by hand.
class vat_reports_road : public startup::testing::billing_test {
 protected:
  vat_reports_road() {
    s->close_all();
    auto& agt = data::use_indexed(*s, "agtmst", "fill_agt");
    agt.append({{"agt_code", value("0001")}, {"agt_name", value("NORTH ROUTE")}});
    // The names sort in the opposite order to the codes: EAST ROUTE is 0002. Picking the first
    // line of a list sorted by name therefore gives 0002, and a list sorted by code would give
    // 0001. Only this agent has a rate.
    agt.append({{"agt_code", value("0002")},
                {"agt_name", value("EAST ROUTE")},
                {"agt_intt", value(decimal::val("12.5"))}});
    data::use_indexed(*s, "actmst", "fill_act")
        .append(
            {{"am_code", value("0101")}, {"am_name", value("RAM")}, {"am_town", value("AGRA")}});
    data::use_indexed(*s, "items", "fill_items")
        .append({{"item_code", value("I001")}, {"item_desc", value("WHEAT")}});
    auto& bm = data::use_indexed(*s, "billmst", "fill_bm");
    // The weight of 2500 and the net of 5000 differ, so the commission shows which of them it was
    // worked on.
    bm.append({{"im_vr", value("S")},
               {"im_num", value(1)},
               {"im_date", value(base::date(2024, 5, 2))},
               {"im_ccode", value("0101")},
               {"im_agcode", value("0002")},
               {"im_net_amt", value(decimal(5000))},
               {"im_wgt", value(decimal(2500))}});
    data::use_indexed(*s, "billdata", "fill_bd")
        .append({{"id_vr", value("S")},
                 {"id_num", value(1)},
                 {"id_date", value(base::date(2024, 5, 2))},
                 {"id_ccode", value("0101")},
                 {"id_icode", value("I001")},
                 {"id_qty", value(decimal(25))},
                 {"id_rate", value(decimal(200))}});
    // The order's 10 % discount stands in the header, while the line below carries the full 400.
    data::use_indexed(*s, "somst", "fill_so")
        .append({{"im_vr", value("S")},
                 {"im_num", value(1)},
                 {"im_date", value(base::date(2024, 5, 3))},
                 {"im_ccode", value("0101")},
                 {"im_disc1", value(decimal(10))}});
    data::use_indexed(*s, "sodata", "fill_sd")
        .append({{"id_vr", value("S")},
                 {"id_num", value(1)},
                 {"id_date", value(base::date(2024, 5, 3))},
                 {"id_ccode", value("0101")},
                 {"id_icode", value("I001")},
                 {"id_qty", value(decimal(4))},
                 {"id_amt", value(decimal(400))}});
    // The tables opened for filling are closed, so that the forms open them for themselves.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    salesreports::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~vat_reports_road() override {
    vemo::testing::close_top_levels();
    // The layouts folder is set for the whole process and is cleared again for the tests that
    // follow.
    platform::set_installed_layouts({});
  }
};

TEST_F(vat_reports_road, agent_wise_profit_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  // Set only after the last check in the innermost handler. A failed assertion there leaves just
  // the handler, and a window that never opens skips it; either way this stays false.
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    when_modal_as<salesreports::agent::agtcomm_form>([&](salesreports::agent::agtcomm_form* f) {
      EXPECT_EQ(f->windowTitle(), "Agent Commision Report");
      // The form must fit a screen of 1366 by 768 pixels, its frame included.
      EXPECT_LE(f->frameGeometry().width(), 1366);
      EXPECT_LE(f->frameGeometry().height(), 768);
      EXPECT_EQ(f->choice(), 2);
      f->from()->setText("01/05/2024");
      f->to()->setText("31/05/2024");
      bool agents = false;
      // Set before Alt+S, which returns only when the agent list has closed. Enter takes the line
      // the list opens on.
      when_modal([&](QWidget*) {  // by name: EAST ROUTE first
        agents = true;
        key(Qt::Key_Return);
      });
      alt(Qt::Key_S);
      ASSERT_TRUE(agents);
      EXPECT_EQ(f->choice(), 1);
      EXPECT_EQ(f->agtcode(), "0002");
      bool previewed = false;
      preview_closed(previewed);
      alt(Qt::Key_P);
      ASSERT_TRUE(previewed);
      table::area& t = *s->find("tmpcomm");
      // One bill gives two rows: the party with its town and the commission, then the item.
      ASSERT_EQ(t.reccount(), 2u);
      t.go_top();
      EXPECT_EQ(t.text("pname"), "RAM AGRA");
      // 12.5 % of the weight of 2500 is 312.5, carried as 313; on the net of 5000 it would have
      // been 625.
      EXPECT_EQ(t.number("camt").to_ll(), 313);
      t.skip();
      EXPECT_EQ(t.text("desc").substr(0, 5), "WHEAT");
      drove = true;
      key(Qt::Key_Escape);
    });
    tab_to_and_press(menu->ui().agtprofit);
    // Closes the menu, so that the Alt+A which opened it can return to the test.
    key(Qt::Key_Escape);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

TEST_F(vat_reports_road, sale_order_report_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    when_modal_as<salesreports::sale::itmplist_form>([&](salesreports::sale::itmplist_form* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "Order Report List");
      EXPECT_LE(f->frameGeometry().width(), 1366);
      EXPECT_LE(f->frameGeometry().height(), 768);
      EXPECT_TRUE(u.alpha->isChecked());
      EXPECT_TRUE(f->add_tax()->isVisible());
      u.from->setText("01/04/2024");
      u.to->setText("31/05/2024");
      bool previewed = false;
      preview_closed(previewed);
      // Makes the form the active window before the key is sent, so that Alt+P reaches its button.
      f->activateWindow();
      QApplication::processEvents();
      alt(Qt::Key_P);
      ASSERT_TRUE(previewed);
      table::area& t = *s->find("itemlst");
      ASSERT_EQ(t.reccount(), 1u);
      t.go_top();
      EXPECT_EQ(t.text("itemnm"), "WHEAT");
      EXPECT_EQ(t.number("itemqty").to_ll(), 4);
      // The 400 of the line less the order's 10 % discount is 360, so the report must take the
      // discount from the order's header.
      EXPECT_EQ(t.number("itemamt").to_ll(), 360);
      drove = true;
      key(Qt::Key_Escape);
    });
    tab_to_and_press(menu->ui().orderrep);
    key(Qt::Key_Escape);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
