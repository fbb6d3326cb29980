// The account's other information over the account master's working copy, its
// flag checks by keys, the commodity and group look-ups, and the master's web
// links and help.
#include "masters/forms/actinfo.h"

#include <QTest>

#include "../../common/actmst_fixture.h"
#include "masters/actinfo.h"
#include "masters/forms/actadm.h"
#include "masters/forms/register.h"
#include "masters/names.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_actadm.h"
#include "ui_actinfo.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

// Drives the actinfo form by keys over small in-memory actmst, trade and gp_mast tables and checks
// what reaches the row `work`. GoogleTest builds a fresh fixture for each test, so edits to
// `work`, the tables and `opened` do not carry over. `work` plays the account master's working
// copy: a form takes its fields from it, and a test reads it again once the form has closed. The
// last test goes through actadm instead, and `opened` collects the addresses its web links ask
// for.
class actinfo_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  // `harness` comes first among the bases, so `ses` already exists when it is handed to
  // with_services.
  actinfo_test() : with_services(ses) {
    // The template with the other-information columns the upgrades add.
    table::structure l = data::find_table("actmst")->layout;
    // A width of 0 means the layout lacks the column. One that is already there keeps its own type
    // and width.
    for (const info_field& f : info_fields)
      if (l.width(f.column) == 0) {
        // A text field that gives no width of its own gets 40 characters.
        if (f.how == info_field::number)
          l.add(f.column, 'N', 5);
        else
          l.add(f.column, 'C', f.width ? f.width : 40);
      }
    table::area& a = ses.create_cursor("actmst", l);
    a.add_order({.name = "act_code", .key = "am_code"});
    a.add_order({.name = "act_name", .key = "am_name"});
    a.add_order({.name = "short", .key = "LEFT(am_bank,4)"});
    // The only account in the table has the bank SBI, which lets the last test tell a value read
    // from this row from one read from a blank working copy.
    a.append({{"am_code", value("0100")},
              {"am_name", value("GUPTA")},
              {"am_banknm", value("SBI")},
              {"am_block", value("Y")}});
    table::area& t = ses.create_cursor("trade", data::layout({{"comm_code", 'C', 6},
                                                              {"comm_name", 'C', 50},
                                                              {"trad_code", 'C', 6},
                                                              {"trad_name", 'C', 50}}));
    // The trailing blanks are deliberate data: the look-up test expects "RICE" without them.
    t.append({{"comm_code", value("RC1")}, {"comm_name", value("RICE  ")}});
    table::area& g = ses.create_cursor("gp_mast", data::find_table("gp_mast")->layout);
    // The names are out of order with a blank one between them, so the group list must both sort
    // and skip: AGENTS, then TRADERS.
    for (const char* n : {"TRADERS", "", "AGENTS"}) g.append({{"gp_name", value(n)}});
    // Leaves actmst selected whichever area the cursor calls above made current.
    ses.select("actmst");
    // The block flag shows for this user; the block test puts another name here before it builds
    // the form.
    ctx.user.user_name = "ADMINISTRATOR";
    sv.ini.set("gstin_search/verify_page", {"https://gst.example/search?gstin={gstin}"});
    sv.ini.set("gstin_search/tin_page", {"https://tin.example/?tin={tin}"});
    // Records the address in place of starting a browser, so the last test can compare whole
    // addresses with {gstin} and {tin} filled in.
    sv.host.open_url = [this](const std::string& a) { opened.push_back(a); };
    register_names(prog, sv);
  }
  // Types into whichever widget has the focus, so the form must be shown and the field focused
  // first. Return then leaves the field and runs its check.
  static void enter(QWidget& f, const QString& text) {
    QTest::keyClicks(f.focusWidget(), text);
    press(f, Qt::Key_Return);
  }
  table::row work{{"AM_BANKNM", value("SBI")},
                  {"AM_BLOCK", value("Y")},
                  {"AM_CRDAYS", value(base::decimal(30))}};
  std::vector<std::string> opened;
};

TEST_F(actinfo_test, close_hands_the_fields_to_the_working_copy_and_a_second_opening_shows_them) {
  {
    // The inner block destroys the first form before `work` is read and a second form is built on
    // it.
    actinfo f(prog, ses, work);
    show(f);
    EXPECT_EQ(f.windowTitle(), "Account Other Information");
    EXPECT_EQ(f.ui().am_banknm->text(), "SBI");
    EXPECT_EQ(f.ui().am_crdays->text(), "30");
    EXPECT_TRUE(f.ui().am_block->isVisible());
    f.ui().am_banknm->setText("HDFC");
    f.ui().am_bsgrp->setText("+");
    press(f, Qt::Key_Escape);  // Esc chooses Close
  }
  // The value may come back padded to the column's width, hence the trim.
  EXPECT_EQ(base::rtrim(work.at("AM_BANKNM").text()), "HDFC");
  EXPECT_EQ(base::rtrim(work.at("AM_BSGRP").text()), "+");
  // The days went out to a text box as "30" and must return as a number, not as text.
  EXPECT_EQ(work.at("AM_CRDAYS").number(), base::decimal(30));
  actinfo again(prog, ses, work);
  EXPECT_EQ(again.ui().am_banknm->text(), "HDFC");
  // The close box hands nothing back.
  again.ui().am_banknm->setText("AXIS");
  // Unlike Esc, which goes through Close and stores the fields, reject() leaves `work` as it was,
  // so AXIS is lost and HDFC stays.
  again.reject();
  EXPECT_EQ(base::rtrim(work.at("AM_BANKNM").text()), "HDFC");
}

TEST_F(actinfo_test, a_user_not_the_administrator_neither_sees_nor_changes_the_block_flag) {
  ctx.user.user_name = "RAM";
  actinfo f(prog, ses, work);
  show(f);
  EXPECT_FALSE(f.ui().am_block->isVisible());
  EXPECT_FALSE(f.ui().lbl_am_block->isVisible());
  press(f, Qt::Key_Escape);
  // Close hands the fields over here too, yet the hidden flag must keep its stored Y and not turn
  // blank.
  EXPECT_EQ(base::rtrim(work.at("AM_BLOCK").text()), "Y");
}

TEST_F(actinfo_test, flag_fields_refuse_by_keys_and_blank_passes) {
  actinfo f(prog, ses, work);
  show(f);
  f.ui().am_ccb->setFocus();
  // The answer has to be queued before the key that brings up the refusal.
  msg.answer(runtime::choice::ok);
  enter(f, "X");
  EXPECT_EQ(msg.log().back().text, "Club In Cash Book Y or N");
  EXPECT_TRUE(f.ui().am_ccb->hasFocus());
  f.ui().am_ccb->clear();
  press(f, Qt::Key_Return);
  EXPECT_FALSE(f.ui().am_ccb->hasFocus());
  f.ui().am_ms->setFocus();
  enter(f, "Q");
  // This refusal is an alert, so no answer is queued for it.
  EXPECT_EQ(msg.log().back().what, runtime::shown::kind::alert);
  EXPECT_EQ(msg.log().back().text, "M-Manufacturer or S-Supplier or X-None D-sundry Debtors");
  EXPECT_TRUE(f.ui().am_ms->hasFocus());
}

TEST_F(actinfo_test, commodity_from_trade_and_the_group_list) {
  actinfo f(prog, ses, work);
  show(f);
  f.ui().am_cmcd->setText("RC1");
  f.commodity_left();
  EXPECT_EQ(f.ui().am_cmnm->text(), "RICE");
  // The blanks around the plus sign do not stop the list from opening, and after Esc the text must
  // come back with them unchanged.
  f.ui().am_bsgrp->setText(" + ");
  std::vector<QString> groups;
  // The handler is set before group_left() because the list blocks that call until something
  // closes it.
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "List of Group ");
    for (int i = 0; i < l->list()->count(); ++i) groups.push_back(l->list()->item(i)->text());
    press(*w, Qt::Key_Escape);
  });
  f.group_left();
  EXPECT_EQ(f.ui().am_bsgrp->text(), " + ");  // Esc keeps it
  // Three groups are stored; the blank one is not offered.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].trimmed(), "AGENTS");
  // Return takes the line the list opens on, the first one, and the field receives AGENTS without
  // the list's padding.
  when_modal([](QWidget* w) { press(*w, Qt::Key_Return); });
  f.group_left();
  EXPECT_EQ(f.ui().am_bsgrp->text(), "AGENTS");
}

TEST_F(actinfo_test, the_master_opens_it_empty_while_adding_and_its_links_and_help) {
  actadm m(prog, ses);
  show(m);
  m.add();
  table::area& a = *ses.find("actmst");
  a.go_top();  // a look-up stopped on another account
  // A starting value that no form would show, so an empty result proves the handler ran.
  QString bank = "unset";
  when_modal([&](QWidget* w) {
    auto* i = qobject_cast<actinfo*>(w);
    ASSERT_TRUE(i);
    bank = i->ui().am_banknm->text();
    i->reject();
  });
  m.ui().other->click();
  // The table stands on account 0100 with SBI, so an empty bank shows that the form was filled
  // from the new account's working copy and not from the current record.
  EXPECT_EQ(bank, "");
  // The web links open their pages with the field's value.
  m.ui().gstin->setText("03ABCDE1234F1ZA");
  m.ui().verify->click();
  m.ui().tin->setText("03111111111");
  m.ui().vatcheck->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://gst.example/search?gstin=03ABCDE1234F1ZA",
                                              "https://tin.example/?tin=03111111111"}));
  std::vector<QString> help;
  when_modal([&](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    for (int i = 0; i < l->list()->count(); ++i) help.push_back(l->list()->item(i)->text());
    press(*w, Qt::Key_Escape);
  });
  m.ui().help->click();
  ASSERT_EQ(help.size(), 10u);
  EXPECT_EQ(help[0], "----------Account Master Feeding Help ----------");
}

}  // namespace
}  // namespace vemo::masters
