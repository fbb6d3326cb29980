/*
 * Checks the rules of a purchase-side note's header: the number and date, the boxes checked when
 * left, what a supplier proposes, the purchase type, the place of supply and the check of the
 * lines before saving. The functions under test get a debit_env of session, context, message sink
 * and note, return whether the entry may stand, and send refusals to the sink. Reading the sink
 * with said() also empties it, so each check sees only its own message. The fixture's older notes
 * and locks are what the number and date checks run against.
 */
#include "gst/notes/debit_header.h"

#include <gtest/gtest.h>

#include "gst/menu/cursors.h"
#include "gst/notes/debit_books.h"
#include "gst/purchase/entry.h"
#include "gst/sales/header.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using testing::answering;
using testing::debit_books;

class debit_header : public ::testing::Test {
 protected:
  debit_header() {
    // Four older purchase returns share kind "D".
    for (long long n = 1; n <= 4; ++n)
      b.area("prmst").append({{"im_vr", "D"}, {"im_num", n}, {"im_date", date(2025, 5, 1)}});
    // Both ends of a lock belong to it: 1 April and 30 June are refused, 1 July is free. The
    // second row is there to show that it has no effect.
    b.area("lock").append(
        {{"type", "PV"}, {"lsdate", date(2025, 4, 1)}, {"ledate", date(2025, 6, 30)}});
    b.area("lock").append(
        {{"type", "PV"}, {"lsdate", date(2025, 8, 1)}, {"ledate", date(2025, 8, 31)}});
    // Add mode is the starting point; a test that needs another mode sets it before it calls
    // env().
    note.kind = "D";
    note.addmod = 1;
  }
  // The date handed over is fixed, so the results do not depend on the day the tests run.
  debit_env env() { return {*b.s, b.ctx, msg, note, date(2025, 12, 1)}; }
  // Moves the record pointer of actmst to the party. The supplier's proposal is then read from
  // that record, so this must come before supplier_of.
  void on_party(const char* code) {
    table::area& act = b.area("actmst");
    act.go(ledger::row_of_code(act, "act_code", code));
  }
  debit_books b{"vemo_debit_header"};
  answering msg;
  purchase_note note;
};

TEST_F(debit_header, numbers_and_dates) {
  EXPECT_EQ(next_debit_number(*b.s, "C"), 1);  // a kind without notes
  EXPECT_EQ(next_debit_number(*b.s, "D"), 5);  // after the older returns
  // A day after the year's end is drawn back to 31 March 2026, while a day inside the year is
  // proposed as it is.
  EXPECT_EQ(proposed_debit_date(b.ctx, date(2026, 6, 15)), date(2026, 3, 31));
  EXPECT_EQ(proposed_debit_date(b.ctx, date(2025, 12, 1)), date(2025, 12, 1));
  // Number and date are both checked in each row, but at most one of them fails, so says holds a
  // single message. Its prefix tells a box from an alert. Number 4 is refused in mode 1 because a
  // note has it, and accepted in mode 2, where the note being changed may own it.
  struct {
    int addmod;
    long long num;
    date d;
    bool number, dated;
    const char* says;
  } cases[] = {
      {1, 0, date(2025, 10, 1), false, true, "box:Enter Invoice No."},
      {1, 4, date(2025, 10, 1), false, true, "box:This Sr.No. Already Entered "},
      {2, 4, date(2025, 10, 1), true, true, ""},
      {1, 5, date(2026, 6, 15), true, false, "alert:Date is Out of Financial Year"},
      {1, 5, date(2025, 6, 30), true, false, "alert:This Priod Date is Lock Ask to Administrator"},
      {1, 5, date(2025, 7, 1), true, true, ""},
      {1, 5, date(2025, 8, 15), true, true, ""},  // only the first "PV" row locks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d.dmy() + " " + std::to_string(c.num));
    note.addmod = c.addmod;
    debit_env e = env();
    EXPECT_EQ(debit_number_ok(e, c.num), c.number);
    EXPECT_EQ(debit_date_ok(e, c.d), c.dated);
    EXPECT_EQ(msg.said(), c.says);
  }
  EXPECT_TRUE(debit_locked(*b.s, date(2025, 4, 1)));
  EXPECT_FALSE(debit_locked(*b.s, date(2025, 7, 1)));
}

TEST_F(debit_header, the_boxes_checked_when_left) {
  debit_env e = env();
  const date nd(2025, 10, 10);
  EXPECT_FALSE(debit_bill_cash_ok(e, "X"));
  EXPECT_EQ(msg.said(), "box:Enter B-Bill or C-Cash");
  // Small letters are accepted as well.
  EXPECT_TRUE(debit_bill_cash_ok(e, "c"));
  EXPECT_FALSE(against_bill_date_ok(e, date(2025, 10, 11), nd));
  EXPECT_EQ(msg.said(), "box:Enter Bill No Can not Exceed Debit Note Date");
  // The same day as the note still passes, and so does an empty date below; only a later day is
  // refused.
  EXPECT_TRUE(against_bill_date_ok(e, nd, nd));
  EXPECT_TRUE(against_bill_date_ok(e, {}, nd));
  // Nothing is returned to test, so the message alone shows that the later date was noticed.
  party_note_date(e, date(2025, 10, 11), nd);  // a warning only
  EXPECT_EQ(msg.said(), "box:Party Cr/DR No Can not Exceed Debit Note Date");
  for (const char* v : {"Y", "N", "", " "}) EXPECT_TRUE(debit_oth_col_ok(e, v)) << v;
  EXPECT_FALSE(debit_oth_col_ok(e, "Z"));
  EXPECT_EQ(msg.said(), "box:Enter Y- for yes Or N-No For Other Posting Head ");
}

TEST_F(debit_header, the_supplier_proposes_type_and_place) {
  debit_env e = env();
  EXPECT_FALSE(gst::find_party(*b.s, "12"));  // no code, short name or name: the list opens
  // The type follows the state in the GSTIN unless the account has its own pltype, as PCC does
  // here in place of PCR. The cash account gets the fixed name CASH SALE and may have a name typed
  // over it; its place of supply is still Delhi although its type is PCR.
  struct {
    const char* code;
    const char* pltype;
    const char *name, *type, *pos;
    bool typed;
  } cases[] = {
      {"0100", "", "DELHI SUPPLIER", "PSR", "07-Delhi", false},
      {"0101", "", "MUMBAI SUPPLIER", "PCR", "27-Maharashtra", false},
      {"0101", "PCC", "MUMBAI SUPPLIER", "PCC", "27-Maharashtra", false},
      {"0001", "", "CASH SALE", "PCR", "07-Delhi", true},  // no GSTIN: another state
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.pltype);
    on_party(c.code);
    // Written for each case, also when empty, so that a type left by an earlier case cannot answer
    // for this one. It acts on the record chosen by on_party.
    b.area("actmst").replace({{"pltype", c.pltype}});
    const supplier_fill f = supplier_of(e, "", "", "");
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.sltype, c.type);
    EXPECT_EQ(f.pos, c.pos);
    EXPECT_EQ(f.typed, c.typed);
  }
}

TEST_F(debit_header, purchase_types_and_places_of_supply) {
  const purchase::purchase_type* pcs = purchase::type_of("PCS");
  // The caption is read through this pointer, so the test has to stop here if the type is not
  // found.
  ASSERT_NE(pcs, nullptr);
  EXPECT_STREQ(pcs->caption, "Capital Goods Within State Regd.");
  EXPECT_EQ(purchase::type_of("XYZ"), nullptr);  // the category list opens
  // An empty flag becomes N, while a Y already entered is kept for the types PCC and PSU.
  EXPECT_EQ(reverse_after_type("PCS", ""), "N");
  EXPECT_EQ(reverse_after_type("PCC", "Y"), "Y");
  EXPECT_EQ(reverse_after_type("PSU", "Y"), "Y");
  const std::string own = "07AAACA1234A1Z5";
  // The first two digits of the party's GSTIN are compared with the 07 of the company's own. PCR
  // needs a different state and PSR the same one. A missing GSTIN has its own message for SCR and
  // is no obstacle for the unregistered PSU.
  struct {
    const char *type, *gstin, *says;
  } cases[] = {
      {"PCR", "07AAACD1234E1Z5",
       "You Have Choose Purchase Regd. Out of State  but Party Within State .... Choose Suitable "
       "Purchase Type"},
      {"SCR", "", "You Have Choose Purchase Regd. Out of State  but Party Does't HAve GST No."},
      {"PSR", "27AAACM1111A1Z1",
       "You Have Choose Purchase Regd. Within State but Party Out of State or Not Having GST "
       "No..... Choose Suitable Purchase Type"},
      {"PSR", "07AAACD1234E1Z5", ""},
      {"PCR", "27AAACM1111A1Z1", ""},
      {"PSU", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(debit_type_refusal(c.type, c.gstin, own), c.says) << c.type;
  const std::vector<std::string> states = debit_states();
  ASSERT_EQ(states.size(), 38u);
  EXPECT_EQ(states.front(), "01-Jammu & Kashmir");
  EXPECT_EQ(states.back(), "97-Other Territory");
  EXPECT_NE(std::find(states.begin(), states.end(), "36-Telengana"), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), "38-Ladakh"), states.end());
  EXPECT_EQ(debit_state_row("2"), "");  // the list opens
  // A complete row comes back unchanged; the texts 2 and 25 give an empty answer.
  EXPECT_EQ(debit_state_row("27-Maharashtra"), "27-Maharashtra");
  EXPECT_EQ(debit_state_row("25"), "");
}

TEST_F(debit_header, saving_in_posting_head_mode_wants_every_head) {
  table::area& c = gst::create_purtmp(*b.s, gst::purchase_layout::debit_note);
  // Only the first line has a head. The second has none either but is dropped for its quantity of
  // 0, so the refusal comes from the third.
  c.append({{"id_icode", "0010"}, {"id_qty", decimal(1)}, {"id_pcolcd", "0500"}});
  c.append({{"id_icode", "0011"}, {"id_qty", decimal()}, {"id_pcolcd", ""}});
  c.append({{"id_icode", "0012"}, {"id_qty", decimal(2)}, {"id_pcolcd", ""}});
  debit_env e = env();
  EXPECT_FALSE(debit_lines_ok(e, c, true));
  EXPECT_EQ(msg.said(), "box:Enter All Account Head");
  std::vector<std::string> left;
  // The empty line is removed even though the check as a whole was refused.
  c.scan([&](table::area& a) { left.push_back(base::alltrim(a.text("id_icode"))); });
  EXPECT_EQ(left, (std::vector<std::string>{"0010", "0012"}));  // quantity 0 is gone
  // Without the mode the same lines pass, and the head 0500 on the first one is wiped.
  EXPECT_TRUE(debit_lines_ok(e, c, false));
  c.go_top();
  EXPECT_EQ(base::alltrim(c.text("id_pcolcd")), "");  // heads cleared without the mode
}

}  // namespace
}  // namespace vemo::gst::notes
