// The purchase list: its rows, order, totals, item lines, the not-posted check,
// the party listing and the answer; and the credit-days report over it.
#include "gst/purchase/purchase_list.h"

#include <gtest/gtest.h>

#include "gst/purchase/credit_days.h"
#include "list_books.h"

namespace vemo::gst::purchase {
namespace {

using base::date;
using base::decimal;
using table::area;
using testing::list_books;

// One list row as plain values, so a test can go on comparing after the cursor has moved or been
// rebuilt.
struct row_view {
  std::string party, srnum, postact, numvr, code, town;
  long ppno;
};

std::vector<row_view> rows_of(table::session& s) {
  std::vector<row_view> out;
  // The list has to be built first; this reads the `salelst` cursor that `build_purchase_list`
  // leaves in the session.
  area& l = s.select("salelst");
  l.scan([&](area& a) {
    // `postact` is left untrimmed, because tests compare it with a single blank.
    out.push_back({base::rtrim(a.get("party").text()), base::alltrim(a.get("srnum").text()),
                   a.get("postact").text(), base::alltrim(a.get("numvr").text()),
                   base::alltrim(a.get("code").text()), base::alltrim(a.get("town").text()),
                   static_cast<long>(a.get("ppno").number().to_ll())});
  });
  // The scan moves the record pointer, so it is put back on the first row for whatever the test
  // does next.
  l.go_top();
  return out;
}

std::vector<std::string> bills(const std::vector<row_view>& rs) {
  std::vector<std::string> out;
  // Item lines have no bill number and show as "-", which lets one list of strings check both the
  // order and the place of the lines.
  for (const auto& r : rs) out.push_back(r.srnum.empty() ? "-" : r.srnum);
  return out;
}

class purchase_list_test : public ::testing::Test {
 protected:
  // Declared before the session that is opened from it, so it is built first and destroyed last.
  list_books books{"vemo_purlist"};
  std::unique_ptr<table::session> s = books.session();
  const list_books::doc a{1, date(2024, 5, 1), "A1"};
  // This document and the next share a date, which makes the order within one day visible.
  const list_books::doc b{2, date(2024, 6, 1), "B2"};
  const list_books::doc c{3, date(2024, 6, 1), "C3"};
  const list_books::doc d{4, date(2024, 7, 1), "D4"};

  void four() {
    for (const auto& x : {a, b, c, d}) books.add(*s, x);
  }
  purchase_list_result list(purchase_list_request r) {
    return build_purchase_list(*s, books.ctx, r);
  }
};

TEST_F(purchase_list_test, no_document_gives_an_empty_list_and_answer_zero) {
  // With no documents the period is a pair of empty dates, and the list below must accept them as
  // its bounds.
  const auto [from, to] = purchase_period(*s, "G");
  EXPECT_TRUE(from.empty());
  EXPECT_TRUE(to.empty());
  const purchase_list_result r = list({.vr = "G", .from = from, .to = to});
  EXPECT_EQ(r.totals.docs, 0);
  EXPECT_TRUE(r.totals.netamt.is_zero());
  EXPECT_TRUE(r.not_posted.empty());
  EXPECT_EQ(s->select("salelst").reccount(), 0u);
  EXPECT_EQ(choose_listed(*s, books.ctx), 0);
}

// The period's ends included, newest first on screen (one date in reverse table
// order), oldest first when printed; the opening period spans the kind's documents.
TEST_F(purchase_list_test, period_ends_and_order) {
  four();
  // An order dated inside the period. It must not appear in a list of kind "G".
  books.add(*s, {5, date(2024, 6, 15), "O5", "0100", "O"});
  EXPECT_EQ(purchase_period(*s, "G"), std::make_pair(date(2024, 5, 1), date(2024, 7, 1)));
  struct tcase {
    date from, to;
    bool printing;
    std::vector<std::string> want;
  };
  // The third case has both ends on one day and still finds both documents, the later stored one
  // first. The fourth starts a day after A1 and ends a day before D4, so both drop out.
  for (const tcase& t :
       std::vector<tcase>{{date(2024, 5, 1), date(2024, 7, 1), false, {"D4", "C3", "B2", "A1"}},
                          {date(2024, 5, 1), date(2024, 7, 1), true, {"A1", "B2", "C3", "D4"}},
                          {date(2024, 6, 1), date(2024, 6, 1), false, {"C3", "B2"}},
                          {date(2024, 5, 2), date(2024, 6, 30), true, {"B2", "C3"}}}) {
    const auto r = list({.vr = "G", .from = t.from, .to = t.to, .printing = t.printing});
    EXPECT_EQ(bills(rows_of(*s)), t.want) << t.from.dmy() << " " << t.printing;
    EXPECT_EQ(r.totals.docs, int(t.want.size()));
    // Each document has the default net of 105.00, so four of them give 420.00.
    EXPECT_EQ(r.totals.netamt,
              decimal::parse("105.00") * decimal(static_cast<long long>(t.want.size())));
  }
  // Every listing leaves purmst unfiltered in entry-date order.
  area& pm = s->select("purmst");
  // Stops the test here when no order is set, since the next line reads through the pointer.
  ASSERT_NE(pm.current_order(), nullptr);
  EXPECT_EQ(pm.current_order()->name(), "imdate");
}

TEST_F(purchase_list_test, party_columns_cash_typed_name_and_missing_account) {
  // Cash account 0001 with a typed name: the list shows the typed name and town, not those of the
  // account.
  books.add(*s,
            {1, date(2024, 5, 1), "CASH1", "0001", "G", "50", true, "C", {}, {}, "WALKIN SELLER"});
  // 0999 is not among the accounts of the book. The row stays in the list, but its name, code and
  // town are all blank.
  books.add(*s, {2, date(2024, 5, 2), "GONE", "0999"});
  books.add(*s, {3, date(2024, 5, 3), "REG", "0100"});
  // Printing gives the oldest first, so the row numbers below follow the order in which the
  // documents were added.
  list({.vr = "G", .from = date(2024, 4, 1), .to = date(2025, 3, 31), .printing = true});
  const auto rs = rows_of(*s);
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[0].party, "WALKIN SELLER");
  EXPECT_EQ(rs[0].town, "TYPED TOWN");
  EXPECT_EQ(rs[0].code, "0001");
  EXPECT_EQ(rs[1].party + rs[1].code + rs[1].town, "");
  EXPECT_EQ(rs[2].party, "SUPPLIER CO");
  EXPECT_EQ(rs[2].town, "AGRA");
}

// Item lines follow their document, are not counted, and answer serial 0.
TEST_F(purchase_list_test, item_lines_follow_their_document) {
  books.add(*s, a);
  books.add(*s, b);
  books.add_line(*s, a, {"0010", "2.5", "40", "100"});
  // Item 0099 is not in the item table, so its line shows 38 blanks in place of the description.
  books.add_line(*s, a, {"0099", "1", "5", "5"});
  books.add_line(*s, b, {"0011", "3", "10", "30"});
  // Same party and date, another serial: not a line of A1.
  books.add_line(*s, {9, a.day, "X"}, {"0011", "7", "1", "7"});
  const auto r = list({.vr = "G", .from = a.day, .to = b.day, .items = true, .printing = true});
  // The list has five rows, but the three item lines do not count as documents.
  EXPECT_EQ(r.totals.docs, 2);
  const auto rs = rows_of(*s);
  ASSERT_EQ(rs.size(), 5u);
  EXPECT_EQ(bills(rs), (std::vector<std::string>{"A1", "-", "-", "B2", "-"}));
  // The party column doubles as the item line: 38 characters of description, the quantity 10 wide
  // with three decimals and the rate 11 wide with two.
  EXPECT_EQ(rs[1].party, base::padr("RICE", 38) + "|     2.500|      40.00");
  EXPECT_EQ(rs[2].party, std::string(38, ' ') + "|     1.000|       5.00");
  EXPECT_EQ(rs[1].ppno, 0);
  area& l = s->select("salelst");
  // Row 2 is an item line of A1, with serial 0, so choosing it answers 0. Row 4 is the document
  // B2; choosing it answers its serial and also leaves `purmst` on that purchase.
  l.go(2);
  EXPECT_EQ(choose_listed(*s, books.ctx), 0);
  l.go(4);
  EXPECT_EQ(choose_listed(*s, books.ctx), 2);
  EXPECT_EQ(s->select("purmst").get("im_bno").text().substr(0, 2), "B2");
}

// A purchase without a "PV" leg of its serial and kind is found by the popup,
// with item lines on too; only its own row is marked.
TEST_F(purchase_list_test, unposted_purchase_found_by_the_popup) {
  four();
  // The last value, false, leaves out the voucher leg that the other four documents get.
  list_books::doc e{7, date(2024, 6, 20), "E7", "0200", "G", "1234.50", false};
  books.add(*s, e);
  books.add_line(*s, e, {"0010", "1", "1", "1"});
  // A leg of the serial but another kind, and a "JV" leg: neither posts it.
  books.rows(*s, "vou_trn",
             {{{"vou_type", table::value("PV")},
               {"vou_date", table::value(e.day)},
               {"vou_abc", table::value("O")},
               {"vou_pno", table::value(7)}},
              {{"vou_type", table::value("JV")},
               {"vou_date", table::value(e.day)},
               {"vou_abc", table::value("G")},
               {"vou_pno", table::value(7)}}});
  // Item lines add rows to the list, so the second pass shows that the check neither reports them
  // nor loses the purchase.
  for (bool items : {false, true}) {
    const auto r =
        list({.vr = "G", .from = date(2024, 4, 1), .to = date(2025, 3, 31), .items = items});
    // An assertion that ends the test, because the choice below uses the first entry of this list.
    ASSERT_EQ(r.not_posted.size(), 1u) << items;
    const auto lines = not_posted_lines(*s);
    ASSERT_EQ(lines.size(), 1u);
    // A popup line is the bill number in 16 characters, the date, the party in 40 and the amount
    // in 12.
    EXPECT_EQ(lines[0], base::padr("E7", 16) + "|20/06/2024|" + base::padr("OTHER MILLS", 40) +
                            " | " + "     1234.50");
    EXPECT_EQ(s->find("notpost")->reccount(), 1u);
    // Cleared in each pass, so the 7 expected below must come from this pass and not from the one
    // before.
    books.ctx.doc.num = 0;
    // The choice is an index into the not-posted list. It returns the serial, stores it in the
    // context and moves both `purmst` and `salelst` to the purchase, which the next checks
    // confirm.
    EXPECT_EQ(choose_not_posted(*s, books.ctx, r, 0), 7);
    EXPECT_EQ(books.ctx.doc.num, 7);
    EXPECT_EQ(base::alltrim(s->select("purmst").get("im_bno").text()), "E7");
    EXPECT_EQ(base::alltrim(s->select("salelst").get("srnum").text()), "E7");
  }
}

// Orders: no posted test, lines by order number; the party listing: numvr, no test.
TEST_F(purchase_list_test, order_list_and_party_listing) {
  list_books::doc o1{11, date(2024, 6, 1), "PO1", "0100", "O", "10", false};
  list_books::doc o2{12, date(2024, 6, 1), "PO2", "0100", "O", "20", false};
  books.add(*s, o1);
  books.add(*s, o2);
  // Both orders have the same party and date, and their lines are stored with serial 0. RICE under
  // PO1 and OIL under PO2 therefore show that the order number picks the lines.
  books.add_line(*s, o1, {"0010", "1", "10", "10"});
  books.add_line(*s, o2, {"0011", "2", "10", "20"});
  auto r = list({.vr = "O", .from = o1.day, .to = o1.day, .items = true, .printing = true});
  EXPECT_TRUE(r.not_posted.empty());
  auto rs = rows_of(*s);
  ASSERT_EQ(rs.size(), 4u);
  EXPECT_EQ(rs[1].party.substr(0, 4), "RICE");
  EXPECT_EQ(rs[3].party.substr(0, 3), "OIL");
  for (const auto& x : rs) EXPECT_EQ(x.postact, " ");

  // Neither purchase has a voucher leg, yet the party listing below must report none as not
  // posted. G2 belongs to another party and must be left out.
  books.add(*s, {1, date(2024, 6, 2), "G1", "0100", "G", "5", false});
  books.add(*s, {2, date(2024, 6, 3), "G2", "0200", "G", "5", false});
  r = list({.vr = "G", .from = date(2024, 4, 1), .to = date(2025, 3, 31), .party = "0100"});
  EXPECT_TRUE(r.not_posted.empty());
  rs = rows_of(*s);
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0].srnum, "G1");
  // The party listing puts the kind of the document in `numvr`.
  EXPECT_EQ(rs[0].numvr, "G");
  EXPECT_EQ(rs[0].postact, " ");
  // The full listing leaves numvr empty.
  list({.vr = "G", .from = date(2024, 4, 1), .to = date(2025, 3, 31)});
  for (const auto& x : rows_of(*s)) EXPECT_EQ(x.numvr, "");
}

TEST_F(purchase_list_test, itc_claim_notice_and_party_header) {
  // The last date is the ITC claim date; the empty value before it leaves the bill date at the
  // entry date.
  books.add(*s, {1, date(2024, 5, 1), "I1", "0100", "G", "5", true, "B", {}, date(2024, 8, 3)});
  books.add(*s, {2, date(2024, 5, 2), "I2"});
  list({.vr = "G", .from = date(2024, 5, 1), .to = date(2024, 5, 2), .printing = true});
  area& l = s->select("salelst");
  // The notice is taken from the current row, so this relies on the build leaving the list at its
  // top, where printing puts I1. I2 has no claim date and gives an empty text.
  EXPECT_EQ(itc_notice(l), "ITC CLAIM OF THIS INVOICE 03/08/2024");
  l.skip();
  EXPECT_EQ(itc_notice(l), "");
  // Both headers are C strings, so their text is compared and not their addresses.
  EXPECT_STREQ(party_header(false), "PARTY NAME ");
  EXPECT_STREQ(party_header(true), "PARTY NAME              QTY          RATE");
}

// Credit days by both bases: 30 days with a date 10 days back gives 10 and -20,
// a later date a negative tdays, cash memos drop out, item lines (no date: first
// in date order) are numbered without figures, a missing account keeps zeros.
TEST_F(purchase_list_test, credit_days_by_both_bases) {
  const date report(2024, 7, 11);
  // Entered on 1 July and billed on 21 June, so up to the report day of 11 July it is 10 days by
  // entry and 20 by bill date.
  list_books::doc x{1, date(2024, 7, 1), "X1", "0100", "G", "5", true, "B", date(2024, 6, 21)};
  // Entered after the report day, so its days by entry date are negative: -9, and less the 30
  // credit days -39. By bill date it is 10 and -20, which also moves it ahead of G4.
  list_books::doc y{2, date(2024, 7, 20), "Y2", "0100", "G", "5", true, "B", date(2024, 7, 1)};
  list_books::doc cash{3, date(2024, 7, 2), "C3", "0100", "G", "5", true, "C"};
  list_books::doc gone{4, date(2024, 7, 3), "G4", "0999"};
  for (const auto& v : {x, y, cash, gone}) books.add(*s, v);
  books.add_line(*s, x, {"0010", "1", "1", "1"});
  list({.vr = "G",
        .from = date(2024, 4, 1),
        .to = date(2025, 3, 31),
        .items = true,
        .printing = true});
  struct want {
    std::string bill;
    long tsr, crd, tdays, adays;
  };
  struct tcase {
    credit_basis basis;
    std::vector<want> rows;
  };
  // The last figure is the days less the credit days: 10 - 30 = -20. The item line has an empty
  // date, sorts first and takes number 1, so the documents start at 2.
  for (const tcase& t : std::vector<tcase>{{credit_basis::entry_date,
                                            {{"-", 1, 0, 0, 0},
                                             {"X1", 2, 30, 10, -20},
                                             {"G4", 3, 0, 0, 0},
                                             {"Y2", 4, 30, -9, -39}}},
                                           {credit_basis::bill_date,
                                            {{"-", 1, 0, 0, 0},
                                             {"X1", 2, 30, 20, -10},
                                             {"Y2", 3, 30, 10, -20},
                                             {"G4", 4, 0, 0, 0}}}}) {
    area& l = s->select("salelst");
    // Clears the figures of the previous basis, so a value that is not worked out again cannot
    // pass by being left over.
    l.scan([](area& a) {
      a.replace({{"tsr", table::value(0)},
                 {"crd", table::value(0)},
                 {"tdays", table::value(0)},
                 {"adays", table::value(0)}});
    });
    credit_days(*s, report, t.basis);
    std::vector<want> got;
    // Walks the list in the order, and with the rows, that `credit_days` left visible, which is
    // why the cash memo is missing here.
    for (l.go_top(); !l.eof(); l.skip()) {
      const std::string bill = base::alltrim(l.get("srnum").text());
      auto n = [&](const char* c) { return static_cast<long>(l.get(c).number().to_ll()); };
      got.push_back({bill.empty() ? "-" : bill, n("tsr"), n("crd"), n("tdays"), n("adays")});
    }
    // Ends the test on a different row count, as the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(got.size(), t.rows.size()) << int(t.basis);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].bill, t.rows[i].bill) << i;
      EXPECT_EQ(got[i].tsr, t.rows[i].tsr) << i;
      EXPECT_EQ(got[i].crd, t.rows[i].crd) << i;
      EXPECT_EQ(got[i].tdays, t.rows[i].tdays) << i;
      EXPECT_EQ(got[i].adays, t.rows[i].adays) << i;
    }
    // Closing the report brings back the rows it hid: four documents, the cash memo among them,
    // and one item line.
    credit_days_closed(*s);
    EXPECT_EQ(l.count_visible(), 5u);
  }
}

}  // namespace
}  // namespace vemo::gst::purchase
