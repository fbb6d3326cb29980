/*
 * Drives the account edit form by keys and checks what reaches the account table, the audit table
 * and the party pick list. The fixture leaves the table on account 0099, which is the row a new
 * form shows, so every test starts from the same party. Tests that open the pick list arrange a
 * handler for it first, because launch() does not return until the window is done; the edit form
 * opened from inside it gets a nested handler the same way.
 */
#include "masters/forms/editact.h"

#include <QLabel>
#include <QPushButton>

#include "../../common/actmst_fixture.h"
#include "common/forms/actlst.h"
#include "masters/forms/register.h"
#include "masters/names.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_actlst.h"
#include "ui_editact.h"

namespace vemo::masters {
namespace {

using testing::add_account;
using testing::text;
using vemo::testing::when_modal;

class editact_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  // The services take the harness's session, so harness has to stay the first base; s is likewise
  // declared before act, whose initializer uses it.
  editact_test() : with_services(ses), act(vemo::testing::make_actmst(s)) {
    vemo::testing::make_vou_trn(s);
    vemo::testing::make_audit(s);
    add_account(act, "0001", "CASH", "", "1002");
    // The balance is stored signed, credit negative: -500 with side C is shown as 500.00 and C.
    add_account(act, "0099", "SHARMA TRADERS", "MOGA", "1004",
                {{"am_obal", table::value(base::decimal(-500))},
                 {"am_dc", table::value("C")},
                 {"am_state", table::value("Punjab")},
                 {"am_natu", table::value("Sundry Debtors")},
                 {"am_sbar", table::value(base::decimal(10))}});
    s.select("actmst");
    act.set_order("act_code");
    act.seek(table::value("0099"));
    ctx.company.org_pvt = "Y";
    ctx.company.org_tin = "03999999999";
    ctx.company.org_gstin = "03ABCDE1234F1ZA";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.srch_type = "S";
    ctx.user.user_name = "ADMINISTRATOR";
    register_names(prog, sv);
  }
  // Types v and presses Enter; true when the focus moved on, false when the field refused the
  // value and kept it.
  bool leave(editact& f, QLineEdit* e, const QString& v) {
    e->setFocus();
    e->setText(v);
    press(f, Qt::Key_Return);
    return f.focusWidget() != e;
  }
  table::session& s = ses;
  table::area& act;
};

TEST_F(editact_test, esc_saves_the_row_its_search_key_and_the_audit_row) {
  editact f(prog, s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "EDIT ACCOUNT MASTER");
  EXPECT_EQ(u.amname->text(), "SHARMA TRADERS");
  EXPECT_EQ(u.op->text(), "500.00");
  EXPECT_EQ(u.opdc->text(), "C");
  EXPECT_TRUE(u.check->isHidden());
  u.amname->setText("SHARMA BROS. & CO/A");
  u.op->setText("750");
  act.go_top();  // the save finds the row by its code
  u.amname->setFocus();
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(text(act, "am_code"), "0099");
  EXPECT_EQ(text(act, "am_name"), "SHARMA BROS. & CO/A");
  // 750 typed with the side still C goes back as -750.
  EXPECT_EQ(act.get("am_obal").number(), base::decimal(-750));
  EXPECT_EQ(text(act, "am_ptynew"), "SHARMABROSCOA");  // without blanks, ".", "&" and "/"
  EXPECT_EQ(text(act, "am_natu"), "Sundry Debtors");
  table::area& audit = *s.find("audit");
  ASSERT_EQ(audit.reccount(), 1u);
  audit.go_bottom();
  EXPECT_EQ(text(audit, "ent_mod"), "EDIT");

  // The pick list finds the party by its new name.
  s.select("actmst");
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(list);
    // The new name holds no "SHARMAB", because a blank follows SHARMA; only the stripped key
    // SHARMABROSCOA matches.
    for (char c : std::string("SHARMAB")) list->kp(c);
    list->enter();
  });
  act.set_order("act_name");
  act.go_top();
  common::actlst(prog, s, "").launch();
  EXPECT_EQ(text(act, "am_code"), "0099");
}

TEST_F(editact_test, the_close_box_saves_nothing) {
  editact f(prog, s);
  show(f);
  f.ui().amname->setText("OTHER");
  f.close();
  EXPECT_EQ(text(act, "am_name"), "SHARMA TRADERS");
  EXPECT_EQ(s.find("audit")->reccount(), 0u);
}

TEST_F(editact_test, tin_and_gstin_set_the_state_and_warn_without_refusing) {
  editact f(prog, s);
  show(f);
  auto& u = f.ui();
  // accepted means the focus left the field; state is what the first two digits set, so 36 gives
  // Telangana and the unknown 38 empties it. A GSTIN of 14 characters warns and still passes; the
  // company's own number in the last row is the one refusal.
  const struct {
    QLineEdit* field;
    const char* value;
    bool accepted;
    const char* state;
    const char* alert;
    const char* label;  // "" hidden
  } cases[] = {
      {u.tin, "X", true, "", "", "(NOT PB.TIN)"},
      {u.tin, "36123456789", true, "Telangana", "", "(NOT PB.TIN)"},
      {u.tin, "0312345", true, "Punjab",
       "This Tin No. May be Wrong Please Verify if ok Then ignore", " [INVALID ]"},
      {u.tin, "03141111111", true, "Punjab", "", ""},
      {u.gstin, "38ABCD91234F1Z0", true, "", "", ""},
      {u.gstin, "21ABCD91234F1Z", true, "Orissa", "Invalid GSTIN ", ""},
      {u.gstin, "03ABCDE1234F1ZA", false, "Punjab", "You Are Entering Own Company gstin No.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    msg.clear();
    // Filled before each row, so an empty state afterwards means the entry cleared it.
    u.state->setText("Punjab");
    EXPECT_EQ(leave(f, c.field, c.value), c.accepted);
    EXPECT_EQ(u.state->text().toStdString(), c.state);
    EXPECT_EQ(msg.alerts(),
              c.alert[0] ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
    EXPECT_EQ(u.check->isHidden() ? "" : u.check->text().toStdString(), c.label);
    // The label may be shown with an empty text, which counts as no label; hiding it gives the
    // next row a fresh start.
    if (c.label[0] == 0) u.check->hide();
  }
  u.gstin->setText("21ABCD91234F1Z");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(text(act, "am_gstin"), "21ABCD91234F1Z") << "saved as typed";
}

TEST_F(editact_test, a_detail_line_of_the_pick_list_opens_it_on_the_highlighted_account) {
  std::string shown;
  when_modal([&shown](QWidget* w) {
    auto* list = qobject_cast<common::actlst*>(w);
    ASSERT_TRUE(list);
    for (char c : std::string("SHA")) list->kp(c);
    ASSERT_TRUE(list->ui().d_add1->isEnabled());
    when_modal([&shown](QWidget* e) {
      auto* f = qobject_cast<editact*>(e);
      ASSERT_TRUE(f);
      shown = f->ui().amname->text().toStdString();
      f->ui().amname->setText("SHARMA AND CO");
      f->ui().save->click();
    });
    list->ui().d_add1->click();
    list->enter();
  });
  // The row pointer is moved off 0099, so finding it there afterwards is the work of the list.
  act.set_order("act_name");
  act.go_top();
  common::actlst(prog, s, "").launch();
  EXPECT_EQ(shown, "SHARMA TRADERS");
  EXPECT_EQ(text(act, "am_code"), "0099");
  EXPECT_EQ(text(act, "am_name"), "SHARMA AND CO");
}

}  // namespace
}  // namespace vemo::masters
