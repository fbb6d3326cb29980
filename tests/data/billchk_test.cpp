/*
 * Plants known faults in a year's documents and checks what billchk reports, then checks how
 * renumber rebuilds the voucher headers in vou_mst from the lines in vou_trn. The billchk tests
 * share a fixture that makes the bill and purchase tables and adds one supplier and two items;
 * each run returns the report as a list of lines, compared in order. The renumber tests build
 * their own folders. The last one refuses a run beside a lock, then stops runs at successive
 * writes and looks at the headers left on disk.
 */
#include "data/upkeep/billchk.h"

#include <gtest/gtest.h>

#include <set>

#include "base/text.h"
#include "data/upkeep/renumber.h"
#include "support/kill_at_write.h"
#include "table/format/dbf.h"
#include "year_fixture.h"

namespace vemo::data {
namespace {

using base::decimal;
using table::value;
using testing::d;

// The series is A in all the sale helpers, so bill 2 of G shows as GA2 in most report lines.
table::changes bill(const char* vr, int num, const char* cancel = "N") {
  return {
      {"im_vr", value(vr)}, {"im_sr", value("A")}, {"im_num", num}, {"im_cancel", value(cancel)}};
}
table::changes bill_line(const char* vr, int num, const char* item, int qty,
                         const char* cancel = "N") {
  return {{"id_vr", value(vr)},      {"id_sr", value("A")}, {"id_num", num},
          {"id_icode", value(item)}, {"id_qty", qty},       {"id_cancel", value(cancel)}};
}
table::changes sale_voucher(const char* abc, const char* bno) {
  return {{"vou_type", value("SL")},
          {"vou_abc", value(abc)},
          {"vou_sr", value("A")},
          {"vou_bno", value(bno)},
          {"vou_amt", 1}};
}
// The same bill number has three forms: a number in billmst, plain text such as "1" in a voucher's
// vou_bno, and ten digits with leading zeros in mrt_ref. A row written in the wrong form would not
// pair with its bill.
table::changes sale_stock(const char* vr, const char* ref, const char* item, int qty) {
  return {{"mrt_type", value("SL")}, {"mrt_vr", value(vr)},      {"mrt_sr", value("A")},
          {"mrt_ref", value(ref)},   {"mrt_icode", value(item)}, {"mrt_qty", qty}};
}

struct documents : ::testing::Test {
  testing::upkeep_folder y{"billchk"};
  void SetUp() override {
    for (const char* t : {"billmst", "billdata", "purmst", "purdata"}) y.make(t);
    y.rows("actmst", {{{"am_code", value("S001")}, {"am_name", value("SUPPLIER ONE")}}});
    // I2 has showstk N, so a bill line for it needs no stock row; I1 leaves the column unset and
    // is checked.
    y.rows(
        "items",
        {{{"item_code", value("I1")}, {"item_desc", value("RICE")}},
         {{"item_code", value("I2")}, {"item_desc", value("NO STOCK")}, {"showstk", value("N")}}});
  }
  // Closing the areas after each run lets a test add rows or call run again without tables left
  // open by billchk.
  std::vector<std::string> run(bool stock) {
    auto out = billchk(y.s, stock);
    y.s.close_all();
    return out;
  }
};

TEST_F(documents, an_empty_year_is_all_ok) {
  EXPECT_EQ(run(true), (std::vector<std::string>{"All Data is Ok "}));
}

TEST_F(documents, every_planted_fault_is_listed_once) {
  // Bill 0 has neither voucher nor lines and still must not be reported, unlike bill 2.
  y.rows("billmst", {bill("G", 1), bill("G", 2), bill("G", 3, "Y"), bill("G", 0), bill("G", 4)});
  y.rows("billdata", {bill_line("G", 1, "I1", 5), bill_line("G", 2, "I1", 3),
                      bill_line("G", 2, "I2", 1), bill_line("G", 4, "I1", 2)});
  // Bill 2 has no voucher; a voucher for bill 9 has no bill; cancelled bill 3's voucher is fine.
  y.rows("vou_trn", {sale_voucher("G", "1"), sale_voucher("G", "3"), sale_voucher("G", "4"),
                     sale_voucher("G", "9")});
  // Bill 1 stock matches; bill 2's I1 line has no stock row (I2 shows no stock); bill 4's stock
  // differs; a stock row of bill 7 has no line.
  y.rows("mr_trn", {sale_stock("G", "0000000001", "I1", 5), sale_stock("G", "0000000004", "I1", 3),
                    sale_stock("G", "0000000007", "I1", 1)});
  // Purchase 11 without voucher; voucher of purchase 12 without purchase; purchase lines and stock
  // crossed.
  y.rows("purmst", {{{"im_pno", 11},
                     {"im_vr", value("P")},
                     {"im_ccode", value("S001")},
                     {"im_bno", value("B-77")},
                     {"im_date", d(2024, 5, 2)}}});
  // This line and the stock row below agree in item, quantity and supplier and differ in purchase
  // number, 11 against 12, so each must be reported as lacking the other.
  y.rows("purdata", {{{"id_pno", 11},
                      {"id_vr", value("P")},
                      {"id_icode", value("I1")},
                      {"id_qty", 4},
                      {"id_ccode", value("S001")},
                      {"id_bno", value("B-77")}}});
  // These rows join the sale vouchers added above, as the expected list still holds the sale
  // faults; the same goes for mr_trn below.
  y.rows("vou_trn", {{{"vou_type", value("PV")},
                      {"vou_abc", value("P")},
                      {"vou_pno", 12},
                      {"vou_supp", value("S001")},
                      {"vou_bno", value("B-78")},
                      {"vou_amt", 1}}});
  y.rows("mr_trn", {{{"mrt_type", value("PV")},
                     {"mrt_vr", value("P")},
                     {"mrt_pno", 12},
                     {"mrt_icode", value("I1")},
                     {"mrt_qty", 4},
                     {"mrt_acode", value("S001")},
                     {"mrt_date", d(2024, 5, 3)}}});

  // Stock rows are matched on quantity too. Bill 4 bills 2 and has 3 in stock, so it appears three
  // times: its line without stock, its stock without a line, and the quantity difference. GA7 has
  // stock but no bill, so it gets no difference line. The I2 line of bill 2 is left out
  // altogether.
  std::vector<std::string> want = {
      "Sale Bill No. GA2  Not Posted in Accounts Books",
      "BILL No. GA9 Post in Voucher But Not In Invoice Module",
      "Pur.Bno. B-77 Dt 02/05/2024  A/c: SUPPLIER ONE Not Post in Accounts ",
      "Pur bno. B-78 of SUPPLIER ONE Post in A/c Not in Purchase Module ",
      "Inv. G2  Item RICE Not Found in Stock File ",
      "Inv. G4  Item RICE Not Found in Stock File ",
      "Inv. GA4 Qty     3.0000  Item RICE Enter in Stock Not Found Invoice File ",
      "Inv. GA7 Qty     1.0000  Item RICE Enter in Stock Not Found Invoice File ",
      "P.Bno. B-77  Item: RICE of SUPPLIER ONE Not Found in Stock File ",
      "P.BNO. 12 DT 03/05/2024  Item RICEof SUPPLIER ONE Enter in Stock Not Found Purchase File ",
      "Stock Qty Diff for invoice GA2",
      "Stock Qty Diff for invoice GA4",
      "********LIST OF CANCEL INVOICE***********",
      "GA - 3"};
  EXPECT_EQ(run(true), want);

  // Without stock: no stock lines, the cancelled list still comes.
  auto plain = run(false);
  EXPECT_EQ(plain,
            (std::vector<std::string>{want[0], want[1], want[2], want[3], want[12], want[13]}));
}

TEST(renumber, rebuilds_one_header_per_voucher_of_live_lines) {
  testing::upkeep_folder y{"renumber"};
  auto l = [](int day, const char* type, int no, int amt, const char* tct = "C") {
    return table::changes{{"vou_date", d(2024, 6, day)},
                          {"vou_type", value(type)},
                          {"vou_no", no},
                          {"vou_amt", amt},
                          {"vou_tct", value(tct)}};
  };
  y.rows("vou_mst", {{{"vm_date", d(2024, 1, 1)}, {"vm_type", value("CV")}, {"vm_no", 99}}});
  // The first two lines are identical and both must survive. The line numbered 0 and the line with
  // amount 0 must go, and neither may produce a header.
  y.rows("vou_trn", {l(5, "CV", 12, 10), l(5, "CV", 12, 10), l(5, "CV", 12, 20),
                     l(5, "JV", 12, 5, "C"), l(6, "JV", 0, 5), l(7, "BV", 3, 0)});
  std::vector<std::string> shown;
  renumber(y.s, [&](std::string_view m) { shown.emplace_back(m); });
  auto& vm = y.s.select("vou_mst");
  std::vector<std::string> headers;
  vm.set_order("");
  vm.scan([&](table::area& r) {
    headers.push_back(r.get("vm_date").day().dmy() + r.get("vm_type").text());
  });
  // The header numbered 99 has no lines and is gone; three CV lines share one header, and JV 12
  // gets its own although its date and number are the same.
  EXPECT_EQ(headers, (std::vector<std::string>{"05/06/2024CV", "05/06/2024JV"}));
  // The message names date and number but not the type, so CV 12 and JV 12 give the same text,
  // once for each voucher.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Re-Numbering 05/06/2024     12"), 2);
  auto& vt = y.s.select("vou_trn");
  // Six lines less the two dropped ones leave three of CV 12 and one of JV 12.
  EXPECT_EQ(vt.count_visible(), 4u);
  // Record 4 is the JV line, stored with C above; the run must have changed it to T.
  vt.go(4);
  EXPECT_EQ(vt.get("vou_tct").text(), "T");
  EXPECT_EQ(shown.front(), "Please Wait for Re-Numbering of Vouchers.....");
  EXPECT_EQ(shown.back(), "Completed.....");
}

// Killed at any write, no voucher loses the header it had; a posting
// in progress (another user's hold of vou_trn) refuses the run before it writes.
TEST(renumber, a_run_killed_anywhere_leaves_no_voucher_without_its_header) {
  testing::upkeep_folder y{"renumber_kill"};
  auto l = [](int day, const char* type, int no) {
    return table::changes{{"vou_date", d(2024, 6, day)}, {"vou_type", value(type)},
                          {"vou_no", no}, {"vou_amt", 10}};
  };
  auto h = [](int day, const char* type, int no) {
    return table::changes{{"vm_date", d(2024, 6, day)}, {"vm_type", value(type)}, {"vm_no", no}};
  };
  // CV 12 has two lines and two headers, JV 3 one of each, and BV 4 a line but no header.
  const std::vector<table::changes> lines = {l(5, "CV", 12), l(5, "CV", 12), l(6, "JV", 3),
                                             l(7, "BV", 4)};
  // Stale, doubled and missing headers.
  const std::vector<table::changes> headers = {h(1, "CV", 99), h(5, "CV", 12), h(5, "CV", 12),
                                               h(6, "JV", 3)};
  // Closing before and after makes each check open the table afresh. A multiset keeps doubled
  // headers apart, which a set would hide.
  auto live_headers = [&](table::session& s) {
    std::multiset<std::string> out;
    s.close_all();
    auto& vm = s.use("vou_mst", "check_vm");
    vm.scan([&](table::area& r) {
      out.insert(r.get("vm_date").day().dmy() + r.get("vm_type").text() +
                 r.get("vm_no").number().str(0));
    });
    s.close_all();
    return out;
  };
  const std::multiset<std::string> vouchers = {"05/06/2024CV12", "06/06/2024JV3", "07/06/2024BV4"};
  {
    y.rows("vou_trn", lines);
    y.rows("vou_mst", headers);
    table::session other(y.program.string());
    other.set_path("ABC/2024");
    other.use("vou_trn").lock_header();
    y.s.set_retry({3, std::chrono::milliseconds(1)});
    EXPECT_THROW(renumber(y.s), table::table_error);
    other.close_all();
    // Four means the stale and the doubled header are both still there, so the refused run removed
    // nothing.
    EXPECT_EQ(live_headers(y.s).size(), 4u);
  }
  vemo::testing::kill_walk walk;
  // Each round starts from the same stale tables, since the round before may have stopped halfway
  // through its changes.
  walk.prepare = [&](uint64_t) {
    y.s.close_all();
    y.make("vou_trn");
    y.make("vou_mst");
    y.rows("vou_trn", lines);
    y.rows("vou_mst", headers);
  };
  walk.work = [&](table::filesystem& fs) {
    // The session opens its tables through the walk's fs, and renumber gets the same fs below, so
    // that writes made either way pass through it. A session on the plain disk would escape the
    // kill.
    table::session ks(y.program.string(),
                      [&fs](const std::string& p, bool ex) -> std::unique_ptr<table::store> {
                        return table::dbf_store::open(fs, p, ex);
                      });
    ks.set_path("ABC/2024");
    renumber(ks, {}, fs);
  };
  walk.check = [&](uint64_t n, bool completed) {
    const std::multiset<std::string> got = live_headers(y.s);
    for (const char* v : {"05/06/2024CV12", "06/06/2024JV3"})  // headed before the run
      EXPECT_GE(got.count(v), 1u) << v << " at " << n;
    // A stopped run may still hold stale or doubled headers, and BV 4 may lack one as it did
    // before, so only the two headed vouchers are checked above. A completed run must leave
    // exactly one header for each voucher.
    if (completed) {
      EXPECT_EQ(got, vouchers);
    }
  };
  // The three callbacks do their work only from this call, and a result above 1 is required so
  // that a walk with almost nothing to stop does not pass.
  EXPECT_GT(walk.run(), 1);
}

}  // namespace
}  // namespace vemo::data
