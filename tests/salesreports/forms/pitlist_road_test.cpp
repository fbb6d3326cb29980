// The party-wise item-wise sale list from the billing menu, keys only, through
// the real windows: two parties marked in the account list, the report shown
// in the viewer with those two alone.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "output/forms/register.h"
#include "output/names.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/claimrep.h"
#include "salesreports/analysis/forms/pitlist1.h"
#include "salesreports/analysis/forms/ptyndisc.h"
#include "salesreports/analysis/forms/tdrep.h"
#include "salesreports/names.h"
#include "salesreports/sale/forms/discrep.h"
#include "salesreports/sale/forms/pitlist.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "stock/reports/forms/register.h"
#include "support/modal.h"
#include "ui_claimrep.h"
#include "ui_discrep.h"
#include "ui_pitlist.h"
#include "ui_pitlist1.h"
#include "ui_ptyndisc.h"
#include "ui_tdrep.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Walks the party-wise sale list and the discount, claim and group reports, some from the billing
// menu and some as forms built directly. Three parties buy the same item, one bill each, and a
// test that needs a discount writes it into the first bill before opening its form. Text reports
// end in a viewer whose lines are read from the cb table while it is open; the others are checked
// by their PDF file and work table. Handlers are queued with when_modal before the key that opens
// their window, and each closes its window so that the key press can return.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
// The focus widget is looked up for each character, so typing carries on in the next field if a
// full one passes the focus along.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Fixture in which RAM, SHYAM and MOHAN each have one bill for SOAP, so a report limited to some
// parties can be checked by the names in its text.
class sale_text_road : public startup::testing::billing_test {
 protected:
  sale_text_road() : billing_test() {
    s->close_all();
    s->use("grp_mst", "fill_grp")
        .append({{"group_code", value("G1")}, {"group_name", value("SOAPS")}});
    s->use("items", "fill_items")
        .append({{"item_code", value("0002")},
                 {"item_desc", value("SOAP")},
                 {"item_grpcd", value("G1")},
                 {"item_grpnm", value("SOAPS")}});
    auto& a = s->use("actmst", "fill_act");
    for (auto [c, n] : {std::pair{"0101", "RAM"}, {"0102", "SHYAM"}, {"0103", "MOHAN"}})
      a.append({{"am_code", value(c)}, {"am_name", value(n)}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    int n = 0;
    for (const char* c : {"0101", "0102", "0103"}) {
      // Bill n is dated n May 2024 with quantity n and amount 10 times n: RAM has bill 1, SHYAM
      // bill 2 for 20 and MOHAN bill 3 for 30.
      ++n;
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value(c)}});
      bd.append({{"id_vr", value("S")},
                 {"id_num", value(n)},
                 {"id_date", value(base::date(2024, 5, n))},
                 {"id_ccode", value(c)},
                 {"id_icode", value("0002")},
                 {"id_qty", value(decimal(n))},
                 {"id_amt", value(decimal(10 * n))}});
    }
    s->close_all();
    // This fixture sets just the report folder. A test that writes PDF files sets the drive root
    // and the layout folder itself and clears them at its end.
    base::set_report_folder(root);
    common::register_names(prog, program_sv);
    // The viewer's names may already be there from the base fixture, so they are registered just
    // when missing.
    if (!prog.forms().has(output::names::showdet)) output::register_names(prog, program_sv);
    register_names(prog, program_sv);
    doubles({"itemgst", "stkhsn"});  // the bars between, live as in the program
  }
  ~sale_text_road() override {
    vemo::testing::close_top_levels();
    base::set_report_folder({});
  }
};

TEST_F(sale_text_road, two_marked_parties_on_the_screen_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool shown = false;
  // Kept in a variable because the popup's handler, further down, is the one that queues it. It
  // lives in the test's own scope, so it is still there when the form opens.
  auto form = [&](QWidget* w) {
    auto* f = qobject_cast<sale::pitlist_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    type("01/04/2024");
    key(Qt::Key_Return);
    type("31/03/2025");
    key(Qt::Key_Return);
    // "Party" Selective: the account list by name, the year's own accounts
    // among the parties (CASH IN HAND, CGST-TDS PAYABLE, IGST-TDS PAYABLE,
    // MOHAN, RAM, SGST-TDS PAYABLE, SHYAM, the create row); Alt+T on RAM and
    // SHYAM (each mark moves on a row), Up off the create row, Enter.
    bool marked = false;
    when_modal([&](QWidget*) {
      // Four steps from CASH IN HAND at the top: CGST-TDS PAYABLE, IGST-TDS PAYABLE, MOHAN, RAM.
      for (int i = 0; i < 4; ++i) key(Qt::Key_Down);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // RAM, on to SGST-TDS PAYABLE
      key(Qt::Key_Down);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // SHYAM, on to the create row
      key(Qt::Key_Up);  // Enter there would open the account master
      marked = true;
      key(Qt::Key_Return);
    });
    f->ui().pty2->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(marked);
    when_modal([&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "Show Detail ");
      std::string all;
      table::area& cb = *s->find("cb");
      // The viewer's lines are joined into one text so that the checks need not know on which line
      // a party stands.
      for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
      EXPECT_NE(all.find("Party : RAM"), std::string::npos) << all;
      EXPECT_NE(all.find("Party : SHYAM"), std::string::npos);
      // MOHAN has a bill within the period too, so his absence comes from the marks and not from a
      // lack of sales.
      EXPECT_EQ(all.find("MOHAN"), std::string::npos);
      shown = true;
      v->close();
    });
    f->activateWindow();
    QApplication::processEvents();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    key(Qt::Key_Escape);
  };
  // The pop-up of "A. Item Wise Sale": Down to its fourth bar, Enter.
  when_modal([&](QWidget* popup) {
    // The popup itself may hold the focus, in which case focusWidget() gives null and the keys go
    // to the popup.
    QWidget* to = popup->focusWidget() ? popup->focusWidget() : popup;
    for (int i = 0; i < 3; ++i) QTest::keyClick(to, Qt::Key_Down);
    // Queued inside the popup's handler and right before Enter, so that it meets the form and not
    // the popup, which is itself a modal window.
    when_modal(form);
    QTest::keyClick(to, Qt::Key_Return);  // "Party Wise item Wise"
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(shown);
}

TEST_F(sale_text_road, the_discount_report_of_one_group_by_keys) {
  s->close_all();
  data::open(*s, "billmst").replace("im_disc1", value(decimal(5)));  // bill 1 of RAM
  // Closed again, so the form opens the bills anew and finds the discount written above.
  s->close_all();
  sale::discrep_form f(prog, *s);
  show(f);
  bool picked = false;
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Group Master");
    picked = true;
    key(Qt::Key_Return);  // SOAPS
  });
  f.ui().grp2->setFocus();
  key(Qt::Key_Space);
  ASSERT_TRUE(picked);
  // The popup shows the name SOAPS, while the report is given the group's code.
  EXPECT_EQ(ctx.report.grpcd, "G1");
  bool shown = false;
  when_modal([&](QWidget* v) {
    std::vector<std::string> rows;
    table::area& cb = *s->find("cb");
    for (cb.go_top(); !cb.eof(); cb.skip()) rows.push_back(base::alltrim(cb.text("narr")));
    // Must be an ASSERT: rows 4 and 9 are indexed below, and a shorter report would be read past
    // its end.
    ASSERT_GE(rows.size(), 11u);
    EXPECT_EQ(rows[4], "Group : SOAPS");
    // The first nine characters are the whole bill column: a bar, S-1, four blanks and a bar.
    EXPECT_EQ(rows[9].substr(0, 9), "|S-1    |");
    shown = true;
    v->close();
  });
  key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(shown);
}

TEST_F(sale_text_road, the_net_discount_report_to_pdf_and_workbook) {
  s->close_all();
  data::open(*s, "billmst").replace("im_dis1amt", value(decimal(5)));  // bill 1 of RAM
  s->close_all();
  base::set_drive_root(root);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  {
    // The inner block ends the form's life before the drive root and layout folder are cleared
    // below.
    analysis::ptyndisc_form f(prog, *s, stock::reports::outputs(program_sv));
    show(f);
    f.ui().pdf->setChecked(true);
    f.ui().xls->setChecked(true);
    // With both boxes ticked the report goes to files. No handler is queued, so a preview opening
    // here would have nobody to close it.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));  // both files written, nothing previewed
    EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "ptyndisc.pdf"));
    EXPECT_EQ(base::alltrim(s->find("tmpcomm")->text("pname")), "RAM");
  }
  base::set_drive_root({});
  platform::set_installed_layouts({});
}

TEST_F(sale_text_road, the_discount_button_by_keys) {
  s->close_all();
  table::area& bd = data::open(*s, "billdata");
  // Gives the first bill line a rate of 2 and an amount of 1; the rate is what the test later
  // types into the form as its filter.
  bd.replace({{"id_tdrt", value(decimal(2))}, {"id_td", value(decimal(1))}});  // bill 1 of RAM
  // Stored as a negative amount; the display report shows it as 250, as checked near the end of
  // the test.
  data::open(*s, "billmst").replace("im_packing", value(decimal(-250)));
  s->close_all();
  base::set_drive_root(root);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<analysis::tdrep_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    // The PDF button appears once Display has been pressed, which is checked further down.
    EXPECT_FALSE(f->ui().pdf->isVisible());
    f->ui().td->setFocus();
    // Selects the old rate so that the typed 2 replaces it and is not added to its digits.
    f->ui().td->selectAll();
    type("2");
    bool shown = false;
    when_modal([&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "REPORT VIEWER");
      std::string all;
      table::area& cb = *s->find("cb");
      for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
      EXPECT_NE(all.find("TD% 2.00"), std::string::npos) << all;
      EXPECT_NE(all.find("|S 1       |RAM"), std::string::npos) << all;
      shown = true;
      v->close();
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_TRUE(shown);
    // "Display", then Alt+D: display.pdf.
    f->ui().display->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(f->ui().pdf->isVisible());
    key(QKeyCombination(Qt::AltModifier, Qt::Key_D));
    EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / "display.pdf"));
    // The 250 is the -250 written into the bill, with its sign turned.
    EXPECT_EQ(s->find("dispdisc")->get("dispamt").number(), decimal(250));
    ran = true;
    f->close();
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(ran);
  // The destructor of this fixture does not touch these two settings, so the test clears what it
  // set.
  base::set_drive_root({});
  platform::set_installed_layouts({});
}

TEST_F(sale_text_road, the_claim_report_by_name_and_keys) {
  bool ran = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<analysis::claimrep_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    // Both tables must be open by the time the form is up, so opening by name has to see to them
    // first.
    EXPECT_TRUE(s->find("billdata") && s->find("grp_mst"));  // opened before the form
    EXPECT_FALSE(f->ui().screen->isEnabled());
    f->ui().grp->setFocus();
    // SO is just the beginning of SOAPS; Enter in the field then opens the list, and Enter there
    // takes the group.
    type("SO");
    bool listed = false;
    when_modal([&](QWidget*) {
      listed = true;
      key(Qt::Key_Return);
    });
    key(Qt::Key_Return);
    ASSERT_TRUE(listed);
    EXPECT_EQ(f->ui().grpnm->text(), "SOAPS");
    EXPECT_TRUE(f->ui().screen->isEnabled());
    bool shown = false;
    when_modal([&](QWidget* v) {
      EXPECT_EQ(v->windowTitle(), "REPORT VIEWER");
      std::string all;
      table::area& cb = *s->find("cb");
      for (cb.go_top(); !cb.eof(); cb.skip()) all += cb.text("narr") + "\n";
      EXPECT_NE(all.find("ITEM_NAME SOAP"), std::string::npos) << all;
      shown = true;
      v->close();
    });
    key(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    EXPECT_TRUE(shown);
    ran = true;
    f->close();
  });
  // Opens the form by its registered name and not from the menu. The call returns when the form
  // closes, so the handler had to be queued above.
  prog.forms().open(salesreports::names::claimrep, nullptr);
  EXPECT_TRUE(ran);
}

TEST_F(sale_text_road, the_group_lists_wait_for_a_group_then_write_their_pdf) {
  base::set_drive_root(root);
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  // Runs the one form class in its two kinds, each of which writes a file of its own name:
  // pitlist1.pdf for sales and pitlist2.pdf for discounts.
  for (auto [k, name] : {std::pair{analysis::group_list::sale, "pitlist1"},
                         {analysis::group_list::discount, "pitlist2"}}) {
    analysis::pitlist1_form f(prog, *s, stock::reports::outputs(program_sv), k);
    show(f);
    // Checked on a fresh form in each round, so the group chosen in the first round does not count
    // for the second.
    EXPECT_FALSE(f.ui().pdf->isEnabled());
    when_modal([&](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), "Group Master");
      key(Qt::Key_Return);  // SOAPS
    });
    f.ui().select_group->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(f.ui().grpname->text(), "SOAPS");
    ASSERT_TRUE(f.ui().pdf->isEnabled());
    // No preview handler is queued, as Alt+D writes the file directly.
    key(QKeyCombination(Qt::AltModifier, Qt::Key_D));
    EXPECT_TRUE(std::filesystem::exists(root / "xlsfile" / (std::string(name) + ".pdf"))) << name;
  }
  EXPECT_EQ(s->find("ptyit")->reccount(), 0u);  // no trade discounts in the year
  base::set_drive_root({});
  platform::set_installed_layouts({});
}

}  // namespace
}  // namespace vemo::salesreports
