// The statement of account's View: the cursor ledger in its display order with
// the running balance, the item rows of bills and notes, and the screen's rules.
#include "ledger/books/statement.h"

#include <gtest/gtest.h>

#include "statement_folder.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

date day(int m, int d) { return date(2024, m, d); }

// Each test starts from its own year folder with these accounts and items, adds legs and document
// lines, builds a statement and reads the cursor it leaves in the session.
class statement_test : public ::testing::Test {
 protected:
  vemo::testing::statement_folder f{"vemo_statement"};

  statement_test() {
    f.account("0001", "CASH IN HAND", "1002", "0");
    // The only account with an opening balance: 500, which the statements show on the debit side.
    f.account("0100", "RAM TRADERS", "1004", "500");
    f.account("0200", "SALES", "0301", "0");
    f.account("0300", "SUPPLIER", "0602", "0");
    f.account("0400", "PURCHASE", "0302", "0");
    f.account("0500", "EMPTY", "1004", "0");
    f.line("items", {{"item_code", value("I001")}, {"item_desc", value("SOAP")}});
    // This description has 45 characters, so with a blank and "BLUE" from the bill line it comes
    // to the 50 that the wrapping case needs.
    f.line("items", {{"item_code", value("I002")},
                     {"item_desc", value("A DETERGENT POWDER OF FIFTY CHARACTERS IN ALL")}});
  }
  // A bill leg of `type`, number `bno`, kind "G".
  void bill_leg(date d, const char* type, int no, const char* code, const char* dc,
                const char* amt, const char* bno, table::changes more = {}) {
    // The number and kind join the leg to its document: kind "G" here is the value bill_line puts
    // in id_vr, and a numeric bno is matched by id_num. Purchases also need the entry number,
    // passed in through `more`.
    more.insert(more.end(), {{"vou_bno", value(bno)}, {"vou_abc", value("G")}});
    f.leg(d, type, no, code, dc, amt, "T", std::string(type) + " BILL " + bno, more);
  }
  void bill_line(const char* table, date d, int num, const char* icode, const char* idesc,
                 table::changes more = {}) {
    // Quantity 2 at 12.5 gives the amount 25, stored as a figure of its own. These three values
    // appear in every expected item row.
    table::changes c = {{"id_vr", value("G")},       {"id_num", value(num)},
                        {"id_date", value(d)},       {"id_icode", value(icode)},
                        {"id_idesc", value(idesc)},  {"id_qty", decimal::parse("2")},
                        {"id_rate", decimal::parse("12.5")}, {"id_amt", decimal::parse("25")}};
    c.insert(c.end(), more.begin(), more.end());
    f.line(table, c);
  }
  // Each row as "date1|type|desc|dr|cr|netbal|dc" (blank amounts at zero).
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    // Reads the cursor that build_statement fills, so it has to be called after a build. It leaves
    // "ledger" selected and stands at the end of it.
    table::area& l = f.s->select("ledger");
    auto amt = [](const table::value& v) {
      // Only dr and cr go blank at zero. The balance is printed as 0.00, which lets the tests tell
      // a settled balance from an absent amount.
      return v.number().is_zero() ? std::string() : v.number().str(2);
    };
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back((l.get("date1").day().empty() ? "" : l.get("date1").day().dmy()) + "|" +
                    base::rtrim(l.get("type").text()) + "|" + base::rtrim(l.get("desc").text()) +
                    "|" + amt(l.get("dr")) + "|" + amt(l.get("cr")) + "|" +
                    l.get("netbal").number().str(2) + "|" + base::rtrim(l.get("dc").text()));
    return out;
  }
};

// The legs are chosen so that one account gives several cases by changing the dates and the
// opening flag. Account 0500 has neither legs nor opening and gives the empty case.
TEST_F(statement_test, the_rows_of_the_edge_cases) {
  f.leg(day(4, 20), "JV", 1, "0100", "C", "200", "T", "EARLIER");
  f.leg(day(5, 1), "JV", 2, "0100", "D", "100", "T", "JOURNAL ON FROM");
  f.leg(day(5, 1), "CV", 1, "0100", "C", "50", "C", "CASH ON FROM");
  // Bill 9 gets the lower voucher number and is posted first, yet bill 10 is expected above it.
  // That is the order of the numbers as text, where "10" sorts before "9", so neither posting
  // order nor numeric order would pass.
  bill_leg(day(5, 3), "JV", 3, "0100", "D", "9", "9");
  bill_leg(day(5, 3), "JV", 4, "0100", "D", "10", "10");
  f.leg(day(5, 4), "JV", 5, "0100", "C", "369", "T", "SETTLED");
  struct kase {
    const char* what;
    const char* code;
    date from, to;
    bool opening;
    std::vector<std::string> rows;
    const char *dr, *cr, *balance, *side;
  };
  // In the second case the opening is 500 less the 200 credited on 20 April, so 300. Debits are
  // 300 + 100 + 10 + 9 = 419 and credits 50 + 369 = 419, which leaves nil. In the third the
  // balance starts from zero: 50 credit after the cash voucher, then 50 debit after the journal,
  // and neither the 500 nor the 200 counts.
  for (const kase& k : std::vector<kase>{
           {"nothing to show: one blank row and NIL",
            "0500",
            day(4, 1),
            day(6, 30),
            true,
            {"|||||0.00|"},
            "0.00",
            "0.00",
            "- NIL -",
            ""},
           {"the opening first on a date of journal and cash vouchers; bill 10 before 9; zero "
            "balance 0.00 with a blank side",
            "0100",
            day(5, 1),
            day(5, 31),
            true,
            {"01/05/2024|OP|OPENING BALANCE|300.00||300.00|DR",
             "01/05/2024|CV|BY CASH ON FROM||50.00|250.00|DR",
             "01/05/2024|JV|TO JOURNAL ON FROM|100.00||350.00|DR",
             "03/05/2024|JV|TO JV BILL 10|10.00||360.00|DR",
             "03/05/2024|JV|TO JV BILL 9|9.00||369.00|DR",
             "04/05/2024|JV|BY SETTLED||369.00|0.00|"},
            "419.00",
            "419.00",
            "- NIL -",
            ""},
           {"Prior Op. N: from zero, the totals of the period alone",
            "0100",
            day(5, 1),
            day(5, 1),
            false,
            {"01/05/2024|CV|BY CASH ON FROM||50.00|50.00|CR",
             "01/05/2024|JV|TO JOURNAL ON FROM|100.00||50.00|DR"},
            "100.00",
            "50.00",
            "50.00",
            " DR"},
       }) {
    SCOPED_TRACE(k.what);
    // Item lines are asked for, but no document lines are stored in this test, so bills 9 and 10
    // add no rows of their own.
    const statement_totals t = build_statement(*f.s, {k.code, k.from, k.to, k.opening, true});
    EXPECT_EQ(rows(), k.rows);
    EXPECT_EQ(t.tot_dr.str(2), k.dr);
    EXPECT_EQ(t.tot_cr.str(2), k.cr);
    EXPECT_EQ(t.balance, k.balance);
    // The side of the totals carries a leading blank, " DR", unlike the "DR" in the rows, and is
    // empty when the balance is nil.
    EXPECT_EQ(t.side, k.side);
  }
}

// One sale and one purchase are each viewed from both of their accounts, with a line of another
// document beside each to show that it is kept out.
TEST_F(statement_test, item_rows_follow_the_document_kind_and_the_account) {
  // A sale: party, sales account; its lines in billdata.
  bill_leg(day(6, 1), "SL", 1, "0100", "D", "75", "7");
  bill_leg(day(6, 1), "SL", 1, "0200", "C", "75", "7");
  bill_line("billdata", day(6, 1), 7, "I001", "RED");
  bill_line("billdata", day(6, 1), 7, "I002", "BLUE");  // 50 characters
  // Same kind, date and item as the lines of bill 7, so only the number 8 keeps it out of the
  // expected rows.
  bill_line("billdata", day(6, 1), 8, "I001", "ANOTHER BILL");
  // A purchase entry 12: supplier, purchase account; its lines by the supplier.
  bill_leg(day(6, 2), "PV", 1, "0300", "C", "25", "P-55", {{"vou_pno", value(12)}});
  // The entry number 12 is what ties this leg to its line. The bill number "P-55" is not a number
  // and could not match an id_num as it stands.
  bill_leg(day(6, 2), "PV", 1, "0400", "D", "25", "P-55", {{"vou_pno", value(12)}});
  bill_line("purdata", day(6, 2), 55, "I001", "BOX", {{"id_pno", value(12)}, {"id_ccode", value("0300")}});
  // Shares supplier and date with the line above, so a match on those two alone would wrongly
  // bring it in. Entry 13 sets it apart.
  bill_line("purdata", day(6, 2), 56, "I001", "OTHER ENTRY",
            {{"id_pno", value(13)}, {"id_ccode", value("0300")}});
  const std::string soap = "SOAP RED                          |   2.000|   12.50|    25.00";
  // The text column is 34 wide. The 50 characters split into these 34, which carry the figures,
  // and a further row with the remaining 16, "TERS IN ALL BLUE", without figures.
  const std::string powder = "A DETERGENT POWDER OF FIFTY CHARAC|   2.000|   12.50|    25.00";
  struct kase {
    const char* code;
    std::vector<std::string> rows;
  };
  // Sale lines show under both the party and the sales account, but purchase lines only under the
  // supplier: 0400 gets its leg alone. Item rows have no amounts and a balance of 0.00, and the
  // running balance stays with the legs, as in 500 + 75 = 575. Accounts with a zero opening get no
  // OP row even though the opening is asked for.
  for (const kase& k : std::vector<kase>{
           {"0100",
            {"01/04/2024|OP|OPENING BALANCE|500.00||500.00|DR",
             "01/06/2024|SL|TO SL BILL 7|75.00||575.00|DR", "|SL|" + soap + "|||0.00|",
             "|SL|" + powder + "|||0.00|", "|SL|TERS IN ALL BLUE|||0.00|"}},
           {"0200",
            {"01/06/2024|SL|BY SL BILL 7||75.00|75.00|CR", "|SL|" + soap + "|||0.00|",
             "|SL|" + powder + "|||0.00|", "|SL|TERS IN ALL BLUE|||0.00|"}},
           {"0300",
            {"02/06/2024|PV|BY PV BILL P-55||25.00|25.00|CR",
             "|PV|SOAP BOX                          |   2.000|   12.50|    25.00|||0.00|"}},
           {"0400", {"02/06/2024|PV|TO PV BILL P-55|25.00||25.00|DR"}},
       }) {
    SCOPED_TRACE(k.code);
    // The same session builds one statement after another, so an exact match of the rows also
    // shows that nothing of the previous account remains in the cursor.
    build_statement(*f.s, {k.code, day(4, 1), day(6, 30), true, true});
    EXPECT_EQ(rows(), k.rows);
  }
  // Item lines off: the legs alone.
  build_statement(*f.s, {"0200", day(4, 1), day(6, 30), true, false});
  EXPECT_EQ(rows(), std::vector<std::string>{"01/06/2024|SL|BY SL BILL 7||75.00|75.00|CR"});
}

// Voucher 3 and bill 4 differ on purpose, so that num and bno cannot be mixed up unnoticed.
TEST_F(statement_test, an_item_row_carries_the_leg_and_its_bill_numbers) {
  bill_leg(day(6, 1), "SR", 3, "0100", "C", "25", "4");
  bill_line("srdata", day(6, 1), 4, "I001", "RETURNED");
  build_statement(*f.s, {"0100", day(6, 1), day(6, 30), false, true});
  table::area& l = f.s->select("ledger");
  // With the opening off, the leg is record 1 and its item row record 2.
  l.go(2);
  EXPECT_EQ(base::rtrim(l.get("type").text()), "SR");
  EXPECT_EQ(l.get("num").number().str(0), "3");
  EXPECT_EQ(l.get("bno").number().str(0), "4");
  EXPECT_EQ(base::rtrim(l.get("bno1").text()), "4");
  // The displayed date is blank on an item row, while "date" still holds the leg's date.
  EXPECT_TRUE(l.get("date1").day().empty());
  EXPECT_EQ(l.get("date").day(), day(6, 1));
}

// Account 0500 opens at zero, so the single leg must come back unchanged as debit, running balance
// and closing balance, with all eleven digits before the point and both after it.
TEST_F(statement_test, an_amount_above_nine_digits_is_held_in_full) {
  f.leg(day(5, 1), "JV", 1, "0500", "D", "12345678901.25", "T", "LARGE");
  const statement_totals t = build_statement(*f.s, {"0500", day(4, 1), day(6, 30), true, true});
  table::area& l = f.s->select("ledger");
  l.go_top();
  EXPECT_EQ(l.get("dr").number().str(2), "12345678901.25");
  EXPECT_EQ(l.get("netbal").number().str(2), "12345678901.25");
  EXPECT_EQ(t.balance, "12345678901.25");
}

TEST(statement_rules, a_blocked_account_the_direct_entry_and_the_period) {
  // A refusal is returned as its message and an empty optional means the account may be used. The
  // "Y" stops TESTER but not ADMINISTRATOR.
  EXPECT_EQ(account_refusal("TESTER", "Y"), std::optional<std::string>(account_blocked));
  EXPECT_EQ(account_refusal("ADMINISTRATOR", "Y"), std::nullopt);
  EXPECT_EQ(account_refusal("TESTER", "N"), std::nullopt);
  runtime::user_vars u;
  u.org_new = "N";
  EXPECT_FALSE(direct_entry_allowed(u));
  u.org_new = "Y";
  EXPECT_TRUE(direct_entry_allowed(u));
  runtime::year_vars y;
  y.org_fdt = date(2024, 4, 1);
  y.org_tdt = y.org_end = date(2025, 3, 31);
  // While org_end equals org_tdt, the period ends on the date passed in, but no later than the
  // year's end: 1 January 2026 comes back as 31 March 2025.
  EXPECT_EQ(opening_period(y, date(2024, 9, 9)).second, date(2024, 9, 9));
  EXPECT_EQ(opening_period(y, date(2026, 1, 1)).second, date(2025, 3, 31));
  y.org_end = date(2024, 12, 31);
  // Once org_end differs from org_tdt, the result is org_tdt, even though 9 September lies before
  // both dates.
  EXPECT_EQ(opening_period(y, date(2024, 9, 9)).second, date(2025, 3, 31));
  // Name and place lose their trailing blanks, but the blank after the number stays, so it stands
  // before the closing bracket.
  EXPECT_EQ(account_caption("RAM  ", "AGRA ", " 09AB "), "RAM,AGRA(Tin: 09AB )");
  // When the fourth argument is given as well, it takes the place of the third and the label
  // changes with it.
  EXPECT_EQ(account_caption("RAM  ", "AGRA ", " 09AB ", " 09AAPFU0939F1ZV "),
            "RAM,AGRA(GSTIN: 09AAPFU0939F1ZV )");
}

}  // namespace
}  // namespace vemo::ledger::books
