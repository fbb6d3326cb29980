// The copy form and the challan marks, driven with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/copy.h"
#include "gst/side/forms/copy_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_chlimport.h"
#include "ui_copyinv.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Drives the copy dialog and the challan grid with key presses over a test sale year, then checks
// the line cursor tmp, the alerts and the year's tables. The fixture makes the line cursor with
// create_tmpbill and stores bill G 4 twice, once in the blank series and once in series B. The
// dialogs are modal, so a test hands its key presses to when_modal before it calls open, and
// checks the outcome once open has returned.
class copy_forms : public ::testing::Test {
 protected:
  copy_forms() {
    platform::application::ensure();
    register_side(prog, *y.s);
    tmp = &create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    for (const char* sr : {" ", "B"})
      y.area("billdata")
          .append({{"id_vr", "G"},
                   {"id_sr", sr},
                   {"id_num", value(4LL)},
                   {"id_icode", "0012"},
                   {"id_qty", value(decimal(2))}});
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
  }
  ~copy_forms() override { vemo::testing::close_top_levels(); }
  // Types over what the box holds: selectAll makes the first key replace the old text, and Return
  // commits the entry.
  static void enter(QLineEdit* e, const char* t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
    QTest::keyClick(e, Qt::Key_Return);
  }

  testing::sale_year y{"gst_side_copyf"};
  runtime::scripted_messages msg;
  // prog is built from y.ctx and msg, so both must stay declared above it; they are then also
  // destroyed after it.
  platform::program prog{y.ctx, msg};
  // Not owned: points at the cursor that create_tmpbill returns by reference.
  table::area* tmp = nullptr;
};

TEST_F(copy_forms, copy_by_keys_and_the_series_box) {
  // A line with a quantity: refused.
  tmp->append({{"id_qty", value(decimal(1))}});
  // No when_modal callback is waiting here: with quantity 1 on the line, open has to end with the
  // alert and show no dialog.
  prog.forms().open(names::copyinv, nullptr);
  EXPECT_EQ(msg.alerts(), (std::vector<std::string>{"Use Copy Command in New Line"}));
  tmp->zap();
  // An empty line is what the dialog needs in order to open, so the refused line is zapped and a
  // blank one put in.
  tmp->append_blank();
  bool stayed = false;
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<copyinv*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(u.kind->text(), "G");
    EXPECT_TRUE(u.invoice->isChecked());
    // Choosing the button alone refills the kind box, here from G to F.
    u.proforma->setChecked(true);
    EXPECT_EQ(u.kind->text(), "F");
    u.invoice->setChecked(true);
    enter(u.kind, "G");
    enter(u.series, "C");  // series C has no bill 4
    enter(u.num, "4");
    // Taken inside the callback, because the dialog is gone once open returns. After the refusal
    // it must still be visible, with the focus back on the number.
    stayed = f->isVisible() && f->focusWidget() == u.num;
    enter(u.series, "B");
    enter(u.num, "4");
  });
  prog.forms().open(names::copyinv, nullptr);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(msg.alerts().back(), "Invoice Not Found");
  // The copied line takes the place of the blank one. A count of 1 also shows that just one of the
  // two stored bills numbered 4 was copied.
  EXPECT_EQ(tmp->reccount(), 1u);
  tmp->go_top();
  EXPECT_EQ(tmp->get("id_qty").number(), decimal(2));
  EXPECT_EQ(y.ctx.doc.invsr, " ");  // the series box does not change the bill's series
}

TEST_F(copy_forms, an_older_sale_order_is_copied_when_saletrn_has_none) {
  for (const char* code : {"0012", "0013"})
    y.area("sodata").append({{"id_vr", "O"},
                             {"id_num", value(9LL)},
                             {"id_icode", code},
                             {"id_qty", value(decimal(3))}});
  y.area("saletrn").append({{"id_vr", "D"},
                            {"id_num", value(8LL)},
                            {"id_icode", "0013"},
                            {"id_qty", value(decimal(1))}});
  struct {
    const char* kind;
    const char* num;
    std::vector<std::string> codes;  // copied; none: refused, the dialog open
    const char* message;
  } cases[] = {
      {"O", "9", {"0012", "0013"}, nullptr},
      {"D", "8", {"0013"}, nullptr},
      {"D", "9", {}, "Sale ORDER Not Found"},  // kind D is not looked for in sodata
      {"O", "10", {}, "Sale Order Not Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + c.num);
    tmp->zap();
    tmp->append_blank();
    // The alerts pile up over the cases, so each case compares with the count before it: a refusal
    // adds exactly one, a copy none.
    const size_t told = msg.alerts().size();
    bool open_after = false;
    when_modal([&](QWidget* w) {
      auto* f = dynamic_cast<copyinv*>(w);
      ASSERT_TRUE(f);
      // In the refused cases no key closes the dialog, so the guard has to, or open would not
      // return.
      vemo::testing::close_on_exit guard{w};
      auto& u = f->ui();
      u.saleorder->setChecked(true);
      enter(u.kind, c.kind);
      enter(u.num, c.num);
      // Read before the guard goes out of scope, while a refused dialog is still open.
      open_after = f->isVisible();
    });
    prog.forms().open(names::copyinv, nullptr);
    EXPECT_EQ(open_after, c.codes.empty());
    std::vector<std::string> codes;
    // The blank line has quantity zero and is passed over, so a refused case gives an empty list.
    for (tmp->go_top(); !tmp->eof(); tmp->skip())
      if (!tmp->number("id_qty").is_zero()) codes.push_back(base::alltrim(tmp->text("id_icode")));
    EXPECT_EQ(codes, c.codes);
    if (c.message) {
      ASSERT_EQ(msg.alerts().size(), told + 1);
      // The two refusals differ only in the case of ORDER, so the exact text tells whether kind D
      // or kind O was looked for.
      EXPECT_EQ(msg.alerts().back(), c.message);
    } else {
      EXPECT_EQ(msg.alerts().size(), told);
    }
  }
}

TEST_F(copy_forms, a_challan_mark_other_than_y_or_n_is_refused) {
  y.area("chlmst").append({{"im_vr", "G"},
                           {"im_num", value(2LL)},
                           {"im_date", date(2024, 7, 2)},
                           {"im_ccode", "0100"},
                           {"im_net_amt", value(decimal(500))}});
  // Called before the form opens, so that the grid has the challan of party 0100 to show.
  pending_challans(*y.s, "0100");
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<chlimport*>(w);
    ASSERT_TRUE(f);
    vemo::testing::close_on_exit guard{w};
    EXPECT_EQ(f->ui().heading->text(), "LOCAL DEALER");
    auto* g = f->ui().grid;
    // Row 0 is the one challan stored above, column 4 its mark.
    const QModelIndex mark = f->rows().index(0, 4);
    g->setFocus();
    g->setCurrentIndex(mark);
    g->edit(mark);
    // edit opens a line editor in the cell, and indexWidget gives it back. The same editor is
    // typed into again after the refusal, so a wrong mark must leave it open.
    auto* e = qobject_cast<QLineEdit*>(g->indexWidget(mark));
    ASSERT_TRUE(e);
    QTest::keyClicks(e, "x");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(msg.alerts().back(), "Type Y or N");
    e->selectAll();
    QTest::keyClicks(e, "y");
    QTest::keyClick(e, Qt::Key_Return);
    f->ui().ok->click();
  });
  prog.forms().open(names::chlimport, nullptr, std::string("LOCAL DEALER"));
  table::area& list = *y.s->find("tmpchl");
  list.go_top();
  // The mark typed as a small y is stored as a capital.
  EXPECT_EQ(list.get("ok").text(), "Y");
}

}  // namespace
}  // namespace vemo::gst::side
