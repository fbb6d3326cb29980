// The stock ledger from the invoice, keys only: F9, a From date, Enter, a To
// date, "Screen": the viewer; Enter on a movement opens its voucher; Esc, Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "base/paths.h"
#include "data/names.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "output/forms/register.h"
#include "output/forms/viewers.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "stock/forms/register.h"
#include "stock/reports/forms/stkrep2.h"
#include "support/modal.h"
#include "ui_stkrep2.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using testing::sale_year;
using vemo::testing::when_modal;

// The key goes to the widget that has the focus now, or to the active modal window when none has
// it. A failing ASSERT leaves this helper but not the test. Events are processed so that a focus
// change caused by one key is done before the next key looks for its target.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void type(const QString& text) {
  // The focus is looked up again for each character, so the typing follows it if it moves while
  // the text goes in.
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

TEST(gstinv_ledger_road, f9_period_screen_and_a_voucher) {
  platform::application::ensure();
  sale_year y{"gst_ledger_road"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  platform::credentials cred = platform::credentials::open(y.program);
  platform::settings ini;
  platform::services sv(*y.s, cred, ini);
  base::set_report_folder(y.program / "reports");
  output::register_names(prog, sv);
  stock::register_names(prog, sv);
  data::names::voucher_key opened;
  // Stands in for the voucher form: it keeps the key it is given, which is compared after Enter in
  // the viewer.
  prog.forms().add_routine(
      data::names::voucher,
      [&](platform::program&, QWidget*, const data::names::voucher_key& k) { opened = k; });
  y.ctx.company.org_stk = "Y";
  y.ctx.company.org_name = "ABC TRADERS";
  y.ctx.year.org_ptr = "L";
  y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
  // Two movements of 4, in on 02/05 and out on 20/05. With From at 10/05 the first falls before
  // the period and makes the opening of 4; the second leaves 4 - 4 = 0.
  for (auto [num, day, io] : {std::tuple{3, 2, "I"}, {9, 20, "O"}})
    y.area("mr_trn").append({{"mrt_num", decimal(num)},
                             {"mrt_date", date(2024, 5, day)},
                             {"mrt_stkdt", date(2024, 5, day)},
                             {"mrt_type", "JV"},
                             {"mrt_io", io},
                             {"mrt_icode", "0012"},
                             {"mrt_qty", decimal(4)},
                             {"mrt_nart", "JOURNAL"}});
  y.area("grp_mst");
  table::area& bm = y.area("billmst");
  data::set_order(bm, "imvrnum");
  bm.go_bottom();
  create_tmpbill(*y.s, sale_layout_of("G"));
  y.ctx.doc.vr = "G";
  y.ctx.doc.invsr = " ";
  y.ctx.doc.showdet = 1;
  auto* f = new gstinv(prog, *y.s, 0, {"calc-program", "-x"});
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f));

  bool shown = false;
  // Set before F9, because the key press does not return until the modal form closes. An ASSERT
  // that fails in here leaves just this handler; shown then stays false and the check after F9
  // reports it.
  when_modal([&](QWidget* w) {
    auto* o = qobject_cast<stock::reports::stkrep2_form*>(w);
    ASSERT_TRUE(o);
    ASSERT_EQ(QApplication::focusWidget(), o->ui().from);
    o->ui().from->selectAll();
    type("10/05/2024");
    key(QKeyCombination(Qt::Key_Return));
    ASSERT_EQ(QApplication::focusWidget(), o->ui().to);
    o->ui().to->selectAll();
    type("31/05/2024");
    when_modal([&](QWidget* v) {
      ASSERT_TRUE(qobject_cast<output::showdet*>(v));
      table::area& cb = *y.s->find("cb");
      // the heading, the item, its opening of 4 and the issue of 20/05
      int row = -1;
      for (uint32_t r = 1; r <= cb.reccount(); ++r) {
        cb.go(r);
        // Records count from 1 and viewer rows from 0, so record 4 needs three Downs. The loop
        // runs to the end, which leaves cb on its last record for the balance check.
        if (cb.get("vno").number() == decimal(9)) row = static_cast<int>(r) - 1;
      }
      ASSERT_GE(row, 0);
      EXPECT_EQ(cb.get("bal").number(), decimal(0));
      for (int i = 0; i < row; ++i) key(QKeyCombination(Qt::Key_Down));
      key(QKeyCombination(Qt::Key_Return));
      EXPECT_EQ(opened.number, 9);
      EXPECT_EQ(opened.day, date(2024, 5, 20));
      shown = true;
      key(QKeyCombination(Qt::Key_Escape));
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_TRUE(shown);
    key(QKeyCombination(Qt::Key_Escape));
  });
  QTest::keyClick(f, Qt::Key_F9);
  QApplication::processEvents();
  EXPECT_TRUE(shown);
  EXPECT_EQ(y.ctx.doc.fdt, date(2024, 5, 10));
  // The form was built on prog and y, so it is deleted before they go out of scope.
  delete f;
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::gst
