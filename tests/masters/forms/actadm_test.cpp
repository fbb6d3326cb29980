/*
 * Exercises the account master form through whole tasks: add, modify, delete, browsing, the choice
 * of a nature, and the way from the account list into the master and back. The fixture fills the
 * tables and the context before a form is made, and the tests then compare the boxes with the
 * records in actmst and audit. Calls that open a modal window return only after it closes, so the
 * handler that works the window is registered first, nested where one window opens another.
 */
#include "masters/forms/actadm.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "../../common/actmst_fixture.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "common/names.h"
#include "masters/forms/nature.h"
#include "masters/forms/register.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/services.h"
#include "table/query.h"
#include "ui_actadm.h"

namespace vemo::masters {
namespace {

using testing::add_account;
using testing::text;
using vemo::testing::when_modal;

// Holds five records in actmst, four accounts and a placeholder with the code 0101. The record
// counts in the tests start from these five.
class actadm_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  actadm_test() : with_services(ses), act(vemo::testing::make_actmst(s)) {
    vemo::testing::make_vou_trn(s);
    vemo::testing::make_audit(s);
    // Kept as a pointer because a test changes act_alpha in this table to switch the code scheme
    // while the form is open.
    setup2 = &vemo::testing::make_setup2(s, "");
    add_account(act, "0001", "CASH", "", "1002");
    // A credit opening is stored as a negative amount together with the side "C".
    add_account(act, "0099", "SHARMA TRADERS", "MOGA", "1004",
                {{"am_obal", table::value(base::decimal(-500))}, {"am_dc", table::value("C")}});
    add_account(act, "0100", "GUPTA & SONS", "MOGA");
    add_account(act, "A120", "LETTER CODE", "MOGA");
    vemo::testing::add_placeholder(act, "0101");
    // Building the other tables comes first; actmst is then made the current area again for the
    // form.
    s.select("actmst");
    act.go_top();
    ctx.company.org_pvt = "Y";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.user.user_name = "ADMINISTRATOR";
    ctx.year.srch_type = "S";
    ctx.doc.mas_add = true;
    register_names(prog, sv);
  }
  table::session& s = ses;
  table::area& act;
  table::area* setup2 = nullptr;
};

// The proposal is the highest code of the scheme plus one. With act_alpha blank 0101 leads to
// 0102, and A120 is not counted; with "A" the code A120 leads to A121. The second add() on the
// same form already follows the changed setup.
TEST_F(actadm_test, add_proposes_the_code_in_both_schemes_and_save_waits_for_a_nature) {
  actadm f(prog, s);
  EXPECT_EQ(f.windowTitle(), "(ACCOUNT MASTER)");
  EXPECT_EQ(f.ui().amname->text(), "CASH");
  f.add();
  EXPECT_EQ(f.ui().code1->text(), "0102") << "the placeholder's code counts";
  EXPECT_FALSE(f.ui().btnsave->isEnabled());
  EXPECT_TRUE(f.ui().btncancel->isEnabled());
  EXPECT_FALSE(f.ui().btnadd->isEnabled());
  EXPECT_TRUE(f.ui().code1->isReadOnly());
  EXPECT_TRUE(f.ui().tdsper->isReadOnly());
  EXPECT_FALSE(f.ui().amname->isReadOnly());
  f.cancel();
  EXPECT_EQ(act.reccount(), 5u) << "Cancel writes nothing";
  setup2->replace("act_alpha", table::value("A"));
  f.add();
  EXPECT_EQ(f.ui().code1->text(), "A121");
  f.ui().amname->setText("NEW PARTY");
  f.ui().op->setText("500");
  f.ui().opdc->setText("C");
  // The nature brings more than its code: 0602 enables Save and puts "Sundry Creditors" and 9 into
  // the saved record.
  f.set_nature("0602");
  EXPECT_TRUE(f.ui().btnsave->isEnabled());
  f.save();
  EXPECT_EQ(f.state(), actadm::mode::view) << "mas_add true keeps the form open";
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().what, runtime::shown::kind::notice) << "the save is said";
  EXPECT_EQ(msg.log().back().text, "Record Saved....");
  EXPECT_EQ(text(act, "am_code"), "A121");
  EXPECT_EQ(text(act, "am_natu"), "Sundry Creditors");
  EXPECT_EQ(act.get("am_sbar").number(), base::decimal(9));
  // The amount is typed without a sign, 500 with the side C, and the save turns it into -500.
  EXPECT_EQ(act.get("am_obal").number(), base::decimal(-500));
  // The search key is the name without its blanks. Other tests below show that "&" and "." are
  // dropped as well.
  EXPECT_EQ(text(act, "am_ptynew"), "NEWPARTY");
  // The one row belongs to the save; the add that was cancelled earlier left none.
  EXPECT_EQ(s.find("audit")->reccount(), 1u);
  EXPECT_EQ(f.ui().op->text(), "500.00") << "view mode shows the amount without sign";
}

// Add shows its links without moving the form: browse and add keep one layout.
TEST_F(actadm_test, browse_and_add_keep_one_layout) {
  actadm f(prog, s);
  show(f);
  f.top();
  auto places = [&] {
    // A layout change is normally carried out with later events. Activating the layout and
    // processing the events first makes sure the places measured are the final ones.
    f.layout()->activate();
    QCoreApplication::processEvents();
    std::vector<QRect> at;
    // Positions are mapped to the form, so a shift of any container between the form and a box
    // shows up as well.
    for (QWidget* w : std::initializer_list<QWidget*>{f.ui().amname, f.ui().gstin, f.ui().op,
                                                      f.ui().btnsave, f.ui().getgstin})
      at.push_back(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()));
    return at;
  };
  const std::vector<QRect> browse = places();
  f.add();
  ASSERT_EQ(f.state(), actadm::mode::add);
  EXPECT_TRUE(f.ui().getgstin->isVisible());
  EXPECT_EQ(places(), browse);
  f.cancel();
  EXPECT_EQ(places(), browse);
}

// The amount must survive being loaded and saved with its side. The box shows -500.00 with C
// beside it, and the save has to leave -500 in the record, not apply the side a second time and
// make it 500. The count of five shows that the record was changed in place.
TEST_F(actadm_test, modify_through_the_list_shows_the_signed_opening_and_keeps_it) {
  actadm f(prog, s);
  act.set_order("act_code");
  act.seek(table::value("0099"));
  f.top();
  // Registered before modify(), which opens the list itself. The letters SHA bring it to SHARMA
  // TRADERS.
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(list);
    for (char c : std::string("SHA")) list->kp(c);
    list->enter();
  });
  f.modify();
  ASSERT_EQ(f.state(), actadm::mode::modify);
  EXPECT_EQ(f.mchoice(), 2);
  EXPECT_EQ(f.ui().amname->text(), "SHARMA TRADERS");
  EXPECT_EQ(f.ui().op->text(), "-500.00");
  EXPECT_TRUE(f.ui().btnsave->isEnabled());
  f.save();
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, "Record Saved....");
  EXPECT_EQ(act.get("am_obal").number(), base::decimal(-500));
  EXPECT_EQ(text(act, "am_dc"), "C");
  EXPECT_EQ(act.reccount(), 5u);
  // The row just written is the last one, so the table is put at its bottom before the entry is
  // read.
  s.find("audit")->go_bottom();
  EXPECT_EQ(text(*s.find("audit"), "ent_mod"), "EDIT");
}

// Presses Enter from the title box until the focus reaches something that is not a text box, and
// compares the path with the expected one. The path ends on Cancel because no nature was chosen
// and Save is therefore still disabled.
TEST_F(actadm_test, enter_follows_the_fields_top_to_bottom_past_the_read_only_ones) {
  actadm f(prog, s);
  f.resize(1366, 768);
  show(f);
  f.add();
  auto& u = f.ui();
  ASSERT_EQ(QApplication::focusWidget(), u.sub);
  u.sub->setText("M/S");
  u.amname->setText("NEW PARTY");  // a blank name is refused
  u.tdsgstyn->setText("Y");         // other than "Y" closes GST-TDS%
  // The short name's pop-up is closed as it comes up.
  std::vector<QWidget*> seen{u.sub};
  // The expected path needs 36 presses after the first box; the limit of 40 ends the loop if the
  // focus goes round in a circle.
  for (int i = 0; i < 40; ++i) {
    // Looked up before the key is pressed, because Enter in the short name opens the nature
    // chooser, and its handler must be waiting by then.
    const bool pop_up = f.focusWidget() == u.short1;
    if (pop_up) when_modal([](QWidget* w) { w->close(); }, std::chrono::seconds(2));
    press(f, Qt::Key_Return);
    if (pop_up) {
      // After the chooser has closed, the form has to be the active window again before the next
      // key is sent to it.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    QWidget* now = f.focusWidget();
    if (!now) break;
    if (qobject_cast<QLineEdit*>(now) == nullptr || now == seen.front()) {
      seen.push_back(now);
      break;
    }
    seen.push_back(now);
  }
  QApplication::processEvents();
  const std::vector<QWidget*> want = {
      u.sub,   u.amname,   u.short1,   u.add1,    u.add2,     u.add3,    u.town,   u.state,
      u.dist,  u.pin,      u.phone,    u.mobile,  u.email,    u.faxno,   u.pan,    u.adhaar,
      u.tin,   u.gstin,    u.rc,       u.gstindt, u.msmeno,   u.taxnatu, u.dedtax, u.tcsyn,
      u.tcsrt, u.tdsgstyn, u.tdsgstrt, u.op,      u.opdc,     u.intt,    u.deppf,  u.amgrp,
      u.tour,  u.cstno,    u.disc,     u.disc2,   u.btncancel};
  // Comparing object names instead of pointers makes a failure print the two paths in readable
  // form.
  auto names = [](const std::vector<QWidget*>& ws) {
    std::string out;
    for (QWidget* w : ws) out += w->objectName().toStdString() + " ";
    return out;
  };
  EXPECT_EQ(names(seen), names(want)) << "code, nature and the view-only fields are passed over";
  // Laid out in that order: down the first column, then down the second.
  for (size_t i = 1; i < want.size(); ++i) {
    const QPoint a = want[i - 1]->mapTo(&f, QPoint()), b = want[i]->mapTo(&f, QPoint());
    // The next control must lie further right, or in the same column further down. This holds only
    // while the boxes of a column share their left edge.
    EXPECT_TRUE(b.x() > a.x() || (b.x() == a.x() && b.y() > a.y()))
        << names({want[i - 1], want[i]});
  }
  // Each hint on the line of its field, beside it.
  for (auto [field, hint] :
       {std::pair<QWidget*, QWidget*>{u.amgrp, u.hint_group}, {u.deppf, u.hint_profit}}) {
    const QRect a(field->mapTo(&f, QPoint()), field->size()),
        b(hint->mapTo(&f, QPoint()), hint->size());
    EXPECT_GT(b.left(), a.right()) << hint->objectName().toStdString();
    // Beside means that the centres differ by less than the height of the field, so the hint need
    // not be aligned to the pixel.
    EXPECT_LT(std::abs(b.center().y() - a.center().y()), a.height());
  }
  f.cancel();
}

TEST_F(actadm_test, modify_of_the_cash_account_keeps_its_name) {
  actadm f(prog, s);
  act.set_order("act_code");
  act.go_top();
  f.top();
  // Leaving the list without a choice must not put the form into modify mode.
  when_modal([](QWidget* w) { qobject_cast<common::actlst*>(w)->leave(); });
  f.modify();
  EXPECT_EQ(f.state(), actadm::mode::view) << "Esc on the list chooses no account";
  act.set_order("act_code");
  act.go_top();
  f.top();
  // No letters are typed here, so Enter takes the row on which the list opens, the cash account
  // 0001.
  when_modal([](QWidget* w) { qobject_cast<common::actlst*>(w)->enter(); });
  f.modify();
  ASSERT_EQ(f.state(), actadm::mode::modify);
  EXPECT_EQ(f.ui().code1->text(), "0001");
  EXPECT_TRUE(f.ui().amname->isReadOnly());
  EXPECT_FALSE(f.ui().add1->isReadOnly());
}

TEST_F(actadm_test, delete_follows_the_rule_and_shows_the_account_before) {
  actadm f(prog, s);
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    for (char c : std::string("GUPTA")) list->kp(c);
    list->enter();
  });
  // The question before the delete takes its answer from here, so it has to be set before remove()
  // is called.
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(act.count_visible(), 4u);
  EXPECT_EQ(f.ui().amname->text(), "CASH") << "the account before GUPTA in name order";
  // The second remove() takes the cash account from the list, and it is refused with an alert.
  when_modal([](QWidget* w) { qobject_cast<common::actlst*>(w)->enter(); });
  f.remove();
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"This Account Cannot be Deleted | "});
}

// Creating the form fills four lookup tables, and afterwards actmst must be the current area
// again. Count, first row and last row are checked in the order in which the rows are stored.
TEST_F(actadm_test, loading_builds_the_lists) {
  actadm f(prog, s);
  EXPECT_EQ(s.current().alias(), "actmst");
  struct list_case {
    const char* alias;
    const char* column;
    uint32_t rows;
    const char* first;
    const char* last;
  };
  for (const auto& c : std::vector<list_case>{
           {"state1", "state", 38, "Andaman & Nicobar Islands", "Outside India"},
           {"distt", "distnm", 23, "Amritsar", "Tarn Taran"},
           {"country", "cont_name", 128, "AFGHANISTAN", "ZAMBIA"},
           {"lsc", "lsc_name", 121, "Bairgania", "Union South Jute Mill Shed"}}) {
    table::area& a = *s.find(c.alias);
    EXPECT_EQ(a.reccount(), c.rows) << c.alias;
    a.go_top();
    EXPECT_EQ(text(a, c.column), c.first) << c.alias;
    a.go_bottom();
    EXPECT_EQ(text(a, c.column), c.last) << c.alias;
  }
  table::area& lsc = *s.find("lsc");
  int haldibari = 0, bhutan = 0;
  lsc.scan([&](table::area& a) {
    // A comparison adds 1 or 0 to the counter. The station name occurs in two rows, so a name
    // alone does not identify a row of lsc.
    haldibari += text(a, "lsc_name") == "Haldibari Railway Station";
    bhutan += text(a, "lsc_cnt") == "BHUTAN";
  });
  EXPECT_EQ(haldibari, 2);
  EXPECT_EQ(bhutan, 5);
}

TEST_F(actadm_test, navigation_stays_at_the_ends_and_titles_take_their_shortcuts) {
  actadm f(prog, s);
  f.last();
  const QString last = f.ui().amname->text();
  // Moving past the last record keeps the form on it; prior() on the first record does the same
  // below.
  f.next();
  EXPECT_EQ(f.ui().amname->text(), last);
  f.top();
  f.prior();
  EXPECT_EQ(f.ui().amname->text(), "CASH");
  f.add();
  // Blanks around a shortcut are ignored, as " .. " shows, and a text that is no shortcut, such as
  // MRS, stays as it is.
  for (auto [typed, becomes] :
       {std::pair{"/", "M/S"}, {" .. ", "SMT."}, {"**", "MRS."}, {"MRS", "MRS"}}) {
    f.ui().sub->setText(typed);
    f.title_left();
    EXPECT_EQ(f.ui().sub->text(), becomes) << typed;
  }
  // A name typed in the title box, the name box empty, becomes the name; with a
  // name there, a long title stays.
  f.ui().sub->setText("DECCAN METALS");
  f.title_left();
  EXPECT_EQ(f.ui().sub->text() + "|" + f.ui().amname->text(), "|DECCAN METALS");
  f.ui().sub->setText("PROF. DR.");
  f.title_left();
  EXPECT_EQ(f.ui().sub->text() + "|" + f.ui().amname->text(), "PROF. DR.|DECCAN METALS");
}

// A name typed by keys into the caption-less first box reaches the name box
// whole, the cursor after it, so the next key goes on with the name.
TEST_F(actadm_test, a_long_name_typed_in_the_title_box_goes_whole_to_the_name) {
  actadm f(prog, s);
  show(f);
  f.add();
  ASSERT_EQ(QApplication::focusWidget(), f.ui().sub);
  // These 26 characters are more than the 20 a title may have. The box takes them all while the
  // name is empty, and they arrive in the name box in capitals.
  QTest::keyClicks(f.ui().sub, "bangalore agencies pvt ltd");
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.ui().sub->text(), "");
  EXPECT_EQ(f.ui().amname->text(), "BANGALORE AGENCIES PVT LTD");
  ASSERT_EQ(QApplication::focusWidget(), f.ui().amname);
  // A selected text would be replaced by the next key, so the name must arrive without a
  // selection; the full stop typed next then lands at its end.
  EXPECT_FALSE(f.ui().amname->hasSelectedText());
  QTest::keyClicks(f.ui().amname, ".");
  EXPECT_EQ(f.ui().amname->text(), "BANGALORE AGENCIES PVT LTD.");
  // With the name there the title holds a title's length again.
  f.ui().sub->setFocus();
  QTest::keyClicks(f.ui().sub, "A TITLE OF MORE THAN TWENTY");
  // Cut after 20 characters, now that the name box is filled.
  EXPECT_EQ(f.ui().sub->text(), "A TITLE OF MORE THAN");
  f.cancel();
}

// Rows count from 0. A letter that several rows share only moves the highlight, O first to row 5
// and then to row 11, and waits for take(). A letter that belongs to one row, such as D, chooses
// it and closes the list.
TEST_F(actadm_test, natures_chooser_opens_on_the_code_and_letters_choose) {
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    EXPECT_EQ(list->highlighted(), 9);
    list->take();
  });
  EXPECT_EQ(choose_nature(prog, "1004")->code, "1004");
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    EXPECT_EQ(list->highlighted(), 0) << "1202 opens on bar 1";
    list->letter('O');
    EXPECT_EQ(list->highlighted(), 5) << "a shared letter moves the highlight";
    list->letter('O');
    EXPECT_EQ(list->highlighted(), 11);
    list->letter('D');
  });
  EXPECT_EQ(choose_nature(prog, "1202")->code, "1004") << "a letter of one bar chooses it";
  when_modal([](QWidget* w) { w->close(); });
  // Closing the chooser gives an empty result, so a caller must test it before reading a code from
  // it.
  EXPECT_FALSE(choose_nature(prog, ""));
}

// Each nature shows the letter that takes it, and a key typed while the
// chooser opens, still aimed at the master's box, goes to the chooser.
TEST_F(actadm_test, the_natures_show_their_letters_and_take_the_keys_typed_as_they_open) {
  actadm f(prog, s);
  show(f);
  f.add();
  f.ui().amname->setText("HDFC BANK");
  f.ui().short1->setFocus();
  QStringList marks;
  when_modal([&](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    for (int row : {0, 1, 7, 10, 12, 13}) marks << list->marked(row);
    // The key is sent to the box behind the chooser on purpose. B has to choose Bank Balances in
    // the chooser and must not appear in the short name.
    QTest::keyClick(f.ui().short1, Qt::Key_B, Qt::NoModifier);
    // If the key did not reach the chooser, this closes it, so that the test fails on its checks
    // and does not hang in the modal window.
    if (list->isVisible()) list->reject();
  });
  press(f, Qt::Key_Return);
  // The character after a single "&" is the marked letter, and "&&" stands for a plain ampersand.
  // The first mark is empty, so row 0 shows no letter.
  EXPECT_EQ(marks.join("|"),
            "|Reser&ves && Surplus|&Sales|Sundr&y Payables|Cas&h Balances|&Bank Balances");
  EXPECT_EQ(f.ui().natu->text(), "Bank Balances");
  EXPECT_EQ(f.ui().short1->text(), "");
  f.cancel();
}

TEST_F(actadm_test, leaving_the_short_name_opens_the_natures_and_a_choice_enables_save) {
  actadm f(prog, s);
  show(f);
  f.add();
  f.ui().sub->setText("M/S");
  f.ui().short1->setFocus();
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "B-Sheet Category");
    w->close();
  });
  press(f, Qt::Key_Return);
  EXPECT_FALSE(f.ui().btnsave->isEnabled()) << "Esc leaves Save disabled";
  // The focus is put back so that Enter leaves the short name a second time and opens the chooser
  // again.
  f.ui().short1->setFocus();
  when_modal([](QWidget* w) { qobject_cast<platform::choice_list*>(w)->letter('D'); });
  press(f, Qt::Key_Return);
  EXPECT_TRUE(f.ui().btnsave->isEnabled());
  EXPECT_EQ(f.ui().natu->text(), "Sundry Debtors");
  f.cancel();
}

TEST_F(actadm_test, road_list_placeholder_master_add_save_and_back_on_the_new_account) {
  ctx.doc.mas_add = true;
  // No account begins with ZZ, so the list stands on its placeholder, and Enter there opens the
  // master.
  common::actlst list(prog, s, "ZZ");
  show(list);
  ASSERT_TRUE(list.list().on_placeholder());
  when_modal([this](QWidget* w) {
    auto* f = qobject_cast<actadm*>(w);
    ASSERT_TRUE(f);
    // It was true before the list opened the master. While it is false a save also closes the
    // form, which lets the key press below return to the list; the handler itself never closes the
    // form.
    EXPECT_FALSE(ctx.doc.mas_add);
    f->add();
    EXPECT_EQ(f->ui().code1->text(), "0102");
    f->ui().amname->setText("NOBODY & CO.");
    f->set_nature("1004");
    f->save();
  });
  press(list, Qt::Key_Return);
  EXPECT_EQ(text(act, "am_name"), "NOBODY & CO.");
  EXPECT_EQ(text(act, "am_ptynew"), "NOBODYCO");
  EXPECT_GE(list.list().current(), 0) << "the list stands on the new account";
  EXPECT_TRUE(list.keys_bound());
  EXPECT_EQ(s.find("audit")->reccount(), 1u);
  // The first Enter went into the master; this one takes the new account and closes the list.
  press(list, Qt::Key_Return);
  EXPECT_EQ(list.result(), QDialog::Accepted);
  EXPECT_EQ(text(act, "am_code"), "0102");
}

// The road of a party taken on a new bill, with a test in the bill form's place:
// the typed text is not found, the list opens, the placeholder opens the master,
// Save writes the account with its search key and audit row, and the list
// stands on it.
TEST_F(actadm_test, road_from_a_bill_field_through_the_registry) {
  // The list is opened by its name further down, so the common forms must be registered as well as
  // those of the masters.
  common::register_names(prog, sv);
  const std::string typed = "RAMESH";
  // Neither the short name, tried with the first four letters RAME, nor the code finds the typed
  // text, which is what sends the user to the list.
  EXPECT_FALSE(table::has_key(act, "short", table::value(typed.substr(0, 4))));
  EXPECT_FALSE(table::has_key(act, "act_code", table::value(typed)));
  act.set_order("act_name");
  act.seek(table::value(typed), true);
  bool stood_on_new = false;
  when_modal([&](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(list);
    for (char c : typed) list->kp(c);
    ASSERT_TRUE(list->list().on_placeholder());
    // Registered inside the handler of the list, just before the Enter that opens the master, so
    // that it meets the master and not the list.
    when_modal([](QWidget* m) {
      auto* f = qobject_cast<actadm*>(m);
      ASSERT_TRUE(f);
      f->add();
      f->ui().amname->setText("RAMESH & CO.");
      f->set_nature("1004");
      f->save();
    });
    list->enter();
    // Noted while the list is still open, after the master has closed; the second Enter ends the
    // list, and its keys are released with it.
    stood_on_new = text(act, "am_name") == "RAMESH & CO." && list->keys_bound();
    list->enter();
  });
  // The whole exchange above runs inside this call, so the checks below see the state after both
  // windows have closed.
  prog.forms().open(common::names::actlst, nullptr, typed);
  EXPECT_TRUE(stood_on_new);
  EXPECT_EQ(text(act, "am_name"), "RAMESH & CO.");
  EXPECT_EQ(text(act, "am_code"), "0102");
  EXPECT_EQ(text(act, "am_ptynew"), "RAMESHCO");
  EXPECT_EQ(act.count_visible(), act.reccount()) << "no filter";
  table::area& audit = *s.find("audit");
  ASSERT_EQ(audit.reccount(), 1u);
  audit.go_top();
  EXPECT_EQ(text(audit, "ent_mod"), "ADD");
  EXPECT_EQ(text(audit, "ent_doc"), "0102");
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_R))) << "the list released its keys";
}

}  // namespace
}  // namespace vemo::masters
