// The multi-tax calculation form: the rate rows and totals shown, a special
// discount typed recomputing the rows, the bill saved per rate through the
// posting; a refused save keeps the form open with its values; "Exit" closes
// without a question and "Back to Invoice" sets savebtn "N"; the form fits
// 1366x768.
#include "vat/bills/forms/invinfo2.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "ui_invinfo2.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// The same arrangement as a single-tax fixture, except that the tax rate sits on each item line
// and the accounts are found by rate. The form also keeps a taxcalc area in the session, one row
// per rate, which rates() reads back.
class invinfo2_test : public vemo::testing::harness {
 protected:
  invinfo2_test() {
    for (const auto& [code, name] :
         std::vector<std::pair<const char*, const char*>>{{"0001", "CASH IN HAND"},
                                                          {"0631", "VAT SALE 5"},
                                                          {"0632", "VAT 5"},
                                                          {"0633", "VAT SALE 12.5"},
                                                          {"0634", "VAT 12.5"},
                                                          {"0206", "ROUND OFF"},
                                                          {"0607", "POSTAGE"}})
      y.account(code, name);
    y.account("0020", "MOHAN LAL", {{"am_tran", "EXPRESS"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    y.area("invsetup")
        .append({{"sl_code", "MT"},
                 {"sl_name", "MULTI TAX"},
                 {"round_tax", "Y"},
                 {"round_inv", "Y"},
                 {"r_code", "0206"},
                 {"postage", "0607"},
                 {"pck_prn", "Packing"}});
    // Each row ties one rate to two accounts: ac_code receives the sale at that rate and vat_code
    // its tax. A rate without a row here cannot be posted.
    auto vat = [&](const char* rate, const char* ac, const char* vc) {
      y.area("vatsetup")
          .append({{"vatgst1", "V"},
                   {"group_code", "STX"},
                   {"vat_rate", value(decimal::parse(rate))},
                   {"ac_code", ac},
                   {"vat_code", vc}});
    };
    vat("5", "0631", "0632");
    vat("12.5", "0633", "0634");
    ctx = y.ctx;
  }
  ~invinfo2_test() override { vemo::testing::close_top_levels(); }

  // tax2 is the rate of the second line. The default has a row in vatsetup; passing a rate without
  // one, such as 14.5, gives a bill that opens but is refused on saving.
  vat_bill bill(const char* tax2 = "12.5") {
    vat_bill b;
    b.sale.kind = "V";
    b.sale.addmod = 1;
    b.sale.header = {{"IM_VR", value("V")},
                     {"IM_NUM", value(1)},
                     {"IM_DATE", value(date(2024, 6, 10))},
                     {"IM_CCODE", value("0020")},
                     {"IM_PTY", value("MOHAN LAL")},
                     {"IM_SLTYPE", value("MT")},
                     {"IM_BC", value("B")}};
    table::area& t = gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    auto line = [&](const char* qty, const char* amt, const char* tax) {
      t.append({{"id_icode", "0012"},
                {"id_iname", "TEA LEAF"},
                {"id_qty", value(decimal::parse(qty))},
                {"id_rate", value(decimal(100))},
                {"id_amt", value(decimal::parse(amt))},
                {"id_tax", value(decimal::parse(tax))}});
    };
    line("1", "100", "5");
    line("2", "200", tax2);
    // A zero line at a rate already in use; it is dropped on opening, so it changes neither ttqty
    // nor the 5% row.
    line("0", "0", "5");
    data::open(*y.s, "billmst");
    return b;
  }
  static std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }
  // Types as a user would: the old figure is selected so that the keys replace it, and Return ends
  // the edit, which sets off the recalculation. The form must be shown first so that the box can
  // take the focus.
  static void leave(QLineEdit* e, const QString& typed) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, typed);
    QTest::keyClick(e, Qt::Key_Return);
  }
  // Gives each row as sale|rate|tax, for example 200.00|12.50|25.00. Call it only once the form is
  // built, as the fixture does not create taxcalc itself. It leaves the area on its last row.
  std::vector<std::string> rates() {
    std::vector<std::string> out;
    table::area& t = *y.s->find("taxcalc");
    for (uint32_t r = 1; r <= t.reccount(); ++r) {
      t.go(r);
      out.push_back(t.number("sale").str(2) + "|" + t.number("tax").str(2) + "|" +
                    t.number("taxamt").str(2));
    }
    return out;
  }

  gst::testing::sale_year y{"vat_invinfo2f"};
};

TEST_F(invinfo2_test, a_special_discount_typed_and_the_bill_saved_per_rate) {
  vat_bill b = bill();
  invinfo2 f(prog, *y.s, b);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Multi Tax Invoice Calculation");
  EXPECT_EQ(rates(), (std::vector<std::string>{"100.00|5.00|5.00", "200.00|12.50|25.00"}));
  EXPECT_EQ(u.rates->model()->rowCount(), 2);
  EXPECT_EQ(text(u.grsamt), "300.00");
  EXPECT_EQ(text(u.netamt), "330.00");
  EXPECT_EQ(text(u.tpt), "EXPRESS");
  EXPECT_EQ(b.ttqty, decimal(3));  // the empty line went
  EXPECT_EQ(u.lbl_packamt->text(), "Packing");
  EXPECT_FALSE(u.print_save->isEnabled());  // print2 is not registered

  leave(u.dis1amt, "10.5");  // a lump off the first rate
  // The whole 10.50 comes off the 5% row, 100.00 to 89.50, and the other rate is untouched. 5% of
  // 89.50 is 4.475, but round_tax is "Y" and the row holds a whole 5.00.
  EXPECT_EQ(rates(), (std::vector<std::string>{"89.50|5.00|5.00", "200.00|12.50|25.00"}));
  EXPECT_EQ(text(u.txbamt), "289.50");
  // 89.50 + 5.00 + 200.00 + 25.00 = 319.50, which goes up to 320.00 with a round-off of 0.50.
  EXPECT_EQ(text(u.netamt), "320.00");
  EXPECT_EQ(text(u.roff), "0.50");
  // A negative charge is allowed: 319.50 - 3 = 316.50, rounded to 317.00, so the round-off stays
  // at 0.50.
  leave(u.postamt, "-3");
  EXPECT_EQ(text(u.netamt), "317.00");
  EXPECT_EQ(text(u.roff), "0.50");
  f.save_only();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(b.sale.header["IM_DIS1AMT"].number(), decimal::parse("10.5"));
  table::area& vou = data::open(*y.s, "vou_trn");
  std::vector<std::string> legs;
  for (uint32_t r = 1; r <= vou.reccount(); ++r) {
    vou.go(r);
    legs.push_back(base::rtrim(vou.text("vou_acode")) + vou.text("vou_dc") +
                   vou.number("vou_amt").str(2));
  }
  // Both sides come to 320.00: credits 89.50 + 5.00 + 200.00 + 25.00 + 0.50, debits 3.00 + 317.00.
  // The negative postage turns into a debit, and the positive round-off is a credit.
  EXPECT_EQ(legs, (std::vector<std::string>{"0631C89.50", "0632C5.00", "0633C200.00", "0634C25.00",
                                            "0607D3.00", "0206C0.50", "0020D317.00"}));
}

TEST_F(invinfo2_test, a_refused_save_keeps_the_form_open_with_its_values) {
  // The missing rate does not stop the form from opening; it is met only when the posting looks
  // for the sale account.
  vat_bill b = bill("14.5");  // no VAT row of 14.5 %
  invinfo2 f(prog, *y.s, b);
  show(f);
  f.ui().veh->setText("PB10");
  msg.answer(runtime::choice::ok);
  f.save_only();
  EXPECT_NE(f.result(), QDialog::Accepted);
  ASSERT_FALSE(msg.log().empty());
  EXPECT_NE(msg.log().back().text.find("Sale A/c Not Found For Tax 14.50%"), std::string::npos)
      << msg.log().back().text;
  EXPECT_EQ(text(f.ui().veh), "PB10");
  EXPECT_TRUE(f.isVisible());
  table::area& bm = data::open(*y.s, "billmst");
  bm.go_top();
  EXPECT_TRUE(bm.eof());
}

TEST_F(invinfo2_test, exit_and_back_to_invoice) {
  vat_bill b = bill();
  // Set beforehand so that an exit that leaves savebtn alone can be told from "Back to Invoice",
  // which writes "N".
  b.sale.savebtn = "Y";
  {
    // The inner block destroys the first form before a second one is built on the same bill and
    // session.
    invinfo2 f(prog, *y.s, b);
    show(f);
    press(f, Qt::Key_Escape);  // Exit, without a question
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(msg.log().empty());
    EXPECT_EQ(b.sale.savebtn, "Y");
  }
  invinfo2 f(prog, *y.s, b);
  show(f);
  // The command is reached by its Alt+B shortcut, so the key binding is tested along with the
  // result.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  EXPECT_EQ(b.sale.savebtn, "N");
  EXPECT_FALSE(f.isVisible());
}

TEST_F(invinfo2_test, the_form_fits_the_screen) {
  vat_bill b = bill();
  invinfo2 f(prog, *y.s, b);
  // The minimum size hint is the least the layout can be squeezed to, so the check needs no shown
  // window.
  const QSize least = f.minimumSizeHint();
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 768);
}

}  // namespace
}  // namespace vemo::vat
