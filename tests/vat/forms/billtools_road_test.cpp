// The bill-side tools through the real windows, keys only: the missing number
// list from the billing main menu, and the bills behind the sale and purchase
// lines of a ledger view.
#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/sales/sale_year.h"
#include "output/forms/viewers.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "gst/list/forms/gstlist.h"
#include "gst/menu/cursors.h"
#include "ui_billing.h"
#include "ui_bulkpdf.h"
#include "ui_gstlist.h"
#include "ui_misnum.h"
#include "ui_purchase.h"
#include "vat/billtools/forms/bulkpdf.h"
#include "vat/billtools/forms/misnum.h"
#include "vat/bills/forms/salelist.h"
#include "vat/bills/forms/billing.h"
#include "vat/forms/register.h"
#include "vat/purchases/forms/purchase.h"

namespace vemo::vat::billtools {
namespace {

using base::date;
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
value n(long v) { return value(base::decimal(static_cast<long long>(v))); }

// VAT bills V 1, 2, 4, 7 and R 3 of party 0020, the sale legs of V 4 and a
// purchase of supplier 0030 with its leg.
class billtools_road : public startup::testing::billing_test {
 protected:
  billtools_road() {
    s->close_all();
    for (const auto& e : std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("printset", {{{"prnstyle", "  "}, {"itemshow", "Y"}}});
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}},
                   {{"am_code", "0030"}, {"am_name", "SHIV TRADERS"}}});
    add("invsetup", {{{"sl_code", "VT"}, {"sl_name", "VAT 4%"}, {"inv_vr", "V"}, {"vatgst", "V"}}});
    for (auto [kind, num] : {std::pair{"V", 1L}, {"V", 2L}, {"V", 4L}, {"V", 7L}, {"R", 3L}})
      add("billmst", {{{"im_vr", kind}, {"im_sr", " "}, {"im_num", n(num)},
                       {"im_date", date(2024, 5, 1)}, {"im_bc", "B"}, {"im_ccode", "0020"},
                       {"im_sltype", "VT"}, {"im_net_amt", n(100)}}});
    add("purmst", {{{"im_vr", "P"}, {"im_num", n(55)}, {"im_pno", n(1)}, {"im_ccode", "0030"},
                    {"im_date", date(2024, 5, 2)}, {"im_net_amt", n(250)}}});
    add("vou_trn", {{{"vou_type", "SL"}, {"vou_abc", "V"}, {"vou_sr", " "}, {"vou_bno", "4"},
                     {"vou_date", date(2024, 5, 1)}, {"vou_no", n(12)}, {"vou_acode", "0020"},
                     {"vou_dc", "D"}, {"vou_amt", n(100)}},
                    {{"vou_type", "PV"}, {"vou_abc", "P"}, {"vou_bno", "55"},
                     {"vou_supp", "0030"}, {"vou_date", date(2024, 5, 2)}, {"vou_no", n(13)},
                     {"vou_acode", "0030"}, {"vou_dc", "C"}, {"vou_amt", n(250)}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    gst::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~billtools_road() override { vemo::testing::close_top_levels(); }
};

// Ctrl+M on the billing main menu: V proposes 1 to 7; Alt+C previews the list.
// R proposes its one bill; a "To" below "Bill From" is refused on leaving it.
TEST_F(billtools_road, the_missing_number_list_from_the_billing_menu_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  bool drove = false, previewed = false;
  when_modal_as<misnum>([&](misnum* f) {
    auto& u = f->ui();
    EXPECT_EQ(u.kind->text(), "V");
    EXPECT_EQ(u.from->text(), "1");
    EXPECT_EQ(u.to->text(), "7");
    EXPECT_LE(f->minimumSizeHint().width(), 1366);
    when_modal_as<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
      previewed = p->windowTitle() == "missnum";
      p->reject();
    });
    alt(Qt::Key_C);
    EXPECT_TRUE(previewed);
    std::vector<long> listed;
    s->select("tmpmiss").scan(
        [&](table::area& a) { listed.push_back(static_cast<long>(a.number("num").to_ll())); });
    EXPECT_EQ(listed, (std::vector<long>{3, 5, 6}));
    EXPECT_TRUE(f->isVisible());  // the form stays for another kind or range

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    u.kind->setFocus();
    u.kind->selectAll();
    type("r");
    key(Qt::Key_Return);
    EXPECT_EQ(u.kind->text(), "R");
    EXPECT_EQ(u.from->text(), "3");
    EXPECT_EQ(u.to->text(), "3");
    ASSERT_EQ(QApplication::focusWidget(), u.from);
    u.from->selectAll();
    type("5");
    key(Qt::Key_Return);
    msg.answer(runtime::choice::ok);
    key(Qt::Key_Return);  // leaving "To" (3) below "Bill From" (5)
    EXPECT_EQ(msg.log().back().text, "Invalid Num Range");
    EXPECT_EQ(QApplication::focusWidget(), u.to);
    drove = true;
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::ControlModifier, Qt::Key_M));
  EXPECT_TRUE(drove);
}

// Enter on the SL line of a ledger view opens the VAT bill form on V 4, Enter on
// the PV line the purchase form on the supplier's purchase; both from a cold
// start, no billing menu opened.
TEST_F(billtools_road, ledger_lines_open_their_bills_by_keys) {
  table::structure l;
  l.add("narr", 'C', 60);
  l.add("vno", 'N', 6);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  table::area& cb = s->create_cursor("cb", l);
  cb.append({{"narr", "SALE BILL NO. V-4"}, {"vno", n(12)}, {"vdt", date(2024, 5, 1)},
             {"vtyp", "SL"}});
  cb.append({{"narr", "PURCHASE B.NO. 55"}, {"vno", n(13)}, {"vdt", date(2024, 5, 2)},
             {"vtyp", "PV"}});
  cb.go_top();
  output::showdet v(prog, *s, 10);
  v.setModal(false);
  v.launch();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
  std::string seen;
  when_modal_as<billing>([&](billing* f) {
    seen += "bill " + f->ui().imvr->text().toStdString() + f->ui().num->text().toStdString();
    alt(Qt::Key_E);
  });
  v.lines()->setCurrentIndex(v.rows()->index(0, 0));
  press(v, Qt::Key_Return);
  when_modal_as<purchases::purchase>([&](purchases::purchase* f) {
    seen += "; purchase " + f->ui().num->text().toStdString();
    alt(Qt::Key_E);
  });
  v.lines()->setCurrentIndex(v.rows()->index(1, 0));
  press(v, Qt::Key_Return);
  EXPECT_EQ(seen, "bill V4; purchase 55");
  EXPECT_EQ(ctx.doc.showdet, 1);
  v.close();
}

// On the VAT sale list, "All Invoice PDF" (pressed by Space; it has no access key)
// opens the bulk PDFs; Alt+P writes one file per listed bill.
TEST_F(billtools_road, all_invoice_pdf_from_the_sale_list_by_keys) {
  base::set_drive_root(root);
  data::open(*s, "printset").replace({{"prnstyle", "1"}, {"mul_tax", "N"}});
  ctx.doc.vr = "V";
  ctx.doc.invsr = " ";
  gst::create_vat_cursor(*s, gst::vat_layout::bill);
  // Bills without their sale legs are listed first as not posted.
  when_modal_as<platform::choice_list>([](platform::choice_list* c) { c->reject(); });
  auto* l = new gst::gstlist(prog, *s, gst::platform_outputs(program_sv), vat_list(*s), 0);
  show(*l);
  ASSERT_EQ(l->ui().grid->model()->rowCount(), 4);
  bool drove = false;
  when_modal_as<bulkpdf>([&](bulkpdf* f) {
    EXPECT_EQ(f->ui().from->text(), "1");
    EXPECT_EQ(f->ui().to->text(), "7");
    f->ui().ptynm->setFocus();
    key(Qt::Key_Space);  // the party's name left out
    alt(Qt::Key_P);
    drove = true;
  });
  l->ui().btnpdfall->setFocus();
  key(Qt::Key_Space);
  EXPECT_TRUE(drove);
  for (const char* f : {"INV-V1.PDF", "INV-V2.PDF", "INV-V4.PDF", "INV-V7.PDF"})
    EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "INVOICE" / f)) << f;
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::vat::billtools
