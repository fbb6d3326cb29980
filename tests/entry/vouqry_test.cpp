// The searches of voucher entry over saved lines (cash in hand to a date, the
// duplicate check, the quick query), the TDS and stock figures of the line
// dialogs, and the cheque find.
#include "entry/vouqry.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry/findchq.h"
#include "entry/linecalc.h"
#include "entry_books.h"
#include "support/template_year.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 4, d); }
decimal dec(const char* t) { return decimal::parse(t); }

// One saved line of a voucher in April 2024. The legs of a voucher share day, type and number, and
// vou_dc tells the side because the amount is stored without a sign.
changes leg(int d, const char* type, int no, const char* code, const char* dc, const char* amt,
            const char* desc) {
  return {{"vou_date", day(d)},       {"vou_type", value(type)}, {"vou_no", no},
          {"vou_acode", value(code)}, {"vou_dc", value(dc)},     {"vou_amt", dec(amt)},
          {"vou_desc", value(desc)}};
}

// The session is made from the folder, so b has to be declared before s. That order also closes
// the session before the folder object goes.
struct searches : ::testing::Test {
  books_folder b{"entry_vouqry"};
  std::unique_ptr<table::session> s = b.session();

  void SetUp() override {
    b.rows(*s, "actmst",
           {account("0001", "CASH", "1000.00"), account("0100", "RENT", "0"),
            account("0200", "PARTY", "0")});
    // The voucher of the 7th is stored ahead of those of the 5th and 6th, so a result in date
    // order cannot come from the order of the rows. Numbers 123 and 12 share their first digits
    // for the duplicate check.
    b.rows(*s, "vou_trn",
           {leg(7, "CV", 1, "0001", "C", "200.00", "CM NO. 123 PAID"),
            leg(7, "CV", 1, "0100", "D", "200.00", "CM NO. 123 PAID"),
            leg(5, "CV", 1, "0001", "D", "500.00", "CM NO. 12 PAID"),
            leg(5, "CV", 1, "0200", "C", "500.00", "CM NO. 12 PAID"),
            leg(6, "JV", 1, "0100", "D", "1500.00", "RENT CM NO. 12"),
            leg(6, "JV", 1, "0200", "C", "1500.00", "RENT CM NO. 12")});
  }
  // Turns a hit into "day, type, account, debit/credit", so that a failed comparison shows the
  // whole line: 5CV0200 0.00/500.00.
  std::vector<std::string> keys(const std::vector<found_line>& ls) {
    std::vector<std::string> out;
    for (const auto& l : ls)
      out.push_back(std::to_string(l.date.day()) + l.type + l.acode + " " + l.dr.str(2) + "/" +
                    l.cr.str(2));
    return out;
  }
};

// The opening 1000 counts before any voucher. The 5th adds 500, the journal of the 6th has no cash
// line and changes nothing, and the 7th takes 200, leaving 1300. Lines of the asked day itself are
// included, and an account that is not there gives zero.
TEST_F(searches, cash_in_hand_counts_the_cash_lines_up_to_the_date) {
  for (auto [d, want] : std::vector<std::pair<int, const char*>>{
           {4, "1000.00"}, {5, "1500.00"}, {6, "1500.00"}, {7, "1300.00"}, {30, "1300.00"}})
    EXPECT_EQ(cih2(*s, "0001", day(d)), dec(want)) << d;
  EXPECT_EQ(cih2(*s, "0999", day(30)), decimal());
}

// The blank ends the number: without it "CM NO. 12" would also find the two legs of 123. The text
// may stand anywhere in the narration, as the journal's "RENT CM NO. 12" is found too, even though
// the number is its last word.
TEST_F(searches, duplicate_check_keeps_the_trailing_blank) {
  const auto hits = chkdup(*s, "CM NO. 12 ");
  EXPECT_EQ(hits.size(), 4u);  // the two legs of each voucher of 12, not those of 123
  EXPECT_EQ(chkdup(*s, "CM NO. 123 ").size(), 2u);
  EXPECT_TRUE(chkdup(*s, "BILL NO. 1 ").empty());
  EXPECT_EQ(dup_line(*s, hits[0]),
            "05/04/2024 ! CASH                ! CM NO. 12 PAID           !     500.00");
}

TEST_F(searches, quick_query_by_amount_narration_and_period) {
  // Blanks around an operator are accepted, but its characters must come in the listed order, so
  // "=>" is refused where ">=" passes.
  for (const char* op : {"<", ">", "<=", ">=", "=", " = ", "<= "}) EXPECT_TRUE(valid_operator(op));
  for (const char* op : {"", "=>", "<>", "!", "=="}) EXPECT_FALSE(valid_operator(op)) << op;

  struct row {
    quick_query q;
    std::vector<std::string> want;
  };
  // The first figure picks the kind of search: 1 by operator and amount, 2 by narration, 3 by
  // period. Fields that a kind does not use stay at their defaults. "AL" takes every voucher type,
  // "CV" just the cash vouchers.
  quick_query gt{1, ">", dec("1000"), {}, {}, {}, "AL"}, eq{1, "=", dec("500"), {}, {}, {}, "AL"},
      le{1, "<=", dec("500"), {}, {}, {}, "AL"}, nar{2, {}, {}, " RENT ", {}, {}, "AL"},
      all{3, {}, {}, {}, day(5), day(6), "AL"}, cash{3, {}, {}, {}, day(1), day(30), "CV"};
  // The cash account given to run_query is left out of the hits: of the two legs of 500, only 0200
  // is listed. The narration is searched without the typed blanks, since "RENT CM NO. 12" has none
  // in front, and the account's name is not searched, as the line of the 7th on RENT is missing.
  for (const row& r : std::vector<row>{
           {gt, {"6JV0100 1500.00/0.00", "6JV0200 0.00/1500.00"}},
           {eq, {"5CV0200 0.00/500.00"}},
           {le, {"5CV0200 0.00/500.00", "7CV0100 200.00/0.00"}},
           {nar, {"6JV0100 1500.00/0.00", "6JV0200 0.00/1500.00"}},
           {all, {"5CV0200 0.00/500.00", "6JV0100 1500.00/0.00", "6JV0200 0.00/1500.00"}},
           {cash, {"5CV0200 0.00/500.00", "7CV0100 200.00/0.00"}}}) {
    EXPECT_EQ(keys(run_query(*s, "0001", r.q)), r.want) << r.q.qrtype << r.q.op;
  }
}

// Surcharge and cess are both taken on the tax: 2 % of 100000 is 2000, then 10 % is 200 and 3 % is
// 60. Cess on tax plus surcharge would be 66. The calls must follow this order, because the later
// ones need the amount worked out by rate_left.
TEST(line_figures, tds_amounts_are_whole_rupees_and_a_typed_amount_stays) {
  tds t;
  t.on = dec("100000");
  t.rate = dec("2");
  t.rate_left();
  t.sur_rate = dec("10");
  t.sur_rate_left();
  t.cess_rate = dec("3");
  t.cess_rate_left();
  EXPECT_EQ(t.amount, dec("2000"));
  EXPECT_EQ(t.sur_amount, dec("200"));
  EXPECT_EQ(t.cess_amount, dec("60"));
  EXPECT_EQ(t.total, dec("2260"));

  tds typed;
  typed.on = dec("12345");
  typed.amount = dec("99");
  typed.rate = dec("2");
  typed.rate_left();
  EXPECT_EQ(typed.amount, dec("99"));
  // An amount of zero counts as not typed, so leaving the rate again works it out.
  typed.amount = {};
  typed.rate_left();  // 246.90 rounds to whole rupees
  EXPECT_EQ(typed.amount, dec("247"));
  typed.cess_rate = dec("2");
  typed.cess_rate_left();  // 4.94
  EXPECT_EQ(typed.cess_amount, dec("5"));
  EXPECT_EQ(typed.total, dec("252"));
}

TEST(line_figures, stock_amount_and_rate_from_amount) {
  struct row {
    const char *qty, *rate, *disc, *amount;
  };
  // The discount is a percentage of quantity times rate: 255.00 less 12.75 is 242.25. The last row
  // sits on the half: 1.005 must become 1.01, which binary floating point could miss.
  for (const row& r : std::vector<row>{{"10", "25.50", "5", "242.25"},
                                       {"10", "25.50", "0", "255.00"},
                                       {"3", "3.33", "1.5", "9.84"},  // 9.99 less 0.15
                                       {"1.005", "1", "0", "1.01"}})
    EXPECT_EQ(stock_amount(dec(r.qty), dec(r.rate), dec(r.disc)), dec(r.amount)) << r.qty;
  EXPECT_EQ(rate_from_amount(dec("500"), dec("4")), dec("125.00"));
  // A quantity of zero gives a rate of zero and no division.
  EXPECT_EQ(rate_from_amount(dec("500"), decimal()), decimal());
}

TEST(line_figures, commodity_vat_keeps_a_typed_value_within_one_and_bag_quantities) {
  struct row {
    const char *amount, *rate, *sur_per;
    bool ro_vat, ro_sur;
    const char *vat_in, *sur_in, *vat, *sur;
  };
  // 12.5 % of 1234.50 is 154.3125, so 154.31, or 154 in whole rupees. A typed 155.00 is 0.69 away
  // and stays; 156.00 is 1.69 away and is replaced. The surcharge follows the same rule: 4.90
  // against a computed 4.00 stays.
  for (const row& r : std::vector<row>{
           {"1234.50", "12.5", "0", false, false, "0", "0", "154.31", "0.00"},
           {"1234.50", "12.5", "0", true, false, "0", "0", "154", "0"},
           {"1234.50", "12.5", "0", false, false, "155.00", "0", "155.00", "0"},  // within 1
           {"1234.50", "12.5", "0", false, false, "156.00", "0", "154.31", "0"},  // beyond
           {"1000", "4", "10", false, false, "0", "0", "40.00", "4.00"},
           {"1005", "4", "10", true, true, "0", "0", "40", "4"},  // 40.20, 4.02
           {"1000", "4", "10", false, false, "0", "4.90", "40.00", "4.90"}}) {
    // split_vat takes both by reference: they go in as the typed values and come out as the final
    // ones, so each row needs its own copies.
    decimal vat = dec(r.vat_in), sur = dec(r.sur_in);
    split_vat(dec(r.amount), dec(r.rate), {dec(r.sur_per), r.ro_vat, r.ro_sur}, vat, sur);
    EXPECT_EQ(vat, dec(r.vat)) << r.amount << " " << r.vat_in;
    EXPECT_EQ(sur, dec(r.sur)) << r.amount << " " << r.sur_in;
  }
  // Without the flag the result is bags times the second figure, 4 x 25 = 100, and with no bags
  // the last argument, 7, is kept. With the flag the second figure is a loose quantity added to
  // full bags of the fourth: 4 x 50 + 2.5 = 202.5, or 2.5 alone when there are no bags.
  EXPECT_EQ(bag_quantity(dec("4"), dec("25"), false, dec("50"), dec("7")), dec("100"));
  EXPECT_EQ(bag_quantity(decimal(), dec("25"), false, dec("50"), dec("7")), dec("7"));
  EXPECT_EQ(bag_quantity(dec("4"), dec("2.5"), true, dec("50"), dec("7")), dec("202.5"));
  EXPECT_EQ(bag_quantity(decimal(), dec("2.5"), true, dec("50"), dec("7")), dec("2.5"));
}

TEST(cheque_find, the_first_match_and_past_the_last_row_when_none) {
  const fsys::path dir = fresh_folder("entry_findchq");
  vemo::testing::copy_template_year(dir);
  const std::string path = (dir / "chqdet.dbf").string();
  table::session s(dir.string());
  auto& c = s.attach("chqdet", table::dbf_store::open(table::disk(), path, true));
  for (int n : {111, 222, 111}) c.append({{"pchqno", n}, {"pdesc", value(std::to_string(n))}});
  // Starting on the third row, itself a 111, shows two things: a search for 0 leaves the position
  // alone, and a search for 111 begins at the top and not at the current row.
  c.go(3);
  EXPECT_FALSE(find_cheque(c, 0));
  EXPECT_EQ(c.recno(), 3u);
  EXPECT_TRUE(find_cheque(c, 111));
  EXPECT_EQ(c.recno(), 1u);
  EXPECT_FALSE(find_cheque(c, 333));
  EXPECT_TRUE(c.eof());
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::error_code ec;
  fsys::remove_all(dir, ec);
}

}  // namespace
}  // namespace vemo::entry
