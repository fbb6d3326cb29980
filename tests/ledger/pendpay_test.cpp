// A party's pending bills: the legs of its side under the opening balance, the
// bill-wise allocations set against them, payments on account oldest first, and
// the previous year's open bills in place of the opening.
#include "ledger/books/pendpay.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "direct_books.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Month comes first here, so day(5, 1) is 1 May 2024.
date day(int m, int d) { return date(2024, m, d); }

// Each test gets new books with three accounts. The helpers add vouchers and settlements straight
// to the tables, a build call fills the work table pendbill, and rows() turns that into text to
// compare.
class pendpay_test : public ::testing::Test {
 protected:
  vemo::testing::direct_books b{"vemo_pendpay"};
  // Declared after b so that it is destroyed before the books it reads.
  std::unique_ptr<table::session> s = b.session();
  // Only a path at this point. The folder comes into being when a test calls make_last_year(),
  // which lets last_years_detail begin without a previous year.
  std::filesystem::path last = b.program / "ABC" / "2023";

  pendpay_test() {
    // Openings are stored with a sign but come out in the lists as positive amounts: -300.00 is
    // expected as 300.00, and last year's unsigned 400.00 as 400.00.
    b.rows(*s, "actmst",
           {party("0100", "RAM TRADERS", "LUDHIANA", "-300.00"),
            party("0300", "SUPPLIER", "DELHI", "-400.00"),
            party("0400", "NEW PARTY", "AMBALA", "0")});
  }
  static table::changes party(const char* code, const char* name, const char* town,
                              const char* obal) {
    table::changes c = testing::account(code, name, obal);
    c.push_back({"am_town", value(town)});
    return c;
  }
  void bill(table::session& on, const char* code, date d, const char* dc, const char* amt,
            const char* abc, const char* bno, const char* tct = "T") {
    // Every leg gets voucher number 1, so bills in these tests differ by letter, number and date
    // and not by voucher. The side picks the type: "D" gives SL, anything else PV.
    b.rows(on, "vou_trn",
           {{{"vou_date", value(d)},
             {"vou_type", value(dc[0] == 'D' ? "SL" : "PV")},
             {"vou_no", value(1)},
             {"vou_acode", value(code)},
             {"vou_dc", value(dc)},
             {"vou_amt", decimal::parse(amt)},
             {"vou_tct", value(tct)},
             {"vou_abc", value(abc)},
             {"vou_bno", value(bno)},
             {"vou_desc", value(std::string("BILL ") + abc + bno)}}});
  }
  // An empty abc with bno "0" or "" makes a payment on account. The default date, 1 June, is later
  // than the 31 May end of the payable test, whose payments still count: the end date does not cut
  // settlements off.
  void paid(table::session& on, const char* code, const char* rp, const char* abc,
            const char* bno, const char* amt, date d = day(6, 1)) {
    b.rows(on, "rec_det",
           {{{"r_pcode", value(code)},
             {"r_rp", value(rp)},
             {"r_abc", value(abc)},
             {"r_bno", value(bno)},
             {"r_amt", decimal::parse(amt)},
             {"r_date", value(d)}}});
  }
  // "pdate|pabc|pbno|pamt|prec|pbal|pdays|pintt|desc".
  std::vector<std::string> rows() {
    // Needs an earlier build call, since pendbill is that call's result. Rows keep the table's own
    // order, so the expected lists check the sequence too. Character fields are padded to their
    // width, hence the trimming.
    std::vector<std::string> out;
    table::area& p = s->select("pendbill");
    for (p.go_top(); !p.eof(); p.skip())
      out.push_back(p.get("pdate").day().dmy() + "|" + base::rtrim(p.get("pabc").text()) + "|" +
                    p.get("pbno").number().str() + "|" + p.get("pamt").number().str(2) + "|" +
                    p.get("prec").number().str(2) + "|" + p.get("pbal").number().str(2) + "|" +
                    p.get("pdays").number().str() + "|" + p.get("pintt").number().str(2) + "|" +
                    base::rtrim(p.get("desc").text()));
    return out;
  }
  // The previous year's folder with its three tables.
  std::unique_ptr<table::session> make_last_year() {
    // Creates empty tables and hands back a second session set on that folder, for the test to
    // fill them. A test that needs just the files drops the session at once.
    std::filesystem::create_directories(last);
    for (const auto& t : testing::direct_book_tables())
      if (t.name == "actmst" || t.name == "vou_trn" || t.name == "rec_det")
        testing::make_book_table(last, t);
    auto ls = std::make_unique<table::session>(b.program.string());
    ls->set_path("ABC/2023");
    return ls;
  }
  // Name and town serve the search for the party in last year's accounts, so the plain
  // build_pending tests leave them empty.
  pending_request request(char side, const char* code, date end, const char* name = "",
                          const char* town = "") {
    return {side, code, end, name, town};
  }
};

TEST_F(pendpay_test, a_receivable_account) {
  bill(*s, "0100", day(5, 1), "D", "1000.00", "G", "1");
  bill(*s, "0100", day(5, 2), "D", "500.00", "G", "2");
  bill(*s, "0100", day(6, 30), "D", "200.00", "G", "3");
  bill(*s, "0100", day(5, 3), "D", "80.00", "G", "4", "C");  // a cash bill: skipped
  bill(*s, "0100", day(5, 4), "C", "90.00", "G", "5");       // the other side: skipped
  paid(*s, "0100", "R", "G", "1", "1000.00");                // covered
  paid(*s, "0100", "R", "G", "2", "600.00");                 // over-covered
  paid(*s, "0100", "R", "G", "4", "50.00");                  // the cash bill: nowhere
  paid(*s, "0100", "R", "", "0", "100.00");                  // the opening row
  paid(*s, "0100", "P", "G", "3", "200.00");                 // the other side: not counted
  paid(*s, "0300", "R", "G", "3", "200.00");                 // another party
  const pending_totals t = build_pending(*s, b.ctx, request('R', "0100", day(6, 30)));
  // G1 is settled to zero and drops out, while G2, paid 600 against 500, stays with -100. On the
  // receivable side the 100 without a number goes to the opening row alone. 1 April to 30 June
  // makes 90 days.
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "01/04/2024||0|300.00|100.00|200.00|90|0.00|OP.BALANCE",
                        "02/05/2024|G|2|500.00|600.00|-100.00|59|0.00|BILL G2",
                        "30/06/2024|G|3|200.00|0.00|200.00|0|0.00|BILL G3"}));
  // The totals cover the listed rows only: 300 + 500 + 200 = 1000 and 100 + 600 = 700. G1's 1000
  // is in neither.
  EXPECT_EQ(t.amount.str(2), "1000.00");
  EXPECT_EQ(t.settled.str(2), "700.00");
  EXPECT_EQ(t.balance().str(2), "300.00");
  // The work table recbill is still open after the build, but emptied.
  EXPECT_EQ(s->find("recbill")->reccount(), 0u);
}

TEST_F(pendpay_test, payments_on_account_settle_the_opening_first_then_by_date) {
  bill(*s, "0300", day(5, 1), "C", "300.00", "P", "11");
  bill(*s, "0300", day(5, 10), "C", "200.00", "P", "12");
  bill(*s, "0300", day(5, 20), "C", "100.00", "P", "13");
  paid(*s, "0300", "P", "", "0", "500.00");
  paid(*s, "0300", "P", "P", "12", "250.00");  // the excess of 50 joins the pool
  build_pending(*s, b.ctx, request('P', "0300", day(5, 31)));
  // One walk by date: the 500 clears the opening of 400 and leaves 100 for bill 11. Bill 12 takes
  // 200 of its own 250 and drops out, and its excess of 50 reaches only what follows, so bill 13
  // gets it and bill 11 does not.
  EXPECT_EQ(rows(), (std::vector<std::string>{"01/05/2024|P|11|300.00|100.00|200.00|30|0.00|BILL P11",
                                              "20/05/2024|P|13|100.00|50.00|50.00|11|0.00|BILL P13"}));
  // A payment on account larger than all: nothing left.
  paid(*s, "0300", "P", "", "", "10000.00");
  const pending_totals t = build_pending(*s, b.ctx, request('P', "0300", day(5, 31)));
  // The second build starts pendbill afresh; the two rows of the first are gone.
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(t.amount.is_zero());
}

// An opening of zero makes no OP.BALANCE row, so an account without bills gives no rows at all.
TEST_F(pendpay_test, no_bills_an_empty_list) {
  const pending_totals t = build_pending(*s, b.ctx, request('R', "0400", day(5, 31)));
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(t.balance().is_zero());
}

TEST_F(pendpay_test, last_years_detail) {
  bill(*s, "0100", day(5, 1), "D", "1000.00", "G", "1");
  paid(*s, "0100", "R", "G", "1", "1000.00");
  paid(*s, "0100", "R", "", "0", "300.00");  // this year's receipt without a number
  // Made before last year's folder exists and used again once it does, so a failed lookup must not
  // be remembered.
  year_tables years(*s, "");
  // No previous year: said, and the list stays.
  build_pending(*s, b.ctx, request('R', "0100", day(6, 30)));
  const auto first = rows();
  EXPECT_FALSE(build_pending_last_year(*s, b.ctx, request('R', "0100", day(6, 30), "RAM TRADERS",
                                                          "LUDHIANA"),
                                       years));
  EXPECT_EQ(rows(), first);

  auto ls = make_last_year();
  b.rows(*ls, "actmst",
         {party("0100", "RAM TRADERS", "LUDHIANA", "100.00"),
          party("0077", "SHYAM & CO", "LUDHIANA", "400.00")});
  // January and February 2024 belong to the books that began on 1 April 2023.
  bill(*ls, "0100", date(2024, 1, 10), "D", "400.00", "G", "7");
  bill(*ls, "0100", date(2024, 2, 10), "D", "60.00", "G", "8");
  paid(*ls, "0100", "R", "G", "7", "150.00", date(2024, 2, 1));
  paid(*ls, "0100", "R", "G", "8", "60.00", date(2024, 2, 1));
  // The build opens these same tables through the other session, so this one lets go of them
  // first.
  ls->close_all();
  // Same code and name: last year's opening and open bill, without letter and
  // number, settled oldest first by this year's receipt without a number.
  auto t = build_pending_last_year(
      *s, b.ctx, request('R', "0100", day(6, 30), "RAM TRADERS", "LUDHIANA"), years);
  ASSERT_TRUE(t);
  // The 300 clears last year's opening of 100, and the other 200 joins the 150 already paid on G7:
  // 350 of 400, leaving 50. G8 was paid in full and this year's G1 too, so neither is listed.
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "10/01/2024||0|400.00|350.00|50.00|172|0.00|BILL G7"}));
  // Last year's tables are opened in this year's session under aliases of their own, so they can
  // stand beside actmst, vou_trn and rec_det.
  EXPECT_NE(s->find("lmaster"), nullptr);
  EXPECT_NE(s->find("trn"), nullptr);
  EXPECT_NE(s->find("lrecdet"), nullptr);

  // Renamed: found there by town and name under its code of that year.
  table::area& act = data::open(*s, "actmst");
  data::set_order(act, "act_code");
  // replace() writes to the current record, so the seek has to land on 0100 before the name is
  // changed.
  ASSERT_TRUE(act.seek(value("0100")));
  act.replace("am_name", value("SHYAM & CO"));
  t = build_pending_last_year(*s, b.ctx,
                              request('R', "0100", day(6, 30), "SHYAM & CO", "LUDHIANA"), years);
  ASSERT_TRUE(t);
  // The opening of 400 comes from last year's 0077, the receipt of 300 from this year's 0100. Days
  // run from the start of last year: 366 to 1 April 2024 and 90 more.
  EXPECT_EQ(rows(), (std::vector<std::string>{"01/04/2023||0|400.00|300.00|100.00|456|0.00|OP.BALANCE"}))
      << "found by town and name; the receipt set against its opening";
  // Name and town both differ: this year's bills only, no opening row.
  t = build_pending_last_year(*s, b.ctx,
                              request('R', "0100", day(6, 30), "SHYAM & CO", "AMBALA"), years);
  ASSERT_TRUE(t);
  // The result is still set, as the folder was found. G1 is settled, so without an opening nothing
  // is left to list.
  EXPECT_TRUE(rows().empty());
}

TEST_F(pendpay_test, last_year_without_its_settlements_lists_the_opening_and_names_the_table) {
  bill(*s, "0100", day(5, 1), "D", "1000.00", "G", "1");
  paid(*s, "0100", "R", "", "0", "100.00");
  build_pending(*s, b.ctx, request('R', "0100", day(6, 30)));
  const auto this_year = rows();
  // Keeps the later comparison from passing on two empty lists.
  ASSERT_FALSE(this_year.empty());
  make_last_year();
  // The table goes together with its index file; the folder and the other two tables stay.
  std::filesystem::remove(last / "rec_det.dbf");
  std::filesystem::remove(last / "rec_det.cdx");
  year_tables years(*s, "");
  const auto t = build_pending_last_year(
      *s, b.ctx, request('R', "0100", day(6, 30), "RAM TRADERS", "LUDHIANA"), years);
  ASSERT_TRUE(t) << "the folder is there";
  EXPECT_EQ(t->missing, std::vector<std::string>{"rec_det"});
  // With no settlements to work out last year's open bills, the list is the same as build_pending
  // gives, opening row included.
  EXPECT_EQ(rows(), this_year);
  EXPECT_NE(missing_tables_message(*t).find("rec_det"), std::string::npos);
}

TEST_F(pendpay_test, last_years_detail_with_a_zero_opening) {
  // The folder has to exist, or the call would return nothing, as it does without a previous year.
  make_last_year();
  bill(*s, "0400", day(5, 1), "D", "250.00", "G", "9");
  year_tables years(*s, "");
  const auto t = build_pending_last_year(*s, b.ctx,
                                         request('R', "0400", day(5, 31), "NEW PARTY", "AMBALA"),
                                         years);
  ASSERT_TRUE(t);
  EXPECT_EQ(rows(), (std::vector<std::string>{"01/05/2024|G|9|250.00|0.00|250.00|30|0.00|BILL G9"}));
  // With a zero opening there is nothing to break down into older bills, so last year's accounts
  // are not even opened.
  EXPECT_EQ(s->find("lmaster"), nullptr) << "nothing of last year is needed";
}

}  // namespace
}  // namespace vemo::ledger::books
