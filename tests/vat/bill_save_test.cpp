// F3 Save's checks on the sale bill, in their order, with their messages, the
// way each is shown and the focus, and the cash question around 01/04/2017.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "runtime/scripted_messages.h"
#include "vat/bills/savecheck.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// The figures are kept as text and go through decimal::parse, so a case can state an amount such
// as 1000.01 exactly, to the paisa.
struct line {
  const char* code;
  const char* name;
  const char* qty;
  const char* amt;
  const char* tax;
};

class bill_save : public ::testing::Test {
 protected:
  // A year of two years' length, 01/04/2016 to 31/03/2018, puts both sides of 01/04/2017 inside
  // it. The cash bill of 31/03/2017 therefore passes the year check, while 01/04/2018 is the first
  // day past the end.
  bill_save() {
    y.ctx.year.org_fdt = date(2016, 4, 1);
    y.ctx.year.org_tdt = y.ctx.year.org_end = date(2018, 3, 31);
  }
  table::area& lines(const std::vector<line>& ls) {
    table::area& t = gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    for (const auto& l : ls)
      t.append({{"id_icode", l.code},
                {"id_iname", l.name},
                {"id_qty", value(decimal::parse(l.qty))},
                {"id_amt", value(decimal::parse(l.amt))},
                {"id_taxamt", value(decimal::parse(l.tax))}});
    return t;
  }
  gst::testing::sale_year y{"vat_save"};
};

TEST_F(bill_save, the_checks_in_their_order) {
  // Sales are locked for June 2017. The case on 30/06/2017 stands on the last locked day, so a
  // lock that left out its end date would fail here.
  y.area("lock").append({{"type", "SV"}, {"lsdate", date(2017, 6, 1)}, {"ledate", date(2017, 6, 30)}});
  // Passes each check as it stands: inside the year, before the locked month, a credit bill, and a
  // party other than 0001. A case changes just the fields it is about, so the check that answers
  // is the one under test.
  const save_fields good{date(2017, 5, 2), 7, "VT", "0020", "B"};
  struct save_case {
    const char* name;
    save_fields f;
    std::vector<line> ls;
    int check;  // 0: all pass
    save_refusal::style shown;
    save_focus focus;
  };
  using st = save_refusal::style;
  // Changes a copy, so that no case sees the change of another.
  auto with = [&](auto change) {
    save_fields f = good;
    change(f);
    return f;
  };
  // The cash cases count amount and tax together and treat the limit as still allowed: 9000 +
  // 1000.01 = 10000.01 brings the question, 9000 + 1000 = 10000.00 does not. One day earlier even
  // 50000 passes, and so does a cash memo of party 0001, the party that check 7 refuses on a
  // credit bill.
  const std::vector<save_case> cases = {
      {"no date", with([](save_fields& f) { f.dt = date(); }), {}, 1, st::box, save_focus::date},
      {"number 0", with([](save_fields& f) { f.num = 0; }), {}, 2, st::box, save_focus::number},
      {"no type", with([](save_fields& f) { f.sltype = " "; }), {}, 3, st::box, save_focus::sale_type},
      {"no party", with([](save_fields& f) { f.pcode = ""; }), {}, 4, st::box, save_focus::party},
      {"out of the year", with([](save_fields& f) { f.dt = date(2018, 4, 1); }), {}, 5, st::alert, save_focus::date},
      {"locked", with([](save_fields& f) { f.dt = date(2017, 6, 30); }), {}, 6, st::alert, save_focus::date},
      {"credit bill to 0001", with([](save_fields& f) { f.pcode = "0001"; }), {}, 7, st::alert, save_focus::unchanged},
      {"a three-character code", good, {{"0012", "TEA", "1", "5", "0"}, {"012", "SOAP", "2", "5", "0"}}, 8, st::alert, save_focus::line_code},
      {"quantity 0 without code", good, {{"", "", "0", "0", "0"}}, 0, st::box, save_focus::unchanged},
      {"no line with a quantity", good, {}, 0, st::box, save_focus::unchanged},
      {"cash 10000.01 on 01/04/2017",
       with([](save_fields& f) { f.dt = date(2017, 4, 1); f.bc = "C"; }),
       {{"0012", "TEA", "1", "9000", "1000.01"}}, 9, st::question, save_focus::unchanged},
      {"cash 10000.00 on 01/04/2017",
       with([](save_fields& f) { f.dt = date(2017, 4, 1); f.bc = "C"; }),
       {{"0012", "TEA", "1", "9000", "1000"}}, 0, st::box, save_focus::unchanged},
      {"cash 50000 on 31/03/2017",
       with([](save_fields& f) { f.dt = date(2017, 3, 31); f.bc = "C"; }),
       {{"0012", "TEA", "1", "50000", "0"}}, 0, st::box, save_focus::unchanged},
      {"cash memo of 0001",
       with([](save_fields& f) { f.dt = date(2017, 4, 1); f.bc = "C"; f.pcode = "0001"; }),
       {{"0012", "TEA", "1", "50000", "0"}}, 0, st::box, save_focus::unchanged},
  };
  for (const auto& c : cases) {
    table::area& t = lines(c.ls);
    const auto r = save_check(*y.s, y.ctx, c.f, t);
    // No refusal counts as 0, so passing and refused cases share one comparison.
    EXPECT_EQ(r ? r->check : 0, c.check) << c.name;
    // A passing case ends here. Its style and focus in the list are mere fillers and are compared
    // with nothing.
    if (!r || !c.check) continue;
    EXPECT_EQ(r->shown, c.shown) << c.name;
    EXPECT_EQ(r->focus, c.focus) << c.name;
    // The first line's code 0012 has four characters and passes; 012 on the second has three. The
    // message must therefore name SOAP, and the line must be 2.
    if (c.check == 8) {
      EXPECT_EQ(r->message, "Item Code Missing for Item Name SOAP");
      // The check gives the row it refused, and the test moves there itself before reading,
      // without relying on where save_check left the table.
      t.go(r->line);
      EXPECT_EQ(base::rtrim(t.get("id_icode").text()), "");  // blanked
      EXPECT_EQ(r->line, 2u);
    }
  }
}

// Check 10 needs all of its conditions at once. The first case meets them; each of the others
// takes one away: the amount, the missing quantity, or the multi-tax setting.
TEST_F(bill_save, a_multi_tax_line_of_free_goods_only_with_an_amount_is_refused_at_the_line) {
  struct free_case {
    const char* qty;
    const char* free;
    const char* amt;
    bool multi;
    int check;
  };
  for (const free_case& c : std::vector<free_case>{{"0", "2", "50", true, 10},
                                                   {"0", "2", "0", true, 0},
                                                   {"1", "2", "50", true, 0},
                                                   {"0", "2", "50", false, 0}}) {
    SCOPED_TRACE(std::string(c.qty) + " " + c.free + " " + c.amt + (c.multi ? " multi" : ""));
    // The line table is set up again for each case. If the SOAP row of the first case were still
    // there, the second case would be refused too instead of passing.
    table::area& t = gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    // A sound line comes first, so that the refusal has to point at row 2 and not simply at the
    // first row.
    t.append({{"id_icode", "0012"}, {"id_iname", "TEA"}, {"id_qty", value(decimal(1))},
              {"id_amt", value(decimal(100))}});
    t.append({{"id_icode", "0013"}, {"id_iname", "SOAP"}, {"id_qty", value(decimal::parse(c.qty))},
              {"id_free", value(decimal::parse(c.free))}, {"id_amt", value(decimal::parse(c.amt))}});
    save_fields f{date(2017, 5, 2), 7, "VT", "0020", "B"};
    // The braces above fill only the five leading fields; the multi-tax switch is set by name.
    f.multi_tax = c.multi;
    const auto r = save_check(*y.s, y.ctx, f, t);
    EXPECT_EQ(r ? r->check : 0, c.check);
    if (!r || !c.check) continue;
    EXPECT_EQ(r->message,
              "Item SOAP Has Only Free Quantity but an Amount of 50.00: Enter Its Quantity or "
              "Clear the Amount");
    EXPECT_EQ(r->shown, save_refusal::style::alert);
    EXPECT_EQ(r->focus, save_focus::line_code);
    EXPECT_EQ(r->line, 2u);
    // Check 8 blanks the code it refuses, but this one must leave the row as it was typed, so 0013
    // is still to be read.
    t.go(2);
    EXPECT_EQ(base::rtrim(t.get("id_icode").text()), "0013");  // kept
  }
}

// save_check only reports the question; save_checks also puts it through the messages and turns
// the answer into a result. Yes gives no refusal, No gives the refusal of check 9.
TEST_F(bill_save, yes_to_the_cash_question_lets_the_save_go_on) {
  runtime::scripted_messages msg;
  const save_fields f{date(2017, 4, 1), 7, "VT", "0020", "C"};
  table::area& t = lines({{"0012", "TEA", "1", "20000", "0"}});
  // The answer is laid ready before the call, because the question is asked and answered inside
  // save_checks.
  msg.answer(runtime::choice::yes);
  EXPECT_FALSE(save_checks(*y.s, y.ctx, msg, f, t));
  msg.answer(runtime::choice::no);
  const auto r = save_checks(*y.s, y.ctx, msg, f, t);
  // Stops the test here when there is no refusal, as the next line reads through r.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->check, 9);
  // Two calls leave two log entries, so each run asked exactly once. Entry 1 is the second
  // question, and it opens with No chosen.
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[1].preselected, runtime::choice::no);
}

}  // namespace
}  // namespace vemo::vat
