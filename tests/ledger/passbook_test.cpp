// The bank pass book: cleared legs in clearing order, sides reversed, under the
// opening of the legs cleared before the period, with each voucher's other party.
#include "ledger/books/passbook.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "direct_books.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

date day(int m, int d) { return date(2024, m, d); }

class passbook_test : public ::testing::Test {
 protected:
  vemo::testing::direct_books b{"vemo_passbook"};
  std::unique_ptr<table::session> s = b.session();

  void accounts(const char* bank_obal) {
    b.rows(*s, "actmst",
           {testing::account("0001", "CASH IN HAND", "0"),
            testing::account("0500", "STATE BANK", bank_obal),
            testing::account("0100", "RAM TRADERS", "0"),
            testing::account("0101", "SHYAM TRADERS", "0")});
  }
  void leg(date d, const char* type, int no, const char* code, const char* dc, const char* amt,
           const char* desc, date cleared = {}) {
    b.rows(*s, "vou_trn",
           {{{"vou_date", value(d)},
             {"vou_type", value(type)},
             {"vou_no", value(no)},
             {"vou_acode", value(code)},
             {"vou_dc", value(dc)},
             {"vou_amt", decimal::parse(amt)},
             {"vou_tct", value("T")},
             {"vou_desc", value(desc)},
             {"vou_cleaon", value(cleared)}}});
  }
  // "vdate|date|ty|num|debit|credit|party|narration|dc|balance".
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    table::area& l = s->select("led");
    auto d = [](const value& v) { return v.day().empty() ? std::string() : v.day().dmy(); };
    for (l.go_top(); !l.eof(); l.skip())
      out.push_back(d(l.get("vdate")) + "|" + d(l.get("date")) + "|" +
                    base::rtrim(l.get("ty").text()) + "|" + l.get("num").number().str() + "|" +
                    l.get("debit").number().str(2) + "|" + l.get("credit").number().str(2) + "|" +
                    base::rtrim(l.get("party").text()) + "|" +
                    base::rtrim(l.get("narration").text()) + "|" + base::rtrim(l.get("dc").text()) +
                    "|" + l.get("balance").number().str(2));
    return out;
  }
};

TEST_F(passbook_test, the_rows_of_the_edge_cases) {
  accounts("1000.00");  // a debit in the books: the pass book opens in credit
  // Never cleared: not listed and never counted.
  leg(day(5, 2), "JV", 1, "0500", "D", "70.00", "NEVER CLEARED");
  leg(day(5, 2), "JV", 1, "0100", "C", "70.00", "NEVER CLEARED");
  // Within the period, cleared before From: the opening only.
  leg(day(5, 3), "JV", 1, "0500", "D", "200.00", "EARLY CLEAR", day(4, 30));
  leg(day(5, 3), "JV", 1, "0100", "C", "200.00", "EARLY CLEAR");
  // Dated before From, cleared within: listed.
  leg(day(4, 20), "JV", 2, "0500", "C", "300.00", "CHEQUE ISSUED", day(5, 5));
  leg(day(4, 20), "JV", 2, "0101", "D", "300.00", "CHEQUE ISSUED");
  // A deposit split over two parties: no party, no TO/BY.
  leg(day(5, 8), "JV", 1, "0500", "D", "500.00", "SPLIT DEPOSIT", day(5, 9));
  leg(day(5, 8), "JV", 1, "0100", "C", "200.00", "SPLIT DEPOSIT");
  leg(day(5, 8), "JV", 1, "0101", "C", "300.00", "SPLIT DEPOSIT");
  // Cleared after To.
  leg(day(5, 20), "JV", 1, "0500", "D", "10.00", "LATE", day(6, 2));
  leg(day(5, 20), "JV", 1, "0100", "C", "10.00", "LATE");
  const passbook_totals t = build_passbook(*s, "0500", day(5, 1), day(5, 31));
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "|01/05/2024|OP|0|0.00|1200.00||OPENING BALANCE:|CR|1200.00",
                        "20/04/2024|05/05/2024|JV|2|300.00|0.00|SHYAM TRADERS|TO CHEQUE ISSUED|CR|900.00",
                        "08/05/2024|09/05/2024|JV|1|0.00|500.00||SPLIT DEPOSIT|CR|1400.00"}));
  // The totals hold the opening row.
  EXPECT_EQ(t.debit.str(2), "300.00");
  EXPECT_EQ(t.credit.str(2), "1700.00");
  EXPECT_EQ(t.balance.str(2), "1400.00");
  EXPECT_EQ(t.dc, "CR");
}

TEST_F(passbook_test, zero_opening_and_a_zero_balance_later) {
  accounts("0");
  leg(day(5, 3), "JV", 1, "0500", "C", "50.00", "PAID", day(5, 4));
  leg(day(5, 3), "JV", 1, "0100", "D", "50.00", "PAID");
  leg(day(5, 6), "JV", 1, "0500", "D", "50.00", "RECEIVED", day(5, 7));
  leg(day(5, 6), "JV", 1, "0101", "C", "50.00", "RECEIVED");
  leg(day(5, 6), "CV", 1, "0500", "D", "5.00", "CASH DEP", day(5, 8));
  leg(day(5, 6), "CV", 1, "0001", "C", "5.00", "CASH DEP");
  const passbook_totals t = build_passbook(*s, "0500", day(5, 1), day(5, 31));
  EXPECT_EQ(rows(), (std::vector<std::string>{
                        "|01/05/2024|OP|0|0.00|0.00||OPENING BALANCE:|CR|0.00",
                        "03/05/2024|04/05/2024|JV|1|50.00|0.00|RAM TRADERS|TO PAID|DR|50.00",
                        "06/05/2024|07/05/2024|JV|1|0.00|50.00|SHYAM TRADERS|BY RECEIVED||0.00",
                        "06/05/2024|08/05/2024|CV|1|0.00|5.00|CASH IN HAND|BY CASH DEP|CR|5.00"}));
  EXPECT_EQ(t.dc, "CR");
  // An account without legs: the opening row alone; a missing one opens at zero.
  build_passbook(*s, "0999", day(5, 1), day(5, 31));
  EXPECT_EQ(rows(), (std::vector<std::string>{"|01/05/2024|OP|0|0.00|0.00||OPENING BALANCE:|CR|0.00"}));
}

}  // namespace
}  // namespace vemo::ledger::books
