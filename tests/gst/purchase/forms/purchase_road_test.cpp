// The purchase list, print and HSN summary reached from the purchase entry form
// through the real windows with keys only, over a year folder with posted
// purchases and one saved without its voucher.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "base/paths.h"
#include "data/schema/schema.h"
#include "gst/forms/register.h"
#include "gst/names.h"
#include "gst/purchase/forms/gpurlist.h"
#include "gst/purchase/forms/gstpur.h"
#include "gst/purchase/forms/purchase_print_forms.h"
#include "gst/purchase/purchase_books.h"
#include "output/names.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "table/format/dbf.h"
#include "ui_crdays.h"
#include "ui_gprintp2.h"
#include "ui_gpurlist.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {
namespace {

using base::date;
using testing::when_modal;

class purchase_road_test : public testing::harness {
 protected:
  purchase_road_test() : harness("vemo_purroad") {
    ctx = books.ctx;
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = date(2025, 3, 31);
    ctx.doc.vr = "G";
    ctx.doc.showdet = 1;
    books.tables({{"invsetup"}, {"lock"}});
    base::set_drive_root(books.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    s = books.session();
    // Two purchases posted, the third saved by a user whose saves leave no voucher.
    for (auto [bno, day] : {std::pair{"P-1", date(2024, 6, 7)}, std::pair{"P-2", date(2024, 6, 9)},
                            std::pair{"P-3", date(2024, 6, 11)}}) {
      runtime::context c = books.ctx;
      if (std::string(bno) == "P-3") c.user.org_savepr = "N";
      purchase_save p = testing::psr_purchase(*s, {{"0010", "10", "100", "5"}}, bno, day);
      gstppost2(*s, c, p);
    }
    s->close_all();
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*s, *cred);
    register_names(prog, *sv);
    // The outputs seen: the registration's own write the files; the previews and
    // the opened files are the desktop's.
    prog.forms().add_routine(output::names::psf,
                             [](platform::program&, QWidget*, const int&) { return 2; });
  }
  ~purchase_road_test() override {
    testing::close_top_levels();
    base::set_drive_root({});
    std::filesystem::remove_all(key_dir);
  }
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // The report preview (Qt's print preview) closed by Esc.
  static void preview_closed(QWidget* w) {
    EXPECT_TRUE(w->inherits("QPrintPreviewDialog"));
    key(Qt::Key_Escape);
  }
  std::filesystem::path xls(const char* n) const { return books.program / "xlsfile" / n; }

  testing::purchase_books books{"vemo_purroad_books"};
  std::unique_ptr<table::session> s;
  std::filesystem::path key_dir = testing::fresh_folder("vemo_purroad_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(purchase_road_test, list_print_and_hsn_summary_with_keys) {
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstpur*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(u.bno->text(), "P-1");

    // List: the unposted purchase's popup over the list; Enter shows it in the form.
    std::vector<QString> popup;
    when_modal([&](QWidget* pop) {
      auto* c = qobject_cast<platform::choice_list*>(pop);
      ASSERT_TRUE(c);
      EXPECT_TRUE(qobject_cast<gpurlist*>(c->parentWidget()));
      for (int i = 0; i < c->list()->count(); ++i) popup.push_back(c->list()->item(i)->text());
      key(Qt::Key_Return);
    });
    key(Qt::ALT | Qt::Key_S);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_TRUE(popup[0].startsWith("P-3")) << popup[0].toStdString();
    EXPECT_EQ(u.bno->text(), "P-3");
    EXPECT_EQ(u.docno->text(), "3");

    // List again: Esc at the popup, "Day Wise List", "View" as PDF, Close, Exit.
    bool listed = false;
    when_modal([&](QWidget*) {
      key(Qt::Key_Escape);
      vemo::testing::when_back([&](QWidget* list) {
        ASSERT_TRUE(qobject_cast<gpurlist*>(list));
        when_modal([&](QWidget* cd) {
          auto* c = qobject_cast<crdays*>(cd);
          ASSERT_TRUE(c);
          key(Qt::ALT | Qt::Key_D);  // "PDF"
          EXPECT_TRUE(c->ui().pdf->isChecked());
          when_modal(preview_closed);
          key(Qt::ALT | Qt::Key_V);
          key(Qt::Key_Escape);
        });
        key(Qt::ALT | Qt::Key_D);
        EXPECT_TRUE(list->isVisible());
        listed = true;
        key(Qt::Key_Escape);
      });
    });
    key(Qt::ALT | Qt::Key_S);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(std::filesystem::exists(xls("crdays.pdf")));
    EXPECT_EQ(u.bno->text(), "P-3");  // Exit answers the row under the cursor: the newest

    // Print: "Make PDF" ticked, "Screen": purchase.pdf.
    when_modal([&](QWidget* pw) {
      auto* p = qobject_cast<gprintp2*>(pw);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->ui().bno->text(), "P-3");
      key(Qt::ALT | Qt::Key_M);  // "Make PDF(Click and  Press Screen)"
      EXPECT_TRUE(p->ui().pdf->isChecked());
      when_modal(preview_closed);
      key(Qt::ALT | Qt::Key_S);
      key(Qt::Key_Escape);
    });
    key(Qt::ALT | Qt::Key_P);
    const std::string printed = testing::pdf_text(xls("purchase.pdf"));
    EXPECT_NE(printed.find("P-3"), std::string::npos) << printed;
    EXPECT_NE(printed.find("1000.00"), std::string::npos) << printed;

    // "Print HSN Summary Back Side of Bill " (a clickable label), choice 2: billsump.pdf.
    QTest::mouseClick(u.hsnsum, Qt::LeftButton);
    const std::string hsn = testing::pdf_text(xls("billsump.pdf"));
    EXPECT_NE(hsn.find("HSN SUMMARY"), std::string::npos) << hsn;
    EXPECT_NE(hsn.find("1000.00"), std::string::npos) << hsn;
    ran = true;
    key(Qt::ALT | Qt::Key_E);
  });
  gst::create_purtmp(*s, purchase_layout::purchase);
  prog.forms().open(names::gstpur, nullptr, 1L);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace vemo::gst::purchase
