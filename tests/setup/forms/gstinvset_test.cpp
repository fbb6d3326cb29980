// The GST sale type form, driven offscreen.
#include "setup/forms/gstinvset.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "common/names.h"
#include "platform/forms/choice_list.h"
#include "setup/sale_type.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_gstinvset.h"

namespace vemo::setup {
namespace {

using base::decimal;
using runtime::choice;
using table::value;
using vemo::testing::when_modal;

// Fixture holding what the form reads: the chart of accounts, the print switches and three sale
// types. The records stand in the order GTX, GTU, VT1, and the tests rely on those numbers: go(1)
// is GTX, and a type added by the form is found at go(4).
class gstinvset_form_test : public vemo::testing::harness {
 protected:
  gstinvset_form_test() : harness("vemo_gstinvset_form") {
    table::structure a;
    a.add("am_code", 'C', 4);
    a.add("am_name", 'C', 40);
    table::area& act = ses.create_cursor("actmst", a);
    act.add_order({"act_code", "am_code"});
    act.add_order({"act_name", "am_name"});
    act.append({{"am_code", value("0020")}, {"am_name", value("ROUND OFF")}});
    act.append({{"am_code", value("0021")}, {"am_name", value("SGST OUTPUT 9%")}});
    table::structure p;
    for (const char* c : {"tax_abat", "margintax", "dis_clm", "inv_pfix", "tcs"}) p.add(c, 'C', 1);
    // With only inv_pfix at Y, the browse test expects predet to be visible and tcs_per, st_abate
    // and reb_ac to be hidden.
    ses.create_cursor("printset", p).append({{"inv_pfix", value("Y")}, {"tcs", value("N")}});
    table::structure t;
    for (const char* c : {"sl_code"}) t.add(c, 'C', 3);
    t.add("sl_name", 'C', 40);
    for (const char* c :
         {"vatgst", "inv_vr", "sc", "gs", "igst_yn", "rev_chg", "margin_yn", "pre_fix", "round_inv",
          "round_tax", "pack_tax", "incl_tax", "ot_info", "pack_list"})
      t.add(c, 'C', 1);
    for (const char* c :
         {"g_sgstcd", "g_cgstcd", "g_igstcd", "g_agstcd", "r_code", "d_code", "postage", "packing",
          "sale_ac", "reb_ac", "claim_ac", "tcs_code", "nccd_cd", "margin_cd", "tax_code"})
      t.add(c, 'C', 4);
    for (const char* c : {"ro_prn", "foc_prn", "post_prn", "pck_prn"}) t.add(c, 'C', 25);
    for (const char* c :
         {"ro_nm", "fr_nm", "po_nm", "pk_nm", "sale_nm", "reb_nm", "claim_nm", "margin_nm"})
      t.add(c, 'C', 40);
    t.add("tcs_nm", 'C', 20);
    t.add("predet", 'C', 120);
    t.add("inv_rem", 'C', 200);
    for (const char* c : {"g_sgst", "g_cgst", "tcs_per"}) t.add(c, 'N', 6, 3);
    for (const char* c : {"g_igst", "nccd_rt", "st_abate"}) t.add(c, 'N', 5, 2);
    t.add("g_agst", 'N', 6, 2);
    t.add("b_copies", 'N', 1);
    table::area& inv = ses.create_cursor("invsetup", t);
    // The rebate account 0099 sits in a field the form hides, so the modify test can tell whether
    // Save preserves it. Account 0021 exists in actmst and gives the browse test a name to look
    // up.
    inv.append({{"sl_code", value("GTX")},
                {"vatgst", value("G")},
                {"sl_name", value("GOODS")},
                {"sc", value("S")},
                {"gs", value("G")},
                {"inv_vr", value("G")},
                {"reb_ac", value("0099")},
                {"g_sgstcd", value("0021")}});
    inv.append({{"sl_code", value("GTU")}, {"vatgst", value("G")}, {"sl_name", value("RETAIL")}});
    // Last in the table but not a GST type, so opening on GTU proves that the filter is applied
    // before the form goes to the last record.
    inv.append({{"sl_code", value("VT1")}, {"vatgst", value("V")}, {"tax_code", value("0007")}});
  }
  table::area& inv() { return *ses.find("invsetup"); }
  // Sends real key events. QLineEdit emits textEdited for these but not for setText, so code that
  // reacts to the user's typing is exercised only this way.
  static void type(QLineEdit* e, const QString& t) {
    e->clear();
    e->setFocus();
    QTest::keyClicks(e, t);
  }
};

TEST_F(gstinvset_form_test, browses_the_gst_types_and_hides_by_the_print_switches) {
  gstinvset f(prog, ses);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "GST Invoice Setup");
  EXPECT_EQ(u.sl_code->text(), "GTU") << "opens on the last GST type";
  EXPECT_TRUE(u.sl_code->isReadOnly());
  EXPECT_FALSE(u.save->isEnabled());
  f.next();
  EXPECT_EQ(u.sl_code->text(), "GTU") << "Next stops at the last";
  f.prior();
  EXPECT_EQ(u.sl_code->text(), "GTX");
  // The cursor has no column for this name; it comes from finding g_sgstcd 0021 in actmst.
  EXPECT_EQ(u.sgst_nm->text(), "SGST OUTPUT 9%") << "looked up in the chart";
  f.prior();
  EXPECT_EQ(u.sl_code->text(), "GTX");
  // The form is never shown in this test, so isVisible() would be false for every field.
  // isVisibleTo(&f) tells whether the field itself was hidden.
  EXPECT_TRUE(u.predet->isVisibleTo(&f));
  EXPECT_FALSE(u.tcs_per->isVisibleTo(&f));
  EXPECT_FALSE(u.st_abate->isVisibleTo(&f));
  EXPECT_FALSE(u.reb_ac->isVisibleTo(&f));
  f.leave();
  EXPECT_EQ(inv().count_visible(), 3u) << "Exit lifts the filter";
}

TEST_F(gstinvset_form_test, add_checks_fields_follows_the_scope_and_saves_a_gst_type) {
  gstinvset f(prog, ses);
  show(f);
  auto& u = f.ui();
  f.add();
  // Reads the four defaults in one comparison: G for inv_vr, S for sc, G for gs and Y for
  // round_inv.
  EXPECT_EQ(u.inv_vr->text() + u.sc->text() + u.gs->text() + u.round_inv->text(), "GSGY");
  EXPECT_EQ(u.b_copies->text(), "3");
  EXPECT_TRUE(u.save->isEnabled());
  EXPECT_FALSE(u.add->isEnabled());

  struct refusal {
    QLineEdit* field;
    const char* text;
    const char* message;
  } refusals[] = {{u.sl_code, "GTX", sale_type_exists},
                  {u.sl_code, "", "Enter Sale Type Code"},
                  {u.inv_vr, "Z", "G,U,O,B"},
                  {u.rev_chg, "Q", "Reverse Charges Applicable Y/N"}};
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    r.field->setText(r.text);
    // The answer is queued before valid() is called, because the refusal shows a message that
    // needs one. The same wrong text is then tried with Esc, which must pass without a message.
    msg.answer(choice::ok);
    EXPECT_FALSE(f.valid(r.field, Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, r.message);
    EXPECT_TRUE(f.valid(r.field, Qt::Key_Escape)) << "Esc skips the check";
  }
  u.sl_code->setText("VT1");
  EXPECT_TRUE(f.valid(u.sl_code, Qt::Key_Return)) << "a VAT-era code is free";
  u.sl_code->setText("GTN");
  u.sl_name->setText("CENTRAL");
  u.inv_vr->setText("U");
  u.g_igst->setText("18");
  // The scope is still the S set by add(), so typing 9 here also puts 9 in CGST, although that
  // field is never touched.
  type(u.g_sgst, "9");
  EXPECT_EQ(u.g_cgst->text(), "9") << "CGST follows SGST while the scope is S";
  // Confirming the scope clears the rates that do not belong to it. S sets the IGST of 18 to 0; C,
  // with 18 entered again, sets SGST and CGST from 9 to 0 and keeps 18, which reads "0", "0", "18"
  // joined.
  u.sc->setText("S");
  EXPECT_TRUE(f.valid(u.sc, Qt::Key_Return));
  EXPECT_EQ(u.g_igst->text(), "0");
  u.sc->setText("C");
  u.g_igst->setText("18");
  EXPECT_TRUE(f.valid(u.sc, Qt::Key_Return));
  EXPECT_EQ(u.g_sgst->text() + u.g_cgst->text() + u.g_igst->text(), "0018");
  // SGST is 0 since the change to scope C, so checking the rate field drops the account just set
  // beside it.
  u.g_sgstcd->setText("0021");
  EXPECT_TRUE(f.valid(u.g_sgst, Qt::Key_Return));
  EXPECT_EQ(u.g_sgstcd->text(), "") << "a rate of 0 empties its account";
  // A valid round-off account fills two fields: its name from the chart and the default print
  // text.
  u.r_code->setText("0020");
  EXPECT_TRUE(f.valid(u.r_code, Qt::Key_Return));
  EXPECT_EQ(u.ro_nm->text() + "|" + u.ro_prn->text(), "ROUND OFF|R/off");
  u.predet->setText("im_vr+Str(im_num)");
  // Waits for the list that the "*" in inv_rem opens. It is left with Esc, and the field must then
  // still hold "*".
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->list()->currentRow(), 0);
    QTest::keyClick(list->list(), Qt::Key_Escape);
  });
  u.inv_rem->setText("*");
  EXPECT_TRUE(f.valid(u.inv_rem, Qt::Key_Return));
  EXPECT_EQ(u.inv_rem->text(), "*");
  ASSERT_TRUE(f.save());
  EXPECT_EQ(f.mode(), platform::viewing);
  table::area& t = inv();
  // The new type is the fourth record. Its vatgst of G was not entered anywhere in this test, so
  // the form has to supply it; without it the new type would not show under the GST filter.
  t.go(4);
  EXPECT_EQ(base::rtrim(t.get("sl_code").text()) + base::rtrim(t.get("vatgst").text()), "GTNG");
  EXPECT_EQ(t.get("g_igst").number(), decimal(18));
  EXPECT_EQ(base::rtrim(t.get("predet").text()), "im_vr+Str(im_num)") << "case kept";
  EXPECT_EQ(base::rtrim(t.get("inv_rem").text()), "*");
  EXPECT_EQ(base::rtrim(t.get("reb_ac").text()), "") << "a new type saves the hidden rebate empty";
}

// Opened for an account a bill needs: Modify on that type, in that field, the
// account list opened at once; Save keeps the account chosen.
TEST_F(gstinvset_form_test, opened_on_a_types_account_field_looks_the_account_up) {
  std::vector<std::string> looked;
  // Stands in for the account list. It records the text it was called with and shows no window, so
  // nothing here has to be closed.
  prog.forms().add_routine(common::names::actlst,
                           [&](platform::program&, QWidget*, const std::string& text) {
                             looked.push_back(text);
                             // The choice is passed back by the position of actmst. ROUND OFF
                             // comes first by record, by code and by name, so go_top() reaches it
                             // whichever order is active.
                             ses.find("actmst")->go_top();  // ROUND OFF chosen
                           });
  gstinvset f(prog, ses);
  show(f);
  f.edit_account("GTX", "r_code");
  auto& u = f.ui();
  EXPECT_EQ(f.mode(), platform::modifying);
  EXPECT_EQ(u.sl_code->text(), "GTX");
  // Exactly one look-up, with empty text, because GTX has no round-off account yet.
  EXPECT_EQ(looked, std::vector<std::string>{""});
  EXPECT_EQ(u.r_code->text(), "0020");
  EXPECT_EQ(u.ro_nm->text(), "ROUND OFF");
  EXPECT_EQ(QApplication::focusWidget(), u.r_code);
  ASSERT_TRUE(f.save());
  inv().go(1);
  EXPECT_EQ(base::rtrim(inv().get("r_code").text()), "0020");
}

TEST_F(gstinvset_form_test, modify_refuses_another_types_code_and_keeps_hidden_values) {
  gstinvset f(prog, ses);
  show(f);
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "Invoice Type ");
    // Two entries for three records: VT1 is not offered.
    ASSERT_EQ(list->list()->count(), 2);
    EXPECT_EQ(list->list()->item(0)->text(), "GTX - GOODS");
    list->list()->setCurrentRow(0);
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
  f.modify();
  auto& u = f.ui();
  ASSERT_EQ(f.mode(), platform::modifying);
  EXPECT_EQ(u.sl_code->text(), "GTX");
  // GTU belongs to the second record, so it is a duplicate here even though the form is modifying
  // and not adding.
  u.sl_code->setText("GTU");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.valid(u.sl_code, Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, sale_type_exists);
  // Each refusal shows its own message and uses up one answer, so Save needs another.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save()) << "Save checks it again";
  // The duplicate check has to leave out the record being modified, or no type could be saved
  // under its existing code.
  u.sl_code->setText("GTX");
  EXPECT_TRUE(f.valid(u.sl_code, Qt::Key_Return)) << "its own code";
  u.sl_name->setText("GOODS SALE");
  ASSERT_TRUE(f.save());
  inv().go(1);
  EXPECT_EQ(base::rtrim(inv().get("sl_name").text()), "GOODS SALE");
  // Differs from adding, where a hidden rebate is stored empty: Modify must not wipe a value the
  // user cannot see.
  EXPECT_EQ(base::rtrim(inv().get("reb_ac").text()), "0099") << "hidden, saved unchanged";

  // Queued for the question remove() asks. next() first moves from GTX to GTU, the last GST type,
  // so after the deletion the form has to step back to GTX.
  msg.answer(choice::yes);
  f.next();
  f.remove();
  EXPECT_EQ(u.sl_code->text(), "GTX") << "deleting the last shows the new last";
}

}  // namespace
}  // namespace vemo::setup
