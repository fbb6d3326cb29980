// The totals form of a proforma, quotation or sale order on a year folder: the
// sale bill's totals form with the document's rules, storing through propost1.
#include "gst/proforma/forms/proinfo1.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "runtime/scripted_messages.h"
#include "ui_gstinfo1.h"

namespace vemo::gst::proforma {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

// Amounts are given as text, so a figure such as 11.80 is parsed as a decimal and does not pass
// through a binary float.
decimal dec(const char* s) { return decimal::parse(s); }

// Holds what the totals form works on: the lines in tmpbill, the header and mode in bill, and the
// settings of the year folder. A test changes these first and then calls open(), since the figures
// are compared as soon as the form is shown.
class proinfo1_form : public ::testing::Test {
 protected:
  proinfo1_form() {
    platform::application::ensure();
    y.account("0100", "LOCAL DEALER", {{"am_town", "LUDHIANA"}});
    y.sale_type("GS", "G", "S", {{"tcs_per", dec("1")}, {"pck_prn", "Packing"}});
    create_tmpbill(*y.s, sale_layout::proforma, 2);
    data::open(*y.s, "saleret");
    // Kind F in mode 1 is a new document; the test of a stored one switches addmod to 2.
    bill.kind = "F";
    bill.addmod = 1;
    bill.header = {{"IM_SLTYPE", value("GS")},
                   {"IM_CCODE", value("0100")},
                   {"IM_NUM", value(decimal(1))},
                   {"IM_DATE", value(date(2024, 5, 1))},
                   {"IM_BC", value("B")}};
  }
  // Adds one line to tmpbill. half_tax goes into SGST and CGST alike, so line("1000", "90") comes
  // to 1180.
  void line(const char* taxable, const char* half_tax = "0") {
    y.area("tmpbill").append({{"id_icode", "0012"},
                              {"id_qty", decimal(1)},
                              {"id_amt", dec(taxable)},
                              {"id_taxable", dec(taxable)},
                              {"id_sgstamt", dec(half_tax)},
                              {"id_cgstamt", dec(half_tax)}});
  }
  // Changes the first record of invsetup. The change stays for the forms opened later in the same
  // test, so each case sets its own value again.
  void sale_type(const table::changes& c) {
    table::area& inv = y.area("invsetup");
    inv.go_top();
    inv.replace(c);
  }
  gstinfo1& open() {
    // The new form is built before reset deletes the old one. References to the earlier form or
    // its fields are dead after this, which is why the tests fetch ui() again from each open().
    f.reset(proinfo1(prog, *y.s, bill));
    f->show();
    return *f;
  }
  sale_totals figures() { return f->figures(); }

  sale_year y{"gst_proinfo1"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  sale_bill bill;
  std::unique_ptr<gstinfo1> f;
};

TEST_F(proinfo1_form, round_off_and_the_charges_gst_to_whole_rupees) {
  struct {
    const char* taxable;
    const char* round_inv;
    const char* roff;
    // With rounding on, 1234.50 goes up by 0.50 to 1235 and 1234.49 goes down by 0.49 to 1234;
    // with it off the paise stay.
    const char* net;
  } cases[] = {{"1234.50", "Y", "0.50", "1235"},
               {"1234.49", "Y", "-0.49", "1234"},
               {"1234.49", "N", "0", "1234.49"}};
  for (const auto& c : cases) {
    y.area("tmpbill").zap();
    line(c.taxable);
    sale_type({{"round_inv", c.round_inv}});
    open();
    EXPECT_EQ(figures().roff, dec(c.roff)) << c.taxable << c.round_inv;
    EXPECT_EQ(figures().netamt, dec(c.net)) << c.taxable << c.round_inv;
  }
  EXPECT_EQ(f->windowTitle(), "Proforma Calculation");
  // Packing 105.00 at 18 %: 18.90 to whole rupees on the whole charge, with SGST
  // on the lines as without; kept when the amount changes.
  for (const char* half : {"0", "9"}) {
    y.area("tmpbill").zap();
    line("100", half);
    sale_type({{"round_inv", "N"}});
    auto& u = open().ui();
    // setText brings no focus change, so the test itself calls what follows on leaving a field:
    // recalculate for an amount, charge_rate_left for a rate.
    u.packamt->setText("105");
    f->recalculate();
    u.pkrt->setText("18");
    ASSERT_TRUE(f->charge_rate_left(true));
    EXPECT_EQ(figures().pkgst, dec("19")) << half;
    u.packamt->setText("200");
    f->recalculate();
    EXPECT_EQ(figures().pkgst, dec("19"));
    // Without tax on the line this is 100 + 200 + 19 = 319; with 9 + 9 it is 337. The 19 still
    // belongs to the earlier charge of 105.
    EXPECT_EQ(figures().netamt, dec("100") + dec(half) * 2 + dec("200") + dec("19"));
    // 7 is not among the rates the message lists. The answer is queued first because the message
    // is asked inside the call.
    u.pkrt->setText("7");
    msg.answer(runtime::choice::ok);
    EXPECT_FALSE(f->charge_rate_left(true));
    EXPECT_EQ(msg.log().back().text, "Enter GST@ 0,3,5,12,18,28");
  }
}

TEST_F(proinfo1_form, tcs_has_one_base_at_opening_and_on_its_rate) {
  struct {
    const char* tcs;
    // On a line of 1000 with 90 + 90 tax, W takes 1 % of the 1180 total, 11.80, while T and blank
    // take 1 % of the taxable 1000. With tcs at N both rate and amount are 0.
    const char* tcstxb;
    const char* amount;  // at opening, and again once the rate is confirmed
  } cases[] = {{"Y", "W", "11.80"}, {"Y", "T", "10.00"}, {"Y", "", "10.00"}, {"N", "W", "0"}};
  for (const auto& c : cases) {
    y.printset({{"tcs", c.tcs}, {"tcstxb", c.tcstxb}});
    y.area("tmpbill").zap();
    line("1000", "90");
    auto& u = open().ui();
    EXPECT_EQ(figures().tcsamt, dec(c.amount)) << c.tcs << c.tcstxb;
    EXPECT_EQ(figures().tcsrt, c.tcs[0] == 'Y' ? dec("1") : decimal());
    // A packing charge with its GST is added after opening; confirming the TCS rate must still
    // give the opening amount, so the charge does not enter the base.
    u.packamt->setText("105");
    u.pkrt->setText("18");
    ASSERT_TRUE(f->charge_rate_left(true));
    f->tcs_rate_left();
    EXPECT_EQ(figures().tcsamt, dec(c.amount)) << c.tcs << c.tcstxb << " confirmed";
  }
}

TEST_F(proinfo1_form, a_stored_document_its_weights_transport_and_hundi) {
  y.area("saleret").append({{"im_vr", "F"},
                            {"im_num", value(decimal(1))},
                            {"im_ccode", "0100"},
                            {"im_sltype", "GS"},
                            {"im_tcsrt", dec("5")},
                            {"im_caswgt", dec("5")},
                            {"im_tpt", "OLD ROADWAYS"},
                            {"im_dspatch", "JALANDHAR"}});
  line("100");
  // Weights only with tamvel; the stored TCS rate gives way to the type's.
  for (const char* tamvel : {"N", "Y"}) {
    y.printset({{"tamvel", tamvel}, {"tcs", "Y"}});
    bill.addmod = 2;
    // In mode 2 the form is opened with saleret standing on the stored record, so the area is put
    // there first.
    y.area("saleret").go_top();
    open();
    EXPECT_EQ(figures().caswgt, tamvel[0] == 'Y' ? dec("5") : decimal()) << tamvel;
    EXPECT_EQ(figures().tcsrt, dec("1"));
  }
  // A new document: the party's latest of the kind gives transport and despatch;
  // "+" with an empty transporter master leaves both transport and GSTIN empty.
  bill.addmod = 1;
  auto& u = open().ui();
  EXPECT_EQ(figures().tpt, "OLD ROADWAYS");
  EXPECT_EQ(figures().bookto, "JALANDHAR");
  u.tpt->setText("+");
  f->transporter_entered();
  EXPECT_EQ(figures().tpt, "");
  EXPECT_EQ(figures().tptgst, "");
  // Hundi "Y": the sales invoices' highest number + 1.
  y.printset({{"hundi", "Y"}});
  // The highest hundi number among the invoices is 7, so the proforma is offered 8.
  y.bill("G", 3, date(2024, 5, 2), {{"im_hundi", decimal(7)}});
  auto& h = open().ui();
  h.hndyn->setText("Y");
  ASSERT_TRUE(f->hundi_left());
  EXPECT_EQ(figures().hndnum, decimal(8));
}

TEST_F(proinfo1_form, a_net_amount_of_0_is_refused_and_the_form_stays) {
  struct {
    const char* indel;
    const char* message;
  } cases[] = {{"Y", "Net Amount is 0: the document is not saved."},
               {"N", "You Are Not Authorised to Elimiate This Bill"}};
  // No lines have been added, so the net is 0. org_indel picks the message, but both cases refuse
  // and leave saleret empty.
  for (const auto& c : cases) {
    y.ctx.user.org_indel = c.indel;
    open();
    msg.answer(runtime::choice::ok);
    f->save_only();
    EXPECT_EQ(msg.log().back().text, c.message);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(y.area("saleret").reccount(), 0u);
  }
  // With lines it is stored, and the form closes.
  line("100");
  bill.kind = "Q";
  open();
  EXPECT_EQ(f->windowTitle(), "Proforma Calculation");
  EXPECT_EQ(f->ui().back_to_invoice->text(), "Back to Invoice");
  f->save_only();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(y.area("saleret").reccount(), 1u);
  // The number given in the header is kept by the first store, as saleret held no document before
  // it.
  EXPECT_EQ(bill.header["IM_NUM"].number(), decimal(1));
}

}  // namespace
}  // namespace vemo::gst::proforma
