// Agent links and credit limits by keys: the agent code cell (cleared, known,
// unknown with the list), the filter by agent code, the credit limits of all
// parties, of one agent's accounts and of one sub-group, Esc in the group list
// keeping the rows, and the billing menu's button.
#include "masters/forms/agent_links.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "account_tools_fixture.h"
#include "platform/forms/choice_list.h"
#include "startup/billing/forms/invoice.h"
#include "ui_agtlink.h"
#include "ui_invoice.h"
#include "ui_ptylimit.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

class agent_links_test : public testing::account_tools_test {
 protected:
  agent_links_test() {
    s->use("actmst", {}, true).zap();
    account("0010", "ANAND", "MOGA", "1004", 0,
            {{"am_add1", value("MAIN ROAD")},
             {"am_add2", value("NEAR BUS STAND")},
             {"am_grp", value("RETAIL")}});
    account("0011", "BHOLA", "", "0602", 0, {{"am_agcode", value("0001")}});
    account("0012", "COMMISSION", "", "1600", 0,
            {{"am_agcode", value("0001")}, {"am_agname", value("RAM")}});
    table::area& ag = s->use("agtmst", {}, true);
    ag.zap();
    ag.append({{"agt_code", value("0002")}, {"agt_name", value("SHYAM")}});
    ag.append({{"agt_code", value("0001")}, {"agt_name", value("RAM")}});
    table::area& gp = s->use("gp_mast", {}, true);
    gp.zap();
    for (const char* g : {"WHOLESALE", "", "RETAIL"}) gp.append({{"gp_name", value(g)}});
  }
  std::string of(const char* code, const char* col) {
    table::area& a = table_of("actmst");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (text(a, "am_code") != code) continue;
      const value v = a.get(col);
      return v.type() == value::kind::number ? v.number().str(2) : base::rtrim(v.text());
    }
    return "?";
  }
  // The list that comes up next: Down `downs` times, then `key`.
  void in_list(int downs, Qt::Key key, std::vector<QString>* seen = nullptr) {
    when_modal([=](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_NE(l, nullptr);
      if (seen) {
        seen->push_back(l->windowTitle());
        for (int i = 0; i < l->list()->count(); ++i) seen->push_back(l->list()->item(i)->text());
      }
      for (int i = 0; i < downs; ++i) QTest::keyClick(l->list(), Qt::Key_Down);
      QTest::keyClick(l->list(), key);
    });
  }
  static void at(platform::grid* g, int row, int col) {
    g->setCurrentIndex(g->model()->index(row, col));
    g->setFocus();
  }
};

TEST_F(agent_links_test, agent_codes_of_the_parties) {
  agtlink f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Agent Party Link Module");
  ASSERT_EQ(f.rows().row_total(), 2) << "the parties only";
  EXPECT_EQ(u.list->model()->headerData(6, Qt::Horizontal).toString(), "Sale  Comm%");
  // A known code takes its name, no list.
  enter(f, "0002");
  EXPECT_EQ(of("0010", "am_agname"), "SHYAM");
  EXPECT_EQ(of("0010", "am_agcode"), "0002");
  press(f, Qt::Key_Return);  // past the agent name
  enter(f, "2.5");           // Receipt Comm%
  enter(f, "1.25");          // Sale Comm%
  press(f, Qt::Key_Escape);
  EXPECT_EQ(of("0010", "ag_comrcpt"), "2.50");
  EXPECT_EQ(of("0010", "ag_comsale"), "1.25");
  // An unknown code: the list, in name order; the second line taken.
  at(u.list, 1, 3);
  std::vector<QString> seen;
  in_list(1, Qt::Key_Return, &seen);
  enter(f, "77");
  EXPECT_EQ(seen, (std::vector<QString>{"List of Agent ",
                                        "RAM                                 | 0001           ",
                                        "SHYAM                               | 0002           "}));
  EXPECT_EQ(of("0011", "am_agcode"), "0002");
  EXPECT_EQ(of("0011", "am_agname"), "SHYAM");
  press(f, Qt::Key_Escape);
  // Esc on the list, highlighted on another agent: the party keeps its own.
  at(u.list, 1, 3);
  in_list(0, Qt::Key_Escape);
  enter(f, "88");
  EXPECT_EQ(of("0011", "am_agcode"), "0002");
  EXPECT_EQ(of("0011", "am_agname"), "SHYAM");
  EXPECT_EQ(f.rows().text(1, "am_agcode").trimmed(), "0002");
  press(f, Qt::Key_Escape);
  // Clearing the code clears the name.
  at(u.list, 0, 3);
  QTest::keyClick(u.list, Qt::Key_F2);
  QTest::keyClick(f.focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(f.focusWidget(), Qt::Key_Delete);
  press(f, Qt::Key_Return);
  EXPECT_EQ(of("0010", "am_agcode"), "");
  EXPECT_EQ(of("0010", "am_agname"), "");
  press(f, Qt::Key_Escape);
  // The filter by agent code lists that agent's accounts of any nature.
  u.filter->setFocus();
  enter(f, "0001");
  ASSERT_EQ(f.rows().row_total(), 1);
  EXPECT_EQ(f.rows().text(0, "am_name"), "COMMISSION");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(table_of("actmst").count_visible(), 3u);
}

TEST_F(agent_links_test, credit_limits_by_party_agent_and_group) {
  {
    startup::invoice m(prog, b);
    ASSERT_TRUE(m.ui().ptylimit->isEnabled());
    bool seen = false;
    when_modal([&](QWidget* w) {
      seen = qobject_cast<ptylimit*>(w) != nullptr;
      press(*w, Qt::Key_Escape);
    });
    m.ui().ptylimit->click();
    EXPECT_TRUE(seen);
  }
  ptylimit f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_TRUE(u.optall->isChecked());
  EXPECT_EQ(u.heading->text(), "ALL ACCOUNTS");
  ASSERT_EQ(f.rows().row_total(), 2);
  EXPECT_EQ(f.rows().text(0, "address"), "MAIN ROAD NEAR BUS STAND");
  enter(f, "25000");
  EXPECT_EQ(of("0010", "am_crlimit"), "25000.00");
  press(f, Qt::Key_Escape);

  // Agent Wise: RAM's accounts of every nature.
  in_list(0, Qt::Key_Return);
  u.optagent->click();
  EXPECT_EQ(u.heading->text(), "AGENT : RAM");
  ASSERT_EQ(f.rows().row_total(), 2);
  EXPECT_EQ(f.rows().text(1, "am_name"), "COMMISSION");
  // Esc in the group list keeps the rows of the agent.
  std::vector<QString> groups;
  in_list(0, Qt::Key_Escape, &groups);
  u.optgroup->click();
  EXPECT_EQ(groups, (std::vector<QString>{"List of Group ", "RETAIL                        ",
                                          "WHOLESALE                     "}));
  EXPECT_EQ(u.heading->text(), "AGENT : RAM");
  EXPECT_TRUE(u.optagent->isChecked());
  EXPECT_EQ(f.rows().row_total(), 2);
  in_list(0, Qt::Key_Return);
  u.optgroup->click();
  EXPECT_EQ(u.heading->text(), "GROUP : RETAIL");
  ASSERT_EQ(f.rows().row_total(), 1);
  EXPECT_EQ(f.rows().text(0, "am_name"), "ANAND");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(table_of("actmst").count_visible(), 3u);
}

}  // namespace
}  // namespace vemo::masters
