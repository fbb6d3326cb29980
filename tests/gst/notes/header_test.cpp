/*
 * Checks the rules for the header of a sale-side note against small books that the fixture fills
 * afresh for each test: number and date, party and credit limit, sale type, place of supply and
 * the bill referred to. The tests call the rule functions directly, without windows, passing a
 * `note_env` that joins the books, the note and a message recorder. `note.addmod` chooses between
 * adding (1) and modifying (2). Refusals and warnings are read back through `msg.said()`, where
 * the prefix "box:" or "alert:" tells the kind of message.
 */
#include "gst/notes/header.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "gst/notes/note_year.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using testing::answering;
using testing::note_year;

class note_header : public ::testing::Test {
 protected:
  note_header() {
    y.account("0001", "CASH");
    // The parties differ in what the rules look at: 0100 has a GSTIN starting with 07, 0101 one
    // starting with 03, 0102 only a state and a sale type, and 0105 a credit limit with an opening
    // balance.
    y.account("0100", "DELHI DEALER", {{"am_gstin", "07AAACD1234E1Z5"}, {"am_state", "Delhi"}});
    y.account("0101", "PUNJAB DEALER", {{"am_gstin", "03AAACL1111A1Z1"}, {"am_state", "Punjab"}});
    y.account("0102", "PUNJAB BUYER", {{"am_state", "Punjab"}, {"am_sltype", "UR"}});
    y.account("0105", "LIMITED PARTY",
              {{"am_crlimit", decimal(1000)},
               {"am_obal", decimal(200)},
               {"am_gstin", "07AAACL5555A1Z1"}});
    // The second value separates registered (G), unregistered (U) and outside India (O); the third
    // separates within the state (S) from central (C). Only GS includes tax.
    y.sale_type("GS", "G", "S", {{"incl_tax", "Y"}});
    y.sale_type("GC", "G", "C");
    y.sale_type("UR", "U", "S");
    y.sale_type("UC", "U", "C");
    y.sale_type("EX", "O", "O");
    // The gap at 7 is deliberate test data: 7 is free and has a note before it, while 10 has none.
    // The "D" note shows that each kind is numbered separately.
    y.note("C", 6, date(2024, 6, 10));
    y.note("C", 8, date(2024, 7, 10));
    y.note("D", 6, date(2024, 9, 10));
    // The order of the two "SV" rows matters to the cases of 15 May and 15 August below.
    y.area("lock").append(
        {{"type", "SV"}, {"lsdate", date(2024, 5, 1)}, {"ledate", date(2024, 5, 31)}});
    y.area("lock").append(
        {{"type", "SV"}, {"lsdate", date(2024, 8, 1)}, {"ledate", date(2024, 8, 31)}});
    y.printset({{"old_sltype", "N"}});
    note.kind = "C";
    note.addmod = 1;
  }
  // The last value stands for today, 1 December 2024, so a note of 5 January 2025 lies within the
  // financial year but draws a warning, and is still taken.
  note_env env() { return {*y.s, y.ctx, msg, note, date(2024, 12, 1)}; }
  // Also leaves actmst standing on the party's row, which `party_ok` depends on, since it is given
  // no code.
  gst::party_facts party(const char* code) {
    table::area& act = y.area("actmst");
    act.go_top();
    while (!act.eof() && base::alltrim(act.text("am_code")) != code) act.skip();
    return gst::party_of(act);
  }
  note_year y{"vemo_note_header"};
  answering msg;
  sale_note note;
};

TEST_F(note_header, number_and_date) {
  // The order check looks at the note numbered one lower. Number 7 is held against note 6 of 10
  // June, so 11 June passes and 9 June fails; number 9 is held against note 8 of 10 July.
  struct {
    int addmod;
    long num;
    date d;
    bool taken;
    const char* said;
  } cases[] = {
      {1, 7, date(2024, 6, 11), true, ""},
      {1, 7, date(2024, 6, 9), false, "alert:Current Bill Date Never Less Then Last Bill Date"},
      {2, 7, date(2024, 6, 9), true, ""},  // modify: the number is fixed, no order check
      {1, 6, date(2024, 1, 1), false, "alert:Date is Out of Financial Year"},
      {1, 6, date(2025, 4, 1), false, "alert:Date is Out of Financial Year"},
      {1, 9, date(2024, 5, 15), false, "alert:Data Lock for This Period"},
      {1, 9, date(2024, 8, 15), true, ""},  // a second "SV" row locks nothing
      {1, 9, date(2024, 7, 9), false, "alert:Current Bill Date Never Less Then Last Bill Date"},
      {1, 10, date(2024, 7, 1), true, ""},  // note 9 does not exist: no order check
      {1, 1, date(2024, 4, 2), true, ""},
      {1, 9, date(2025, 1, 5), true, "alert:Invoice Date Greater Than Current Computer Date"},
  };
  for (const auto& c : cases) {
    note.addmod = c.addmod;
    auto e = env();
    EXPECT_EQ(date_ok(e, c.d, c.num), c.taken) << c.num << " " << c.d.dmy();
    EXPECT_EQ(msg.said(), c.said) << c.num << " " << c.d.dmy();
  }
  note.addmod = 1;
  auto e = env();
  EXPECT_FALSE(number_ok(e, 6));
  EXPECT_EQ(msg.said(), "box:Credit Note. Already Exist");
  EXPECT_FALSE(number_ok(e, 0));
  EXPECT_EQ(msg.said(), "box:Enter Credit Note No.");
  EXPECT_TRUE(number_ok(e, 7));
  // The next number is the highest of the kind plus one, so the gap at 7 is not filled: 6 and 8
  // give 9. A kind without notes starts at 1.
  EXPECT_EQ(next_note_number(*y.s, "C"), 9);
  EXPECT_EQ(next_note_number(*y.s, "D"), 7);
  EXPECT_EQ(next_note_number(*y.s, "X"), 1);
  EXPECT_TRUE(bill_cash_ok(e, "c"));
  EXPECT_FALSE(bill_cash_ok(e, "X"));
  EXPECT_EQ(msg.said(), "box:Enter B-Bill or C-Cash-Memo");
}

TEST_F(note_header, party_credit_limit_cash_and_place_of_supply) {
  // Party 0105 owes 200 opening + 900 debit - 50 credit = 1050, which is over its limit of 1000.
  y.leg("0105", "D", "900");
  y.leg("0105", "C", "50");
  y.leg("0100", "D", "99999");
  struct {
    int addmod;
    const char* code;
    const char* typed;
    bool taken;
    const char* name;
    const char* pos;
    const char* said;
  } cases[] = {
      {1, "0105", "", false, "LIMITED PARTY", "07-Delhi",
       "box:Credit Limit Over of Rs. 1000.00  As Current Lgr.Bal 1050.00"},
      {2, "0105", "", true, "LIMITED PARTY", "07-Delhi", ""},  // modify: no limit check
      {1, "0100", "", true, "DELHI DEALER", "07-Delhi", ""},   // no limit: any balance
      {1, "0101", "", true, "PUNJAB DEALER", "03-Punjab", ""},
      {1, "0001", "", true, "CASH SALE", "", ""},
      {1, "0001", "RAM LAL", true, "RAM LAL", "", ""},
  };
  for (const auto& c : cases) {
    note.addmod = c.addmod;
    // Called for its effect on the position in actmst; the facts it returns are not needed.
    party(c.code);
    auto e = env();
    party_fill out;
    EXPECT_EQ(party_ok(e, c.typed, "GS", "", out), c.taken) << c.code;
    EXPECT_EQ(out.name, c.name) << c.code;
    EXPECT_EQ(out.pos, c.pos) << c.code;
    EXPECT_EQ(out.typed, std::string(c.code) == "0001") << c.code;
    EXPECT_EQ(out.incl, "Y") << c.code;
    EXPECT_EQ(msg.said(), c.said) << c.code;
  }
  // With old_sltype a new note takes the party's sale type.
  y.printset({{"old_sltype", "Y"}});
  party("0102");
  auto e = env();
  party_fill out;
  EXPECT_TRUE(party_ok(e, "", "GS", "", out));
  // The party's own UR replaces the GS passed in, and as UR has no incl_tax, `incl` comes back
  // empty.
  EXPECT_EQ(out.sltype, "UR");
  EXPECT_EQ(out.incl, "");
  EXPECT_EQ(out.pos, "");
  table::area& act = y.area("actmst");
  act.go_top();
  while (base::alltrim(act.text("am_code")) != "0105") act.skip();
  // The balance worked out for the limit is also expected in the account row, with its side in
  // am_cldc.
  EXPECT_EQ(act.number("am_clbal"), decimal::parse("1050"));
  EXPECT_EQ(base::alltrim(act.text("am_cldc")), "DR");
}

TEST_F(note_header, sale_types_and_place_of_supply) {
  auto codes = [&](const char* code) {
    std::string out;
    for (const auto& t : offered_types(*y.s, party(code), y.ctx.company.org_gstin))
      out += (out.empty() ? "" : " ") + t.code;
    return out;
  };
  EXPECT_EQ(codes("0100"), "GS");  // GSTIN of the company's state: registered, within
  EXPECT_EQ(codes("0101"), "GC");
  // Without a GSTIN nothing narrows the choice, so all five types are offered. Being offered is
  // not being accepted: `type_ok` below still refuses GS for this party.
  EXPECT_EQ(codes("0102"), "GS GC UR UC EX");
  // The code must be one of the fixture's types, as the result is dereferenced at once.
  auto type = [&](const char* code) { return *gst::find_sale_type(*y.s, code); };
  struct {
    const char* party;
    const char* type;
    const char* said;  // empty: taken
  } checks[] = {
      {"0102", "GS", "Enter GSTIN of Party As You Choose Type for Regd. Dealer"},
      {"0100", "UR", "Party Has GSTIN As You Choose Type for Un-Regd. Dealer"},
      {"0101", "GS", "Please Select Regd.Dealer Within State As you Select Within Regd. Type"},
      {"0100", "GC", "Please Select Regd.Dealer Central As you Select Regd.Central Type"},
      {"0102", "EX", ""},  // outside India: no check
      {"0100", "EX", ""},
      {"0102", "UR", ""},
  };
  for (const auto& c : checks) {
    auto e = env();
    EXPECT_EQ(type_ok(e, type(c.type), party(c.party)), std::string(c.said).empty()) << c.type;
    EXPECT_EQ(msg.said(), std::string(c.said).empty() ? "" : std::string("box:") + c.said);
  }
  struct {
    const char* type;
    const char* pos;
    bool taken;
  } places[] = {{"GS", "07-Delhi", true},
                {"GC", "07-Delhi", false},
                {"GC", "03-Punjab", true},
                {"GS", "03-Punjab", false},
                {"EX", "07-Delhi", true}};
  // A within-state type needs the company's own state code, 07, and a central type needs another
  // one; EX takes either.
  for (const auto& p : places) {
    auto e = env();
    EXPECT_EQ(pos_ok(e, type(p.type), p.pos), p.taken) << p.type << " " << p.pos;
    // Takes the message without comparing it, so that it can't turn up in a later check.
    msg.said();
  }
  auto e = env();
  EXPECT_EQ(pos_after_type(e, party("0102"), ""), "03-Punjab");  // from am_state
  EXPECT_EQ(pos_after_type(e, party("0001"), ""), "07-Delhi");   // the company's own
  EXPECT_EQ(pos_after_type(e, party("0101"), ""), "03-Punjab");
  note.addmod = 2;
  // When modifying, a place already on the note wins over the party's state.
  EXPECT_EQ(pos_after_type(e, party("0102"), "09-Uttar Pradesh"), "09-Uttar Pradesh");
}

TEST_F(note_header, against_bill_list_reference_and_date) {
  y.bill("G", 125, date(2024, 6, 1), {{"im_ccode", "0100"}, {"im_net_amt", decimal(1180)}});
  y.bill("U", 3, date(2019, 3, 31), {{"im_ccode", "0100"}, {"im_sr", "A"}});
  y.bill("G", 126, date(2024, 6, 2), {{"im_ccode", "0101"}});
  y.bill("B", 4, date(2019, 4, 1), {{"im_ccode", "0100"}});
  const std::vector<party_bill> bills = party_bills(*y.s, "0100");
  // Four bills exist, but G126 belongs to party 0101 and is left out.
  ASSERT_EQ(bills.size(), 3u);
  EXPECT_EQ(bills[0].shown, "G125        | 01/06/2024  |      1180.00");
  EXPECT_EQ(bill_reference(bills[0], "2024-2025"), "G125/2024-2025");
  EXPECT_EQ(bill_reference(bills[1], "2024-2025"), "UA3");  // 31/03/2019: no year
  EXPECT_EQ(bill_reference(bills[2], "2024-2025"), "B4/2024-2025");
  auto e = env();
  // An empty bill date passes, and so does the note's own day; only a later day is refused.
  EXPECT_TRUE(bill_date_ok(e, date(), date(2024, 6, 1)));
  EXPECT_TRUE(bill_date_ok(e, date(2024, 6, 1), date(2024, 6, 1)));
  EXPECT_FALSE(bill_date_ok(e, date(2024, 6, 2), date(2024, 6, 1)));
  EXPECT_EQ(msg.said(), "box:Enter Bill No Can not Exceed Credit Note Date");
}

}  // namespace
}  // namespace vemo::gst::notes
