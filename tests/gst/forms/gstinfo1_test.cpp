/*
 * Opens the gstinfo1 form on small hand-built tables and checks its totals, defaults, warnings,
 * saves and exits. The fixture fills a session with bill lines, stored bills, accounts and
 * settings; a test adjusts these and the shared sale_bill, then calls open(), which builds the
 * form from them. Saving runs through a registered posting routine that counts its calls and notes
 * the net amount, so a save can be told from a refusal. Opening totals and defaults are worked out
 * while the form is built, so lines and settings must be in place before open(), and answers to
 * message boxes must be queued before the step that raises them.
 */
#include "gst/sales/forms/gstinfo1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../sale_tables.h"
#include "base/failure.h"
#include "base/text.h"
#include "gst/names.h"
#include "gst/sales/forms/farmar.h"
#include "platform/forms/choice_list.h"
#include "setup/names.h"
#include "support/harness.h"
#include "ui_farmar.h"
#include "ui_gstinfo1.h"

namespace vemo::gst {
namespace {

using base::decimal;
using table::value;
using vemo::testing::dec;
using vemo::testing::when_modal;

// Shared setting for the tests: a new GST bill for account 0002 with no lines yet. Tables and bill
// live as long as one test, so a change made by a test does not reach the next one, but it does
// reach later loop rounds of the same test.
class gstinfo1_test : public vemo::testing::harness {
 protected:
  // Builds the tables before any form exists, because the form looks them up by name in the
  // session. The column names, types and widths are part of the setting: a test can only fill a
  // column that is declared here.
  gstinfo1_test() {
    lines = &vemo::testing::tmpbill(ses);
    bm = &vemo::testing::make_table(
        ses, "billmst",
        {{"im_vr", 'C', 1, 0},      {"im_num", 'N', 5, 0},      {"im_ccode", 'C', 4, 0},
         {"im_tpt", 'C', 25, 0},    {"im_tptgst", 'C', 15, 0},  {"im_dspatch", 'C', 25, 0},
         {"im_grno", 'C', 20, 0},   {"im_packing", 'N', 12, 2}, {"pk_gstrt", 'N', 5, 2},
         {"pk_gsttax", 'N', 10, 2}, {"im_caswgt", 'N', 10, 3},  {"im_bagwgt", 'N', 10, 3},
         {"im_hundi", 'N', 6, 0},   {"im_hndyn", 'C', 1, 0},    {"im_bank1", 'C', 40, 0},
         {"im_bank2", 'C', 40, 0},  {"im_bank3", 'C', 40, 0},   {"im_farm1", 'C', 40, 0},
         {"im_farm2", 'C', 40, 0},  {"im_farm3", 'C', 40, 0},   {"im_nccdrt", 'N', 5, 2}});
    act = &vemo::testing::make_table(ses, "actmst",
                                     {{"am_code", 'C', 4, 0},
                                      {"am_name", 'C', 60, 0},
                                      {"am_town", 'C', 25, 0},
                                      {"am_tran", 'C', 25, 0},
                                      {"am_gstin", 'C', 15, 0},
                                      {"am_crlimit", 'N', 12, 2},
                                      {"am_clbal", 'N', 14, 2}});
    // The order of the three rows matters: tests reach them by record number, go(2) for account
    // 0002 and go(3) for 0003. Only 0002 has a usual transporter, and none has a GSTIN or a credit
    // limit until a test writes one.
    act->append({{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_town", "LUDHIANA"}});
    act->append({{"am_code", "0002"},
                 {"am_name", "RAM TRADERS"},
                 {"am_town", "JALANDHAR"},
                 {"am_tran", "SWIFT ROADWAYS"}});
    act->append({{"am_code", "0003"}, {"am_name", "SHYAM STORES"}, {"am_town", "AMRITSAR"}});
    // Plain settings with no switch turned on; a test that needs a switch calls printset or
    // invsetup again before it opens the form.
    vemo::testing::printset(ses);
    vemo::testing::invsetup(ses, {{"pck_prn", "Packing"}});
    bill.header = {{"IM_SLTYPE", value("GST")}, {"IM_CCODE", value("0002")}};
    // 1 marks a new bill and 2 a stored one being modified; stored_bill() switches to 2.
    bill.addmod = 1;
    // Takes the place of the real posting, so no bill is written. The form enables its saves only
    // while this name is registered. Returning the bill unchanged counts as a successful posting,
    // and the check on lines proves that the form posts the session's own tmpbill.
    prog.forms().add_routine(names::gstpost1,
                             [this](platform::program&, QWidget*, const sale_post& in) {
                               ++posted;
                               posted_net = in.bill.totals.netamt;
                               EXPECT_EQ(in.lines, ses.find("tmpbill"));
                               return in.bill;
                             });
  }

  // Appends one line of quantity 1 whose amount equals its taxable value. The sgst argument fills
  // both the SGST and the CGST column, so line("100", "9") carries 18 of tax and comes to 118.
  void line(const char* taxable, const char* sgst, const char* igst = "0") {
    lines->append({{"id_qty", 1},
                   {"id_amt", dec(taxable)},
                   {"id_taxable", dec(taxable)},
                   {"id_sgstamt", dec(sgst)},
                   {"id_cgstamt", dec(sgst)},
                   {"id_igstamt", dec(igst)}});
  }
  // Adds a bill to billmst and turns the shared bill into a modification of it. The form takes the
  // stored values from the current row of billmst, not by searching for the number.
  void stored_bill(table::changes cols) {
    bm->append(cols);
    bill.addmod = 2;
  }
  // Builds the form without showing it. The form writes its results back into the fixture's bill,
  // so the tests read bill.totals, bill.header and bill.savebtn after a save or an exit.
  std::unique_ptr<gstinfo1> open() { return std::make_unique<gstinfo1>(prog, ses, bill); }
  void set(const char* table, const char* column, const char* v) {
    ses.find(table)->replace(column, value(v));
  }

  table::area* lines;
  table::area* bm;
  table::area* act;
  sale_bill bill;
  // Calls of the posting routine; tests that save in a loop set it back to 0 each round.
  int posted = 0;
  decimal posted_net;
};

// The packing charge is taxed like the lines, split or whole, and the split changes the rounding.
// 12% of 1.10 is 0.132: with SGST and CGST each half is 0.066, rounded to 0.07, which makes 0.14;
// with IGST it is rounded once, to 0.13.
TEST_F(gstinfo1_test, packing_gst_by_the_rate_typed) {
  struct rate_case {
    const char* sgst;
    const char* igst;
    const char* gst;
  };
  for (const rate_case& c : {rate_case{"9", "0", "0.14"}, rate_case{"0", "9", "0.13"}}) {
    lines->zap();
    line("100", c.sgst, c.igst);
    auto f = open();
    auto& u = f->ui();
    // Focus and key presses need a visible form, so tests that press keys show it first.
    show(*f);
    u.packamt->setFocus();
    u.packamt->setText("1.10");
    press(*f, Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), u.pkrt);
    EXPECT_EQ(u.pkgst->text(), "0.00");  // the amount alone changes no GST
    u.pkrt->setText("12");
    press(*f, Qt::Key_Return);
    EXPECT_EQ(u.pkgst->text(), c.gst);
    // For the split case this is 100 + 18 + 1.10 + 0.14 = 119.24, for the IGST case 100 + 9 + 1.10
    // + 0.13 = 110.23.
    EXPECT_EQ(f->figures().netamt,
              dec("100") + dec(c.sgst) * 2 + dec(c.igst) + dec("1.10") + dec(c.gst));
    // Neither 40 nor 2 is among the listed rates. A refused rate has to keep the focus in its box,
    // so that the user cannot move on past it.
    for (const char* bad : {"40", "2"}) {
      msg.answer(runtime::choice::ok);
      u.pkrt->setFocus();
      u.pkrt->setText(bad);
      press(*f, Qt::Key_Return);
      EXPECT_EQ(f->focusWidget(), u.pkrt) << bad;
      EXPECT_EQ(msg.log().back().text, "Enter GST@ 0,3,5,12,18,28");
    }
  }
}

// Each row holds switches, one line and the expected figures. With 10000 taxable and 900 each of
// SGST and CGST the whole is 11800, so TCS at 0.1% is 11.80, or 12 with round_tax; on the taxable
// value alone it is 10.00. Round-off is signed: 1000.50 becomes 1001 with 0.50, 1000.49 becomes
// 1000 with -0.49. Under reverse charge the net stays 1000 and leaves out the 180 of tax.
TEST_F(gstinfo1_test, opening_totals_tcs_and_round_off) {
  struct open_case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> printset;
    table::changes sale_type;
    const char* taxable;
    const char* sgst;
    const char* tcs;
    const char* net;
    const char* roff;
  };
  const std::vector<open_case> cases = {
      {"TCS on the whole",
       {{"tcs", "Y"}, {"tcstxb", "W"}},
       {{"tcs_per", dec("0.1")}},
       "10000",
       "900",
       "11.80",
       "11811.80",
       "0"},
      {"TCS in rupees",
       {{"tcs", "Y"}, {"tcstxb", "W"}},
       {{"tcs_per", dec("0.1")}, {"round_tax", "Y"}},
       "10000",
       "900",
       "12",
       "11812",
       "0"},
      {"TCS on the taxable value",
       {{"tcs", "Y"}, {"tcstxb", "T"}},
       {{"tcs_per", dec("0.1")}},
       "10000",
       "900",
       "10.00",
       "11810.00",
       "0"},
      {"TCS off", {{"tcstxb", "W"}}, {{"tcs_per", dec("0.1")}}, "10000", "900", "0", "11800", "0"},
      {"rounded up", {}, {{"round_inv", "Y"}}, "1000.50", "0", "0", "1001", "0.50"},
      {"rounded down", {}, {{"round_inv", "Y"}}, "1000.49", "0", "0", "1000", "-0.49"},
      {"reverse charge", {}, {{"rev_chg", "Y"}}, "1000", "90", "0", "1000", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both settings are written afresh each round, before the form is opened, so that a switch of
    // the previous case does not carry over.
    vemo::testing::printset(ses, c.printset);
    vemo::testing::invsetup(ses, c.sale_type);
    lines->zap();
    line(c.taxable, c.sgst);
    sale_totals t = open()->figures();
    EXPECT_EQ(t.tcsamt, dec(c.tcs));
    EXPECT_EQ(t.netamt, dec(c.net));
    EXPECT_EQ(t.roff, dec(c.roff));
  }
  // Opens once more on what the loop left behind, so the reverse charge case has to stay the last
  // in the list.
  sale_totals t = open()->figures();  // reverse charge
  EXPECT_EQ(t.sgst + t.cgst + t.igst, 0);
}

// A charge with an amount needs an account in the sale type's column for it. The form shows a
// notice naming the missing one, and F2 opens the sale type setup at that column; the routine
// registered here plays the setup and fills it in.
TEST_F(gstinfo1_test, a_charge_without_its_account_is_said_and_f2_sets_the_sale_type_up) {
  struct missing_case {
    const char* what;
    // A pointer to the input box of the charge; null for the round-off, which has no box and
    // arises from the lines alone.
    QLineEdit* Ui::gstinfo1::*field;
    const char* amount;
    const char* column;
    const char* named;
  };
  const std::vector<missing_case> cases = {
      {"packing", &Ui::gstinfo1::packamt, "10", "packing", "packing"},
      {"postage", &Ui::gstinfo1::postamt, "5", "postage", "postage"},
      {"freight", &Ui::gstinfo1::focamt, "500", "d_code", "freight"},
      {"round-off", nullptr, "", "r_code", "round-off"},
  };
  std::vector<setup::names::sale_type_field> opened;
  prog.forms().add_routine(
      setup::names::gstinvset_on,
      [&](platform::program&, QWidget*, const setup::names::sale_type_field& at) {
        opened.push_back(at);
        table::area& inv = *ses.find("invsetup");
        // Moving off the row on purpose tests that the form goes back to its sale type before it
        // reads the account again. If it read at the end of the table, the notice would stay.
        inv.go_top();
        inv.replace(at.column, value("0009"));
        inv.go_bottom();
        inv.skip(1);  // left at the end, as the setup may leave it
      });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // round_inv is on in all cases, but only 1000.50 leaves a difference, of 0.50. With 1000 and a
    // whole charge nothing is rounded, so the charge's own account is the only one missed.
    vemo::testing::invsetup(ses, {{"round_inv", "Y"}});
    lines->zap();
    line(c.field ? "1000" : "1000.50", "0");
    auto f = open();
    auto& u = f->ui();
    show(*f);
    EXPECT_EQ(u.noaccount->isVisible(), !c.field);  // the round-off shows on opening
    if (c.field) {
      (u.*c.field)->setFocus();
      (u.*c.field)->setText(c.amount);
      press(*f, Qt::Key_Return);
    }
    ASSERT_TRUE(u.noaccount->isVisible());
    EXPECT_EQ(u.noaccount->text().toStdString(),
              std::string("No account is set for the ") + c.named +
                  " account of the sale type GST: the bill cannot be saved. F2 sets it up.");
    press(*f, Qt::Key_F2);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().sl_code, "GST");
    EXPECT_EQ(opened.back().column, c.column);
    EXPECT_FALSE(u.noaccount->isVisible());  // the type read again, on its row
  }
  // Nothing missing: F2 opens nothing.
  const size_t before = opened.size();
  // The lines still come to 1000.50, but the last round has filled r_code, so the round-off now
  // has its account.
  auto f = open();
  show(*f);
  press(*f, Qt::Key_F2);
  EXPECT_EQ(opened.size(), before);
}

// Postage takes the caption stored in post_prn, while freight has none stored and falls back to
// the caption of the form.
TEST_F(gstinfo1_test, charge_captions_are_the_sale_types_or_the_fields_own) {
  vemo::testing::invsetup(ses, {{"post_prn", "Courier"}});
  auto f = open();
  EXPECT_EQ(f->ui().lbl_packamt->text(), "Packing");
  EXPECT_EQ(f->ui().lbl_postamt->text(), "Courier");
  EXPECT_EQ(f->ui().lbl_focamt->text(), "Freight");
}

// F3 posts the bill once and skips the printing step, which is registered only to prove that it is
// not opened.
TEST_F(gstinfo1_test, f3_chooses_save_only) {
  std::vector<std::string> after;
  prog.forms().add_routine(names::gprint1,
                           [&](platform::program&, QWidget*) { after.push_back("gprint1"); });
  line("100", "9");
  auto f = open();
  show(*f);
  press(*f, Qt::Key_F3);
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(after.empty());
}

// The order of leaving fields shapes the TCS. At first it is 0.1% of 11800, or 11.80. Packing of
// 500 at 18% adds 90 of GST but leaves TCS alone until nccd_left() runs; then the base is 11890,
// with the GST but not the 500 itself, and TCS is 11.89.
TEST_F(gstinfo1_test, leaving_nccd_puts_the_charges_gst_into_the_tcs_base) {
  vemo::testing::printset(ses, {{"tcs", "Y"}, {"tcstxb", "W"}, {"nccdcalc", "Y"}});
  vemo::testing::invsetup(ses, {{"tcs_per", dec("0.1")}, {"nccd_rt", dec("1")}});
  line("10000", "900");
  auto f = open();
  auto& u = f->ui();
  EXPECT_EQ(u.nccdper->text(), "1.00");  // the sale type's, the stored rate being 0
  u.packamt->setText("500");
  u.pkrt->setText("18");
  ASSERT_TRUE(f->charge_rate_left(true));
  EXPECT_EQ(u.pkgst->text(), "90.00");
  EXPECT_EQ(u.tcsamt->text(), "11.80");  // a charge does not recompute TCS
  f->nccd_left();
  EXPECT_EQ(u.tcsamt->text(), "11.89");
  // 10000 + 1800 + 500 + 90 + 11.89; the NCCD rate adds no amount of its own here.
  EXPECT_EQ(f->figures().netamt, dec("12401.89"));
}

// The second line has amounts but no quantity. Opening the form drops it from tmpbill, so its 50
// does not count towards the taxable value, and going back to the invoice does not restore it.
TEST_F(gstinfo1_test, empty_lines_go_on_opening) {
  line("100", "9");
  lines->append({{"id_iname", "NOTHING"}, {"id_amt", 50}, {"id_taxable", 50}});
  auto f = open();
  EXPECT_EQ(lines->count_visible(), 1u);
  EXPECT_EQ(f->figures().txbamt, 100);
  f->back_to_invoice();
  EXPECT_EQ(bill.savebtn, "N");
  EXPECT_EQ(lines->count_visible(), 1u);
  EXPECT_EQ(posted, 0);
}

// For a new bill the form adds the net amount to the party's balance: 45000 + 6000 = 51000, above
// the limit of 50000. It warns while opening and disables both saves, leaving only the way back to
// the invoice.
TEST_F(gstinfo1_test, credit_limit_of_a_new_bill_disables_the_saves) {
  act->go(2);
  act->replace({{"am_crlimit", 50000}, {"am_clbal", 45000}});
  line("6000", "0");
  msg.answer(runtime::choice::ok);
  // The warning comes up inside the constructor, which is why its answer is queued on the line
  // before.
  auto f = open();
  EXPECT_EQ(msg.log().back().text,
            "Credit Limit Over of Rs. 50000.00  As Current Lgr.Bal 51000.00 Including This Bill");
  EXPECT_FALSE(f->ui().print_save->isEnabled());
  EXPECT_FALSE(f->ui().save_only->isEnabled());
  // Called directly, past the disabled button, to show that the save itself also refuses to post.
  f->save_only();
  EXPECT_EQ(posted, 0);
  EXPECT_TRUE(f->ui().back_to_invoice->isEnabled());

  // The log is emptied so that the check below sees only messages of the second opening. The limit
  // is still exceeded, but a modified bill is not held to it.
  msg.clear();
  stored_bill({{"im_vr", "G"}, {"im_num", 1}, {"im_ccode", "0002"}});
  auto modified = open();
  EXPECT_TRUE(msg.log().empty());
  EXPECT_TRUE(modified->ui().save_only->isEnabled());
}

// The routine is removed before the form is built, since the state of both save buttons is checked
// as soon as it opens.
TEST_F(gstinfo1_test, saves_stay_disabled_until_the_posting_is_registered) {
  prog.forms().remove(names::gstpost1);
  line("100", "9");
  auto f = open();
  EXPECT_FALSE(f->ui().print_save->isEnabled());
  EXPECT_FALSE(f->ui().save_only->isEnabled());
}

// After a successful posting the form opens the next steps by their registered names. A new bill
// goes to the e-way step from a net of 50000.00 upwards, while 49999.99 goes straight to printing.
// With e-invoicing on and a GSTIN for the party, einv is the only step the form opens itself, even
// when printing was asked for. A modified bill only prints.
TEST_F(gstinfo1_test, after_the_posting_the_steps_by_name) {
  std::vector<std::string> opened;
  // The name is captured by value because the routine runs long after its loop round has ended;
  // the list is captured by reference so that it records the order of the steps.
  for (auto n : {names::einv, names::eway, names::gprint1})
    prog.forms().add_routine(
        n.text, [&opened, n](platform::program&, QWidget*) { opened.emplace_back(n.text); });
  // Gives account 0003 a GSTIN. Account 0002 stays without one, which is what sends its bill past
  // the e-invoice in the fifth case.
  act->go(3);
  act->replace("am_gstin", value("03ABCDE1234F1Z5"));
  struct route_case {
    const char* what;
    int addmod;
    const char* irn;
    const char* party;
    const char* net;
    bool print;
    std::vector<std::string> steps;
  };
  const std::vector<route_case> cases = {
      {"below the e-way bill", 1, "N", "0002", "49999.99", true, {"gprint1"}},
      {"at the e-way bill", 1, "N", "0002", "50000.00", true, {"eway", "gprint1"}},
      {"save only", 1, "N", "0002", "50000.00", false, {"eway"}},
      {"e-invoice", 1, "Y", "0003", "100.00", true, {"einv"}},
      {"e-invoicing without the party's GSTIN",
       1,
       "Y",
       "0002",
       "60000.00",
       true,
       {"eway", "gprint1"}},
      {"a modified bill", 2, "Y", "0003", "60000.00", true, {"gprint1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vemo::testing::printset(ses, {{"irn", c.irn}});
    lines->zap();
    line(c.net, "0");
    bill.addmod = c.addmod;
    bill.header["IM_CCODE"] = value(c.party);
    opened.clear();
    posted = 0;
    auto f = open();
    c.print ? f->print_save() : f->save_only();
    EXPECT_EQ(posted, 1);
    // The total seen inside the posting routine shows that the form fills in the bill's totals
    // before it posts; the header must carry the same net amount.
    EXPECT_EQ(posted_net, dec(c.net));
    EXPECT_EQ(bill.header["IM_NET_AMT"], value(dec(c.net)));
    EXPECT_EQ(opened, c.steps);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(bill.savebtn, "Y");
  }
}

// All four ways are tried, new and modified bill, with and without printing, each by its Alt key.
// None posts a net of 0; the form says so and stays open until the user leaves it.
TEST_F(gstinfo1_test, a_bill_of_net_0_says_it_is_not_saved_and_stays) {
  for (int addmod : {1, 2})
    for (bool print : {false, true}) {
      SCOPED_TRACE(std::to_string(addmod) + (print ? " print" : " save only"));
      lines->zap();
      lines->append({{"id_qty", 0}});  // a line whose quantity is 0
      bill.addmod = addmod;
      posted = 0;
      auto f = open();
      show(*f);
      msg.answer(runtime::choice::ok);
      press(*f, print ? QKeyCombination(Qt::AltModifier, Qt::Key_P)
                      : QKeyCombination(Qt::AltModifier, Qt::Key_S));
      EXPECT_EQ(posted, 0);
      ASSERT_FALSE(msg.log().empty());
      EXPECT_EQ(msg.log().back().text, zero_bill_message);
      EXPECT_TRUE(f->isVisible()) << "the bill stays for a quantity or Exit";
      f->back_to_invoice();
      EXPECT_FALSE(f->isVisible());
    }
}

// The posting refuses by throwing base::failure. The form must show the text as an alert, stay
// open so that nothing typed is lost, and not go on to print a bill that was not saved.
TEST_F(gstinfo1_test, a_refused_posting_keeps_the_form_open) {
  bool printed = false;
  prog.forms().add_routine(names::gprint1.text,
                           [&printed](platform::program&, QWidget*) { printed = true; });
  prog.forms().add_routine(names::gstpost1,
                           [](platform::program&, QWidget*, const sale_post&) -> sale_bill {
                             throw base::failure("Bill Number Already Exist");
                           });
  line("100", "9");
  auto f = open();
  show(*f);
  f->ui().print_save->click();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Bill Number Already Exist"});
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(printed);
}

// Account 0002 has a usual transporter in actmst, so the name comes from there, while its GSTIN
// comes from the party's bill 7, the later of its two. Account 0003 has no usual transporter and
// takes both from its own bill 5. The despatch place offered to 0002 is the party's town.
TEST_F(gstinfo1_test, transporter_and_despatch_defaults) {
  bm->append({{"im_vr", "G"},
              {"im_num", 4},
              {"im_ccode", "0002"},
              {"im_tptgst", "03TPT4"},
              {"im_tpt", "OLD WAYS"},
              {"im_grno", "GR4"},
              {"im_dspatch", "OLD PLACE"}});
  bm->append({{"im_vr", "G"},
              {"im_num", 7},
              {"im_ccode", "0002"},
              {"im_tptgst", "03TPT7"},
              {"im_tpt", "OLDER WAYS"}});
  bm->append({{"im_vr", "G"},
              {"im_num", 5},
              {"im_ccode", "0003"},
              {"im_tpt", "LAST TPT"},
              {"im_tptgst", "03LAST"}});
  bm->go_bottom();
  bm->skip(1);  // a new bill stands on no bill
  line("100", "9");

  sale_totals t = open()->figures();  // a usual transporter
  EXPECT_EQ(t.tpt, "SWIFT ROADWAYS");
  EXPECT_EQ(t.tptgst, "03TPT7");
  EXPECT_EQ(t.bookto, "JALANDHAR");
  EXPECT_EQ(t.grno, "");
  EXPECT_EQ(t.hndyn, "");  // hundi off hands none
  EXPECT_EQ(t.hndnum, 0);
  // Looking through billmst moves its record pointer. The form must put it back, here to the end
  // of the table, as the pointer tells which stored bill is being worked on.
  EXPECT_TRUE(bm->eof());

  bill.header["IM_CCODE"] = value("0003");  // the latest bill's
  t = open()->figures();
  EXPECT_EQ(t.tpt, "LAST TPT");
  EXPECT_EQ(t.tptgst, "03LAST");
  EXPECT_TRUE(bm->eof());

  // This account has a town, LUDHIANA, but no usual transporter and no earlier bill, and neither a
  // transporter nor a despatch place is offered.
  bill.header["IM_CCODE"] = value("0001");
  t = open()->figures();
  EXPECT_EQ(t.tpt, "");
  EXPECT_EQ(t.bookto, "");

  // Modify: the same party keeps its place, another party takes its town.
  bill.addmod = 2;
  // Row 1 is bill 4, stored for account 0002. The form compares the header's party with the stored
  // one to choose between the old despatch place and the new party's town.
  bm->go(1);
  bill.header["IM_CCODE"] = value("0002");
  t = open()->figures();
  EXPECT_EQ(t.bookto, "OLD PLACE");
  EXPECT_EQ(t.tpt, "OLD WAYS");
  EXPECT_EQ(t.grno, "GR4");
  bill.header["IM_CCODE"] = value("0003");
  t = open()->figures();
  EXPECT_EQ(t.bookto, "AMRITSAR");
  EXPECT_EQ(bm->recno(), 1u);
}

// With hundi switched on, Y hands out the next free number and N takes it away. Numbering starts
// at 1 when no bill has a hundi.
TEST_F(gstinfo1_test, hundi_numbers_and_bank_lines) {
  vemo::testing::printset(ses, {{"hundi", "Y"}});
  line("100", "9");
  auto f = open();
  auto& u = f->ui();
  EXPECT_EQ(u.hndyn->text(), "N");
  msg.answer(runtime::choice::ok);
  u.hndyn->setText("X");
  EXPECT_FALSE(f->hundi_left());
  EXPECT_EQ(msg.log().back().text, "Hundi Through Y or N");
  u.hndyn->setText("Y");
  ASSERT_TRUE(f->hundi_left());
  EXPECT_EQ(u.hndnum->text(), "1");  // the first hundi
  EXPECT_EQ(u.bank1->text(), "");

  // The highest number in use is 9, on another party's bill, so numbering runs across all parties
  // and the next is 10. Bank lines belong to the party: they come from bill 1, since bill 2 is for
  // 0003 and the later bill 3 has none.
  bm->append({{"im_vr", "G"},
              {"im_num", 1},
              {"im_ccode", "0002"},
              {"im_hundi", 8},
              {"im_bank1", "PNB"},
              {"im_bank2", "MALL ROAD"}});
  bm->append(
      {{"im_vr", "G"}, {"im_num", 2}, {"im_ccode", "0003"}, {"im_hundi", 9}, {"im_bank1", "SBI"}});
  bm->append({{"im_vr", "G"}, {"im_num", 3}, {"im_ccode", "0002"}});
  bm->go(2);
  // A number of 0 makes the form look for the next free one again.
  u.hndnum->setText("0");
  ASSERT_TRUE(f->hundi_left());
  EXPECT_EQ(u.hndnum->text(), "10");
  EXPECT_EQ(u.bank1->text(), "PNB");
  EXPECT_EQ(u.bank2->text(), "MALL ROAD");
  EXPECT_EQ(bm->recno(), 2u);

  msg.answer(runtime::choice::ok);
  // 9 is already on bill 2, so a number typed by hand is refused as a duplicate.
  u.hndnum->setText("9");
  EXPECT_FALSE(f->hundi_number_left());
  EXPECT_EQ(msg.log().back().text, "This Hundi Number Already Exist");
  u.hndyn->setText("N");
  ASSERT_TRUE(f->hundi_left());
  EXPECT_EQ(f->figures().hndnum, 0);
  EXPECT_EQ(f->figures().bank1, "");
}

// With the switch off the weight boxes are hidden and a save puts 0 in the totals, whatever the
// stored bill holds. With it on, the stored 2.5 is read.
TEST_F(gstinfo1_test, package_weights_only_with_tamvel) {
  stored_bill({{"im_vr", "G"},
               {"im_num", 1},
               {"im_ccode", "0002"},
               {"im_caswgt", dec("2.5")},
               {"im_bagwgt", 3}});
  line("100", "9");
  auto f = open();
  // isVisibleTo asks whether the box would show once the form does, so the form need not be shown.
  EXPECT_FALSE(f->ui().caswgt->isVisibleTo(f.get()));
  f->save_only();
  EXPECT_EQ(bill.totals.caswgt, 0);
  EXPECT_EQ(bill.totals.bagwgt, 0);

  vemo::testing::printset(ses, {{"tamvel", "Y"}});
  auto g = open();
  EXPECT_EQ(g->figures().caswgt, dec("2.5"));
}

// The dialog's texts live in the form between openings: the first opening shows the stored line,
// the second shows what was typed in the first, and the save carries both into the totals.
TEST_F(gstinfo1_test, farmer_lines_kept_between_openings_of_the_dialog) {
  vemo::testing::printset(ses, {{"kostel", "Y"}});
  stored_bill({{"im_vr", "G"}, {"im_num", 1}, {"im_ccode", "0002"}, {"im_farm1", "GURDEV"}});
  line("100", "9");
  auto f = open();
  EXPECT_TRUE(f->ui().farmer->isVisibleTo(f.get()));
  // The handler has to be set before farmer() is called, because that call does not return until
  // the dialog is closed.
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<farmar*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ui().farm1->text(), "GURDEV");
    d->ui().farm2->setText("VILLAGE KOT");
    QTest::keyClick(d->ui().farm2, Qt::Key_Escape);  // Esc keeps the edits
  });
  f->farmer();
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<farmar*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ui().farm2->text(), "VILLAGE KOT");
    d->close_dialog();
  });
  f->farmer();
  f->save_only();
  EXPECT_EQ(bill.totals.farm1, "GURDEV");
  EXPECT_EQ(bill.totals.farm2, "VILLAGE KOT");

  vemo::testing::printset(ses);
  EXPECT_FALSE(open()->ui().farmer->isVisibleTo(nullptr));
}

// The form takes the Ctrl+C binding away while it is open and must return the caller's own on
// leaving. Answering No leaves everything as it was, so the key stays unbound.
TEST_F(gstinfo1_test, exit_without_save_asks_and_gives_ctrl_c_back) {
  int copies = 0;
  const QKeyCombination ctrl_c(Qt::ControlModifier, Qt::Key_C);
  prog.keys().bind(ctrl_c, [&copies] { ++copies; });
  line("100", "9");
  auto f = open();
  EXPECT_FALSE(prog.keys().bound(ctrl_c));
  msg.answer(runtime::choice::no);
  f->exit_without_save();
  EXPECT_EQ(f->result(), QDialog::Rejected);
  EXPECT_FALSE(prog.keys().bound(ctrl_c));
  EXPECT_EQ(msg.log().back().text, "Are You Want to Exit Without Save");
  EXPECT_EQ(msg.log().back().preselected, runtime::choice::no);
  msg.answer(runtime::choice::yes);
  f->exit_without_save();
  EXPECT_TRUE(prog.keys().bound(ctrl_c));
  // savebtn ends as Y here too, with nothing posted, so Y by itself does not prove that a bill was
  // saved.
  EXPECT_EQ(bill.savebtn, "Y");
  EXPECT_EQ(posted, 0);
  // Running the restored binding proves that it is the one bound before the form opened, not just
  // some binding.
  prog.keys().find(ctrl_c)();
  EXPECT_EQ(copies, 1);
}

// A full code is taken as it is, a part of a name finds the account, and an empty box clears code
// and name. The empty case comes last so that there is something to clear. The search must leave
// actmst on the row where it stood.
TEST_F(gstinfo1_test, ship_to_by_code_or_nearest_name) {
  line("100", "9");
  auto f = open();
  auto& u = f->ui();
  const uint32_t party = act->recno();
  struct ship_case {
    const char* typed;
    const char* code;
    const char* name;
  };
  for (const ship_case& c : {ship_case{"0003", "0003", "SHYAM STORES"},
                             ship_case{"RAM", "0002", "RAM TRADERS"}, ship_case{"", "", ""}}) {
    u.supcd->setText(c.typed);
    f->account_left(true);
    EXPECT_EQ(u.supcd->text(), c.code) << c.typed;
    EXPECT_EQ(u.supnm->text(), c.name) << c.typed;
    EXPECT_EQ(act->recno(), party);
  }
  u.upiac->setText("0001");
  // true handles the ship-to pair of boxes, false the UPI pair.
  f->account_left(false);
  EXPECT_EQ(f->figures().upinm, "CASH IN HAND");
}

// The claim is the sum of four discount columns of the lines, 4 + 5 + 6 + 7 = 22, and is 0 while
// dis_clm is off. It is charged to an agent's posting account, so agent A2, who has none, is left
// out of the list.
TEST_F(gstinfo1_test, scheme_claim_from_an_agent_with_a_posting_account) {
  auto& ag = vemo::testing::make_table(
      ses, "agtmst",
      {{"agt_code", 'C', 4, 0}, {"agt_name", 'C', 40, 0}, {"agt_acpost", 'C', 4, 0}});
  ag.append({{"agt_code", "A1"}, {"agt_name", "ZORA"}, {"agt_acpost", "0301"}});
  ag.append({{"agt_code", "A2"}, {"agt_name", "NO ACCOUNT"}});
  ag.append({{"agt_code", "A3"}, {"agt_name", "BALI"}, {"agt_acpost", "0302"}});
  lines->append({{"id_qty", 1}, {"id_td", 4}, {"id_spltd", 5}, {"id_sp2amt", 6}, {"id_discrs", 7}});
  {
    sale_totals off = open()->figures();  // claims off
    EXPECT_EQ(off.schamt, 0);
    EXPECT_EQ(base::alltrim(off.schac), "");
  }
  vemo::testing::printset(ses, {{"dis_clm", "Y"}});
  auto f = open();
  EXPECT_EQ(f->figures().schamt, 22);
  // X is no posting account, so leaving the field opens the list to choose from.
  f->ui().schac->setText("X");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Agent Master");
    ASSERT_EQ(l->list()->count(), 2);
    // The list is sorted by name, so BALI comes before ZORA although it was added later. The name
    // is set right in 50 places, 46 blanks and 4 letters.
    EXPECT_EQ(l->list()->item(0)->text(), QString(46, ' ') + "BALI |  0302");
    l->list()->setCurrentRow(1);
    l->take();
  });
  f->claim_left();
  // The field receives the posting account 0301, not the agent's code A1.
  EXPECT_EQ(f->figures().schac, "0301");
  EXPECT_EQ(f->figures().schnm, "ZORA");
  f->ui().schac->setText("");
  f->claim_left();
  EXPECT_EQ(f->figures().schnm, "");
}

// A plus sign in the vehicle box opens the list of vehmst. Row 1 is the vehicle added second, so
// this list is not in alphabetical order.
TEST_F(gstinfo1_test, vehicle_list_on_plus) {
  auto& veh = vemo::testing::make_table(ses, "vehmst", {{"im_vehicle", 'C', 15, 0}});
  veh.append({{"im_vehicle", "PB10AB1234"}});
  veh.append({{"im_vehicle", "HR55X9"}});
  line("100", "9");
  auto f = open();
  f->ui().veh->setText("+");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Vehcile List ");
    l->list()->setCurrentRow(1);
    l->take();
  });
  f->vehicle_left();
  EXPECT_EQ(f->figures().veh, "HR55X9");
}

// A plus sign opens the transporters by name, without the nameless row. Row 1 is therefore ZEN
// CARRIERS, and choosing it also fills in its GSTIN.
TEST_F(gstinfo1_test, transporter_list_on_plus) {
  auto& tm = vemo::testing::make_table(ses, "tpt_mast",
                                       {{"tpt_name", 'C', 40, 0}, {"tpt_gstin", 'C', 15, 0}});
  tm.append({{"tpt_name", "ZEN CARRIERS"}, {"tpt_gstin", "03ZEN"}});
  tm.append({{"tpt_name", "ARORA GOODS"}, {"tpt_gstin", "03ARORA"}});
  tm.append({{"tpt_name", ""}});
  line("100", "9");
  auto f = open();
  f->ui().tpt->setText("+");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "Transport Name ");
    EXPECT_EQ(l->list()->count(), 2);
    l->list()->setCurrentRow(1);
    l->take();
  });
  f->transporter_entered();
  EXPECT_EQ(f->ui().tpt->text(), "ZEN CARRIERS");
  EXPECT_EQ(f->ui().tptgst->text(), "03ZEN");
  f->ui().tpt->setText("MY OWN");
  f->transporter_entered();  // stays as typed
  EXPECT_EQ(f->figures().tpt, "MY OWN");
  // A name typed by hand is used for this bill only; the master still has its three rows.
  EXPECT_EQ(tm.reccount(), 3u);
}

}  // namespace
}  // namespace vemo::gst
