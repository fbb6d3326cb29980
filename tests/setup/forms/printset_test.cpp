// The print setup screen, driven offscreen.
#include "setup/forms/printset.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../year.h"
#include "base/text.h"
#include "common/names.h"
#include "setup/forms/prnstyle.h"
#include "setup/forms/register.h"
#include "setup/printset.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_printset.h"
#include "ui_prnstyle.h"

namespace vemo::setup {
namespace {

using runtime::choice;
using table::value;
using vemo::testing::when_modal;

// Fixture for the invoice print setup form. It copies the template year's tables into a fresh
// ABC/2024 folder, seeds two accounts, the reverse tax account in setup and one print row, then
// closes everything and reopens printset alone. A test builds the form on that state, puts text in
// its fields, runs valid() for a field and save() for the whole, and reads the tables back to see
// what was stored.
class printset_form_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  printset_form_test() : harness("vemo_printset_form"), with_services(ses) {
    const auto year = dir / "ABC" / "2024";
    std::filesystem::create_directories(year);
    for (const auto& e :
         std::filesystem::directory_iterator(vemo::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), year / e.path().filename());
    // The path has to be set after the copy and before the first use(), because the tables below
    // are opened by bare name and must be found in the folder just filled.
    ses.set_path("ABC\\2024\\");
    ctx.year.org_fy = "2024-2025";
    register_names(prog, sv);
    table::area& act = ses.use("actmst");
    act.append({{"am_code", value("0042")}, {"am_name", value("RCM TAX")}});
    act.append({{"am_code", value("0043")}, {"am_name", value("EXPORT REFUND")}});
    // This account is kept in setup and not in printset, so the form has to read and write two
    // tables. 0042 is in the chart, which lets its name RCM TAX come up on opening.
    ses.use("setup").replace("rev_tax", value("0042"));
    table::area& ps = ses.use("printset");
    ps.go_top();
    // The values are chosen to tell a lookup from a stored name. 0099 has no account above, so its
    // name must stay empty, while 0043 is EXPORT REFUND in the chart but DUTY DRAWBACK in the row,
    // so the text on screen shows which source was used.
    ps.replace({{"gst_prn", value("8A")},
                {"igst_ref", value("0099")},
                {"dutyac", value("0043")},
                {"dutyacnm", value("DUTY DRAWBACK")},
                {"bags", value("Y")},
                {"lastrate", value(" ")}});
    ses.close_all();
    ses.use("printset");  // as the billing menu opens it
  }
  // Reuses the area if the session already has the table open and opens it otherwise, so a test
  // can call it whatever the form left behind. The record pointer may be anywhere after a save,
  // hence the move to the top.
  table::area& row(const char* name) {
    table::area& a = ses.find(name) ? *ses.find(name) : ses.use(name);
    a.go_top();
    return a;
  }
};

TEST_F(printset_form_test, shows_the_row_checks_the_switches_and_saves_every_field) {
  printset f(prog, ses);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Invoice Print Style");
  EXPECT_EQ(u.heading->text(), "INVOICE PRINT SETUP");
  EXPECT_EQ(u.gst_prn->text(), "8A");
  EXPECT_EQ(u.bags->text(), "Y");
  EXPECT_EQ(u.rev_tax_nm->text(), "RCM TAX") << "names shown on opening";
  EXPECT_EQ(u.igst_ref->text(), "0099");
  EXPECT_EQ(u.igst_ref_nm->text(), "") << "a code the chart no longer holds";
  EXPECT_EQ(u.dutyacnm->text(), "DUTY DRAWBACK") << "from the row";
  EXPECT_EQ(u.bags->statusTip(), switch_hint);
  EXPECT_EQ(u.bags->maxLength(), 1);

  // Bad entries with the message each must raise. A blank is refused in roamt and stop_gu but
  // accepted in inv_pfix further down, so an empty switch has no common rule across the form.
  struct refusal {
    QLineEdit* field;
    const char* text;
    const char* message;
  } refusals[] = {{u.bags, "X", " Y or N"},
                  {u.roamt, "", " Y or N"},
                  {u.prn_email, "Q", " Y or N"},
                  {u.stop_gu, "", "Restrict Un-Regd. Sale in Regd. Column Y or N"},
                  {u.inv_pfix, "Q", "invoice PreFix Y or N"}};
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    r.field->setText(r.text);
    // The answer is queued before valid() runs, because the message box is raised inside that call
    // and takes its reply from the queue.
    msg.answer(choice::ok);
    EXPECT_FALSE(f.valid(r.field, Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, r.message);
    EXPECT_EQ(msg.log().back().sign, runtime::icon::stop);
  }
  // The field still holds the Q refused in the last round of the loop, so this shows that Esc lets
  // even a bad value go.
  EXPECT_TRUE(f.valid(u.inv_pfix, Qt::Key_Escape)) << "Esc passes";
  u.inv_pfix->setText("");
  EXPECT_TRUE(f.valid(u.inv_pfix, Qt::Key_Return)) << "a blank is taken";
  u.bags->clear();
  u.bags->setFocus();
  // Typed key by key, since the change to capitals is tied to typing: n must arrive as N.
  QTest::keyClicks(u.bags, "n");
  EXPECT_EQ(u.bags->text(), "N") << "capitals as typed";
  // The loop left an empty text or a Q in these three fields, so they get accepted answers before
  // the save.
  u.roamt->setText("Y");
  u.prn_email->setText("N");
  u.stop_gu->setText("N");

  // The code alone is emptied here. valid() has to clear DUTY DRAWBACK beside it, or the row would
  // be saved with a name that has no account.
  u.dutyac->setText("");
  EXPECT_TRUE(f.valid(u.dutyac, Qt::Key_Return));
  EXPECT_EQ(u.dutyacnm->text(), "") << "an emptied duty account empties its name";
  u.job_ac->setText("0043");
  EXPECT_TRUE(f.valid(u.job_ac, Qt::Key_Return));
  EXPECT_EQ(u.job_ac_nm->text(), "EXPORT REFUND");
  u.rev_tax->setText("");
  EXPECT_TRUE(f.valid(u.rev_tax, Qt::Key_Return));
  EXPECT_EQ(u.rev_tax_nm->text(), "");
  u.footer5->setText("5. Thank you");

  f.save();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  table::area& ps = row("printset");
  // Still one record: the save rewrites the existing row and does not append another.
  EXPECT_EQ(ps.reccount(), 1u);
  // Character columns come back padded with blanks to their width, so the padding is cut before
  // comparing.
  auto text = [&ps](const char* c) { return base::rtrim(ps.get(c).text()); };
  EXPECT_EQ(text("bags"), "N");
  EXPECT_EQ(text("roamt"), "Y");
  EXPECT_EQ(text("inv_pfix"), "");
  EXPECT_EQ(text("dutyac") + "|" + text("dutyacnm"), "|");
  EXPECT_EQ(text("job_ac"), "0043");
  EXPECT_EQ(text("igst_ref"), "0099") << "unchanged fields are written as they stand";
  EXPECT_EQ(text("gst_prn"), "8A");
  EXPECT_EQ(text("footer5"), "5. Thank you");
  // Neither the fixture nor the test sets footer1. The text comes from the template row and must
  // survive the save.
  EXPECT_EQ(text("footer1"), "1. All Disputes are Subject to Local Jurisdiction.");
  EXPECT_EQ(base::rtrim(row("setup").get("rev_tax").text()), "") << "an emptied account";
}

TEST_F(printset_form_test, an_empty_table_opens_blank_and_the_save_makes_its_row) {
  ses.close_all();
  // Zap removes all records, so the form is built on a table that has columns but no row to load.
  ses.use("printset", "printset", true).zap();
  ses.close_all();
  ses.use("printset");
  printset f(prog, ses);
  auto& u = f.ui();
  EXPECT_EQ(u.gst_prn->text(), "");
  EXPECT_EQ(u.footer1->text(), "");
  // With no row to load, the switches start blank, and some of them, such as roamt and stop_gu,
  // refuse a blank. All of these get N so that the save has complete answers.
  for (QLineEdit* e :
       {u.prn_pan,  u.prn_tan,    u.prn_email,  u.mul_tax,  u.bags,       u.add_narr,   u.itemshow,
        u.chl_pick, u.short_srch, u.export_inv, u.service,  u.showtax,    u.roamt,      u.allow_ret,
        u.inv_ser,  u.excise,     u.tcs,        u.sertax,   u.lgrbal,     u.hundi,      u.stk_neg,
        u.addl_tax, u.ctr_sale,   u.club_qty,   u.tax_abat, u.old_sltype, u.pick_lrate, u.stop_gu})
    e->setText("N");
  u.gst_prn->setText("9");
  f.save();
  table::area& ps = row("printset");
  ASSERT_EQ(ps.reccount(), 1u);
  // Not trimmed on purpose: the column is two characters wide, so a one-character style is stored
  // with a trailing blank.
  EXPECT_EQ(ps.get("gst_prn").text(), "9 ");
  EXPECT_EQ(ps.get("stk_neg").text(), "N");
}

TEST_F(printset_form_test,
       a_name_typed_in_an_account_field_takes_the_account_the_pick_list_leaves) {
  std::string opened_with;
  // Stands in for the account pick list. It notes the search text it was given and leaves actmst
  // on account 0043; the form learns of the choice from the record the table is left on, as the
  // routine returns nothing.
  prog.forms().add_routine(
      common::names::actlst, [&](platform::program&, QWidget*, const std::string& text) {
        opened_with = text;
        ses.find("actmst")->locate(
            [](const table::area& a) { return a.get("am_code").text() == "0043"; });
      });
  printset f(prog, ses);
  auto& u = f.ui();
  // No account has this code, so the text is treated as the start of a name. The trailing blank is
  // cut before the list gets it.
  u.dutyrccd->setText("exp ");
  EXPECT_TRUE(f.valid(u.dutyrccd, Qt::Key_Return));
  EXPECT_EQ(opened_with, "exp");
  EXPECT_EQ(u.dutyrccd->text(), "0043");
  EXPECT_EQ(u.dutyrcnm->text(), "EXPORT REFUND");
  // Cleared so that an empty text after the next check proves the list was not called again.
  opened_with.clear();
  u.igst_ref->setText("0042");
  EXPECT_TRUE(f.valid(u.igst_ref, Qt::Key_Return));
  EXPECT_EQ(opened_with, "") << "a code the chart holds opens no list";
  EXPECT_EQ(u.igst_ref_nm->text(), "RCM TAX");
}

TEST_F(printset_form_test, the_style_lists_fill_the_style_fields) {
  printset f(prog, ses);
  auto& u = f.ui();
  show(f);
  // The picks run in order on one form, so each line expects what the earlier ones left. Row 28 of
  // the GST list puts 2Q in gst_prn, row 13 of the other list puts HF in prnstyle, and a Close
  // after either changes neither field.
  struct pick {
    bool gst;
    int row;  // -1: Close
    const char* gst_prn;
    const char* prnstyle;
  } picks[] = {{true, 28, "2Q", "1"},
               {true, -1, "2Q", "1"},
               {false, 13, "2Q", "HF"},
               {false, -1, "2Q", "HF"}};
  for (const pick& p : picks) {
    SCOPED_TRACE(p.row);
    // The handler must be in place before the click below, because the click opens a modal picker
    // and does not return until that picker is closed.
    when_modal([&](QWidget* w) {
      auto* picker = qobject_cast<prnstyle*>(w);
      ASSERT_TRUE(picker);
      auto* list = picker->ui().list;
      if (p.row < 0) {
        QTest::keyClick(list, Qt::Key_Escape);
        return;
      }
      // The row is made current first, since Return takes the highlighted line.
      list->setCurrentIndex(list->model()->index(p.row, 0));
      QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(p.gst ? u.gst_list : u.vat_list, Qt::LeftButton);
    EXPECT_EQ(u.gst_prn->text(), p.gst_prn);
    EXPECT_EQ(u.prnstyle->text(), p.prnstyle);
  }
}

}  // namespace
}  // namespace vemo::setup
