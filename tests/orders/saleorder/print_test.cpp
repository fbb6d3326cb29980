// The sale order print: the amount block as a table of orders, each text
// compared, and the prepared values of a stored order.
#include <gtest/gtest.h>

#include "ledger/rows.h"
#include "order_books.h"
#include "orders/saleorder/print.h"

namespace vemo::orders::saleorder {
namespace {

using namespace vemo::testing;

// 21 blanks and 11 signs make 32 characters, the width of every text in the block.
const std::string sep = std::string(21, ' ') + "===========";
// Expected rows are built with block_row itself, so the table below checks which rows appear,
// their captions and their order. The padding and cutting are pinned separately, in
// form_text_and_mail_subject.
std::string r(const char* cap, const char* amt) { return block_row(cap, dd(amt)); }

block_captions caps(bool pack_tax = false) {
  return {"Cash Disc", "Trade Disc", "Spl.Disc", "VAT",   "S.Chg",
          "Packing",   "Postage",    "Freight",  pack_tax};
}

// The same stored figures are run for screen and printer, or with packing taxed and not taxed, to
// show that the block only arranges what is stored and does not calculate it again.
TEST(so_print, the_amount_block) {
  using V = std::vector<std::string>;
  struct row {
    const char* what;
    table::row head;
    bool pack_tax;
    print_to to;
    V block;
  };
  // 2.5 % of 1000 is 25, which leaves 975 taxable; with no tax the net is 975 too.
  const table::row third = {{"IM_GRS_AMT", dd("1000")},
                            {"IM_DISC3", dd("2.5")},
                            {"IM_DIS3AMT", dd("25")},
                            {"IM_TXB_AMT", dd("975")},
                            {"IM_NET_AMT", dd("975")}};
  table::row third_taxed = third;
  // A rate without any tax amount: the rate alone is enough to bring the Taxable Amount row onto
  // the printed block.
  third_taxed["IM_TAX"] = dd("5");
  // The gross already holds the tax: 100 + 12.5 + 1.25 = 113.75. Only the rounding of 0.25 leads
  // to the net of 114, and neither inclusive case expects a row for it. On paper the tax and
  // surcharge rows go as well.
  const table::row incl = {{"IM_INCL", table::value("Y")}, {"IM_GRS_AMT", dd("113.75")},
                           {"IM_TAX", dd("12.5")},         {"IM_TAXAMT", dd("12.5")},
                           {"SCHG_PER", dd("10")},         {"SCHG_AMT", dd("1.25")},
                           {"IM_RO", dd("0.25")},          {"IM_NET_AMT", dd("114")}};
  // 100 + packing 10 = 110 taxable, 5 % of that is 5.5, and 115.5 is rounded up by 0.5 to 116.
  // When packing is taxable its row stands above the taxable amount; otherwise it comes after the
  // tax, while the stored 110 is shown unchanged.
  const table::row packed = {{"IM_GRS_AMT", dd("100")}, {"IM_PACKING", dd("10")},
                             {"IM_TXB_AMT", dd("110")}, {"IM_TAX", dd("5")},
                             {"IM_TAXAMT", dd("5.5")},  {"IM_NET_AMT", dd("116")},
                             {"IM_RO", dd("0.5")}};
  const row cases[] = {
      {"third discount, screen", third, false, print_to::screen,
       V{r("TOTAL    ", "1000"), r("Spl.Disc 2.50%", "25"), sep, r("Taxable Amount", "975"), sep,
         r("NET AMOUNT ", "975"), sep}},
      {"third discount, print without a tax", third, false, print_to::printer,
       V{r("TOTAL    ", "1000"), r("Spl.Disc 2.50%", "25"), sep, r("NET AMOUNT ", "975"), sep}},
      {"third discount, print with a tax rate", third_taxed, false, print_to::printer,
       V{r("TOTAL    ", "1000"), r("Spl.Disc 2.50%", "25"), sep, r("Taxable Amount", "975"), sep,
         r("NET AMOUNT ", "975"), sep}},
      {"inclusive, screen", incl, false, print_to::screen,
       V{r("TOTAL    ", "113.75"), r("VAT 12.50%", "12.5"), r("S.Chg 10.00%", "1.25"), sep,
         r("NET AMOUNT ", "114"), sep}},
      {"inclusive, print", incl, false, print_to::printer,
       V{r("TOTAL    ", "113.75"), sep, r("NET AMOUNT ", "114"), sep}},
      {"taxable packing", packed, true, print_to::screen,
       V{r("TOTAL    ", "100"), r("Add Packing ", "10"), sep, r("Taxable Amount", "110"),
         r("VAT  5.00%", "5.5"), r("R/Off ", "0.5"), sep, r("NET AMOUNT ", "116"), sep}},
      {"plain packing", packed, false, print_to::screen,
       V{r("TOTAL    ", "100"), sep, r("Taxable Amount", "110"), r("VAT  5.00%", "5.5"),
         r("Packing", "10"), r("R/Off ", "0.5"), sep, r("NET AMOUNT ", "116"), sep}},
  };
  // The case's name is added to a mismatch, as all cases share this one line.
  for (const auto& c : cases)
    EXPECT_EQ(amount_block(c.head, caps(c.pack_tax), c.to), c.block) << c.what;
}

// The figures form a consistent order. 1000 less three discounts of 10 is 970; excise 97 and
// cesses of 1.94 and 0.97 make 1069.91 taxable. Tax 53.5, surcharge 5.35, packing 20, postage 5
// and freight 7 bring 1160.76, and rounding by 0.24 gives 1161. The 18 texts are 15 rows with
// amounts and 3 rules.
TEST(so_print, every_row_at_once_gives_18_texts) {
  const table::row all = {
      {"IM_GRS_AMT", dd("1000")}, {"IM_DISC1", dd("1")},         {"IM_DIS1AMT", dd("10")},
      {"IM_DISC2", dd("1")},      {"IM_DIS2AMT", dd("10")},      {"IM_DISC3", dd("1")},
      {"IM_DIS3AMT", dd("10")},   {"IM_EXRT", dd("10")},         {"IM_EXAMT", dd("97")},
      {"IM_EDURT", dd("2")},      {"IM_EDUAMT", dd("1.94")},     {"IM_SHRT", dd("1")},
      {"IM_SHAMT", dd("0.97")},   {"IM_TXB_AMT", dd("1069.91")}, {"IM_TAX", dd("5")},
      {"IM_TAXAMT", dd("53.5")},  {"SCHG_PER", dd("10")},        {"SCHG_AMT", dd("5.35")},
      {"IM_PACKING", dd("20")},   {"IM_POSTAGE", dd("5")},       {"IM_FRTAMT", dd("7")},
      {"IM_RO", dd("0.24")},      {"IM_NET_AMT", dd("1161")}};
  const auto ad = amount_block(all, caps(), print_to::screen);
  // Has to stop the test on a wrong size, because the lines below read fixed positions up to 16.
  ASSERT_EQ(ad.size(), 18u);
  EXPECT_EQ(ad[1], r("Cash Disc 1.00%", "10"));
  EXPECT_EQ(ad[4], r("Excise @ 10.00%", "97"));
  EXPECT_EQ(ad[6], r("S&H Cess @  1.00%", "0.97"));
  EXPECT_EQ(ad[12], r("Postage", "5"));
  EXPECT_EQ(ad[16], r("NET AMOUNT ", "1161"));
  for (const auto& t : ad) EXPECT_EQ(t.size(), 32u) << t;
}

TEST(so_print, form_text_and_mail_subject) {
  EXPECT_EQ(agform("C"), "Sale Against Form-\"C\"");
  EXPECT_EQ(agform("  "), "");
  EXPECT_EQ(mail_subject(7, base::date(2016, 5, 3)), "Performa No. 7 Dated 03/05/2016");
  // The caption is cut at 21 characters and the amount fills the other 11 exactly, so the two meet
  // without a blank between them.
  EXPECT_EQ(block_row("A CAPTION LONGER THAN TWENTY ONE", dd("-1234567.5")),
            "A CAPTION LONGER THAN-1234567.50");
}

// Follows an order from tmpbill through save_order and back through prepare_order_print, which
// reads the stored rows and puts the lines into tmpbill again.
TEST(so_print, a_stored_order_prepared_with_its_lines_and_party) {
  order_books b{"so_print"};
  auto s = b.session();
  b.settings_table("printset", {{"fst_copy", 'C', 20}, {"frt_copy", 'C', 20}});
  b.set_row(*s, "printset", {{"fst_copy", value("ORIGINAL")}, {"frt_copy", value("EXTRA")}});
  table::area& tmp = fresh_tmpbill(*s);
  put_order_lines(tmp, {{"0012", "2", "100", "GIFT WRAP"}, {"0013", "1", "50"}});
  tmp.go_bottom();
  // The last line is stored without a unit, so the KGS expected below can only come from item
  // 0013.
  tmp.replace("id_unit", value(""));
  table::changes v = order_values(base::date(2024, 6, 10), "250", "0001");
  // With account 0001 and no party name typed, the print must say CASH SALE and not the account's
  // own CASH IN HAND. The town can only be the typed one, as that account has none.
  ledger::put(v, "im_pty", value(""));
  ledger::put(v, "im_ptytown", value("PUNE"));
  ledger::put(v, "im_form", value("C"));
  save_order(*s, so_mode::add, 4, v, tmp);
  runtime::context ctx = b.ctx;
  // Only order 4 was stored, so number 5 must come back as not found.
  EXPECT_FALSE(prepare_order_print(*s, ctx, 5, print_to::screen).found);
  const order_print p = prepare_order_print(*s, ctx, 4, print_to::screen);
  ASSERT_TRUE(p.found);
  EXPECT_EQ(p.vars.at("AM_NAME").text(), "CASH SALE");
  EXPECT_EQ(p.vars.at("AM_TOWN").text(), "PUNE");
  EXPECT_EQ(p.vars.at("TTAMT").number(), dd("250"));
  EXPECT_EQ(p.vars.at("AGFORM").text(), "Sale Against Form-\"C\"");
  EXPECT_EQ(p.vars.at("ADCOUNT").number(), dd("4"));
  EXPECT_NE(base::upper(p.vars.at("RUPEES").text()).find("FIFTY"), std::string::npos)
      << p.vars.at("RUPEES").text();
  std::vector<std::string> lines;
  // These are the lines the print will read. put_order_lines never sets id_iname, so both names
  // were looked up in the items.
  for (tmp.go_top(); !tmp.eof(); tmp.skip())
    lines.push_back(base::rtrim(tmp.text("id_iname")) + "|" + base::rtrim(tmp.text("id_unit")) +
                    "|" + tmp.get("id_notpad").text());
  EXPECT_EQ(lines, (std::vector<std::string>{"SOAP|PCS|GIFT WRAP", "MASALA|KGS|"}));
  // Copy 1 takes fst_copy, while 4 and 5 both take frt_copy. Copy 2 has no caption in this
  // printset and gives an empty text.
  EXPECT_EQ(copy_caption(*s, 1), "ORIGINAL");
  EXPECT_EQ(copy_caption(*s, 4), "EXTRA");
  EXPECT_EQ(copy_caption(*s, 5), "EXTRA");
  EXPECT_EQ(copy_caption(*s, 2), "");
}

}  // namespace
}  // namespace vemo::orders::saleorder
