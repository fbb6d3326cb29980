// The header rules of the sale return entry as tables of cases: the proposed
// number and date, the number and date checks with the "SV" lock, and the
// party rules of both kinds with the cash account and the credit limit.
#include <gtest/gtest.h>

#include "data/open.h"
#include "data/schema/schema.h"
#include "ledger/rows.h"
#include "runtime/scripted_messages.h"
#include "vat/salereturns/header.h"
#include "vat/salereturns/return_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::testing;
using base::date;
using table::value;

// Checks the header rules of a sale return against prepared books, comparing both the verdict and
// the boxes shown. SetUp stores a locked month, two used numbers and four parties, and the cases
// are built around those rows. The message object plays the user: answers are queued before a call
// and the texts are read after it. One message object serves a whole test, so its log has to be
// emptied between cases.
struct return_header_test : ::testing::Test {
  return_books books{"vat_ret_header"};
  // Members are destroyed in reverse order, so the session goes before the books it was opened
  // from.
  std::unique_ptr<table::session> s;
  runtime::scripted_messages msg;

  void SetUp() override {
    books.own_table("lock", {{"type", 'C', 2}, {"lsdate", 'D'}, {"ledate", 'D'}});
    s = books.session();
    s->close_all();
    books.rows(*s, "lock",
               {{{"type", value("SV")},
                 {"lsdate", value(date(2024, 4, 1))},
                 {"ledate", value(date(2024, 4, 30))}}});
    // The year runs from 01/04/2024 to 31/03/2025, so the date cases 31/03/2024 and 01/04/2025
    // each miss it by one day.
    books.ctx.year.org_fdt = date(2024, 4, 1);
    books.ctx.year.org_tdt = books.ctx.year.org_end = date(2025, 3, 31);
    books.ctx.company.org_tin = "07123456789";
    // Number 12 is stored under kind C only: it raises the proposed number to 13 and yet stays
    // free for a return of kind S.
    books.rows(*s, "srmst",
               {{{"im_vr", value("S")}, {"im_num", value(7)}},
                {{"im_vr", value("C")}, {"im_num", value(12)}}});
    // The tax numbers carry the cases: 0702 begins with 09 where the company has 07, and 0701
    // differs from 0700 in the fifth digit, 9 against 1. Party 0703 starts with a balance of 150
    // over its limit of 100.
    books.rows(*s, "actmst",
               {{{"am_code", value("0700")},
                 {"am_name", value("HOME VAT")},
                 {"am_tin", value("07111111111")},
                 {"am_town", value("DELHI")},
                 {"am_state", value("DELHI")}},
                {{"am_code", value("0701")},
                 {"am_name", value("TOT DEALER")},
                 {"am_tin", value("07119111111")}},
                {{"am_code", value("0702")},
                 {"am_name", value("OTHER STATE")},
                 {"am_tin", value("09111111111")}},
                {{"am_code", value("0703")},
                 {"am_name", value("OVER LIMIT")},
                 {"am_tin", value("07222222222")},
                 {"am_crlimit", value(base::decimal(100))},
                 {"am_obal", value(base::decimal(150))}}});
  }
  // Reading the boxes also empties the log, so the next case sees only its own.
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& m : msg.log()) out.push_back(m.text);
    msg.clear();
    return out;
  }
};

TEST_F(return_header_test, numbers_and_dates) {
  EXPECT_EQ(proposed_return_number(*s), 13);  // after VAT return 7 and GST note 12
  struct number_case {
    const char* kind;
    long num;
    bool ok;
    const char* message;
  };
  // A number is taken only within its own kind: 7 is refused for S and accepted for L.
  for (const auto& c :
       {number_case{"S", 7, false, "Credit Note. Already Exist"}, number_case{"L", 7, true, ""},
        number_case{"S", 12, true, ""}, number_case{"L", 0, false, "Enter Credit Note No."}}) {
    EXPECT_EQ(return_number_ok(*s, msg, c.kind, c.num), c.ok) << c.kind << c.num;
    EXPECT_EQ(msg.alerts(),
              c.ok ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    msg.clear();
  }
  // A day after the year's end is drawn back to its last day; a day inside the year is proposed
  // unchanged.
  EXPECT_EQ(proposed_return_date(books.ctx, date(2025, 5, 2)), date(2025, 3, 31));
  EXPECT_EQ(proposed_return_date(books.ctx, date(2024, 6, 2)), date(2024, 6, 2));
  struct date_case {
    date d;
    const char* message;
  };
  // The lock includes its last day: 30/04/2024 is refused and 01/05/2024 is the first day
  // accepted. An empty message marks a date that must pass.
  for (const auto& c : {date_case{date(2024, 3, 31), "Date is Out of Financial Year"},
                        date_case{date(2025, 4, 1), "Date is Out of Financial Year"},
                        date_case{date(2024, 4, 30), "Data Lock for This Period"},
                        date_case{date(2024, 5, 1), ""}}) {
    EXPECT_EQ(return_date_ok(*s, books.ctx, msg, c.d), std::string(c.message).empty()) << c.d.dmy();
    msg.clear();
  }
  EXPECT_FALSE(return_modify_ok(*s, msg, date(2024, 4, 1)));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"This Priod Date is Lock Ask to Administrator"});
  msg.clear();
  EXPECT_TRUE(return_modify_ok(*s, msg, date(2024, 5, 1)));
  EXPECT_FALSE(return_bill_cash_ok(msg, "X"));
  EXPECT_TRUE(return_bill_cash_ok(msg, "C"));
}

TEST_F(return_header_test, party_rules_of_both_kinds) {
  struct party_case {
    const char* kind;
    const char* code;
    bool ok;
    std::vector<std::string> shown;
    const char* typed = "";
    const char* name = "";
  };
  // A box is not always a refusal: 0702 as S and 0700 as L show one and still pass once it is
  // answered with ok.
  const std::vector<party_case> cases = {
      {"S", "0001", false, {"Party Don't Have Tin No. Hence Make Retail Invoice"}},
      {"L", "0001", true, {}, "", "CASH SALE"},
      {"L", "0001", true, {}, "RAM LAL", "RAM LAL"},
      {"L", "0100", true, {}, "", "ABC TRADERS"},
      {"S", "0700", true, {}, "", "HOME VAT"},
      {"S", "0701", false, {"This Party Have TOT no. Make Retail Invoice"}},
      {"S", "0702", true, {"This is not State Vat Number Hence Make Retail Invoice"}},
      {"L", "0700", true, {"This Person Has Vat No. Make Him Vat Invoice"}},
      {"L", "0701", true, {}},
      {"S", "0703", false, {"Credit Limit Over of Rs. 100.00  As Current Lgr.Bal 150.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.code);
    table::area& act = data::open(*s, "actmst");
    // The call below gets no party code, so the account row has to be made current first.
    act.go(ledger::row_of_code(act, "act_code", c.code));
    // One ok is queued for each box expected, before the call that shows them.
    for (size_t i = 0; i < c.shown.size(); ++i) msg.answer(runtime::choice::ok);
    return_party out;
    EXPECT_EQ(return_party_ok(*s, books.ctx, msg, c.kind, true, c.typed, {}, out), c.ok);
    EXPECT_EQ(boxes(), c.shown);
    if (c.ok && *c.name) {
      EXPECT_EQ(base::rtrim(out.name), c.name);
    }
  }
  // SetUp gives 0703 an opening balance only; the closing balance and its DR side are filled in by
  // the time the cases have run.
  EXPECT_EQ(rows_of(*s, "actmst", {"am_code", "am_clbal", "am_cldc"}).back(), "0703|150|DR");
  table::area& act = data::open(*s, "actmst");
  act.go(ledger::row_of_code(act, "act_code", "0700"));
  return_party out;
  ASSERT_TRUE(return_party_ok(*s, books.ctx, msg, "S", false, "", {}, out));
  // The town shown is the account's town followed by its state, both DELHI here.
  EXPECT_EQ(out.town, "DELHI DELHI");
  EXPECT_TRUE(out.locked);
}

}  // namespace
}  // namespace vemo::vat
