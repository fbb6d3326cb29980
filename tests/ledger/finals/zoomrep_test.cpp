/*
 * Checks the balance lists that zoomrep builds in the cursor zoom, and the helpers that narrow,
 * total and title them. The fixture enters one set of accounts whose openings and lines lie
 * before, inside and after the period from 1 May to 31 December 2024. build() runs zoomrep and
 * returns the rows as text, leaving zoom in the session for further calls. Narrowing works on that
 * same cursor, so those tests call build() first.
 */
#include "ledger/finals/zoomrep.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "lists_folder.h"

namespace vemo::ledger::finals {
namespace {

using base::date;
using base::decimal;

// Amounts are kept as text with two decimals, so the expected lists read like the printed figures
// and a comparison also fixes the rounding.
struct row {
  std::string code;
  std::string debit, credit;
  bool operator==(const row&) const = default;
};

// Lets a failed comparison print the rows as code, debit and credit.
std::ostream& operator<<(std::ostream& o, const row& r) {
  return o << r.code << " " << r.debit << "/" << r.credit;
}

// Walks the visible rows from the top and checks on the way that srn runs 1, 2, 3 without a gap,
// so a caller also tests the numbering. The pointer goes back to the first row at the end.
std::vector<row> rows_of(table::area& z) {
  std::vector<row> out;
  int srn = 0;
  for (z.go_top(); !z.eof(); z.skip()) {
    EXPECT_EQ(z.get("srn").number().to_ll(), ++srn);
    out.push_back(
        {z.text("code"), z.get("debit").number().str(2), z.get("credit").number().str(2)});
  }
  z.go_top();
  return out;
}

class zoomrep_test : public ::testing::Test {
 protected:
  vemo::testing::lists_folder f{"vemo_zoomrep"};

  zoomrep_test() {
    // One date on either side of the period and one inside it; the year's opening balance is given
    // with the account itself.
    const date before(2024, 4, 15), within(2024, 6, 1), after(2025, 1, 15);
    f.party("0100", "ANAND OPENING ONLY", "1004", "500", "LUDHIANA", "03-Punjab");
    f.party("0101", "BALI LINES BEFORE", "1004", "0", "AMRITSAR", "03-Punjab");
    f.leg(before, "JV", 1, "0101", "D", "100", "T", "BEFORE THE PERIOD");
    f.party("0102", "CHAND DEBTOR IN CREDIT", "1004", "0", "LUDHIANA", "03-Punjab");
    f.leg(within, "JV", 2, "0102", "C", "300", "T", "ADVANCE");
    f.party("0103", "DEV CREDITOR IN DEBIT", "0602", "0", "DELHI", "07-Delhi");
    f.leg(within, "JV", 3, "0103", "D", "200", "T", "ADVANCE PAID");
    // A negative opening is a credit, here 1000.00. The debit of 400 below falls after the period,
    // so the list still shows 1000.00 and not 600.00.
    f.party("0104", "EKTA SUPPLIER", "0602", "-1000", "DELHI", "07-Delhi");
    f.leg(after, "JV", 4, "0104", "D", "400", "T", "AFTER THE PERIOD");
    f.party("0300", "FREIGHT", "0501", "0");
    f.leg(within, "JV", 5, "0300", "D", "50", "T", "FREIGHT");
    f.party("0400", "SALES", "0401", "0");
    f.leg(within, "JV", 6, "0400", "C", "500", "T", "SALES");
    // The closing leg falls on the last day of the period and counts: 500 credit less 200 debit
    // leaves SALES at 300.00 credit.
    f.closing_leg(date(2024, 12, 31), "0400", "D", "200");
    f.party("0500", "ZERO GENERAL", "0501", "0");
  }

  // Each call builds the list again in the same session, so rows from an earlier choice must not
  // remain in zoom.
  std::vector<row> build(int choice, const char* preop, const char* nilac) {
    zoomrep(*f.s, {choice, preop, nilac, date(2024, 5, 1), date(2024, 12, 31)});
    return rows_of(f.s->select("zoom"));
  }
};

TEST_F(zoomrep_test, the_lists_of_the_edge_cases) {
  struct list_case {
    int choice;
    const char* preop;
    const char* nilac;
    std::vector<row> rows;
  };
  // Expected rows by account. BALI has two forms: its debit of 100 lies before the period, so it
  // counts with the opening part and leaves a nil row without it.
  const row anand{"0100", "500.00", "0.00"}, bali{"0101", "100.00", "0.00"},
      bali_nil{"0101", "0.00", "0.00"}, chand{"0102", "0.00", "300.00"},
      dev{"0103", "200.00", "0.00"}, ekta{"0104", "0.00", "1000.00"},
      freight{"0300", "50.00", "0.00"}, sales{"0400", "0.00", "300.00"};
  const list_case cases[] = {
      {1, "Y", "N", {anand, bali, dev}},
      {1, "Y", "Y", {anand, bali, dev}},
      // Without the opening part: the opening-only account is not listed even
      // with nil accounts; the one whose lines lie before the period is nil.
      {1, "N", "N", {dev}},
      {1, "N", "Y", {bali_nil, dev}},
      // A debtor in credit and a creditor in debit change sides.
      {2, "Y", "N", {chand, ekta}},
      {2, "N", "Y", {bali_nil, chand}},
      // General accounts: neither nature; a nil account without lines never.
      {3, "Y", "N", {freight, sales}},
      {3, "Y", "Y", {freight, sales}},
      {4, "Y", "N", {anand, bali, chand, dev, ekta, freight, sales}},
      {4, "N", "Y", {bali_nil, chand, dev, freight, sales}},
  };
  for (const auto& c : cases) {
    // Names the failing case by its three options, for example 1YN.
    SCOPED_TRACE(std::to_string(c.choice) + c.preop + c.nilac);
    EXPECT_EQ(build(c.choice, c.preop, c.nilac), c.rows);
  }
}

TEST_F(zoomrep_test, the_rows_carry_the_account_and_fill_the_ledger_cursor) {
  table::structure l;
  l.add("vou_acode", 'C', 4);
  l.add("vou_dr", 'N', 12, 2);
  l.add("vou_cr", 'N', 12, 2);
  l.add("narr", 'C', 150);
  l.add("name", 'C', 40);
  // The cursor ledger exists before the build and already holds a row 9999. The count of 4 further
  // down shows that this row is replaced, not added to.
  auto& ledger = f.s->create_cursor("ledger", l);
  ledger.append({{"vou_acode", table::value("9999")}});
  f.party("0105", "ZORAWAR SINGH AND SONS TRADING COMPANY", "1004", "12.5", "A TOWN", "STATE");
  build(1, "Y", "N");
  auto& z = f.s->select("zoom");
  EXPECT_EQ(z.text("code"), "0100");  // on the first row by name
  z.go_bottom();
  ASSERT_EQ(z.text("code"), "0105");
  // The account name has 38 characters and is cut to 35 here; the same cut name appears in narr.
  EXPECT_EQ(z.text("name"), "ZORAWAR SINGH AND SONS TRADING COMP");
  EXPECT_EQ(z.text("particulars"), z.text("name"));
  EXPECT_EQ(z.text("stn"), "A TOWN");
  EXPECT_EQ(z.text("state"), "STATE");
  ASSERT_EQ(ledger.reccount(), 4u);
  ledger.go(1);
  EXPECT_EQ(ledger.text("vou_acode"), "0100");  // in act_name order, the last one fourth
  ledger.go(4);
  EXPECT_EQ(ledger.text("vou_acode"), "0105");
  EXPECT_EQ(ledger.get("vou_dr").number(), decimal::parse("12.50"));
  // The line is read untrimmed because its columns matter: 8 for the number, 35 for the name, 3
  // blanks, 25 for the town, then two amounts of 12, each after one blank. That makes 97, padded
  // to 150.
  EXPECT_EQ(ledger.text("narr", table::trimmed::none),
            base::padr("   4    " + base::padr("ZORAWAR SINGH AND SONS TRADING COMP", 35) + "   " +
                           base::padr("A TOWN", 25) + " " + base::padl("12.50", 12) + " " +
                           std::string(12, ' '),
                       150));
}

TEST_F(zoomrep_test, a_filter_narrows_the_whole_list_and_renumbers) {
  build(4, "Y", "N");
  auto& z = f.s->select("zoom");
  narrow(z, "stn", "PATIALA");  // no listed account has it
  EXPECT_TRUE(rows_of(z).empty());
  const zoom_totals none = zoom_sums(z);
  EXPECT_TRUE(none.dr.is_zero() && none.cr.is_zero());
  // The trailing blank must not prevent the match, since a place can arrive padded to its field
  // width.
  narrow(z, "stn", "LUDHIANA ");
  EXPECT_EQ(rows_of(z), (std::vector<row>{{"0100", "500.00", "0.00"}, {"0102", "0.00", "300.00"}}));
  narrow(z, "state", "07-Delhi");  // over the whole list, not the town's rows
  EXPECT_EQ(rows_of(z),
            (std::vector<row>{{"0103", "200.00", "0.00"}, {"0104", "0.00", "1000.00"}}));
  // The sums cover only the narrowed rows. The whole list would give 850 debit and 1600 credit.
  const zoom_totals t = zoom_sums(z);
  EXPECT_EQ(t.dr, decimal(200));
  EXPECT_EQ(t.cr, decimal(1000));
  // A new list clears the filter.
  build(2, "Y", "N");
  EXPECT_EQ(rows_of(z).size(), 2u);
}

TEST_F(zoomrep_test, titles_and_places) {
  zoom_options o{1, "Y", "N", date(2024, 5, 1), date(2024, 12, 31)};
  EXPECT_EQ(zoom_title(o), "Debitors List From : 01/05/2024 To 31/12/2024 ");
  o.choice = 4;
  // Without the opening part the title gains a suffix; with it the title ends in a single blank.
  o.preop = "N";
  EXPECT_EQ(zoom_title(o), "Balance List From : 01/05/2024 To 31/12/2024 (WITHOUT PRE-OPENING)");
  // The narrowed title trims the place, puts it in front and has no colon after From and To.
  EXPECT_EQ(narrowed_title(" DELHI ", o),
            "DELHI Balance List From 01/05/2024 To 31/12/2024 (WITHOUT PRE-OPENING)");
  // No list is built in this test, so the towns come from the accounts. A town shared by two
  // accounts appears once, the accounts entered without a town add no blank row, and the names
  // keep their width of 30.
  auto& towns = places_of(*f.s, "am_town");
  std::vector<std::string> seen;
  for (towns.go_top(); !towns.eof(); towns.skip())
    seen.push_back(towns.text("city", table::trimmed::none));
  EXPECT_EQ(seen, (std::vector<std::string>{base::padr("AMRITSAR", 30), base::padr("DELHI", 30),
                                            base::padr("LUDHIANA", 30)}));
}

}  // namespace
}  // namespace vemo::ledger::finals
