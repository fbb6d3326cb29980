// The purchase and sale registers over small books: the cases of the purchase
// register and their mirror in the sale register, a bill's amount against its
// voucher's party legs, pages of 26 bills, and the files byte by byte.
#include "vat/registers/vat_register.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "base/text.h"
#include "ledger/books.h"
#include "platform/report_text.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using base::decimal;

const date jun1(2024, 6, 1), jun2(2024, 6, 2);

// Unlike tax_book, this book sets neither the printer type nor the address, and leaves the report
// folder to the test that writes files.
struct register_book : book {
  explicit register_book(const std::string& prefix) : book(prefix) {
    std::vector<book_table> ts = voucher_book_tables();
    ts.push_back({"vatsetup", {{"sur_ac", 'C', 4}}, {}});
    tables(ts);
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_prn = "PRN";
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = date(2025, 3, 31);
  }
};

changes acct(const char* code, const char* name, const char* type, const char* tin = "",
             const char* town = "") {
  return {{"am_code", value(code)},
          {"am_name", value(name)},
          {"am_type", value(type)},
          {"am_tin", value(tin)},
          {"am_town", value(town)}};
}
changes vrow(const char* type, const char* group, const char* ac, const char* vat,
             const char* rate, const char* sur = "") {
  return {{"type", value(type)},       {"group_code", value(group)}, {"ac_code", value(ac)},
          {"vat_code", value(vat)},    {"vat_rate", decimal::parse(rate)},
          {"sur_ac", value(sur)}};
}
// The type defaults to a purchase voucher, so the sale cases must pass "SL". The text on the
// party's leg, such as "B-101", is what the register prints as the bill.
changes leg(long no, date d, const char* code, const char* dc, const char* amt,
            const char* desc = "BILL", const char* supp = "", const char* type = "PV") {
  return {{"vou_date", d},         {"vou_type", value(type)},   {"vou_no", static_cast<long long>(no)},
          {"vou_acode", value(code)}, {"vou_dc", value(dc)},    {"vou_amt", decimal::parse(amt)},
          {"vou_desc", value(desc)},  {"vou_supp", value(supp)}, {"vou_tct", value("T")}};
}

// SITA STORES has a TIN and GITA SHOP has none, which is what the dealer cases of the sale
// register turn on. 0001 is the cash account, shown as "CASH PURCHASE" or "CASH SALE" unless the
// leg names a supplier.
std::vector<changes> accounts() {
  return {acct("0001", "CASH IN HAND", "1002"),
          acct("0100", "RAM TRADERS", "0602", "03123456789", "LUDHIANA"),
          acct("0101", "NEW MILLS", "0602", "", "AGRA"),
          acct("0102", "SITA STORES", "1004", "03999", "AMRITSAR"),
          acct("0103", "GITA SHOP", "1004", "", "DELHI"),
          acct("0500", "PURCHASE 4%", "1500"),
          acct("0501", "PURCHASE 12.5%", "1500"),
          acct("0502", "PURCHASE TAX FREE", "1500"),
          acct("0503", "PURCHASE INTERSTATE", "1500"),
          acct("0504", "PURCHASE OTHER RATE", "1500"),
          acct("0600", "SALE 4%", "1600"),
          acct("0602", "SALE TAX FREE", "1600"),
          acct("0603", "SALE INTERSTATE", "1600"),
          acct("0700", "VAT 4%", "0603"),
          acct("0701", "VAT 12.5%", "0603"),
          acct("0702", "SURCHARGE", "0603"),
          acct("0800", "DISCOUNT", "1302")};
}
// The rows decide the place of an amount: 0500 and its tax account 0700 fill the first two places,
// 0501 and 0701 the next two, and the surcharge account 0702 the last.
std::vector<changes> setup_rows() {
  return {vrow("Purc", "PST", "0500", "0700", "4", "0702"),
          vrow("Purc", "PST", "0501", "0701", "12.5"),
          vrow("Purc", "PSF", "0502", "", "0"),
          vrow("Purc", "POT", "0503", "", "4"),
          vrow("Purc", "PST", "0504", "", "0"),
          vrow("Sale", "STX", "0600", "0700", "4"),
          vrow("Sale", "STF", "0602", "", "0"),
          vrow("Sale", "SIS", "0603", "", "0")};
}

// The bill lines of a register: every first line of a bill, cut at 155.
std::vector<std::string> bills(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // A bill's first line has bars at positions 0 and 18 and at least 155 characters. Rules and
    // lines whose first column starts with two blanks are passed over, so a bill text must not
    // start that way. What follows position 154 is kept behind a '|'.
    if (l.size() >= 155 && l[0] == '!' && l[18] == '!' && l.substr(0, 5) != "!    " &&
        l.substr(0, 4) != "!---" && l.substr(0, 3) != "!  " && l[1] != '-')
      out.push_back(l.substr(0, 155) + (l.size() > 155 ? "|" + l.substr(155) : ""));
  }
  return out;
}
// Field `i` of a bill's first line (0 bill text, 1 party, 2 bill amount, 3.. places).
std::string col(const std::string& bill, int i) {
  std::vector<std::string> f;
  std::string cur;
  // The walk starts after the opening bar, and the bar at position 154 closes the last field. The
  // line must have 155 characters, which bills sees to. An index past the last field gives an
  // empty string.
  for (size_t k = 1; k < 155; ++k) {
    if (bill[k] == '!') {
      f.push_back(base::alltrim(cur));
      cur.clear();
    } else {
      cur += bill[k];
    }
  }
  return i < static_cast<int>(f.size()) ? f[static_cast<size_t>(i)] : std::string();
}

// vo is 1 for the VAT register and 2 for the other one; dlb is 1 for dealers, 2 for non-dealers
// and 3 for both. Each inner list of want has nine entries.
struct case_row {
  const char* name;
  std::vector<changes> legs;
  register_kind kind;
  int vo, dlb;
  // Per bill: party, bill amount, the seven places ("" blank).
  std::vector<std::vector<std::string>> want;
};

std::vector<case_row> cases() {
  using K = register_kind;
  // One voucher with goods for both registers: 1000.00 + 40.00 + 500.00 = 1540.00 owed to the
  // supplier.
  const std::vector<changes> both = {
      leg(1, jun1, "0500", "D", "1000.00"), leg(1, jun1, "0700", "D", "40.00"),
      leg(1, jun1, "0502", "D", "500.00"), leg(1, jun1, "0100", "C", "1540.00", "B-101")};
  std::vector<case_row> cs;
  // A PST and a PSF line: in both registers, each with its own line.
  cs.push_back({"pst_and_psf_vat", both, K::purchase, 1, 3,
                {{"RAM TRADERS", "1540.00", "1000.00", "40.00", "", "", "", "", ""}}});
  // The bill amount stays the whole voucher's 1540.00 though this register shows just the 500.00
  // of tax free goods.
  cs.push_back({"pst_and_psf_other", both, K::purchase, 2, 3,
                {{"RAM TRADERS", "1540.00", "500.00", "", "", "", "", "", ""}}});
  // POT at 4.00 adds to "Pur 4.00 %"; a row of rate 0 adds nowhere, the bill listed.
  cs.push_back({"pot_at_4",
                {leg(2, jun1, "0500", "D", "100.00"), leg(2, jun1, "0503", "D", "200.00"),
                 leg(2, jun1, "0504", "D", "50.00"), leg(2, jun1, "0101", "C", "350.00")},
                K::purchase,
                1,
                3,
                {{"NEW MILLS", "350.00", "300.00", "", "", "", "", "", ""}}});
  // The cash account as supplier, and a cash purchase from a named supplier.
  cs.push_back({"cash_purchase",
                {leg(3, jun1, "0500", "D", "100.00"), leg(3, jun1, "0001", "C", "100.00"),
                 leg(4, jun2, "0501", "D", "80.00"), leg(4, jun2, "0701", "D", "10.00"),
                 leg(4, jun2, "0001", "C", "90.00", "CASH", "0100")},
                K::purchase,
                1,
                3,
                {{"CASH PURCHASE", "100.00", "100.00", "", "", "", "", "", ""},
                 {"RAM TRADERS", "90.00", "", "", "80.00", "10.00", "", "", ""}}});
  // A discount credited beside the supplier: both credit lines make the bill.
  cs.push_back({"second_credit_line",
                {leg(5, jun1, "0500", "D", "1000.00"), leg(5, jun1, "0702", "D", "10.00"),
                 leg(5, jun1, "0100", "C", "990.00"), leg(5, jun1, "0800", "C", "20.00")},
                K::purchase,
                1,
                3,
                {{"RAM TRADERS", "1010.00", "1000.00", "", "", "", "", "", "10.00"}}});
  // The dealer choice does not change the purchase register.
  cs.push_back({"purchase_every_dealer_choice", both, K::purchase, 1, 1,
                {{"RAM TRADERS", "1540.00", "1000.00", "40.00", "", "", "", "", ""}}});
  // The sale register: the mirror cases.
  const std::vector<changes> sale = {
      leg(11, jun1, "0600", "C", "1000.00", "S", "", "SL"),
      leg(11, jun1, "0700", "C", "40.00", "S", "", "SL"),
      leg(11, jun1, "0602", "C", "300.00", "S", "", "SL"),
      leg(11, jun1, "0102", "D", "1340.00", "S-1", "", "SL"),
      leg(12, jun2, "0603", "C", "500.00", "S", "", "SL"),
      leg(12, jun2, "0103", "D", "500.00", "S-2", "", "SL"),
      leg(13, jun2, "0600", "C", "200.00", "S", "", "SL"),
      leg(13, jun2, "0001", "D", "200.00", "S-3", "", "SL")};
  // Voucher 12 has no STX line and is missing here; voucher 11 is listed at its full 1340.00, with
  // the 300.00 of tax free goods shown in no place.
  cs.push_back({"sale_vat", sale, K::sale, 1, 3,
                {{"SITA STORES", "1340.00", "1000.00", "40.00", "", "", "", "", ""},
                 {"CASH SALE", "200.00", "200.00", "", "", "", "", "", ""}}});
  // The reverse: voucher 13 has nothing but an STX line and drops out, while the interstate sale
  // to GITA SHOP fills the third place.
  cs.push_back({"sale_other", sale, K::sale, 2, 3,
                {{"SITA STORES", "1340.00", "300.00", "", "", "", "", "", ""},
                 {"GITA SHOP", "500.00", "", "", "500.00", "", "", "", ""}}});
  // The same legs as in sale_other; the dealer choice alone splits the two bills between this case
  // and the next.
  cs.push_back({"sale_dealers", sale, K::sale, 2, 1,
                {{"SITA STORES", "1340.00", "300.00", "", "", "", "", "", ""}}});
  cs.push_back({"sale_non_dealers", sale, K::sale, 2, 2,
                {{"GITA SHOP", "500.00", "", "", "500.00", "", "", "", ""}}});
  return cs;
}

TEST(vat_register, a_table_of_vouchers) {
  for (const case_row& c : cases()) {
    SCOPED_TRACE(c.name);
    register_book b(std::string("vat_register_") + c.name);
    auto s = b.session();
    b.rows(*s, "actmst", accounts());
    b.rows(*s, "vatsetup", setup_rows());
    b.rows(*s, "vou_trn", c.legs);
    // The request takes the dealer choice before the register choice, the other way round from
    // case_row. Both are plain ints, so a swap would compile and just give wrong bills.
    const std::string text = register_text(
        *s, b.ctx, {date(2024, 4, 1), date(2025, 3, 31), c.dlb, c.vo, 1}, c.kind);
    const auto got = bills(text);
    // The count is asserted, since the loop below indexes want by the bills found.
    ASSERT_EQ(got.size(), c.want.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(col(got[i], 1), c.want[i][0]) << got[i];
      // Column 0 is the bill text, which want leaves out, so entry p of want is column p + 1 of
      // the line.
      for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(col(got[i], p + 1), c.want[i][static_cast<size_t>(p)]) << got[i] << " " << p;
    }
  }
}

// 27 bills: the 26th on the first page, the 27th after the carried forward block.
TEST(vat_register, the_27th_bill_starts_a_page) {
  register_book b("vat_register_pages");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  std::vector<changes> legs;
  decimal sum;
  // Amounts run from 101.00 to 127.00, all different, so that a bill lost or counted twice changes
  // the sum of 3078.00.
  for (long n = 1; n <= 27; ++n) {
    const std::string amt = std::to_string(100 + n) + ".00";
    legs.push_back(leg(n, jun1, "0500", "D", amt.c_str()));
    legs.push_back(leg(n, jun1, "0100", "C", amt.c_str(), ("B-" + std::to_string(n)).c_str()));
    sum += decimal::parse(amt);
  }
  b.rows(*s, "vou_trn", legs);
  const std::string text =
      register_text(*s, b.ctx, {date(2024, 4, 1), date(2025, 3, 31), 3, 1, 2}, register_kind::purchase);
  const size_t ff = text.find('\f');
  ASSERT_NE(ff, std::string::npos);
  // Exactly one feed is expected, between the two pages; none closes the report.
  EXPECT_EQ(text.find('\f', ff + 1), std::string::npos);
  // The feed itself goes to the second page.
  const std::string first = text.substr(0, ff), second = text.substr(ff);
  // The bar ties the match to the start of a column, and the blank after the number keeps a longer
  // number from matching.
  EXPECT_NE(first.find("!B-26 "), std::string::npos);
  EXPECT_EQ(first.find("!B-27 "), std::string::npos);
  EXPECT_NE(first.find("Total C/F "), std::string::npos);
  EXPECT_NE(first.find("Contd. Next Page  ------!"), std::string::npos);
  EXPECT_NE(second.find("Page #    2"), std::string::npos);
  EXPECT_LT(second.find("Total B/F "), second.find("!B-27 "));
  EXPECT_NE(second.find("End of Report ------!"), std::string::npos);
  // The closing total has to cover both pages, 3078.00, set right in twelve characters.
  EXPECT_NE(second.find(base::padl(sum.str(2), 12)), std::string::npos);
  // The printer's codes: bold ESC E, double width SO.
  EXPECT_NE(text.find("\x1b" "E\x0e"), std::string::npos);
}

// Each bill's amount equals its voucher's party legs, over a generated month.
TEST(vat_register, each_bill_equals_its_party_legs) {
  register_book b("vat_register_generated");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  std::vector<changes> legs;
  std::map<std::string, decimal> want;  // by bill text
  // A fixed start makes the same sixty vouchers on each run, so a failure can be repeated.
  unsigned x = 7;
  const char* parties[] = {"0100", "0101"};
  const char* goods[] = {"0500", "0501", "0502"};
  for (long n = 1; n <= 60; ++n) {
    x = x * 1103515245u + 12345u;
    // At most 299 days after 1 April 2024, which is 25 January 2025: no bill can fall outside the
    // period asked for below.
    const date d = date(2024, 4, 1) + static_cast<long>((x >> 8) % 300);
    const std::string a1 = std::to_string(100 + (x >> 12) % 900) + ".50";
    const std::string a2 = std::to_string(1 + (x >> 20) % 50) + ".00";
    const std::string bill = "B-" + std::to_string(n);
    legs.push_back(leg(n, d, goods[(x >> 4) % 3], "D", a1.c_str()));
    // The tax is drawn freely and need not match the rate of the goods, as this test looks at the
    // bill amount alone.
    legs.push_back(leg(n, d, "0700", "D", a2.c_str()));
    legs.push_back(leg(n, d, parties[(x >> 6) % 2], "C",
                       (decimal::parse(a1) + decimal::parse(a2)).str(2).c_str(), bill.c_str()));
    want[bill] = decimal::parse(a1) + decimal::parse(a2);
  }
  b.rows(*s, "vou_trn", legs);
  std::map<std::string, decimal> got;
  // Both registers are read because the tax free goods of 0502 belong to the second one and the
  // goods of 0500 and 0501 to the first.
  for (int vo : {1, 2}) {
    const std::string text = register_text(*s, b.ctx, {date(2024, 4, 1), date(2025, 3, 31), 3, vo, 1},
                                           register_kind::purchase);
    for (const std::string& l : bills(text)) {
      const decimal a = decimal::parse(col(l, 2));
      // A bill that stands in both registers must show the same amount in each.
      if (got.count(col(l, 0))) {
        EXPECT_EQ(got[col(l, 0)], a);
      }
      got[col(l, 0)] = a;
    }
  }
  // Comparing the whole maps also catches a bill that is missing or one that no voucher accounts
  // for.
  EXPECT_EQ(got, want);
}

std::string read_all(const std::string& file) {
  // Binary mode keeps CR LF as written; text mode on Windows would change it and hide a
  // difference.
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The files as written, against fixtures; the screen's lines carry the keys.
TEST(vat_register, files_byte_by_byte) {
  register_book b("vat_register_files");
  // The folder stays set after the book is gone, so the end of the test clears it. The checks
  // between are EXPECT ones, which do not leave the test early.
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  b.rows(*s, "vou_trn",
         {leg(1, jun1, "0500", "D", "1000.00"), leg(1, jun1, "0700", "D", "40.00"),
          leg(1, jun1, "0502", "D", "500.00"), leg(1, jun1, "0100", "C", "1540.00", "B-101"),
          leg(11, jun2, "0600", "C", "200.00", "S", "", "SL"),
          leg(11, jun2, "0700", "C", "8.00", "S", "", "SL"),
          leg(11, jun2, "0001", "D", "208.00", "S-3", "", "SL")});
  const register_request screen{date(2024, 4, 1), date(2025, 3, 31), 3, 1, 1};
  // The two registers go to files of different names, so both can be written first and compared
  // afterwards.
  const std::string pur = pbrep(*s, b.ctx, screen), sal = sbrep(*s, b.ctx, screen);
  EXPECT_EQ(std::filesystem::path(pur).filename(), "Pur_Reg.PRN");
  EXPECT_EQ(std::filesystem::path(sal).filename(), "Sal_Reg.PRN");
  const std::string dir = VEMO_FIXTURES "/vat/";
  EXPECT_EQ(read_all(pur), read_all(dir + "Pur_Reg.screen.txt"));
  EXPECT_EQ(read_all(sal), read_all(dir + "Sal_Reg.screen.txt"));
  // Asks for the other register on the printer. The first purchase file has been compared by now,
  // so writing again cannot disturb that check.
  const std::string printed = pbrep(*s, b.ctx, {date(2024, 4, 1), date(2025, 3, 31), 3, 2, 2});
  EXPECT_EQ(read_all(printed), read_all(dir + "Pur_Reg.other.printed.txt"));
  // A period without purchases: an empty file.
  const std::string none = pbrep(*s, b.ctx, {date(2024, 7, 1), date(2024, 7, 31), 3, 1, 1});
  EXPECT_EQ(read_all(none), "");
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::vat
