// The account screens on the tables of the year template: a shared actmst
// and vou_trn on disk with their compound indexes, as the installation makes
// them.
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "../../common/actmst_fixture.h"
#include "common/forms/actlst.h"
#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "masters/account.h"
#include "masters/forms/actadm.h"
#include "masters/forms/register.h"
#include "support/harness.h"
#include "support/services.h"
#include "support/temp_folder.h"
#include "support/template_year.h"
#include "ui_actadm.h"

namespace vemo::masters {
namespace {

using vemo::testing::text;
using vemo::testing::when_modal;

// Characters the keyboard sends that have no key of their own.
void type_text(QWidget* to, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(to, &press);
  }
}

class template_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  template_test() : harness("vemo_template"), with_services(ses) {
    vemo::testing::copy_template_year(dir);  // its cash 0001 and placeholder 0005
    s.set_path(dir.string());
    s.use("actmst").append({{"am_code", table::value("0006")},
                            {"am_name", table::value("SUPPLIER")},
                            {"am_type", table::value("0602")}});
    s.use("vou_trn").append(
        {{"vou_acode", table::value("0001")}, {"vou_supp", table::value("0006")}});
    s.select("actmst");
    ctx.year.srch_type = "S";
    register_names(prog, sv);
  }
  table::session& s = ses;
};

TEST_F(template_test, road_on_the_template_tables) {
  table::area& act = *s.find("actmst");
  ASSERT_NE(act.find_order("act_name"), nullptr) << "tags from the compound index";
  common::actlst list(prog, s, "ZZ");
  show(list);
  ASSERT_TRUE(list.list().on_placeholder());
  when_modal([](QWidget* w) {
    auto* f = qobject_cast<actadm*>(w);
    ASSERT_TRUE(f);
    f->add();
    EXPECT_EQ(f->ui().code1->text(), "0007");
    f->ui().amname->setText("NEW PARTY");
    f->set_nature("1004");
    f->save();
  });
  press(list, Qt::Key_Return);
  EXPECT_EQ(text(act, "am_name"), "NEW PARTY");
  EXPECT_EQ(text(act, "am_natu"), "Sundry Debtors");
  press(list, Qt::Key_Return);
  EXPECT_EQ(list.result(), QDialog::Accepted);
  EXPECT_EQ(text(act, "am_code"), "0007");
}

TEST_F(template_test, delete_rule_on_the_template_voucher_lines) {
  table::area& act = *s.find("actmst");
  act.set_order("act_code");
  for (auto [code, stopped] : {std::pair{"0006", true}, {"0005", false}}) {
    ASSERT_TRUE(act.seek(table::value(code)));
    EXPECT_EQ(delete_refusal(s, act).has_value(), stopped) << code;
  }
  // The template's own tags serve every test; none of the rule's own is added.
  for (const char* own : {"vm_vou_acode", "vm_vou_scode", "vm_vou_supp"})
    EXPECT_EQ(s.find("vou_trn")->find_order(own), nullptr) << own;
}

TEST_F(template_test, typed_entry_of_numbers_and_text_stores_what_was_typed_or_refuses_it) {
  table::area& act = *s.find("actmst");
  actadm f(prog, s);
  show(f);
  f.add();
  auto& u = f.ui();
  u.amname->setFocus();
  QTest::keyClicks(u.amname, "NEW PARTY");
  // The rupee sign and Devanagari are not in the table's code page: the key
  // does nothing and the message names the character.
  type_text(u.amname, QString::fromUtf8("\u20B9"));
  EXPECT_EQ(u.amname->text(), "NEW PARTY");
  ASSERT_EQ(msg.alerts().size(), 1u);
  EXPECT_NE(msg.alerts()[0].find("\u20B9 (the rupee sign) is not in code page Windows-1252"),
            std::string::npos)
      << msg.alerts()[0];
  type_text(u.amname, QString::fromUtf8("\u0930"));
  EXPECT_EQ(u.amname->text(), "NEW PARTY");
  EXPECT_EQ(msg.alerts().size(), 2u);

  // Wider than N(14,2): the digit is refused, nothing is cut.
  u.op->setFocus();
  QTest::keyClicks(u.op, "123456789012");
  EXPECT_EQ(u.op->text(), "12345678901");
  u.op->clear();
  // Letters and a second point are refused where typed; grouping commas are taken.
  QTest::keyClicks(u.op, "1,50,a000.5.0");
  EXPECT_EQ(u.op->text(), "1,50,000.50");
  u.op->selectAll();
  QTest::keyClicks(u.op, "1,50,000");
  u.opdc->setFocus();
  QTest::keyClicks(u.opdc, "C");
  // An impossible date is refused on leaving and keeps the focus.
  u.gstindt->setFocus();
  QTest::keyClicks(u.gstindt, "31/02/2027");
  press(f, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), u.gstindt);
  EXPECT_EQ(msg.alerts().back(), "31/02/2027 is not a date");
  u.gstindt->selectAll();
  QTest::keyClicks(u.gstindt, "28/02/2027");
  press(f, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), u.gstindt);
  f.set_nature("0602");
  ctx.doc.mas_add = true;  // stays open on the saved account
  f.save();
  ASSERT_EQ(f.state(), actadm::mode::view);
  EXPECT_EQ(text(act, "am_name"), "NEW PARTY");
  EXPECT_EQ(act.get("am_obal").number(), base::decimal(-150000));
  EXPECT_EQ(text(act, "am_dc"), "C");
  EXPECT_EQ(act.get("am_gstindt").day(), base::date(2027, 2, 28));
  // View mode shows the amount without its sign, readable: read-only, not disabled.
  EXPECT_EQ(u.op->text(), "150000.00");
  for (QLineEdit* e : {u.op, u.amname, u.natu, u.code1}) {
    EXPECT_TRUE(e->isEnabled());
    EXPECT_TRUE(e->isReadOnly());
  }
}

}  // namespace
}  // namespace vemo::masters
