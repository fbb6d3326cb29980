/*
 * Checks the group master mostly by calling the form's own methods: adding with the next free
 * code, changing, deleting, stepping by name and choosing the posting accounts. The form and the
 * tests share the grp_mst area, so the row it stands on after an action is itself part of what is
 * checked. Modify, delete and an account code that is not found open a modal list; its handler and
 * the answers to messages are queued before the call that needs them.
 */
#include "masters/forms/group.h"

#include <QTest>

#include "../../common/actmst_fixture.h"
#include "../item_fixture.h"
#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "masters/forms/register.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/pick_keys.h"
#include "support/services.h"
#include "ui_group.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

std::string text(const table::area& a, const char* c) { return base::rtrim(a.get(c).text()); }

class group_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  group_test() : with_services(ses), it(vemo::testing::make_items(ses)) {
    vemo::testing::make_item_tables(ses);
    grp = ses.find("grp_mst");
    grp->zap();
    // Twelve groups with HSN 9999, IGST 18 and account 0100 each, so that a blank in a new group
    // shows nothing was taken over from the one on screen.
    for (int i = 1; i <= 12; ++i)
      grp->append({{"group_code", value(base::padl(std::to_string(i), 4, '0'))},
                   {"group_name", value("GROUP " + base::padl(std::to_string(i), 2, '0'))},
                   {"hsn", value("9999")},
                   {"igst", value(base::decimal(18))},
                   {"grp_vcode", value("0100")}});
    // As text A999 is the highest code, yet the next one proposed has to be 0013.
    grp->append({{"group_code", value("A999")}, {"group_name", value("LETTER")}});
    // This item makes group 0003 one that cannot be deleted.
    vemo::testing::add_item(it, "0001", "SOAP",
                            {{"item_grpcd", value("0003")}, {"item_grpnm", value("GROUP 03")}});
    table::area& act = vemo::testing::make_actmst(ses);
    vemo::testing::add_account(act, "0100", "SALE GST");
    vemo::testing::add_account(act, "0101", "SALE RETAIL");
    // "RET" begins only this name; SALE RETAIL merely contains it.
    vemo::testing::add_account(act, "0102", "RETAIL SALE");
    ses.select("grp_mst");
    grp->go_top();
    ctx.year.srch_type = "S";
    common::register_names(prog, sv);
    register_names(prog, sv);
  }
  // P turns the account fields on.
  void post(const char* p) { ses.find("printset")->replace("group_post", value(p)); }
  // Takes the row called name in the next choice list. With no such row the list's current row is
  // taken instead, so the name has to be exact.
  static void choose(const char* name) {
    when_modal([name](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(l);
      for (int i = 0; i < l->list()->count(); ++i)
        if (l->list()->item(i)->text() == name) l->list()->setCurrentRow(i);
      l->take();
    });
  }
  table::area& it;
  table::area* grp = nullptr;
};

TEST_F(group_test, add_proposes_the_next_code_and_keeps_accounts_blank_without_posting) {
  group f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "GROUP MASTER");
  EXPECT_EQ(f.ui().name->text(), "GROUP 01");
  f.add();
  EXPECT_EQ(f.ui().code->text(), "0013") << "a letter code counts 0";
  EXPECT_TRUE(f.ui().vcode->isHidden()) << "no posting: the account fields are hidden";
  EXPECT_FALSE(f.ui().btnexit->isEnabled());
  QTest::keyClicks(f.ui().name, "spices");
  EXPECT_EQ(f.ui().name->text(), "SPICES");
  // Another user took 0013 meanwhile.
  grp->append({{"group_code", value("0013")}, {"group_name", value("OTHER")}});
  // Save looks for a free code again, so 0013 becomes 0014.
  f.save();
  EXPECT_EQ(f.state(), group::mode::view);
  EXPECT_EQ(text(*grp, "group_code"), "0014");
  EXPECT_EQ(msg.alerts().back(), "Group Code 0013 is already taken|Group saved with Code 0014");
  EXPECT_EQ(text(*grp, "grp_vcode"), "");
  EXPECT_EQ(text(*grp, "hsn"), "");
  EXPECT_TRUE(grp->get("igst").number().is_zero());
  // A change keeps the stored accounts, HSN code and rates; items keep their copy.
  choose("GROUP 03");
  f.modify();
  EXPECT_EQ(f.state(), group::mode::modify);
  f.ui().name->setText("GROUP THREE");
  f.save();
  EXPECT_EQ(text(*grp, "group_name"), "GROUP THREE");
  EXPECT_EQ(text(*grp, "grp_vcode"), "0100");
  EXPECT_EQ(text(*grp, "hsn"), "9999");
  EXPECT_EQ(grp->get("igst").number(), base::decimal(18));
  EXPECT_EQ(text(it, "item_grpnm"), "GROUP 03");
}

TEST_F(group_test, posting_accounts_by_code_or_through_the_account_list) {
  post("P");
  group f(prog, ses);
  EXPECT_EQ(f.ui().vname->text(), "SALE GST");
  f.add();
  EXPECT_FALSE(f.ui().vcode->isHidden());
  f.ui().name->setText("NEW");
  f.ui().vcode->setText("0100");
  // true checks the first account field, false the second; 0100 exists, so its name is filled in
  // without a list.
  f.account_left(true);
  EXPECT_EQ(f.ui().vname->text(), "SALE GST");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(base::rtrim(l->list().area().get("am_name").text()), "RETAIL SALE")
        << "positioned near the typed text";
    l->enter();
  });
  f.ui().rcode->setText("RET");
  f.account_left(false);
  EXPECT_EQ(f.ui().rcode->text(), "0102");
  EXPECT_EQ(f.ui().rname->text(), "RETAIL SALE");
  f.save();
  EXPECT_EQ(text(*grp, "grp_vcode"), "0100");
  EXPECT_EQ(text(*grp, "grp_rcode"), "0102");
}

TEST_F(group_test, delete_next_and_prior) {
  group f(prog, ses);
  // Named by an item: refused, the group stays.
  choose("GROUP 03");
  // The first answer goes to the question, the second to the refusal.
  msg.answer(runtime::choice::yes);
  msg.answer(runtime::choice::ok);
  f.remove();
  EXPECT_EQ(msg.log().back().text, "This Group Link with item Hence No Deletion");
  EXPECT_EQ(f.ui().name->text(), "GROUP 03");
  // Free: removed, the next by name shown; the last by name: the new last shown.
  for (auto [name, then] : {std::pair{"GROUP 05", "GROUP 06"}, {"LETTER", "GROUP 12"}}) {
    // By name LETTER comes after GROUP 12, so its removal leaves no next row and the form steps
    // back.
    choose(name);
    msg.answer(runtime::choice::yes);
    f.remove();
    EXPECT_EQ(f.ui().name->text(), then) << name;
  }
  choose("GROUP 02");
  msg.answer(runtime::choice::no);
  f.remove();
  EXPECT_EQ(f.ui().name->text(), "GROUP 02") << "No keeps it";
  // Thirteen groups less the two removed.
  EXPECT_EQ(grp->count_visible(), 11u);
  // Next on the last group and Prior on the first stay.
  data::set_order(*grp, "group_name");
  // Bottom and top are taken in name order, the order in which the form steps.
  grp->go_bottom();
  f.next();
  EXPECT_EQ(f.ui().name->text(), "GROUP 12");
  grp->go_top();
  f.prior();
  EXPECT_EQ(f.ui().name->text(), "GROUP 01");
}

// Modify and Delete on the group list: Esc, the highlight moved, takes no group
// (the form stays on the one shown, nothing removed); Enter takes the highlighted.
TEST_F(group_test, esc_on_the_group_list_takes_no_group) {
  group f(prog, ses);
  ASSERT_EQ(f.ui().name->text(), "GROUP 01");
  const std::size_t before = grp->count_visible();
  // Each step names a form method, the key pressed on its list and the mode expected after. The
  // Enter step comes last, because it leaves the form in modify mode.
  struct step {
    void (group::*act)();
    Qt::Key key;
    group::mode then;
  };
  for (auto [act, key, then] : {step{&group::modify, Qt::Key_Escape, group::mode::view},
                                step{&group::remove, Qt::Key_Escape, group::mode::view},
                                step{&group::modify, Qt::Key_Return, group::mode::modify}}) {
    const std::size_t asked = msg.log().size();
    QString highlighted;
    // Moves the highlight down before the key, so taking the current row on Esc would show up as
    // another group than GROUP 01.
    vemo::testing::down_then(key, &highlighted);
    (f.*act)();
    SCOPED_TRACE(highlighted.toStdString() + (key == Qt::Key_Escape ? " Esc" : " Enter"));
    EXPECT_EQ(f.state(), then);
    EXPECT_EQ(grp->count_visible(), before);
    if (key == Qt::Key_Escape) {
      EXPECT_EQ(f.ui().name->text(), "GROUP 01");
      EXPECT_EQ(text(*grp, "group_name"), "GROUP 01");
      EXPECT_EQ(msg.log().size(), asked) << "no deletion asked";
    } else {
      EXPECT_EQ(f.ui().name->text(), highlighted);
    }
  }
}

}  // namespace
}  // namespace vemo::masters
