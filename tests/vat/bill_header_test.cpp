// The sale bill's header checks without windows: the date with the year, the
// lock and the warnings; the number by kind and series; the party by short
// name, code, TIN rules, cash account and credit limit; bill/cash; the sale
// types a kind offers; the mended date re-entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "runtime/scripted_messages.h"
#include "vat/bills/bill.h"
#include "vat/bills/chapter.h"
#include "vat/bills/header.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Every test gets its own year, message script and bill. The bill starts as kind V with a blank
// series in add mode, and the company TIN begins with 03, which the TIN and party tests rely on or
// clear.
class bill_header : public ::testing::Test {
 protected:
  bill_header() {
    y.ctx.company.org_tin = "03561234567";
    bill.kind = "V";
    bill.series = " ";
    bill.addmod = 1;
  }
  // Builds the environment for a check from the fixture's present state, with 1/12/2024 as the
  // computer's date. `mul_sr` decides whether the bill series counts when numbers are compared.
  header_env env(bool mul_sr = false) {
    return header_env{*y.s, y.ctx, msg, bill, date(2024, 12, 1), vat_docs(mul_sr)};
  }
  // Returns the texts logged since the last call and empties the log, so each check sees only its
  // own messages.
  std::vector<std::string> said() {
    std::vector<std::string> out;
    for (const auto& m : msg.log()) out.push_back(m.text);
    msg.clear();
    return out;
  }
  gst::testing::sale_year y{"vat_header"};
  runtime::scripted_messages msg;
  gst::sale_bill bill;
};

TEST_F(bill_header, the_date_with_the_year_the_lock_and_the_warnings) {
  y.area("lock").append({{"type", "SV"}, {"lsdate", date(2024, 6, 1)}, {"ledate", date(2024, 6, 30)}});
  y.area("lock").append({{"type", "SV"}, {"lsdate", date(2024, 8, 1)}, {"ledate", date(2024, 8, 31)}});
  // Bill 4 is the one a new bill 5 is compared with; the cases with number 1 have no earlier bill
  // to trip over.
  y.bill("V", 4, date(2024, 9, 10));
  struct date_case {
    date d;
    long num;
    bool taken;
    std::vector<std::string> said;
  };
  const std::string before = "Current Bill Date Never Less Then Last Bill Date";
  // Both ends of the year and both ends of the lock period count as inside. A date after 1/12/2024
  // is warned about but taken. Bill 5 dated 9/9, a day before bill 4, is warned about twice and
  // still taken.
  const std::vector<date_case> cases = {
      {date(2024, 4, 1), 1, true, {}},
      {date(2025, 3, 31), 1, true, {"Invoice Date Greater Than Current Computer Date"}},
      {date(2024, 3, 31), 1, false, {"Date is Out of Financial Year"}},
      {date(2025, 4, 1), 1, false, {"Date is Out of Financial Year"}},
      {date(2024, 6, 1), 1, false, {"Data Lock for This Period"}},
      {date(2024, 6, 30), 1, false, {"Data Lock for This Period"}},
      {date(2024, 7, 1), 1, true, {}},
      {date(2024, 8, 15), 1, true, {}},  // the second SV row counts for nothing
      {date(2024, 9, 10), 5, true, {}},  // the day of bill 4
      {date(2024, 9, 9), 5, true, {before, before}},
  };
  for (const auto& c : cases) {
    header_env e = env();
    EXPECT_EQ(vat::date_ok(e, c.d, c.num, false), c.taken) << c.d.dmy();
    EXPECT_EQ(said(), c.said) << c.d.dmy();
  }
  // The loop compared only the texts, and said() emptied the log. The call is repeated to read the
  // detail that tells the second alert from the first.
  header_env e = env();
  vat::date_ok(e, date(2024, 9, 9), 5, false);
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[1].detail, " Second Alert");
}

TEST_F(bill_header, the_number_by_kind_and_series) {
  y.bill("V", 3, date(2024, 5, 1), {{"im_sr", "A"}});
  bill.series = "B";
  header_env on = env(true);
  EXPECT_TRUE(number_ok(on, 3));  // only in series A
  bill.series = "A";
  header_env again = env(true);
  EXPECT_FALSE(number_ok(again, 3));
  // Zero is refused with a message of its own, not as a duplicate.
  EXPECT_FALSE(number_ok(again, 0));
  EXPECT_EQ(said(), (std::vector<std::string>{"Invoice No. Already Exist", "Enter Invoice No"}));
  bill.series = " ";
  // The bill's series is blank and the stored bill 3 is in series A, yet the number is refused,
  // because with series off the series is not compared.
  header_env off = env(false);  // series off: kind and number alone
  EXPECT_FALSE(number_ok(off, 3));
}

TEST_F(bill_header, the_tin_rules_by_kind) {
  struct tin_case {
    const char* kind;
    const char* tin;
    bool allow_ret;
    const char* message;  // "" for none
    bool refused;
  };
  // The cases vary one TIN against a company TIN that begins with 03. A number starting 04 belongs
  // to another state, and letters after the state digits mark a TOT dealer. On kind V each of
  // these refuses the party, while a VAT number on kind R gives a message without refusing.
  const std::vector<tin_case> cases = {
      {"V", "", false, "Party Don't Have Tin No. Hence Make Retail Invoice", true},
      {"V", "03AB9123456", false, "This Party Have TOT no. Make Retail Invoice", true},
      {"V", "04561234567", false, "This is not State Vat Number Hence Make Retail Invoice", true},
      {"V", "03561111111", false, "", false},
      {"R", "03AB9123456", false, "", false},  // a TOT dealer on a retail bill
      {"R", "03561111111", false, "This Person Has Vat No. Make Him Vat Invoice", false},
      {"S", "03561111111", true, "", false},
      {"R", "04561111111", false, "", false},
  };
  for (const auto& c : cases) {
    const auto m = tin_rule(c.kind, c.tin, "03561234567", c.allow_ret);
    // No rule hit is treated as an empty text, and `refused` is compared only when there is a
    // message to carry it.
    EXPECT_EQ(m ? m->text : "", c.message) << c.kind << " " << c.tin;
    if (m) {
      EXPECT_EQ(m->refused, c.refused) << c.kind << " " << c.tin;
    }
  }
  // The same party draws a message in the table above, so the silence here comes from the blank
  // company TIN.
  EXPECT_FALSE(tin_rule("R", "03561111111", "", false));  // no company TIN
}

TEST_F(bill_header, party_by_short_name_then_code) {
  y.account("0012", "RAM & SONS", {{"am_bank", "AB"}, {"am_tin", "03561111111"}});
  y.account("0013", "AB TRADERS", {{"am_tin", "03561111111"}});
  data::set_order(y.area("actmst"), "act_code");
  y.area("actmst").append({{"am_code", "00AB"}, {"am_name", "CODE AB"}});
  // A short code is filled with zeros on the left: "12" finds 0012.
  EXPECT_TRUE(gst::find_party(*y.s, "12"));
  EXPECT_EQ(y.area("actmst").text("am_code"), "0012");
  // "AB" could mean three accounts: the short name of 0012, the start of the name of 0013, or code
  // 00AB. The short name must win.
  EXPECT_TRUE(gst::find_party(*y.s, "AB"));
  EXPECT_EQ(y.area("actmst").text("am_code"), "0012");  // the short name first
}

TEST_F(bill_header, party_cash_account_credit_limit_and_balance) {
  y.account("0001", "CASH IN HAND");
  // An opening balance of 900 and a debit of 100 bring the party to exactly its limit of 1000,
  // which is still accepted. The extra 0.01 added later makes 1000.01, and the party is refused.
  y.account("0020", "MOHAN", {{"am_tin", "03561111111"}, {"am_crlimit", value(decimal(1000))},
                              {"am_obal", value(decimal(900))}});
  y.area("vou_trn").append({{"vou_acode", "0020"}, {"vou_date", date(2024, 5, 1)},
                            {"vou_dc", "D"}, {"vou_amt", value(decimal(100))}});
  bill.kind = "R";
  // Without a company TIN the TIN rules stay silent on this retail bill, so the messages compared
  // below come from the credit limit and the cash account alone.
  y.ctx.company.org_tin.clear();
  // party_ok is given no party code, so find_party has to put actmst on the account first.
  auto party = [&](const char* code, const char* bc, party_fill& f) {
    gst::find_party(*y.s, code);
    header_env e = env();
    return vat::party_ok(e, bc, "", "", f);
  };
  party_fill f;
  EXPECT_EQ(party("0020", "B", f), party_outcome::taken);  // 1000.00 at the limit
  EXPECT_EQ(base::rtrim(f.name), "MOHAN");
  EXPECT_TRUE(f.locked);
  y.area("vou_trn").append({{"vou_acode", "0020"}, {"vou_date", date(2024, 5, 2)},
                            {"vou_dc", "D"}, {"vou_amt", value(decimal::parse("0.01"))}});
  // The plain scripted messages do not answer by themselves, so the reply to the credit limit box
  // is queued beforehand.
  msg.answer(runtime::choice::ok);
  EXPECT_EQ(party("0020", "B", f), party_outcome::refused);
  EXPECT_EQ(said(), (std::vector<std::string>{"Credit Limit Over of Rs. 1000.00  As Current Lgr.Bal 1000.01"}));
  table::area& act = y.area("actmst");
  ASSERT_TRUE(gst::find_party(*y.s, "0020"));
  EXPECT_EQ(act.get("am_clbal").number(), decimal::parse("1000.01"));
  EXPECT_EQ(act.text("am_cldc"), "DR");

  // The cash account cannot take a credit bill. The same account with "C" is taken, under the name
  // CASH SALE and with the fields left unlocked.
  EXPECT_EQ(party("0001", "B", f), party_outcome::back_two);
  EXPECT_EQ(said(), (std::vector<std::string>{"With Credit Bill 0001 Party Code Not Accepted"}));
  EXPECT_EQ(party("0001", "C", f), party_outcome::taken);
  EXPECT_EQ(f.name, "CASH SALE");
  EXPECT_FALSE(f.locked);
}

TEST_F(bill_header, bill_or_cash_and_the_cash_account) {
  struct bc_case {
    const char* kind;
    const char* bc;
    bool taken;
    const char* pcode;
  };
  // Cash fills in account 0001 only for kinds R and S. For V and E it is accepted but leaves the
  // code blank, so the user must still name a party.
  for (const auto& c : std::vector<bc_case>{{"R", "C", true, "0001"},
                                            {"S", "C", true, "0001"},
                                            {"V", "C", true, ""},
                                            {"E", "C", true, ""},
                                            {"R", "B", true, ""},
                                            {"R", "X", false, ""}}) {
    bill.kind = c.kind;
    header_env e = env();
    std::string pcode;
    EXPECT_EQ(vat::bill_cash_ok(e, c.bc, pcode), c.taken) << c.kind << c.bc;
    EXPECT_EQ(pcode, c.pcode) << c.kind << c.bc;
  }
  // The log is read once after all six calls, which also proves that the five accepted ones said
  // nothing.
  EXPECT_EQ(said(), (std::vector<std::string>{"Enter B-Bill or C-Cash-Memo"}));
}

TEST_F(bill_header, agent_five_and_the_types_of_each_kind) {
  y.area("agtmst").append({{"agt_code", "0005"}, {"agt_name", "SHAM"}});
  EXPECT_TRUE(gst::find_agent(*y.s, "5"));
  EXPECT_EQ(y.area("agtmst").text("agt_name"), "SHAM");
  for (auto [code, vr] : std::vector<std::pair<const char*, const char*>>{
           {"TV", "V"}, {"TR", "R"}, {"TB", "B"}, {"TN", ""}, {"TS", "S"}, {"TC", "C"}, {"TE", "E"}})
    y.area("invsetup").append({{"sl_code", code}, {"sl_name", code}, {"inv_vr", vr}});
  auto codes = [&](const char* kind) {
    std::string out;
    for (const auto& t : vat::offered_types(*y.s, kind)) out += t.code + " ";
    return out;
  };
  // The codes come back in table order. TN, which has no kind, is offered to V, R, S and C but not
  // to E, and the unknown kind X is offered everything.
  EXPECT_EQ(codes("V"), "TV TB TN ");
  EXPECT_EQ(codes("R"), "TR TB TN ");
  EXPECT_EQ(codes("S"), "TB TN TS ");
  EXPECT_EQ(codes("C"), "TR TN TC ");
  EXPECT_EQ(codes("E"), "TE ");
  EXPECT_EQ(codes("X"), "TV TR TB TN TS TC TE ");
  // A single rate is padded to five places; a second rate that is not zero is joined on with a
  // plus sign.
  EXPECT_EQ(rate_text(decimal(4), decimal()), " 4.00");
  EXPECT_EQ(rate_text(decimal::parse("12.5"), decimal(10)), "12.50+10.00");
}

TEST_F(bill_header, a_date_re_entered_after_the_party_keeps_an_export_bills_currency) {
  bill.kind = "E";
  bill.header["IM_CURR"] = value(std::string("USD"));
  bill.header["IM_CURRS"] = value(decimal(83));
  header_env e = env();
  date_reset r;
  // The fourth argument says whether the party has been entered. When it is true the currency and
  // its rate survive; the same date with false clears the rate to zero.
  EXPECT_TRUE(vat::date_ok(e, date(2024, 7, 1), 1, true, &r));
  EXPECT_FALSE(r.reset);
  EXPECT_EQ(bill.header["IM_CURR"].text(), "USD");
  EXPECT_EQ(bill.header["IM_CURRS"].number(), decimal(83));
  EXPECT_TRUE(vat::date_ok(e, date(2024, 7, 1), 1, false, &r));  // before the party: the reset
  EXPECT_TRUE(r.reset);
  EXPECT_TRUE(bill.header["IM_CURRS"].number().is_zero());
}

TEST_F(bill_header, the_chapter_list_is_made_when_first_asked_for) {
  y.bill("V", 1, date(2024, 5, 1), {{"ex_chapter", "8471"}});
  y.bill("E", 1, date(2024, 5, 1), {{"ex_chapter", "8471"}});
  y.bill("R", 2, date(2024, 5, 1), {{"ex_chapter", "3004"}});
  y.bill("R", 3, date(2024, 5, 1));
  // The filter hides the V and E bills, the only ones with chapter 8471. Finding 8471 in the list
  // shows that the filter does not limit what is collected.
  y.area("billmst").set_filter([](const table::area& a) { return a.text("im_vr") == "R"; });
  EXPECT_FALSE(y.s->find("chapter"));
  table::area& c = chapter_list(*y.s);
  std::vector<std::string> got;
  c.scan([&](table::area& r) { got.push_back(base::rtrim(r.get("ex_chapter").text())); });
  // 8471 stands on two bills but is listed once, and bill 3, which has no chapter, adds no blank
  // row.
  EXPECT_EQ(got, (std::vector<std::string>{"8471", "3004"}));
  // A second request returns the same open area instead of making the list again.
  EXPECT_EQ(&chapter_list(*y.s), &c);
}

}  // namespace
}  // namespace vemo::vat
