// The purchase print's data: the rate rows, the summary lines, the copy
// captions, the layout by presence and the mail's values.
#include "gst/purchase/purchase_print.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "list_books.h"

namespace vemo::gst::purchase {
namespace {

using base::date;
using base::decimal;
using table::area;
using table::value;
using testing::list_books;

// A test calls document first, then purchase_print_data, and checks what the call returned or left
// open in the session. The layouts folder stays without a file unless a test writes one, as the
// summary test does.
class purchase_print_test : public ::testing::Test {
 protected:
  list_books books{"vemo_purprn"};
  // Must stay below books: members are built in this order and destroyed in reverse, so the
  // session goes before the books it came from.
  std::unique_ptr<table::session> s = books.session();
  std::filesystem::path layouts = books.program / "layouts";

  purchase_print_test() { std::filesystem::create_directories(layouts); }

  // The document with the header values given, and purtmp with lines (rate, amount, qty).
  void document(const table::changes& header,
                const std::vector<std::tuple<const char*, const char*, const char*>>& lines) {
    table::changes h = {{"im_vr", value("G")},
                        {"im_pno", value(1)},
                        {"im_date", value(date(2024, 6, 7))},
                        {"im_bno", value("INV/77")},
                        {"im_ccode", value("0100")}};
    // The given columns follow the five defaults. No test here passes a default column again, so
    // which of two values would win is not settled.
    for (const auto& c : header) h.push_back(c);
    books.rows(*s, "purmst", {h});
    area& pm = s->use("purmst");
    pm.go_top();
    area& tmp = s->create_cursor(
        "purtmp",
        data::layout({{"id_ptax", 'N', 5, 2}, {"id_amt", 'N', 12, 2}, {"id_qty", 'N', 12, 4}}));
    for (const auto& [rate, amt, qty] : lines)
      tmp.append({{"id_ptax", value(decimal::parse(rate))},
                  {"id_amt", value(decimal::parse(amt))},
                  {"id_qty", value(decimal::parse(qty))}});
    // The print gets no document number, only the session, so purmst has to be current and on the
    // row to print.
    s->select("purmst");
  }
  std::vector<std::string> rate_rows() {
    std::vector<std::string> out;
    s->select("taxcalc").scan([&](area& a) {
      out.push_back(a.get("sale").number().str(2) + "@" + a.get("tax").number().str(2) + "=" +
                    a.get("taxamt").number().str(2));
    });
    return out;
  }
};

// The rate rows: plain sums; a 2.5 % bill discount on 999.00 at 5 %; zero-quantity
// lines counted only under a rate others carry; an empty purtmp.
TEST_F(purchase_print_test, rate_rows_of_the_lines) {
  struct tcase {
    const char* name;
    const char* disc1;
    std::vector<std::tuple<const char*, const char*, const char*>> lines;
    std::vector<std::string> want;
    uint32_t tmptax;  // distinct rates of the lines with a quantity
  };
  // In the plain case 100.10 + 0.05 = 100.15, and 5 % of it, 5.0075, rounds to 5.01. The
  // discounted bill is 999.00 less 24.975, which is 974.025, but the row must show the whole
  // 974.00; the tax is 48.70 on either figure. At zero quantity the 50 joins the 100 because 5 %
  // also has a line with a quantity, while 12 % has none and gets no row.
  const std::vector<tcase> cases = {
      {"plain",
       "0",
       {{"5", "100.10", "1"}, {"18", "33.33", "2"}, {"5", "0.05", "1"}},
       {"100.15@5.00=5.01", "33.33@18.00=6.00"},
       2},
      {"bill discount", "2.5", {{"5", "999.00", "3"}}, {"974.00@5.00=48.70"}, 1},
      {"zero quantity",
       "0",
       {{"5", "100", "1"}, {"5", "50", "0"}, {"12", "70", "0"}},
       {"150.00@5.00=7.50"},
       1},
      {"lines summing to zero", "0", {{"5", "10", "1"}, {"5", "-10", "1"}}, {}, 1},
      {"no lines", "0", {}, {}, 0},
  };
  for (const tcase& t : cases) {
    // The cursors of the previous case are still open here, and document creates purtmp again for
    // each case.
    s->close_all();
    books.make("purmst");  // empty again
    document({{"im_disc1", value(decimal::parse(t.disc1))}}, t.lines);
    purchase_print_data(*s, books.ctx, print_to::screen, layouts.string());
    EXPECT_EQ(rate_rows(), t.want) << t.name;
    // This count can exceed the rate rows: 10 and -10 at 5 % cancel out and leave no row, yet the
    // rate still counts once.
    EXPECT_EQ(s->find("tmptax")->reccount(), t.tmptax) << t.name;
  }
}

// The summary lines in their order, the second discount by output, the words,
// the empty tmpbill, the mail's values and the layout by presence.
TEST_F(purchase_print_test, summary_lines_words_mail_and_layout) {
  // The figures agree with each other: 999.00 - 24.98 - 10 + 5 + 0.28 is 969.30, and the 48.70 of
  // tax worked out from the line brings it to 1018.00.
  document({{"im_grs_amt", value(decimal::parse("999.00"))},
            {"im_disc1", value(decimal::parse("2.5"))},
            {"im_dis1amt", value(decimal::parse("24.98"))},
            {"im_dis2amt", value(decimal::parse("10"))},
            {"im_frtamt", value(decimal::parse("5"))},
            {"im_ro", value(decimal::parse("0.28"))},
            {"im_net_amt", value(decimal::parse("1018.00"))}},
           {{"5", "999.00", "3"}});
  // The rule has blanks under the label and eleven signs under the amount, the same 21 + 11
  // columns as the lines built by l.
  const std::string rule = std::string(21, ' ') + "===========";
  auto l = [](const char* label, const char* amt) {
    return base::padr(label, 21) + str(decimal::parse(amt), 11, 2);
  };
  const std::vector<std::string> head = {l("TOTAL    ", "999"),
                                         l("LESS DISC  2.50%", "24.98"),
                                         l("DISCOUNT", "10"),
                                         l("FREIGHT", "5"),
                                         l("R/OFF", "0.28"),
                                         rule,
                                         l("NET AMOUNT ", "1018"),
                                         rule,
                                         "Pur. Amount   Tax%   Tax Amount",
                                         "      974.00   5.00        48.70"};
  purchase_print p = purchase_print_data(*s, books.ctx, print_to::screen, layouts.string());
  // Only ten lines have content here; the summary is filled up to sixteen, and the first filler is
  // 35 blanks.
  ASSERT_EQ(p.ad.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(p.ad.begin(), p.ad.begin() + 10), head);
  EXPECT_EQ(p.ad[10], std::string(35, ' '));
  // The AD_ names count from 1, so AD_3 is ad[2].
  EXPECT_EQ(p.vars["AD_3"].text(), l("DISCOUNT", "10"));
  EXPECT_EQ(p.vars["RUPEES"].text(), "ONE THOUSAND EIGHTEEN ONLY");
  EXPECT_EQ(p.vars["AGFORM"].text(), "");
  EXPECT_EQ(p.vars["AM_NAME"].text().substr(0, 11), "SUPPLIER CO");
  EXPECT_EQ(p.recipient, "sup@example.com");
  EXPECT_EQ(p.subject, "P.VNO INV/77           Dated 07/06/2024");
  EXPECT_EQ(p.layout, "gpurprn1");
  EXPECT_EQ(p.pdf_name, "purchase.pdf");
  area& tmpbill = *s->find("tmpbill");
  EXPECT_EQ(tmpbill.reccount(), 0u);
  EXPECT_EQ(tmpbill.layout().size(), 1u);
  // The print ends with purtmp current, not purmst, so a caller that needs the header must select
  // it again.
  EXPECT_EQ(s->current().alias(), "purtmp");

  // Only the file's presence counts at this point, so an empty object will do. The name is written
  // in capitals and reported in small letters. The temporary stream closes at the end of the
  // statement, before the print looks for the file.
  std::ofstream(layouts / "GPURPRN2.json") << "{}";
  // This call runs over the cursors of the first one and with purtmp current, so printing twice in
  // a session has to work without document being called again.
  p = purchase_print_data(*s, books.ctx, print_to::paper, layouts.string());
  EXPECT_EQ(p.ad[2], l("LESS DISCOUNT", "10"));
  EXPECT_EQ(p.layout, "gpurprn2");
  EXPECT_EQ(p.pdf_name, "PURCHASE.pdf");
}

// Every charge line and ten rate rows: the summary holds them all, past 16.
TEST_F(purchase_print_test, summary_past_sixteen_lines) {
  table::changes h;
  for (const char* c : {"im_grs_amt", "im_dis1amt", "im_taxamt", "schg_amt", "im_tcsamt",
                        "im_postage", "im_dis2amt", "im_frtamt", "im_ro", "im_net_amt"})
    h.push_back({c, value(decimal(1))});
  std::vector<std::tuple<const char*, const char*, const char*>> lines;
  static const char* rates[] = {"1", "2", "3", "5", "6", "7", "9", "12", "18", "28"};
  for (const char* r : rates) lines.emplace_back(r, "10", "1");
  document(h, lines);
  const purchase_print p = purchase_print_data(*s, books.ctx, print_to::screen, layouts.string());
  // Ten amount lines, two rules and the heading of the rate table make 13; the ten rates add one
  // row each.
  ASSERT_EQ(p.ad.size(), 13u + 10u);
  // The rates come out ascending, so 28 % is last: 10.00 at 28 % is 2.80.
  EXPECT_EQ(p.ad.back(), "       10.00  28.00         2.80");
  EXPECT_EQ(p.vars.at("ADCOUNT").number(), decimal(23));
  EXPECT_EQ(p.vars.at("AD_23").text(), p.ad.back());
}

// The two arguments are the first and last copy, both included. Within a run the last caption
// carries on, so copies 4 and 5 of the run 2 to 5 are still THIRD COPY. A run that starts at 4 has
// no caption to carry and gets an empty one, as does screen_caption, which sees a single copy.
TEST(purchase_print_captions, copies_with_their_captions) {
  EXPECT_EQ(print_captions(1, 3),
            (std::vector<std::string>{"ORIGINAL COPY", "SECOND COPY", "THIRD COPY"}));
  EXPECT_EQ(print_captions(2, 5),
            (std::vector<std::string>{"SECOND COPY", "THIRD COPY", "THIRD COPY", "THIRD COPY"}));
  EXPECT_EQ(print_captions(4, 4), (std::vector<std::string>{""}));
  EXPECT_TRUE(print_captions(3, 2).empty());
  EXPECT_EQ(screen_caption(1), "ORIGINAL COPY");
  EXPECT_EQ(screen_caption(3), "THIRD COPY");
  EXPECT_EQ(screen_caption(4), "");
}

}  // namespace
}  // namespace vemo::gst::purchase
