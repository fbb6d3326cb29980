/*
 * Drives the shown account master form box by box and checks what leaving a box with Enter does:
 * hold the focus, alert, fill or clear other boxes, or open a list. The fixture prepares tables,
 * company numbers and year limits first and then creates the form, so a test starts by calling
 * add() or modify(). Most checks go through leave(), whose result tells whether the focus moved.
 * Answers to message boxes and handlers for modal lists are set before the key press that brings
 * them up.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../../common/actmst_fixture.h"
#include "common/forms/actlst.h"
#include "masters/forms/actadm.h"
#include "masters/forms/register.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_actadm.h"

namespace vemo::masters {
namespace {

using testing::add_account;
using vemo::testing::when_modal;

class actadm_checks_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  actadm_checks_test() : with_services(ses), act(vemo::testing::make_actmst(s)) {
    vemo::testing::make_vou_trn(s);
    vemo::testing::make_audit(s);
    vemo::testing::make_setup2(s, "");
    add_account(act, "0001", "CASH", "", "1002");
    // The account the duplicate cases run into: its TIN and GSTIN are typed again for a new
    // account and the box then names SHARMA TRADERS.
    add_account(act, "0099", "SHARMA TRADERS", "MOGA", "1004",
                {{"am_tin", table::value("07123456789")},
                 {"am_gstin", table::value("27AAPFU0939F1ZV")},
                 {"am_pan", table::value("AAPFU0939F")},
                 {"am_state", table::value("Punjab")}});
    s.select("actmst");
    act.go_top();
    ctx.user.user_name = "ADMINISTRATOR";
    // Typing either of these two numbers into an account is refused, in the add mode as well as in
    // the modify mode for the GSTIN.
    ctx.company.org_tin = "03999999999";
    ctx.company.org_gstin = "03ABCDE1234F1ZA";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    // The last day a GST registration date may have: the date cases below accept 31/03/2025 and
    // refuse 01/04/2025.
    ctx.year.org_end = base::date(2025, 3, 31);
    ctx.doc.mas_add = true;
    register_names(prog, sv);
    f = std::make_unique<actadm>(prog, s);
    f->resize(1366, 768);
    show(*f);
  }
  ~actadm_checks_test() override {
    // A test can end in the middle of an add or modify, also through a failed ASSERT. This body
    // runs before the members go, so the form is back in view mode when it is destroyed.
    if (f && f->state() != actadm::mode::view) f->cancel();
  }
  // Types `text` into `e` and leaves it with Enter; true when the focus moved on.
  bool leave(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->setText(text);
    // If the key opens a modal list, this returns only after the list has closed, so its
    // when_modal handler has to be registered before leave() is called.
    press(*f, Qt::Key_Return);
    return f->focusWidget() != e;
  }
  // Declared before act because members are initialised in the order of declaration and the
  // initialiser of act already uses s.
  table::session& s = ses;
  table::area& act;
  std::unique_ptr<actadm> f;
};

// An accepted GSTIN fills three boxes: 24AAQCA8719H1ZC gives Gujarat from its 24, the PAN
// AAQCA8719H from characters 3 to 12, and R. In 34ABCD91234F1Z0 the same ten characters,
// ABCD91234F, have a digit in fifth place and do not form a PAN, so that box stays empty though
// the number is accepted. The prefix 99 fills no state.
TEST_F(actadm_checks_test, gstin_refusals_fills_and_duplicates) {
  f->add();
  auto& u = f->ui();
  const struct {
    const char* gstin;
    bool accepted;
    const char* alert;  // the alert or the duplicate box
    const char *state, *pan, *rc;
  } cases[] = {
      {"03ABCDE1234F1ZA", false, "You Are Entering Own Company gstin No.", "", "", ""},
      {"X", false, "Invalid GSTIN ", "", "", ""},
      {"03ABCDE1234F1ZB", false, "You Have Enter Wrong GSTIN", "", "", ""},
      {"24AAQCA8719H1ZC", true, "", "Gujarat", "AAQCA8719H", "R"},
      {"34ABCD91234F1Z0", true, "", "Pondicherry", "", "R"},
      {"99ABCD91234F1Z0", true, "", "", "", "R"},
      {"27AAPFU0939F1ZV", true, "This gstin No. Already Assign To SHARMA TRADERS", "Maharashtra",
       "AAPFU0939F", "R"},
      {"", true, "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gstin);
    msg.clear();
    u.pan->clear();
    u.state->clear();
    // For the empty GSTIN the box starts with "C", so the expected blank shows that it was
    // cleared; for the others it starts blank, so an "R" must come from the check.
    u.rc->setText(c.gstin[0] ? "" : "C");
    // The number of SHARMA TRADERS asks a question. Even with the answer "no" the focus moves on
    // and the boxes are filled.
    if (std::string(c.gstin).starts_with("27")) msg.answer(runtime::choice::no);
    EXPECT_EQ(leave(u.gstin, c.gstin), c.accepted);
    std::string said;
    // All messages are joined, so a second, unexpected one would make the comparison fail too.
    for (const auto& m : msg.log()) said += m.text;
    EXPECT_EQ(said, c.alert);
    EXPECT_EQ(u.state->text().toStdString(), c.state);
    EXPECT_EQ(u.pan->text().toStdString(), c.pan);
    EXPECT_EQ(u.rc->text().toStdString(), c.rc);
  }
}

TEST_F(actadm_checks_test, modifying_refuses_own_numbers_without_duplicate_warnings) {
  // modify() opens the account list and comes back after it closes. The letters CAS bring the list
  // to CASH and enter() takes it.
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(list);
    for (char c : std::string("CAS")) list->kp(c);
    list->enter();
  });
  f->modify();
  ASSERT_EQ(f->state(), actadm::mode::modify);
  auto& u = f->ui();
  EXPECT_FALSE(leave(u.gstin, "03ABCDE1234F1ZA"));
  EXPECT_FALSE(leave(u.tin, "03999999999"));
  EXPECT_TRUE(leave(u.gstin, "27AAPFU0939F1ZV")) << "no box: none is answered";
  EXPECT_TRUE(leave(u.tin, "07123456789"));
  EXPECT_EQ(msg.alerts(), (std::vector<std::string>{"You Are Entering Own Company gstin No.",
                                                    "You Are Entering Own Company Tin No."}));
}

// No number in this table holds the focus, not even a wrong one; the findings show in the
// messages, the state and the mark beside the box. The fourth digit alone separates 03111111111,
// which is warned about, from 03141111111, which is not. 07A2345B789 gets one message for each
// letter, in the order A, B.
TEST_F(actadm_checks_test, tin_findings_state_and_warnings) {
  f->add();
  auto& u = f->ui();
  const struct {
    const char* tin;
    const char* state;
    std::vector<std::string> said;
    bool verify_shown;
  } cases[] = {
      {"X", "", {}, false},
      {"03111111111",
       "Punjab",
       {"This Tin No. is Wrong Please Verify it, if ok Then ignore"},
       false},
      {"03141111111", "Punjab", {}, false},
      {"0314111", "Punjab", {"This Tin No. is Wrong Please Verify it, if ok Then ignore"}, true},
      {"07123456789", "Delhi", {"This Tin No. Already Assign To SHARMA TRADERS"}, false},
      {"07A2345B789",
       "Delhi",
       {"This Tin Num Contains Invalid Charactor i.e. A",
        "This Tin Num Contains Invalid Charactor i.e. B"},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tin);
    msg.clear();
    u.verify->hide();
    // A value no case expects, so each row proves that the state was rewritten: "X" empties it, a
    // number beginning with 07 makes it Delhi.
    u.state->setText("Somewhere");
    if (std::string(c.tin) == "07123456789") msg.answer(runtime::choice::yes);
    EXPECT_TRUE(leave(u.tin, c.tin));
    std::vector<std::string> said;
    for (const auto& m : msg.log()) said.push_back(m.text);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(u.state->text().toStdString(), c.state);
    // isHidden() reports the label's own hide or show state and does not depend on whether its
    // parents are on the screen.
    EXPECT_EQ(!u.verify->isHidden(), c.verify_shown);
  }
  EXPECT_EQ(u.verify->text(), "(INVALID TIN)");
  // A party in Punjab whose TIN is of another state.
  u.state->setText("punjab");
  // The last case left the mark shown. Without hiding it here the check after the next TIN would
  // pass even if that TIN did nothing.
  u.verify->hide();
  EXPECT_TRUE(leave(u.tin, "07111111111"));
  EXPECT_FALSE(u.verify->isHidden());
}

// The rows run on one form in this order and leave their values behind: the "Y" accepted last in
// tdsgstyn is why tdsgstrt is open after the loop. The date rows test both ends of the range,
// 01/07/2017 and the year's end, each with the day just outside it.
TEST_F(actadm_checks_test, one_letter_fields_dates_and_the_opening_side) {
  f->add();
  auto& u = f->ui();
  // The kind of dealer is checked only while there is a GSTIN. Near the end of the test it is
  // cleared, and the same "X" that was refused is then let through and wiped.
  u.gstin->setText("24AAQCA8719H1ZC");
  const struct {
    QLineEdit* field;
    const char* text;
    bool accepted;
    const char* alert;
  } cases[] = {
      {u.rc, "X", false, "Enter R-Regular Dealer C-Composition Dealer   S-SEZ Company"},
      {u.rc, "S", true, ""},
      {u.gstindt, "30/06/2017", false, "Registration Must be Greater Then or Equal to 01/07/2017"},
      {u.gstindt, "01/07/2017", true, ""},
      {u.gstindt, "31/03/2025", true, ""},
      {u.gstindt, "01/04/2025", false, "Invalid Registration Date"},
      {u.gstindt, "", true, ""},
      {u.tdsgstyn, "Q", false, "Enter Y or N or Blank"},
      {u.tdsgstyn, "Y", true, ""},
      {u.op, "500", true, ""},
      {u.opdc, "X", false, "Enter D- Dr or  C-Cr"},
      {u.opdc, "C", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.field->objectName().toStdString());
    msg.clear();
    EXPECT_EQ(leave(c.field, c.text), c.accepted);
    EXPECT_EQ(msg.alerts(),
              c.alert[0] ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
  }
  EXPECT_FALSE(u.tdsgstrt->isReadOnly());
  EXPECT_TRUE(leave(u.tdsgstyn, "N"));
  EXPECT_TRUE(u.tdsgstrt->isReadOnly());
  // An opening amount of zero has no side, so leaving it must wipe the D set here.
  u.opdc->setText("D");
  EXPECT_TRUE(leave(u.op, "0"));
  EXPECT_EQ(u.opdc->text(), "");
  u.gstin->clear();
  EXPECT_TRUE(leave(u.rc, "X"));
  EXPECT_EQ(u.rc->text(), "") << "no GSTIN, no kind";
  msg.clear();
  EXPECT_FALSE(leave(u.amname, ""));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Please Enter Account Name "});
}

TEST_F(actadm_checks_test, lists_of_towns_groups_countries_and_stations) {
  table::structure gp;
  gp.add("gp_name", 'C', 30);
  table::area& groups = s.create_cursor("gp_mast", gp);
  // Three rows, unsorted and one of them blank, so that the list of two with AGENTS on top shows
  // both the sorting and the skipping.
  for (const char* n : {"RETAIL", "", "AGENTS"}) groups.append({{"gp_name", table::value(n)}});
  s.select("actmst");
  f->add();
  f->set_nature("1004");
  auto& u = f->ui();
  // The group list in name order, blanks left out; Esc keeps "+".
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "List of Group ");
    ASSERT_EQ(l->list()->count(), 2);
    EXPECT_EQ(l->list()->item(0)->text().trimmed(), "AGENTS");
    w->close();
  });
  EXPECT_TRUE(leave(u.amgrp, "+"));
  EXPECT_EQ(u.amgrp->text(), "+");
  when_modal([](QWidget* w) { qobject_cast<platform::choice_list*>(w)->take(); });
  EXPECT_TRUE(leave(u.amgrp, "+"));
  EXPECT_EQ(u.amgrp->text(), "AGENTS");

  // A town typed exactly fills nothing; its beginning offers the list.
  u.state->clear();
  EXPECT_TRUE(leave(u.town, "MOGA"));
  EXPECT_EQ(u.state->text(), "");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "List of City and State (if Not In List Press Escape)");
    l->take();
  });
  EXPECT_TRUE(leave(u.town, "MO"));
  EXPECT_EQ(u.town->text(), "MOGA");
  EXPECT_EQ(u.state->text(), "Punjab");

  // Pondicherry is not in the state list: a debtor is offered it.
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "List of  State (if Not In List Press Escape)");
    w->close();
  });
  EXPECT_TRUE(leave(u.state, "Pondicherry"));
  EXPECT_EQ(u.state->text(), "Pondicherry");

  // Outside India opens the country; "nepal" becomes NEPAL with its stations.
  EXPECT_TRUE(u.country->isReadOnly());
  EXPECT_TRUE(leave(u.state, "Outside India"));
  EXPECT_FALSE(u.country->isReadOnly());
  int stations = 0;
  when_modal([&stations](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->windowTitle(), "List of  Land of Countries (if Not In List Press Escape)");
    // Counted before take() closes the list. The rows are the stations of the typed country, 22
    // for Nepal, and taking the first one fills lsc with Bairgania.
    stations = l->list()->count();
    // The name is padded with blanks to 30 characters: 5 of NEPAL and 25 more.
    EXPECT_TRUE(l->list()->item(0)->text().endsWith("| NEPAL" + QString(25, ' ')));
    l->take();
  });
  EXPECT_TRUE(leave(u.country, "nepal"));
  EXPECT_EQ(u.country->text(), "NEPAL");
  EXPECT_EQ(stations, 22);
  EXPECT_FALSE(u.lsc->isReadOnly());
  EXPECT_EQ(u.lsc->text(), "Bairgania");
}

TEST_F(actadm_checks_test, a_state_is_kept_as_typed_and_matched_whole_without_case_or_blanks) {
  f->add();
  f->set_nature("1004");
  auto& u = f->ui();
  struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"Maharashtra", "Maharashtra"},
               {"MAHARASHTRA", "Maharashtra"},
               {" tamilnadu ", "Tamil Nadu"},
               {"West  Bengal", "West Bengal"}};
  for (const auto& c : cases) {
    u.state->setFocus();
    u.state->clear();
    // Real key strokes instead of leave(), because setText() would put the text in whole and show
    // nothing about what typing does to it.
    QTest::keyClicks(u.state, c.typed);
    EXPECT_EQ(u.state->text(), QString(c.typed)) << "no capitals forced";
    press(*f, Qt::Key_Return);  // no list: a modal left up would hold this
    EXPECT_NE(f->focusWidget(), u.state) << c.typed;
    EXPECT_EQ(u.state->text(), QString(c.kept)) << c.typed;
  }
  // A beginning of a name opens the list, which takes type-ahead.
  QString first;
  when_modal([&first](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(l);
    // Read before the letters go in, since they move the current row. The "Maha" in the box does
    // not place the list; the letters MAH do.
    first = l->list()->currentItem()->text().trimmed();
    for (char k : std::string("MAH")) l->letter(k);
    l->take();
  });
  EXPECT_TRUE(leave(u.state, "Maha"));
  EXPECT_EQ(first, "Andaman & Nicobar Islands") << "the list opens at its first entry";
  EXPECT_EQ(u.state->text(), "Maharashtra");
}

// One form passes through all four natures, so each has to undo what the one before it set: S
// closes both groups, D opens them, F closes the address group again and leaves the tax group
// open, C reopens the address group.
TEST_F(actadm_checks_test, the_nature_opens_and_closes_the_fields) {
  f->add();
  auto& u = f->ui();
  const struct {
    char letter;
    bool address_open, tax_open;
  } cases[] = {{'S', false, false}, {'D', true, true}, {'F', false, true}, {'C', true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    u.short1->setFocus();
    when_modal([&c](QWidget* w) { qobject_cast<platform::choice_list*>(w)->letter(c.letter); },
               std::chrono::seconds(3));
    press(*f, Qt::Key_Return);
    for (QLineEdit* e : {u.add1, u.town, u.state, u.tin, u.gstin, u.amgrp, u.dist, u.tdsgstyn})
      EXPECT_EQ(e->isReadOnly(), !c.address_open) << e->objectName().toStdString();
    for (QLineEdit* e : {u.pan, u.adhaar, u.rc, u.op, u.opdc, u.intt, u.deppf, u.tdsper})
      EXPECT_EQ(e->isReadOnly(), !c.tax_open) << e->objectName().toStdString();
    EXPECT_FALSE(u.amname->isReadOnly());
  }
}

}  // namespace
}  // namespace vemo::masters
