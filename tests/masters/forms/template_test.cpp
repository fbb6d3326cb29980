// The account screens on the tables of the year template: a shared actmst
// and vou_trn on disk with their compound indexes, without the columns that
// later schema levels add.
#include <QApplication>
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
#include "../../common/actmst_fixture.h"
#include "support/temp_folder.h"
#include "ui_actadm.h"

namespace vemo::masters {
namespace {

using vemo::testing::text;
using vemo::testing::when_modal;

class template_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  template_test() : harness("vemo_template"), with_services(ses) {
    data::create_tables(dir, data::year_tables(), table::table_format::older);
    s.set_path(dir.string());
    table::area& a = s.use("actmst");
    a.append({{"am_code", table::value("0001")},
              {"am_name", table::value("CASH")},
              {"am_type", table::value("1002")}});
    a.append({{"am_code", table::value("0002")},
              {"am_name", table::value("a.<<Create New Account >>")},
              {"am_type", table::value("NONE")}});
    a.append({{"am_code", table::value("0003")},
              {"am_name", table::value("SUPPLIER")},
              {"am_type", table::value("0602")}});
    s.use("vou_trn").append(
        {{"vou_acode", table::value("0001")}, {"vou_supp", table::value("0003")}});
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
    EXPECT_EQ(f->ui().code1->text(), "0004");
    f->ui().amname->setText("NEW PARTY");
    f->set_nature("1004");
    f->save();
  });
  press(list, Qt::Key_Return);
  EXPECT_EQ(text(act, "am_name"), "NEW PARTY");
  EXPECT_EQ(text(act, "am_natu"), "Sundry Debtors");
  press(list, Qt::Key_Return);
  EXPECT_EQ(list.result(), QDialog::Accepted);
  EXPECT_EQ(text(act, "am_code"), "0004");
}

TEST_F(template_test, delete_rule_on_the_template_voucher_lines) {
  table::area& act = *s.find("actmst");
  act.set_order("act_code");
  for (auto [code, stopped] : {std::pair{"0003", true}, {"0002", false}}) {
    ASSERT_TRUE(act.seek(table::value(code)));
    EXPECT_EQ(delete_refusal(s, act).has_value(), stopped) << code;
  }
  // The template's own tags serve every test; none of the rule's own is added.
  for (const char* own : {"vm_vou_acode", "vm_vou_scode", "vm_vou_supp"})
    EXPECT_EQ(s.find("vou_trn")->find_order(own), nullptr) << own;
}

}  // namespace
}  // namespace vemo::masters
