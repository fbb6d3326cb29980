// The back side from the VAT bill form: "For Iron & Steel Back Side Printing"
// on the bill shown opens "Back Side of Invoice" on that bill; "0" in the first
// taxable person's name, Enter, and Save & Preview stores the company's block
// and previews the back side.
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "platform/report_layout.h"
#include "support/modal.h"
#include "ui_backinv.h"
#include "ui_billing.h"
#include "vat/billtools/forms/backinv.h"
#include "vat/bills/forms/billing.h"
#include "vat/forms/register.h"

namespace vemo::vat {
namespace {

using base::date;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Copies the template year's data files over the company's 2024 folder, adds the rows one VAT bill
// needs, and drives the real forms over them. The two dialogs are handled by callbacks, each
// queued before the action that opens its dialog, since that action does not return until the
// dialog closes. The result is then read back from billmst, not from the boxes.
class backinv_road : public startup::testing::billing_test {
 protected:
  backinv_road() {
    // The tables are closed first so that no open area goes on working from files about to be
    // overwritten.
    s->close_all();
    for (const auto& e :
         std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("printset", {{{"prnstyle", "  "}}});
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}}});
    add("invsetup", {{{"sl_code", "VT"}, {"sl_name", "VAT 5%"}, {"inv_vr", "V"},
                      {"tax_rt", value(base::decimal(5))}}});
    add("billmst", {{{"im_vr", "V"}, {"im_sr", " "}, {"im_num", value(base::decimal(125))},
                     {"im_date", date(2024, 5, 2)}, {"im_bc", "B"}, {"im_ccode", "0020"},
                     {"im_sltype", "VT"}, {"im_taxamt", value(base::decimal(40))},
                     {"im_net_amt", value(base::decimal(840))}}});
    // Closed again, so the forms open the tables themselves and find the rows just added.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "SHREE STEELS";
    ctx.company.org_place = "LUDHIANA";
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    gst::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // The test creates the bill form with new and never deletes it, so the windows left are closed
  // here, before the base fixture is torn down.
  ~backinv_road() override { vemo::testing::close_top_levels(); }
};

TEST_F(backinv_road, the_bill_forms_link_opens_the_back_side_of_the_bill_shown) {
  ctx.doc.vr = "V";
  gst::create_vat_cursor(*s, gst::vat_layout::bill);
  auto* f = new billing(prog, *s, "V", 1, 125);
  show(*f);
  ASSERT_EQ(f->ui().num->text(), "125");
  ASSERT_TRUE(f->ui().ironsteel->isEnabled());
  // The checks inside the callbacks run only if the dialogs open; these flags make a dialog that
  // never appeared a failure.
  bool drove = false, previewed = false;
  when_modal_as<billtools::backinv>([&](billtools::backinv* b) {
    EXPECT_EQ(b->windowTitle(), "Back Side of Invoice");
    EXPECT_TRUE(msg.alerts().empty());  // the bill was found
    auto& u = b->ui();
    u.fst_name->setFocus();
    QTest::keyClicks(u.fst_name, "0");
    QTest::keyClick(u.fst_name, Qt::Key_Return);
    EXPECT_EQ(u.fst_inv->text(), "V-125");
    EXPECT_EQ(u.fst_town->text(), "LUDHIANA");
    // Queued inside the outer callback because the preview opens on top of the back side dialog.
    when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
      previewed = true;
      d->reject();
    });
    QTest::keyClick(u.fst_name, Qt::Key_V, Qt::AltModifier);  // Save & Preview
    drove = true;
    // Ends the dialog so that the click on the link can return.
    b->reject();
  });
  f->ui().ironsteel->click();
  EXPECT_TRUE(drove);
  EXPECT_TRUE(previewed);
  table::area& bm = data::open(*s, "billmst");
  bm.go_top();
  EXPECT_EQ(base::rtrim(bm.text("fst_name")), "SHREE STEELS");
  // The bill's im_taxamt of 40 comes through unchanged, as the row added gives no schg_amt.
  EXPECT_EQ(bm.number("fst_tax"), base::decimal(40));
}

}  // namespace
}  // namespace vemo::vat
