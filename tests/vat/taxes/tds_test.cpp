// TDS on voucher lines: the lines of a period and their deductees, the
// deduction list's totals against a recompute from the lines, the deposit
// particulars stored in upper case, the quarter numbers and the certificates.
#include <gtest/gtest.h>

#include "base/text.h"
#include "data/open.h"
#include "support/book.h"
#include "vat/taxes/tds.h"

namespace vemo::vat::taxes {
namespace {

using base::date;
using base::decimal;
using table::value;

// Seeds vouchers in and around the quarter April to June 2024, which the tests below read back
// through the TDS functions. The constructor writes the accounts, then passes each voucher leg to
// leg(), which adds the TDS columns only when they are given. Each test builds its own tds_book
// and works through its session `s`. The expected counts, sums and order rest on these rows, so a
// new leg with a non-zero vou_tdsamt can change several tests.
struct tds_book : vemo::testing::book {
  tds_book() : book("tds_lines") {
    tables({{"vou_trn", {}, {}, true}, {"actmst", {}, {"act_code"}}, {"setup"}});
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_ptr = "D";
    s = session();
    // Only the two parties carry am_tds "Y". The first element spells out std::tuple so that the
    // bare braces after it have a type to convert to.
    for (auto [code, name, tds] : {std::tuple{"0101", "RAM CONTRACTOR", "Y"},
                                   {"0102", "ANIL BROKER", "Y"},
                                   {"0500", "TDS PAYABLE", ""},
                                   {"0600", "CONTRACT EXP.", ""}})
      rows(*s, "actmst",
           {{{"am_code", value(code)}, {"am_name", value(name)}, {"am_tds", value(tds)}}});
    // first day: the TDS on the TDS account, the deductee from the voucher's leg
    leg(date(2024, 4, 1), 1, "0600", "D", "1000");
    // The voucher balances: 887 to the party and 113 to TDS make up the 1000 debit. This leg has
    // no TDS figures, yet it supplies the deductee.
    leg(date(2024, 4, 1), 1, "0101", "C", "887", {});
    leg(date(2024, 4, 1), 1, "0500", "C", "113", {"1000", "100", "10", "3"});
    // vou_tdsamt 0: not a TDS line, whatever else it holds
    leg(date(2024, 5, 15), 2, "0500", "C", "5", {"999", "0", "5", "0"});
    // last day: the line on the deductee itself
    leg(date(2024, 6, 30), 3, "0102", "C", "50", {"500", "50", "0", "0"});
    // This line and the next fall one day outside the quarter on either side, to catch a wrong
    // period bound.
    leg(date(2024, 7, 1), 4, "0102", "C", "20", {"200", "20", "0", "0"});
    leg(date(2024, 3, 31), 5, "0101", "C", "20", {"200", "20", "0", "0"});
  }
  // Left at its default, every pointer is null, which marks a leg without TDS.
  struct tds_cols {
    const char *on, *amt, *ser, *edu;
  };
  void leg(date d, int no, const char* acode, const char* dc, const char* amt, tds_cols t = {}) {
    table::changes c = {{"vou_date", value(d)}, {"vou_type", value("JV")},
                        {"vou_no", value(no)},  {"vou_acode", value(acode)},
                        {"vou_dc", value(dc)},  {"vou_amt", value(decimal::parse(amt))}};
    // Only `on` is tested, so a caller that sets it must give all four strings, as each goes to
    // decimal::parse.
    if (t.on)
      for (auto [col, v] : {std::pair{"vou_tdson", t.on},
                            {"vou_tdsamt", t.amt},
                            {"vou_seramt", t.ser},
                            {"vou_eduamt", t.edu}})
        c.emplace_back(col, value(decimal::parse(v)));
    rows(*s, "vou_trn", {c});
  }
  // As a member of the derived struct, the session is destroyed before the book base.
  std::unique_ptr<table::session> s;
};

TEST(tds_lines, the_period_s_lines_and_their_deductees) {
  tds_book b;
  const auto l = tds_lines(*b.s, date(2024, 4, 1), date(2024, 6, 30));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].date, date(2024, 4, 1));
  EXPECT_EQ(l[0].acode, "0500");
  EXPECT_EQ(l[0].deductee, "0101");
  // 100 tax, 10 surcharge column and 3 cess column give 113, the amount credited on the leg.
  EXPECT_EQ(l[0].total(), decimal(113));
  EXPECT_EQ(l[1].date, date(2024, 6, 30));
  EXPECT_EQ(l[1].deductee, "0102");
  EXPECT_EQ(tds_rows(*b.s, date(2024, 4, 1), date(2024, 6, 30)),
            (std::vector<uint32_t>{l[0].recno, l[1].recno}));
  // With a day cut from each end only voucher 2 is left, and its vou_tdsamt is 0.
  EXPECT_TRUE(tds_lines(*b.s, date(2024, 4, 2), date(2024, 6, 29)).empty());
  const auto sums = tds_summary(*b.s, l);
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_EQ(sums[0].name, "ANIL BROKER");  // name order
  EXPECT_EQ(sums[1].tdson, decimal(1000));
}

TEST(tds_lines, list_totals_equal_a_recompute_of_the_lines) {
  tds_book b;
  const date f(2024, 4, 1), t(2025, 3, 31);
  decimal on, amt, ser, edu;
  for (const tds_line& l : tds_lines(*b.s, f, t))
    on += l.tdson, amt += l.tdsamt, ser += l.seramt, edu += l.eduamt;
  // 100 + 50 + 20 from vouchers 1, 3 and 4; 31 March lies before the period.
  EXPECT_EQ(amt, decimal(170));
  auto money = [](const decimal& v, int w) { return base::padl(v.str(2), w); };
  // The widths must match the columns of the printed total line, since the whole string is
  // searched for as one piece.
  const std::string totals =
      money(on, 14) + money(amt, 12) + money(ser, 12) + money(edu, 12) + money(amt + ser + edu, 12);
  for (int smdt : {1, 2})
    for (int psf : {1, 2}) {
      const std::string text = tds_text(*b.s, b.ctx, {f, t, smdt, psf});
      EXPECT_NE(text.find("TOTAL"), std::string::npos);
      EXPECT_NE(text.find(totals), std::string::npos) << smdt << psf << "\n" << text;
      // The escape code may appear only with psf 2.
      EXPECT_EQ(text.find("\x1bG") != std::string::npos, psf == 2);
    }
  // Detail lines on screen carry the voucher's keys after the visible width.
  const std::string detail = tds_text(*b.s, b.ctx, {f, t, 2, 1});
  const size_t at = detail.find("30/06/2024 JV     3");
  ASSERT_NE(at, std::string::npos) << detail;
  // The 16 characters are the voucher number padded to 6, the date as 8 digits and the 2-letter
  // type.
  EXPECT_EQ(detail.substr(at + tds_width, 16), "     320240630JV");
}

TEST(tds_store, deposit_particulars_upper_case_and_quarter_numbers) {
  tds_book b;
  const auto l = tds_lines(*b.s, date(2024, 4, 1), date(2024, 6, 30));
  store_deposit(*b.s, l[0].recno, tds_cell::bank, "state bank");
  store_deposit(*b.s, l[0].recno, tds_cell::challan, "c-12");
  store_deposit(*b.s, l[0].recno, tds_cell::date, {}, date(2024, 5, 7));
  // Read again, because `l` still holds the values from before the stores.
  const auto again = tds_lines(*b.s, date(2024, 4, 1), date(2024, 6, 30));
  EXPECT_EQ(again[0].bank, "STATE BANK");
  EXPECT_EQ(again[0].challan, "C-12");
  EXPECT_EQ(again[0].deposited, date(2024, 5, 7));
  EXPECT_EQ(again[1].bank, "");
  // The quarter numbers need their columns, which the tax menu adds.
  EXPECT_ANY_THROW(store_quarter_numbers(*b.s, {"A", "B", "C", "D"}));
}

TEST(tds_certificates, one_deductee_or_all_by_quarter) {
  tds_book b;
  const auto all = certificate_rows(*b.s, date(2024, 4, 1), date(2025, 3, 31), "");
  // ANIL BROKER has a row for quarter 1 and one for quarter 2, RAM CONTRACTOR one for quarter 1.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "ANIL BROKER");
  EXPECT_EQ(all[1].quarter, 2);
  EXPECT_EQ(all[2].code, "0101");
  EXPECT_EQ(certificate_rows(*b.s, date(2024, 4, 1), date(2025, 3, 31), "0101").size(), 1u);
  // Quarters count from April, so January to March is 4.
  for (auto [d, q] : {std::pair{date(2024, 4, 1), 1},
                      {date(2024, 9, 30), 2},
                      {date(2024, 12, 31), 3},
                      {date(2025, 1, 1), 4},
                      {date(2025, 3, 31), 4}})
    EXPECT_EQ(quarter_of(d), q) << d.dmy();
}

}  // namespace
}  // namespace vemo::vat::taxes
