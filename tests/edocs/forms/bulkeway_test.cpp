// The bulk e-way bill selection form, and its road from the GST module menu, by
// keys offscreen over a sale year.
#include "edocs/eway/forms/bulkeway.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "edocs/eway/forms/chlapi.h"
#include "edocs/eway/forms/ewaychl.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/menu/forms/gstform.h"
#include "gst/menu/steps.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/grid.h"
#include "platform/services.h"
#include "runtime/scripted_messages.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_bulkeway.h"
#include "ui_ewayapi.h"
#include "ui_ewaychl.h"

namespace vemo::edocs {
namespace {

using table::value;
using testing::key;
using testing::typed;
using testing::when_up;

// Sets up a sale year with two bills on one day, registers the forms of both modules and drives
// them offscreen. The account and transporter rows are chosen so that the tests can see the
// defaults and the sorting.
class bulkeway_form : public ::testing::Test {
 protected:
  bulkeway_form() : cred(platform::credentials::open(y.program)) {
    platform::application::ensure();
    y.account("0100", "BETA METALS", {{"am_gstin", "03AABCR1718E1ZL"}, {"am_pin", "144001"}});
    // Has no GSTIN, which is why its row in the form shows URP.
    y.account("0101", "GAMMA STORES", {{"am_pin", "147001"}});
    y.sale_type("GS", "G", "S");
    const base::date day(2024, 11, 5);
    y.bill("G", 7, day, {{"im_ccode", "0100"}, {"im_pty", "BETA METALS"}, {"im_sltype", "GS"},
                         {"im_pos", "03-Punjab"}, {"im_net_amt", value(base::decimal(1180))}});
    y.bill("G", 8, day, {{"im_ccode", "0101"}, {"im_pty", "GAMMA STORES"}, {"im_sltype", "GS"},
                         {"im_pos", "03-Punjab"}});
    table::area& tpt = y.area("tpt_mast");
    // Added before ALPHA, so a list that begins with ALPHA proves that it is sorted and not in
    // table order.
    tpt.append({{"tpt_name", "ZETA CARRIERS"}, {"tpt_gstin", "03ZZZPZ1234Z1Z5"}});
    tpt.append({{"tpt_name", "ALPHA CARRIERS"}, {"tpt_gstin", "03AAAPA1234A1Z5"}});
    y.s->close_all();
    sv = std::make_unique<platform::services>(*y.s, cred, ini);
    gst::register_names(prog, *sv);
    // The second registration lets the GST menu open the bulk form, which belongs to this module.
    register_names(prog, *sv);
  }
  // Forms still open are deleted while the program and the session they use exist; the members go
  // after this body.
  ~bulkeway_form() override { testing::delete_top_levels<platform::form>(); }
  table::area& eway() { return *y.s->find("eway"); }
  static void settle() {
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
  }

  // Comes first because the members below are built from its context and program folder.
  gst::testing::sale_year y{"edocs_bulkform"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
};

TEST_F(bulkeway_form, from_the_gst_menu_by_keys) {
  bool seen = false;
  // Each when_up is set before the action that brings up its window, because the handler has to be
  // waiting when the window appears. Hence the nesting: menu, then form, then list.
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<bulkeway>([&](bulkeway& b) {
      seen = true;
      EXPECT_EQ(b.windowTitle(), "Generate Bulk Eway Bill Json File");
      EXPECT_EQ(testing::focused(), "dated");
      // Selects the preset date so that the typing replaces it.
      if (auto* e = qobject_cast<QLineEdit*>(testing::keyboard())) e->selectAll();
      QTest::keyClicks(testing::keyboard(), "05/11/2024");
      key(Qt::Key_Tab);
      EXPECT_EQ(testing::focused(), "get_list");
      when_up<platform::choice_list>([&](platform::choice_list& l) {
        EXPECT_EQ(l.windowTitle(), "Invoice List ");
        ASSERT_EQ(l.list()->count(), 2);
        // Moves from the first bill to the second, so the row taken is GAMMA STORES.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);
      settle();
      ASSERT_EQ(eway().count_visible(), 1u);
      eway().go_top();
      EXPECT_EQ(eway().text("pname"), "GAMMA STORES");
      EXPECT_EQ(eway().text("pgstin"), "URP");
      platform::grid* g = b.lines_grid();
      g->setFocus();
      g->setCurrentIndex(g->model()->index(0, 7));  // "Pin Code"
      // Five digits bring the alert; the six typed next are accepted and reach the cursor.
      typed("14700");
      EXPECT_EQ(msg.alerts().back(), "Enter 6 Digit Pin Code of Party");
      typed("147009");
      settle();
      eway().go_top();
      EXPECT_EQ(eway().text("pin"), "147009");
      b.ui().close->setFocus();
      key(Qt::Key_Space);  // "Close"
    });
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_B));
    // Closes the menu if it is still up, so that the open() call below can return.
    if (menu.isVisible()) menu.close();
  });
  prog.forms().open(gst::names::gstform, nullptr);
  // Without this the test would pass even if the form had never come up and no check had run.
  EXPECT_TRUE(seen);
  EXPECT_EQ(eway().count_visible(), 1u);  // the rows stay after the form closed
}

TEST_F(bulkeway_form, the_date_and_the_lists) {
  // The form is opened directly here, so the step that prepares the eway cursor is called by hand.
  gst::bulk_eway_steps(*y.s);
  y.ctx.year.org_end = base::date(2024, 12, 31);  // today is after the year
  bulkeway b(prog, *y.s);
  b.show();
  // The form proposes the last day of the year, not today, when today lies beyond it.
  EXPECT_EQ(b.ui().dated->text(), "31/12/2024");
  EXPECT_EQ(eway().count_visible(), 0u);
  const std::pair<const char*, const char*> dates[] = {
      {"", "Enter Date of Invoice "},
      {"01/01/2025", "Date is Out of Financial Year"},
      {"31/03/2024", "Date is Out of Financial Year"},
  };
  for (const auto& [text, message] : dates) {
    b.ui().dated->setText(text);
    // Returning false is how the form refuses to let the field go; the alert gives the reason.
    EXPECT_FALSE(b.date_left(Qt::Key_Return));
    EXPECT_EQ(msg.alerts().back(), message);
  }
  b.ui().dated->setText("06/11/2024");  // a date without bills: nothing, no message
  const size_t shown = msg.log().size();
  b.get_list();
  EXPECT_EQ(eway().count_visible(), 0u);
  EXPECT_EQ(msg.log().size(), shown);

  b.ui().dated->setText("05/11/2024");
  // The same bill is taken twice: the first time adds a row, the second brings the alert and
  // leaves the count at one.
  for (int twice = 0; twice < 2; ++twice) {
    when_up<platform::choice_list>([](platform::choice_list& l) { l.take(); });
    b.get_list();
  }
  EXPECT_EQ(msg.alerts().back(), "This invoice Already Entered");
  ASSERT_EQ(eway().count_visible(), 1u);

  when_up<platform::choice_list>([](platform::choice_list& l) {
    EXPECT_EQ(l.windowTitle(), "List of  State (if Not In List Press Escape)");
    // Rows count from 0, so row 26 is the 27th state, 27-MAHARASHTRA.
    l.list()->setCurrentRow(26);
    l.take();
  });
  // A "+" typed in the cell opens the list, and the choice is returned as the text to store. Other
  // text, such as 07-DELHI below, passes through without a list.
  EXPECT_EQ(b.cell_stored(0, "pos", "+"), "27-MAHARASHTRA");
  when_up<platform::choice_list>([](platform::choice_list& l) { l.reject(); });
  EXPECT_EQ(b.cell_stored(0, "pos", "+"), "+");  // Esc: the text as typed
  EXPECT_EQ(b.cell_stored(0, "pos", "07-DELHI"), "07-DELHI");
  when_up<platform::choice_list>([](platform::choice_list& l) {
    EXPECT_EQ(l.list()->item(0)->text(), "ALPHA CARRIERS 03AAAPA1234A1Z5");
    l.take();
  });
  EXPECT_EQ(b.cell_stored(0, "tptnm", "+"), "ALPHA CARRIERS");
  eway().go_top();
  // Choosing a transporter fills a second column: the name goes into the edited cell, the GSTIN
  // into tptgstin of the same row.
  EXPECT_EQ(eway().text("tptgstin"), "03AAAPA1234A1Z5");
}

TEST_F(bulkeway_form, the_forms_fit_a_1366_by_728_screen) {
  gst::bulk_eway_steps(*y.s);
  bulkeway b(prog, *y.s);
  // The larger of the size hint and the minimum size, since the form cannot be made smaller than
  // its minimum.
  const QSize own = b.sizeHint().expandedTo(b.minimumSize());
  EXPECT_LE(own.width(), 1366);
  EXPECT_LE(own.height(), 728);
}

}  // namespace
}  // namespace vemo::edocs
