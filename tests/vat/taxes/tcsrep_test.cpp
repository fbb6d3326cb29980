// The TCS and TDS reports of bills on a small year: a table of requests with
// the rows each gives, and every summary equal to a plain recompute from the
// headers.
#include "vat/taxes/tcsrep.h"

#include <map>
#include <tuple>

#include "data/open.h"
#include "tax_year.h"

namespace vemo::vat::taxes {
namespace {

using testing::dmy;
using base::decimal;
using testing::sd;
using table::value;

// Summary rows carry no bill, so their number and date come out as empty fields between the bars.
// A TDS report keeps its tax in the same tcsrt, tcsamt and tcson columns and adds the legal name
// at the end.
std::vector<std::string> dump(table::area& c, bool tds) {
  std::vector<std::string> out;
  for (c.go_top(); !c.eof(); c.skip()) {
    const base::date d = c.day("tcsdt");
    std::string r = c.text("pcode") + "|" + c.text("pname") + "|" + c.text("tcsbno") + "|" +
                    (d.empty() ? "" : d.dmy()) + "|" + c.number("tcsrt").normalized().str() +
                    "|" + c.number("tcsamt").normalized().str() + "|" +
                    c.number("billamt").normalized().str() + "|" +
                    c.number("tcson").normalized().str();
    if (tds) r += "|" + c.text("lglnm");
    out.push_back(r);
  }
  return out;
}

// The documents sit on the edges of the period 01/04/2024 to 31/12/2024 used by the report table
// and the recompute: one on its first day, one on its last, and one just outside at either end. A
// document added inside that period with a tax amount changes the expected rows of the report
// table, while the recompute follows by itself.
class tcsrep_test : public ::testing::Test {
 protected:
  tcsrep_test() : y("tcsrep") {
    y.account("0101", "ALPHA", "ALPHA PVT LTD");
    // The trailing space must not count as a difference between name and legal name; the TDS rows
    // expect an empty legal name for this account.
    y.account("0102", "BETA", "BETA ");
    // A second account of the same name, so that a summary grouped by name instead of code would
    // merge 0101 and 0103.
    y.account("0103", "ALPHA");
    y.account("0104", "GAMMA");
    using M = std::vector<std::pair<std::string, std::string>>;
    auto bill = [&](const char* t, const char* vr, long long n, base::date d, const char* p, M m) {
      y.header(t, vr, n, d, p, std::move(m));
    };
    bill("billmst", "G", 12, dmy(1, 4, 2024), "0101",
         {{"im_tcsamt", "10"}, {"im_tcsrt", "0.1"}, {"im_net_amt", "11800"},
          {"im_txb_amt", "10000"}, {"im_sgstamt", "900"}, {"im_cgstamt", "900"}});
    bill("billmst", "G", 13, dmy(31, 12, 2024), "0102",
         {{"im_sr", "A"}, {"im_tcsamt", "5"}, {"im_tcsrt", "0.1"}, {"im_net_amt", "5900"},
          {"im_txb_amt", "5000"}, {"im_igstamt", "900"}, {"im_agstamt", "10"}});
    bill("billmst", "G", 14, dmy(15, 6, 2024), "0101",
         {{"im_cancel", "Y"}, {"im_tcsamt", "7"}, {"im_net_amt", "700"}});
    bill("billmst", "G", 15, dmy(1, 1, 2025), "0103", {{"im_tcsamt", "3"}, {"im_net_amt", "300"}});
    bill("billmst", "G", 11, dmy(31, 3, 2024), "0103", {{"im_tcsamt", "3"}, {"im_net_amt", "300"}});
    // No rate is given, so the detail shows 0 for it; the bill is still listed, because the tax
    // amount and not the rate decides.
    bill("billmst", "S", 16, dmy(10, 7, 2024), "0103",
         {{"im_tcsamt", "2"}, {"im_net_amt", "2000"}, {"im_txb_amt", "2000"}});
    bill("billmst", "G", 17, dmy(10, 7, 2024), "0102", {{"im_net_amt", "999"}});
    bill("srmst", "C", 5, dmy(5, 5, 2024), "0104",
         {{"im_tcsamt", "2"}, {"im_tcsrt", "0.1"}, {"im_net_amt", "1180"}, {"im_txb_amt", "1000"},
          {"im_taxamt", "180"}, {"schg_amt", "10"}});
    bill("srmst", "D", 6, dmy(6, 5, 2024), "0101",
         {{"im_cancel", "Y"}, {"im_tcsamt", "1"}, {"im_net_amt", "100"}});
    bill("srmst", "D", 7, dmy(7, 5, 2024), "0101",
         {{"im_tcsamt", "1"}, {"im_tcsrt", "0.1"}, {"im_net_amt", "590"}, {"im_txb_amt", "500"},
          {"im_taxamt", "90"}});
    // A note of kind S carries TCS like the others but is not reported; the sale side takes kinds
    // C and D from this table.
    bill("srmst", "S", 8, dmy(8, 5, 2024), "0102", {{"im_tcsamt", "4"}, {"im_net_amt", "400"}});
    // This purchase bears both taxes, so it appears in the TCS and the TDS reports. Its TCS amount
    // has no rate, which is why the TCS rows show 0.
    bill("purmst", "P", 900, dmy(10, 5, 2024), "0102",
         {{"im_bno", "INV/9"}, {"im_tcsamt", "3"}, {"im_tdsamt", "20"}, {"im_tdsrt", "0.1"},
          {"im_tdson", "20000"}, {"im_net_amt", "23600"}, {"im_txb_amt", "20000"},
          {"im_psgst", "1800"}, {"im_pcgst", "1800"}});
    bill("purmst", "G", 901, dmy(11, 5, 2024), "0102",
         {{"im_bno", "B-1"}, {"im_tdsamt", "15"}, {"im_tdsrt", "0.2"},
          {"im_tdson", "7500"}, {"im_net_amt", "8850"}, {"im_txb_amt", "7500"},
          {"im_pigst", "1350"}});
    bill("purmst", "P", 902, dmy(2, 1, 2025), "0101", {{"im_tdsamt", "9"}, {"im_tcsamt", "9"}});
    bill("purmst", "P", 903, dmy(20, 6, 2024), "0101",
         {{"im_bno", "X7"}, {"im_tdsamt", "4"}, {"im_tdsrt", "1"}, {"im_tdson", "400"},
          {"im_net_amt", "450"}, {"im_txb_amt", "400"}});
    y.s->close_all();
    for (const char* t : {"actmst", "billmst", "purmst"}) data::open(*y.s, t);
    data::set_order(*y.s->find("billmst"), "imvrnum");
  }
  testing::tax_year y;
};

// In the requests, sp 1 is the sale side and 2 the purchase side, det 1 a summary and 2 a detail,
// ontxb 1 the taxable value as basis and 2 the value with GST. A TDS report is on purchases
// whatever sp says, as the last case shows with sp 1.
struct report_case {
  const char* what;
  tax_kind kind;
  int sp, det, ontxb;
  std::string heading, layout;
  std::vector<std::string> rows;
};

TEST_F(tcsrep_test, reports_as_a_table_of_requests) {
  // In the sale summary 0101 joins bill 12 and debit note 7: tax 10 + 1 = 11, bills 11800 + 590 =
  // 12390, basis 10000 + 500 = 10500. With GST, bill 13 has the basis 5000 + 900 + 10 = 5910, and
  // the credit note -(1000 + 180 + 10) = -1190. Rows of equal name are not sorted by code: in the
  // detail the bills of both ALPHA accounts come before the debit note. The TDS summary of 0102
  // adds 20 + 15 = 35 but shows a single rate, 0.1.
  const std::vector<report_case> cases = {
      {"sale summary: cancelled bill and note, S return and a zero TCS left out; the period's "
       "ends count; two ALPHA accounts side by side; credit notes only go negative",
       tax_kind::tcs, 1, 1, 1, "SUMMARY OF TCS ON SALE FROM 01/04/2024 To 31/12/2024", "tcsrep1",
       {"0101|ALPHA|||0|11|12390|10500", "0103|ALPHA|||0|2|2000|2000",
        "0102|BETA|||0|5|5900|5000", "0104|GAMMA|||0|-2|-1180|-1000"}},
      {"sale detail with GST: G12, GA12-style series numbers, CN- and DN-; a note's basis "
       "with GST is taxable + GST + cess",
       tax_kind::tcs, 1, 2, 2, "DETAIL OF TCS ON SALE FROM 01/04/2024 To 31/12/2024", "tcsrep2",
       {"0101|ALPHA|G12|01/04/2024|0.1|10|11800|11800", "0103|ALPHA|S16|10/07/2024|0|2|2000|2000",
        "0101|ALPHA|DN-D7|07/05/2024|0.1|1|590|590", "0102|BETA|GA13|31/12/2024|0.1|5|5900|5910",
        "0104|GAMMA|CN-C5|05/05/2024|0.1|-2|-1180|-1190"}},
      {"purchase summary: rate 0, the bill with TCS 0 left out", tax_kind::tcs, 2, 1, 1,
       "SUMMARY OF TCS ON PURCHASE FROM 01/04/2024 To 31/12/2024", "tcsrep1",
       {"0102|BETA|||0|3|23600|20000"}},
      {"purchase detail with GST: the supplier's number, the entry date", tax_kind::tcs, 2, 2, 2,
       "DETAIL OF TCS ON PURCHASE FROM 01/04/2024 To 31/12/2024", "tcsrep2",
       {"0102|BETA|INV/9|10/05/2024|0|3|23600|23600"}},
      {"TDS summary: a cancelled purchase taken, the rate of the bill read last, the legal "
       "name only when it differs",
       tax_kind::tds, 2, 1, 1, "SUMMARY OF TDS ON PURCHASE FROM 01/04/2024 To 31/12/2024",
       "tdsrep1", {"0101|ALPHA|||1|4|450|400|ALPHA PVT LTD", "0102|BETA|||0.1|35|32450|27500|"}},
      {"TDS detail: each bill's rate and basis", tax_kind::tds, 1, 2, 1,
       "DETAIL OF TDS ON PURCHASE FROM 01/04/2024 To 31/12/2024", "tdsrep2",
       {"0101|ALPHA|X7|20/06/2024|1|4|450|400|ALPHA PVT LTD",
        "0102|BETA|B-1|11/05/2024|0.2|15|8850|7500|", "0102|BETA|INV/9|10/05/2024|0.1|20|23600|20000|"}},
  };
  for (const report_case& c : cases) {
    SCOPED_TRACE(c.what);
    tcs_request r{dmy(1, 4, 2024), dmy(31, 12, 2024), c.sp, c.det, c.ontxb};
    table::area& out = c.kind == tax_kind::tds ? tdsrep(*y.s, r) : tcsrep(*y.s, r);
    EXPECT_EQ(dump(out, c.kind == tax_kind::tds), c.rows);
    EXPECT_EQ(tax_heading(c.kind, r), c.heading);
    EXPECT_EQ(tax_layout(c.kind, r), c.layout);
    // A cursor without a current order gives an empty name here, so the check fails with a message
    // instead of following a null pointer.
    EXPECT_EQ(out.current_order() ? out.current_order()->name() : "", "pname");
  }
}

TEST_F(tcsrep_test, summaries_equal_a_plain_recompute_from_the_headers) {
  using sums = std::map<std::string, std::tuple<decimal, decimal, decimal>>;
  const base::date from = dmy(1, 4, 2024), to = dmy(31, 12, 2024);
  // Both ends belong to the period, and a header without a date belongs to none.
  auto inside = [&](const std::map<std::string, value>& h) {
    const base::date d = testing::day(h, "im_date");
    return !d.empty() && !(d < from) && !(to < d);
  };
  // The map entry starts at zeros for a new party, and the references write straight into it. The
  // same helper fills the expected and the reported sums, so both are grouped by party code.
  auto add = [](sums& s, const std::string& p, decimal a, decimal b, decimal c) {
    auto& [x, y2, z] = s[p];
    x += a;
    y2 += b;
    z += c;
  };
  for (int ontxb : {1, 2}) {
    // The expected sums are rebuilt for each basis, since ontxb changes the third figure: for 0101
    // it is 10500 on taxable value and 11800 + 590 = 12390 with GST.
    sums want;
    for (const auto& h : y.plain("billmst"))
      if (inside(h) && testing::txt(h, "im_cancel") != "Y" && !testing::num(h, "im_tcsamt").is_zero())
        add(want, testing::txt(h, "im_ccode"), testing::num(h, "im_tcsamt"),
            testing::num(h, "im_net_amt"),
            testing::num(h, "im_txb_amt") +
                (ontxb == 2 ? testing::num(h, "im_sgstamt") + testing::num(h, "im_cgstamt") +
                                  testing::num(h, "im_igstamt") + testing::num(h, "im_agstamt")
                            : decimal()));
    for (const auto& h : y.plain("srmst")) {
      const std::string vr = testing::txt(h, "im_vr");
      if ((vr != "C" && vr != "D") || !inside(h) || testing::txt(h, "im_cancel") == "Y" ||
          testing::num(h, "im_tcsamt").is_zero())
        continue;
      // The sign applies to the tax, the bill amount and the basis alike; a debit note adds to the
      // party's sale and a credit note takes from it.
      const decimal m = vr == "C" ? decimal(-1) : decimal(1);
      add(want, testing::txt(h, "im_ccode"), testing::num(h, "im_tcsamt") * m,
          testing::num(h, "im_net_amt") * m,
          (testing::num(h, "im_txb_amt") +
           (ontxb == 2 ? testing::num(h, "im_taxamt") + testing::num(h, "schg_amt") : decimal())) *
              m);
    }
    // Summary and detail must add up to the same sums, so one expectation serves both. Comparing
    // whole maps also catches a party that is missing or one that should not be there.
    for (int det : {1, 2}) {
      sums got;
      table::area& out = tcsrep(*y.s, {from, to, 1, det, ontxb});
      for (out.go_top(); !out.eof(); out.skip())
        add(got, out.text("pcode"), out.number("tcsamt"), out.number("billamt"),
            out.number("tcson"));
      EXPECT_EQ(got, want) << "ontxb " << ontxb << " det " << det;
    }
  }
  // TDS takes its basis from im_tdson as entered on the purchase, not from the taxable value, and
  // no GST is added to it.
  sums want_tds;
  for (const auto& h : y.plain("purmst"))
    if (inside(h) && !testing::num(h, "im_tdsamt").is_zero())
      add(want_tds, testing::txt(h, "im_ccode"), testing::num(h, "im_tdsamt"),
          testing::num(h, "im_net_amt"), testing::num(h, "im_tdson"));
  sums got_tds;
  table::area& out = tdsrep(*y.s, {from, to, 2, 1, 1});
  for (out.go_top(); !out.eof(); out.skip())
    add(got_tds, out.text("pcode"), out.number("tcsamt"), out.number("billamt"),
        out.number("tcson"));
  EXPECT_EQ(got_tds, want_tds);
}

TEST_F(tcsrep_test, a_party_without_an_account_and_an_empty_period) {
  y.header("billmst", "G", 30, dmy(2, 4, 2024), "0999", {{"im_tcsamt", "1"}, {"im_net_amt", "100"}});
  // A missing account must not drop the tax from the report: the row stays, with an empty name.
  // The basis is 0 because the bill has no taxable value, and bill 12 of the day before stays out.
  table::area& out = tcsrep(*y.s, {dmy(2, 4, 2024), dmy(2, 4, 2024), 1, 1, 1});
  EXPECT_EQ(dump(out, false), (std::vector<std::string>{"0999||||0|1|100|0"}));
  // An empty period gives a cursor without rows, not a blank row.
  EXPECT_EQ(tcsrep(*y.s, {dmy(3, 4, 2024), dmy(4, 4, 2024), 1, 2, 1}).reccount(), 0u);
}

}  // namespace
}  // namespace vemo::vat::taxes
