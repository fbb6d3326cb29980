// The asset entry screen and its two lists.
#include "trades/assets/forms/asset.h"

#include "mill_forms.h"
#include "trades/assets/forms/asset_report.h"
#include "ui_asset.h"
#include "ui_asset_report.h"

namespace vemo::trades::assets {
namespace {

using base::date;
using runtime::choice;

// Seeds one item and two vendors, whose names and addresses the form is expected to look up from
// the codes typed.
class asset_test : public testing::mill_forms {
 protected:
  asset_test() {
    testing::item(ses, "M001", "LATHE");
    testing::account(ses, "9001", "RAM MACHINES", "G.T. ROAD", "KARNAL");
    testing::account(ses, "9002", "SHAM TOOLS", "MALL ROAD", "AMBALA");
    ses.close_all();
  }
  static void type(QLineEdit* e, const char* text) {
    // The box is cleared because keyClicks adds to the text already there, such as a proposed
    // value.
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, text);
  }
  // An entry added through the screen's boxes as the keys leave them.
  static void fill(asset& f, const char* day, const char* type_, const char* vendor = "9001") {
    // The leave handlers are called by hand, each after its box is filled, since no key moves the
    // focus on. The type box's own check is left out, so save() itself meets a bad in/out. A
    // failed ASSERT here returns from fill() alone, and the calling test goes on.
    auto& u = f.ui();
    type(u.date, day);
    ASSERT_TRUE(f.date_left(Qt::Key_Return));
    type(u.icode, "M001");
    f.item_left();
    type(u.pcode, vendor);
    f.vendor_left();
    type(u.type, type_);
    type(u.serial, "Sn-1");
    type(u.remark, "new");
  }
};

TEST_F(asset_test, add_proposes_the_next_number_and_save_refuses_an_empty_in_out) {
  ses.use("asset").append({{"a_num", 4}, {"a_date", date(2024, 5, 1)}, {"a_type", "I"}});
  ses.close_all();
  ctx.year.org_end = date(2025, 3, 31);
  asset f(prog, ses);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Asset Stock");
  EXPECT_EQ(f.shown(), 1u);  // the last row
  f.add();
  EXPECT_EQ(f.ui().num->text(), "5");
  EXPECT_EQ(QApplication::focusWidget(), f.ui().date);
  fill(f, "10/06/2024", "");
  EXPECT_EQ(f.ui().iname->text(), "LATHE");
  EXPECT_EQ(f.ui().pname->text(), "RAM MACHINES");
  // The reply has to be set before the call that raises the message.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save());
  EXPECT_EQ(msg.log().back().text, in_out_message);
  // A refused save leaves the form adding, so the same entry can be corrected and saved below.
  EXPECT_EQ(f.mode(), platform::adding);
  type(f.ui().type, "X");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.type_left(Qt::Key_Return));
  type(f.ui().type, "I");
  EXPECT_TRUE(f.type_left(Qt::Key_Return));
  ASSERT_TRUE(f.save());
  table::area& a = *ses.find("asset");
  ASSERT_EQ(a.reccount(), 2u);
  a.go(2);
  EXPECT_EQ(a.number("a_num").to_ll(), 5);
  EXPECT_EQ(a.text("a_padd1", table::trimmed::right), "G.T. ROAD");
  EXPECT_EQ(a.text("a_ptown", table::trimmed::right), "KARNAL");
  EXPECT_EQ(a.text("a_serial", table::trimmed::right), "Sn-1");  // in the case typed
  EXPECT_EQ(a.text("a_remark", table::trimmed::right), "NEW");
}

TEST_F(asset_test, a_date_outside_the_year_is_refused) {
  asset f(prog, ses);
  f.add();
  // The box reads day first: this is 1 April 2025, just past a year ending on 31 March. Read month
  // first it would be 4 January and fall inside the year.
  type(f.ui().date, "01/04/2025");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.date_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "Date is Out of financial Year");
}

TEST_F(asset_test, a_remarks_only_modify_keeps_the_vendors_address_and_delete_shows_the_one_before) {
  asset f(prog, ses);
  f.add();
  fill(f, "10/06/2024", "I");
  ASSERT_TRUE(f.save());
  f.add();
  fill(f, "11/06/2024", "O", "9002");
  ASSERT_TRUE(f.save());
  table::area& a = *ses.find("asset");
  a.go(2);
  // Account 9002 still says MALL ROAD. If a modify looked the vendor up again, that text would
  // replace OLD ADDRESS and the check below would fail.
  a.replace({{"a_padd1", "OLD ADDRESS"}});  // the account's address changed since
  ASSERT_EQ(f.shown(), 2u);
  f.modify();
  ASSERT_EQ(f.mode(), platform::modifying);
  type(f.ui().remark, "repaired");
  ASSERT_TRUE(f.save());
  a.go(2);
  EXPECT_EQ(a.text("a_pcode", table::trimmed::right), "9002");
  EXPECT_EQ(a.text("a_padd1", table::trimmed::right), "OLD ADDRESS");
  EXPECT_EQ(a.text("a_ptown", table::trimmed::right), "AMBALA");
  EXPECT_EQ(a.text("a_remark", table::trimmed::right), "REPAIRED");
  msg.answer(choice::yes);
  f.remove();
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Delete ");
  EXPECT_EQ(f.shown(), 1u);
  // The removed row keeps its place and is marked deleted, so it can still be reached by number
  // while the form shows row 1.
  a.go(2);
  EXPECT_TRUE(a.deleted());
}

TEST_F(asset_test, the_stock_dialog_previews_the_count_of_each_type) {
  ses.use("asset").append({{"a_num", 1}, {"a_date", date(2024, 5, 1)}, {"a_icode", "M001"},
                           {"a_type", "I"}});
  ses.close_all();
  std::string title;
  output::report_outputs out;
  out.preview = [&](const platform::report_document&, const std::string& t) { title = t; };
  // The flag picks the list: true gives the stock per item, false the entries. Both dialogs share
  // out, whose preview writes to title, so the last check sees the second run's title.
  asset_report d(prog, ses, true, out);
  EXPECT_EQ(d.windowTitle(), "Asset Stock List");
  // The dialog is never shown, so isVisible() would be false for any box. isVisibleTo() tells
  // whether this one was hidden on its own account.
  EXPECT_FALSE(d.ui().to->isVisibleTo(&d));
  d.run();
  EXPECT_EQ(title, "Asset Stock List");
  table::area& c = *ses.find("asslist");
  ASSERT_EQ(c.reccount(), 1u);
  c.go(1);
  EXPECT_EQ(c.number("stock").to_ll(), 1);
  asset_report l(prog, ses, false, out);
  l.run();
  EXPECT_EQ(title, "Asset List");
}

}  // namespace
}  // namespace vemo::trades::assets
