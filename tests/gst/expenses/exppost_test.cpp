// The posting of inward expense bills, row by row: the legs, the header, the
// bill's row and the account master's columns, on save, edit and delete, and
// each refusal before the first write.
#include "gst/expenses/exppost.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "gst/expenses/expense_books.h"
#include "ledger/rows.h"
#include "runtime/scripted_messages.h"

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;
using base::date;

// "ACODE DC AMT TCT LC HSN GSTRT GSTAMT" of each leg in table order, and
// checks that every leg carries the tag, the serial and the bill's columns.
std::vector<std::string> legs(table::session& s, long sno = 1) {
  // The rows come from live(), and their order is kept, so a caller can compare the whole voucher
  // and the sequence of its legs at once.
  std::vector<std::string> out;
  for (auto& r : live(s, "vou_trn")) {
    // The serial is compared as table text with two decimals: serial 1 is looked for as "1.00".
    // Legs of other bills are passed over, so a test may hold several bills and ask for one of
    // them.
    if (r["VOU_ANO"] != decimal(static_cast<long long>(sno)).str(2)) continue;
    EXPECT_EQ(r["VOU_SPTAG"], "GX");
    out.push_back(r["VOU_TYPE"] + " " + r["VOU_NO"] + " " + r["VOU_ACODE"] + " " + r["VOU_DC"] +
                  " " + r["VOU_AMT"] + " " + r["VOU_TCT"] + " " + r["VOU_LC"] + " " + r["VOU_HSN"] +
                  " " + r["VOU_GSTRT"] + " " + r["VOU_GSTAMT"]);
  }
  return out;
}

// The session is opened from the books, so books must stay declared before s. Each test gets a
// fresh fixture, and m keeps the alerts of all its saves in the order they were raised.
struct posting_test : ::testing::Test {
  expense_books books{"gx_post"};
  std::unique_ptr<table::session> s = books.session();
  runtime::scripted_messages m;

  // The serial passed here is the one a form would show. On an add the bill may be stored under
  // another, so a test that needs the real serial reads it from the returned saved_bill.
  saved_bill save(const table::row& b, save_mode mode = save_mode::add, long sno = 1) {
    return save_bill(*s, books.ctx, m, mode, sno, b);
  }
  // Catches only refusals that save_bill throws, and hands back their text. A refusal told by an
  // alert comes back as saved == false without a throw and gives "" here, so such cases are
  // checked through saved and m.alerts() instead.
  std::string refused(const table::row& b) {
    try {
      save(b);
    } catch (const base::failure& e) {
      return e.what();
    }
    return "";
  }
  // Looks at the legs, the header and the bill's row, since a refusal after any one of these
  // writes would leave a voucher without its bill or a bill without its voucher.
  void nothing_written() {
    EXPECT_TRUE(live(*s, "vou_trn").empty());
    EXPECT_TRUE(live(*s, "vou_mst").empty());
    EXPECT_TRUE(live(*s, "gstexp").empty());
  }
};

// The taxable 1000.00 at 18 % gives 180.00 of GST, split into two legs of 90.00. The debits 1000 +
// 90 + 90 equal the party's credit of 1180.00. Only the expense leg shows the rate and the GST
// amount.
TEST_F(posting_test, the_credit_bill_a123_makes_a_journal_of_four_legs) {
  const saved_bill r = save(a123());
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(r.sno, 1);
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"JV 1.00 0200 D 1000.00 T S 997212 18.00 180.00",
                                                "JV 1.00 0301 D 90.00 T S 997212 0.00 0.00",
                                                "JV 1.00 0302 D 90.00 T S 997212 0.00 0.00",
                                                "JV 1.00 0123 C 1180.00 T S 997212 0.00 0.00"}));
  // The voucher is dated by the entry date, 07/06/2024, while the description quotes the invoice's
  // own date, 05/06/2024. All four legs share these columns.
  auto rows = live(*s, "vou_trn");
  for (auto& l : rows) {
    EXPECT_EQ(l["VOU_DESC"], "BILL NO. A-123 DT. 05/06/2024");
    EXPECT_EQ(l["VOU_DATE"], "07/06/2024");
    EXPECT_EQ(l["VOU_BNO"], "A-123");
    EXPECT_EQ(l["VOU_POS"], "09-Uttar Pradesh");
    EXPECT_EQ(l["VOU_ITCYN"], "N");
    EXPECT_EQ(l["VOU_ITCDT"], "");
  }
  // Rows are taken by their place in the voucher: 0 is the expense leg, 1 the first tax leg and 3
  // the party's leg. Only the expense leg carries the supplier in VOU_SUPP.
  EXPECT_EQ(rows[0]["VOU_BDT"], "05/06/2024");
  EXPECT_EQ(rows[0]["VOU_SUPP"], "0123");
  EXPECT_EQ(rows[1]["VOU_BDT"], "") << "a tax leg carries no bill date";
  EXPECT_EQ(rows[3]["VOU_SUPP"], "");
  auto head = live(*s, "vou_mst");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0]["VM_TYPE"] + " " + head[0]["VM_NO"] + " " + head[0]["VM_DATE"],
            "JV 1.00 07/06/2024");
  auto gx = live(*s, "gstexp");
  ASSERT_EQ(gx.size(), 1u);
  EXPECT_EQ(gx[0]["GX_SNO"], "1.00");
  EXPECT_EQ(gx[0]["GX_INV"], "A-123");
  EXPECT_EQ(gx[0]["GX_NETAMT"], "1180.00");
  EXPECT_EQ(gx[0]["GST_AMT"], "180.00");
  EXPECT_EQ(gx[0]["GX_DESC1"], "");
  // Posting also writes the line's HSN, rate and LC back to the expense account. Balances are
  // signed, debit positive and credit negative, hence -1180.00 for the party.
  for (auto& a : live(*s, "actmst")) {
    if (a["AM_CODE"] == "0200") {
      EXPECT_EQ(a["AM_HSN"] + " " + a["AM_GSTRT"] + " " + a["AM_LC"], "997212 18.00 S");
      EXPECT_EQ(a["AM_CLBAL"], "1000.00") << "the balances are brought up to date";
    }
    if (a["AM_CODE"] == "0123") {
      EXPECT_EQ(a["AM_CLBAL"], "-1180.00");
    }
  }
  EXPECT_TRUE(m.alerts().empty());
}

TEST_F(posting_test, a_cash_bill_credits_0001) {
  table::row b = a123();
  b["GX_BC"] = value("C");
  b["GX_INVDT"] = value(date(2024, 6, 7));
  ASSERT_TRUE(save(b).saved);
  // Against the credit bill three things change together: the voucher type is CV, VOU_TCT is C,
  // and the credit goes to 0001 though the bill still names its party. The tax split stays the
  // same.
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"CV 1.00 0200 D 1000.00 C S 997212 18.00 180.00",
                                                "CV 1.00 0301 D 90.00 C S 997212 0.00 0.00",
                                                "CV 1.00 0302 D 90.00 C S 997212 0.00 0.00",
                                                "CV 1.00 0001 C 1180.00 C S 997212 0.00 0.00"}));
  // A cash memo's description leaves out the date that a credit bill's description has.
  for (auto& l : live(*s, "vou_trn")) EXPECT_EQ(l["VOU_DESC"], "CM NO. A-123");
  EXPECT_EQ(live(*s, "vou_mst")[0]["VM_TYPE"], "CV");
}

TEST_F(posting_test, an_inter_state_bill_has_one_igst_leg) {
  table::row b = a123();
  // The place of supply alone decides the split: with 07 in place of 09 the whole 180.00 goes to
  // the single account 0303, and LC turns from S to C on each leg and in the account master.
  b["GX_POS"] = value("07-Delhi");
  ASSERT_TRUE(save(b).saved);
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"JV 1.00 0200 D 1000.00 T C 997212 18.00 180.00",
                                                "JV 1.00 0303 D 180.00 T C 997212 0.00 0.00",
                                                "JV 1.00 0123 C 1180.00 T C 997212 0.00 0.00"}));
  for (auto& a : live(*s, "actmst")) {
    if (a["AM_CODE"] == "0200") {
      EXPECT_EQ(a["AM_LC"], "C");
    }
  }
}

// The lines add up to 1180.00. A net of 1181 needs a debit of 1.00 to balance the larger credit,
// and 1179 a credit of 1.00. A difference of exactly 1.00 is still accepted either way.
TEST_F(posting_test, the_round_off_either_way_and_a_paisa_too_far) {
  struct {
    const char* net;
    std::string leg;
  } cases[] = {{"1181", "JV 1.00 0400 D 1.00 T  997212 18.00 180.00"},
               {"1179", "JV 1.00 0400 C 1.00 T  997212 18.00 180.00"}};
  // The second bill is stored as serial 2 although save() passes 1, so the serial is taken from
  // the result to find its legs.
  long sno = 0;
  for (const auto& c : cases) {
    table::row b = a123();
    b["GX_NETAMT"] = value(xd(c.net));
    // The net amount doubles as the invoice number, because a second bill with the same number and
    // party would be refused as already entered.
    b["GX_INV"] = value(c.net);
    const saved_bill r = save(b);
    ASSERT_TRUE(r.saved);
    sno = r.sno;
    const auto l = legs(*s, sno);
    ASSERT_EQ(l.size(), 5u);
    // Four characters from position 3 are the voucher number, so "JV 1.00 0400" becomes "JV 2.00
    // 0400" for the second bill. The round-off leg comes last, after the party's leg, and its LC
    // is blank, which shows as two spaces.
    EXPECT_EQ(l.back(), std::string(c.leg).replace(3, 4, std::to_string(sno) + ".00")) << c.net;
    EXPECT_EQ(l[3], "JV " + std::to_string(sno) + ".00 0123 C " + xd(c.net).str(2) +
                        " T S 997212 0.00 0.00");
  }
  auto rows = live(*s, "vou_trn");
  // Like the expense leg, the round-off leg carries the bill date and the supplier, unlike the tax
  // and party legs.
  EXPECT_EQ(rows.back()["VOU_BDT"], "05/06/2024");
  EXPECT_EQ(rows.back()["VOU_SUPP"], "0123");
  table::row b = a123();
  b["GX_NETAMT"] = value(xd("1178.99"));
  b["GX_INV"] = value("X");
  // 1180.00 less 1178.99 is 1.01, one paisa over the limit. This refusal is an alert and a false
  // result, not an exception, and the table keeps the two earlier bills.
  EXPECT_FALSE(save(b).saved);
  EXPECT_EQ(m.alerts().back(), no_match);
  EXPECT_EQ(live(*s, "gstexp").size(), 2u);
}

TEST_F(posting_test, rate_0_gives_no_tax_leg) {
  table::row b = a123();
  b["GX_GSTRT"] = value(decimal(0));
  b["GST_AMT"] = value(decimal(0));
  b["GX_NETAMT"] = value(xd("1000"));
  ASSERT_TRUE(save(b).saved);
  // Tax legs are left out rather than written with 0.00, so the voucher has two legs. A zero rate
  // with zero GST is consistent and raises no warning.
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"JV 1.00 0200 D 1000.00 T S 997212 0.00 0.00",
                                                "JV 1.00 0123 C 1000.00 T S 997212 0.00 0.00"}));
  EXPECT_TRUE(m.alerts().empty());
}

TEST_F(posting_test, the_cess_on_line_4s_hsn_and_an_empty_line_2) {
  table::row b = a123();
  set_line(b, 2, "0201", "9987", "18", "0", "0");  // named, without a taxable value
  set_line(b, 4, "0202", "9964", "5", "200", "10");
  b["ADDL_CESS"] = value(xd("50"));
  b["GX_NETAMT"] = value(xd("1440"));
  ASSERT_TRUE(save(b).saved);
  EXPECT_EQ(
      legs(*s),
      (std::vector<std::string>{
          "JV 1.00 0200 D 1000.00 T S 997212 18.00 180.00",
          "JV 1.00 0301 D 90.00 T S 997212 0.00 0.00", "JV 1.00 0302 D 90.00 T S 997212 0.00 0.00",
          "JV 1.00 0202 D 200.00 T S 9964 5.00 10.00", "JV 1.00 0305 D 5.00 T S 9964 0.00 0.00",
          "JV 1.00 0306 D 5.00 T S 9964 0.00 0.00", "JV 1.00 0309 D 50.00 T S 9964 0.00 0.00",
          "JV 1.00 0123 C 1440.00 T S 997212 0.00 0.00"}));
}

TEST_F(posting_test, a_cess_without_line_4_and_odd_paise_within_the_state) {
  table::row b = a123();
  b["GST_AMT"] = value(xd("180.01"));
  b["ADDL_CESS"] = value(xd("50"));
  b["GX_NETAMT"] = value(xd("1230.01"));
  ASSERT_TRUE(save(b).saved);
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"JV 1.00 0200 D 1000.00 T S 997212 18.00 180.01",
                                                "JV 1.00 0301 D 90.01 T S 997212 0.00 0.00",
                                                "JV 1.00 0302 D 90.00 T S 997212 0.00 0.00",
                                                "JV 1.00 0309 D 50.00 T S  0.00 0.00",
                                                "JV 1.00 0123 C 1230.01 T S 997212 0.00 0.00"}));
}

TEST_F(posting_test, a_rate_without_gst_is_told_and_saved) {
  table::row b = a123();
  b["GST_AMT"] = value(decimal(0));
  b["GX_NETAMT"] = value(xd("1000"));
  ASSERT_TRUE(save(b).saved);
  // Exactly one alert is expected, and it does not stop the save. The expense leg keeps the rate
  // of 18.00 beside a GST amount of 0.00, and no tax leg is written.
  EXPECT_EQ(m.alerts(), (std::vector<std::string>{gst_warning}));
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"JV 1.00 0200 D 1000.00 T S 997212 18.00 0.00",
                                                "JV 1.00 0123 C 1000.00 T S 997212 0.00 0.00"}));
}

TEST_F(posting_test, an_edit_from_credit_to_cash_replaces_the_voucher) {
  // Another voucher of the day, after the bill's: the edited bill takes the next number.
  ASSERT_TRUE(save(a123()).saved);
  table::row other = a123();
  other["GX_INV"] = value("B-1");
  other["GX_DATE"] = value(date(2024, 6, 7));
  ASSERT_TRUE(save(other).saved);
  table::row b = a123();
  b["GX_BC"] = value("C");
  const saved_bill r = save(b, save_mode::edit, 1);
  ASSERT_TRUE(r.saved);
  EXPECT_EQ(r.sno, 1);
  // Journal and cash vouchers share one run of numbers: JV 2 is taken by the other bill, so the
  // edited bill becomes CV 3 and not CV 1.
  EXPECT_EQ(legs(*s), (std::vector<std::string>{"CV 3.00 0200 D 1000.00 C S 997212 18.00 180.00",
                                                "CV 3.00 0301 D 90.00 C S 997212 0.00 0.00",
                                                "CV 3.00 0302 D 90.00 C S 997212 0.00 0.00",
                                                "CV 3.00 0001 C 1180.00 C S 997212 0.00 0.00"}));
  std::vector<std::string> heads;
  for (auto& h : live(*s, "vou_mst")) heads.push_back(h["VM_TYPE"] + " " + h["VM_NO"]);
  // The header of JV 1 must go with its legs, and the freed number is not filled again.
  EXPECT_EQ(heads, (std::vector<std::string>{"JV 2.00", "CV 3.00"}));
  auto gx = live(*s, "gstexp");
  // The edit rewrites the bill's row in place: there are still two rows, and the first keeps
  // serial 1.
  ASSERT_EQ(gx.size(), 2u);
  EXPECT_EQ(gx[0]["GX_BC"], "C");
  EXPECT_EQ(gx[0]["GX_SNO"], "1.00");
  // Edited again on its own date as the day's last: it keeps its number.
  b["GX_NETAMT"] = value(xd("1181"));
  // The net of 1181 adds a round-off leg, so five legs show that the voucher was really written
  // anew although its number stayed.
  ASSERT_TRUE(save(b, save_mode::edit, 1).saved);
  EXPECT_EQ(legs(*s).front().substr(0, 7), "CV 3.00");
  EXPECT_EQ(legs(*s).size(), 5u);
}

TEST_F(posting_test, delete_removes_voucher_and_row_and_a_gone_voucher_leaves_the_row_alone) {
  ASSERT_TRUE(save(a123()).saved);
  table::row two = a123();
  two["GX_INV"] = value("B-2");
  ASSERT_TRUE(save(two).saved);
  // Bill 1 goes with its legs, its header and its row, while bill 2 keeps all four legs. The
  // serial is what tells the two apart, as the other columns of their legs are nearly alike.
  delete_bill(*s, books.ctx, 1);
  EXPECT_TRUE(legs(*s, 1).empty());
  EXPECT_EQ(legs(*s, 2).size(), 4u);
  EXPECT_EQ(live(*s, "vou_mst").size(), 1u);
  ASSERT_EQ(live(*s, "gstexp").size(), 1u);
  // Bill 2's voucher removed by another way: the delete takes the row alone.
  {
    table::area& v = s->use("vou_trn", "gone");
    // Record numbers start at 1 and still count deleted rows, so those of bill 1 are met again
    // here and skipped.
    for (uint32_t r = 1; r <= v.reccount(); ++r) {
      v.go(r);
      if (!v.deleted()) v.delete_row();
    }
    s->close("gone");
  }
  // Only the legs of bill 2 were removed, so its header is still in vou_mst. The delete finds no
  // legs to lead it there and takes away the bill's row alone.
  delete_bill(*s, books.ctx, 2);
  EXPECT_TRUE(live(*s, "gstexp").empty());
  EXPECT_EQ(live(*s, "vou_mst").size(), 1u) << "nothing else is removed";
  // The last serial can be given again.
  EXPECT_EQ(save(a123()).sno, 1);
  // A serial with no row is an error and not a silent success.
  EXPECT_THROW(delete_bill(*s, books.ctx, 7), base::failure);
}

TEST_F(posting_test, a_voucher_re_dated_in_the_books_is_still_the_bills_on_edit_and_delete) {
  // Both passes run on the same session and tables. Each must end with no bill left, or the next
  // save of the same invoice number and party would be refused as a duplicate.
  for (const bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "delete" : "modify");
    ASSERT_TRUE(save(a123()).saved);
    // The voucher moved to another date (and the header with it), as the voucher entry does.
    for (const char* t : {"vou_trn", "vou_mst"}) {
      // Legs and header keep their dates in different columns, and both must move or they would no
      // longer agree. Rows deleted by the earlier pass are skipped.
      table::area& a = s->use(t, "redate");
      const char* col = std::string(t) == "vou_trn" ? "vou_date" : "vm_date";
      for (uint32_t r = 1; r <= a.reccount(); ++r) {
        a.go(r);
        if (!a.deleted()) a.replace(col, value(date(2024, 7, 1)));
      }
      s->close("redate");
    }
    if (erase) {
      // The bill still says 07/06/2024 while its voucher stands at 01/07/2024, so a lookup by the
      // bill's date would miss it and leave the legs and header behind.
      delete_bill(*s, books.ctx, 1);
      EXPECT_TRUE(legs(*s, 1).empty());
      EXPECT_TRUE(live(*s, "vou_mst").empty());
      EXPECT_TRUE(live(*s, "gstexp").empty());
    } else {
      ASSERT_TRUE(save(a123(), save_mode::edit, 1).saved);
      EXPECT_EQ(legs(*s, 1).size(), 4u);
      EXPECT_EQ(live(*s, "vou_mst").size(), 1u);
      // An edit posts by the bill's own date, so the change made in the books does not outlive it.
      for (auto& r : live(*s, "vou_trn")) EXPECT_EQ(r["VOU_DATE"], "07/06/2024");
      delete_bill(*s, books.ctx, 1);
      EXPECT_TRUE(live(*s, "vou_trn").empty());
      EXPECT_TRUE(live(*s, "vou_mst").empty());
    }
  }
}

TEST_F(posting_test, a_12_character_invoice_number) {
  table::row b = a123();
  b["GX_INV"] = value("ABCDEFGHIJ12");
  ASSERT_TRUE(save(b).saved);
  for (auto& l : live(*s, "vou_trn")) {
    // VOU_BNO keeps the first ten characters, and two invoice numbers can therefore look alike
    // there. The description and the bill's own row hold all twelve.
    EXPECT_EQ(l["VOU_BNO"], "ABCDEFGHIJ");
    EXPECT_EQ(l["VOU_DESC"], "BILL NO. ABCDEFGHIJ12 DT. 05/06/2024");
  }
  EXPECT_EQ(live(*s, "gstexp")[0]["GX_INV"], "ABCDEFGHIJ12");
}

TEST_F(posting_test, the_serial_and_the_duplicate_are_drawn_again_under_the_lock) {
  ASSERT_TRUE(save(a123()).saved);
  // Shown as serial 1 while another saved it: saved as 2; the same number and party refused.
  table::row b = a123();
  b["GX_INV"] = value("C-9");
  EXPECT_EQ(save(b, save_mode::add, 1).sno, 2);
  // This refusal is thrown, so it is read through refused(). The count of two shows that the first
  // bill and C-9 are kept and no third row was added.
  EXPECT_EQ(refused(a123()), bill_entered);
  EXPECT_EQ(live(*s, "gstexp").size(), 2u);
}

TEST_F(posting_test, each_mended_refusal_writes_nothing) {
  // Removes each setup row that names a cess account. The rows are changed through a separate
  // alias, which is closed again before the bill is saved.
  auto no_cess_row = [this] {
    table::area& v = s->use("vatsetup", "nocess");
    for (uint32_t r = 1; r <= v.reccount(); ++r) {
      v.go(r);
      if (!v.text("v_agstcd").empty()) v.delete_row();
    }
    s->close("nocess");
  };
  // Blanks the round-off account in the first row of setup2.
  auto no_ro_ac = [this] {
    table::area& st = s->use("setup2", "noro");
    st.go_top();
    st.replace({{"ro_ac", value("")}});
    s->close("noro");
  };
  // The change alters the bill and the setup alters the books. Setup changes stay in force for the
  // later cases, so a case that depends on a cess row or on ro_ac has to come before the one that
  // removes it.
  struct {
    const char* what;
    std::function<void(table::row&)> change;
    std::function<void()> setup;
    std::string message;
  } cases[] = {
      {"no GTR row of 12 %",
       [](table::row& b) {
         // 12 % of 1000 is 120, and the net is set to 1120 so that the totals agree. The missing
         // rate row is then the only thing left to refuse.
         b["GX_GSTRT"] = value(xd("12"));
         b["GST_AMT"] = value(xd("120"));
         b["GX_NETAMT"] = value(xd("1120"));
       },
       {},
       "The bill was not saved: the GST setup has no purchase row GTR of 12 %."},
      {"no GTC row of 12 %",
       [](table::row& b) {
         // The other place of supply makes the posting look for a GTC row where the case before
         // looked for GTR.
         b["GX_POS"] = value("07-Delhi");
         b["GX_GSTRT"] = value(xd("12"));
         b["GST_AMT"] = value(xd("120"));
         b["GX_NETAMT"] = value(xd("1120"));
       },
       {},
       "The bill was not saved: the GST setup has no purchase row GTC of 12 %."},
      {"a cess without a cess row",
       [](table::row& b) {
         // 1180 + 50 = 1230 keeps the totals in agreement, so the refusal comes from the cess
         // account.
         b["ADDL_CESS"] = value(xd("50"));
         b["GX_NETAMT"] = value(xd("1230"));
       },
       no_cess_row,
       "The bill was not saved: the GST setup has no purchase row with a cess account."},
      {"a round-off without ro_ac", [](table::row& b) { b["GX_NETAMT"] = value(xd("1181")); },
       no_ro_ac, "The bill was not saved: no round-off account is set (Click R/off A/c Setup)."},
      {"an expense account not in the master",
       [](table::row& b) { b["GX_EXPAC"] = value("0999"); },
       {},
       "The bill was not saved: the account 0999 is not in the account master."},
  };
  for (const auto& c : cases) {
    // An empty std::function throws when called, so cases without a setup are tested first.
    if (c.setup) c.setup();
    table::row b = a123();
    c.change(b);
    EXPECT_EQ(refused(b), c.message) << c.what;
    // Checked after each case and not once at the end, so a stray write is reported beside the
    // case that made it.
    nothing_written();
  }
  table::row late = a123();
  // The year ends on 31/03/2025, so this is the first day outside it. This refusal and the next
  // come as alerts.
  late["GX_DATE"] = value(date(2025, 4, 1));
  EXPECT_FALSE(save(late).saved);
  EXPECT_EQ(m.alerts().back(), date_out);
  table::row gst_alone = a123();
  // The line has 18 of GST on a taxable value of 0. The net of 1180 + 18 = 1198 agrees with the
  // totals, so only the missing taxable value is left to object to.
  set_line(gst_alone, 2, "0201", "99", "18", "0", "18");
  gst_alone["GX_NETAMT"] = value(xd("1198"));
  EXPECT_FALSE(save(gst_alone).saved);
  EXPECT_EQ(m.alerts().back(), "Enter Taxable Amount");
  nothing_written();
}

}  // namespace
}  // namespace vemo::gst::expenses

namespace vemo::gst::expenses {
namespace {

using namespace vemo::testing;

TEST(expense_table, a_gstexp_short_of_a_column_refuses_the_bill_whole) {
  expense_books books("gx_short", false);
  table::dbf_store::create(table::disk(), (books.year / "gstexp.dbf").string(),
                           data::layout({{"gx_sno", 'N', 5},
                                         {"gx_date", 'D'},
                                         {"gx_inv", 'C', 16},
                                         {"gx_pname", 'C', 60},
                                         {"gx_netamt", 'N', 12, 2}}),
                           table::table_format::older);
  // Opened only after the narrow gstexp is on disk, so the session works with that table.
  auto s = books.session();
  runtime::scripted_messages m;
  try {
    save_bill(*s, books.ctx, m, save_mode::add, 1, a123());
    ADD_FAILURE() << "saved";
  } catch (const base::failure& e) {
    EXPECT_EQ(std::string(e.what()), "The bill was not saved: gstexp has no column GX_INVDT.");
  }
  EXPECT_TRUE(live(*s, "gstexp").empty());
  // The columns have to be checked before the first leg is written. Otherwise the ledger would
  // keep a voucher whose bill could not be stored.
  EXPECT_TRUE(live(*s, "vou_trn").empty());
}

}  // namespace
}  // namespace vemo::gst::expenses
