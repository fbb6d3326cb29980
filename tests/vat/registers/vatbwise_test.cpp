// The account-wise registers over small books: the edge cases as a table of
// the entries each lists, every case mirrored in the purchase twin; the keys of
// the screen lines; pages of 25 entries; and the files byte for byte.
#include "vat/registers/vatbwise.h"

#include <gtest/gtest.h>

#include <array>

#include "base/paths.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

const date jun1(2024, 6, 1), jun2(2024, 6, 2), jul9(2024, 7, 9);

// GITA SHOP has no TIN, so her second line is expected as a bare "TIN NO.". The third value is the
// account's nature: cash, parties, discount and tax differ in it, and other_natures_only depends
// on that.
std::vector<changes> accounts() {
  return {acct("0001", "CASH IN HAND", "1002"),
          acct("0100", "RAM TRADERS", "0602", "03123456789", "LUDHIANA"),
          acct("0102", "SITA STORES", "1004", "03999", "AMRITSAR"),
          acct("0103", "GITA SHOP", "1004", "", "DELHI"),
          acct("0800", "DISCOUNT", "1302"),
          acct("0600", "SALE 4%"),
          acct("0700", "VAT 4%", "0603"),
          acct("0702", "SURCHARGE ON VAT", "0603"),
          acct("0500", "PURCHASE 4%", "1500"),
          acct("0710", "INPUT VAT 4%", "0603"),
          acct("0712", "SURCHARGE ON ITC", "0603")};
}
std::vector<changes> setup_rows() {
  return {vrow("Sale", "STX", "0600", "0700", "4", "0702", "SALE 4%"),
          vrow("Purc", "PST", "0500", "0710", "4", "0712", "PURCHASE 4%")};
}

// A sale leg: its party in vou_scode, as the sale postings write it.
leg_of sl(long no, date d, const char* code, const char* dc, const char* amt, const char* party,
          const char* tct = "T", const char* desc = "SALE BILL", const char* type = "SL") {
  // The defaults describe a plain credit bill. The bill number is 100 + no, so voucher 7 has bill
  // "107", which the key test looks for.
  leg_of g;
  g.no = no;
  g.day = d;
  g.code = code;
  g.dc = dc;
  g.amt = amt;
  g.scode = party;
  g.tct = tct;
  g.desc = desc;
  g.type = type;
  g.abc = "V";
  g.bno = std::to_string(100 + no);
  return g;
}
// The purchase twin of a sale leg: sides swapped, the goods accounts mapped, the
// party in vou_supp.
leg_of mirrored(leg_of g) {
  // Works on its own copy, so the caller's sale leg is left as it was. Party, cash and discount
  // codes match no branch below and stay the same; only their side changes.
  g.dc = g.dc == "D" ? "C" : "D";
  if (g.code == "0600")
    g.code = "0500";
  else if (g.code == "0700")
    g.code = "0710";
  else if (g.code == "0702")
    g.code = "0712";
  // A swap, so the sale party's field does not keep the party as well; sl() leaves the other field
  // unset.
  std::swap(g.scode, g.supp);
  // A journal stays JV. It sorts before PV just as before SL, so the expected order of a day holds
  // in both registers.
  if (g.type == "SL") g.type = "PV";
  return g;
}

// An entry: serial, narration, date, invoice value, taxable, rate, tax, surcharge,
// the party's two lines.
using entry = std::array<std::string, 10>;

// With ch_sa 2 all parties are listed and pcode is blank; with 1 only the party in pcode is.
struct register_case {
  const char* name;
  std::vector<leg_of> legs;
  int ch_sa;
  const char* pcode;
  std::vector<entry> want;
};

std::vector<register_case> cases() {
  const char* sita = "SITA STORES AMRITSAR";
  const char* sita_tin = "TIN NO. 03999";
  const char* gita = "GITA SHOP DELHI";
  const char* gita_tin = "TIN NO.";
  // Three ways to settle a bill: voucher 3 in cash with the party named only in its party field,
  // voucher 4 on credit, and voucher 5 on credit with a discount, where 450.00 + 50.00 must still
  // show as one invoice of 500.00.
  const std::vector<leg_of> cash_and_credit = {
      sl(3, jun1, "0600", "C", "200.00", "0102"), sl(3, jun1, "0001", "D", "200.00", "0102", "C"),
      sl(4, jun1, "0600", "C", "300.00", "0103"), sl(4, jun1, "0103", "D", "300.00", "0103"),
      sl(5, jun2, "0600", "C", "500.00", "0102"), sl(5, jun2, "0102", "D", "450.00", "0102"),
      sl(5, jun2, "0800", "D", "50.00", "0102")};
  std::vector<register_case> cs;
  // The two goods legs become one entry: 600 + 400 = 1000.00 taxable, and with 40 tax and 4
  // surcharge an invoice of 1044.00. The legs name no party, so it has to come from the debit on
  // 0102.
  cs.push_back({"two_credit_legs",
                {sl(1, jun1, "0600", "C", "600.00", ""), sl(1, jun1, "0600", "C", "400.00", ""),
                 sl(1, jun1, "0700", "C", "40.00", ""), sl(1, jun1, "0702", "C", "4.00", ""),
                 sl(1, jun1, "0102", "D", "1044.00", "")},
                2,
                "",
                {{"1", "SALE BILL", "01/06/2024", "1044.00", "1000.00", "4.00", "40.00", "4.00",
                  sita, sita_tin}}});
  // Neither leg names a party and a discount account is not one, so the voucher gives no entry.
  cs.push_back({"other_natures_only",
                {sl(2, jun1, "0600", "C", "100.00", ""), sl(2, jun1, "0800", "D", "100.00", "")},
                2,
                "",
                {}});
  cs.push_back(
      {"all_parties",
       cash_and_credit,
       2,
       "",
       {{"1", "SALE BILL", "01/06/2024", "200.00", "200.00", "", "", "", sita, sita_tin},
        {"2", "SALE BILL", "01/06/2024", "300.00", "300.00", "", "", "", gita, gita_tin},
        {"3", "SALE BILL", "02/06/2024", "500.00", "500.00", "", "", "", sita, sita_tin}}});
  // The serial counts listed entries, so leaving out GITA SHOP makes the bill of 2 June number 2
  // and not 3.
  cs.push_back(
      {"selective_party",
       cash_and_credit,
       1,
       "0102",
       {{"1", "SALE BILL", "01/06/2024", "200.00", "200.00", "", "", "", sita, sita_tin},
        {"2", "SALE BILL", "02/06/2024", "500.00", "500.00", "", "", "", sita, sita_tin}}});
  // A bill with no tax leg is still listed, with rate, tax and surcharge blank.
  cs.push_back(
      {"no_tax_leg",
       {sl(6, jul9, "0600", "C", "100.00", "0103"), sl(6, jul9, "0103", "D", "100.00", "0103")},
       2,
       "",
       {{"1", "SALE BILL", "09/07/2024", "100.00", "100.00", "", "", "", gita, gita_tin}}});
  // Entered as 12, 2 and 3 but expected as journal 3, then 2, then 12: type comes first, then the
  // number as a number, since as text "12" would come before "2".
  cs.push_back({"a_day_by_type_and_number",
                {sl(12, jun1, "0600", "C", "12.00", "0103", "T", "TWELVE"),
                 sl(12, jun1, "0103", "D", "12.00", "0103"),
                 sl(2, jun1, "0600", "C", "2.00", "0103", "T", "TWO"),
                 sl(2, jun1, "0103", "D", "2.00", "0103"),
                 sl(3, jun1, "0600", "C", "3.00", "0103", "T", "JOURNAL", "JV"),
                 sl(3, jun1, "0103", "D", "3.00", "0103", "T", "JOURNAL", "JV")},
                2,
                "",
                {{"1", "JOURNAL", "01/06/2024", "3.00", "3.00", "", "", "", gita, gita_tin},
                 {"2", "TWO", "01/06/2024", "2.00", "2.00", "", "", "", gita, gita_tin},
                 {"3", "TWELVE", "01/06/2024", "12.00", "12.00", "", "", "", gita, gita_tin}}});
  return cs;
}

// Works in two passes. The first takes the nine fields of each entry's first line; the second goes
// through the lines again to fill the tenth from the line below.
std::vector<entry> entries(const std::string& text) {
  std::vector<entry> out;
  for (const std::string& l : lines_of(text)) {
    const auto f = fields(l);
    // Drops rules, column headings, continuation lines, which have no serial, and totals. The size
    // test comes first so that f[0] exists.
    if (f.size() != 9 || f[0] == "SNo." || f[0].empty() || f[0].find("TOTAL") != std::string::npos)
      continue;
    entry e;
    std::copy(f.begin(), f.end(), e.begin());
    out.push_back(e);
  }
  // The party's second line is the continuation line's last field.
  const auto ls = lines_of(text);
  // Index of the entry still waiting for its second line. Entries are met in print order, so one
  // walk down the lines is enough.
  size_t k = 0;
  for (size_t i = 0; i + 1 < ls.size() && k < out.size(); ++i) {
    const auto f = fields(ls[i]);
    // Serial and narration together mark the entry's first line; k then moves on, so a later line
    // cannot fill the same entry again.
    if (f.size() == 9 && f[0] == out[k][0] && f[1] == out[k][1]) out[k++][9] = fields(ls[i + 1])[8];
  }
  return out;
}

TEST(vatbwise, the_cases_of_both_registers) {
  for (const register_case& c : cases())
    for (register_kind kind : {register_kind::sale, register_kind::purchase}) {
      const bool sale = kind == register_kind::sale;
      SCOPED_TRACE(std::string(c.name) + (sale ? " sale" : " purchase"));
      // The suffix keeps the books of the two registers apart, as they share a case name.
      tax_book b(std::string("vatbwise_") + c.name + (sale ? "_s" : "_p"));
      auto s = b.session();
      b.rows(*s, "actmst", accounts());
      b.rows(*s, "vatsetup", setup_rows());
      std::vector<changes> legs;
      for (const leg_of& g : c.legs) legs.push_back(leg(sale ? g : mirrored(g)));
      b.rows(*s, "vou_trn", legs);
      // The 2 asks for the printer form, whose lines carry no voucher keys. The account code and
      // title follow the kind, while party and choice come from the case.
      account_register_request q{date(2024, 4, 1),
                                 date(2024, 9, 30),
                                 2,
                                 sale ? "0600" : "0500",
                                 sale ? "SALE 4%" : "PURCHASE 4%",
                                 c.pcode,
                                 "",
                                 c.ch_sa};
      const std::string text = account_register_text(*s, b.ctx, q, kind);
      EXPECT_EQ(entries(text), c.want) << text;
      // The heading is expected in all the cases, even other_natures_only: the account has legs in
      // the period although no entry comes of them.
      EXPECT_NE(text.find(sale ? "SALE A/c Wise REGISTER" : "PURCHASE A/c Wise REGISTER"),
                c.want.empty() && c.legs.empty() ? 0 : std::string::npos);
      // Closing: condensed print off, then the feed of org_ptr "D".
      EXPECT_EQ(text.substr(text.size() - 2), "\x12\f");
    }
}

// On screen the entry's first line carries the voucher's keys after column 135;
// its TIN line, the heading and the totals carry none.
TEST(vatbwise, the_screen_lines_carry_the_voucher_keys) {
  for (register_kind kind : {register_kind::sale, register_kind::purchase}) {
    const bool sale = kind == register_kind::sale;
    SCOPED_TRACE(sale ? "sale" : "purchase");
    tax_book b(std::string("vatbwise_keys_") + (sale ? "s" : "p"));
    auto s = b.session();
    b.rows(*s, "actmst", accounts());
    b.rows(*s, "vatsetup", setup_rows());
    std::vector<changes> legs;
    for (const leg_of& g :
         {sl(7, jul9, "0600", "C", "100.00", "0102"), sl(7, jul9, "0102", "D", "100.00", "0102")})
      legs.push_back(leg(sale ? g : mirrored(g)));
    b.rows(*s, "vou_trn", legs);
    const std::string text = account_register_text(
        *s, b.ctx, {date(2024, 4, 1), date(2024, 9, 30), 1, sale ? "0600" : "0500", "X", "", "", 2},
        kind);
    const auto ls = lines_of(text);
    std::vector<std::string> keyed;
    // Lines wider than the register hold keys, apart from the rules, which are known by the dash
    // in their second place. The width test comes first, so l[1] exists.
    for (const std::string& l : ls)
      if (l.size() > register_width && l[1] != '-') keyed.push_back(l.substr(register_width));
    // One voucher, so one keyed line; a second would mean that the TIN line, heading or totals
    // carry keys too.
    ASSERT_EQ(keyed.size(), 1u) << text;
    // Voucher number right-aligned in six places, the date as 20240709, the type, then "V" and
    // bill 107 as sl() set them, padded with blanks.
    EXPECT_EQ(keyed[0], std::string("     720240709") + (sale ? "SL" : "PV") + "V107       ");
    // The codes of the heading are written on the screen too.
    EXPECT_NE(text.find("\x1bP\x12\x1bG"), std::string::npos);
  }
}

// 26 entries: the 26th after the continuation line and the second heading.
TEST(vatbwise, the_26th_entry_starts_a_page) {
  tax_book b("vatbwise_pages");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  std::vector<changes> legs;
  for (long n = 1; n <= 26; ++n) {
    // Each bill has its own narration, B1 to B26, so the checks below can tell on which page it
    // was printed.
    legs.push_back(
        leg(sl(n, jun1, "0600", "C", "10.00", "0103", "T", ("B" + std::to_string(n)).c_str())));
    legs.push_back(leg(sl(n, jun1, "0103", "D", "10.00", "0103")));
  }
  b.rows(*s, "vou_trn", legs);
  const std::string text = account_register_text(
      *s, b.ctx, {date(2024, 4, 1), date(2024, 9, 30), 2, "0600", "SALE 4%", "", "", 2},
      register_kind::sale);
  const size_t ff = text.find('\f');
  // An ASSERT, because substr() throws when given npos.
  ASSERT_NE(ff, std::string::npos);
  const std::string first = text.substr(0, ff), second = text.substr(ff);
  // The blank after the number makes the match exact, and B25 on this page with B26 absent puts
  // the break after 25 entries.
  EXPECT_NE(first.find("!B25 "), std::string::npos);
  EXPECT_EQ(first.find("!B26 "), std::string::npos);
  EXPECT_NE(first.find(std::string(107, '-') + "Contd. Page no.    2-----"), std::string::npos);
  EXPECT_NE(second.find("Page no.    2"), std::string::npos);
  // The serial goes on at 26 and does not start again with the page.
  EXPECT_NE(second.find("!  26 !B26 "), std::string::npos);
  // The total covers both pages, 26 x 10.00 = 260.00, and a zero tax is written out here although
  // it is blank in an entry.
  EXPECT_NE(
      second.find(
          "!          TOTAL:---->           !       260.00 !      260.00 !      !      0.00 !"),
      std::string::npos);
}

// The files as written, for the screen and for a printer.
TEST(vatbwise, files_byte_for_byte) {
  tax_book b("vatbwise_files");
  base::set_report_folder(b.program / "reports");
  auto s = b.session();
  b.rows(*s, "actmst", accounts());
  b.rows(*s, "vatsetup", setup_rows());
  std::vector<changes> legs;
  // Each sale leg and its purchase twin go into the same book under the same voucher number, so
  // each register has to pick out its own by account and type.
  for (const leg_of& g :
       {sl(1, jun1, "0600", "C", "1000.00", "0102"), sl(1, jun1, "0700", "C", "40.00", "0102"),
        sl(1, jun1, "0702", "C", "4.00", "0102"), sl(1, jun1, "0102", "D", "1044.00", "0102"),
        sl(2, jun2, "0600", "C", "300.00", "0103"),
        sl(2, jun2, "0001", "D", "300.00", "0103", "C")})
    for (const leg_of& m : {g, mirrored(g)}) legs.push_back(leg(m));
  b.rows(*s, "vou_trn", legs);
  const std::string dir = VEMO_FIXTURES "/vat/";
  const account_register_request sale{
      date(2024, 4, 1), date(2024, 6, 30), 1, "0600", "SALE 4%", "", "", 2};
  const std::string screen = vatbwise(*s, b.ctx, sale);
  EXPECT_EQ(std::filesystem::path(screen).filename(), "vat32.PRN");
  EXPECT_EQ(read_all(screen), read_all(dir + "vat32.screen.txt"));
  // A copy, so period and party choice stay the same; account, title and output form are then
  // changed.
  account_register_request purchase = sale;
  purchase.actcd = "0500";
  purchase.actname = "PURCHASE 4%";
  purchase.psf = 2;
  const std::string printed = vatpwise(*s, b.ctx, purchase);
  EXPECT_EQ(std::filesystem::path(printed).filename(), "vatp32.PRN");
  EXPECT_EQ(read_all(printed), read_all(dir + "vatp32.printed.txt"));
  // No voucher in the period: the closing codes alone.
  purchase.fdt = purchase.tdt = date(2024, 8, 1);
  // The legs are all of 1 and 2 June, so 1 August finds none and not even the heading is written,
  // unlike a period that has legs but no entry.
  EXPECT_EQ(read_all(vatpwise(*s, b.ctx, purchase)), "\x12\f");
  // Clears the folder set at the start, so later tests do not write into this book's reports.
  base::set_report_folder({});
}

}  // namespace
}  // namespace vemo::vat
