/*
 * Checks when an entered sale is refused, by feeding save_check a header row, the tmpbill lines,
 * the totals and a canteen limit and reading back the refusal, if there is one. The fixture starts
 * from a bill that passes, and the tests change parts of it until a rule answers. The tables live
 * in one session per test, so a change made for one case stays until the test undoes it. The last
 * tests cover the totals of the lines and save_checks, which puts the refusal to the user through
 * scripted messages.
 */
#include "gst/sales/savecheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "runtime/context.h"
#include "runtime/scripted_messages.h"
#include "sale_tables.h"

namespace vemo::gst {
namespace {

using base::date;
using testing::dec;
using style = save_refusal::style;

// lines is a reference obtained from s, so s has to stay declared above it.
struct savecheck_test : ::testing::Test {
  table::session s{"."};
  runtime::context ctx;
  runtime::scripted_messages msg;
  table::area& lines = testing::tmpbill(s);
  table::row entered{{"IM_DATE", date(2024, 5, 10)},
                     {"IM_NUM", table::value(5)},
                     {"IM_SLTYPE", std::string("GST")},
                     {"IM_CCODE", std::string("0002")},
                     {"IM_BC", std::string("B")}};
  entry_totals totals;
  canteen_limit member;

  savecheck_test() {
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_end = date(2025, 3, 31);
    testing::printset(s);
    testing::invsetup(s);
    // The one line passes every check: its code has four characters and its amount is far below
    // the 10000 of the cash question.
    lines.append({{"id_icode", std::string("1234")},
                  {"id_iname", std::string("SOAP")},
                  {"id_qty", 1},
                  {"id_amt", 100}});
  }
  // Reads the fixture as it stands at the call; an empty result means the bill may be saved.
  std::optional<save_refusal> check() { return save_check(s, ctx, entered, lines, totals, member); }
};

// Each case spoils the passing bill in one way, and the loop puts everything back before the next.
// The numbers in check name the rule and do not follow the order of the cases.
TEST_F(savecheck_test, each_refusal_has_its_message_style_and_focus) {
  struct refusal_case {
    const char* what;
    std::function<void(savecheck_test&)> set;
    int check;
    const char* message;
    style shown;
    save_focus focus;
  };
  const std::vector<refusal_case> cases = {
      {"no date", [](auto& t) { t.entered["IM_DATE"] = date(); }, 2, "Enter Invoice Date",
       style::box, save_focus::date},
      {"no number", [](auto& t) { t.entered["IM_NUM"] = 0; }, 3, "Enter Invoice Number", style::box,
       save_focus::number},
      {"no sale type", [](auto& t) { t.entered["IM_SLTYPE"] = "   "; }, 4, "Enter Sale Type",
       style::box, save_focus::sale_type},
      {"no party", [](auto& t) { t.entered.erase("IM_CCODE"); }, 5, "Enter Party Code", style::box,
       save_focus::party},
      {"place of supply never entered", [](auto& t) { t.entered["IM_POS"] = std::string("  "); },
       13, "Enter Place of Supply", style::box, save_focus::place_of_supply},
      {"before the year", [](auto& t) { t.entered["IM_DATE"] = date(2024, 3, 31); }, 6,
       "Date is Out of Financial Year", style::alert, save_focus::date},
      {"after the year", [](auto& t) { t.entered["IM_DATE"] = date(2025, 4, 1); }, 6,
       "Date is Out of Financial Year", style::alert, save_focus::date},
      {"IGST on a local sale", [](auto& t) { t.totals.tigst = dec("0.01"); }, 7,
       "Wrong Tax for local sale type Please Modify Every Line", style::box,
       save_focus::place_of_supply},
      {"SGST on an inter-state sale",
       [](auto& t) {
         // With sc at C the sale counts as inter-state, so an SGST of 9 is the wrong tax; the loop
         // sets sc back to S.
         t.s.find("invsetup")->replace("sc", std::string("C"));
         t.totals.tsgst = dec("9");
       },
       8, "Wrong Tax for Inter-State sale type Please Modify Every Line", style::box,
       save_focus::place_of_supply},
      {"locked period",
       [](auto& t) {
         auto& l = testing::make_table(
             t.s, "lock", {{"type", 'C', 4, 0}, {"lsdate", 'D', 8, 0}, {"ledate", 'D', 8, 0}});
         l.append({{"type", std::string("PV")},
                   {"lsdate", date(2024, 4, 1)},
                   {"ledate", date(2024, 4, 30)}});
         // The bill's date, 10 May 2024, is the ledate of this row, so the last day of a lock
         // still counts as locked. The PV row ends on 30 April and does not cover the date.
         l.append({{"type", std::string("SV")},
                   {"lsdate", date(2024, 5, 1)},
                   {"ledate", date(2024, 5, 10)}});
       },
       9, "Data Lock for This Period", style::alert, save_focus::date},
      {"credit bill to the cash account", [](auto& t) { t.entered["IM_CCODE"] = "0001"; }, 10,
       "With Credit Bill 0001 Party Code Not Accepted", style::alert, save_focus::unchanged},
      {"three-character code",
       [](auto& t) {
         // The name is stored with blanks on both sides and comes out trimmed in the message.
         t.lines.append({{"id_icode", std::string("123")},
                         {"id_iname", std::string("  OIL  ")},
                         {"id_qty", 2}});
       },
       11, "Item Code Missing for Item Name OIL", style::alert, save_focus::line_code},
      {"over the canteen limit",
       [](auto& t) {
         // The limit leaves 1000 - 400 = 600, and 500 + 50 + 50 + 0.01 = 600.01 is one paisa over.
         // The IGST of 7 is not in that sum. On this local sale it would be refused by check 7 as
         // well, so getting 1 shows that the limit is tested first.
         t.s.find("printset")->replace("qmc", std::string("Y"));
         t.member = {dec("1000"), dec("400")};
         t.totals = {dec("500"), dec("50"), dec("50"), dec("7"), dec("0.01")};
       },
       1, "Over Billing Then Balance Limit      -0.01", style::box, save_focus::unchanged},
  };
  for (const auto& c : cases) {
    savecheck_test& t = *this;
    // Copies of the plain members; changes to the tables are not covered by them and are undone
    // one by one below.
    auto saved = std::make_tuple(entered, totals, member);
    c.set(t);
    auto r = check();
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->check, c.check) << c.what;
    EXPECT_EQ(r->message, c.message) << c.what;
    EXPECT_EQ(r->shown, c.shown) << c.what;
    EXPECT_EQ(r->focus, c.focus) << c.what;
    std::tie(entered, totals, member) = saved;
    s.find("invsetup")->replace("sc", std::string("S"));
    s.find("printset")->replace("qmc", std::string(""));
    // An open lock table would keep 10 May 2024 locked for the cases that follow.
    if (s.find("lock")) s.close("lock");
    lines.go(1);
    // The line added by the three-character case is deleted, or its short code would refuse the
    // later bills too.
    if (lines.reccount() > 1) {
      lines.go(2);
      lines.delete_row();
    }
  }
  // The bill passes again, so every case was undone and each refusal came from its own change.
  EXPECT_FALSE(check());
}

TEST_F(savecheck_test, the_first_line_without_a_code_is_named_and_blanked) {
  lines.append({{"id_icode", std::string("")}, {"id_iname", std::string("FREE")}});  // qty 0
  lines.append(
      {{"id_icode", std::string("12345")}, {"id_iname", std::string("TEA")}, {"id_qty", 1}});
  // TEA's five characters are refused just as three are in the test above, while SOAP's four pass.
  // SALT is wrong too but comes later, so it is not the one reported.
  lines.append({{"id_icode", std::string("12")}, {"id_iname", std::string("SALT")}, {"id_qty", 1}});
  auto r = check();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->message, "Item Code Missing for Item Name TEA");
  EXPECT_EQ(r->line, 3u);
  lines.go(3);
  EXPECT_EQ(lines.get("id_icode").text(), std::string(15, ' '));
  lines.go(4);
  EXPECT_EQ(base::alltrim(lines.get("id_icode").text()), "12");
}

TEST_F(savecheck_test, the_cash_question_over_ten_thousand) {
  struct cash_case {
    const char* bc;
    const char* party;
    date day;
    const char* amount;
    bool asks;
  };
  const std::vector<cash_case> cases = {
      {"C", "0002", date(2024, 5, 10), "10000.01", true},
      {"C", "0002", date(2024, 5, 10), "10000.00", false},
      {"C", "0001", date(2024, 5, 10), "99999.00", false},
      {"B", "0002", date(2024, 5, 10), "10000.01", false},
      {"C", "0002", date(2017, 3, 31), "10000.01", false},
  };
  // The year is opened back to 2017 so that the case of 31 March 2017 is not refused as out of the
  // year, which would also give r a value.
  ctx.year.org_fdt = date(2017, 1, 1);
  for (const auto& c : cases) {
    entered["IM_BC"] = std::string(c.bc);
    entered["IM_CCODE"] = std::string(c.party);
    entered["IM_DATE"] = c.day;
    lines.go(1);
    // The amount is split over two columns, so the question has to look at their sum: 10000.00 +
    // 0.01 asks, 9999.99 + 0.01 = 10000.00 does not.
    lines.replace("id_amt", dec(c.amount) - dec("0.01"));
    lines.replace("id_taxamt", dec("0.01"));
    auto r = check();
    EXPECT_EQ(r.has_value(), c.asks) << c.amount << " " << c.party;
    if (r) {
      EXPECT_EQ(r->shown, style::question);
    }
  }
}

TEST_F(savecheck_test, the_canteen_limit_takes_the_exact_remainder) {
  s.find("printset")->replace("qmc", std::string("Y"));
  // A blank sc lets SGST and IGST stand in one bill without the wrong-tax refusals.
  s.find("invsetup")->replace("sc", std::string(""));
  member = {dec("5000"), dec("1500")};
  // 5000 - 1500 leaves 3500, and 3000 + 200 + 200 + 100 uses it up exactly, which is still
  // allowed.
  totals = {dec("3000"), dec("200"), dec("200"), dec("700"), dec("100")};  // IGST not counted
  EXPECT_FALSE(check());
  totals.taddl = dec("100.01");
  auto r = check();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->message, "Over Billing Then Balance Limit      -0.01");
}

TEST_F(savecheck_test, the_totals_row_of_the_lines) {
  // taddl gathers two columns over both lines: id_agstamt 1 from this one and id_extcess 0.25 from
  // the next make 1.25. Columns not given add nothing.
  lines.replace({{"id_taxable", 100}, {"id_sgstamt", 9}, {"id_cgstamt", 9}, {"id_agstamt", 1}});
  lines.append({{"id_taxable", dec("50.50")}, {"id_igstamt", 6}, {"id_extcess", dec("0.25")}});
  entry_totals t = totals_of(lines);
  EXPECT_EQ(t.taxable, dec("150.50"));
  EXPECT_EQ(t.tsgst, 9);
  EXPECT_EQ(t.tcgst, 9);
  EXPECT_EQ(t.tigst, 6);
  EXPECT_EQ(t.taddl, dec("1.25"));
}

TEST_F(savecheck_test, shown_through_the_messages) {
  entered["IM_BC"] = std::string("C");
  lines.replace("id_amt", 20000);
  // Answering no keeps the refusal, so check 12 comes back; answering yes to the same question
  // lets the bill through.
  msg.answer(runtime::choice::no);
  auto r = save_checks(s, ctx, msg, entered, lines, totals, member);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->check, 12);
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].preselected, runtime::choice::no);
  msg.answer(runtime::choice::yes);
  EXPECT_FALSE(save_checks(s, ctx, msg, entered, lines, totals, member));

  entered["IM_CCODE"] = std::string("0001");
  entered["IM_BC"] = std::string("B");
  // Empties the log, so the alert compared below can only come from the next call.
  msg.clear();
  ASSERT_TRUE(save_checks(s, ctx, msg, entered, lines, totals, member));
  EXPECT_EQ(msg.alerts(),
            std::vector<std::string>{"With Credit Bill 0001 Party Code Not Accepted"});
}

}  // namespace
}  // namespace vemo::gst
