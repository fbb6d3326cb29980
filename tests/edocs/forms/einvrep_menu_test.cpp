// The billing menu's "List of E-Invoice & Eway" opens the e-invoice list, by keys.
#include "../../startup/forms/billing_fixture.h"
#include "edocs/forms/register.h"
#include "edocs/list/forms/einvrep.h"
#include "startup/billing/forms/invoice.h"
#include "ui_invoice.h"

namespace vemo::startup {
namespace {

class einvrep_menu : public testing::billing_test {};

TEST_F(einvrep_menu, the_billing_menu_opens_the_list) {
  // Registered before the menu form is used, since the menu reaches the list by name.
  edocs::register_names(prog, program_sv);
  invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().einvrep->isEnabled());
  m.ui().einvrep->setFocus();
  // Set inside the callback, so the test fails if the list never opens and its checks never run.
  bool opened = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<edocs::einvrep_form*>(w);
    ASSERT_NE(f, nullptr);
    opened = true;
    ASSERT_NE(s->find("billmst")->current_order(), nullptr);
    // Read while the list is still open, with billmst on this order.
    EXPECT_EQ(s->find("billmst")->current_order()->name(), "imvrnum");
    // Escape closes the list, so the key press below can return.
    QTest::keyClick(f, Qt::Key_Escape);
  });
  press(m, Qt::Key_Return);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(msg.alerts().empty());
}

}  // namespace
}  // namespace vemo::startup
