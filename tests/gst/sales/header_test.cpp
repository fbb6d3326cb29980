/*
 * Checks the rules behind the header of a sale bill: state lists, place of supply, sale types,
 * bill number, date, party, credit limit, agent and the values proposed for a new bill. The list
 * tests call plain functions, while the header_checks tests run against a scratch year of
 * accounts, sale types and bills. There a record is first found in its table, then a check reads
 * that current record together with the bill in hand, and returns its result, fills a struct or
 * shows a message. The tests read that message back through said(), which also empties the log for
 * the next case.
 */
#include "gst/sales/header.h"

#include <gtest/gtest.h>

#include "gst/sales/bills.h"
#include "gst/sales/sale_year.h"

namespace vemo::gst {
namespace {

using base::decimal;
using runtime::shown;
using testing::sale_year;

// Two rows share code 26. Looking up by code gives Daman & Diu, while looking up by name can reach
// either row, so a code alone cannot stand for the Dadra & Nagar Haveli row.
TEST(state_list, rows_codes_and_names) {
  EXPECT_EQ(gst_states().size(), 39u);
  EXPECT_EQ(uom_list().size(), 45u);
  EXPECT_EQ(uom_list().back(), "OTH-OTHERS");
  // Just the two leading digits count after leading blanks are dropped, so a whole GSTIN or a
  // whole list row can be passed. A single digit matches nothing and is not padded to two.
  struct {
    const char* text;
    const char* by_code;
  } codes[] = {{"26", "26-Daman & Diu"},
               {" 03AAPFU0939F1ZV", "03-Punjab"},
               {"2", ""},
               {"25", ""},
               {"99-Other Country", "99-OTHER COUNTRIES"},
               {"", ""}};
  for (const auto& c : codes) EXPECT_EQ(state_row_by_code(c.text), c.by_code) << c.text;
  // What a user may type: the code, the name, the full row in any case, a leading part such as
  // west, or the older name ORISSA. Blanks give no row.
  struct {
    const char* text;
    const char* row;
  } typed[] = {{"03", "03-Punjab"},
               {"PUNJAB", "03-Punjab"},
               {"03-PUNJAB", "03-Punjab"},
               {"west", "19-West Bengal"},
               {"ORISSA", "21-Odisha"},
               {"ATLANTIS", ""},
               {"  ", ""}};
  for (const auto& c : typed) EXPECT_EQ(state_row_typed(c.text), c.row) << c.text;
  // Names as an account record may spell them, with "and" for "&" or an older or different
  // spelling, brought to the list's own row text.
  struct {
    const char* name;
    const char* row;
  } names[] = {{"Punjab", "03-Punjab"},
               {"west bengal", "19-West Bengal"},
               {"Orissa", "21-Odisha"},
               {"Puducherry", "34-Pondicherry"},
               {"Daman and Diu", "26-Daman & Diu"},
               {"Dadra and Nagar Haveli", "26-Dadra & Nagar Haveli"},
               {"Jammu and Kashmir", "01-Jammu & Kashmir"},
               {"Outside India", "99-OTHER COUNTRIES"},
               {"Atlantis", ""},
               {"", ""}};
  for (const auto& n : names) EXPECT_EQ(state_row_by_name(n.name), n.row) << n.name;
}

// The company here is in state 03. The GSTIN outweighs the state name, the name is used when there
// is no GSTIN, and the company's own state is proposed when the party has neither. Account 0001
// gets the company's state even with a GSTIN from elsewhere.
TEST(state_list, place_of_supply_proposals) {
  struct {
    party_facts p;
    const char* pos;
  } cases[] = {
      {{"0100", "07AAACD1234E1Z5", "Punjab"}, "07-Delhi"},  // the GSTIN's digits decide
      {{"0100", "", "Orissa"}, "21-Odisha"},
      {{"0100", "", "Puducherry"}, "34-Pondicherry"},
      {{"0100", "", "Haryana"}, "06-Haryana"},
      {{"0100", "", "Atlantis"}, ""},  // on no list: picked from the list, never guessed
      {{"0100", "", ""}, "03-Punjab"},
      {{"0001", "07AAACD1234E1Z5", "Delhi"}, "03-Punjab"},  // the cash account
  };
  for (const auto& c : cases)
    EXPECT_EQ(proposed_pos(c.p, "03AAPFU0939F1ZV"), c.pos) << c.p.code << " " << c.p.state;
}

// Typed state names of unregistered parties, for a Maharashtra company: each
// its own state's row, none the company's by a part of another name.
TEST(state_list, typed_names_give_their_own_state) {
  // Short forms have to match as whole names. AS also occurs inside Maharashtra, so a search for
  // parts of names could propose 27, the company's own state, instead of 18-Assam.
  struct {
    const char* typed;
    const char* pos;
  } cases[] = {
      {"New Delhi", "07-Delhi"},
      {"NCT of Delhi", "07-Delhi"},
      {"Tamilnadu", "33-Tamil Nadu"},
      {"Telengana", "36-Telangana"},
      {"Chattisgarh", "22-Chhattisgarh"},
      {"Uttaranchal", "05-Uttarakhand"},
      {"Gujrat", "24-Gujarat"},
      {"J&K", "01-Jammu & Kashmir"},
      {"WB", "19-West Bengal"},
      {"UP", "09-Uttar Pradesh"},
      {"AP", "37-Andhra Pradesh"},
      {"TN", "33-Tamil Nadu"},
      {"Andaman and Nicobar Islands", "35-Andaman & Nicobar Islands"},
      {"Dadra and Nagar Haveli and Daman and Diu", "26-Dadra & Nagar Haveli"},
      {"AS", "18-Assam"},
      {"KA", "29-Karnataka"},
      {"OR", "21-Odisha"},
      {"GA", "30-Goa"},
      {"maharashtra", "27-Maharashtra"},
      {"Pradesh", ""},  // a part of several names is no name
      {"Nagar", ""},
      {"Bengal West", ""},
  };
  // The GSTIN is left blank and the code is not 0001, so the typed name is what decides.
  for (const auto& c : cases)
    EXPECT_EQ(proposed_pos({"0100", "", c.typed}, "27AAACM1234A1Z5"), c.pos) << c.typed;
}

TEST(sale_types, offered_by_kind_and_party) {
  // The third value is the kind of dealer the type is meant for and the fourth the place: S within
  // the state, C another state, O outside India.
  const sale_type gs{"GS", "", "G", "S"}, gc{"GC", "", "G", "C"}, u{"U", "", "U", "S"},
      b{"B", "", "B", "S"}, blank{"X", "", "", "S"}, o{"O", "", "O", "O"}, uo{"UO", "", "U", "O"};
  const std::vector<sale_type> all = {gs, gc, u, b, blank, o, uo};
  const party_facts local{"0100", "03AAACL1111A1Z1", "Punjab"},
      other{"0101", "07AAACD1234E1Z5", "Delhi"}, unreg{"0102", "", "Punjab"},
      abroad{"0103", "", "Outside India"};
  // For kinds G and U a registered party narrows the list to one type by comparing state digits:
  // 03 against the company's 03 gives GS, 07 gives GC. Registration outweighs the bill's kind, so
  // the local dealer gets GS even on a U bill. Kind M filters nothing, and kind B ignores the
  // party.
  struct {
    const char* kind;
    party_facts p;
    std::string offered;  // codes, space separated
  } cases[] = {
      {"G", local, "GS"},
      {"G", other, "GC"},
      {"G", abroad, "O UO"},
      {"G", unreg, "U X UO"},
      {"U", local, "GS"},
      {"U", abroad, "O UO"},
      {"U", unreg, "U B X UO"},
      {"B", local, "B X"},
      {"B", abroad, "B X"},
      {"S", other, "GC"},
      {"S", unreg, "GS GC U B X UO"},
      {"S", abroad, "GS GC U B X UO"},
      {"P", local, "GS"},
      {"P", unreg, "O"},
      {"P", abroad, "O"},
      {"M", local, "GS GC U B X O UO"},
      {"M", unreg, "GS GC U B X O UO"},
  };
  for (const auto& c : cases) {
    std::string got;
    // Codes are joined in the order of all, so the expected strings must keep that order too.
    for (const auto& t : all)
      if (offered(c.kind, c.p, "03AAPFU0939F1ZV", t)) got += (got.empty() ? "" : " ") + t.code;
    EXPECT_EQ(got, c.offered) << c.kind << " " << c.p.code;
  }
}

// Answers every message box with its first button, so a table can walk refusals.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    // The answer has to be queued before the base class shows the box, as that is where it is
    // taken. An answer a test has queued itself is left in place and used first.
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

class header_checks : public ::testing::Test {
 protected:
  // Sets up one account for each rule: registered in the state, registered outside it,
  // unregistered, wrong account type, TCS, credit limit and an unknown state. Bills 1 and 2 exist,
  // so 3 is the next free number and 10 June is the date it is measured against. The bill in hand
  // is a new one, addmod 1, of kind G.
  header_checks() {
    y.account("0100", "LOCAL DEALER",
              {{"am_gstin", "03AAACL1111A1Z1"}, {"am_state", "Punjab"}, {"am_bank", "LOCA"}});
    y.account("0101", "DELHI DEALER", {{"am_gstin", "07AAACD1234E1Z5"}, {"am_state", "Delhi"}});
    y.account("0102", "ORISSA BUYER", {{"am_state", "Orissa"}});
    y.account("0103", "RENT ACCOUNT", {{"am_type", "0301"}});
    y.account("0106", "FAR AWAY BUYER", {{"am_state", "Atlantis"}});
    y.account("0104", "TCS PARTY", {{"am_tcsyn", "Y"}, {"am_tcsrt", decimal::parse("0.1")}});
    y.account("0105", "LIMITED PARTY",
              {{"am_crlimit", decimal(1000)}, {"am_obal", decimal(200)}, {"am_clbal", decimal(0)}});
    y.sale_type("GS", "G", "S");
    y.sale_type("GC", "G", "C");
    y.sale_type("UR", "U", "S");
    y.sale_type("EX", "O", "O");
    y.bill("G", 1, base::date(2024, 5, 10), {{"im_prefix", "BK-7"}});
    y.bill("G", 2, base::date(2024, 6, 10));
    bill.kind = "G";
    bill.addmod = 1;
    restrict_bills(*y.s, "G", " ");
  }
  // The bill and the messages are shared with the fixture, so a test may change bill.kind or
  // bill.addmod after building an env and the next check sees it. The last value plays the
  // computer's date, 1 December 2024.
  header_env env() { return {*y.s, y.ctx, msg, bill, base::date(2024, 12, 1)}; }
  // The one message shown, as "alert:text" or "box:text".
  std::string said() {
    std::string out;
    for (const shown& m : msg.log())
      out += std::string(out.empty() ? "" : ";") +
             (m.what == shown::kind::alert ? "alert:" : "box:") + m.text;
    // Without this the next case would also report the messages of this one.
    msg.clear();
    return out;
  }
  // party_ok takes no account code: it works on the account that find_party has just made current,
  // so the find must come first.
  party_outcome party(const std::string& code, const std::string& bc = "B") {
    EXPECT_TRUE(find_party(*y.s, code)) << code;
    party_fill f;
    auto e = env();
    return party_ok(e, bc, "", "", f);
  }

  sale_year y{"gst_header"};
  answering msg;
  sale_bill bill;
};

TEST_F(header_checks, number_book_number_date_and_bill_cash) {
  auto e = env();
  // Number 2 is taken by a bill from the fixture, 0 counts as not entered, and 3 is free.
  struct {
    long num;
    bool ok;
    const char* said;
  } numbers[] = {{2, false, "alert:Invoice No. Already Exist"},
                 {0, false, "alert:Enter Invoice No"},
                 {3, true, ""}};
  for (const auto& c : numbers) {
    EXPECT_EQ(number_ok(e, c.num), c.ok) << c.num;
    EXPECT_EQ(said(), c.said) << c.num;
  }
  bill.kind = "G";
  EXPECT_FALSE(book_number_ok(e, "  ", 3));
  // The log is read directly for the button set, which said() does not report, and this must
  // happen before said() clears it.
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].set, runtime::buttons::yes_no);
  EXPECT_EQ(said(), "box:Enter Manual Invoice No");
  // BK-7 belongs to bill 1, so bill 3 may not use it. The number passed along is what lets bill 1
  // keep its own.
  EXPECT_FALSE(book_number_ok(e, "BK-7", 3));
  EXPECT_EQ(said(), "box:This Invoice Already Exist");
  EXPECT_TRUE(book_number_ok(e, "BK-7 ", 1));  // the bill itself
  EXPECT_TRUE(book_number_ok(e, "BK-8", 3));
  EXPECT_EQ(said(), "");

  y.area("lock").append(
      {{"type", "SV"}, {"lsdate", base::date(2024, 7, 1)}, {"ledate", base::date(2024, 7, 31)}});
  // The first two dates lie one day outside the year on either side. 31 March 2024 is also earlier
  // than bill 2, yet one message is expected, so the check stops at its first refusal. A date
  // equal to the previous bill's passes, and a date after the computer's is accepted with an
  // alert.
  struct {
    base::date d;
    long num;
    bool ok;
    const char* said;
  } dates[] = {
      {base::date(2024, 3, 31), 3, false, "alert:Date is Out of Financial Year"},
      {base::date(2025, 4, 1), 3, false, "alert:Date is Out of Financial Year"},
      {base::date(2024, 7, 15), 3, false, "alert:Data Lock for This Period"},
      {base::date(2024, 6, 9), 3, false, "alert:Current Bill Date Never Less Then Last Bill Date"},
      {base::date(2024, 6, 9), 9, true, ""},  // no bill 8: no check
      {base::date(2024, 6, 10), 3, true, ""},
      {base::date(2025, 1, 5), 3, true, "alert:Invoice Date Greater Than Current Computer Date"},
  };
  for (const auto& c : dates) {
    EXPECT_EQ(date_ok(e, c.d, c.num), c.ok) << c.d.dmy();
    EXPECT_EQ(said(), c.said) << c.d.dmy();
  }
  bill.addmod = 2;  // modifying: the previous bill is not compared
  EXPECT_TRUE(date_ok(e, base::date(2024, 6, 9), 3));

  std::string pcode;
  EXPECT_FALSE(bill_cash_ok(e, "X", pcode));
  EXPECT_EQ(said(), "alert:Enter B-Bill or C-Cash-Memo");
  EXPECT_TRUE(bill_cash_ok(e, "C", pcode));
  EXPECT_EQ(pcode, "");  // kind G keeps the code empty
  bill.kind = "U";
  // The letter is accepted in either case, and on a U bill a cash memo fills in the cash account.
  EXPECT_TRUE(bill_cash_ok(e, "c", pcode));
  EXPECT_EQ(pcode, "0001");
}

// For a new bill an accepted date also clears the header, so values entered before the date are
// lost. IM_PREFIX is cleared to 16 blanks, keeping its width.
TEST_F(header_checks, date_of_a_new_bill_blanks_the_declared_members) {
  y.printset({{"def_list", decimal(3)}});
  bill.header["IM_CURR"] = std::string("USD");
  bill.consignee.cname = "TYPED";
  auto e = env();
  // Starts at -1 so that a list number that was never filled in cannot pass for the 3 set in
  // def_list.
  int list = -1;
  ASSERT_TRUE(date_ok(e, base::date(2024, 6, 12), 3, &list));
  EXPECT_EQ(list, 3);
  EXPECT_EQ(bill.header["IM_CURR"].text(), "");
  EXPECT_EQ(bill.header["IM_PREFIX"].text(), std::string(16, ' '));
  EXPECT_EQ(bill.consignee.cname, "");
}

TEST_F(header_checks, party_refusals_and_warnings) {
  // stop_gu decides whether the bill's kind must agree with the party's registration: 0102 has no
  // GSTIN and is refused on a G bill with Y but taken with N. Code 1 is padded to 0001, the cash
  // account, which goes with a cash memo but sends a credit bill back.
  struct {
    const char* code;
    const char* kind;
    const char* bc;
    const char* stop_gu;
    party_outcome outcome;
    const char* said;
  } cases[] = {
      {"0103", "G", "B", "N", party_outcome::refused,
       "box:Party Nature must be S.Debtors or S.Creditors or Cash Balance"},
      {"0104", "U", "B", "N", party_outcome::taken, "box:Party Enabled for TCS DEDUCTION @ 0.10"},
      {"0102", "G", "B", "Y", party_outcome::refused,
       "box:Party Don't Have GSTIN Hence Make Un-Regd. Invoice"},
      {"0100", "U", "B", "Y", party_outcome::refused,
       "box:Party  Have GSTIN Hence Make Regd. Invoice"},
      {"0102", "G", "B", "N", party_outcome::taken, ""},
      {"1", "U", "B", "N", party_outcome::back_two,
       "alert:With Credit Bill 0001 Party Code Not Accepted"},
      {"1", "U", "C", "N", party_outcome::taken, ""},
      {"LOCA", "G", "B", "N", party_outcome::taken, ""},  // by short name
  };
  for (const auto& c : cases) {
    // Set again for each row, so a Y from one case does not carry over into the next.
    y.printset({{"stop_gu", c.stop_gu}});
    bill.kind = c.kind;
    EXPECT_EQ(party(c.code, c.bc), c.outcome) << c.code << " " << c.kind;
    EXPECT_EQ(said(), c.said) << c.code << " " << c.kind;
  }
  auto stop = [&] {
    y.printset({{"stop_gu", "Y"}});
    bill.kind = "G";
    party("0102");
    // said() leaves out the icon, so the log is read here. The loop above has emptied it, which
    // makes entry 0 the message of this call.
    return msg.log().at(0).sign;
  };
  EXPECT_EQ(stop(), runtime::icon::stop);
}

TEST_F(header_checks, party_fills_and_place_of_supply) {
  auto e = env();
  // One struct serves every call below, so these checks also show that party_ok overwrites what
  // the previous party left, such as 21-Odisha before the unknown state.
  party_fill f;
  ASSERT_TRUE(find_party(*y.s, "102"));  // zero-padded code
  ASSERT_EQ(party_ok(e, "B", "", "", f), party_outcome::taken);
  EXPECT_EQ(f.name, "ORISSA BUYER");
  EXPECT_EQ(f.town, "Orissa");
  EXPECT_EQ(f.pos, "21-Odisha");
  EXPECT_TRUE(f.locked);
  EXPECT_FALSE(f.ask_pos);

  // A state on no list is not taken for the company's: the state is asked for.
  ASSERT_TRUE(find_party(*y.s, "0106"));
  ASSERT_EQ(party_ok(e, "B", "", "", f), party_outcome::taken);
  EXPECT_EQ(f.pos, "");
  EXPECT_TRUE(f.ask_pos);

  // The cash account leaves the name open for typing. CASH SALE is filled in when no name is
  // given, and a name already typed is kept.
  bill.kind = "U";
  ASSERT_TRUE(find_party(*y.s, "0001"));
  ASSERT_EQ(party_ok(e, "C", "", "", f), party_outcome::taken);
  EXPECT_EQ(f.name, "CASH SALE");
  EXPECT_FALSE(f.locked);
  EXPECT_EQ(f.pos, "03-Punjab");
  ASSERT_EQ(party_ok(e, "C", "", "RAM KUMAR", f), party_outcome::taken);
  EXPECT_EQ(f.name, "RAM KUMAR");

  bill.kind = "P";
  ASSERT_TRUE(find_party(*y.s, "0101"));
  ASSERT_EQ(party_ok(e, "B", "", "", f), party_outcome::taken);
  EXPECT_TRUE(f.expinfo);
  EXPECT_EQ(f.pos, "");  // set by the sale type
  const auto ex = find_sale_type(*y.s, "EX");
  ASSERT_TRUE(ex);
  // The account found above is still the current one, and party_of reads it. The text set here is
  // not the list's own row, but state_row_by_code finds 99-OTHER COUNTRIES from its digits.
  EXPECT_EQ(pos_after_type(e, *ex, party_of(y.area("actmst")), f.pos), "99-Other Country");
  const auto gc = find_sale_type(*y.s, " GC ");
  ASSERT_TRUE(gc);
  // On a P bill even the type for another state gives a place outside India. On a G bill the same
  // type and party give 07-Delhi, from the GSTIN.
  EXPECT_EQ(pos_after_type(e, *gc, party_of(y.area("actmst")), ""), "99-Other Country");
  bill.kind = "G";
  EXPECT_EQ(pos_after_type(e, *gc, party_of(y.area("actmst")), ""), "07-Delhi");
  EXPECT_EQ(pos_after_type(e, *ex, party_of(y.area("actmst")), ""), "99-Other Country");
  EXPECT_FALSE(find_sale_type(*y.s, "ZZ"));
}

// The balance is the opening 200 plus the debit of 1500 less the credit of 400.50, which is
// 1299.50 and over the limit of 1000. The 99999 belongs to another account and must not be
// counted.
TEST_F(header_checks, credit_limit_refuses_a_new_bill_and_rewrites_the_balance) {
  table::area& vou = y.area("vou_trn");
  vou.append({{"vou_acode", "0105"},
              {"vou_dc", "D"},
              {"vou_amt", decimal(1500)},
              {"vou_date", base::date(2024, 5, 1)}});
  vou.append({{"vou_acode", "0105"},
              {"vou_dc", "C"},
              {"vou_amt", decimal::parse("400.50")},
              {"vou_date", base::date(2024, 5, 2)}});
  vou.append({{"vou_acode", "0100"},
              {"vou_dc", "D"},
              {"vou_amt", decimal(99999)},
              {"vou_date", base::date(2024, 5, 2)}});
  EXPECT_EQ(party("0105"), party_outcome::refused);
  EXPECT_EQ(said(), "box:Credit Limit Over of Rs. 1000.00  As Current Lgr.Bal 1299.50");
  table::area& act = y.area("actmst");
  // The account is looked up again so that the stored balance is read from the right record. It
  // was set to 0 in the fixture, so 1299.50 shows that the check wrote it, even though it refused
  // the party.
  ASSERT_TRUE(find_party(*y.s, "0105"));
  EXPECT_EQ(act.get("am_clbal").number(), decimal::parse("1299.50"));
  EXPECT_EQ(base::alltrim(act.get("am_cldc").text()), "DR");
  // The balance is still over the limit, but a bill being modified is let through without a
  // message.
  bill.addmod = 2;
  EXPECT_EQ(party("0105"), party_outcome::taken);
  EXPECT_EQ(said(), "");
}

TEST_F(header_checks, sale_type_and_place_of_supply_refusals) {
  auto e = env();
  const party_facts local{"0100", "03AAACL1111A1Z1", "Punjab"},
      other{"0101", "07AAACD1234E1Z5", "Delhi"}, unreg{"0102", "", "Orissa"};
  // The type must agree with the party twice: on having a GSTIN, then on the state digits, 03
  // being the company's own.
  struct {
    const char* type;
    party_facts p;
    const char* said;
  } types[] = {
      {"GS", unreg, "box:Enter GSTIN of Party As You Choose Type for Regd. Dealer"},
      {"UR", local, "box:Party Has GSTIN As You Choose Type for Un-Regd. Dealer"},
      {"GS", other, "box:Please Select Regd.Dealer Within State As you Select Within Regd. Type"},
      {"GC", local, "box:Please Select Regd.Dealer Central As you Select Regd.Central Type"},
      {"GS", local, ""},
      {"GC", other, ""},
      {"EX", unreg, ""},  // outside India: no party checks
  };
  for (const auto& c : types) {
    const auto t = find_sale_type(*y.s, c.type);
    ASSERT_TRUE(t) << c.type;
    // A refusal and a message go together here, so an empty expected text also means the type is
    // accepted.
    EXPECT_EQ(sale_type_ok(e, *t, c.p), std::string(c.said).empty()) << c.type;
    EXPECT_EQ(said(), c.said) << c.type;
  }
  struct {
    const char* type;
    const char* pos;
    const char* said;
  } places[] = {
      {"GC", "03-Punjab",
       "box:Sale Type Choosen Out of State Then POS must be choose out side state"},
      {"GS", "07-Delhi", "box:Sale Type Choosen in State Then POS must be choose in state"},
      {"GS", "03-Punjab", ""},
      {"GC", "07-Delhi", ""},
  };
  for (const auto& c : places) {
    const auto t = find_sale_type(*y.s, c.type);
    EXPECT_EQ(pos_ok(e, *t, c.pos), std::string(c.said).empty()) << c.type << c.pos;
    EXPECT_EQ(said(), c.said) << c.type << c.pos;
  }
  // Of the four types in the fixture, UR alone suits an unregistered party within India on a U
  // bill.
  const auto list = offered_types(*y.s, "U", unreg, y.ctx.company.org_gstin);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].code, "UR");
}

TEST_F(header_checks, agent_and_the_member_monthly_limit) {
  y.area("agtmst").append({{"agt_code", "0007"},
                           {"agt_name", "MEMBER SEVEN"},
                           {"agt_intt", decimal::parse("2.5")},
                           {"qmc_regno", "R-77"},
                           {"qmc_limit", decimal(1000)}});
  // A member's bill in the given month, not cancelled unless the caller says so.
  auto bill_of = [&](long num, int month, int amount, const char* cancel = " ") {
    y.bill("G", num, base::date(2024, month, 3),
           {{"im_agcode", "0007"}, {"im_net_amt", decimal(amount)}, {"im_cancel", cancel}});
  };
  bill_of(10, 6, 600);
  bill_of(11, 6, 300);
  bill_of(12, 6, 5000, "Y");  // cancelled: not counted
  bill_of(13, 7, 5000);       // another month
  auto e = env();
  agent_fill a;
  EXPECT_FALSE(find_agent(*y.s, ""));
  EXPECT_FALSE(find_agent(*y.s, "8"));
  ASSERT_TRUE(find_agent(*y.s, "7"));
  // Until qmc is switched on, the limit is neither worked out nor shown, although the agent has
  // one.
  ASSERT_TRUE(agent_ok(e, base::date(2024, 6, 20), a));  // outside the member mode
  EXPECT_EQ(a.code, "0007");
  EXPECT_EQ(a.name, "MEMBER SEVEN R-77");
  EXPECT_EQ(a.comm, decimal::parse("2.5"));
  EXPECT_EQ(a.limit_line, "");

  y.printset({{"qmc", "Y"}});
  // June holds 600 and 300 that count, so 900 of 1000 is used and 100 remains. The used sum is
  // also kept in bill.lmt.
  ASSERT_TRUE(agent_ok(e, base::date(2024, 6, 20), a));
  EXPECT_EQ(a.limit_line, "Monthly Limit :    1000.00 Used:     900.00 Bal. Limit:     100.00");
  EXPECT_EQ(bill.lmt, decimal(900));
  // 900 plus 101 makes 1001, one over the limit.
  bill_of(14, 6, 101);
  EXPECT_FALSE(agent_ok(e, base::date(2024, 6, 20), a));
  EXPECT_EQ(said(), "box:over Limit Member ");
  // The sum covers the month of the bill's date, so the June bills do not weigh on August.
  EXPECT_TRUE(agent_ok(e, base::date(2024, 8, 1), a));  // a month without bills
  bill.addmod = 2;
  // Set to a value other than zero so that the reset by agent_ok can be seen.
  bill.lmt = decimal(5);
  EXPECT_TRUE(agent_ok(e, base::date(2024, 8, 1), a));
  EXPECT_EQ(bill.lmt, decimal());  // modifying: checked against the whole limit
  EXPECT_FALSE(a.commission);
}

TEST_F(header_checks, cash_bill_total_of_the_kind_or_every_kind) {
  y.bill("G", 3, base::date(2024, 6, 11),
         {{"im_ccode", "0102"}, {"im_bc", "C"}, {"im_net_amt", decimal::parse("100.25")}});
  y.bill("G", 4, base::date(2024, 6, 11),
         {{"im_ccode", "0102"}, {"im_bc", "B"}, {"im_net_amt", decimal(1000)}});
  y.bill("U", 1, base::date(2024, 6, 11),
         {{"im_ccode", "0102"}, {"im_bc", "C"}, {"im_net_amt", decimal(50)}});
  // Cash bills of the party are summed, so the B bill of 1000 stays out. The last argument adds
  // the other kinds: 100.25 plus the U bill's 50 is 150.25.
  EXPECT_EQ(cash_bill_total(*y.s, "0102", "G", " ", false), decimal::parse("100.25"));
  EXPECT_EQ(cash_bill_total(*y.s, "0102", "G", " ", true), decimal::parse("150.25"));
}

}  // namespace
}  // namespace vemo::gst

namespace vemo::gst {
namespace {

// A date past the year's end is pulled back to the end, but one before the year is proposed
// unchanged, and refusing it is left to date_ok. A removal time is read as hours and minutes
// around a dot, after a date if there is one. Text without such a time gives 0, as 1405 does.
TEST(add_proposals, date_and_removal_time) {
  const base::date end(2025, 3, 31);
  EXPECT_EQ(proposed_date(base::date(2024, 8, 15), end), base::date(2024, 8, 15));
  EXPECT_EQ(proposed_date(base::date(2025, 6, 1), end), end);
  EXPECT_EQ(proposed_date(base::date(2024, 1, 5), end), base::date(2024, 1, 5));
  EXPECT_EQ(clock_text(14, 5), "14.05");
  EXPECT_EQ(clock_text(9, 30), "09.30");
  struct {
    const char* text;
    const char* rtime;
  } times[] = {{"14.05", "14.05"},  {"15/08/2024 09.30", "9.30"},
               {"15/08/2024", "0"}, {"", "0"},
               {"LATE", "0"},       {"1405", "0"}};
  for (const auto& t : times) EXPECT_EQ(rtime_of(t.text), base::decimal::parse(t.rtime)) << t.text;
}

}  // namespace
}  // namespace vemo::gst
