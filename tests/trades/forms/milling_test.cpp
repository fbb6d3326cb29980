// The milling screen: the out-turn as the boxes are typed, the number and
// the date.
#include "trades/mill/forms/milling.h"

#include "mill_forms.h"
#include "ui_milling.h"

namespace vemo::trades::mill {
namespace {

using base::date;
using base::decimal;
using runtime::choice;

// Gives the milling form one party, one item and two milling types whose shares do not add up to
// 100, so that the balancing of the dry quantity shows.
class milling_test : public testing::mill_forms {
 protected:
  milling_test() {
    testing::party(ses, "0001", "RAM RICE", "KARNAL");
    testing::item(ses, "PD01", "PADDY 1121");
    auto& t = ses.use("jobsetup");
    // The five shares go in as rice_rt, rice_brrt, foos_rt, husk_rt and dry_rt. Inside this
    // constructor the name hides the static type() below.
    auto type = [&](const char* code, const char* desc, std::array<int, 5> s) {
      t.append({{"job_type", code},
                {"job_desc", desc},
                {"rice_rt", s[0]},
                {"rice_brrt", s[1]},
                {"foos_rt", s[2]},
                {"husk_rt", s[3]},
                {"dry_rt", s[4]}});
    };
    // The first four shares make 97 here and 105 in the next type, so the dry balance falls on
    // either side of zero.
    type("RAW", "RAW MILLING", {65, 8, 2, 22, 2});
    type("OVR", "OVER HUNDRED", {70, 10, 5, 20, 5});
    ses.close_all();
  }
  // Key clicks make the box report an edit by the user, which setText does not; the old text is
  // cleared first so the new one replaces it.
  static void type(QLineEdit* e, const char* text) {
    e->clear();
    QTest::keyClicks(e, text);
  }
  // The five quantities in the order of the shares, then the total, as the boxes show them.
  static std::vector<std::string> quantities(milling& f) {
    auto& u = f.ui();
    std::vector<std::string> out;
    for (QLineEdit* e : {u.rc_qty, u.br_qty, u.fs_qty, u.hsk_qty, u.dry_qty, u.total})
      out.push_back(e->text().toStdString());
    return out;
  }
};

TEST_F(milling_test, the_out_turn_follows_the_quantity_the_type_and_the_shares) {
  milling f(prog, ses);
  show(f);
  EXPECT_TRUE(f.isModal());
  EXPECT_EQ(f.shown(), 0u);
  f.add();
  auto& u = f.ui();
  EXPECT_EQ(u.num->text(), "1");
  struct outturn_case {
    const char* type;  // chosen after the quantity
    const char* milled;
    std::vector<std::string> shown;
  };
  // Dry is what the other four leave. RAW gives 100 - (65 + 8 + 2 + 22) = 3, not its own 2
  // percent; OVR gives 100 - 105 = -5, and the total is still 100.
  for (const outturn_case& c : std::vector<outturn_case>{
           {"RAW", "100", {"65.000", "8.000", "2.000", "22.000", "3.000", "100.000"}},
           {"OVR", "100", {"70.000", "10.000", "5.000", "20.000", "-5.000", "100.000"}},
       }) {
    SCOPED_TRACE(c.type);
    type(u.cqty, c.milled);
    u.type->setText(c.type);
    f.type_left();  // the shares copied, the quantities computed
    EXPECT_EQ(u.tdesc->text().isEmpty(), false);
    EXPECT_EQ(quantities(f), c.shown);
  }
  // With the shares cleared, 33.33 percent of 10 is 3.333 and dry takes the remaining 6.667.
  for (QLineEdit* e : {u.rc_rt, u.br_rt, u.fs_rt, u.hsk_rt, u.dry_rt}) type(e, "0");
  type(u.rc_rt, "33.33");
  type(u.cqty, "10");
  EXPECT_EQ(quantities(f),
            (std::vector<std::string>{"3.333", "0.000", "0.000", "0.000", "6.667", "10.000"}));
  // Rice becomes 5.000 while dry keeps 6.667, hence the total of 11.667.
  type(u.rc_rt, "50");
  EXPECT_EQ(u.rc_qty->text(), "5.000");
  EXPECT_EQ(u.total->text(), "11.667") << "a later Rice % leaves dry alone";
  // Dry becomes 10 - 5 = 5, where one percent of 10 would have been 0.1.
  type(u.dry_rt, "1");
  EXPECT_EQ(u.dry_qty->text(), "5.000") << "any Dry% balances";
  EXPECT_EQ(u.total->text(), "10.000");
  u.date->setText("01/06/2024");
  ASSERT_TRUE(f.save());
  table::area& m = *ses.find("milling");
  m.go(1);
  EXPECT_EQ(m.number("m_cqty"), decimal(10));
  EXPECT_EQ(m.number("m_rc_rt"), decimal(50));
  EXPECT_EQ(m.number("m_dry_qty"), decimal(5));
  // Shares typed over by hand leave the type chosen earlier in place.
  EXPECT_EQ(m.text("m_type"), "OVR");
}

// Checks run when a box is left and again on save, first for a new entry and then for a stored one
// being modified.
TEST_F(milling_test, the_date_and_a_number_another_entry_holds_are_refused) {
  ses.use("milling").append({{"m_no", 1}, {"m_date", date(2024, 5, 1)}});
  ses.use("milling").append({{"m_no", 2}, {"m_date", date(2024, 5, 2)}});
  ses.close_all();
  milling f(prog, ses);
  EXPECT_EQ(f.shown(), 2u) << "opens on the last entry";
  f.add();
  EXPECT_EQ(f.ui().num->text(), "3");
  // One day after the year's last, 31/03/2025.
  f.ui().date->setText("01/04/2025");
  EXPECT_FALSE(f.date_left(Qt::Key_Return));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Date is out of financial Year"});
  f.ui().date->clear();
  // The answer is queued first, because the message box is met while date_left runs.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.date_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "Enter Milling Date");
  f.cancel();
  EXPECT_EQ(f.shown(), 2u);
  std::vector<std::string> seen;
  QString title;
  // Arranged before modify(), which opens the list; the rows and the title it showed are handed
  // back through the two pointers.
  take_row(0, &seen, &title);  // the highest first: 2
  f.modify();
  EXPECT_EQ(title, "Milling List");
  EXPECT_EQ(seen, (std::vector<std::string>{"    2 | 02/05/2024", "    1 | 01/05/2024"}));
  // Entry 2 is being modified, and number 1 belongs to the other entry.
  f.ui().num->setText("1");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.number_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "This num Already Exist");
  // Save repeats the number check and asks again, so it needs an answer of its own.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save());
  f.ui().num->setText("9");
  ASSERT_TRUE(f.save());
  table::area& m = *ses.find("milling");
  // The new number is written into the same record, the second, and no row is added for it.
  m.go(2);
  EXPECT_EQ(m.number("m_no"), decimal(9));
}

}  // namespace
}  // namespace vemo::trades::mill
