// The agent master by keys in both modes: the billing menu's button, Add from
// the agent shown, Save and Cancel, the code taken again at Save, the field
// refusals, the delete check over the sales bills, and "List".
#include "masters/forms/agtmst.h"

#include <QPushButton>

#include "account_tools_fixture.h"
#include "masters/forms/agent_links.h"
#include "startup/billing/forms/invoice.h"
#include "ui_agtmst.h"
#include "ui_invoice.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

class agtmst_test : public testing::account_tools_test {
 protected:
  agtmst_test() {
    s->close_all();
    ag = &s->use("agtmst", {}, true);
    ag->zap();
    // The agent pick list leaves the table where the master put it.
    prog.forms().add_form(common::names::agentlst,
                          [this](platform::program& p, const std::string& text) {
                            listed.push_back(text);
                            auto* v = new platform::form(p);
                            v->setModal(true);
                            QTimer::singleShot(0, v, [v] { v->reject(); });
                            return v;
                          });
    s->use("billmst", {}, true).zap();
  }
  void member_mode(const char* yn) {
    table::area& ps = table_of("printset");
    ps.go_top();
    ps.replace("qmc", value(yn));
  }
  std::vector<std::string> agents() {
    std::vector<std::string> out;
    table::area& a = table_of("agtmst");
    const uint32_t here = a.eof() ? 0 : a.recno();
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (!a.deleted()) out.push_back(text(a, "agt_code") + "|" + text(a, "agt_name"));
    }
    if (here) a.go(here);
    return out;
  }
  table::area* ag = nullptr;
  std::vector<std::string> listed;
};

TEST_F(agtmst_test, the_billing_menu_opens_it) {
  startup::invoice m(prog, b);
  ASSERT_TRUE(m.ui().agtmst->isEnabled());
  QString title;
  when_modal([&](QWidget* w) {
    title = w->windowTitle();
    press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_E));
  });
  m.ui().agtmst->click();
  EXPECT_EQ(title, "Agent Matster");
}

TEST_F(agtmst_test, add_save_cancel_and_the_field_checks) {
  agtmst f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(u.heading->text(), "Agent Master");
  EXPECT_TRUE(u.member->isHidden());
  EXPECT_FALSE(u.save->isEnabled());
  EXPECT_TRUE(u.list->isEnabled()) << "agtlist is registered";
  // Add on an empty table: 0001 with empty fields.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_EQ(u.code->text(), "0001");
  EXPECT_TRUE(u.code->isReadOnly());
  EXPECT_EQ(f.focusWidget(), u.name);
  // An empty name is refused.
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.focusWidget(), u.name);
  enter(f, "ram");
  enter(f, "main road");
  enter(f, "moga");
  enter(f, "98140");
  enter(f, "500");
  // A balance needs its side.
  msg.answer(runtime::choice::ok);
  enter(f, "X");
  EXPECT_EQ(f.focusWidget(), u.crdb);
  retype(f, "D");
  enter(f, "2.5");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[0].text, "Enter Agent Name");
  EXPECT_EQ(msg.log()[1].text, "C-Credit D-Debit");
  EXPECT_EQ(agents(), std::vector<std::string>{"0001|RAM"});
  ag->go(1);
  EXPECT_EQ(text(*ag, "station"), "MOGA");
  EXPECT_EQ(ag->get("op_bal").number(), base::decimal(500));
  EXPECT_EQ(text(*ag, "cr_db"), "D");
  EXPECT_FALSE(u.save->isEnabled());

  // Add from agent 0007 shown: the next code, the shown values kept; a zero
  // balance clears the side; Cancel writes nothing.
  ag->append(
      {{"agt_code", value("0007")}, {"agt_name", value("SHYAM")}, {"agt_ad1", value("GT ROAD")}});
  ag->go(2);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_N));
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(u.name->text(), "RAM");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_N));
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_N));  // stays on the last
  EXPECT_EQ(u.name->text(), "SHYAM");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_EQ(u.code->text(), "0008");
  EXPECT_EQ(u.name->text(), "SHYAM");
  EXPECT_EQ(u.ad1->text(), "GT ROAD");
  u.crdb->setText("C");
  u.crdb->setFocus();
  press(f, Qt::Key_Return);
  EXPECT_EQ(u.crdb->text(), "");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_EQ(agents().size(), 2u);

  // Another user took 0008 meanwhile: Save takes 0009 and says so.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_EQ(u.code->text(), "0008");
  ag->append({{"agt_code", value("0008")}, {"agt_name", value("OTHER DESK")}});
  u.name->setText("GOPAL");
  msg.answer(runtime::choice::ok);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(msg.log().back().text, "Agent Code Changed to 0009");
  EXPECT_EQ(agents().back(), "0009|GOPAL");
  EXPECT_EQ(u.code->text(), "0009");

  // Modify keeps the code and writes in place.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_M));
  EXPECT_EQ(listed, std::vector<std::string>{""});
  EXPECT_EQ(f.agtchoice(), 2);
  retype(f, "GOPAL DAS");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(agents().back(), "0009|GOPAL DAS");
  EXPECT_EQ(agents().size(), 4u);
}

TEST_F(agtmst_test, member_mode_and_the_posting_account) {
  member_mode("Y");
  prog.forms().add_routine("qmclist",
                           [this](platform::program&, QWidget*) { listed.push_back("qmclist"); });
  account("0100", "COMMISSION PAID", "", "1800");
  ag->append({{"agt_code", value("0001")},
              {"agt_name", value("MAJOR SINGH")},
              {"agt_acpost", value("0100")}});
  agtmst f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(u.heading->text(), "QMC MASTER ");
  EXPECT_FALSE(u.member->isHidden());
  EXPECT_EQ(u.acname->text(), "COMMISSION PAID");
  ASSERT_TRUE(u.list->isEnabled());
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_L));
  EXPECT_EQ(listed, std::vector<std::string>{"qmclist"});

  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_M));
  // "A/c Post": a full code is taken without the list; other text opens it.
  u.acpost->setFocus();
  retype(f, "0100");
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(u.acname->text(), "COMMISSION PAID");
  u.acpost->setFocus();
  retype(f, "comm");
  EXPECT_EQ(picked, std::vector<std::string>{"COMM"});
  EXPECT_EQ(u.acpost->text(), "0100");
  // The member status: blank, S, R and X pass; Q is refused.
  for (const char* ok : {"", "S", "R", "X"}) {
    u.sr->setFocus();
    retype(f, ok);
    EXPECT_NE(f.focusWidget(), u.sr) << ok;
  }
  u.sr->setFocus();
  msg.answer(runtime::choice::ok);
  retype(f, "Q");
  EXPECT_EQ(f.focusWidget(), u.sr);
  EXPECT_EQ(msg.log().back().text, "S-In Service R-Retired or X-Exit");
  retype(f, "S");
  u.limit->setFocus();
  retype(f, "3000");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  ag->go(1);
  EXPECT_EQ(text(*ag, "qmc_sr"), "S");
  EXPECT_EQ(ag->get("qmc_limit").number(), base::decimal(3000));

  // The link to the parties opens in any mode.
  bool linked = false;
  when_modal([&](QWidget* w) {
    linked = qobject_cast<agtlink*>(w) != nullptr;
    press(*w, Qt::Key_Escape);
  });
  u.linkparty->click();
  EXPECT_TRUE(linked);
}

TEST_F(agtmst_test, delete_is_refused_by_a_sales_bill_of_any_kind) {
  for (auto [c, n] : {std::pair{"0001", "ANIL"}, {"0002", "BALBIR"}, {"0003", "CHARAN"}})
    ag->append({{"agt_code", value(c)}, {"agt_name", value(n)}});
  table::area& bills = table_of("billmst");
  bills.append(
      {{"im_vr", value("T")}, {"im_num", value(base::decimal(5))}, {"im_agcode", value("0002")}});
  table_of("purmst").append({{"im_vr", value("P")}, {"im_agcode", value("0003")}});
  ag->go(2);
  agtmst f(prog, *s);
  show(f);
  auto& u = f.ui();
  // Used on a bill: the bill is shown, then the message; the agent stays.
  bool viewed = false;
  when_modal([&](QWidget* w) {
    viewed = w->windowTitle() == "billmst";
    press(*w, Qt::Key_Escape);
  });
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_TRUE(viewed);
  EXPECT_EQ(listed, std::vector<std::string>{"BALBIR"});
  EXPECT_EQ(msg.alerts().back(), "This Account Used in Invoice Hence Not Deleted");
  EXPECT_EQ(agents().size(), 3u);
  // No: nothing happens.
  msg.answer(runtime::choice::no);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_EQ(agents().size(), 3u);
  // CHARAN, on a purchase only and last in name order, goes; the new last is shown.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_N));
  EXPECT_EQ(u.name->text(), "CHARAN");
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_EQ(agents(), (std::vector<std::string>{"0001|ANIL", "0002|BALBIR"}));
  EXPECT_EQ(u.name->text(), "BALBIR");
  // Add then proposes from the codes left.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_EQ(u.code->text(), "0003");
}

}  // namespace
}  // namespace vemo::masters
