// What the receipt form prints and lists: the entries of a range, the address
// block and words, the file names, the receipt list and the two-sided list.
#include <gtest/gtest.h>

#include "common/amount_words.h"
#include "ledger/receipts/prints.h"
#include "ledger/receipts/save.h"
#include "output/notices/whatsapp.h"
#include "receipt_books.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// The day comes first and the rest defaults to June 2024, so day(6) is 6 June 2024 and day(31, 3)
// is 31 March 2024.
base::date day(int d, int m = 6, int y = 2024) { return base::date(y, m, d); }

// The folder is declared before the session because the session is opened from it; members are
// destroyed in reverse order, so the session goes first. The constructor adds account 0600, whose
// name holds a slash and a backslash, to the default accounts.
struct prints : ::testing::Test {
  receipt_folder f{"recprints"};
  std::unique_ptr<table::session> s = f.session();

  prints() {
    f.rows(*s, "actmst",
           {[] {
             changes c = account("0600", "CITY / TRADERS\\ ONE", "0");
             c.push_back({"am_type", value("1004")});
             c.push_back({"am_sub", value("M/S")});
             c.push_back({"am_add1", value("12 MAIN ROAD")});
             c.push_back({"am_town", value("NASIK")});
             c.push_back({"am_state", value("MAHARASHTRA")});
             // The leading blank is stored on purpose of the print test, which expects the number
             // back without it.
             c.push_back({"am_mobile", value(" 98220 11111")});
             return c;
           }()});
  }
  // Saves a new entry and returns the number that save gave it. amt is the gross amount and reb
  // the rebate inside it, so 1000 with 50 posts 950. The default party is the debtor; the payments
  // here pass 0200.
  long long add(const char* kind, const char* amt, int d = 5, const char* party = "0100",
                const char* mode = "C", const char* reb = "0") {
    receipt r;
    r.kind = kind;
    r.day = day(d);
    r.mode = mode;
    r.party = party;
    r.bank = std::string(mode) == "C" ? "" : "0010";
    r.chqno = std::string(mode) == "C" ? "" : "445566";
    r.nart = "on account";
    r.amt = decimal::parse(amt);
    r.reb = decimal::parse(reb);
    // The rebate account goes in only with a rebate, since save refuses a rebate that has no
    // account.
    r.rebac = r.reb.is_zero() ? "" : "0400";
    return save(*s, f.ctx, {r, true, std::nullopt, r.party}).no;
  }
  // Returns the entry numbers in the order range_rows gives the records. Each record has to be
  // made current with go before its rec_no can be read.
  std::vector<long long> range(const char* kind, long long from, long long to) {
    std::vector<long long> out;
    table::area& m = rec_mst(*s);
    for (uint32_t r : range_rows(m, kind, from, to)) {
      m.go(r);
      out.push_back(m.number("rec_no").to_ll());
    }
    return out;
  }
  // Fills the receipt list for the request and returns each row as text: date, number, manual
  // number, party, town, cash, cheque amount, cheque number, narration and rebate.
  std::vector<std::string> list(const list_request& q) {
    table::area& t = list_cursor(*s);
    fill_list(*s, t, q);
    std::vector<std::string> out;
    for (t.go_top(); !t.eof(); t.skip())
      out.push_back(t.get("date").day().ymd() + "|" + t.number("rno").str() + "|" +
                    t.number("mrno").str() + "|" + t.text("pty") + "|" + t.text("town") + "|" +
                    t.number("camt").str(2) + "|" + t.number("chqamt").str(2) + "|" +
                    t.text("chqno") + "|" + t.text("nart") + "|" + t.number("rebate").str(2));
    return out;
  }
  // Returns each row as date, then number, party, cash and cheque amount of the receipt, the same
  // four of the payment, and rmno last.
  std::vector<std::string> two_sided(base::date from, base::date to) {
    table::area& t = fill_two_sided(*s, from, to);
    std::vector<std::string> out;
    for (t.go_top(); !t.eof(); t.skip())
      out.push_back(t.get("date").day().ymd() + "|" + t.number("rno").str() + "|" +
                    t.text("rpty") + "|" + t.number("rcash").str(2) + "|" +
                    t.number("rchqamt").str(2) + "|" + t.number("pno").str() + "|" +
                    t.text("ppty") + "|" + t.number("pcash").str(2) + "|" +
                    t.number("pchqamt").str(2) + "|" + t.number("rmno").str());
    return out;
  }
};

// Receipts take numbers 1 to 14 and payments 1 to 3 in a count of their own. Removing receipt 12
// leaves a gap that the ranges must pass over.
TEST_F(prints, ranges_of_receipts_and_payments) {
  for (int k = 0; k < 14; ++k) add("R", "10");
  for (int k = 0; k < 3; ++k) add("P", "10", 5, "0200");
  remove(*s, f.ctx, "R", 12);
  struct row {
    const char* kind;
    long long from, to;
    std::vector<long long> rows;
  };
  // A range running backwards and a range holding just the removed number both give no rows, and
  // payments 1 to 14 stop at the last one there is, 3.
  for (const row& c : std::vector<row>{{"R", 10, 14, {10, 11, 13, 14}},
                                       {"P", 1, 14, {1, 2, 3}},
                                       {"R", 14, 10, {}},
                                       {"R", 12, 12, {}},
                                       {"P", 3, 3, {3}}})
    EXPECT_EQ(range(c.kind, c.from, c.to), c.rows) << c.kind << c.from << "-" << c.to;
}

TEST_F(prints, the_print_of_an_entry) {
  // Despite its name, this variable holds the entry's number, not an account code.
  const long long party = add("R", "1000", 5, "0600", "Q", "50");
  table::area& m = rec_mst(*s);
  m.go(find_entry(m, "R", party));
  const receipt_print p = print_of(*s, from_row(m));
  // The words are those of the net amount: 1000 less the rebate of 50.
  EXPECT_EQ(p.rupees, common::conv(decimal(950)));
  EXPECT_EQ(p.pty, "CITY / TRADERS\\ ONE");
  EXPECT_EQ(p.tomob, "98220 11111");
  const std::array<std::string, 6> block = {"M/S CITY / TRADERS\\ ONE", "12 MAIN ROAD", "NASIK",
                                            "MAHARASHTRA", "", ""};
  // Each of the six lines is padded to 35 characters, blank ones too, so the text is compared
  // after trimming and the width apart from it.
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(base::rtrim(p.ad[k]), block[k]) << k;
    EXPECT_EQ(p.ad[k].size(), 35u);
  }
  const auto vars = print_variables(p);
  EXPECT_EQ(vars.at("REC_NO").number().to_ll(), party);
  EXPECT_EQ(vars.at("RUPEES").text(), p.rupees);
  // The variables count the address lines from 1, so AD_3 is p.ad[2].
  EXPECT_EQ(base::rtrim(vars.at("AD_3").text()), "NASIK");
  // The file names.
  EXPECT_EQ(receipt_pdf("R", 15), "\\xlsfile\\R15.pdf");
  // The blanks, the slash and the backslash of the account name are dropped from the file name.
  EXPECT_EQ(whatsapp_prefix(p.r) + "-" + output::notices::party_part(p.pty) + ".pdf",
            "R" + std::to_string(party) + "-CITYTRADERSONE.pdf");
}

// Account 0300 is neither debtor nor creditor, so the payer's name and address come from the entry
// itself. The town given as add3 prints directly below add1, with no blank line between.
TEST_F(prints, a_payer_that_is_not_a_party) {
  receipt r;
  r.kind = "R";
  r.day = day(6);
  r.party = "0300";
  r.amt = decimal(200);
  r.nart = "COMMISSION";
  r.name = "HARI PRASAD";
  r.add1 = "NEAR TEMPLE";
  r.add3 = "SATARA";
  save(*s, f.ctx, {r, true, std::nullopt, r.party});
  // The request holds a copy of r, so the number save gave is not in r and is set by hand; it is 1
  // in a fresh folder.
  r.no = 1;
  receipt_print p = print_of(*s, r);
  EXPECT_EQ(base::rtrim(p.ad[0]), "HARI PRASAD");
  EXPECT_EQ(base::rtrim(p.ad[1]), "NEAR TEMPLE");
  EXPECT_EQ(base::rtrim(p.ad[2]), "SATARA");
  EXPECT_EQ(base::rtrim(p.ad[3]), "");
  // This clears the name in r alone. The stored row keeps it, which is why the list below still
  // shows the payer while the print falls back to the account.
  r.name.clear();
  p = print_of(*s, r);
  EXPECT_EQ(base::rtrim(p.ad[0]), "SALES") << "no payer typed: the account";
  // For such an entry the list shows add1 in the town column and puts the account name after the
  // narration.
  EXPECT_EQ(list({"R", list_by::date, day(1), day(30)}),
            (std::vector<std::string>{
                "20240606|1|0|HARI PRASAD|NEAR TEMPLE|200.00|0.00||COMMISSION SALES|0.00"}));
}

TEST_F(prints, the_receipt_list) {
  add("R", "1000", 5, "0100", "Q", "50");  // 1: 950 by cheque
  add("R", "300", 6);                      // 2
  add("P", "70", 6, "0200");               // payment 1
  add("R", "40", 9);                       // 3
  {
    table::area& m = rec_mst(*s);
    m.go(find_entry(m, "R", 3));
    // The manual number is written straight into the stored row, so the entry's own number stays
    // 3.
    m.replace("rec_num", value(77));
  }
  // Both end dates belong to the period; the receipt of the 9th and the payment of the 6th stay
  // out. The cheque column holds the net 950.00 with the rebate beside it.
  EXPECT_EQ(list({"R", list_by::date, day(5), day(6)}),
            (std::vector<std::string>{
                "20240605|1|0|DEBTOR|TOWN|0.00|950.00|445566|ON ACCOUNT|50.00",
                "20240606|2|0|DEBTOR|TOWN|300.00|0.00||ON ACCOUNT|0.00"}));
  // Receipt 3 is found by its own number although it carries manual number 77.
  EXPECT_EQ(list({"R", list_by::number, {}, {}, 2, 3}).size(), 2u);
  // A manual number is shown in both number columns, in place of the entry's own 3.
  EXPECT_EQ(list({"R", list_by::manual, {}, {}, 70, 80}),
            (std::vector<std::string>{"20240609|77|77|DEBTOR|TOWN|40.00|0.00||ON ACCOUNT|0.00"}));
  EXPECT_EQ(list({"P", list_by::date, day(1), day(30)}),
            (std::vector<std::string>{"20240606|1|0|CREDITOR|TOWN|70.00|0.00||ON ACCOUNT|0.00"}));
}

// The cheque column here holds the gross 1000.00, where the receipt list shows 950.00 and a rebate
// of 50.00.
TEST_F(prints, the_two_sided_list) {
  add("R", "1000", 5, "0100", "Q", "50");
  add("R", "300", 6);
  add("R", "40", 9);
  // No payments: the right side is empty and the dates are the receipts'.
  EXPECT_EQ(two_sided(day(1), day(30)),
            (std::vector<std::string>{"20240605|1|DEBTOR|0.00|1000.00|0||0.00|0.00|0",
                                      "20240606|2|DEBTOR|300.00|0.00|0||0.00|0.00|0",
                                      "20240609|3|DEBTOR|40.00|0.00|0||0.00|0.00|0"}));
  for (int k = 0; k < 5; ++k) add("P", "10", 10 + k, "0200", k == 4 ? "Q" : "C");
  // This payment is number 6 and falls out because the second list starts on the 2nd.
  add("P", "10", 1, "0200", "C");  // before the period
  // The two sides are paired by position, not by date: receipt 1 of the 5th stands beside payment
  // 1 of the 10th, and the row takes the payment's date. Once the three receipts run out, the left
  // side is blank and zero.
  EXPECT_EQ(two_sided(day(2), day(30)),
            (std::vector<std::string>{"20240610|1|DEBTOR|0.00|1000.00|1|CREDITOR|10.00|0.00|0",
                                      "20240611|2|DEBTOR|300.00|0.00|2|CREDITOR|10.00|0.00|0",
                                      "20240612|3|DEBTOR|40.00|0.00|3|CREDITOR|10.00|0.00|0",
                                      "20240613|0||0.00|0.00|4|CREDITOR|10.00|0.00|0",
                                      "20240614|0||0.00|0.00|5|CREDITOR|0.00|10.00|0"}));
}

TEST_F(prints, the_list_checks) {
  const base::date fdt = day(1, 4), end = day(31, 3, 2025);
  EXPECT_EQ(list_type_refusal("R"), "");
  EXPECT_EQ(list_type_refusal("X"), rp_only);
  // 31 March 2024 is one day before the year starts, and 1 April, its first day, passes.
  EXPECT_EQ(list_date_refusal(day(31, 3), fdt, end), out_of_year);
  EXPECT_EQ(list_date_refusal(day(1, 4), fdt, end), "");
  EXPECT_EQ(list_range_refusal(day(2), day(1)), invalid_range);
  // A zero counts as a number not entered, so it is told before the order of the two is looked at.
  // Equal numbers pass as a range of one entry.
  EXPECT_EQ(list_numbers_refusal(0, 5), enter_start);
  EXPECT_EQ(list_numbers_refusal(5, 0), enter_end);
  EXPECT_EQ(list_numbers_refusal(5, 4), invalid_numbers);
  EXPECT_EQ(list_numbers_refusal(4, 4), "");
}

}  // namespace
}  // namespace vemo::ledger::receipts
