// What the bulk invoice PDFs print around a bill's lines: the notices and
// captions of each copy, the summary lines of both runs, the per-rate table,
// the layout of a print style and the file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vat/billtools/bulk_lines.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
using base::decimal;
using table::value;
using strings = std::vector<std::string>;

decimal dec(const char* s) { return decimal::parse(s); }
// Captions by copy, counted from 1: copy 1 takes the first entry, copy 4 the last.
const strings caps = {"ORIGINAL", "DUPLICATE", "TRIPLICATE", "QUADRUPLICATE"};

// The written entries of `ad`, trailing blanks cut, blank entries left out.
strings written(const strings& ad) {
  strings out;
  for (const auto& l : ad) {
    // Entries are padded with blanks to a fixed width, and unused ones are all blank. Leaving
    // those out makes the lists below readable but hides at which entry a line stands; the tests
    // check such places on the full list.
    const auto end = l.find_last_not_of(' ');
    if (end != std::string::npos) out.push_back(l.substr(0, end + 1));
  }
  return out;
}

TEST(bulk_lines, notices_and_captions_by_kind_rate_date_and_copy) {
  // `multi` picks the function under test. The rate in `tax` goes to single_notice alone, so a
  // multi-tax case at 14.50 gets no notice from it.
  struct notice_case {
    const char* what;
    bool multi;
    int copy;
    const char* kind;
    date day;
    const char* tax;
    copy_notice want;
  };
  const std::string first_stage =
      "\"ITC available to the tune of - Rs Zero - to Subsequent Dealer As First Stage Tax "
      "Applicable\"";
  // The V cases stand on both sides of 01/01/2014: the day before, copy 1 has a fixed sentence;
  // from that day it names the amount, the 55 passed in for each case. For R the rate decides and
  // not the copy: 14.50 brings the same notice on copies 1 and 4, and 5 brings none. Kind E prints
  // the bare copy number instead of a caption.
  const std::vector<notice_case> cases = {
      {"V the day before 2014, copy 1", false, 1, "V", date(2013, 12, 31), "5",
       {"ORIGINAL", "\"INPUT TAX CREDIT IS AVAILABLE AGAINST THIS COPY OF INVOICE ONLY\""}},
      {"V the day before 2014, copy 2", false, 2, "V", date(2013, 12, 31), "5",
       {"DUPLICATE", "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\""}},
      {"V from 2014, copy 1: the amount", false, 1, "V", date(2014, 1, 1), "5",
       {"ORIGINAL", "\"ITC available to the tune of Rs        55.00  to Subsequent Dealer  \""}},
      {"R at 14.50 on copy 1", false, 1, "R", date(2014, 5, 1), "14.50", {"ORIGINAL", first_stage}},
      {"R at 14.50 on copy 4", false, 4, "R", date(2014, 5, 1), "14.50",
       {"QUADRUPLICATE", first_stage}},
      {"R at 5", false, 1, "R", date(2014, 5, 1), "5", {"ORIGINAL", ""}},
      {"E: the copy number, no notice", false, 3, "E", date(2014, 5, 1), "5", {"3", ""}},
      {"multi V copy 1 from 2014", true, 1, "V", date(2015, 1, 1), "0",
       {"ORIGINAL", "\"ITC Avaliable to the turn of Rs        55.00  to the Subsequent Dealer\""}},
      {"multi V copy 2", true, 2, "V", date(2015, 1, 1), "0",
       {"DUPLICATE", "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX CREDIT\""}},
      {"multi R at 14.50: none", true, 1, "R", date(2015, 1, 1), "14.50", {"ORIGINAL", ""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.multi ? multi_notice(c.copy, c.kind, c.day, dec("55"), caps)
                      : single_notice(c.copy, c.kind, c.day, dec(c.tax), dec("55"), caps),
              c.want)
        << c.what;
}

TEST(bulk_lines, single_tax_summary_lines) {
  bulk_type t;
  t.prn_tax = "VAT";
  t.sur_prn = "S.CHG";
  t.ro_prn = "R/Off";
  t.post_prn = "Postage";
  t.pck_prn = "Packing";
  bulk_switches set;
  set.fst_discnm = "Cash Disc";
  // The figures make a whole bill: 1000 - 20 = 980, tax 5 % = 49, surcharge 10 % of that = 4.90,
  // postage 10 and rounding 0.10 give 1044.
  bill_values b = {{"IM_VR", value("V")},           {"IM_GRS_AMT", value(dec("1000"))},
                   {"IM_DIS1AMT", value(dec("20"))}, {"IM_DISC1", value(dec("2"))},
                   {"IM_TXB_AMT", value(dec("980"))}, {"IM_TAX", value(dec("5"))},
                   {"IM_TAXAMT", value(dec("49"))},  {"SCHG_PER", value(dec("10"))},
                   {"SCHG_AMT", value(dec("4.90"))}, {"IM_POSTAGE", value(dec("10"))},
                   {"IM_RO", value(dec("0.10"))},    {"IM_NET_AMT", value(dec("1044"))}};
  const std::string rule = std::string(21, ' ') + "===========";
  // The last bill balance is worked back from the balance passed in: 1500 - 1044 = 456 Dr.
  const strings ad = single_summary(b, dec("1000"), dec("1500"), t, set);
  // The list has 24 entries however few are used. The test stops if not, since single entries are
  // read by position below.
  ASSERT_EQ(ad.size(), 24u);
  EXPECT_EQ(ad[0].size(), 32u);
  EXPECT_EQ(written(ad), (strings{"TOTAL                    1000.00",
                                  "Cash Disc  2.00%           20.00",
                                  rule,
                                  "Taxable Amount            980.00",
                                  "VAT  5.00%                 49.00",
                                  "S.CHG 10.00%                4.90",
                                  "Postage                    10.00",
                                  "R/Off                       0.10",
                                  rule,
                                  "NET AMOUNT               1044.00",
                                  rule,
                                  "Last Bal     456.00 Dr",
                                  "Current Bill 1044.00",
                                  "Bal.On Bill.Dt1500.00 Dr"}));

  // Excise-inclusive: the fixed entries 17 to 20 stay apart from the running lines.
  t.inclexcise = true;
  set.excise = true;
  b["IM_EXAMT"] = value(dec("100"));
  b["IM_EXRT"] = value(dec("10"));
  b["IM_EDUAMT"] = value(dec("2"));
  b["IM_EDURT"] = value(dec("2"));
  // Three more discounts of 1 add three running lines, 14 + 3 = 17, just enough to reach past the
  // fixed entries. They also lower the value before excise: 1000 - 20 - 3 = 977.
  for (int i = 2; i <= 4; ++i) {
    b["IM_DIS" + std::to_string(i) + "AMT"] = value(dec("1"));
    b["IM_DIS" + std::to_string(i) + "NM"] = value("D" + std::to_string(i));
  }
  const strings ex = single_summary(b, dec("1000"), dec("1500"), t, set);
  ASSERT_EQ(ex.size(), 24u);
  EXPECT_EQ(ex[16], "Assasible Value           977.00");
  EXPECT_EQ(ex[17], "Excise   @ 10.00%         100.00");
  EXPECT_EQ(ex[18], "Edu.Cess @  2.00%           2.00");
  EXPECT_EQ(ex[19], std::string(35, ' '));  // no S&H cess
  // The running lines pass over them: the 17th of them is entry 21.
  EXPECT_EQ(ex[15], "Current Bill 1044.00");
  EXPECT_EQ(ex[20], "Bal.On Bill.Dt1500.00 Dr");
  // 17 running lines and three of the four fixed entries; the fourth is blank and not counted.
  EXPECT_EQ(written(ex).size(), 20u);
}

TEST(bulk_lines, multi_tax_rates_and_summary_lines) {
  bulk_type t;
  t.sur_prn = "S.CHG";
  t.round_tax = true;
  // Two lines at 14.50 (one inclusive of a zero quantity), one at 4, one at 5 of
  // quantity 0 (no rate of its own).
  const std::vector<rate_input> lines = {{dec("1"), dec("1000"), dec("14.50")},
                                         {dec("0"), dec("100"), dec("14.50")},
                                         {dec("2"), dec("500"), dec("4")},
                                         {dec("0"), dec("300"), dec("5")}};
  // The 10 is the surcharge amount. It takes no part in the tax per rate and enters only the
  // total: 180 + 10 = 190.
  multi_figures f = rate_figures(lines, t, date(2011, 4, 19), dec("10"));
  // Rates come out in ascending order, not in the order of the lines. Quantity 0 opens no entry
  // for a rate, so 5 % is left out and its 300 is missing from the total, 500 + 1100 = 1600. The
  // 100 at 14.50 has no quantity either, but joins the entry that the first line opened.
  ASSERT_EQ(f.taxcalc.size(), 2u);
  EXPECT_EQ(f.taxcalc[0], (rate_total{dec("500"), dec("4"), dec("20")}));
  EXPECT_EQ(f.taxcalc[1], (rate_total{dec("1100"), dec("14.50"), dec("160")}));  // 159.50 rounded
  EXPECT_EQ(f.ttamt, dec("1600"));
  EXPECT_EQ(f.ttaxamt, dec("180"));
  EXPECT_EQ(f.totaltax, dec("190"));
  EXPECT_EQ(f.forschg, dec("160"));  // before 20/04/2011 only rates above 4
  EXPECT_EQ(f.nonitc, dec("176"));   // 160 + 16
  // Inclusive rates, surcharge on top.
  t.incl_tax = true;
  t.round_tax = false;
  t.sur_per = dec("10");
  // The surcharge of 10 % lies on the tax, so a rate of 5 weighs 5.5 within the inclusive price,
  // and the sale value is found by dividing by 105.5. Rounding is off here, so the paise stay.
  const multi_figures g = rate_figures({{dec("1"), dec("1050"), dec("5")}}, t, date(2012, 1, 1), {});
  EXPECT_EQ(g.taxcalc[0].sale, dec("995.26"));  // 1050 x 100 / 105.5
  // With a single rate that bears surcharge, its tax is the whole base for it.
  EXPECT_EQ(g.forschg, g.taxcalc[0].taxamt);

  // The net agrees with the first set of figures, 1600 + 180 + 10 = 1790, and f, not g, is what
  // gets printed below.
  bill_values b = {{"IM_VR", value("V")}, {"SCHG_AMT", value(dec("10"))},
                   {"SCHG_PER", value(dec("5"))}, {"IM_NET_AMT", value(dec("1790"))}};
  // A negative balance is a credit: -200 prints as 200.00 Cr. The balance before this bill is -200
  // - 1790 = -1990, so 1990.00 Cr, and the debit of 1790 leads back to 200.00 Cr.
  const strings ad = multi_summary(b, f, {}, dec("-200"), t, false);
  ASSERT_EQ(ad.size(), 24u);
  // Entry 21 stays blank between the ledger balance and the three closing lines. written() drops
  // it, so it is checked here, and the line after it by its position further down.
  EXPECT_EQ(ad[20], std::string(38, ' '));
  const std::string rule = std::string(21, ' ') + "===========";
  EXPECT_EQ(written(ad), (strings{"TOTAL                    1600.00",
                                  "Tax Amount                180.00",
                                  "S.CHG  5.00%               10.00",
                                  rule,
                                  "NET AMOUNT               1790.00",
                                  rule,
                                  "Taxable Amt.  Tax%   Tax Amount",
                                  "      500.00  4.00        20.00",
                                  "     1100.00 14.50       160.00",
                                  "S.CHG         5.00       10.00",
                                  std::string(30, '-'),
                                  "Total Tax               190.00",
                                  std::string(30, '-'),
                                  "Ledger Bal 200.00 Cr",
                                  "Last Bal     1990.00 Cr",
                                  "Current Bill 1790.00 Dr",
                                  "NET  Bal     200.00 Cr"}));
  EXPECT_EQ(ad[21].substr(0, 13), "Last Bal     ");
  // Kind R without showtax: no tax table; the numbered lines' amount equal to the
  // net puts the tax detail caption in place of the net.
  b["IM_VR"] = value("R");
  // The amount passed in, 1790, equals the net, which is what brings the caption. It is the last
  // entry written, so neither a tax table nor balances may follow it.
  const strings r = written(multi_summary(b, f, dec("1790"), {}, t, false));
  EXPECT_EQ(r.back(), "===== TAX DETAIL ====");
}

// An empty name means that the run has no layout for the style: 1 belongs to the single-tax run, 2
// to the multi-tax run, HF and P2 to both, T1 to neither. A blank before the style makes no
// difference. Kind E gets the export layout for 2 and 9, where kind V would find none for 2; the
// multi-tax run looks at the style alone.
TEST(bulk_lines, layouts_by_style_and_file_names) {
  struct layout_case {
    const char* style;
    const char* kind;
    const char* single;
    const char* multi;
  };
  for (const auto& c : std::vector<layout_case>{{"1", "V", "invprn1", ""},
                                                {" 2", "V", "", "invprn2"},
                                                {"2", "E", "export", "invprn2"},
                                                {"HF", "R", "hfprn1", "hfprn2"},
                                                {"P2", "V", "ppprn1", "ppprn2"},
                                                {"T1", "V", "", ""},
                                                {"9", "E", "export", ""}}) {
    EXPECT_EQ(single_layout(c.style, c.kind), c.single) << c.style << c.kind;
    EXPECT_EQ(multi_layout(c.style), c.multi) << c.style;
  }
  struct name_case {
    const char* kind;
    long num;
    const char* party;
    const char* file;
  };
  // The party is trimmed and put in brackets, which are left out when it is empty. Blanks,
  // slashes, backslashes, colons, asterisks and quotes each become one hyphen, so a blank followed
  // by a quote gives two. Dots stay inside a longer name, but a name of just two dots turns into
  // two hyphens.
  for (const auto& c : std::vector<name_case>{{"V", 125, "", "INV-V125.PDF"},
                                              {"V", 125, " A B Traders ", "INV-V125(A-B-Traders).PDF"},
                                              {"R", 7, "..\\..\\x:y*", "INV-R7(..-..-x-y-).PDF"},
                                              {"R", 7, "..", "INV-R7(--).PDF"},
                                              {"S", 3, "M/S \"OM\"", "INV-S3(M-S--OM-).PDF"}})
    EXPECT_EQ(bulk_file_name(c.kind, c.num, c.party), c.file) << c.party;
}

}  // namespace
}  // namespace vemo::vat::billtools
