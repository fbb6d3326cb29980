// The VAT billing menu: its opening rules and the counter-sale button.
#include "vat/menu/forms/vatbill.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <tuple>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "gst/names.h"
#include "orders/names.h"
#include "platform/forms/choice_list.h"
#include "support/book.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"
#include "support/template_year.h"
#include "table/alter.h"
#include "ui_billing.h"
#include "ui_vatbill.h"
#include "vat/bills/forms/billing.h"
#include "vat/forms/register.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using table::value;
using vemo::testing::when_modal_as;

class vatbill_test : public testing::harness, public testing::with_services {
 protected:
  vatbill_test() : with_services(ses) {
    testing::copy_template_year(dir);
    set("counters", "Y");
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

  // printset's one row.
  void set(const char* col, const char* v) {
    table::area& ps = ses.use("printset");
    ps.go_top();
    if (ps.eof()) ps.append_blank();
    ps.replace(col, value(v));
    ses.close_all();
  }
  // The bill form: opened by each bill button, the kind and number it shows noted,
  // then left.
  void note_bill_forms(std::vector<std::string>& shown) {
    when_modal_as<billing>([&](billing* f) {
      shown.push_back(ctx.doc.vr + f->ui().num->text().trimmed().toStdString());
      f->close();
    });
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
  register_names(prog, sv);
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

// The bill buttons by their keys: each opens the bill form `billing` on the
// last bill of its kind; with series on, Esc in the series form takes the
// blank series and a letter typed its own.
TEST_F(vatbill_test, each_bill_button_opens_billing_on_the_last_bill_of_its_kind) {
  set("counters", "N");
  ses.close_all();
  {
    auto& bm = ses.use("billmst");
    for (auto [kind, sr, n] : {std::tuple{"V", " ", 3LL},
                               {"V", " ", 5LL},
                               {"V", "A", 8LL},
                               {"R", " ", 2LL},
                               {"S", " ", 4LL},
                               {"E", " ", 6LL}})
      bm.append({{"im_vr", value(kind)}, {"im_sr", value(sr)}, {"im_num", value(n)}});
    ses.close_all();
  }
  ctx.company.org_tin = "TIN1";
  register_names(prog, sv);
  vatbill m(prog, ses);
  show(m);
  std::vector<std::string> got;
  for (Qt::Key k : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E}) {
    note_bill_forms(got);
    press(m, QKeyCombination(Qt::AltModifier, k));
  }
  // The form on the last bill of each kind, empty for the kind without one.
  EXPECT_EQ(got, (std::vector<std::string>{"V8", "R2", "C", "S4", "E6"}));
  EXPECT_EQ(ses.select("tmpbill").layout().size(), 67u);  // the export variant, last made

  // Series on: Esc in `series` (the letter left as the button set it) reaches the
  // blank series, "A" its own.
  set("mul_sr", "Y");
  std::string typed;
  prog.forms().add_routine(gst::names::series, [&](platform::program& p, QWidget*) {
    EXPECT_EQ(p.ctx().doc.invsr, " ");
    if (!typed.empty()) p.ctx().doc.invsr = typed;
  });
  for (const char* letter : {"", "A"}) {
    typed = letter;
    note_bill_forms(got);
    press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  }
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[5], "V5");
  EXPECT_EQ(got[6], "V8");
  EXPECT_EQ(ctx.doc.invsr, "A");
}

// "Agent Wise Profit" closes every table and cursor before its form opens; Esc
// in the counter list leaves the context as it was.
TEST_F(vatbill_test, agent_profit_closes_everything_and_esc_in_the_counter_list_changes_nothing) {
  bool closed = false;
  prog.forms().add_routine(names::agtcomm, [&](platform::program&, QWidget*) {
    closed = ses.find("billmst") == nullptr && ses.find("printset") == nullptr &&
             ses.find("tmpbill") == nullptr;
  });
  vatbill m(prog, ses);
  show(m);
  ses.use("billmst");
  ses.create_cursor("tmpbill", data::layout({{"sn", 'N', 3}}));
  m.ui().agtprofit->click();
  EXPECT_TRUE(closed);
  ctx.doc.vr = "Q";
  ctx.doc.num = 17;
  counter_key(m, Qt::Key_Escape);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ctx.doc.vr, "Q");
  EXPECT_EQ(ctx.doc.num, 17);
}

}  // namespace
}  // namespace vemo::vat
