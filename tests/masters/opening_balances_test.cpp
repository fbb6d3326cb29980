// Opening balances: totals and state line, the list line, the dialog's side
// rule and the print cursor with its layout.
#include "masters/opening_balances.h"

#include <gtest/gtest.h>

#include "../common/actmst_fixture.h"
#include "base/text.h"
#include "support/folder.h"

namespace vemo::masters {
namespace {

using base::decimal;
using table::value;

class opening_balances : public testing::folder_harness {
 protected:
  // Balances are signed: a debit is positive, a credit negative.
  void add(const char* code, const char* name, const char* town, decimal obal) {
    testing::add_account(act, code, name, town, "1004", {{"am_obal", value(obal)}});
  }
  table::area& act = testing::make_actmst(ses);
};

TEST_F(opening_balances, totals_and_state) {
  // The difference is the plain sum of the signed balances: 1200 - 700 = 500 is a debit surplus,
  // 200 - 700 = -500 a credit one.
  struct {
    decimal a, b;
    const char* state;
    decimal diff;
  } cases[] = {
      {decimal::parse("700.00"), decimal::parse("-700.00"), "OPENING BAL.TAILED", 0},
      {decimal::parse("1200.00"), decimal::parse("-700.00"), "DEBIT >CREDIT", 500},
      {decimal::parse("200.00"), decimal::parse("-700.00"), "CREDIT >DEBIT", -500},
  };
  for (const auto& c : cases) {
    act.zap();
    add("0001", "CASH", "", c.a);
    add("0002", "SHARMA", "MOGA", c.b);
    add("0003", "ZERO", "", 0);
    // The placeholder never counts.
    testing::add_placeholder(act, "0004");
    // This goes to the placeholder, the record just appended. Its 9999 would upset each expected
    // difference if it were counted.
    act.replace("am_obal", value(decimal(9999)));
    filter_opening_list(act);
    act.go_top();
    const opening_totals t = total_openings(act);
    EXPECT_EQ(t.state(), c.state);
    EXPECT_EQ(t.difference(), c.diff);
    // ZERO stays in the list; only the placeholder is filtered out.
    EXPECT_EQ(act.count_visible(), 3u);
    act.clear_filter();
  }
  act.zap();
  EXPECT_EQ(total_openings(act).state(), "OPENING BAL.TAILED");
}

TEST_F(opening_balances, list_line_layout) {
  const std::string name = base::padr("SHARMA", 10);
  EXPECT_EQ(opening_line(name, "MOGA", decimal::parse("500.00")),
            "SHARMA     | MOGA                 |       500.00 |             ");
  // A negative balance moves to the second amount column and loses its sign; a zero leaves both
  // columns blank.
  EXPECT_EQ(opening_line(name, "MOGA", decimal::parse("-1234567.5")),
            "SHARMA     | MOGA                 |              |   1234567.50");
  EXPECT_EQ(opening_line(name, "", 0),
            "SHARMA     |                      |              |             ");
}

TEST_F(opening_balances, side_rule) {
  // D keeps the typed sign and C reverses it, so -300 on C is stored as 300. The side comes back
  // as typed, whatever the sign of the result. A zero is taken with any side and clears it;
  // another amount needs D or C.
  struct {
    const char* amount;
    const char* side;
    bool taken;
    const char* obal;
    const char* dc;
  } cases[] = {
      {"500", "D", true, "500", "D"},   {"500", "C", true, "-500", "C"},
      {"-300", "D", true, "-300", "D"}, {"-300", "C", true, "300", "C"},
      {"0", "X", true, "0", " "},       {"0", "D", true, "0", " "},
      {"500", "", false, "", ""},       {"500", "X", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + c.side);
    const auto e = opening_from(decimal::parse(c.amount), c.side);
    ASSERT_EQ(e.has_value(), c.taken);
    if (!e) continue;
    EXPECT_EQ(e->obal, decimal::parse(c.obal));
    EXPECT_EQ(e->dc, c.dc);
  }
}

TEST_F(opening_balances, the_print_takes_every_balance_the_placeholder_too) {
  // Added out of name order, so that the print's own sorting shows.
  add("0002", "SHARMA", "MOGA", decimal::parse("-700.00"));
  add("0001", "CASH", "", decimal::parse("1200.00"));
  add("0003", "ZERO", "", 0);
  testing::add_placeholder(act, "0004");
  // With this 50 the debits come to 1200 + 50 = 1250, and 1250 - 700 leaves 550. The filter set
  // below hides the row from the list but not from the print.
  act.replace("am_obal", value(decimal(50)));
  filter_opening_list(act);
  act.go_top();
  const uint32_t at = act.recno();
  const opening_print p = make_tmpact(ses, act);
  // The print has to put the list back on the row where it stood.
  EXPECT_EQ(act.recno(), at);
  EXPECT_EQ(p.ttdr, decimal(1250));
  EXPECT_EQ(p.ttcr, decimal(-700));
  EXPECT_EQ(p.diff1, decimal(550));
  std::vector<std::string> names;
  for (p.tmpact->go_top(); !p.tmpact->eof(); p.tmpact->skip())
    names.push_back(base::rtrim(p.tmpact->get("am_name").text()));
  // ZERO is left out for its zero balance. The placeholder sorts last because a small "a" comes
  // after the capitals.
  EXPECT_EQ(names, (std::vector<std::string>{"CASH", "SHARMA", "a.<<Create New Account >>"}));

  const platform::report_document doc = opening_report(ses, act, VEMO_SOURCE_DIR "/layouts");
  std::string all;
  for (size_t i = 0; i < doc.pages.size(); ++i)
    for (const std::string& t : doc.texts(i)) all += t + "\n";
  for (const char* want :
       {"CASH", "SHARMA", "a.<<Create New Account >>", "1,250.00", "700.00", "550.00"})
    EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
}

}  // namespace
}  // namespace vemo::masters
