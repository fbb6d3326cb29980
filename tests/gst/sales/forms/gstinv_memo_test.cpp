// Modify on the GST invoice form takes the bill's memo (im_notpad) from the stored
// row, so that the save writes it back; a bill without one leaves none from the
// bill modified before it.
#include <gtest/gtest.h>

#include <QTest>

#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "ui_gstinv.h"

namespace vemo::gst {
namespace {

using base::date;
using testing::sale_year;

TEST(gstinv_memo, modify_loads_the_memo_of_the_bill_shown) {
  platform::application::ensure();
  sale_year y{"gst_gstinv_memo"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  y.account("0100", "LOCAL DEALER", {{"am_gstin", "03AAACL1111A1Z1"}});
  y.sale_type("GS", "G", "S");
  const std::string memo = "DELIVER AT GATE 2\r\nCALL BEFORE";
  y.bill("G", 1, date(2024, 5, 1), {{"im_ccode", "0100"}, {"im_sltype", "GS"}});
  y.bill("G", 2, date(2024, 5, 2),
         {{"im_ccode", "0100"}, {"im_sltype", "GS"}, {"im_notpad", memo}});

  table::area& bm = y.area("billmst");
  data::set_order(bm, "imvrnum");
  bm.go_bottom();
  create_tmpbill(*y.s, sale_layout_of("G"));
  y.ctx.doc.vr = "G";
  y.ctx.doc.invsr = " ";
  y.ctx.doc.showdet = 1;
  auto f = std::make_unique<gstinv>(prog, *y.s, 2, QStringList{"calc-program", "-x"});
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

  f->modify();
  ASSERT_EQ(f->bill().addmod, 2);
  EXPECT_EQ(f->bill().consignee.notepad, memo);

  msg.answer(runtime::choice::yes);  // "Sure to Exit "
  f->cancel_entry();
  f->prior();
  ASSERT_EQ(f->ui().num->text(), "1");
  f->modify();
  EXPECT_EQ(f->bill().consignee.notepad, "");
}

}  // namespace
}  // namespace vemo::gst
