// The multi-tax bill by keys through the real windows, with mul_tax "Y": the
// VAT invoice from the billing menu, Add, a date, a sale type, a credit bill
// and a party, lines at 5 % and 12.5 % (put into tmpbill as the line grid
// leaves them), F3 opening the multi-tax calculation, a special discount,
// Alt+P storing the bill and opening its print, Alt+S previewing it with two
// rate rows.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/sales/sale_year.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_invinfo2.h"
#include "ui_print1.h"
#include "vat/bills/forms/billing.h"
#include "vat/bills/forms/invinfo2.h"
#include "vat/bills/forms/print2.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Keys go to the widget holding the focus, or to the active modal dialog when none does. The event
// loop runs afterwards so that a queued focus move is done before the next key looks for its
// target. A key that opens a modal dialog does not return until that dialog closes.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// The focus widget is looked up again for each character, since a filled field may pass the focus
// on. Some widget must hold the focus when this is called.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

class multi_tax_road : public startup::testing::billing_test {
 protected:
  // The tables are closed before the template year's files are copied over the fixture's own, so
  // that no open area stands on a file being replaced.
  multi_tax_road() {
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
      // A row is appended only when printset is empty; the settings then land on its first record.
      table::area& set = data::open(*s, "printset");
      if (set.reccount() == 0) set.append({});
      set.go_top();
      set.replace({{"prnstyle", "2 "}, {"itemshow", "Y"}, {"mul_tax", "Y"}});
    }
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"},
                    {"am_name", "MOHAN LAL"},
                    {"am_bank", "MOHA"},
                    {"am_tin", "04561111111"}},
                   {{"am_code", "0631"}, {"am_name", "VAT SALE 5"}},
                   {{"am_code", "0632"}, {"am_name", "VAT 5"}},
                   {{"am_code", "0633"}, {"am_name", "VAT SALE 12.5"}},
                   {{"am_code", "0634"}, {"am_name", "VAT 12.5"}}});
    add("invsetup", {{{"sl_code", "MT"},
                      {"sl_name", "MULTI TAX"},
                      {"inv_vr", "V"},
                      {"prn_tax", "VAT"},
                      {"b_copies", value(decimal(1))}}});
    // One rate's row with its two accounts: ac_code takes the taxable amount and vat_code the tax.
    // At 5 %, a taxable 90.00 is posted to 0631 and 4.50 to 0632.
    auto vat = [](const char* rate, const char* ac, const char* vc) {
      return table::changes{{"vatgst1", "V"},
                            {"group_code", "STX"},
                            {"vat_rate", value(decimal::parse(rate))},
                            {"ac_code", ac},
                            {"vat_code", vc}};
    };
    add("vatsetup", {vat("5", "0631", "0632"), vat("12.5", "0633", "0634")});
    add("items", {{{"item_code", "0012"}, {"item_desc", "TEA LEAF"}},
                  {{"item_code", "0013"}, {"item_desc", "SUGAR"}}});
    // The seeding areas are closed again so that the windows open the tables for themselves.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    ctx.company.org_tin = "04000000000";  // the party's state
    register_names(prog, program_sv);
  }
  // This body runs before the base fixture is torn down, so windows left by a failed run close
  // while the session they use still exists.
  ~multi_tax_road() override { vemo::testing::close_top_levels(); }
};

TEST_F(multi_tax_road, a_multi_tax_bill_saved_and_previewed_by_keys) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  std::string previewed;
  size_t rate_rows = 0;
  // Each handler is set up before the key that opens its dialog, because that key blocks until the
  // dialog closes. The nesting of the lambdas is thus the nesting of the windows.
  when_modal_as<vatbill>([&](vatbill*) {
    when_modal_as<billing>([&](billing* f) {
      auto& u = f->ui();
      msg.answer(runtime::choice::ok);
      alt(Qt::Key_A);
      ASSERT_EQ(f->bill().sale.addmod, 1);
      type("05062024");
      key(Qt::Key_Return);
      type("mt");
      key(Qt::Key_Return);
      type("b");
      key(Qt::Key_Return);
      // The party is found by its am_bank text rather than its code; the field must then hold
      // 0020.
      type("moha");
      key(Qt::Key_Return);
      ASSERT_EQ(u.pcode->text(), "0020");
      {
        // Add has left one line in tmpbill, so the first item replaces it and only the second is
        // appended.
        table::area& t = data::open(*s, "tmpbill");
        t.go_top();
        t.replace({{"id_icode", "0012"},
                   {"id_iname", "TEA LEAF"},
                   {"id_qty", value(decimal(1))},
                   {"id_rate", value(decimal(100))},
                   {"id_amt", value(decimal(100))},
                   {"id_tax", value(decimal(5))}});
        t.append({{"id_icode", "0013"},
                  {"id_iname", "SUGAR"},
                  {"id_qty", value(decimal(2))},
                  {"id_rate", value(decimal(100))},
                  {"id_amt", value(decimal(200))},
                  {"id_tax", value(decimal::parse("12.5"))}});
      }
      ASSERT_TRUE(u.btnsave->isEnabled());
      when_modal_as<invinfo2>([&](invinfo2* c) {
        EXPECT_EQ(c->windowTitle(), "Multi Tax Invoice Calculation");
        c->ui().disc1->setFocus();
        c->ui().disc1->selectAll();
        // Ten per cent comes off each line before tax: 100 becomes 90 with 4.50 at 5 %, and 200
        // becomes 180 with 22.50 at 12.5 %.
        type("10");
        key(Qt::Key_Return);
        EXPECT_EQ(c->ui().netamt->text().trimmed(), "297.00");  // 90 + 4.50 + 180 + 22.50
        when_modal_as<print2>([&](print2* p) {
          EXPECT_EQ(p->ui().bno->text(), "1");
          when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            previewed = d->windowTitle().toStdString();
            // The rate rows are counted while the preview is still open. A taxcalc that is not
            // open leaves the count at 0, which fails the check at the end.
            if (table::area* tc = s->find("taxcalc")) rate_rows = tc->reccount();
            // Escape ends the preview; until then the Alt+S that opened it cannot return.
            key(Qt::Key_Escape);
          });
          alt(Qt::Key_S);
        });
        alt(Qt::Key_P);
      });
      key(Qt::Key_F3);
      EXPECT_EQ(f->bill().sale.addmod, 0);
      std::vector<std::string> legs;
      table::area& v = data::open(*s, "vou_trn");
      // Records count from 1. Each leg is written as account, side and amount, in stored order;
      // the four credits add up to the party's debit of 297.00.
      for (uint32_t r = 1; r <= v.reccount(); ++r) {
        v.go(r);
        legs.push_back(base::rtrim(v.text("vou_acode")) + v.text("vou_dc") +
                       v.number("vou_amt").str(2));
      }
      EXPECT_EQ(legs, (std::vector<std::string>{"0631C90.00", "0632C4.50", "0633C180.00",
                                                "0634C22.50", "0020D297.00"}));
      // Set only here, so a dialog that never opened, or an ASSERT that left the lambda early,
      // leaves it false for the check after the menu closes.
      drove = true;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_A);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
  EXPECT_EQ(previewed, "Multi Tax Invoice Print");
  EXPECT_EQ(rate_rows, 2u);
}

}  // namespace
}  // namespace vemo::vat
