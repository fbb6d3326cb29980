// What the invoice form's side buttons and keys open around its bill.
#include <gtest/gtest.h>

#include <QTest>

#include "base/text.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/names.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/hundiltr.h"
#include "gst/side/forms/register_side.h"
#include "output/names.h"
#include "gst/side/forms/retinv.h"
#include "platform/forms/application.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_gstinv.h"
#include "ui_retinv.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Shows the invoice form on bill G 12 and checks what its side buttons and shortcut keys open. A
// test leaves a when_modal callback for a dialog, or registers a recording routine in place of a
// form, before it presses the key or clicks. Previews are not shown but kept in previewed and
// docs. Tests that change the setup or the sale type build a new form before they look at its
// buttons.
class invoice_hooks : public ::testing::Test {
 protected:
  invoice_hooks() {
    platform::application::ensure();
    register_side(prog, *y.s,
                  {[this](const platform::report_document& doc, const std::string& title) {
                    previewed.push_back(title);
                    docs.push_back(doc);
                  }});
    y.account("0100", "LOCAL DEALER");
    y.printset({{"hundi", "Y"}});
    y.bill("G", 12, date(2024, 8, 5),
           {{"im_ccode", "0100"},
            {"im_retdt", date(2024, 8, 9)},
            {"im_net_amt", value(decimal(118))}});
    table::area& bm = y.area("billmst");
    data::set_order(bm, "imvrnum");
    // The bill has to be current in billmst, and the line cursor made, before the form is built.
    bm.go_bottom();
    create_tmpbill(*y.s, sale_layout_of("G"));
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
    // Detail off: the bill is shown without its lines, which the HSN check and the packing list
    // test rely on.
    y.ctx.doc.showdet = 0;
    inv = std::make_unique<gstinv>(prog, *y.s, 0);
    inv->show();
    inv->activateWindow();
    // Qt delivers shortcuts to the active window only, so the keys sent later would be lost
    // without this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(inv.get()));
  }
  ~invoice_hooks() override {
    // The form goes first, while prog and the year it was given are still alive.
    inv.reset();
    vemo::testing::close_top_levels();
  }

  testing::sale_year y{"gst_side_hooks"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  std::unique_ptr<gstinv> inv;
  std::vector<std::string> previewed;
  // Filled together with previewed: the same index gives a document and its title.
  std::vector<platform::report_document> docs;
};

TEST_F(invoice_hooks, keys_and_buttons_open_the_side_forms_on_the_bill) {
  // Ctrl+R: the goods return, warned of the earlier one.
  bool returned = false;
  // Sets a flag as well, because the checks inside would simply not run if no dialog came up.
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<retinv*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ui().dated->text(), "05/08/2024");
    returned = true;
    f->ui().exit->click();
  });
  // Sent to the widget with the focus, as a real key press would be, or to the form itself when
  // none has it.
  QTest::keyClick(inv->focusWidget() ? inv->focusWidget() : inv.get(), Qt::Key_R,
                  Qt::ControlModifier);
  EXPECT_TRUE(returned);
  ASSERT_FALSE(msg.alerts().empty());
  // The earlier return is known from im_retdt of the bill, 9 August 2024; the warning is the first
  // alert of the test.
  EXPECT_EQ(msg.alerts().front(),
            "GOODS RETURN VOUCHER ALREADY POSTED ON DT 09/08/2024|PLEASE CHECK");

  // Alt+H: the hundi and bank letters.
  bool letters = false;
  when_modal([&](QWidget* w) {
    // The cast is kept as a flag and not asserted, so the window is closed whatever its class and
    // the key press can return.
    letters = dynamic_cast<hundiltr*>(w) != nullptr;
    w->close();
  });
  ASSERT_TRUE(inv->ui().btnhundi->isEnabled());
  QTest::keyClick(inv->focusWidget() ? inv->focusWidget() : inv.get(), Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(letters);

  // Check Valid HSN on a bill shown without its lines: nothing to check.
  y.area("hsn_sac").append({{"hsn_code", "9608"}});
  msg.answer(runtime::choice::ok);
  ASSERT_TRUE(inv->ui().checkhsn->isEnabled());
  inv->ui().checkhsn->click();
  EXPECT_EQ(msg.log().back().text, "All HSN OK");

  // The challan import outside Add.
  msg.answer(runtime::choice::ok);
  // The button stays enabled outside Add; the refusal comes as a message after the click.
  ASSERT_TRUE(inv->ui().chlimport->isEnabled());
  inv->ui().chlimport->click();
  EXPECT_EQ(msg.log().back().text, "This Option Run Only Add Invoice Not In Modify");
}

TEST_F(invoice_hooks, send_sms_and_the_whatsapp_picture_on_the_bill_shown) {
  std::vector<std::string> opened;
  // These three routines replace the real targets and note their calls in opened, so the test
  // needs no message or picture to be sent.
  prog.forms().add_routine(output::names::sendsms,
                           [&](platform::program&, QWidget*, const std::string& kind) {
                             opened.push_back("sendsms " + kind);
                           });
  prog.forms().add_routine(names::gprint1, [&](platform::program& p, QWidget*) {
    // Records the sendwhat switch at the moment of the call: the whatsapp button has to set it
    // before it opens the print.
    opened.push_back(std::string("gprint1 ") + (p.ctx().output.sendwhat ? "whatsapp" : "plain"));
  });
  prog.forms().add_routine(output::names::watset,
                           [&](platform::program&, QWidget*) { opened.push_back("watset"); });
  table::area& setup = y.area("setup");
  setup.go_top();
  // The replace below needs a record to write to, and the table may have none.
  if (setup.eof()) setup.append_blank();
  setup.replace("sendsms", value("Y"));
  // The new form is built before the old one is destroyed, so for a moment both exist.
  inv = std::make_unique<gstinv>(prog, *y.s, 0);
  inv->show();
  auto& u = inv->ui();
  ASSERT_TRUE(u.sendsms->isEnabled());
  u.sendsms->click();
  ASSERT_TRUE(u.whatsapp->isEnabled());
  u.whatsapp->click();
  // The signal is emitted directly in place of a right click on the button; it opens the settings.
  emit u.whatsapp->customContextMenuRequested(QPoint(1, 1));
  EXPECT_EQ(opened, (std::vector<std::string>{"sendsms S", "gprint1 whatsapp", "watset"}));
}

// Alt+K on a bill whose sale type has pack_list "Y": the print choice, then the
// packing list over the bill's lines; the bill shown again without them.
TEST_F(invoice_hooks, packing_list_of_a_bill_whose_sale_type_asks_for_it) {
  // The packing list is laid out from these files, and this fixture does not set them up by
  // itself.
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  prog.forms().add_form(names::prnpdf, [](platform::program& p) { return new prnpdf(p); });
  EXPECT_FALSE(inv->ui().btnpack->isVisible());  // no sale type
  y.sale_type("PK", "G", "S", {{"pack_list", "Y"}});
  table::area& bm = y.area("billmst");
  // The replace acts on the current record, so the bill is made current again first.
  bm.go_bottom();
  bm.replace("im_sltype", value("PK"));
  y.area("billdata").append({{"id_vr", "G"},
                             {"id_sr", " "},
                             {"id_num", value(12LL)},
                             {"id_icode", "0012"},
                             {"id_qty", value(decimal(7))}});
  y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
  // The form shown so far was built while the bill had no sale type, with the button hidden; a new
  // one picks up pack_list "Y".
  inv = std::make_unique<gstinv>(prog, *y.s, 0);
  inv->show();
  inv->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(inv.get()));
  ASSERT_TRUE(inv->ui().btnpack->isVisible());
  ASSERT_TRUE(inv->ui().btnpack->isEnabled());
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Print/Preview/PDF");
    // Alt+S chooses Screen, so the document goes to the preview output and ends up in docs.
    QTest::keyClick(w, 's', Qt::AltModifier);
  });
  QTest::keyClick(inv->focusWidget() ? inv->focusWidget() : inv.get(), Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(previewed, (std::vector<std::string>{"packprn"}));
  bool pen = false;
  // at(0) throws if nothing was previewed, which fails the test instead of reading past the end.
  for (const auto& t : docs.at(0).texts(0)) pen = pen || t.find("BLUE PEN") != std::string::npos;
  EXPECT_TRUE(pen);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);  // shown again with the detail off
}

}  // namespace
}  // namespace vemo::gst::side
