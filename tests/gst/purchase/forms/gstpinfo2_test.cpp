// The purchase totals form driven with keys over a year folder: opening, charges,
// Save Only, a refused save that keeps the form open, Cancel and Back to Invoice.
#include "gst/purchase/forms/gstpinfo2.h"

#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <optional>
#include "platform/forms/label_button.h"

#include "common/names.h"
#include "gst/purchase/purchase_books.h"
#include "support/harness.h"
#include "ui_gstpinfo2.h"

namespace vemo::gst::purchase {
namespace {

using table::value;
using vemo::testing::live_rows;
using vemo::testing::pd;
using vemo::testing::psr_purchase;

// Each test opens the totals form over the same unsaved purchase: 10 x 100 at 5 % and 2 x 50 at 18
// %. The form takes the purchase and the result by reference, so after it closes the tests read
// what happened from the result and from the tables.
class gstpinfo2_test : public vemo::testing::harness {
 protected:
  gstpinfo2_test() {
    ctx = books.ctx;
    s = books.session();
    p = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
    // A third line with quantity 0, which the form has to drop when it opens.
    s->find("purtmp")->append({{"id_icode", value("0011")}, {"id_qty", value(0)}});
    // The account and agent masters are opened here because the tests, like the agent routine
    // below, reach the agents with find, which expects an area already open in the session.
    s->use("actmst");
    s->use("agtmst");
    table::area& ps = s->use("pursetup", "fill_ps");
    ps.go_top();
    // The packing account, for the test that saves a packing charge. The rebate account is left
    // unset, and the refused save relies on that.
    ps.replace({{"pckac", value("0310")}});
    s->close("fill_ps");
  }
  // Selecting the text first makes the keys replace the old content instead of adding to it. Enter
  // then runs the box's own check, as it would for a user.
  static void type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  testing::purchase_books books{"vemo_pinfo"};
  std::unique_ptr<table::session> s;
  purchase_save p;
  totals_result out;
};

TEST_F(gstpinfo2_test, an_unknown_agent_opens_the_agent_list_and_a_new_transport_is_offered) {
  table::area& ag = *s->find("agtmst");
  ag.append(
      {{"agt_code", value("0007")}, {"agt_name", value("MOHAN LAL")}, {"agt_intt", value(2)}});
  std::vector<common::search_args> listed;
  // The routine takes the place of the agent list. It returns nothing: the choice comes back
  // through the position of agtmst, so moving to the top row is the act of choosing, and the form
  // then reads code and name from that row.
  prog.forms().add_routine(common::names::agtlst,
                           [&](platform::program&, QWidget*, const common::search_args& a) {
                             listed.push_back(a);
                             s->find("agtmst")->go_top();  // the agent chosen
                           });
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Purchase Calculation");
  // The short code finds 0007, so leading zeros need not be typed.
  type(u.agtcode, "7");  // by code: no list
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(u.agtnm->text(), "MOHAN LAL");
  type(u.agtcode, "MOH");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].start, "MOH");
  EXPECT_EQ(u.agtcode->text(), "0007");
  EXPECT_EQ(u.agtnm->text(), "MOHAN LAL");

  // A name not in the master is offered to it; a known one, blanks aside, is not.
  table::structure tm;
  tm.add("tpt_name", 'C', 40);
  tm.add("tpt_gstin", 'C', 15);
  table::area& tpt = s->create_cursor("tpt_mast", tm);
  struct transport_case {
    const char* typed;
    std::optional<runtime::choice> answer;  // none: not asked
    size_t rows_after;
  };
  // The cases build on each other and must run in this order: "no" leaves the table empty, "yes"
  // adds the name, and the third finds that row although it is typed with blanks around it.
  for (const auto& c : {transport_case{"SWIFT ROADWAYS", runtime::choice::no, 0},
                        transport_case{"SWIFT ROADWAYS", runtime::choice::yes, 1},
                        transport_case{" SWIFT ROADWAYS ", std::nullopt, 1}}) {
    SCOPED_TRACE(c.typed);
    msg.clear();
    // The answer has to be waiting before the text is typed, since the question is asked during
    // the Enter key.
    if (c.answer) msg.answer(*c.answer);
    type(u.tpt, c.typed);
    ASSERT_EQ(msg.log().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(msg.log()[0].text, "This Transport Not In List Want To Add in Master");
    }
    EXPECT_EQ(tpt.reccount(), c.rows_after);
  }
  msg.clear();
}

TEST_F(gstpinfo2_test, opens_with_the_totals_and_saves_the_purchase) {
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  auto& u = f->ui();
  // The dropped line is only marked as deleted: reccount still counts it, while scan visits the
  // live rows and finds two.
  EXPECT_EQ(s->find("purtmp")->reccount(), 3u);
  int live = 0;
  s->find("purtmp")->scan([&](table::area&) { ++live; });
  EXPECT_EQ(live, 2);  // the line of quantity 0 is gone
  // One row for each tax rate, 5 and 18.
  EXPECT_EQ(s->find("taxcalc")->reccount(), 2u);
  // 10 x 100 + 2 x 50 = 1100. The tax is 50 + 18 = 68, of which SGST is half, 34, and the net is
  // 1168.
  EXPECT_EQ(u.grsamt->text(), "1100.00");
  EXPECT_EQ(u.sgst->text(), "34.00");
  EXPECT_EQ(u.netamt->text(), "1168.00");
  EXPECT_FALSE(u.tdsgston->isEnabled());
  type(u.packamt, "100.40");
  type(u.packrt, "18");
  // Half the tax is 100.40 x 9 % = 9.036, rounded to 9.04, and twice that is 18.08; rounding the
  // full 18.072 once would give 18.07. The net before rounding is 1168 + 100.40 + 18.08 = 1286.48,
  // hence the -0.48.
  EXPECT_EQ(u.packgst->text(), "18.08");
  EXPECT_EQ(u.roff->text(), "-0.48");
  EXPECT_EQ(u.netamt->text(), "1286.00");
  QTest::mouseClick(u.save, Qt::LeftButton);
  // The message after << is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(msg.alerts().empty()) << msg.alerts().front();
  EXPECT_EQ(out.pno, 1);
  EXPECT_EQ(out.savebtn, "Y");
  auto head = live_rows(*s, "purmst");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0]["IM_NET_AMT"], "1286.00");
  EXPECT_EQ(head[0]["IM_PACKGST"], "18.08");
  EXPECT_FALSE(f->isVisible());
}

TEST_F(gstpinfo2_test, a_refused_save_keeps_the_form_open) {
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  type(f->ui().dis2amt, "10");  // pursetup has no rebate account
  QTest::mouseClick(f->ui().save, Qt::LeftButton);
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_NE(msg.alerts().back().find("pursetup rebac"), std::string::npos);
  EXPECT_TRUE(f->isVisible());
  // The refusal has to come before anything is stored: no header row exists and the result has no
  // serial, so the user can correct the figure and save again.
  EXPECT_TRUE(live_rows(*s, "purmst").empty());
  EXPECT_EQ(out.pno, 0);
}

TEST_F(gstpinfo2_test, itc_date_cancel_and_back) {
  // The limit for the claim date is this bill date. The day before is refused and the cursor stays
  // in the box; the same day is accepted.
  p.header["IM_PBDT"] = value(base::date(2024, 6, 5));
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  type(f->ui().itcdt, "04/06/2024");
  EXPECT_TRUE(f->ui().itcdt->hasFocus());
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), "Enter Itc Claim Not Prior Then Entered Bill Date");
  type(f->ui().itcdt, "05/06/2024");
  EXPECT_FALSE(f->ui().itcdt->hasFocus());

  msg.answer(runtime::choice::no);
  QTest::mouseClick(f->ui().cancel, Qt::LeftButton);
  EXPECT_TRUE(f->isVisible());
  msg.answer(runtime::choice::yes);
  QTest::mouseClick(f->ui().cancel, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
  // Cancel leaves "Y" here although nothing was saved, so this value alone does not prove a save.
  // "N" is the mark of Back to Invoice, as the second form shows.
  EXPECT_EQ(out.savebtn, "Y");

  auto* g = new gstpinfo2(prog, *s, p, out);
  show(*g);
  QTest::mouseClick(g->ui().back, Qt::LeftButton);
  EXPECT_EQ(out.savebtn, "N");
  EXPECT_TRUE(live_rows(*s, "purmst").empty());
}

TEST_F(gstpinfo2_test, the_calculator_label_starts_the_calculator) {
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  EXPECT_EQ(f->windowTitle(), "Purchase Calculation");
  EXPECT_EQ(f->ui().calculator->text(), "Calculator");
  // The label stays disabled until a start function is set, and a disabled widget ignores the
  // click.
  EXPECT_FALSE(f->ui().calculator->isEnabled()) << "no calculator program";
  int started = 0;
  f->set_calculator([&] { ++started; });
  QTest::mouseClick(f->ui().calculator, Qt::LeftButton);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(f->isVisible());
}

// Each figure of the rates grid is shown whole, the tax rate among them.
TEST_F(gstpinfo2_test, the_rates_grid_shows_each_figure_whole) {
  auto* f = new gstpinfo2(prog, *s, p, out);
  show(*f);
  QTableView& g = *f->ui().rates;
  // An item view keeps this margin on both sides of a cell's text. A column narrower than text
  // plus margins would cut the figure short with an ellipsis.
  const int pad = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
  // With no rows the loops would check nothing and the test would pass without proof.
  ASSERT_GT(g.model()->rowCount(), 0);
  for (int r = 0; r < g.model()->rowCount(); ++r)
    for (int c = 0; c < g.model()->columnCount(); ++c) {
      const QString text = g.model()->index(r, c).data().toString().trimmed();
      EXPECT_GE(g.columnWidth(c), g.fontMetrics().horizontalAdvance(text) + pad)
          << r << " " << c << " " << text.toStdString();
    }
}

}  // namespace
}  // namespace vemo::gst::purchase
