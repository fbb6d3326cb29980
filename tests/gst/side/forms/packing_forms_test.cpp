// The export packing list form and its print, driven with keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "base/text.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/packing_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "ui_exppack.h"
#include "ui_packprn.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

class packing_forms : public ::testing::Test {
 protected:
  packing_forms() {
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    doc_outputs out;
    out.preview = [this](const platform::report_document& doc, const std::string&) {
      previewed.push_back(doc);
    };
    register_side(prog, *y.s, std::move(out));
    y.account("0100", "FOREIGN BUYER");
    y.bill("P", 12, date(2024, 6, 5), {{"im_ccode", "0100"}});
    y.area("billmst").go_top();
    table::area& tmp = create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    tmp.append({{"id_iname", "BLUE PEN"}, {"id_qty", value(decimal(10))}});
  }
  ~packing_forms() override { vemo::testing::close_top_levels(); }

  testing::sale_year y{"gst_side_packf"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  std::vector<platform::report_document> previewed;
};

TEST_F(packing_forms, import_save_print_and_delete_answered_no) {
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<exppack*>(w);
    ASSERT_TRUE(f);
    struct closing {
      QWidget* w;
      ~closing() {
        if (w->isVisible()) w->close();
      }
    } guard{w};
    auto& u = f->ui();
    EXPECT_FALSE(u.save->isEnabled());
    u.addmod->click();
    u.import->click();
    EXPECT_EQ(f->rows().row_total(), 1);
    // Enter in the last column of the last row adds a row.
    auto* g = u.grid;
    const QModelIndex gross = f->rows().index(0, 9);
    g->setCurrentIndex(gross);
    g->setFocus();
    g->edit(gross);
    auto* e = qobject_cast<QLineEdit*>(g->indexWidget(gross));
    ASSERT_TRUE(e);
    QTest::keyClicks(e, "12.5");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(f->rows().row_total(), 2);
    EXPECT_EQ(u.totgrs->text(), "12.50");
    u.save->click();
    EXPECT_EQ(f->rows().row_total(), 1);  // the empty row is not saved
    EXPECT_FALSE(u.save->isEnabled());
    // Print: tmppack as it stands, on the screen.
    when_modal([&](QWidget* p) {
      auto* pp = dynamic_cast<packprn*>(p);
      ASSERT_TRUE(pp);
      pp->ui().screen->click();
      pp->ui().close->click();
    });
    u.print->click();
    msg.answer(runtime::choice::no);
    u.del->click();
  });
  prog.forms().open(names::exppack, nullptr);
  ASSERT_EQ(previewed.size(), 1u);
  bool pen = false;
  for (const auto& t : previewed[0].texts(0)) pen = pen || t.find("BLUE PEN") != std::string::npos;
  EXPECT_TRUE(pen);
  // No was answered: the form closed and the rows stay.
  table::area& ep = y.area("exppack");
  EXPECT_EQ(ep.count_visible(), 1u);
}

TEST_F(packing_forms, no_bill_is_refused) {
  table::area& bm = y.area("billmst");
  bm.go_bottom();
  bm.skip();
  prog.forms().open(names::exppack, nullptr);
  EXPECT_EQ(msg.alerts(), (std::vector<std::string>{"Invoice Not Found"}));
}

}  // namespace
}  // namespace vemo::gst::side
