/*
 * Writes bank vouchers into a small set of books, runs the cheque register over them and checks
 * the text it leaves. The edge cases and the page breaks are read by fixed columns of the lines,
 * so a change in a column's width shows up there as well as in the stored files compared byte by
 * byte. The fixture adds the vouchers and holds the options, and the tests differ in side, period
 * and output. Vouchers must be in the books before the register is run, as it reads them at that
 * moment.
 */
#include "ledger/books/chqrpt.h"

#include <gtest/gtest.h>

#include "cash_folder.h"
#include "support/files.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using table::value;

class chqrpt_test : public ::testing::Test {
 protected:
  vemo::testing::cash_folder f{"vemo_chqrpt"};

  chqrpt_test() {
    f.account("0001", "CASH IN HAND", "1002", "0");
    f.account("0100", "RAM TRADERS", "1004", "0");
    f.account("0200", "STATE BANK OF INDIA", "1003", "0");
  }
  // A bank leg on side `dc` and its other leg on `party`, same narration and amount.
  void pair(date d, int no, const char* dc, const char* amt, const std::string& desc,
            const char* party = "0100", date cleared = {}) {
    // The clearing date goes on the bank leg only; left empty, it stands for a cheque not yet
    // cleared.
    f.leg(d, "JV", no, "0200", dc, amt, "T", desc, {{"vou_cleaon", value(cleared)}});
    f.leg(d, "JV", no, party, *dc == 'D' ? "C" : "D", amt, "T", desc);
  }
  // Choice 1 lists the issued cheques, the credits of the bank, and 2 the collected ones, its
  // debits. S is the screen and P the printer.
  cheque_options options(int choice, const char* psf = "S") {
    return {date(2024, 4, 1), date(2024, 6, 30), psf, choice, "0200", "STATE BANK OF INDIA"};
  }
  std::vector<std::string> run(const cheque_options& o) {
    return vemo::testing::cash_folder::lines(chqrpt(*f.s, f.ctx, o));
  }
  // The register's rows: lines that start with a bar and a serial number.
  static std::vector<std::string> rows(const std::vector<std::string>& lines) {
    // The serial is set to the right in three columns, so its last digit stands at index 3: "|  1
    // |" and "| 42 |" pass, while the total line has a blank there.
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.size() > 4 && l[0] == '|' && l[3] != ' ' &&
          std::isdigit(static_cast<unsigned char>(l[3])))
        out.push_back(l);
    return out;
  }
  static std::string party(const std::string& row) { return base::rtrim(row.substr(19, 30)); }
  static std::string remark(const std::string& row) { return row.substr(75, 20); }
};

TEST_F(chqrpt_test, the_lines_of_the_edge_cases) {
  // Collected (debits of the bank).
  pair(date(2024, 4, 2), 1, "D", "1000", "CASH DEPOSITED", "0001");  // no cheque word
  pair(date(2024, 4, 3), 2, "D", "700", "BY CHQ 1234567 FROM RAM", "0100",
       date(2024, 7, 15));                                     // after the last date
  pair(date(2024, 4, 4), 1, "D", "50", "BY D/D 99 FROM RAM");  // uncleared
  // Issued (credits of the bank).
  pair(date(2024, 4, 5), 1, "C", "300", "CHQ NO 555 SELF", "0001", date(2024, 4, 6));  // SELF
  pair(date(2024, 4, 6), 1, "C", "80", "CHEQUE 777 TO X", "0999");  // missing account
  // Two bank lines of one voucher, equal in number, type, date, narration and amount.
  f.leg(date(2024, 4, 7), "JV", 1, "0200", "C", "40", "T", "CH. 42");
  f.leg(date(2024, 4, 7), "JV", 1, "0200", "C", "40", "T", "CH. 42");
  f.leg(date(2024, 4, 7), "JV", 1, "0100", "D", "80", "T", "CH. 42 TWICE");
  pair(date(2024, 7, 1), 1, "C", "10", "CHQ AFTER THE PERIOD");

  const auto collected = rows(run(options(2)));
  // Three debits lie in the period, but the cash deposit names no cheque and is left out.
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(party(collected[0]), "RAM TRADERS");
  EXPECT_EQ(collected[0].substr(51, 10), "1234567 FR");  // ten from the 8th character
  // The ten characters of the date stand in the middle of twenty, five blanks on each side. A
  // clearing after the period is still printed.
  EXPECT_EQ(remark(collected[0]), "     15/07/2024     ");
  EXPECT_EQ(remark(collected[1]), std::string(20, ' '));

  const auto issued = rows(run(options(1)));
  // Four credits lie in the period, but the two equal lines of 7 April give one row; the cheque of
  // 1 July is outside.
  ASSERT_EQ(issued.size(), 3u);
  EXPECT_EQ(party(issued[0]), "SELF");
  EXPECT_EQ(remark(issued[0]), "     06/04/2024     ");
  EXPECT_EQ(party(issued[1]), "Your Self");
  EXPECT_EQ(issued[1].substr(62, 12), "       80.00");
  // The only other leg is of 80 with a longer narration, so it does not match the 40 of the bank
  // line and no party is named.
  EXPECT_EQ(party(issued[2]), "");  // no other line of that narration and amount
  EXPECT_EQ(issued[2].substr(0, 6), "|  3 |");
  // The key after column 96 on every printed line too.
  const auto printed = rows(run(options(1, "P")));
  ASSERT_EQ(printed.size(), 3u);
  // The key is the voucher number in six places, the type and the date: voucher 1, JV, 5 April
  // 2024.
  EXPECT_EQ(printed[0].substr(96), "     1JV20240405");
}

TEST_F(chqrpt_test, a_period_without_cheques_has_no_heading_nor_total) {
  pair(date(2024, 4, 2), 1, "D", "1000", "CASH DEPOSITED", "0001");
  const auto path = chqrpt(*f.s, f.ctx, options(2, "P"));
  // The deposit names no cheque, so nothing is listed and the printer's file holds a lone form
  // feed; the screen run below, with org_ptr at L, leaves an empty file.
  EXPECT_EQ(vemo::testing::file_bytes(path), "\f");
  f.ctx.year.org_ptr = "L";
  EXPECT_EQ(vemo::testing::file_bytes(chqrpt(*f.s, f.ctx, options(2, "S"))), "");
}

TEST_F(chqrpt_test, a_ruled_line_after_every_fifth_across_pages) {
  // Sixty cheques of 1.00, one a day from 2 April to 31 May, all inside the period; hence the
  // total of 60.00.
  for (int i = 1; i <= 60; ++i) pair(date(2024, 4, 1) + i, 1, "C", "1", "CHQ " + std::to_string(i));
  const auto lines = run(options(1));
  const std::string ruled =
      "|    |           |                               |           |            |"
      "                    |";
  // Heading 9 lines: rows 1-5, ruled, 6-10, ruled ... 46-50 ruled (line 9 + 60 = 69 > 58).
  std::vector<int> serials_before_ruled;
  int pages = 0;
  // Starts at 1 because a ruled line is read together with the line before it. That line must
  // carry a serial, or stoi throws.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == ruled) serials_before_ruled.push_back(std::stoi(lines[i - 1].substr(1, 3)));
    if (lines[i].rfind(std::string(64, ' ') + "Page # ", 0) == 0) ++pages;
  }
  // The count of five runs on over the page break: page one ends at 42 and the next ruled line
  // still comes after 45.
  EXPECT_EQ(serials_before_ruled,
            (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
  EXPECT_EQ(pages, 2);
  const auto contd =
      std::find(lines.begin(), lines.end(), "|" + base::padl("Contd. Page #    2", 94, '-') + "|");
  // Must stop here when the line is missing, as the next check steps back from it.
  ASSERT_NE(contd, lines.end());
  // 9 heading lines, 42 rows and 8 ruled ones: above 58.
  EXPECT_EQ((contd - 1)->substr(0, 6), "| 42 |");
  EXPECT_EQ(lines.back(), "|" + std::string(94, '-') + "|");
  EXPECT_EQ(lines[lines.size() - 2],
            "|            T O T A L                                       |       60.00|"
            "                    |");
}

TEST_F(chqrpt_test, the_screen_and_the_printed_register_byte_by_byte) {
  pair(date(2024, 4, 3), 1, "C", "1250.50", "CHQ NO 100001 TO RAM", "0100", date(2024, 4, 9));
  pair(date(2024, 4, 5), 2, "C", "300", "CHEQUE 100002 SELF", "0001");
  pair(date(2024, 5, 1), 1, "C", "99", "DRAFT NO 7 FOR FEES", "0100");
  // The screen run comes before org_ptr is set to L; the two stored files belong to these two
  // settings, so the order has to stay.
  const auto screen = vemo::testing::file_bytes(chqrpt(*f.s, f.ctx, options(1, "S")));
  EXPECT_EQ(screen, vemo::testing::fixture_bytes("books/chq_iss_screen.prn"));
  f.ctx.year.org_ptr = "L";
  const auto printed = vemo::testing::file_bytes(chqrpt(*f.s, f.ctx, options(1, "P")));
  EXPECT_EQ(printed, vemo::testing::fixture_bytes("books/chq_iss_print.prn"));
}

}  // namespace
}  // namespace vemo::ledger::books
