// The sale bill from the billing menu, keys only, through the real windows: the
// VAT module, the retail button on the last retail bill, then Add with the
// number confirmed, a date, a sale type, a credit bill and a party by its short
// name, the grid waiting on one blank line.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_invoice.h"
#include "ui_vatbill.h"
#include "vat/bills/forms/billing.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::date;
using table::value;
using vemo::testing::when_modal;

void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

template <class T>
void when_up(std::function<void(T*)> act) {
  when_modal([act](QWidget* w) {
    if (auto* t = qobject_cast<T*>(w))
      act(t);
    else
      when_up<T>(act);
  });
}

class billing_road : public startup::testing::billing_test {
 protected:
  billing_road() {
    s->close_all();
    // Every column the upgrades add, from the installation's template year.
    for (const auto& e : std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("printset", {{{"prnstyle", "  "}, {"itemshow", "Y"}}});
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}, {"am_bank", "MOHA"},
                    {"am_tin", "04561111111"}}});
    add("invsetup", {{{"sl_code", "RT"}, {"sl_name", "RETAIL 4%"}, {"inv_vr", "R"},
                      {"tax_rt", value(base::decimal(4))}}});
    for (long n : {1L, 2L})
      add("billmst", {{{"im_vr", "R"}, {"im_sr", " "}, {"im_num", value(base::decimal(static_cast<long long>(n)))},
                       {"im_date", date(2024, 5, 1)}, {"im_bc", "B"}, {"im_ccode", "0020"}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    register_names(prog, program_sv);
  }
  ~billing_road() override { vemo::testing::close_top_levels(); }
};

TEST_F(billing_road, the_retail_bill_by_keys_from_the_billing_menu) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().vatbill->isEnabled());
  bool drove = false;
  when_up<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().retail->isEnabled());
    when_up<billing>([&](billing* f) {
      auto& u = f->ui();
      EXPECT_EQ(u.num->text(), "2");  // the last retail bill
      EXPECT_EQ(u.title->text(), "R E T A I L  -  I N V O I C E");
      // The system date lies outside the year: the warning of the first Add.
      msg.answer(runtime::choice::ok);
      alt(Qt::Key_A);
      ASSERT_EQ(f->bill().sale.addmod, 1);
      EXPECT_EQ(u.num->text(), "3");
      ASSERT_EQ(QApplication::focusWidget(), u.dt);  // the number confirmed
      type("05062024");
      key(Qt::Key_Return);
      EXPECT_EQ(u.day->text(), "Wed");
      ASSERT_EQ(QApplication::focusWidget(), u.sltype);
      type("rt");
      key(Qt::Key_Return);
      EXPECT_EQ(u.slname->text().trimmed(), "RETAIL 4%");
      EXPECT_EQ(u.taxrt->text(), " 4.00");
      ASSERT_EQ(QApplication::focusWidget(), u.bc);
      type("b");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      type("moha");
      key(Qt::Key_Return);
      EXPECT_EQ(u.pcode->text(), "0020");
      EXPECT_EQ(u.pty->text().trimmed(), "MOHAN LAL");
      EXPECT_FALSE(u.pty->isEnabled());
      EXPECT_EQ(f->lines()->row_total(), 1);  // one blank line
      EXPECT_TRUE(u.grid->isEnabled());
      drove = true;
      msg.answer(runtime::choice::yes);
      alt(Qt::Key_C);  // Cancel, "Sure to Exit ": Yes
      EXPECT_EQ(f->bill().sale.addmod, 0);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_B);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
