// The sale bill from the billing menu, keys only, through the real windows: the
// VAT module, the retail button on the last retail bill, then Add with the
// number confirmed, a date, a sale type, a credit bill and a party by its short
// name, the grid waiting on one blank line.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_invoice.h"
#include "ui_vatbill.h"
#include "ui_invinfo1.h"
#include "vat/bills/forms/billing.h"
#include "vat/bills/forms/invinfo1.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "ledger/books/forms/act_stat.h"
#include "ledger/books/names.h"
#include "ledger/forms/register.h"
#include "ui_act_stat.h"
#include "gst/forms/register.h"
#include "gst/sales/forms/gstinv.h"
#include "ui_gstinv.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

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

class billing_road : public startup::testing::billing_test {
 protected:
  billing_road() {
    s->close_all();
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
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().retail->isEnabled());
    when_modal_as<billing>([&](billing* f) {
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

namespace vemo::vat {
namespace {

// A retail bill saved by keys: Add, a date, a type, a party, two lines (put into
// tmpbill as the line grid leaves them), F3, a discount in the calculation form,
// Alt+S; the voucher credits the type's sale and tax accounts and debits the
// party, with stock rows and the party's balance. Then Alt+M, a changed quantity,
// F3, Alt+S.
TEST_F(billing_road, a_retail_bill_saved_and_changed_by_keys) {
  {
    table::area& inv = data::open(*s, "invsetup");
    ASSERT_TRUE(inv.locate([](const table::area& a) { return a.text("sl_code") == "RT"; }));
    inv.replace({{"sale_ac", "0600"}, {"tax_code", "0601"}, {"r_code", "0206"}});
    table::area& act = data::open(*s, "actmst");
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"0600", "RETAIL SALES"}, {"0601", "VAT 4%"}, {"0206", "ROUND OFF"}})
      act.append({{"am_code", code}, {"am_name", name}});
    table::area& items = data::open(*s, "items");
    items.append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    items.append({{"item_code", "0013"}, {"item_desc", "SUGAR"}});
    s->close_all();
  }
  ctx.company.org_stk = "Y";
  auto lines = [this](const char* qty) {
    table::area& t = data::open(*s, "tmpbill");
    t.go_top();
    t.replace({{"id_icode", "0012"}, {"id_iname", "TEA LEAF"}, {"id_qty", value(base::decimal::parse(qty))},
               {"id_rate", value(base::decimal(100))},
               {"id_amt", value(base::decimal::parse(qty) * base::decimal(100))}});
    t.go_bottom();
    if (t.recno() == 1)
      t.append({{"id_icode", "0013"}, {"id_iname", "SUGAR"}, {"id_qty", value(base::decimal(1))},
                {"id_rate", value(base::decimal(50))}, {"id_amt", value(base::decimal(50))}});
  };
  auto save_by_keys = [](const char* disc) {
    when_modal_as<invinfo1>([disc](invinfo1* c) {
      c->ui().disc1->setFocus();
      c->ui().disc1->selectAll();
      type(disc);
      key(Qt::Key_Return);
      alt(Qt::Key_S);
    });
    key(Qt::Key_F3);
  };
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    (void)menu;
    when_modal_as<billing>([&](billing* f) {
      auto& u = f->ui();
      msg.answer(runtime::choice::ok);
      alt(Qt::Key_A);
      ASSERT_EQ(f->bill().sale.addmod, 1);
      type("05062024");
      key(Qt::Key_Return);
      type("rt");
      key(Qt::Key_Return);
      type("b");
      key(Qt::Key_Return);
      type("moha");
      key(Qt::Key_Return);
      ASSERT_EQ(u.pcode->text(), "0020");
      lines("2");
      ASSERT_TRUE(u.btnsave->isEnabled());
      save_by_keys("10");
      EXPECT_EQ(f->bill().sale.addmod, 0);
      EXPECT_EQ(u.num->text(), "3");
      // 250 less 10 %: 225, VAT 4 % 9.00.
      auto legs = [this] {
        std::vector<std::string> out;
        table::area& v = data::open(*s, "vou_trn");
        for (uint32_t r = 1; r <= v.reccount(); ++r) {
          v.go(r);
          if (!v.deleted())
            out.push_back(base::rtrim(v.text("vou_acode")) + v.text("vou_dc") +
                          v.number("vou_amt").str(2));
        }
        return out;
      };
      EXPECT_EQ(legs(), (std::vector<std::string>{"0600C225.00", "0601C9.00", "0020D234.00"}));
      auto stock = [this] {
        std::vector<std::string> out;
        data::open(*s, "mr_trn").scan([&](table::area& a) {
          out.push_back(base::rtrim(a.text("mrt_icode")) + "/" + a.number("mrt_qty").normalized().str());
        });
        return out;
      };
      EXPECT_EQ(stock(), (std::vector<std::string>{"0012/2", "0013/1"}));
      auto balance = [this] {
        table::area& act = data::open(*s, "actmst");
        EXPECT_TRUE(act.locate([](const table::area& a) { return a.text("am_code") == "0020"; }));
        return act.number("am_clbal");
      };
      EXPECT_EQ(balance(), base::decimal(234));

      alt(Qt::Key_M);
      ASSERT_EQ(f->bill().sale.addmod, 2);
      lines("3");
      save_by_keys("10");
      EXPECT_EQ(f->bill().sale.addmod, 0);
      // 350 less 10 %: 315, VAT 12.60, net 327.60 (no round-off on RT).
      EXPECT_EQ(legs(), (std::vector<std::string>{"0600C315.00", "0601C12.60", "0020D327.60"}));
      EXPECT_EQ(stock(), (std::vector<std::string>{"0012/3", "0013/1"}));
      EXPECT_EQ(balance(), base::decimal::parse("327.60"));
      drove = true;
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

#include <QPrintPreviewDialog>

#include "gst/list/forms/gstlist.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "ui_gstlist.h"
#include "ui_print1.h"
#include "vat/bills/forms/print1.h"

namespace vemo::vat {
namespace {

// The retail bill's print and list by keys: Alt+P, Alt+S previews the bill shown;
// Alt+I, the not-posted pop-up, Down and Enter on a row shows that bill.
TEST_F(billing_road, the_retail_bill_printed_and_chosen_from_the_list_by_keys) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  std::string previewed;
  when_modal_as<vatbill>([&](vatbill*) {
    when_modal_as<billing>([&](billing* f) {
      EXPECT_EQ(f->ui().num->text(), "2");
      when_modal_as<print1>([&](print1* p) {
        EXPECT_EQ(p->ui().bno->text(), "2");
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
          previewed = d->windowTitle().toStdString();
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
      });
      alt(Qt::Key_P);
      EXPECT_EQ(previewed, "Print Invoice");
      when_modal_as<gst::gstlist>([&](gst::gstlist* l) {
        EXPECT_EQ(l->ui().title->text(), "RETAIL INVOICE LIST");
        ASSERT_EQ(l->ui().grid->model()->rowCount(), 2);
        EXPECT_EQ(l->ui().grid->currentIndex().row(), 0);  // bill 2, the one shown
        key(Qt::Key_Down);
        key(Qt::Key_Return);
      });
      // Neither bill has a sale voucher: the pop-up comes first.
      when_modal_as<platform::choice_list>([&](platform::choice_list* c) {
        EXPECT_EQ(c->windowTitle(), "Not Post in Accounts Books");
        key(Qt::Key_Return);
      });
      alt(Qt::Key_I);
      EXPECT_EQ(f->ui().num->text(), "1");
      drove = true;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_B);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

// Enter on the sale line of a party's statement opens its bill in the sales
// bill form of the registered programs, on the bill's own number.
// Account 0020's statement for the year shown, the cursor on its first sale line
// (the voucher's own line, above a bill's item line). False when it has none.
bool on_the_sale_line(table::session& s, ledger::books::act_stat* f) {
  table::area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  if (!act.seek(value("0020"))) return false;
  f->take_account();
  f->ui().from->setText("01/04/2024");
  f->ui().to->setText("31/03/2025");
  f->ui().btnview->setFocus();
  key(Qt::Key_Return);
  for (int r = 0; r < f->lines().model()->rowCount(); ++r) {
    if (f->lines().model()->index(r, 1).data().toString().trimmed() != "SL") continue;
    f->lines().setCurrentIndex(f->lines().model()->index(r, 2));
    f->lines().setFocus();
    return true;
  }
  return false;
}

TEST_F(billing_road, enter_on_a_sale_line_of_the_statement_opens_its_bill) {
  ledger::register_names(prog, program_sv);
  register_names(prog, program_sv);
  data::open(*s, "vou_trn")
      .append({{"vou_type", "SL"}, {"vou_abc", "R"}, {"vou_sr", " "}, {"vou_bno", "2"},
               {"vou_date", date(2024, 5, 1)}, {"vou_no", value(base::decimal(7))},
               {"vou_acode", "0020"}, {"vou_dc", "D"}, {"vou_amt", value(base::decimal(500))}});
  s->close_all();
  QString shown_kind, shown_number;
  bool opened = false;
  when_modal_as<ledger::books::act_stat>([&](ledger::books::act_stat* f) {
    ASSERT_TRUE(on_the_sale_line(*s, f));
    when_modal_as<billing>([&](billing* b) {
      opened = true;
      shown_kind = b->ui().imvr->text();
      shown_number = b->ui().num->text().trimmed();
      key(Qt::Key_Escape);
      if (b->isVisible()) b->close();
    });
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    if (f->isVisible()) f->close();
  });
  prog.forms().open(ledger::books::names::act_stat);
  EXPECT_TRUE(opened);
  EXPECT_EQ(shown_kind, "R");
  EXPECT_EQ(shown_number, "2");
}

// Enter on a GST sale of the statement opens the bill in the GST bill form it
// was made in, though the VAT bill form is registered: with its lines and their
// tax when the detail switch is on, with the stored tax in the summary when off.
TEST_F(billing_road, enter_on_a_gst_sale_of_the_statement_opens_the_gst_bill) {
  ledger::register_names(prog, program_sv);
  gst::register_names(prog, program_sv);
  register_names(prog, program_sv);
  const decimal amt(2500), igst = decimal::parse("322.78");
  data::open(*s, "invsetup")
      .append({{"sl_code", "GS"}, {"sl_name", "GST SALE"}, {"inv_vr", "G"}, {"vatgst", "G"},
               {"g_igst", value(decimal(18))}});
  data::open(*s, "billmst")
      .append({{"im_vr", "G"}, {"im_sr", " "}, {"im_num", value(decimal(2))},
               {"im_date", date(2024, 5, 1)}, {"im_bc", "B"}, {"im_ccode", "0020"},
               {"im_sltype", "GS"}, {"im_igstamt", value(igst)}});
  data::open(*s, "billdata")
      .append({{"id_vr", "G"}, {"id_sr", " "}, {"id_num", value(decimal(2))},
               {"id_date", date(2024, 5, 1)}, {"id_icode", "0010"},
               {"id_qty", value(decimal(1))}, {"id_rate", value(amt)}, {"id_amt", value(amt)},
               {"id_taxable", value(amt)}, {"id_igstrt", value(decimal(18))},
               {"id_igstamt", value(igst)}});
  data::open(*s, "vou_trn")
      .append({{"vou_type", "SL"}, {"vou_abc", "G"}, {"vou_sr", " "}, {"vou_bno", "2"},
               {"vou_date", date(2024, 5, 1)}, {"vou_no", value(decimal(8))},
               {"vou_acode", "0020"}, {"vou_dc", "D"}, {"vou_amt", value(amt + igst)}});
  struct shown {
    QString number, lines_tax, summary_tax;
    int lines = -1;
    bool vat_form = false;
  };
  auto open_from_statement = [&](const char* itemshow) {
    {
      table::area& ps = data::open(*s, "printset");
      ps.go_top();
      ps.replace("itemshow", value(itemshow));
    }
    s->close_all();
    shown got;
    when_modal_as<ledger::books::act_stat>([&](ledger::books::act_stat* f) {
      ASSERT_TRUE(on_the_sale_line(*s, f));
      when_modal([&](QWidget* w) {
        if (auto* g = qobject_cast<gst::gstinv*>(w)) {
          got.number = g->ui().num->text().trimmed();
          got.lines = g->ui().grid->model() ? g->ui().grid->model()->rowCount() : -1;
          got.lines_tax = g->ui().tigst->text().trimmed();
          got.summary_tax = g->ui().igst->text().trimmed();
        } else {
          got.vat_form = qobject_cast<billing*>(w) != nullptr;
        }
        w->close();
      });
      key(Qt::Key_Return);
      f->close();
    });
    prog.forms().open(ledger::books::names::act_stat);
    return got;
  };
  for (const char* itemshow : {"Y", "N"}) {
    SCOPED_TRACE(std::string("itemshow ") + itemshow);
    const bool detail = std::string_view(itemshow) == "Y";
    const shown got = open_from_statement(itemshow);
    EXPECT_FALSE(got.vat_form);
    EXPECT_EQ(got.number, "2");
    EXPECT_EQ(got.lines, detail ? 1 : 0);
    EXPECT_EQ(got.lines_tax, detail ? "322.78" : "0.00");
    EXPECT_EQ(got.summary_tax, "322.78");
  }
}

}  // namespace
}  // namespace vemo::vat
