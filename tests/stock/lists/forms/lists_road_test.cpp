// The stock lists from the billing menu and the quick menu, keys only, through
// the real windows: the group-wise stock of a chosen group, its discount set up
// and the list again; the size-column stock after an item's column is set; the
// minimum-level list from the first page; the month-wise stock.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "../../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "data/schema/schema.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "startup/billing/forms/menu.h"
#include "stock/forms/register.h"
#include "stock/lists/forms/grid_forms.h"
#include "stock/lists/forms/group_forms.h"
#include "stock/lists/forms/level_forms.h"
#include "support/modal.h"
#include "ui_grpmlstk.h"
#include "ui_invoice.h"
#include "ui_menu.h"
#include "ui_minstk.h"
#include "ui_stkgpit.h"
#include "ui_stkmon.h"

namespace vemo::stock {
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
// Tab until `w` has the focus (at most 80 presses).
void tab_to(QWidget* w) {
  // A window closed over the form hands the keyboard back to it.
  if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != w->window()) {
    w->window()->activateWindow();
    QApplication::processEvents();
  }
  for (int i = 0; i < 80 && QApplication::focusWidget() != w; ++i) key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w);
}
// Runs `act` on the next modal window of the form class T, passing over others
// (the pop-up lists that lead to it).
template <class T>
void when_form(std::function<void(T*)> act) {
  when_modal([act](QWidget* w) {
    if (auto* f = qobject_cast<T*>(w))
      act(f);
    else
      when_form<T>(act);
  });
}

// The preview that comes up next: its title kept, closed by Esc.
void close_preview(std::vector<std::string>& titles) {
  when_modal([&titles](QWidget* w) {
    EXPECT_TRUE(w->inherits("QPrintPreviewDialog")) << w->metaObject()->className();
    titles.push_back(w->windowTitle().toStdString());
    w->close();
  });
}

// The Down presses that move the "A. Item Wise Sale" list from its first entry
// to `target`: only entries whose target is registered take the highlight.
int downs_to(platform::program& prog, const std::string& target) {
  static const char* order[] = {"itmlist", "itemgst",  "stkhsn",   "pitlist", "mrpwise",
                                "ratediff", "ptytop",  "discrep",  "agtsale", "ptyndisc",
                                "itmslpr", "daysale",  "asset",    "stkgpit", "stkgpit1",
                                "salewgt", "grpsale",  "grpptsum", "grpmlstk"};
  int n = 0;
  for (int i = 1; i < static_cast<int>(std::size(order)); ++i) {
    n += prog.forms().has(order[i]) ? 1 : 0;
    if (order[i] == target) return n;
  }
  return -1;
}

class lists_road : public startup::testing::billing_test {
 protected:
  lists_road() {
    s->close_all();
    auto& g = s->use("grp_mst", "fill_grp");
    g.append({{"group_code", value("G1")}, {"group_name", value("ALPHA")}});
    g.append({{"group_code", value("G2")}, {"group_name", value("BETA")}});
    auto& it = s->use("items", "fill_items");
    auto item = [](const char* code, const char* desc, const char* grp, int oqty, int min) {
      return table::changes{{"item_code", value(code)},          {"item_desc", value(desc)},
                            {"item_grpcd", value(grp)},          {"item_unit", value("PCS")},
                            {"item_oqty", value(decimal(oqty))}, {"item_rate", value(decimal(10))},
                            {"item_min", value(decimal(min))}};
    };
    it.append(item("0010", "SOAP", "G1", 10, 0));
    it.append(item("0020", "WAX", "G2", 3, 10));
    it.append(item("0030", "CANDLE", "G2", 7, 0));
    s->use("mr_trn", "fill_mr")
        .append({{"mrt_num", value(7)},
                 {"mrt_date", value(base::date(2024, 5, 5))},
                 {"mrt_type", value("PV")},
                 {"mrt_io", value("I")},
                 {"mrt_icode", value("0020")},
                 {"mrt_qty", value(decimal(5))},
                 {"mrt_nart", value("B.NO. 12")}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    base::set_drive_root(root);
    base::set_report_folder(root / "reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    register_names(prog, program_sv);
  }
  ~lists_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    base::set_report_folder({});
    platform::set_installed_layouts({});
  }
  std::vector<std::string> rows(const char* alias, const char* col) {
    std::vector<std::string> out;
    table::area& a = *s->find(alias);
    for (a.go_top(); !a.eof(); a.skip())
      out.push_back(base::alltrim(a.get(col).type() == value::kind::number
                                      ? a.number(col).normalized().str()
                                      : a.text(col)));
    return out;
  }
};

TEST_F(lists_road, group_lists_from_the_reports_page_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));  // the Reports tab
  ASSERT_EQ(m.pages()->currentIndex(), 1);

  // Alt+A, "Stock Group Wise-Item Wise", a date, "Selective" BETA, "Preview";
  // "Group Setup", 10 % on BETA, Esc, "Preview" again.
  std::vector<std::string> previews;
  bool listed = false;
  when_form<lists::stkgpit_form>([&](lists::stkgpit_form* f) {
    type("30/06/2024");
    key(Qt::Key_Tab);
    // An option of a group is taken as the stock list's road takes it: the
    // focus on it, then Space.
    f->ui().grp2->setFocus();
    when_modal([](QWidget* list) {  // "Group Master": ALPHA, BETA
      EXPECT_EQ(list->windowTitle(), "Group Master");
      key(Qt::Key_Down);
      key(Qt::Key_Return);
    });
    key(Qt::Key_Space);
    EXPECT_EQ(f->ui().grpname->text(), "BETA");
    close_preview(previews);
    tab_to(f->ui().preview);
    key(Qt::Key_Return);
    EXPECT_EQ(rows("tmpstk", "iname"), (std::vector<std::string>{"WAX", "CANDLE"}));
    EXPECT_EQ(rows("tmpstk", "stkamt"), (std::vector<std::string>{"80", "70"}));
    bool set = false;
    when_modal([&](QWidget* g) {
      auto* gs = qobject_cast<lists::grpsetup*>(g);
      ASSERT_TRUE(gs);
      key(Qt::Key_Down);  // BETA's "Disc %"
      type("10");
      key(Qt::Key_Return);
      set = true;
      key(Qt::Key_Escape);
    });
    tab_to(f->ui().setup);
    key(Qt::Key_Space);
    ASSERT_TRUE(set);
    close_preview(previews);
    tab_to(f->ui().preview);
    key(Qt::Key_Return);
    EXPECT_EQ(rows("tmpstk", "stkamt"), (std::vector<std::string>{"72", "63"}));
    listed = true;
    key(Qt::Key_Escape);
  });
  for (int i = downs_to(prog, "stkgpit"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(listed);
  EXPECT_EQ(previews, (std::vector<std::string>{"Group Wise Stock", "Group Wise Stock"}));

  // Alt+A, "Group-Wise ML-Wise Stock Summary", "Click For Col.Setting", a "1"
  // on CANDLE, Esc, "Preview".
  bool spread = false;
  when_form<lists::grpmlstk_form>([&](lists::grpmlstk_form* f) {
    bool columns = false;
    when_modal([&](QWidget* g) {
      ASSERT_TRUE(qobject_cast<lists::itemxcol*>(g));
      type("1");  // CANDLE, the first by name
      key(Qt::Key_Return);
      columns = true;
      key(Qt::Key_Escape);
    });
    tab_to(f->ui().colset);
    key(Qt::Key_Space);
    ASSERT_TRUE(columns);
    close_preview(previews);
    tab_to(f->ui().preview);
    key(Qt::Key_Return);
    EXPECT_EQ(rows("tmpml", "grpnm"), std::vector<std::string>{"BETA"});
    EXPECT_EQ(rows("tmpml", "col1"), std::vector<std::string>{"7"});
    spread = true;
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  QApplication::processEvents();
  for (int i = downs_to(prog, "grpmlstk"); i > 0; --i) prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(spread);
  EXPECT_EQ(previews.back(), "Group Wise ML Wise Ice Creame Stock Report");
}

TEST_F(lists_road, minimum_level_and_month_wise_stock_by_keys) {
  std::vector<std::string> previews;
  {
    startup::invoice m(prog, b);
    show(m);
    ASSERT_EQ(m.pages()->currentIndex(), 0);
    bool listed = false;
    when_form<lists::minstk_form>([&](lists::minstk_form* f) {
      type("30/06/2024");
      close_preview(previews);
      tab_to(f->ui().print);
      key(Qt::Key_Return);
      EXPECT_EQ(rows("tmpcomm", "iname"), std::vector<std::string>{"WAX"});
      EXPECT_EQ(rows("tmpcomm", "shortqty"), std::vector<std::string>{"2"});  // 8 of 10
      listed = true;
      key(Qt::Key_Escape);
    });
    QApplication::processEvents();
    tab_to(m.ui().minstk);
    key(Qt::Key_Return);
    ASSERT_TRUE(listed);
  }
  {
    startup::menu q(prog, b);
    show(q);
    bool listed = false;
    when_form<lists::stkmon_form>([&](lists::stkmon_form* f) {
      close_preview(previews);
      tab_to(f->ui().print);
      key(Qt::Key_Return);
      EXPECT_EQ(rows("tmp", "item"), (std::vector<std::string>{"CANDLE", "SOAP", "WAX"}));
      EXPECT_EQ(rows("tmp", "may"), (std::vector<std::string>{"7", "10", "8"}));
      listed = true;
      key(Qt::Key_Escape);
    });
    QApplication::processEvents();
    tab_to(q.ui().stkmon);
    key(Qt::Key_Return);
    ASSERT_TRUE(listed);
  }
  EXPECT_EQ(previews, (std::vector<std::string>{"Minium Level Item List",
                                                "Month Wise Item wise Amount"}));
}

}  // namespace
}  // namespace vemo::stock
