// The VAT proforma from the billing menu, keys only: the VAT module, Alt+F on
// the last proforma, Alt+A, a date, a type, a bill, a party, two items typed
// into the grid, F3, Alt+S in the totals form; Alt+P, Alt+S previews it; Alt+K,
// Alt+S previews its packing list; then Ctrl+D, Yes.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_invinfo1.h"
#include "ui_invoice.h"
#include "ui_print3.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/proforma/forms/performa.h"
#include "vat/proforma/forms/perinfo1.h"
#include "vat/proforma/forms/print3.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// The ASSERT ends only this helper, not the test that called it, so a key with no target is
// recorded as a failure and the following steps still run.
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
// Types into the grid's current cell and leaves it with Enter.
void cell(const QString& text) {
  // The cell must already have the focus: the characters go wherever the focus is, and Enter then
  // runs the grid's own leaving checks.
  type(text);
  key(Qt::Key_Return);
}

class performa_road : public startup::testing::billing_test {
 protected:
  // The template's tables are laid over the fixture's year first and the rows added afterwards; in
  // the other order the copy would overwrite them.
  performa_road() {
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
      // The settings need a record to stand on, so an empty printset gets a blank one first.
      ps.go_top();
      if (ps.eof()) ps.append_blank();
      ps.replace({{"prnstyle", "  "}, {"itemshow", "Y"}, {"inv_ser", "N"}});
    }
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}, {"am_town", "AGRA"}}});
    // The 5 % rate here and the item rates of 100 and 40 below give the totals expected later: 2 x
    // 100 + 1 x 40 = 240, tax 12, net 252.
    add("invsetup", {{{"sl_code", "VT"}, {"sl_name", "VAT 5%"}, {"tax_rt", value(decimal(5))}}});
    add("items", {{{"item_code", "0012"},
                   {"item_desc", "TEA LEAF"},
                   {"item_unit", "KGS"},
                   {"item_rate", value(decimal(100))}},
                  {{"item_code", "0013"},
                   {"item_desc", "SUGAR"},
                   {"item_unit", "KGS"},
                   {"item_rate", value(decimal(40))}}});
    // Proforma 4 with a line; a release order 9 (no party, no lines) after it.
    add("saleret",
        {{{"im_vr", "R"},
          {"im_num", value(decimal(4))},
          {"im_date", date(2024, 5, 1)},
          {"im_bc", "B"},
          {"im_ccode", "0020"},
          {"im_net_amt", value(decimal(42))}},
         {{"im_vr", "R"}, {"im_num", value(decimal(9))}, {"im_date", date(2024, 5, 2)}}});
    // The line belongs to the header through id_vr and id_num, which repeat its R and 4. Its 40
    // with 5 % tax makes the 42 stored as the header's net.
    add("saletrn", {{{"id_vr", "R"},
                     {"id_num", value(decimal(4))},
                     {"id_icode", "0013"},
                     {"id_qty", value(decimal(1))},
                     {"id_amt", value(decimal(40))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    register_names(prog, program_sv);
    // The output chooser of the GST side, as the program registers it.
    prog.forms().add_form(gst::names::prnpdf,
                          [](platform::program& p) { return new gst::prnpdf(p); });
  }
  ~performa_road() override { vemo::testing::close_top_levels(); }

  // Gives each live record as its columns joined by "|", in stored order. Numbers lose trailing
  // zeros and texts their trailing blanks, so a header without a party reads "R|9||0|". The first
  // column asked for should not be blank, as the separator is written only once the line has text.
  std::vector<std::string> rows(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = data::open(*s, t);
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      // A deleted record still counts in reccount and is passed over here, which lets the test see
      // a deletion without the table being packed.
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

TEST_F(performa_road, a_proforma_added_by_keys_printed_and_deleted) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  // The handler is armed now but runs only when the key press at the end of the test opens the
  // menu. Everything inside it happens before that press returns.
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().performa->isEnabled());
    when_modal_as<performa>([&](performa* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "Performa  Invoice");
      EXPECT_EQ(u.title->text(), "P R O F O R M A  -  I N V O I C E");
      EXPECT_EQ(u.num->text(), "4");  // the release order is not shown
      EXPECT_EQ(u.pty->text().trimmed(), "MOHAN LAL");
      // One row for proforma 4's single line.
      EXPECT_EQ(f->lines()->row_total(), 1);
      alt(Qt::Key_A);
      ASSERT_EQ(f->doc().addmod, 1);
      EXPECT_EQ(u.num->text(), "10");  // past the release order's number
      EXPECT_EQ(u.title->text(), "ADD NEW PERFORMA INVOICE");
      // Enter accepts the proposed number. The focus is asserted after each such step, because the
      // next characters would otherwise be typed into the wrong field.
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.dt);
      type("05062024");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.sltype);
      type("vt");
      key(Qt::Key_Return);
      // The rate comes from the invsetup row VT, found although the type was typed in small
      // letters.
      EXPECT_EQ(u.taxrt->text(), " 5.00");
      ASSERT_EQ(QApplication::focusWidget(), u.bc);
      type("b");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      type("0020");
      key(Qt::Key_Return);
      EXPECT_EQ(u.pty->text().trimmed(), "MOHAN LAL");
      EXPECT_EQ(u.town->text().trimmed(), "AGRA");
      // List and its discount, then the grid's Code cell.
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.grid);
      // Code, Detail, Disc%, Quantity, Unit, Rate.
      cell("12");
      EXPECT_EQ(f->lines()->text(0, "id_iname").trimmed(), "TEA LEAF");
      key(Qt::Key_Return);  // Detail
      key(Qt::Key_Return);  // Disc%
      cell("2");
      key(Qt::Key_Return);  // Unit
      // Enter on the last line's rate, which came from the item, both takes the line and opens a
      // new one.
      key(Qt::Key_Return);  // Rate: 100, a line appended
      ASSERT_EQ(f->lines()->row_total(), 2);
      // 2 x 100 gives 200.00, and 5 % of it 10.00, already shown before the second item is
      // entered.
      EXPECT_EQ(u.amt->text(), "200.00");
      EXPECT_EQ(u.qtax->text(), "10.00");
      cell("13");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      cell("1");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      EXPECT_EQ(u.amt->text(), "240.00");
      // Armed before F3, which opens the totals form and returns only once Alt+S has stored the
      // proforma and closed it.
      when_modal_as<perinfo1>([&](perinfo1* c) {
        EXPECT_EQ(c->windowTitle(), "Performa Invoice Calculation");
        EXPECT_EQ(c->ui().grsamt->text().trimmed(), "240.00");
        EXPECT_EQ(c->ui().netamt->text().trimmed(), "252.00");
        alt(Qt::Key_S);
      });
      key(Qt::Key_F3);
      EXPECT_EQ(f->doc().addmod, 0);
      EXPECT_EQ(u.num->text(), "10");
      // Proformas 4 and 9 were seeded without im_ok, so their last column is blank; the one stored
      // through the form carries Y. Number 9 must come through unchanged.
      EXPECT_EQ(rows("saleret", {"im_vr", "im_num", "im_ccode", "im_net_amt", "im_ok"}),
                (std::vector<std::string>{"R|4|0020|42|", "R|9||0|", "R|10|0020|252|Y"}));
      EXPECT_EQ(rows("saletrn", {"id_num", "id_icode", "id_qty", "id_amt"}),
                (std::vector<std::string>{"4|0013|1|40", "10|0012|2|200", "10|0013|1|40"}));
      // Storing a proforma writes no ledger legs to vou_trn and no rows to mr_trn.
      EXPECT_TRUE(rows("vou_trn", {"vou_no"}).empty());
      EXPECT_TRUE(rows("mr_trn", {"mrt_icode"}).empty());

      // Alt+P, Alt+S: the print form previews the proforma shown.
      bool previewed = false;
      when_modal_as<print3>([&](print3* p) {
        EXPECT_EQ(p->ui().num->text(), "10");
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
          // The title is compared inside the handler, while the dialog still exists; only the
          // result is kept for the check outside.
          previewed = d->windowTitle() == "Performa Invoice Print";
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
      });
      alt(Qt::Key_P);
      EXPECT_TRUE(previewed);
      // Printing must leave the form on the same proforma, since the packing list that follows is
      // made for the one shown.
      EXPECT_EQ(u.num->text(), "10");

      // Alt+K, Alt+S: the packing list of the proforma shown, previewed.
      bool packed = false;
      // This dialog comes from the factory the fixture registered under gst::names::prnpdf.
      when_modal_as<gst::prnpdf>([&](gst::prnpdf*) {
        when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
          packed = d->windowTitle() == "packpro";
          key(Qt::Key_Escape);
        });
        alt(Qt::Key_S);
      });
      ASSERT_TRUE(u.btnpack->isEnabled());
      alt(Qt::Key_K);
      EXPECT_TRUE(packed);
      EXPECT_EQ(u.num->text(), "10");
      EXPECT_EQ(f->lines()->row_total(), 2);

      // The answer is queued before Ctrl+D, because the question is asked while that key is being
      // handled.
      msg.answer(runtime::choice::yes);
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
      EXPECT_EQ(u.num->text(), "4");  // the one before
      // Both the header and its two lines are gone. The release order 9 stays in the store, though
      // the form passes over it and shows 4.
      EXPECT_EQ(rows("saleret", {"im_vr", "im_num"}), (std::vector<std::string>{"R|4", "R|9"}));
      EXPECT_EQ(rows("saletrn", {"id_num"}), (std::vector<std::string>{"4"}));
      drove = true;
      // Alt+E closes the proforma form, which lets the menu's Alt+F below return; Escape then
      // closes the menu.
      alt(Qt::Key_E);
    });
    alt(Qt::Key_F);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
