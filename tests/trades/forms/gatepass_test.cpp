// The inward and outward gate pass screens.
#include "trades/mill/forms/gatepass.h"

#include "mill_forms.h"
#include "trades/mill/forms/gateprn.h"
#include "trades/names.h"
#include "ui_gatepass.h"
#include "ui_gateprn.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;
using runtime::choice;

// Two parties and one item are seeded and the tables closed again before a form opens them. The
// tests mostly call the form's own steps, such as number_left, date_left and save, with the
// answers to messages and the rows of pop-up lists set beforehand.
class gatepass_test : public testing::mill_forms {
 protected:
  gatepass_test() {
    testing::party(ses, "0003", "RAM RICE", "KARNAL");
    testing::party(ses, "0004", "SHAM AGRO", "PANIPAT");
    testing::item(ses, "PD01", "PADDY 1121");
    ses.close_all();
  }
  // Key clicks, as a user types, so that whatever the form does on each edit runs too; the weights
  // are recomputed this way.
  static void type(QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, text);
  }
};

TEST_F(gatepass_test, add_proposes_the_number_and_a_date_within_the_year) {
  struct year_case {
    date fdt, end;
    date proposed;
  };
  // The second year is laid around today, from 30 days before to 300 after, so the case holds on
  // whatever day the test runs. In the first, today is past the end, so the last day 31/03/2025 is
  // proposed.
  for (const year_case& c : std::vector<year_case>{
           {date(2024, 4, 1), date(2025, 3, 31), date(2025, 3, 31)},  // today lies after the year
           {date::today() + (-30), date::today() + 300, date::today()}}) {
    ctx.year.org_fdt = c.fdt;
    ctx.year.org_end = c.end;
    gatepass f(prog, ses, false);
    EXPECT_EQ(f.windowTitle(), "Gate Pass In-ward");
    EXPECT_EQ(f.shown(), 0u);
    f.add();
    EXPECT_EQ(f.ui().gno->text(), "1");
    EXPECT_EQ(f.ui().date->text().toStdString(), c.proposed.dmy());
  }
}

// Inward holds 5 and 6, outward nothing, so outward starts at 1 and may take 5 as well. Deleting
// inward 6 leaves 5 as the highest, so 6 is proposed again and accepted, while 5 is refused.
TEST_F(gatepass_test, numbers_are_unique_in_their_own_table) {
  ses.use("gatein").append({{"g_no", 5}, {"g_date", date(2024, 5, 1)}});
  ses.use("gatein").append({{"g_no", 6}, {"g_date", date(2024, 5, 1)}});
  ses.close_all();
  gatepass out(prog, ses, true);
  out.add();
  EXPECT_EQ(out.ui().gno->text(), "1");
  out.ui().gno->setText("5");
  EXPECT_TRUE(out.number_left(Qt::Key_Return)) << "outward 5 beside inward 5";
  ASSERT_TRUE(out.save());
  gatepass in(prog, ses, false);
  // The form opens on the first row, number 5, so one step reaches 6.
  in.next();
  msg.answer(choice::yes);
  in.remove();  // the highest
  in.add();
  EXPECT_EQ(in.ui().gno->text(), "6") << "the deleted highest number again";
  in.ui().gno->setText("5");
  msg.answer(choice::ok);
  EXPECT_FALSE(in.number_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "This Gate Pass no Already Exist");
  in.ui().gno->setText("6");
  EXPECT_TRUE(in.number_left(Qt::Key_Return));
}

TEST_F(gatepass_test, dates_codes_and_weights_as_the_boxes_are_left) {
  gatepass f(prog, ses, false);
  show(f);
  f.add();
  auto& u = f.ui();
  struct date_case {
    const char* typed;
    bool taken;
    const char* message;
  };
  // The year's last day is still inside it: 31/03/2025 is taken and 01/04/2025 refused.
  for (const date_case& c :
       std::vector<date_case>{{"", false, "Enter Gate Pass Date"},
                              {"01/04/2025", false, "Date is out of financial Year"},
                              {"31/03/2024", false, "Date is out of financial Year"},
                              {"31/03/2025", true, nullptr}}) {
    SCOPED_TRACE(c.typed);
    u.date->setText(c.typed);
    msg.clear();
    // Only the message for the empty date has an answer queued; the out-of-year message comes up
    // without one.
    if (!c.taken && std::string(c.message) == "Enter Gate Pass Date") msg.answer(choice::ok);
    EXPECT_EQ(f.date_left(Qt::Key_Return), c.taken);
    if (c.message) {
      EXPECT_EQ(msg.log().back().text, c.message);
    }
  }
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{});
  u.pcode->setText("0003");
  f.party_left();  // no list
  EXPECT_EQ(u.pname->text(), "RAM RICE");
  // "0003" matched a code and gave its name at once; "3" matches none, so the list of parties
  // opens and its second row is taken.
  u.pcode->setText("3");
  std::vector<std::string> seen;
  take_row(1, &seen);
  f.party_left();
  EXPECT_EQ(seen, (std::vector<std::string>{"RAM RICE | KARNAL", "SHAM AGRO | PANIPAT"}));
  EXPECT_EQ(u.pcode->text() + " " + u.pname->text(), "0004 SHAM AGRO");
  u.icode->setText("PD01");
  f.item_left();
  EXPECT_EQ(u.iname->text(), "PADDY 1121");
  // Net is gross less truck and shortage is net less received: 10 - 12 = -2, then -2 - 1.5 = -3.5.
  // With the truck at 4 the net is 6 and the shortage 6 - 1.5 = 4.5, though the received weight
  // was not touched again.
  type(u.gross, "10");
  type(u.truck, "12");
  EXPECT_EQ(u.net->text(), "-2.000");
  type(u.actrec, "1.5");
  EXPECT_EQ(u.shortage->text(), "-3.500");
  type(u.truck, "4");
  EXPECT_EQ(u.net->text(), "6.000");
  EXPECT_EQ(u.shortage->text(), "4.500") << "the shortage follows the net weight";
  ASSERT_TRUE(f.save());
  table::area& g = *ses.find("gatein");
  g.go(1);
  EXPECT_EQ(g.number("g_veh_net"), decimal::parse("6"));
  EXPECT_EQ(g.number("g_shortage"), decimal::parse("4.5"));
  EXPECT_EQ(g.text("g_pcode"), "0004");
  EXPECT_EQ(g.text("pname"), "") << "the register columns are the lists'";
}

// The outward pass hides the received weight and shows the levy, so g_act_rec is stored as zero. A
// net of 10 - 12 = -2 does not stop the save, and a levy typed in lower case is turned to a
// capital.
TEST_F(gatepass_test, a_negative_net_weight_is_saved_and_the_levy_takes_any_character) {
  gatepass f(prog, ses, true);
  show(f);
  EXPECT_FALSE(f.ui().actrec->isVisible());
  EXPECT_TRUE(f.ui().levy->isVisible());
  f.add();
  type(f.ui().gross, "10");
  type(f.ui().truck, "12");
  type(f.ui().levy, "x");
  EXPECT_EQ(f.ui().levy->text(), "X");
  f.ui().cano->setText("CA-77");
  ASSERT_TRUE(f.save());
  table::area& g = *ses.find("gateout");
  g.go(1);
  EXPECT_EQ(g.number("g_veh_net"), decimal::parse("-2"));
  EXPECT_EQ(g.text("levy") + g.text("g_cano"), "XCA-77");
  EXPECT_TRUE(g.number("g_act_rec").is_zero());
}

// The print window opens with the number of the row its table stands on: 0 when the form has
// stepped past the last inward pass, 3 when the outward row has just been added.
TEST_F(gatepass_test, modify_fixes_the_number_and_the_print_finds_the_pass) {
  ses.use("gatein").append({{"g_no", 7}, {"g_date", date(2024, 5, 1)}, {"g_pcode", "0003"}});
  ses.close_all();
  gatepass f(prog, ses, false);
  std::vector<std::string> seen;
  QString title;
  take_row(0, &seen, &title);
  f.modify();
  EXPECT_EQ(title, "gate Inward list");
  // The number is padded to five places, so 7 has four blanks before it.
  EXPECT_EQ(seen, std::vector<std::string>{"    7 | 01/05/2024"});
  EXPECT_TRUE(f.ui().gno->isReadOnly());
  EXPECT_EQ(f.ui().pname->text(), "RAM RICE");
  f.cancel();
  EXPECT_EQ(f.shown(), 1u) << "Cancel after Modify: the pass unchanged";
  f.next();  // the end position
  std::vector<std::string> previewed;
  output::report_outputs outs;
  // Takes the place of the preview window and only notes the title, so an empty list shows that
  // nothing was printed.
  outs.preview = [&](const platform::report_document&, const std::string& t) {
    previewed.push_back(t);
  };
  {
    gateprn p(prog, ses, false, outs);
    EXPECT_EQ(p.windowTitle(), "Gate Pass inward Printing");
    EXPECT_EQ(p.ui().gpno->text(), "0");
    msg.answer(choice::ok);
    p.preview();
    EXPECT_EQ(msg.log().back().text, "Gate Pass no Not Found");
    EXPECT_TRUE(previewed.empty());
    p.ui().gpno->setText("7");
    EXPECT_TRUE(p.number_left(Qt::Key_Return));
    p.preview();
    EXPECT_EQ(previewed, std::vector<std::string>{"Gate Pass inward Printing"});
    // The report's cursor holds just the one pass asked for.
    EXPECT_EQ(ses.find("abc")->reccount(), 1u);
  }
  ses.use("gateout").append({{"g_no", 3}, {"g_date", date(2024, 5, 1)}, {"levy", "Y"}});
  gateprn out(prog, ses, true, outs);
  EXPECT_EQ(out.windowTitle(), "Gate Pass Ourward Printing");
  EXPECT_EQ(out.ui().gpno->text(), "3");
  out.preview();
  EXPECT_EQ(previewed.back(), "Gate Pass Ourward Printing");
}

}  // namespace
}  // namespace vemo::trades::mill
