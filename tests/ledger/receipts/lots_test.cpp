// Bill-wise cash receipts: the bill look-up and its pending, lot numbers, the
// narrations, the save of a whole lot held row by row against the rows worked out
// by hand, last year's bills and the lot print.
#include <gtest/gtest.h>

#include "ledger/receipts/lots.h"
#include "ledger/receipts/prints.h"
#include "lot_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Drives the look-up, the save, the numbering and the print on a fresh lot_folder and compares the
// rows they leave with literal strings. The usual path is typed, which makes a row as keyed in,
// then found, which has look_up fill in party, date and pending, then save_lot, after which the
// dump helpers read the tables back. Entry, voucher and lot numbers run on from rows already
// there, so the order of the saves within a test matters.
base::date day(int d, int m = 6, int y = 2024) { return base::date(y, m, d); }

struct lots : ::testing::Test {
  lot_folder f{"lots"};
  std::unique_ptr<table::session> s = f.session();

  lots() {
    // G-2 and GA-2 share a number but differ in sub-series and party, G-3 is a cash memo, and
    // 12345 gives the print a longer number.
    f.rows(*s, "billmst",
           {sale_bill("G", "", 1, day(1, 5), "0100", "1000.00"),
            sale_bill("G", "", 2, day(2, 5), "0100", "400.00"),
            sale_bill("G", "A", 2, day(3, 5), "0500", "250.00"),
            sale_bill("G", "", 3, day(4, 5), "0100", "90.00", "C"),
            sale_bill("G", "", 12345, day(5, 5), "0500", "80.00")});
    // Leaves 400 - 150 = 250 pending on G-2. The row has no sub-series, bill date or lot, and it
    // does not reduce GA-2, whose party is 0500.
    f.rows(*s, "rec_det",
           {{{"r_no", value(90)}, {"r_rp", value("R")}, {"r_date", value(day(9, 5))},
             {"r_pcode", value("0100")}, {"r_abc", value("G")}, {"r_bno", value("2")},
             {"r_amt", decimal::parse("150.00")}}});
  }
  // A receipt of zero asks look_up to propose the whole pending, while a typed 300 is kept.
  // Nothing is checked here, so a row for a bill that does not exist can be made too.
  lot_row typed(const char* vr, const char* sr, const char* bno, const char* rec = "0",
                long long manual = 0) {
    lot_row r;
    r.vr = vr;
    r.sr = sr;
    r.bno = bno;
    r.brec = decimal::parse(rec);
    r.rmno = manual;
    return r;
  }
  // Fills a copy and returns it. others are rows already in the lot, whose amounts count against
  // the same bill. EXPECT is used because ASSERT needs a function returning void.
  lot_row found(lot_row r, const std::vector<lot_row>& others = {}) {
    EXPECT_EQ(look_up(*s, r, others, nullptr), "") << r.vr << r.sr << r.bno;
    return r;
  }
  std::vector<std::string> masters() {
    return dump(*s, "rec_mst",
                {"rec_pay", "rec_no", "rec_num", "rec_date", "rec_type", "rec_ccode", "rec_nart",
                 "rec_amt", "rec_reb", "rec_dpcode"});
  }
  std::vector<std::string> details() {
    return dump(*s, "rec_det",
                {"r_no", "r_rp", "r_date", "r_pcode", "r_abc", "r_sr", "r_bno", "r_pbdt", "r_amt",
                 "r_lot"});
  }
  std::vector<std::string> legs() {
    return dump(*s, "vou_trn",
                {"vou_date", "vou_type", "vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_desc",
                 "vou_tct", "vou_rno", "vou_sptag", "vou_user"});
  }
  std::vector<std::string> heads() { return dump(*s, "vou_mst", {"vm_date", "vm_type", "vm_no"}); }
  // A credit shows both in the sign and in the side: 190 in credit reads -190.00CR.
  std::string balance(const char* code) {
    auto& a = open_table(*s, "actmst", table::disk());
    a.go(row_of_code(a, "act_code", code));
    return a.number("am_clbal").str(2) + base::alltrim(a.text("am_cldc"));
  }
};

TEST_F(lots, the_look_up_of_a_bill) {
  struct row {
    const char *vr, *sr, *bno, *refusal, *pending;
  };
  for (const row& c : std::vector<row>{
           {"", "", "1", enter_series, ""},
           {"G", "", "1", "", "1000.00"},
           {"G", "", "2", "", "250.00"},  // 150 received
           {"G", "A", "2", "", "250.00"},  // another sub-series
           {"G", "B", "2", invoice_not_found, ""},
           {"G", "", "9", invoice_not_found, ""},
           {"G", "", "3", invoice_in_cash, ""},
           {"G", "", " 1", "", "1000.00"},  // the number's value
       }) {
    lot_row r = typed(c.vr, c.sr, c.bno);
    EXPECT_EQ(look_up(*s, r, {}, nullptr), c.refusal) << c.vr << c.sr << c.bno;
    // The refusal is empty for a bill that was found; a refused one has no amounts to compare.
    if (*c.refusal) continue;
    EXPECT_EQ(r.bpend.str(2), c.pending) << c.bno;
    EXPECT_EQ(r.brec.str(2), c.pending) << "the pending is proposed";
  }
  lot_row r = found(typed("G", "", "1"));
  EXPECT_EQ(r.pcode, "0100");
  EXPECT_EQ(r.bdt, day(1, 5));
  EXPECT_EQ(r.padd, "ROAD");
  // A typed amount stays.
  EXPECT_EQ(found(typed("G", "", "1", "300")).brec.str(2), "300.00");
  // A row without sub-series (as the receipt form wrote them) settles the bill of one.
  f.rows(*s, "rec_det",
         {{{"r_no", value(91)},
           {"r_rp", value("R")},
           {"r_date", value(day(9, 5))},
           {"r_pcode", value("0500")},
           {"r_abc", value("G")},
           {"r_bno", value("2")},
           {"r_pbdt", value(day(3, 5))},
           {"r_amt", decimal::parse("50.00")}}});
  // 250 less the 50 of entry 91, whose party and bill date match GA-2. Entry 90 has the same
  // number but party 0100 and does not count.
  EXPECT_EQ(found(typed("G", "A", "2")).bpend.str(2), "200.00");
}

TEST_F(lots, a_bill_received_in_full_or_in_part) {
  // The zero receipt becomes the 250 pending, so this save settles G-2 in full and the next
  // look-up has nothing to offer.
  save_lot(*s, f.ctx, day(10), 1, {found(typed("G", "", "2"))}, false, nullptr);
  lot_row r = typed("G", "", "2");
  EXPECT_EQ(look_up(*s, r, {}, nullptr), nothing_pending);
  save_lot(*s, f.ctx, day(10), 2, {found(typed("G", "", "1", "600"))}, false, nullptr);
  EXPECT_EQ(found(typed("G", "", "1")).brec.str(2), "400.00");
}

TEST_F(lots, one_bill_on_two_rows) {
  const lot_row first = found(typed("G", "", "1", "700"));
  // The second row counts the first one's amount as received.
  const lot_row second = found(typed("G", "", "1"), {first});
  EXPECT_EQ(second.bpend.str(2), "300.00");
  lot_row third = typed("G", "", "1");
  // With 1000 on another row of the lot, G-1 is used up before anything is saved.
  lot_row full = first;
  full.brec = decimal::parse("1000");
  EXPECT_EQ(look_up(*s, third, {full}, nullptr), nothing_pending);
  // Typed beyond it afterwards, the whole lot is refused at Save and nothing is written.
  lot_row over = second;
  over.brec = decimal::parse("301");
  bool warn = false;
  EXPECT_EQ(amount_refusal(over, warn), exceeds_pending);
  // With this pending, 301 no longer looks too high on its own row, so the refusal must come from
  // save_lot's own count: 700 + 301 = 1001 against 1000.
  over.bpend = decimal::parse("1000");  // as a stale look-up would leave it
  try {
    save_lot(*s, f.ctx, day(10), 1, {first, over}, false, nullptr);
    ADD_FAILURE() << "the lot was saved";
  } catch (const lot_refused& e) {
    // Rows are counted from 0, so 1 is the second row.
    EXPECT_EQ(e.row, 1u);
    EXPECT_EQ(std::string(e.what()), std::string(exceeds_pending) + " : G-1");
  }
  EXPECT_TRUE(masters().empty());
  EXPECT_EQ(details().size(), 1u);
  EXPECT_TRUE(legs().empty());
}

TEST_F(lots, amounts_above_20000_warn_only) {
  lot_row r;
  // High enough that no amount below exceeds the pending, which would bring a refusal instead of a
  // warning.
  r.bpend = decimal(50000);
  bool warn = false;
  // The limit itself does not warn, 0.01 more does. The last case checks that warn is set back to
  // false, since the same variable is passed each time.
  for (const auto& [amt, warned] : std::vector<std::pair<const char*, bool>>{
           {"20000.00", false}, {"20000.01", true}, {"100", false}}) {
    r.brec = decimal::parse(amt);
    EXPECT_EQ(amount_refusal(r, warn), "");
    EXPECT_EQ(warn, warned) << amt;
  }
}

TEST_F(lots, the_four_narrations) {
  // True as first argument drops the receipt number, and a manual number of 0 drops the bracketed
  // part. The blank after A/C stays in this string, though the dumped legs further down show it
  // trimmed.
  EXPECT_EQ(lot_narration(false, 15, 234), "VIDE RT. NO. 15 ON A/C ( M.Rno.234 )");
  EXPECT_EQ(lot_narration(true, 15, 234), "CASH RECD.( M.Rno.234 )");
  EXPECT_EQ(lot_narration(false, 15, 0), "VIDE RT. NO. 15 ON A/C ");
  EXPECT_EQ(lot_narration(true, 15, 0), "CASH RECD.");
}

TEST_F(lots, all_rows_zero) {
  // Plants a wrong cash balance. The lot has no amounts and writes no rows, yet the balance at the
  // end is 1000 again, so save_lot works it out anew even then.
  f.set_row(*s, "actmst", {{"am_clbal", decimal(7)}});  // the cash account's row
  const lot_result r = save_lot(*s, f.ctx, day(10), 1, {typed("G", "", "1")}, false, nullptr);
  EXPECT_TRUE(r.entries.empty());
  EXPECT_TRUE(masters().empty());
  EXPECT_EQ(details().size(), 1u);
  EXPECT_TRUE(legs().empty());
  EXPECT_EQ(balance("0001"), "1000.00DR");
}

TEST_F(lots, three_rows_for_two_parties) {
  // A voucher of the day before and one of another day: the numbers go on from the day's.
  ASSERT_EQ(next_lot(*s, day(10)), 1);
  // Voucher 4 of 10 June makes the lot start at 5, though its type differs; the 8 of 11 June is
  // ignored. These legs have no vou_mst rows, so the number comes from vou_trn.
  f.rows(*s, "vou_trn",
         {bill_leg("0100", "D", "5.00", "X", "1", day(10), 4),
          bill_leg("0300", "C", "5.00", "X", "1", day(10), 4),
          bill_leg("0100", "D", "5.00", "X", "1", day(11), 8)});
  // G-9 is not looked up and its receipt is zero, so it is left out without using a number: four
  // rows give three entries.
  const std::vector<lot_row> rows = {found(typed("G", "", "1", "600", 234)),
                                     found(typed("G", "A", "2")), typed("G", "", "9"),
                                     found(typed("G", "", "2", "100"))};
  const lot_result r = save_lot(*s, f.ctx, day(10), 1, rows, false, nullptr);
  EXPECT_EQ(r.lot, 1);
  EXPECT_FALSE(r.lot_changed);
  EXPECT_EQ(r.entries, (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(r.vouchers, (std::vector<long long>{5, 6, 7}));
  // Entries start at 1 although rec_det already holds an entry 90, which does not count for the
  // numbering.
  EXPECT_EQ(masters(), (std::vector<std::string>{
                           "R|1|234|20240610|C|0100|ON A/C|600.00|0.00|",
                           "R|2|0|20240610|C|0500|ON A/C|250.00|0.00|",
                           "R|3|0|20240610|C|0100|ON A/C|100.00|0.00|"}));
  EXPECT_EQ(details(), (std::vector<std::string>{
                           "90|R|20240509|0100|G||2|        |150.00|0",
                           "1|R|20240610|0100|G||1|20240501|600.00|1",
                           "2|R|20240610|0500|G|A|2|20240503|250.00|1",
                           "3|R|20240610|0100|G||2|20240502|100.00|1"}));
  const std::string t = "|C|";
  // Each receipt makes two legs under one voucher number, the party's credit first and the debit
  // to cash 0001 second. vou_rno carries the entry number, which links the legs to rec_mst.
  EXPECT_EQ(legs(), (std::vector<std::string>{
                        "20240610|SL|4|0100|D|5.00||T|0||",
                        "20240610|SL|4|0300|C|5.00||T|0||",
                        "20240611|SL|8|0100|D|5.00||T|0||",
                        "20240610|CV|5|0100|C|600.00|VIDE RT. NO. 1 ON A/C ( M.Rno.234 )|C|1|RR|TESTER",
                        "20240610|CV|5|0001|D|600.00|VIDE RT. NO. 1 ON A/C ( M.Rno.234 )|C|1|RR|TESTER",
                        "20240610|CV|6|0500|C|250.00|VIDE RT. NO. 2 ON A/C|C|2|RR|TESTER",
                        "20240610|CV|6|0001|D|250.00|VIDE RT. NO. 2 ON A/C|C|2|RR|TESTER",
                        "20240610|CV|7|0100|C|100.00|VIDE RT. NO. 3 ON A/C|C|3|RR|TESTER",
                        "20240610|CV|7|0001|D|100.00|VIDE RT. NO. 3 ON A/C|C|3|RR|TESTER"}));
  EXPECT_EQ(heads(), (std::vector<std::string>{"20240610|CV|5", "20240610|CV|6", "20240610|CV|7"}));
  // Cash 1000 + 950; debtor 500 + 5 + 5 - 700; the other party - 250.
  EXPECT_EQ(balance("0001"), "1950.00DR");
  EXPECT_EQ(balance("0100"), "-190.00CR");
  EXPECT_EQ(balance("0500"), "-250.00CR");
  // A later lot of the date, and the first of another date.
  EXPECT_EQ(next_lot(*s, day(10)), 2);
  EXPECT_EQ(next_lot(*s, day(11)), 1);
  // Lot 1 of this date is taken by now, so the save goes through as lot 2 and lot_changed reports
  // it. G-1 still has 400 pending, enough for the 10.
  const lot_result second =
      save_lot(*s, f.ctx, day(10), 1, {found(typed("G", "", "1", "10"))}, true, nullptr);
  EXPECT_EQ(second.lot, 2);
  EXPECT_TRUE(second.lot_changed);
  EXPECT_EQ(second.entries, (std::vector<long long>{4}));
  // Voucher 8 follows 5, 6 and 7 of the same date; the 8 of 11 June is no obstacle. The short text
  // comes from the true passed to save_lot.
  EXPECT_EQ(legs().back(), "20240610|CV|8|0001|D|10.00|CASH RECD.|C|4|RR|TESTER");
}

TEST_F(lots, refused_while_the_books_are_closed_or_the_period_locked) {
  // A leg tagged AT on the last day of the year is what makes the books count as closed here.
  f.rows(*s, "vou_trn",
         {{{"vou_date", value(day(31, 3, 2025))}, {"vou_type", value("JV")},
           {"vou_no", value(9999)}, {"vou_acode", value("0300")}, {"vou_dc", value("D")},
           {"vou_amt", decimal(1)}, {"vou_sptag", value("AT")}}});
  const lot_row r = found(typed("G", "", "1"));
  try {
    save_lot(*s, f.ctx, day(10), 1, {r}, false, nullptr);
    ADD_FAILURE() << "saved while the books are closed";
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), std::string(book_closed1) + " " + book_closed2);
  }
  EXPECT_TRUE(masters().empty());
}

TEST_F(lots, a_locked_period) {
  // CV is the type of the vouchers save_lot writes, and 10 June lies within the locked 1 to 30
  // June.
  f.rows(*s, "lock", {{{"type", value("CV")}, {"lsdate", value(day(1))}, {"ledate", value(day(30))}}});
  try {
    save_lot(*s, f.ctx, day(10), 1, {found(typed("G", "", "1"))}, false, nullptr);
    ADD_FAILURE() << "saved in a locked period";
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), locked_period);
  }
  EXPECT_TRUE(masters().empty());
}

TEST_F(lots, last_years_bills) {
  const fsys::path ly = f.last_year_folder();
  {
    // A session of its own on last year's folder, ended with the block so that it is gone before
    // years opens the same tables.
    auto o = std::make_unique<table::session>(f.program.string());
    o->set_path("ABC/2023");
    f.rows(*o, "actmst", {account("0100", "DEBTOR", "0"), account("0777", "SHYAM STORES", "0")});
    f.rows(*o, "billmst",
           {sale_bill("G", "", 50, day(1, 2, 2024), "0100", "500.00"),
            // The party's code of last year is not in this year: found by name and town.
            sale_bill("G", "", 51, day(2, 2, 2024), "0777", "300.00", "", "SHYAM STORES", "PUNE"),
            sale_bill("G", "", 52, day(3, 2, 2024), "0778", "300.00", "", "NOBODY", "PUNE")});
    f.rows(*o, "rec_det",
           {{{"r_no", value(5)}, {"r_rp", value("R")}, {"r_date", value(day(5, 2, 2024))},
             {"r_pcode", value("0100")}, {"r_abc", value("G")}, {"r_bno", value("50")},
             {"r_amt", decimal::parse("100.00")}}});
  }
  // This year's rows against G-50: counted only with the bill's date.
  f.rows(*s, "rec_det",
         {{{"r_no", value(91)}, {"r_rp", value("R")}, {"r_date", value(day(9, 5))},
           {"r_pcode", value("0100")}, {"r_abc", value("G")}, {"r_bno", value("50")},
           {"r_pbdt", value(day(1, 2, 2024))}, {"r_amt", decimal::parse("40.00")}},
          {{"r_no", value(92)}, {"r_rp", value("R")}, {"r_date", value(day(9, 5))},
           {"r_pcode", value("0100")}, {"r_abc", value("G")}, {"r_bno", value("50")},
           {"r_pbdt", value(day(1, 7, 2024))}, {"r_amt", decimal::parse("60.00")}}});
  last_year years(*s);
  ASSERT_TRUE(years.open(f.ctx));
  lot_row r = typed("G", "", "50");
  ASSERT_EQ(look_up(*s, r, {}, &years), "");
  // 500 - 100 received last year - 40 received this year under the bill's date = 360. The 60
  // carries another bill date and is left out.
  EXPECT_EQ(r.bpend.str(2), "360.00");
  EXPECT_TRUE(r.last_year);
  lot_row named = typed("G", "", "51");
  ASSERT_EQ(look_up(*s, named, {}, &years), "");
  EXPECT_EQ(named.pcode, "0500");
  EXPECT_EQ(named.pname, "SHYAM STORES");
  lot_row nobody = typed("G", "", "52");
  EXPECT_EQ(look_up(*s, nobody, {}, &years), party_not_found);
  // Saved, the receipt counts against the bill by its date.
  save_lot(*s, f.ctx, day(10), 1, {r}, false, &years);
  lot_row again = typed("G", "", "50");
  EXPECT_EQ(look_up(*s, again, {}, &years), nothing_pending);
  // r_pbdt holds the bill's date, 1 February 2024, which is what ties this row to last year's G-50
  // in the look-up above.
  EXPECT_EQ(details().back(), "1|R|20240610|0100|G||50|20240201|360.00|1");
  years.close();
  // years opens its tables within s under names of their own; after close the session must no
  // longer hold lrec_det.
  EXPECT_EQ(s->find("lrec_det"), nullptr);
  // Without last year's settlement table.
  fsys::remove(ly / "rec_det.dbf");
  fsys::remove(ly / "rec_det.cdx");
  EXPECT_FALSE(years.open(f.ctx));
}

TEST_F(lots, the_lot_print) {
  save_lot(*s, f.ctx, day(10), 1,
           {found(typed("G", "", "1", "100", 77)), found(typed("G", "", "12345"))}, false,
           nullptr);
  save_lot(*s, f.ctx, day(10), 2, {found(typed("G", "A", "2"))}, false, nullptr);
  // Reads from top to end, so the order of the rows is checked too. Each call fills the table
  // anew: lot 0 after lot 2 gives three rows, not four.
  auto rows = [&](long long lot) {
    std::vector<std::string> out;
    table::area& t = fill_lot_print(*s, day(10), lot);
    for (t.go_top(); !t.eof(); t.skip())
      out.push_back(std::to_string(t.number("rno").to_ll()) + "|" +
                    std::to_string(t.number("mrno").to_ll()) + "|" + t.text("pty") + "|" +
                    t.text("town") + "|" + t.number("camt").str(2) + "|" +
                    t.text("nart"));
    return out;
  };
  EXPECT_EQ(rows(2), (std::vector<std::string>{
                         "3|0|SHYAM STORES|PUNE|250.00|Agt.Bno GA-2 Dt 03/05/2024"}));
  // Lot 0: every receipt row of the date, the receipt form's too, in entry order.
  f.rows(*s, "rec_det",
         {{{"r_no", value(0)}, {"r_rp", value("P")}, {"r_date", value(day(10))},
           {"r_pcode", value("0200")}, {"r_amt", decimal(5)}}});
  // The payment row just added is absent, while the rows of both lots appear.
  EXPECT_EQ(rows(0), (std::vector<std::string>{
                         "1|77|DEBTOR|TOWN|100.00|Agt.Bno G-1 Dt 01/05/2024",
                         "2|0|SHYAM STORES|PUNE|80.00|Agt.Bno G-12345 Dt 05/05/2024",
                         "3|0|SHYAM STORES|PUNE|250.00|Agt.Bno GA-2 Dt 03/05/2024"}));
  EXPECT_TRUE(rows(0).size() == 3 && fill_lot_print(*s, day(11), 0).reccount() == 0);
  // A long bill number: the narration is cut at 30.
  f.rows(*s, "rec_det",
         {{{"r_no", value(9)}, {"r_rp", value("R")}, {"r_date", value(day(12))},
           {"r_pcode", value("0100")}, {"r_abc", value("G")}, {"r_bno", value("1234567890")},
           {"r_pbdt", value(day(1, 5))}, {"r_amt", decimal(5)}, {"r_lot", value(1)}}});
  // Read untrimmed to see the full width: 8 characters up to the series, 12 of bill, 4 for Dt with
  // its blanks and 6 of date make 30, so the year is lost.
  table::area& t = fill_lot_print(*s, day(12), 1);
  EXPECT_EQ(t.text("nart", table::trimmed::none), "Agt.Bno G-1234567890 Dt 01/05/");
}

}  // namespace
}  // namespace vemo::ledger::receipts
