// The sale and purchase balance lists over small books: the edge cases as a
// table of the rows each prints, the page of 26 rows, and the files byte for
// byte.
#include "vat/registers/balance_list.h"

#include <gtest/gtest.h>

#include <array>

#include "base/paths.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

// Every test fills a tax_book of its own with accounts, tax setup rows and voucher legs, then runs
// a balance list over them. The table test and the file test share accounts() and setup_rows();
// cases() adds the legs and the wanted rows, and printed() cuts the report text back into rows
// that can be compared with them. The page test builds 27 accounts itself and looks at the raw
// text, since the form feeds and the headings matter there. The file test sets the report folder
// before its first list is written and clears it at the end.
const date may5(2024, 5, 5), jun1(2024, 6, 1), mar31(2025, 3, 31);

// The names come back in the wanted rows of cases(), so renaming an account here means changing
// them too.
std::vector<changes> accounts() {
  return {acct("0600", "SALE 4%"),
          acct("0601", "SALE 12.5%"),
          acct("0604", "SALE 5%"),
          acct("0700", "VAT 4%", "0603"),
          acct("0701", "VAT 12.5%", "0603"),
          acct("0704", "VAT 5%", "0603"),
          acct("0705", "VAT 1%", "0603"),
          acct("0706", "VAT 20%", "0603"),
          acct("0702", "SURCHARGE", "0603"),
          acct("0500", "PURCHASE 4%", "1500"),
          acct("0710", "INPUT VAT 4%", "0603")};
}
// The list prints in the order of these rows: 4, 12.5, 5, 1, 20. The two rows without a sales
// account print their tax on the right with the left side blank. The first row alone names a third
// account, 0702, which is how the surcharge gets into the list.
std::vector<changes> setup_rows() {
  return {vrow("Sale", "STX", "0600", "0700", "4", "0702"),
          vrow("Sale", "STX", "0601", "0701", "12.5"),
          vrow("Sale", "STX", "0604", "0704", "5"),
          vrow("Sale", "STX", "", "0705", "1"),
          vrow("Sale", "STX", "", "0706", "20"),
          vrow("Purc", "PST", "0500", "0710", "4")};
}

// A printed row: serial, the left name, amount, returns, closing, the right ones.
using row = std::array<std::string, 9>;

// The name labels a failure and also goes into the name of the case's tax_book.
struct list_case {
  const char* name;
  register_kind kind;
  std::vector<changes> legs;
  std::vector<row> want;  // total line included
};

// In the sale list a credit is an amount and a debit a return; in the purchase list it is the
// other way round, so 0500 with 10.00 D and 2.00 C closes at 8.00. A zero figure is wanted as an
// empty string, except in a closing that is negative or positive.
std::vector<list_case> cases() {
  using K = register_kind;
  std::vector<list_case> cs;
  // Left and right fill independently: three sales and five taxes give five rows. The right total
  // is 4 + 25 + 15 + 1 + 20 = 65.00.
  cs.push_back({"three_sales_five_taxes",
                K::sale,
                {leg(1, may5, "0600", "C", "100.00"), leg(1, may5, "0601", "C", "200.00"),
                 leg(1, may5, "0604", "C", "300.00"), leg(1, may5, "0700", "C", "4.00"),
                 leg(1, may5, "0701", "C", "25.00"), leg(1, may5, "0704", "C", "15.00"),
                 leg(1, may5, "0705", "C", "1.00"), leg(1, may5, "0706", "C", "20.00")},
                {{"1", "SALE 4%", "100.00", "", "100.00", "VAT 4%", "4.00", "", "4.00"},
                 {"2", "SALE 12.5%", "200.00", "", "200.00", "VAT 12.5%", "25.00", "", "25.00"},
                 {"3", "SALE 5%", "300.00", "", "300.00", "VAT 5%", "15.00", "", "15.00"},
                 {"4", "", "", "", "", "VAT 1%", "1.00", "", "1.00"},
                 {"5", "", "", "", "", "VAT 20%", "20.00", "", "20.00"},
                 {"", "Total :", "600.00", "", "600.00", "Total :", "65.00", "", "65.00"}}});
  // The surcharge takes a new row though rows 2 and 3 have an empty right side;
  // an amount equal to its returns closes blank.
  cs.push_back({"surcharge_new_row_and_equal_returns",
                K::sale,
                {leg(1, may5, "0600", "C", "100.00"), leg(1, may5, "0601", "C", "200.00"),
                 leg(2, jun1, "0601", "D", "200.00"), leg(1, may5, "0604", "C", "300.00"),
                 leg(1, may5, "0700", "C", "4.00"), leg(1, may5, "0702", "C", "0.40")},
                {{"1", "SALE 4%", "100.00", "", "100.00", "VAT 4%", "4.00", "", "4.00"},
                 {"2", "SALE 12.5%", "200.00", "200.00", "", "", "", "", ""},
                 {"3", "SALE 5%", "300.00", "", "300.00", "", "", "", ""},
                 {"4", "", "", "", "", "SURCHARGE", "0.40", "", "0.40"},
                 {"", "Total :", "600.00", "200.00", "400.00", "Total :", "4.40", "", "4.40"}}});
  // Figures of nothing but transfer entries and legs outside the period: no row;
  // the book-closing transfer is a return.
  cs.push_back({"nothing_counted_and_the_closing_transfer",
                K::sale,
                {leg(1, may5, "0600", "C", "100.00"),
                 leg(9, mar31, "0600", "D", "100.00", "AMT TRF. TO TRADING A/C", "JV"),
                 leg(2, jun1, "0700", "C", "4.00", "VAT TRF. TO PAYABLE", "JV"),
                 leg(3, date(2024, 3, 31), "0601", "C", "50.00")},
                {{"1", "SALE 4%", "100.00", "", "100.00", "", "", "", ""},
                 {"", "Total :", "100.00", "", "100.00", "Total :", "", "", ""}}});
  {
    // Built as a leg_of to reach the eighth field, "AT". This entry counts as 70.00 of returns,
    // while voucher 9 of the case before, a JV of the same day described as a transfer to trading,
    // leaves its account at 100.00.
    leg_of closing{9, mar31, "0601", "D", "70.00", "TRADING", "JV", "AT"};
    // Returns without an amount still make a row, with a negative closing: 0 - 70.00 on the left,
    // 0 - 3.00 on the right. The totals subtract them as well: 100.00 - 70.00 = 30.00 and 9.00 -
    // 3.00 = 6.00.
    cs.push_back(
        {"returns_only_on_each_side",
         K::sale,
         {leg(1, may5, "0600", "C", "100.00"), leg(closing), leg(2, jun1, "0700", "D", "3.00"),
          leg(2, jun1, "0701", "C", "9.00")},
         {{"1", "SALE 4%", "100.00", "", "100.00", "VAT 4%", "", "3.00", "-3.00"},
          {"2", "SALE 12.5%", "", "70.00", "-70.00", "VAT 12.5%", "9.00", "", "9.00"},
          {"", "Total :", "100.00", "70.00", "30.00", "Total :", "9.00", "3.00", "6.00"}}});
  }
  // Voucher 420 is skipped on the purchase accounts only.
  cs.push_back(
      {"voucher_420_on_the_left_only",
       K::purchase,
       {leg(420, may5, "0500", "D", "1000.00", "BILL", "PV"),
        leg(420, may5, "0710", "D", "40.00", "BILL", "PV"),
        leg(421, may5, "0500", "D", "10.00", "BILL", "PV"),
        leg(422, jun1, "0500", "C", "2.00", "RETURN", "PR")},
       {{"1", "PURCHASE 4%", "10.00", "2.00", "8.00", "INPUT VAT 4%", "40.00", "", "40.00"},
        {"", "Total :", "10.00", "2.00", "8.00", "Total :", "40.00", "", "40.00"}}});
  // The sale list's 420 counts.
  cs.push_back({"voucher_420_in_the_sale_list",
                K::sale,
                {leg(420, may5, "0600", "C", "1000.00")},
                {{"1", "SALE 4%", "1000.00", "", "1000.00", "", "", "", ""},
                 {"", "Total :", "1000.00", "", "1000.00", "Total :", "", "", ""}}});
  return cs;
}

std::vector<row> printed(const std::string& text) {
  std::vector<row> out;
  for (const std::string& l : lines_of(text)) {
    const auto f = fields(l, '|');
    // The total line has no serial but does have "Total :" as its left name, so it stays; a line
    // is dropped as blank only when the serial and both names are empty.
    if (f.size() != 9 || f[0] == "Sr." || (f[0].empty() && f[1].empty() && f[5].empty())) continue;
    row r;
    // The size test above makes the nine fields fit the array exactly.
    std::copy(f.begin(), f.end(), r.begin());
    out.push_back(r);
  }
  return out;
}

TEST(balance_list, the_cases_of_both_lists) {
  for (const list_case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new book for each case keeps the legs of one out of the totals of the next.
    tax_book b(std::string("balance_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", accounts());
    b.rows(*s, "vatsetup", setup_rows());
    b.rows(*s, "vou_trn", c.legs);
    // The period starts on 1 April 2024, so a leg of 31 March 2024 falls one day outside it, while
    // the closing entries of 31 March 2025 fall on its last day.
    const std::string text = balance_text(*s, b.ctx, {date(2024, 4, 1), mar31, 1}, c.kind);
    EXPECT_EQ(printed(text), c.want) << text;
    EXPECT_NE(text.find(c.kind == register_kind::sale ? "Sale A/c Balance list"
                                                      : "Purchase A/c Balance list"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\f');  // org_ptr "D", both lists
  }
}

// 27 rows: the 27th starts the second page under a new heading, without carried
// totals.
TEST(balance_list, the_27th_row_starts_a_page) {
  tax_book b("balance_pages");
  auto s = b.session();
  std::vector<changes> act, setup, legs;
  for (int i = 0; i < 27; ++i) {
    // Codes run from 1000 to 1026, so row n shows code 999 + n: row 26 is 1025 and row 27 is 1026.
    const std::string code = std::to_string(1000 + i);
    act.push_back(acct(code, "SALE " + code));
    setup.push_back(vrow("Sale", "STX", code, ""));
    legs.push_back(leg(i + 1, may5, code, "C", "10.00"));
  }
  b.rows(*s, "actmst", act);
  b.rows(*s, "vatsetup", setup);
  b.rows(*s, "vou_trn", legs);
  // With "L" no feed follows the last page, so the one feed in the text is the break between the
  // pages.
  b.ctx.year.org_ptr = "L";
  const std::string text =
      balance_text(*s, b.ctx, {date(2024, 4, 1), mar31, 2}, register_kind::sale);
  const size_t ff = text.find('\f');
  // Must stop the test here: substr() throws when given npos as its start.
  ASSERT_NE(ff, std::string::npos);
  EXPECT_EQ(text.find('\f', ff + 1), std::string::npos);
  // The feed itself goes to the second part, ahead of that page's heading.
  const std::string first = text.substr(0, ff), second = text.substr(ff);
  EXPECT_NE(first.find("| 26 | SALE 1025"), std::string::npos);
  EXPECT_EQ(first.find("| 27 |"), std::string::npos);
  EXPECT_LT(second.find("Sale A/c Balance list"), second.find("| 27 | SALE 1026"));
  // 27 rows of 10.00: the total covers both pages although nothing is carried over.
  EXPECT_NE(second.find("      270.00"), std::string::npos);
  // The heading's codes for a printer: elite and condensed on line 5.
  EXPECT_NE(text.find("\r\n\x1bM\x0f\r\n"), std::string::npos);
}

// The files as written, for the screen and for a printer.
TEST(balance_list, files_byte_for_byte) {
  tax_book b("balance_files");
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  // The eleven-digit sale amount tries the column width. All legs fall in May and June, inside the
  // April to June period of the two fixture runs and outside the August run.
  b.rows(*s, "vou_trn",
         {leg(1, may5, "0600", "C", "100.00"), leg(1, may5, "0700", "C", "4.00"),
          leg(1, may5, "0702", "C", "0.40"), leg(2, jun1, "0601", "D", "70.00"),
          leg(3, jun1, "0604", "C", "12345678901.00"),
          leg(4, jun1, "0500", "D", "500.00", "BILL", "PV"),
          leg(4, jun1, "0710", "D", "20.00", "BILL", "PV"),
          leg(5, jun1, "0710", "C", "2.00", "RETURN", "PR")});
  const std::string dir = VEMO_FIXTURES "/vat/";
  const std::string sale = salebal(*s, b.ctx, {date(2024, 4, 1), date(2024, 6, 30), 1});
  EXPECT_EQ(std::filesystem::path(sale).filename(), "sale_BAL.PRN");
  EXPECT_EQ(read_all(sale), read_all(dir + "sale_BAL.screen.txt"));
  const std::string pur = purbal(*s, b.ctx, {date(2024, 4, 1), date(2024, 6, 30), 2});
  EXPECT_EQ(std::filesystem::path(pur).filename(), "Pur_Bal.PRN");
  EXPECT_EQ(read_all(pur), read_all(dir + "Pur_Bal.printed.txt"));
  // No account with figures: the closing feed alone.
  EXPECT_EQ(read_all(purbal(*s, b.ctx, {date(2024, 8, 1), date(2024, 8, 31), 1})), "\f");
  // A failed EXPECT does not leave the test, so the folder is cleared after a mismatch too.
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::vat
