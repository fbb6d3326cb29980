// What the proforma print and list read: the summary lines byte for byte, the
// party of a cash proforma, copy captions, the mail subject, and the list.
#include <gtest/gtest.h>

#include "common/amount_words.h"
#include "per_books.h"
#include "vat/proforma/perprint.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;

// Joins the lines of a summary that are not blank, so that the expected text need not list the
// padding. Lines that are kept are not trimmed, so their column positions are still compared.
std::string joined(const std::vector<std::string>& ad) {
  std::string out;
  for (const auto& l : ad)
    if (!base::alltrim(l).empty()) out += l + "\n";
  return out;
}

// Builds the summary from a header row, the sum of the lines and the printed names, and compares
// it as text. In the first case 755 + 94.38 + 9.44 + 50 + 0.18 is the net of 909.
TEST(perprint, summary_lines_by_case) {
  per_summary_texts t;
  t.prn_tax = "VAT";
  t.sur_prn = "S.CHG";
  t.pck_prn = "Packing";
  t.post_prn = "Postage";
  t.foc_prn = "Freight";
  t.fst_discnm = "Disc";
  t.trd_discnm = "Spl.Disc";
  auto n = [](const char* x) { return value(pd(x)); };
  // The rule is 21 blanks and 11 signs, so it ends in column 32, where the amounts end too.
  const std::string rule = std::string(21, ' ') + "===========\n";
  // In the inclusive case the TOTAL comes from ttamt, 560, and not from the gross of 500. Its tax
  // of 60, its taxable amount and its round-off of 0.40 are all set in the header, yet none of
  // them is printed.
  const struct {
    const char* name;
    table::row h;
    const char* ttamt;
    std::string want;
  } cases[] = {
      {"discount, tax, surcharge, packing, round-off",
       {{"IM_GRS_AMT", n("800")},
        {"IM_DISC1", n("5")},
        {"IM_DIS1AMT", n("40")},
        {"IM_DIS3AMT", n("5")},
        {"IM_TXB_AMT", n("755")},
        {"IM_TAX", n("12.5")},
        {"IM_TAXAMT", n("94.38")},
        {"SCHG_PER", n("10")},
        {"SCHG_AMT", n("9.44")},
        {"IM_PACKING", n("50")},
        {"IM_RO", n("0.18")},
        {"IM_NET_AMT", n("909")}},
       "0",
       "TOTAL                     800.00\n"
       "Disc 5.00%                 40.00\n"
       "Spl.Disc                    5.00\n" +
           rule +
           "Taxable Amount            755.00\n"
           "VAT 12.50%                 94.38\n"
           "S.CHG 10.00%                9.44\n"
           "Packing                    50.00\n"
           "R/Off                       0.18\n" +
           rule + "NET AMOUNT                909.00\n" + rule},
      {"the inclusive TOTAL is the lines' sum, no tax lines",
       {{"IM_INCL", value("Y")},
        {"IM_GRS_AMT", n("500")},
        {"IM_TAX", n("12")},
        {"IM_TAXAMT", n("60")},
        {"IM_TXB_AMT", n("500")},
        {"IM_RO", n("0.4")},
        {"IM_NET_AMT", n("560")}},
       "560",
       "TOTAL                     560.00\n" + rule + "NET AMOUNT                560.00\n" + rule},
      {"the third discount alone still shows the taxable amount",
       {{"IM_GRS_AMT", n("100")},
        {"IM_DIS3AMT", n("10")},
        {"IM_TXB_AMT", n("90")},
        {"IM_NET_AMT", n("90")}},
       "0",
       "TOTAL                     100.00\n"
       "Spl.Disc                   10.00\n" +
           rule + "Taxable Amount             90.00\n" + rule +
           "NET AMOUNT                 90.00\n" + rule},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ad = per_summary(c.h, pd(c.ttamt), t);
    // A short block is filled up with blank lines to 16, so the last entry is a line of 35 blanks.
    EXPECT_EQ(ad.size(), 16u);
    EXPECT_EQ(ad.back(), std::string(35, ' '));
    EXPECT_EQ(joined(ad), c.want);
  }
  // Every line of a long block is kept.
  table::row all = {{"IM_GRS_AMT", n("1000")}, {"IM_DIS1AMT", n("1")},   {"IM_DIS2AMT", n("1")},
                    {"IM_DIS3AMT", n("1")},    {"IM_EXAMT", n("1")},     {"IM_EDUAMT", n("1")},
                    {"IM_SHAMT", n("1")},      {"IM_TAXAMT", n("1")},    {"SCHG_AMT", n("1")},
                    {"IM_PACKING", n("1")},    {"IM_POSTAGE", n("1")},   {"IM_FRTAMT", n("1")},
                    {"IM_RO", n("0.1")},       {"IM_NET_AMT", n("1013")}};
  // Sixteen is the least and not the limit: with these fourteen amounts the block grows to 18
  // lines.
  EXPECT_EQ(per_summary(all, {}, t).size(), 18u);
}

// Stores a proforma for party 0001, the cash account of the books, and reads back what the print
// needs. IM_PTY is empty, so the name falls back to CASH SALE, while the typed address line is
// still printed.
TEST(perprint, a_cash_proforma_prints_cash_sale_with_its_lines) {
  per_books b("per_print");
  b.printset({{"fst_copy", value("ORIGINAL")},
              {"snd_copy", value("DUPLICATE")},
              {"trd_copy", value("TRIPLICATE")},
              {"frt_copy", value("EXTRA")}});
  auto s = b.session();
  vat_proforma p = per_doc(12, 1, "0001");
  p.header["IM_PTYAD1"] = value("MG ROAD");
  p.calc.sform = "C";
  table::area& tmp = per_lines(*s, {{"0013", "2", "5"}, {"0012", "1", "0.5"}});
  tmp.go_top();
  // The unit of the first line is blanked before the store, so that the print has to fetch it from
  // the item.
  tmp.replace("id_unit", value(""));
  perpost(*s, b.ctx, p, &tmp);
  // Number 13 was not stored, so there are no values to print.
  EXPECT_FALSE(per_print_values(*s, b.ctx, 13));
  const auto v = per_print_values(*s, b.ctx, 12);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->at("AM_NAME").text(), "CASH SALE");
  EXPECT_EQ(base::rtrim(v->at("AM_ADD1").text()), "MG ROAD");
  // The totals run over the lines: 2 + 1 is 3, and 2 x 5 + 1 x 0.50 is 10.50. The amount in words
  // is that of the stored net, 105, and not of the lines.
  EXPECT_EQ(v->at("TTQTY").number(), pd("3"));
  EXPECT_EQ(v->at("TTAMT").number(), pd("10.5"));
  EXPECT_EQ(v->at("AGFORM").text(), "Sale Against Form-\"C\"");
  EXPECT_EQ(v->at("RUPEES").text(), common::conv(pd("105")));
  table::area& lines = s->select("tmpbill");
  lines.go_top();
  // The line was entered as ITEM 0013; the printed name is the item's own description.
  EXPECT_EQ(lines.text("id_iname"), "NIB");
  EXPECT_EQ(lines.text("id_unit"), "PCS");  // the item's, the line having none
  EXPECT_EQ(lines.number("mrp"), pd("12"));
  const char* want[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE", "EXTRA", "EXTRA"};
  // Copies after the fourth keep the fourth caption.
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(per_copy_caption(*s, c), want[c - 1]);
  // The date in the subject is day first: 5 June 2015 is 05/06/2015.
  EXPECT_EQ(per_mail_subject(12, base::date(2015, 6, 5)), "Performa No. 12 Dated 05/06/2015");
}

// Stores three proformas a month or so apart, takes the default period from them and lists it,
// first whole and then narrowed by date and party.
TEST(perprint, the_list_of_a_period_highest_first_with_totals) {
  per_books b("per_list");
  auto s = b.session();
  const struct {
    long num;
    base::date d;
    const char* party;
    const char* net;
  } docs[] = {{1, base::date(2024, 5, 1), "0200", "105.00"},
              {2, base::date(2024, 6, 1), "0300", "210.00"},
              {3, base::date(2024, 7, 1), "0200", "315.00"}};
  for (const auto& d : docs) {
    vat_proforma p = per_doc(d.num, 1, d.party, d.net);
    // per_doc gives every proforma the same date, so it is replaced before the store.
    p.header["IM_DATE"] = value(d.d);
    perpost(*s, b.ctx, p, &per_lines(*s, {{"0012", "1", "1"}}));
  }
  // The period runs from the earliest to the latest stored date, and last is the highest number.
  const per_period pr = per_list_period(*s);
  EXPECT_EQ(pr.from, base::date(2024, 5, 1));
  EXPECT_EQ(pr.to, base::date(2024, 7, 1));
  EXPECT_EQ(pr.last, 3);
  const per_list all = per_list_of(*s, b.ctx, pr.from, pr.to);
  ASSERT_EQ(all.rows.size(), 3u);
  EXPECT_EQ(all.rows[0].num, 3);
  EXPECT_EQ(base::rtrim(all.rows[0].party), "RAM TRADERS");
  // 105 + 210 + 315 is 630.
  EXPECT_EQ(all.netamt, pd("630"));
  // Number 1 falls out by its date and number 2 by its party, which leaves number 3.
  const per_list one = per_list_of(*s, b.ctx, base::date(2024, 5, 15), pr.to, "0200");
  ASSERT_EQ(one.rows.size(), 1u);
  EXPECT_EQ(one.rows[0].num, 3);
}

}  // namespace
}  // namespace vemo::vat
