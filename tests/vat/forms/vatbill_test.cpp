// The VAT billing menu: its opening rules and the counter-sale button.
#include "vat/menu/forms/vatbill.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "orders/names.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/services.h"
#include "table/alter.h"
#include "ui_vatbill.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using table::value;

class vatbill_test : public testing::harness, public testing::with_services {
 protected:
  vatbill_test() : with_services(ses) {
    data::create_tables(dir, {*data::find_table("billmst")}, table::table_format::older);
    data::add_column(ses, "billmst", {"im_sr", 'C', 1});
    table::create_table((dir / "printset.dbf").string(),
                        data::layout({{"itemshow", 'C', 1},
                                      {"prnstyle", 'C', 2},
                                      {"sawsize", 'C', 1},
                                      {"counters", 'C', 1}}),
                        table::table_format::older);
    ses.use("printset").append({{"counters", value("Y")}});
    auto& bm = ses.use("billmst");
    auto memo = [&](const char* kind, long long n, const char* sltype) {
      bm.append({{"im_vr", value(kind)},
                 {"im_num", value(n)},
                 {"im_sltype", value(sltype)},
                 {"im_ccode", value("0001")},
                 {"im_bc", value("C")}});
    };
    memo("A", 1, "CSL");
    memo("A", 4, "CSL");
    memo("B", 2, "CSL");
    memo("B", 7, "GBS");  // a GST bill of supply: not a memo
    ses.close_all();
    prog.forms().add_routine(orders::names::counter,
                             [this](platform::program&, QWidget*,
                                    const orders::names::counter_open& o) { seen.push_back(o); });
  }

  void set(const char* col, const char* v) {
    table::area& ps = ses.use("printset");
    ps.go_top();
    ps.replace(col, value(v));
    ses.close_all();
  }

  // Alt+C on the menu, and `key` on the pop-up when it comes up; its lines.
  std::vector<std::string> counter_key(vatbill& m, Qt::Key key) {
    std::vector<std::string> lines;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* list = qobject_cast<platform::choice_list*>(QApplication::activePopupWidget()
                                                            ? QApplication::activePopupWidget()
                                                            : QApplication::activeModalWidget());
      if (!list || !lines.empty()) return;
      for (int i = 0; i < list->list()->count(); ++i)
        lines.push_back(list->list()->item(i)->text().toStdString());
      QWidget* to = list->focusWidget() ? list->focusWidget() : list;
      if (key == Qt::Key_Down) {
        QTest::keyClick(to, Qt::Key_Down);
        QTest::keyClick(to, Qt::Key_Return);
      } else {
        QTest::keyClick(to, key);
      }
    });
    poll.start(10);
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_C));
    return lines;
  }

  std::vector<orders::names::counter_open> seen;
};

TEST_F(vatbill_test, the_counter_pop_up_opens_the_chosen_counter_on_its_last_memo) {
  vatbill m(prog, ses);
  show(m);
  EXPECT_TRUE(m.ui().counter->isEnabled());
  EXPECT_EQ(counter_key(m, Qt::Key_Return),
            (std::vector<std::string>{"Counter-I ", "Counter-II "}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, "A");
  EXPECT_EQ(seen[0].num, 4);
  EXPECT_EQ(seen[0].ctr, "A");
  counter_key(m, Qt::Key_Down);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind, "B");
  EXPECT_EQ(seen[1].num, 2);  // the bill of supply B 7 is no memo
  counter_key(m, Qt::Key_Escape);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(vatbill_test, without_counters_the_button_waits_for_the_vat_cash_bill) {
  set("counters", "N");
  vatbill m(prog, ses);
  EXPECT_FALSE(m.ui().counter->isEnabled());
  prog.forms().add_routine(names::billing, [](platform::program&, QWidget*) {});
  vatbill m2(prog, ses);
  EXPECT_TRUE(m2.ui().counter->isEnabled());
}

TEST_F(vatbill_test, the_opening_rules_show_and_name_the_buttons) {
  struct face_case {
    const char *tin, *prnstyle, *sawsize, *user;
    bool vat_buttons, pcs, repost;
    const char* retail;
  };
  for (const face_case& c : std::vector<face_case>{
           {"", "", "", "TESTER", false, false, false, "&B. Retail-Invoice"},
           {"TIN1", "ES", "Y", "ADMINISTRATOR", true, true, true, "&B. ESTIMATE "}}) {
    SCOPED_TRACE(c.user);
    ctx.company.org_tin = c.tin;
    ctx.user.user_name = c.user;
    set("prnstyle", c.prnstyle);
    set("sawsize", c.sawsize);
    vatbill m(prog, ses);
    auto& u = m.ui();
    EXPECT_EQ(m.windowTitle(), "VAT FORM BILLING MODULE");
    EXPECT_EQ(!u.vatinv->isHidden(), c.vat_buttons);
    EXPECT_EQ(!u.export_inv->isHidden(), c.vat_buttons);
    EXPECT_EQ(!u.vatret->isHidden(), c.vat_buttons);
    EXPECT_EQ(!u.pcsstk->isHidden(), c.pcs);
    EXPECT_EQ(!u.repost->isHidden(), c.repost);
    EXPECT_EQ(u.retail->text().toStdString(), c.retail);
    // Buttons whose forms are not built are disabled; Exit is not.
    EXPECT_FALSE(u.purchases->isEnabled());
    EXPECT_TRUE(u.exit->isEnabled());
  }
}

}  // namespace
}  // namespace vemo::vat
