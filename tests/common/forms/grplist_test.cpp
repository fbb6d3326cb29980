/*
 * Runs the agent and group lists over two small cursors and calls their key methods directly in
 * place of sending key presses. Both lists go by name and move the table with the highlight, so
 * the tests read the outcome from the table's current row. enter() on the agents' create row opens
 * the registered master and the list stays, enter() on a group accepts, and leave() rejects and
 * puts the table at its end.
 */
#include "common/forms/grplist.h"

#include <QTimer>

#include "base/text.h"
#include "data/schema/schema.h"
#include "platform/forms/label_button.h"
#include "support/harness.h"
#include "ui_agentlst.h"
#include "ui_grplist.h"

namespace vemo::common {
namespace {

using table::value;

std::string text(const table::area& a, const char* c) {
  // Columns are padded to their width, so the blanks are cut before comparing; at the end of the
  // table there is no row to read.
  return a.eof() ? std::string("<eof>") : base::rtrim(a.get(c).text());
}

// Stands in for a master: appends a row, leaves it current and closes.
class fake_master : public platform::form {
 public:
  fake_master(platform::program& p, table::area& a, table::changes row, bool* keys_bound)
      : form(p) {
    setModal(true);
    *keys_bound = p.keys().bound(QKeyCombination(Qt::Key_A));
    a.append(row);
    QTimer::singleShot(0, this, [this] { accept(); });
  }
};

class grplist_test : public vemo::testing::harness {
 protected:
  grplist_test() {
    agt = &ses.create_cursor("agtmst", data::layout({{"agt_code", 'C', 4},
                                                     {"agt_name", 'C', 40},
                                                     {"qmc_regno", 'C', 15},
                                                     {"agt_yn", 'C', 1}}));
    agt->add_order({.name = "agt_name", .key = "agt_name"});
    for (auto [c, n, r] : {std::tuple{"0000", "CREATE NEW MEMBER", ""},
                           {"0001", "RAM SINGH", "PB-1234"},
                           {"0002", "MOHAN LAL", "PB-9921"}})
      agt->append({{"agt_code", value(c)}, {"agt_name", value(n)}, {"qmc_regno", value(r)}});
    grp = &ses.create_cursor(
        "grp_mst",
        data::layout({{"group_code", 'C', 4}, {"group_name", 'C', 30}, {"grp_yn", 'C', 1}}));
    grp->add_order({.name = "group_name", .key = "group_name"});
    for (auto [c, n] : {std::pair{"0001", "SPICES"}, {"0002", "EDIBLE"}})
      grp->append({{"group_code", value(c)}, {"group_name", value(n)}});
  }
  table::area* agt = nullptr;
  table::area* grp = nullptr;
  // Starts true, so the false the test expects can come just from a master that was built and
  // found the key free.
  bool keys_in_master = true;
};

TEST_F(grplist_test, agent_create_row_opens_the_master_and_the_list_stays) {
  agentlst f(prog, ses, "");
  EXPECT_EQ(f.windowTitle(), "Army List");
  EXPECT_FALSE(f.ui().create->isEnabled()) << "agtmst is not registered";
  prog.forms().add_form("agtmst", [this](platform::program& p) {
    return new fake_master(p, *agt,
                           {{"agt_code", value("0003")},
                            {"agt_name", value("NEW MEMBER")},
                            {"qmc_regno", value("PB-5555")}},
                           &keys_in_master);
  });
  // A new form, made after the registration, since f was built while no master existed.
  agentlst g(prog, ses, "");
  show(g);
  EXPECT_TRUE(g.ui().create->isEnabled());
  // No name or registration number holds PB-5, so the filter leaves the create row alone.
  for (char c : std::string("PB-5")) g.kp(c);
  ASSERT_TRUE(g.list().on_placeholder()) << "only the create row holds no match";
  g.enter();
  EXPECT_FALSE(keys_in_master) << "the type-ahead keys are released for the master";
  EXPECT_TRUE(g.keys_bound());
  EXPECT_TRUE(g.isVisible()) << "the list stays open";
  // The create row, the two old members and the new one. With the typed PB-5 still filtering there
  // would be 2, so the text is gone after the master.
  EXPECT_EQ(g.list().rows().size(), 4u);
  EXPECT_EQ(text(*agt, "agt_name"), "NEW MEMBER");
  g.leave();
  EXPECT_EQ(g.result(), QDialog::Rejected);
  EXPECT_TRUE(agt->eof()) << "Esc chooses nothing, not the highlighted row";
  EXPECT_FALSE(g.keys_bound());
}

TEST_F(grplist_test, group_list_marks_and_leaves_without_a_filter) {
  grplist f(prog, ses, "SP");
  show(f);
  EXPECT_EQ(f.windowTitle(), "Group List");
  EXPECT_EQ(text(*grp, "group_name"), "SPICES");
  // SPICES is the last of the two names, so marking it has no next row to move to.
  f.sel_item();
  EXPECT_EQ(text(*grp, "grp_yn"), "Y");
  EXPECT_EQ(text(*grp, "group_name"), "SPICES") << "the highlight stays";
  f.kp('Z');
  EXPECT_EQ(text(*grp, "group_name"), "SPICES") << "no match: the last group";
  f.enter();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  grp->go_top();
  EXPECT_EQ(grp->count_visible(), 2u);
}

}  // namespace
}  // namespace vemo::common
