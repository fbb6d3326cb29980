// A bill of last year received in April of the new year, made from last year by the
// new-year routine: this year's bill of the same kind and number stays unpaid to
// every reader of settlements.
#include <gtest/gtest.h>

#include "data/open.h"
#include "ledger/books/pendpay.h"
#include "ledger/receipts/allocation.h"
#include "ledger/receipts/lots.h"
#include "ledger/receipts/pending.h"
#include "salesreports/agent/pending.h"
#include "startup/company/new_year.h"
#include "support/folder.h"
#include "support/installed_copy.h"

namespace vemo::salesreports {
namespace {

using base::date;
using base::decimal;
using table::value;
namespace lr = ledger::receipts;

// Fixture of one company, ABC, whose year tables are created by the test itself. The constructor
// only installs the program copy, makes the empty company folder and sets the company and user in
// ctx.
struct last_year_bill : testing::folder_harness {
  last_year_bill() : testing::folder_harness("last_year_bill") {
    testing::install_copy(dir, "admin");
    std::filesystem::create_directories(dir / "ABC");
    ctx.company.org_code = "ABC";
    ctx.company.org_cc = "0001";
    ctx.user.user_name = "TESTER";
  }
  // Goes by the full path, so it reaches either year's folder whatever search path is set. The
  // table's name doubles as its alias, which means both years' billmst share one alias.
  table::area& open(const char* year, const char* name) {
    return ses.use((dir / "ABC" / year / (std::string(name) + ".dbf")).string(), name);
  }
  // Kind G, number 17, party, agent and the net amount of 100 are fixed here. The two years' bills
  // therefore differ only in folder and date, and a reader that matches on kind, series and number
  // alone would confuse them.
  void bill(const char* year, const char* sr, date d) {
    open(year, "billmst").append({{"im_vr", value("G")},
                                  {"im_sr", value(sr)},
                                  {"im_num", value(17)},
                                  {"im_date", value(d)},
                                  {"im_ccode", value("0100")},
                                  {"im_pty", value("DEBTOR")},
                                  {"im_bc", value("B")},
                                  {"im_agcode", value("0010")},
                                  {"im_net_amt", value(decimal(100))}});
    ses.close("billmst");
  }
};

TEST_F(last_year_bill, a_receipt_of_last_years_bill_leaves_this_years_bill_of_its_number_unpaid) {
  for (const char* sr : {"", "A"}) {
    SCOPED_TRACE(*sr ? "series on" : "series off");
    // The second series starts from an empty company folder; otherwise it would find the bills and
    // the receipt of the first one.
    std::filesystem::remove_all(dir / "ABC");
    std::filesystem::create_directories(dir / "ABC");
    // make_year answers with an empty string on success. The account and the old bill have to be
    // written before the second call, because 2024 is made from 2023.
    ASSERT_EQ(startup::make_year(ses, "ABC", "2023-2024", msg), "");
    open("2023", "actmst").append({{"am_code", value("0100")},
                                   {"am_name", value("DEBTOR")},
                                   {"am_town", value("TOWN")},
                                   {"am_type", value("1004")}});
    bill("2023", sr, date(2024, 3, 15));
    ses.close_all();
    ASSERT_EQ(startup::make_year(ses, "ABC", "2024-2025", msg), "");
    // Dated 1 May, after the receipt of 10 April that is saved below, so that receipt cannot
    // belong to this bill.
    bill("2024", sr, date(2024, 5, 1));
    // The ledger side of this year's bill: a debit of 100 on the party. The bill number goes in as
    // the text "17" in vou_bno, while billmst holds it as a number; vou_no is the voucher's own
    // number.
    open("2024", "vou_trn").append({{"vou_date", value(date(2024, 5, 1))},
                                    {"vou_type", value("SL")},
                                    {"vou_no", value(1)},
                                    {"vou_acode", value("0100")},
                                    {"vou_dc", value("D")},
                                    {"vou_amt", value(decimal(100))},
                                    {"vou_tct", value("T")},
                                    {"vou_abc", value("G")},
                                    {"vou_sr", value(sr)},
                                    {"vou_bno", value("17")}});
    ses.close_all();
    // From here on the tables are found through the path, no longer through open(), so it must
    // point at the new year before any reader runs.
    ses.set_path("ABC/2024");
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = date(2025, 3, 31);

    // In April, the whole of last year's G17 received bill-wise in cash.
    lr::last_year years(ses);
    // The old year has to be open before look_up and save_lot are handed a pointer to it.
    ASSERT_TRUE(years.open(ctx));
    lr::lot_row old;
    old.vr = "G";
    old.sr = sr;
    old.bno = "17";
    // The key in vr, sr and bno goes in, and the pending amount comes back in bpend. A full 100.00
    // is asserted first, because a receipt of nothing would let the checks below pass without
    // proving anything.
    ASSERT_EQ(lr::look_up(ses, old, {}, &years), "");
    ASSERT_EQ(old.bpend.str(2), "100.00");
    lr::save_lot(ses, ctx, date(2024, 4, 10), 0, {old}, true, &years);
    years.close();

    // This year's G17: the bill-wise cash receipts...
    lr::lot_row now;
    now.vr = "G";
    now.sr = sr;
    now.bno = "17";
    // The same key as the old lot, but with nullptr in place of the old year, so the lookup is for
    // this year's bill. Were the April receipt matched by number, bpend would be 0.00.
    ASSERT_EQ(lr::look_up(ses, now, {}, nullptr), "");
    EXPECT_EQ(now.bpend.str(2), "100.00");
    // ...the allocation dialog...
    lr::allocation_list list;
    list.open(ses, ctx.year.org_fdt, {"0100", "R", 0, date(2024, 6, 1), decimal(100)});
    // The size is asserted before the first element is read. One bill means that the settled bill
    // of last year does not appear beside this year's.
    ASSERT_EQ(list.bills().size(), 1u);
    EXPECT_EQ(list.bills()[0].pbal.str(2), "100.00");
    // ...the receipt's pending list...
    const std::vector<lr::pending_row> rows = lr::pending_rows(ses, ctx, "0100", date(2025, 3, 31));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].bno, "17");
    // The April receipt of 100 must not show up as received against this row.
    EXPECT_EQ(rows[0].rec.str(2), "0.00");
    // ...the statement's pending bills...
    const ledger::books::pending_totals t =
        ledger::books::build_pending(ses, ctx, {'R', "0100", date(2025, 3, 31), "DEBTOR", "TOWN"});
    // 100 billed less 0 settled. Counting the April receipt here would give 100 - 100 = 0.
    EXPECT_EQ((t.amount - t.settled).str(2), "100.00");
    // ...and the agent-wise pending list.
    for (const bool series : {false, true}) {
      table::area& p =
          agent::pending_bills(ses, {date(2024, 4, 1), date(2025, 3, 31), "0010", "", series});
      ASSERT_EQ(p.reccount(), 1u) << series;
      p.go_top();
      EXPECT_EQ(p.get("bal").number().str(2), "100.00") << series;
    }
    // Tables are closed and the path cleared so that the next pass can delete and rebuild the
    // folder.
    ses.close_all();
    ses.set_path("");
  }
}

}  // namespace
}  // namespace vemo::salesreports
