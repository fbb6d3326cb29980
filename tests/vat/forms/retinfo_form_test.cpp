// The sale return's totals forms: the opening shown in the bill's fields as the
// return has them, a change recomputed by the return's rules, the return stored
// through its posting under the number it took, a refusal keeping the form
// open, Cancel storing nothing; the rate table of the multi-tax form.
#include "vat/salereturns/forms/retinfo_form.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "ui_invinfo1.h"
#include "vat/salereturns/retpost.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Tests of the sale return's totals form on a small sale year built in memory of one party, two
// sale types and one stored return. The constructor writes the accounts, rates and return 4; ret()
// then prepares a new return in two places, its header in a vat_bill and its lines in the
// session's cursor, and a retinfo form is opened on both. The tests set a field's text, call
// left() as leaving the field would, and compare the totals shown. What a save did is read back
// from the bill and from srmst, so ret() must run before each form is constructed.
class retinfo_test : public vemo::testing::harness {
 protected:
  retinfo_test() {
    for (const auto& [code, name] :
         std::vector<std::pair<const char*, const char*>>{{"0001", "CASH IN HAND"},
                                                          {"0600", "VAT SALES"},
                                                          {"0601", "VAT OUTPUT"},
                                                          {"0602", "SURCHARGE"},
                                                          {"0206", "ROUND OFF"},
                                                          {"0624", "VAT SALE 4"},
                                                          {"0625", "VAT 4"},
                                                          {"0620", "VAT SALE 12.5"},
                                                          {"0621", "VAT 12.5"}})
      y.account(code, name);
    y.account("0020", "MOHAN LAL");
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    // VT has one rate for the whole return and rounds the net; VM below sets no tax_rt and no
    // round_inv, so its nets keep their paise (331.50 stays 331.50).
    y.area("invsetup")
        .append({{"sl_code", "VT"},
                 {"sl_name", "VAT 5%"},
                 {"tax_rt", value(decimal(5))},
                 {"sur_per", value(decimal(10))},
                 {"round_inv", "Y"},
                 {"sale_ac", "0600"},
                 {"tax_code", "0601"},
                 {"sur_ac", "0602"},
                 {"r_code", "0206"}});
    // Per line rate: no sale account, the VAT rows give the accounts.
    y.area("invsetup")
        .append({{"sl_code", "VM"},
                 {"sl_name", "MULTI"},
                 {"sur_per", value(decimal(10))},
                 {"sur_ac", "0602"},
                 {"r_code", "0206"}});
    // Each row ties one rate to its own pair of accounts: the sale account in ac_code and the tax
    // account in vat_code. Both accounts must be among those created above.
    auto vat = [&](const char* rate, const char* ac, const char* vc) {
      y.area("vatsetup")
          .append({{"vatgst1", "V"},
                   {"group_code", "STX"},
                   {"vat_rate", value(decimal::parse(rate))},
                   {"ac_code", ac},
                   {"vat_code", vc}});
    };
    vat("4", "0624", "0625");
    vat("12.5", "0620", "0621");
    // This stored return takes number 4, the number ret() also puts in its header, so a save has
    // to move on to 5. It is also the one row stored() counts before any save.
    y.area("srmst").append({{"im_vr", "S"},
                            {"im_num", value(decimal(4))},
                            {"im_date", date(2024, 6, 1)},
                            {"im_ccode", "0020"}});
    ctx = y.ctx;
  }
  // This body runs before the member y is destroyed, so the windows are closed while the year they
  // read still exists.
  ~retinfo_test() override { vemo::testing::close_top_levels(); }

  // Builds a new return of the given sale type and date; each pair in lines is an amount and a tax
  // rate, as text for decimal::parse. The lines go to the session's cursor and not into the
  // returned bill, so a second call replaces what a form opened earlier was reading.
  vat_bill ret(const char* sltype, date d, std::vector<std::pair<const char*, const char*>> lines) {
    vat_bill b;
    b.sale.kind = "S";
    b.sale.addmod = 1;
    b.sale.header = {{"IM_VR", value("S")},          {"IM_NUM", value(4)},  // taken meanwhile
                     {"IM_DATE", value(d)},          {"IM_CCODE", value("0020")},
                     {"IM_PTY", value("MOHAN LAL")}, {"IM_SLTYPE", value(sltype)},
                     {"IM_BC", value("B")}};
    table::area& t = gst::create_vat_cursor(*y.s, gst::vat_layout::sale_return);
    for (const auto& [amt, tax] : lines)
      t.append({{"id_icode", "0012"},
                {"id_iname", "TEA LEAF"},
                {"id_qty", value(decimal(1))},
                {"id_amt", value(decimal::parse(amt))},
                {"id_tax", value(decimal::parse(tax))}});
    // One skip from the last record leaves srmst past its end, so no stored return is current when
    // the form opens. Both calls must reach the same area for this to work.
    data::open(*y.s, "srmst").go_bottom();
    data::open(*y.s, "srmst").skip();
    return b;
  }
  static std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }
  // Counts by scanning, which moves srmst's record pointer; a caller that then wants a certain
  // return has to position again.
  int stored() {
    int n = 0;
    data::open(*y.s, "srmst").scan([&](table::area&) { ++n; });
    return n;
  }

  gst::testing::sale_year y{"vat_retinfo"};
};

TEST_F(retinfo_test, one_rate_opened_changed_and_stored_under_the_next_number) {
  // One line of 200 under VT: tax 5 % = 10.00, surcharge 10 % of that tax = 1.00, net 211.00. The
  // line's own rate of 0 plays no part, as the sale type gives the rate.
  vat_bill b = ret("VT", date(2024, 6, 10), {{"200", "0"}});
  {
    // The party gets its agent before the form is constructed, because the opening is what
    // proposes it. The bill's header carries no agent of its own.
    table::area& act = y.area("actmst");
    ASSERT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0020"; }));
    act.replace({{"am_agcode", "0009"}, {"am_agname", "SHYAM"}});
  }
  // The form works on b itself: the number taken by the save is read from b further down, so b
  // must outlive the form.
  retinfo f(prog, *y.s, b, false);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Invoice Return Calculation");
  // No agent stored: the party's.
  EXPECT_EQ(text(f.agent_code()), "0009");
  EXPECT_EQ(text(f.agent_name()), "SHYAM");
  EXPECT_EQ(text(u.grsamt), "200.00");
  EXPECT_EQ(text(u.taxamt), "10.00");
  EXPECT_EQ(text(u.schgamt), "1.00");
  EXPECT_EQ(text(u.netamt), "211.00");
  EXPECT_TRUE(u.disc4->isHidden());
  EXPECT_TRUE(u.back_to_invoice->isHidden());
  EXPECT_FALSE(u.print_save->isEnabled());  // rprint1 is not registered
  // setText moves no focus, so the recomputing that follows leaving a field is called for by
  // left(). The discount comes off before tax: 10 % of 200 leaves 180 as the base.
  u.disc1->setText("10");
  f.left(calc_field::disc1);
  EXPECT_EQ(text(u.disc1amt), "20.00");
  EXPECT_EQ(text(u.netamt), "190.00");  // 180 + 9.00 + 0.90, rounded
  u.save_only->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(b.sale.header.at("IM_NUM").number(), decimal(5));  // 4 was taken
  EXPECT_EQ(stored(), 2);
  // The new return was appended last, so go_bottom reaches it. Its agent is the one proposed at
  // the opening, which shows that the proposal is stored and not just displayed.
  table::area& sr = data::open(*y.s, "srmst");
  sr.go_bottom();
  EXPECT_EQ(sr.text("im_agcode"), "0009");
}

TEST_F(retinfo_test, a_refused_save_stays_open_and_cancel_stores_nothing) {
  // An amount of 0 gives a net of 0, which the posting refuses.
  vat_bill b = ret("VT", date(2024, 6, 10), {{"0", "0"}});
  {
    retinfo f(prog, *y.s, b, false);
    // The reply is set before the click, since the message comes up inside it and the test gets no
    // turn to answer.
    msg.answer(runtime::choice::ok);
    f.ui().save_only->click();  // a net of 0
    EXPECT_NE(f.result(), QDialog::Accepted);
    ASSERT_FALSE(msg.log().empty());
    EXPECT_EQ(msg.log().back().text, return_zero_net);
  }
  vat_bill c = ret("VT", date(2024, 6, 10), {{"200", "0"}});
  retinfo g(prog, *y.s, c, false);
  g.ui().exit_without_save->click();
  EXPECT_EQ(g.result(), QDialog::Rejected);
  // The one row is the fixture's return 4, so neither the refused save nor the cancelled form
  // added anything.
  EXPECT_EQ(stored(), 1);
}

// Runs the multi-tax form on the two dates either side of the surcharge change. The nets are 300 +
// 29 + 2.50 = 331.50 and 300 + 29 + 2.90 = 331.90.
TEST_F(retinfo_test, a_rate_per_line_with_its_table_and_surcharge_rule) {
  struct rate_case {
    date d;
    const char *schg, *net;
  };
  // 4 % of 100 and 12.5 % of 200: tax 4.00 and 25.00; surcharge 10 % of 25.00
  // before 20/04/2011, of 29.00 from then on.
  for (const rate_case& c : {rate_case{date(2011, 4, 19), "2.50", "331.50"},
                             rate_case{date(2011, 4, 20), "2.90", "331.90"}}) {
    // The third line has a rate but no amount, and vatsetup holds no row for 5 %; it must neither
    // change the totals nor appear in the rate table.
    vat_bill b = ret("VM", c.d, {{"100", "4"}, {"200", "12.5"}, {"0", "5"}});
    retinfo f(prog, *y.s, b, true);
    auto& u = f.ui();
    EXPECT_EQ(f.windowTitle(), "Multi Tax Sale Return Calculation");
    EXPECT_LE(f.minimumSizeHint().height(), 768);  // with its rate grid and agent
    EXPECT_EQ(text(u.grsamt), "300.00");
    EXPECT_EQ(text(u.taxamt), "29.00");
    EXPECT_EQ(text(u.schgamt), c.schg);
    EXPECT_EQ(text(u.netamt), c.net);
    EXPECT_TRUE(u.disc1->isHidden());
    table::area& tc = *y.s->find("taxcalc");
    EXPECT_EQ(tc.reccount(), 2u);  // the zero-sum rate has no row
    // The posted amount is added after tax and surcharge, so the net rises by exactly 10: 331.50
    // becomes 341.50.
    u.postamt->setText("10");
    f.left(calc_field::amount);
    EXPECT_EQ(text(u.netamt), (decimal::parse(c.net) + decimal(10)).str(2));
  }
}

}  // namespace
}  // namespace vemo::vat
