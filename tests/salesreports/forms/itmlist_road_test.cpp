// The item-wise sale list from the billing menu, keys only, through the real
// windows: two groups marked in the group list, the list previewed with their
// items alone.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/schema/schema.h"
#include "platform/report_layout.h"
#include "salesreports/sale/forms/itmlist.h"
#include "salesreports/sale/forms/monthly.h"
#include "ui_monthly.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_itmlist.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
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
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

class itmlist_road : public startup::testing::billing_test {
 protected:
  itmlist_road() {
    s->close_all();
    data::add_column(*s, "grp_mst", {"grp_yn", 'C', 1});
    data::add_column(*s, "items", {"it_sel", 'C', 1});
    s->close_all();
    auto& g = s->use("grp_mst", "fill_grp");
    for (auto [c, n] : {std::pair{"G1", "ALPHA"}, {"G2", "BETA"}, {"G3", "GAMMA"}})
      g.append({{"group_code", value(c)}, {"group_name", value(n)}});
    auto& it = s->use("items", "fill_items");
    for (auto [c, n, gr] : {std::tuple{"0001", "SOAP", "G1"}, {"0002", "WAX", "G2"},
                            {"0003", "LAMP", "G3"}})
      it.append({{"item_code", value(c)}, {"item_desc", value(n)}, {"item_grpcd", value(gr)}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    int n = 0;
    for (const char* c : {"0001", "0002", "0003"}) {
      ++n;
      bm.append({{"im_vr", value("S")}, {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 5, n))}, {"im_ccode", value("0101")}});
      bd.append({{"id_vr", value("S")}, {"id_num", value(n)},
                 {"id_date", value(base::date(2024, 5, n))}, {"id_ccode", value("0101")},
                 {"id_icode", value(c)}, {"id_qty", value(decimal(n))},
                 {"id_amt", value(decimal(10 * n))}});
    }
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~itmlist_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
};

TEST_F(itmlist_road, two_marked_groups_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::itmlist_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    type("01/04/2024");
    key(Qt::Key_Return);
    type("31/12/2024");
    key(Qt::Key_Return);
    // "Group" Selective: the message, then the group list; Alt+T on ALPHA and
    // GAMMA, Enter.
    msg.answer(runtime::choice::ok);
    bool marked = false;
    when_modal([&](QWidget*) {
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // ALPHA
      key(Qt::Key_Down);
      key(Qt::Key_Down);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // GAMMA
      marked = true;
      key(Qt::Key_Return);
    });
    f->ui().grp2->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(marked);
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      EXPECT_EQ(p->windowTitle(), "Item Wise Sale List");
      previewed = true;
      p->close();
    });
    f->activateWindow();
    QApplication::processEvents();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    ASSERT_TRUE(previewed);
    std::vector<std::string> names;
    table::area& l = *s->find("itemlst");
    for (l.go_top(); !l.eof(); l.skip()) names.push_back(base::alltrim(l.text("itemnm")));
    EXPECT_EQ(names, (std::vector<std::string>{"LAMP", "SOAP"}));
    listed = true;
    key(Qt::Key_Escape);
  });
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Item Wise Sale Report"
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(listed);
}

TEST_F(itmlist_road, month_wise_sale_to_pdf_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  const auto pdf = root / "xlsfile" / "Monlist.pdf";
  bool written = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::monthly_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Month Wise Item wise Amount ");
    f->ui().out2->setFocus();  // "PDF"
    key(Qt::Key_Space);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    written = std::filesystem::exists(pdf);
    EXPECT_EQ(base::alltrim(s->find("tmp")->text("item")), "LAMP");  // the first by name
    key(Qt::Key_Escape);
  });
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Item  Wise Amount Wise   "
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_TRUE(written);
}

}  // namespace
}  // namespace vemo::salesreports
