// The single-tax calculation form: its opening shown in the fields, a discount
// typed and the bill saved through the posting; a refused save keeps the form
// open with its values; the credit limit closes the saves; the exit and back
// commands; the form fits 1366x768, each figure box showing the widest figure of
// its column.
#include "vat/bills/forms/invinfo1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "support/box_room.h"
#include "support/harness.h"
#include "ui_invinfo1.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// The fixture ties three things together: y owns the session and tables, bill() fills the line
// cursor in that session, and the form works on both. prog, ctx and msg come from the harness. The
// form changes the vat_bill it is given (the tests read savebtn, ttqty and the header back from
// it), so each test declares the bill before the form and it outlives the form.
class invinfo1_test : public vemo::testing::harness {
 protected:
  invinfo1_test() {
    y.ctx.company.org_stk = "Y";
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"0001", "CASH IN HAND"}, {"0600", "VAT SALES"}, {"0601", "VAT OUTPUT"},
             {"0602", "SURCHARGE"}, {"0206", "ROUND OFF"}})
      y.account(code, name);
    // The town and transporter set here are what the opening form shows in bookto and tpt.
    y.account("0020", "MOHAN LAL", {{"am_town", "AMRITSAR"}, {"am_tran", "EXPRESS"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    // The surcharge rate applies to the tax, not to the goods: 200.00 at 5% gives 10.00, and 10%
    // of that gives 1.00, so the bill opens at 211.00. round_inv "Y" goes with a whole net amount,
    // the difference being posted to r_code.
    y.area("invsetup").append({{"sl_code", "VT"}, {"sl_name", "VAT 5%"}, {"tax_rt", value(decimal(5))},
                               {"sur_per", value(decimal(10))}, {"round_inv", "Y"},
                               {"sale_ac", "0600"}, {"tax_code", "0601"}, {"sur_ac", "0602"},
                               {"r_code", "0206"}});
    // This sale type has a rate but no accounts, so the form can calculate with it while the
    // posting refuses the save.
    y.area("invsetup").append({{"sl_code", "VX"}, {"sl_name", "NO ACCOUNTS"}, {"tax_rt", value(decimal(5))}});
    // Assigned last, so that the harness context carries the company setting made above.
    ctx = y.ctx;
  }
  // The body of a destructor runs before the members are destroyed, so the windows are closed
  // while y and its session still exist.
  ~invinfo1_test() override { vemo::testing::close_top_levels(); }

  // Only the header travels in the returned value; the item lines go into a cursor in the session
  // of y. Call it before building the form, which reads those lines as it opens. sltype must be a
  // code set up in the constructor, VT or VX.
  vat_bill bill(const char* sltype = "VT") {
    vat_bill b;
    b.sale.kind = "V";
    b.sale.addmod = 1;
    b.sale.header = {{"IM_VR", value("V")},         {"IM_NUM", value(1)},
                     {"IM_DATE", value(date(2024, 6, 10))}, {"IM_CCODE", value("0020")},
                     {"IM_PTY", value("MOHAN LAL")}, {"IM_SLTYPE", value(sltype)},
                     {"IM_BC", value("B")}};
    b.oldsltype = sltype;
    table::area& t = gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    t.append({{"id_icode", "0012"}, {"id_iname", "TEA LEAF"}, {"id_qty", value(decimal(2))},
              {"id_rate", value(decimal(100))}, {"id_amt", value(decimal(200))}});
    // A line with an item but zero quantity, there to be dropped when the form opens; ttqty then
    // stays at 2.
    t.append({{"id_icode", "0012"}, {"id_iname", "TEA LEAF"}, {"id_qty", value(decimal())}});
    data::open(*y.s, "billmst");
    return b;
  }
  static std::string text(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

  gst::testing::sale_year y{"vat_invinfo1"};
};

TEST_F(invinfo1_test, a_discount_typed_and_the_bill_saved) {
  vat_bill b = bill();
  invinfo1 f(prog, *y.s, b);
  auto& u = f.ui();
  EXPECT_EQ(text(u.grsamt), "200.00");
  EXPECT_EQ(text(u.tax), "5.00");
  EXPECT_EQ(text(u.taxamt), "10.00");
  EXPECT_EQ(text(u.schgamt), "1.00");
  EXPECT_EQ(text(u.netamt), "211.00");
  EXPECT_EQ(text(u.tpt), "EXPRESS");    // the party's transporter
  EXPECT_EQ(text(u.bookto), "AMRITSAR");  // and its town
  EXPECT_EQ(b.ttqty, decimal(2));         // the empty line went
  EXPECT_FALSE(u.grp_hundi->isVisible());
  EXPECT_FALSE(u.print_save->isEnabled());  // print1 is not registered
  u.disc1->setText("7.5");
  // QLineEdit::setText does not emit editingFinished, so the test reports the leaving of the field
  // itself to get the recalculation.
  f.left(calc_field::disc1);
  EXPECT_EQ(text(u.disc1amt), "15.00");
  EXPECT_EQ(text(u.txbamt), "185.00");
  EXPECT_EQ(text(u.netamt), "195.00");  // 185 + 9.25 + 0.93, rounded
  // 7.5% of 200 is 15, leaving 185; tax is 9.25 and the surcharge 0.925, taken as 0.93. The sum
  // 195.18 becomes 195, so the round-off is 195 - 195.18 = -0.18.
  EXPECT_EQ(text(u.roff), "-0.18");
  f.save_only();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(b.sale.header["IM_NUM"].number(), decimal(1));
  table::area& bm = data::open(*y.s, "billmst");
  bm.go_top();
  // A fatal check, because the reads below need a current record.
  ASSERT_FALSE(bm.eof());
  EXPECT_EQ(bm.number("im_net_amt"), decimal(195));
  EXPECT_EQ(bm.number("im_dis1amt"), decimal(15));
  EXPECT_EQ(bm.text("im_ok"), "Y");
  table::area& vou = data::open(*y.s, "vou_trn");
  std::vector<std::string> legs;
  for (uint32_t r = 1; r <= vou.reccount(); ++r) {  // in the order written
    vou.go(r);
    legs.push_back(base::rtrim(vou.text("vou_acode")) + vou.text("vou_dc") +
                   vou.number("vou_amt").str(2));
  }
  // The legs balance: credits 185.00 + 9.25 + 0.93 = 195.18, debits 195.00 + 0.18 = 195.18. A
  // negative round-off is therefore a debit. The order of the legs is part of the expectation.
  EXPECT_EQ(legs, (std::vector<std::string>{"0600C185.00", "0601C9.25", "0602C0.93", "0020D195.00",
                                            "0206D0.18"}));
}

TEST_F(invinfo1_test, a_refused_save_keeps_the_form_open_with_its_values) {
  vat_bill b = bill("VX");
  invinfo1 f(prog, *y.s, b);
  f.ui().narr->setText("KEEP ME");
  // The reply is queued before the save, since the refusal message comes up inside save_only().
  msg.answer(runtime::choice::ok);
  f.save_only();
  EXPECT_NE(f.result(), QDialog::Accepted);
  // Fatal, because back() on an empty log is undefined.
  ASSERT_FALSE(msg.log().empty());
  EXPECT_NE(msg.log().back().text.find("no account is set for the sale account"), std::string::npos)
      << msg.log().back().text;
  EXPECT_EQ(text(f.ui().narr), "KEEP ME");
  table::area& bm = data::open(*y.s, "billmst");
  bm.go_top();
  // End of file straight after go_top() means the table is empty: the refused save left no bill
  // record behind.
  EXPECT_TRUE(bm.eof());
}

TEST_F(invinfo1_test, the_credit_limit_closes_the_saves_and_the_exits) {
  table::area& act = data::open(*y.s, "actmst");
  // replace() below writes to the current record, so the test stops here if the party is not
  // found.
  ASSERT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0020"; }));
  act.replace({{"am_crlimit", value(decimal(100))}, {"am_clbal", value(decimal(50))}});
  vat_bill b = bill();
  // The limit is checked while the form is being built, so the reply has to be queued before the
  // constructor runs. The message adds the bill to the balance: 50 + 211 = 261, above the limit of
  // 100.
  msg.answer(runtime::choice::ok);
  invinfo1 f(prog, *y.s, b);
  EXPECT_EQ(msg.log().back().text,
            "Credit Limit Over of Rs. 100.00  As Current Lgr.Bal 261.00 Including This Bill");
  EXPECT_FALSE(f.ui().save_only->isEnabled());
  EXPECT_FALSE(f.ui().print_save->isEnabled());
  // Calling the method directly goes round the disabled button, which shows that the method
  // refuses as well.
  f.save_only();
  EXPECT_NE(f.result(), QDialog::Accepted);
  f.show();
  msg.answer(runtime::choice::no);
  f.exit_without_save();
  EXPECT_TRUE(f.isVisible());  // No: the form stays with its values
  EXPECT_EQ(b.sale.savebtn, "Y");
  // Unlike the exit, this closes the form at once, with no reply queued for it, and marks the bill
  // through savebtn.
  f.back_to_invoice();
  EXPECT_EQ(b.sale.savebtn, "N");
  EXPECT_FALSE(f.isVisible());
}

// The name is typed in small letters and stored in capitals. No save takes place in this test, so
// the list entry does not depend on the bill being saved.
TEST_F(invinfo1_test, a_new_transporter_is_added_on_yes_saved_or_not) {
  vat_bill b = bill();
  invinfo1 f(prog, *y.s, b);
  f.ui().tpt->setText("new roadways");
  msg.answer(runtime::choice::yes);
  f.transport_left();
  EXPECT_EQ(msg.log().back().text, transport_question);
  EXPECT_EQ(transport_names(*y.s), std::vector<std::string>{"NEW ROADWAYS"});
  // The log size is kept so that the second leaving can be shown to add no message.
  const size_t shown = msg.log().size();
  f.ui().tpt->setText("NEW ROADWAYS");
  f.transport_left();  // in the list now: no question
  EXPECT_EQ(msg.log().size(), shown);
  EXPECT_EQ(text(f.ui().tpt), "NEW ROADWAYS");
}

TEST_F(invinfo1_test, the_form_fits_the_screen) {
  // The print settings are made before the form is built, so that the optional blocks count in its
  // minimum size.
  y.printset({{"excise", "Y"}, {"tcs", "Y"}, {"hundi", "Y"}, {"tamvel", "Y"}, {"tax_abat", "Y"},
              {"kostel", "Y"}});
  vat_bill b = bill();
  invinfo1 f(prog, *y.s, b);
  const QSize least = f.minimumSizeHint();
  EXPECT_LE(least.width(), 1366);
  EXPECT_LE(least.height(), 768);
  EXPECT_EQ(f.ui().lbl_exrt->text(), "Excise%");
  EXPECT_EQ(text(f.ui().hndyn), "N");
}

// Shown as the program shows it on a 1366x768 screen, with every block on, the
// form leaves room for its frame (4 on each side) and title bar, and each figure
// box shows whole the widest figure its column of billmst takes: all its whole
// digits grouped, or a minus and one digit less.
TEST_F(invinfo1_test, every_figure_box_shows_its_widest_figure_on_the_screen) {
  y.printset({{"excise", "Y"}, {"tcs", "Y"}, {"hundi", "Y"}, {"tamvel", "Y"}, {"tax_abat", "Y"},
              {"kostel", "Y"}});
  vat_bill b = bill();
  invinfo1 f(prog, *y.s, b);
  f.show();
  // Pending layout and resize events must be handled before the frame and the boxes have their
  // final sizes to measure.
  QApplication::processEvents();
  EXPECT_LE(f.frameGeometry().width(), 1366 - 2 * 4);
  EXPECT_LE(f.frameGeometry().height(), 768 - 40);
  auto& u = f.ui();
  // Each name gives the column width and its decimals, and the commas are not counted:
  // 99,99,99,999.99 is nine digits, the point and two decimals, 12 in all. In the negative figure
  // the minus takes the place of one digit. Grouping is Indian: three digits, then twos.
  const char* const n12_2[] = {"99,99,99,999.99", "-9,99,99,999.99"};
  const char* const n10_2[] = {"99,99,999.99", "-9,99,999.99"};
  const char* const n10_3[] = {"9,99,999.999", "-99,999.999"};
  const char* const n6_2[] = {"999.99", "-99.99"};
  const char* const n6_3[] = {"99.999", "-9.999"};
  const char* const n5_2[] = {"99.99", "-9.99"};
  const char* const n6_0[] = {"9,99,999", "-99,999"};
  // The arrays decay to plain pointers here and lose their length, so each must hold exactly the
  // two figures that the loop below reads.
  const std::vector<std::pair<QLineEdit*, const char* const*>> boxes = {
      {u.grsamt, n12_2},  {u.disc1, n5_2},    {u.disc1amt, n12_2}, {u.disc3amt, n10_2},
      {u.txbamt, n12_2},  {u.tax, n5_2},      {u.taxamt, n12_2},   {u.schg, n10_2},
      {u.schgamt, n10_2}, {u.tcsrt, n6_3},    {u.tcsamt, n10_2},   {u.vaton, n6_2},
      {u.roff, n6_2},     {u.netamt, n12_2},  {u.packamt, n12_2},  {u.focamt, n12_2},
      {u.exrt, n5_2},     {u.examt, n12_2},   {u.sbamt, n10_2},    {u.agtadj, n10_2},
      {u.advrecd, n10_2}, {u.frt, n10_2},     {u.wgt, n10_3},      {u.cases, n6_0}};
  for (const auto& [box, figures] : boxes)
    for (int i = 0; i < 2; ++i) {
      const QString figure = QString::fromLatin1(figures[i]);
      // A non-fatal check, so one run reports every box that is too narrow, with the width needed
      // and the room it has.
      EXPECT_TRUE(vemo::testing::shows_whole(*box, figure))
          << box->objectName().toStdString() << " " << figure.toStdString() << ": "
          << box->fontMetrics().horizontalAdvance(figure) << " in "
          << vemo::testing::text_room(*box);
    }
}

}  // namespace
}  // namespace vemo::vat
