// The GST tax row grid, driven offscreen.
#include "setup/forms/gstsetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "setup/gstsetup.h"
#include "support/harness.h"
#include "support/template_year.h"
#include "support/modal.h"
#include "ui_gstsetup.h"

namespace vemo::setup {
namespace {

using base::decimal;
using runtime::choice;
using table::value;
using vemo::testing::when_modal;

// Fixture with a chart of two accounts and a vatsetup of one VAT-era row and one GST row. Grid
// rows and record numbers differ because the form filters: grid row 0 is record 2. The tests write
// through the grid with edit() and read the table back with col().
class gstsetup_form_test : public vemo::testing::harness {
 protected:
  gstsetup_form_test() : harness("vemo_gstsetup_form") {
    table::structure a;
    a.add("am_code", 'C', 4);
    a.add("am_name", 'C', 40);
    table::area& act = ses.create_cursor("actmst", a);
    act.add_order({"act_code", "am_code"});
    act.add_order({"act_name", "am_name"});
    act.append({{"am_code", value("0010")}, {"am_name", value("SALE GST 18%")}});
    act.append({{"am_code", value("0011")}, {"am_name", value("SGST OUTPUT 9%")}});
    table::structure v;
    for (const char* c : {"ac_code", "v_sgstcd", "v_cgstcd", "v_igstcd", "v_agstcd", "ext_cescd"})
      v.add(c, 'C', 4);
    for (const char* c :
         {"ac_name", "v_sgstnm", "v_cgstnm", "v_igstnm", "v_agstnm", "ext_cesnm", "group"})
      v.add(c, 'C', 45);
    v.add("type", 'C', 4);
    v.add("group_code", 'C', 3);
    v.add("vatgst1", 'C', 1);
    v.add("ro_vat", 'C', 1);
    v.add("info", 'C', 1);
    v.add("v_sgstrt", 'N', 6, 3);
    v.add("v_cgstrt", 'N', 6, 3);
    v.add("v_igstrt", 'N', 5, 2);
    v.add("v_agstrt", 'N', 6, 2);
    table::area& vat = ses.create_cursor("vatsetup", v);
    vat.append(
        {{"ac_code", value("0001")}, {"ac_name", value("VAT SALES")}, {"vatgst1", value("V")}});
    // SGST is left empty and CGST starts at 7, a value none of the rate cases expects, so the
    // first case proves that CGST is really written.
    vat.append({{"ac_code", value("0010")},
                {"ac_name", value("SALE GST 18%")},
                {"type", value("Sale")},
                {"vatgst1", value("G")},
                {"group", value("Goods Taxable Within State Regd.")},
                {"group_code", value("GTR")},
                {"v_cgstrt", value(decimal(7))}});
    // Leaves the table on the GST row, since col() reads the current record.
    vat.go(2);
  }
  table::area& vat() { return *ses.find("vatsetup"); }
  std::string col(const char* c) { return base::rtrim(vat().get(c).text()); }
  // Writes through the model's setData with EditRole, the call a Qt item view's delegate makes
  // when a cell editor is committed. The result tells whether the entry was accepted.
  bool edit(gstsetup& f, int row, int column, const QString& text) {
    return f.rows().setData(f.rows().index(row, column), text, Qt::EditRole);
  }
};

TEST_F(gstsetup_form_test, opens_read_only_on_the_gst_rows) {
  gstsetup f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "GST Setup");
  ASSERT_EQ(f.rows().rowCount(), 1) << "the VAT-era row is filtered out";
  EXPECT_EQ(f.ui().account_line->text(), "A/c      SALE GST 18%");
  EXPECT_EQ(f.ui().group_line->text(), "Group    Goods Taxable Within State Regd.");
  EXPECT_FALSE(f.ui().edit->isChecked());
  EXPECT_FALSE(f.ui().add_new->isEnabled());
  EXPECT_FALSE(f.ui().remove->isEnabled());
  // Until the edit box is checked, no column at all may be editable.
  for (int c = 0; c < f.rows().columnCount(); ++c)
    EXPECT_FALSE(f.rows().flags(f.rows().index(0, c)) & Qt::ItemIsEditable) << c;
  f.ui().edit->click();
  EXPECT_TRUE(f.ui().add_new->isEnabled());
  for (int c = 0; c < f.rows().columnCount(); ++c) {
    const QString h = f.rows().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // These two columns stay read-only even while editing; every other one opens.
    const bool editable = h != "Addl. %" && h != "Igst A/c Head";
    EXPECT_EQ(bool(f.rows().flags(f.rows().index(0, c)) & Qt::ItemIsEditable), editable)
        << h.toStdString();
  }
}

TEST_F(gstsetup_form_test, the_cells_split_rates_look_up_accounts_and_refuse_wrong_entries) {
  gstsetup f(prog, ses);
  f.set_editing(true);
  // Columns: 0 Code, 2 Type, 3 Sgst%, 4 Sgst A/c, 6 Cgst%, 10 R/Off Tax, 13 Info.
  struct rate {
    // The cases run in order on one row, so the CGST expected may be left over from an earlier
    // case. 18 is split into 9 and 9; 40, 3 and 0.25 are stored whole in SGST and leave CGST at
    // that 9; 2.5 goes whole into both.
    const char *typed, *sgst, *cgst;
  } rates[] = {{"18", "9", "9"},
               {"40", "40", "9"},
               {"3", "3", "9"},
               {"0.25", "0.25", "9"},
               {"2.5", "2.5", "2.5"}};
  for (const rate& r : rates) {
    SCOPED_TRACE(r.typed);
    ASSERT_TRUE(edit(f, 0, 3, r.typed));
    EXPECT_EQ(vat().get("v_sgstrt").number(), decimal::parse(r.sgst));
    EXPECT_EQ(vat().get("v_cgstrt").number(), decimal::parse(r.cgst));
  }
  ASSERT_TRUE(edit(f, 0, 4, "0011"));
  EXPECT_EQ(col("v_sgstcd") + "|" + col("v_sgstnm"), "0011|SGST OUTPUT 9%");
  // Emptying the account code must also empty its name, or the row would show a name with no
  // account behind it.
  ASSERT_TRUE(edit(f, 0, 4, ""));
  EXPECT_EQ(col("v_sgstcd") + "|" + col("v_sgstnm"), "|");
  ASSERT_TRUE(edit(f, 0, 0, ""));
  EXPECT_EQ(col("ac_code"), "0010") << "an empty Code cell changes nothing";
  // One letter in either case is enough for the type: "p" is stored as "Purc". The R/Off Tax cell
  // likewise turns "y" into "Y".
  ASSERT_TRUE(edit(f, 0, 2, "p"));
  EXPECT_EQ(col("type"), "Purc");
  ASSERT_TRUE(edit(f, 0, 10, "y"));
  EXPECT_EQ(col("ro_vat"), "Y");

  struct refusal {
    const char *field, *text, *message;
  } refusals[] = {{"type", "X", enter_s_or_p},
                  {"ro_vat", "Q", enter_y_or_n_cell},
                  {"info", "1", enter_y_or_n_cell}};
  for (const refusal& r : refusals) {
    msg.answer(choice::ok);
    // Calls the check directly with the column's name, so no cell editor has to be open. Each
    // refusal uses the one answer queued just before it.
    EXPECT_FALSE(f.valid(r.field, r.text, Qt::Key_Return)) << r.field;
    EXPECT_EQ(msg.log().back().text, r.message);
  }
  EXPECT_TRUE(f.valid("type", "sale", Qt::Key_Return));
}

TEST_F(gstsetup_form_test, an_emptied_group_opens_the_pop_up_of_the_rows_type) {
  gstsetup f(prog, ses);
  f.set_editing(true);
  // Only the name changes; the code GTR stays, and the pop-up opened below still finds its row by
  // it.
  ASSERT_TRUE(edit(f, 0, 12, "Renamed"));
  EXPECT_EQ(col("group") + "|" + col("group_code"), "Renamed|GTR") << "typing renames only";
  // Must be registered before the cell is emptied, because that edit opens the pop-up. The type is
  // Sale, hence the sale title.
  when_modal([](QWidget* w) {
    auto* pop = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->windowTitle(), "GST Sale Category");
    EXPECT_EQ(pop->list()->currentRow(), 4) << "on GTR";
    QTest::keyClick(pop->list(), Qt::Key_Escape);
  });
  ASSERT_TRUE(edit(f, 0, 12, ""));
  // Leaving the pop-up with Esc clears the code too, so no GTR remains behind an empty name.
  EXPECT_EQ(col("group") + "|" + col("group_code"), "|");
}

TEST_F(gstsetup_form_test, exit_drops_rows_without_account_warns_once_and_lifts_the_filter) {
  gstsetup f(prog, ses);
  show(f);
  f.set_editing(true);
  // Makes record 3, which never gets an account and has to be dropped on exit. The second new row
  // is record 4, shown at grid row 2, and receives account 0010.
  f.add_new();
  ASSERT_EQ(f.rows().rowCount(), 2);
  f.add_new();
  ASSERT_TRUE(edit(f, 2, 0, "0010"));
  ASSERT_TRUE(edit(f, 2, 2, "sale"));
  vat().go(1);
  vat().replace("group_code", value(""));  // the VAT row is not the form's
  vat().go(2);
  // Record 2 keeps its group name and loses only the code, so the warning goes by the code. Record
  // 4 has the same account and no code either, yet a single warning is expected for the two.
  vat().replace("group_code", value(""));
  press(f, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(msg.alerts().size(), 1u);
  EXPECT_EQ(msg.alerts()[0], "Group Empty for SALE GST 18%");
  table::area& v = vat();
  // The three are the VAT row, the original GST row and the second new row. Record 3 is only
  // marked deleted, so go(3) can still reach it.
  EXPECT_EQ(v.count_visible(), 3u) << "the VAT row shows again; the empty new row is gone";
  v.go(3);
  EXPECT_TRUE(v.deleted());
}

// On the template's tables: a store the column refuses (a rate of 180 does not
// fit V_SGSTRT) is shown and keeps the cell open; the next stores go through.
class gstsetup_template_test : public vemo::testing::harness {
 protected:
  // The copies must be in the test's directory before a test opens the tables with ses.use().
  gstsetup_template_test() : harness("vemo_gstsetup_template") {
    for (const char* t : {"vatsetup", "actmst"}) vemo::testing::copy_template_table(dir, t);
  }
  // Finds the line edit of the open cell, or null when no cell is being edited. Qt hides a closed
  // editor and deletes it later, so hidden ones are skipped; otherwise a finished cell would look
  // open.
  QLineEdit* editor(gstsetup& f) {
    for (QLineEdit* e : f.ui().list->viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) return e;
    return nullptr;
  }
};

TEST_F(gstsetup_template_test, a_failed_store_is_shown_and_the_next_stores_go_through) {
  table::area& vat = ses.use("vatsetup");
  vat.append({{"ac_code", value("0010")},
              {"type", value("Sale")},
              {"vatgst1", value("G")},
              {"v_sgstrt", value(decimal::parse("2.5"))},
              {"v_cgstrt", value(decimal::parse("2.5"))}});
  // The record number is kept because the template may hold rows of its own; row_of() turns it
  // into the grid row, and go(at) returns to it before each read.
  const uint32_t at = vat.recno();
  gstsetup f(prog, ses);
  show(f);
  f.ui().edit->click();
  ASSERT_TRUE(f.ui().edit->isChecked());
  const int row = f.rows().row_of(at);
  ASSERT_GE(row, 0);
  // Types into a cell as a user would: opens it, replaces the text and commits with Return. A
  // failed ASSERT inside leaves only this lambda, not the test.
  auto enter = [&](int column, const char* text) {
    auto* list = f.ui().list;
    list->setCurrentIndex(f.rows().index(row, column));
    list->edit(f.rows().index(row, column));
    QLineEdit* e = editor(f);
    ASSERT_TRUE(e);
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
  };
  enter(3, "180");
  ASSERT_FALSE(msg.log().empty());
  EXPECT_NE(msg.log().back().text.find("does not fit column V_SGSTRT"), std::string::npos)
      << msg.log().back().text;
  ASSERT_TRUE(editor(f)) << "the cell stays open";
  vat.go(at);
  // The refused store must leave the old rate of 2.5 in the table.
  EXPECT_EQ(vat.number("v_sgstrt"), decimal::parse("2.5"));
  // Drops the expected refusal, so the check for no alerts further down covers only the later
  // stores.
  msg.clear();
  // Goes on in the editor left open by the failure and does not open the cell anew, which proves
  // that it still accepts a value.
  QLineEdit* e = editor(f);
  e->setText("6");
  QTest::keyClick(e, Qt::Key_Return);
  // Return may have opened another cell. It is closed first, so that editor() inside the next
  // enter() finds the right line edit.
  if (editor(f)) QTest::keyClick(editor(f), Qt::Key_Escape);
  enter(13, "Y");
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{});
  vat.go(at);
  // The expected rate comes from the same function that holds the SGST rule, so this test does not
  // repeat how 6 is treated.
  EXPECT_EQ(vat.number("v_sgstrt"), sgst_after_sgst(decimal(6)));
  EXPECT_EQ(base::rtrim(vat.get("info").text()), "Y");
}

}  // namespace
}  // namespace vemo::setup
