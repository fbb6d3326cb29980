// The simple tax-free sale from the billing menu, keys only: the VAT module,
// Alt+G, Alt+A, a date, a party, a driver, cartage, two items typed into the
// grid, Alt+S; then Alt+R, Alt+S previews it.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_sale.h"
#include "ui_saleprn.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/simplesale/forms/sale.h"
#include "vat/simplesale/forms/saleprn.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Keys go wherever the focus is, so the test fails if the form sends the focus to a wrong box. The
// active modal window is used when nothing has the focus. Pending events run before the return, so
// the next key meets the finished state.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// The focus is looked up again for every character, because a box can pass it on in the middle of
// the text.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
void cell(const QString& text) {
  type(text);
  key(Qt::Key_Return);
}

// The fixture builds a small year on top of the billing one: accounts, two items, the RTF setup
// and one earlier invoice. The test then compares the stored rows after driving the forms.
class simple_sale_road : public startup::testing::billing_test {
 protected:
  simple_sale_road() {
    // The tables are closed first because their files are overwritten by the copies that follow.
    s->close_all();
    for (const auto& e :
         std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    {
      table::area& ps = data::open(*s, "printset");
      // The replace needs a record to work on, so a blank one is added when printset is empty.
      ps.go_top();
      if (ps.eof()) ps.append_blank();
      ps.replace({{"prnstyle", "  "}, {"inv_ser", "N"}});
    }
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}, {"am_town", "AGRA"}},
                   {{"am_code", "0200"}, {"am_name", "SALES"}},
                   {{"am_code", "0205"}, {"am_name", "CARTAGE"}},
                   {{"am_code", "0206"}, {"am_name", "ROUND OFF"}}});
    // The three accounts here are the ones the voucher legs must reach: 0200 for the goods, 0205
    // for cartage and 0206 for rounding. The two copies show up on the print form.
    add("invsetup", {{{"sl_code", "RTF"},
                      {"sale_ac", "0200"},
                      {"d_code", "0205"},
                      {"r_code", "0206"},
                      {"b_copies", value(decimal(2))}}});
    // The second rate has a fraction so that the bill needs rounding: 2 x 100 + 1 x 40.25 =
    // 240.25.
    add("items", {{{"item_code", "0012"},
                   {"item_desc", "TEA LEAF"},
                   {"item_unit", "KGS"},
                   {"item_rate", value(decimal(100))}},
                  {{"item_code", "0013"},
                   {"item_desc", "SUGAR"},
                   {"item_unit", "KGS"},
                   {"item_rate", value(decimal::parse("40.25"))}}});
    // A retail invoice 120 of the bill form.
    add("billmst", {{{"im_vr", "R"},
                     {"im_sr", " "},
                     {"im_num", value(decimal(120))},
                     {"im_date", date(2024, 5, 1)},
                     {"im_bc", "B"},
                     {"im_ccode", "0020"},
                     {"im_sltype", "VT"},
                     {"im_net_amt", value(decimal(42))}}});
    // Closing everything lets the forms open the tables themselves, as they would in use.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    ctx.company.org_tin.clear();
    register_names(prog, program_sv);
  }
  ~simple_sale_road() override { vemo::testing::close_top_levels(); }

  // Gives the live rows in record order, with the columns joined by bars. Numbers lose trailing
  // zeros, so 290.00 reads "290", and a blank text leaves nothing between its bars. The first
  // column asked for should hold a value, since no bar is written while the line is still empty.
  std::vector<std::string> rows(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = data::open(*s, t);
    // Record numbers start at 1 and reccount() takes in deleted rows, so these are skipped one by
    // one.
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::string line;
      for (const char* c : cols) {
        const value v = a.get(c);
        line += (line.empty() ? "" : "|") + (v.type() == value::kind::number
                                                 ? v.number().normalized().str()
                                                 : base::rtrim(v.text()));
      }
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(simple_sale_road, a_bill_added_by_keys_and_previewed) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  // Set near the end of the innermost handler. If a form does not open or an assertion leaves a
  // handler early, it stays false and the last line of the test fails.
  bool drove = false;
  // Each handler is set before the key that opens its window, because that key does not return
  // until the window is closed. The code therefore nests in the order the windows open, and the
  // opening keys stand below the handlers.
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().taxfree->isEnabled());
    when_modal_as<sale_form>([&](sale_form* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "SALE");
      EXPECT_EQ(u.num->text(), "120");  // the retail invoice is among the kind's bills
      EXPECT_EQ(u.pty->text(), "MOHAN LAL");
      alt(Qt::Key_A);
      ASSERT_EQ(f->slchoice(), 1);
      // The new number follows the last of kind R, the retail invoice 120, even though that one
      // came from another form.
      EXPECT_EQ(u.num->text(), "121");
      ASSERT_EQ(QApplication::focusWidget(), u.dt);
      // The box already holds a date, so it is selected for the typed digits to replace it.
      u.dt->selectAll();
      type("05062024");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.num);
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      type("0020");
      key(Qt::Key_Return);
      EXPECT_EQ(u.pty->text(), "MOHAN LAL");
      key(Qt::Key_Return);  // Party Name
      ASSERT_EQ(QApplication::focusWidget(), u.bc);
      key(Qt::Key_Return);  // B
      ASSERT_EQ(QApplication::focusWidget(), u.chalak);
      type("raju");
      key(Qt::Key_Return);
      key(Qt::Key_Return);  // Last Bal.
      ASSERT_EQ(QApplication::focusWidget(), u.cartage);
      u.cartage->selectAll();
      type("50");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.grid);
      // Code, Detail, Qty, Unit, Rate.
      cell("12");
      EXPECT_EQ(f->lines()->text(0, "id_iname").trimmed(), "TEA LEAF");
      key(Qt::Key_Return);  // Detail
      cell("2");
      cell("r");            // CRAT
      // Enter on the rate finishes the line and adds an empty one, so the count is 2 before the
      // second item is typed.
      key(Qt::Key_Return);  // Rate 100: a line appended
      ASSERT_EQ(f->lines()->row_total(), 2);
      EXPECT_EQ(f->lines()->text(0, "id_unit").trimmed(), "CRAT");
      cell("13");
      key(Qt::Key_Return);
      cell("1");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      EXPECT_EQ(u.goods->text(), "240.00");  // 240.25 rounded
      // The goods round to 240.00 and the cartage adds 50, which makes 290.00.
      EXPECT_EQ(u.netamt->text(), "290.00");
      alt(Qt::Key_S);
      EXPECT_EQ(f->slchoice(), 0);
      EXPECT_EQ(u.num->text(), "121");
      // The stored row keeps the unrounded goods and the rounding apart: 240.25 + 50 - 0.25 = 290.
      // The driver typed in small letters is stored in capitals.
      EXPECT_EQ(rows("billmst", {"im_vr", "im_num", "im_sltype", "im_ccode", "im_vehicle",
                                 "im_txb_amt", "im_frtamt", "im_net_amt", "im_ro"}),
                (std::vector<std::string>{"R|120|VT|0020||0|0|42|0",
                                          "R|121|RTF|0020|RAJU|240.25|50|290|-0.25"}));
      EXPECT_EQ(rows("billdata", {"id_num", "id_icode", "id_qty", "id_unit", "id_amt"}),
                (std::vector<std::string>{"121|0012|2|CRAT|200", "121|0013|1|KGS|40.25"}));
      // The voucher must balance: the debits 290 + 0.25 and the credits 240.25 + 50 both make
      // 290.25. A negative rounding is therefore a debit.
      EXPECT_EQ(
          rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt", "vou_desc"}),
          (std::vector<std::string>{"0020|D|290|BILL NO. R-121", "0200|C|240.25|BILL NO. R-121",
                                    "0205|C|50|BILL NO. R-121", "0206|D|0.25|BILL NO. R-121"}));

      // Alt+R, Alt+S: the print form previews the bill shown.
      bool previewed = false;
      when_modal_as<saleprn>([&](saleprn* p) {
        EXPECT_EQ(p->ui().bno->text(), "121");
        EXPECT_EQ(p->ui().tcopy->text(), "2");
        // This preview opens from inside the print form, so its handler is set there, before
        // Alt+S. Esc closes it and lets that key return.
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
          previewed = d->windowTitle() == "Print Bill";
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
      });
      alt(Qt::Key_R);
      EXPECT_TRUE(previewed);
      EXPECT_EQ(u.num->text(), "121");
      drove = true;
      // Closes the sale form, after which Alt+G below returns and Esc closes the menu.
      alt(Qt::Key_X);
    });
    alt(Qt::Key_G);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  // Opens the VAT module and comes back only when the whole chain of windows has been closed, so
  // drove can be checked right after it.
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
