// The item-wise sale list from the billing menu, keys only, through the real
// windows: two groups marked in the group list, the list previewed with their
// items alone.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/forms/billwise.h"
#include "salesreports/sale/forms/itmlist.h"
#include "salesreports/sale/forms/monthly.h"
#include "ui_monthly.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billwise.h"
#include "ui_itmlist.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Walks the item-wise, month-wise and bill-wise sale forms over three groups, three items and
// three bills, by key presses and by direct calls. A modal window holds up the key press that
// opened it, so a test first queues a handler with when_modal and then presses; the handler works
// in the window and closes it, and only then does the press return. Handlers nest where one window
// opens another. The forms leave their results in named tables, which the tests read back. A
// failed ASSERT inside a handler leaves just that handler, hence the flags checked after the
// press.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
// Asks for the focus widget again before each character, so typing follows the focus if a full
// field passes it on. Unlike key() it has no fallback to the modal window, so something must hold
// the focus when it is called.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Fixture with one item in each of the groups ALPHA, BETA and GAMMA and one bill for each item, so
// a report limited to some groups can be checked by which items are left.
class itmlist_road : public startup::testing::billing_test {
 protected:
  itmlist_road() : billing_test() {
    s->close_all();
    auto& g = s->use("grp_mst", "fill_grp");
    for (auto [c, n] : {std::pair{"G1", "ALPHA"}, {"G2", "BETA"}, {"G3", "GAMMA"}})
      g.append({{"group_code", value(c)}, {"group_name", value(n)}});
    auto& it = s->use("items", "fill_items");
    for (auto [c, n, gr] : {std::tuple{"0002", "SOAP", "G1"}, {"0003", "WAX", "G2"},
                            {"0004", "LAMP", "G3"}})
      it.append({{"item_code", value(c)}, {"item_desc", value(n)}, {"item_grpcd", value(gr)}});
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    int n = 0;
    for (const char* c : {"0002", "0003", "0004"}) {
      // Bill n is dated n May 2024 and sells quantity n for 10 times n: bill 1 is SOAP, 1 for 10;
      // bill 2 is WAX, 2 for 20; bill 3 is LAMP, 3 for 30. The tests tell the rows apart by these
      // values.
      ++n;
      bm.append({{"im_vr", value("S")}, {"im_num", value(n)},
                 {"im_date", value(base::date(2024, 5, n))}, {"im_ccode", value("0101")}});
      bd.append({{"id_vr", value("S")}, {"id_num", value(n)},
                 {"id_date", value(base::date(2024, 5, n))}, {"id_ccode", value("0101")},
                 {"id_icode", value(c)}, {"id_qty", value(decimal(n))},
                 {"id_amt", value(decimal(10 * n))}});
    }
    // The tables are closed after filling, so the forms open them by their own route and not under
    // the names used here.
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    // The drive root and the layout folder are set through free functions and outlast the fixture
    // object, which is why the destructor puts both back to empty.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The windows are opened by name, so the names must be registered before a test presses a key
    // that leads to one.
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // Leftover windows are closed first, while the folders they may use are still set; then the two
  // settings are cleared so the next test does not inherit them.
  ~itmlist_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
};

TEST_F(itmlist_road, two_marked_groups_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  // Set as the handler's last check is passed. If the window never came up, or an ASSERT left the
  // handler early, it stays false and the test fails at its end.
  bool listed = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::itmlist_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    type("01/04/2024");
    key(Qt::Key_Return);
    type("31/12/2024");
    key(Qt::Key_Return);
    // "Group" Selective: the message, then the group list; Alt+T on ALPHA and
    // GAMMA, Enter.
    msg.answer(runtime::choice::ok);
    bool marked = false;
    // Queued before Space is pressed below, because that key press does not return until the group
    // list has been closed.
    when_modal([&](QWidget*) {
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // ALPHA
      key(Qt::Key_Down);
      key(Qt::Key_Down);
      key(QKeyCombination(Qt::AltModifier, Qt::Key_T));  // GAMMA
      marked = true;
      key(Qt::Key_Return);
    });
    f->ui().grp2->setFocus();
    // Space on the focused radio button selects it as a user would, which sets off the message and
    // then the group list.
    key(Qt::Key_Space);
    ASSERT_TRUE(marked);
    bool previewed = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      EXPECT_EQ(p->windowTitle(), "Item Wise Sale List");
      previewed = true;
      p->close();
    });
    // The group list has just closed, so the form is made the active window again and events are
    // run; key() sends Alt+P to whatever holds the focus.
    f->activateWindow();
    QApplication::processEvents();
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    ASSERT_TRUE(previewed);
    std::vector<std::string> names;
    table::area& l = *s->find("itemlst");
    for (l.go_top(); !l.eof(); l.skip()) names.push_back(base::alltrim(l.text("itemnm")));
    // WAX of BETA is missing, as its group was not marked. LAMP comes before SOAP though its bill
    // is the later one, so the list runs by item name and not by bill.
    EXPECT_EQ(names, (std::vector<std::string>{"LAMP", "SOAP"}));
    listed = true;
    // Closes the form; without it the Alt+A press at the end of the test would not return.
    key(Qt::Key_Escape);
  });
  // Put in the keyboard queue ahead of Alt+A so that it answers the popup of reports. The handler
  // above therefore meets the chosen form and not the popup.
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Item Wise Sale Report"
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_TRUE(listed);
}

TEST_F(itmlist_road, month_wise_sale_to_pdf_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  // The report files go to xlsfile below the drive root, which the fixture has pointed at the
  // test's own folder.
  const auto pdf = root / "xlsfile" / "Monlist.pdf";
  bool written = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::monthly_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Month Wise Item wise Amount ");
    f->ui().out2->setFocus();  // "PDF"
    key(Qt::Key_Space);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_P));
    // Read while the form is still open: Alt+P returns when the report is done, so the file must
    // be there by now.
    written = std::filesystem::exists(pdf);
    EXPECT_EQ(base::alltrim(s->find("tmp")->text("item")), "LAMP");  // the first by name
    key(Qt::Key_Escape);
  });
  prog.keyboard(QKeyCombination(Qt::Key_Return));  // "Item  Wise Amount Wise   "
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_TRUE(written);
}

TEST_F(itmlist_road, three_groups_by_space_and_enter) {
  // monlist: Space on ALPHA and BETA, Enter on GAMMA: all three reported.
  sale::monthly_form f(prog, *s, {}, sale::monthly::monlist);
  // Shown directly and not modally, so the test goes on with the form open and needs a handler
  // just for the group list.
  show(f);
  bool popped = false;
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Group Master [Press Spacebar for Multiselect ]");
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup);
    QListWidget* list = popup->list();
    ASSERT_TRUE(list);
    // A row is the name padded to 30 characters, then the bar, then the mark: ALPHA has 5 letters,
    // so 25 blanks follow. An unmarked row ends right after the bar and its blank.
    EXPECT_EQ(list->item(0)->text().toStdString(), std::string("ALPHA") + std::string(25, ' ') + " | ");
    key(Qt::Key_Space);
    EXPECT_TRUE(list->item(0)->text().endsWith(" | Y"));
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    popped = true;
    // Enter takes the highlighted row along with those marked by Space, so GAMMA needs no Space of
    // its own.
    key(Qt::Key_Return);
  });
  f.ui().grp2->setFocus();
  key(Qt::Key_Space);
  ASSERT_TRUE(popped);
  std::vector<std::string> marks;
  table::area& g = *s->find("grp_mst");
  for (g.go_top(); !g.eof(); g.skip())
    marks.push_back(base::alltrim(g.text("group_name")) + base::alltrim(g.text("sel")));
  // Sorted because the marks are what is tested, not the order in which the table gives its rows.
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(marks, (std::vector<std::string>{"ALPHAY", "BETAY", "GAMMAY"}));
  f.run();
  // One row for each item sold in the three groups: SOAP, WAX and LAMP.
  EXPECT_EQ(s->find("tmp")->reccount(), 3u);
}

TEST_F(itmlist_road, the_party_sub_group_and_beat_choices) {
  s->close_all();
  auto& a = s->use("actmst", "fill_act");
  a.append({{"am_code", value("0101")}, {"am_name", value("RAM")}, {"am_grp", value("NORTH")},
            {"am_beat", value(7)}});
  a.append({{"am_code", value("0102")}, {"am_name", value("SHYAM")}, {"am_grp", value("EAST")},
            {"am_beat", value(3)}});
  s->close_all();
  sale::monthly_form f(prog, *s, {}, sale::monthly::monpamt);
  show(f);
  // The two labels are hidden until a choice is made, and the loop below uses that to tell a
  // cancelled popup from an accepted one.
  EXPECT_TRUE(f.ui().subname->isHidden());
  EXPECT_TRUE(f.ui().beatname->isHidden());
  struct {
    QRadioButton* option;
    const char* title;
    std::vector<std::string> rows;  // as listed, ascending
  } popups[] = {{f.ui().sub2, "List of Sub Group ", {"EAST", "NORTH"}},
                {f.ui().beat2, "Party  Beat", {"3", "7"}}};
  // Esc, the highlight moved, chooses nothing (the labels stay hidden); Enter
  // takes the highlighted row.
  for (Qt::Key close : {Qt::Key_Escape, Qt::Key_Return}) for (auto& p : popups) {
    bool popped = false;
    when_modal([&](QWidget* w) {
      EXPECT_EQ(w->windowTitle(), p.title);
      auto* popup = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(popup);
      QListWidget* list = popup->list();
      ASSERT_TRUE(list);
      std::vector<std::string> rows;
      for (int i = 0; i < list->count(); ++i)
        rows.push_back(base::alltrim(list->item(i)->text().toStdString()));
      EXPECT_EQ(rows, p.rows);
      // Moves from the first row to the second, EAST to NORTH or 3 to 7. Choosing a row other than
      // the first shows that the highlight is what counts.
      key(Qt::Key_Down);
      popped = true;
      key(close);
    });
    p.option->setFocus();
    key(Qt::Key_Space);
    EXPECT_TRUE(popped);
    // The Escape round has to come first: once the Enter round has made a choice, the labels are
    // no longer hidden and this check could not hold.
    if (close == Qt::Key_Escape) {
      EXPECT_TRUE(f.ui().subname->isHidden()) << p.title;
      EXPECT_TRUE(f.ui().beatname->isHidden()) << p.title;
      EXPECT_EQ(ctx.report.grpnm, "");
    }
  }
  EXPECT_EQ(f.ui().subname->text(), "NORTH");
  EXPECT_EQ(f.ui().beatname->text(), "BEAT NO.          7");
  EXPECT_EQ(ctx.report.grpnm, "NORTH");
  f.run();
  EXPECT_EQ(s->find("tmp")->reccount(), 0u);  // RAM has no bills; the rows of no sale go
}

TEST_F(itmlist_road, the_ticked_outputs_and_the_refusal_of_both) {
  platform::form f(prog);
  QCheckBox pdf, xls;
  std::vector<std::string> sent;
  output::report_outputs out;
  // Both callbacks just record what they were asked to do, so no window opens and the order of the
  // outputs can be compared.
  out.preview = [&](const platform::report_document&, const std::string&) { sent.push_back("preview"); };
  out.show = [&](const std::string& file) {
    // Keeps the file name without its folder, since the cases compare names alone.
    sent.push_back(std::filesystem::path(file).filename().string());
  };
  table::area& list = sale::create_itemlst(*s);
  using frame::both_ticked;
  struct {
    bool pdf, xls;
    both_ticked both;
    // The expected outputs in order. Nothing ticked gives the preview, one tick gives that file,
    // and two ticks give both files, PDF first, or nothing when both are refused. The workbook is
    // asked for as itemlist.xls but arrives as itemlist.xlsx.
    std::vector<std::string> sent;
  } cases[] = {{false, false, both_ticked::both_files, {"preview"}},
               {true, false, both_ticked::refused, {"itemlist.pdf"}},
               {false, true, both_ticked::refused, {"itemlist.xlsx"}},
               {true, true, both_ticked::both_files, {"itemlist.pdf", "itemlist.xlsx"}},
               {true, true, both_ticked::refused, {}}};
  for (const auto& c : cases) {
    sent.clear();
    // The log is emptied for each case; a refusal left from an earlier one would otherwise be read
    // as this one's.
    msg.clear();
    pdf.setChecked(c.pdf);
    xls.setChecked(c.xls);
    // True for the last case alone. The second and third cases also carry refused, but with a
    // single tick there is nothing to refuse.
    const bool refusal = c.pdf && c.xls && c.both == both_ticked::refused;
    if (refusal) msg.answer(runtime::choice::ok);
    EXPECT_EQ(frame::send_ticked(f, &pdf, &xls, list, out,
                                 {"itemlist", "itemlist.pdf", "itemlist.xls", "Item Wise Sale List",
                                  "itemlist"},
                                 c.both),
              !refusal);
    EXPECT_EQ(sent, c.sent);
    // The log is tested for being empty before back() is called, which is undefined on an empty
    // container. The comparison with refusal also catches a message shown when none was due.
    EXPECT_EQ(!msg.log().empty() && msg.log().back().text == frame::only_one_choice, refusal);
  }
}

TEST_F(itmlist_road, weight_wise_sale_waits_for_a_group_choice) {
  s->close_all();
  sale::billwise_form f(prog, *s, {}, sale::salewgt_member());
  show(f);
  EXPECT_EQ(f.windowTitle(), "Bill Wise Weight-Wise Sale");
  // The casts give the list one element type; the fields are of different widget classes, and a
  // braced list in a range-for cannot deduce a common base.
  for (QWidget* w : {static_cast<QWidget*>(f.ui().party), static_cast<QWidget*>(f.ui().item),
                     static_cast<QWidget*>(f.ui().preview)})
    EXPECT_FALSE(w->isVisible());
  // "Select Group": BETA from "Group Master".
  when_modal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Group Master");
    key(Qt::Key_Down);
    key(Qt::Key_Return);
  });
  f.ui().select_group->setFocus();
  key(Qt::Key_Space);
  EXPECT_TRUE(f.ui().preview->isVisible());
  EXPECT_EQ(f.ui().group_shown->text(), "BETA");
  f.run('P');
  table::area& c = *s->find("billitem");
  // Of the three bills just number 2 sells an item of BETA, so one row remains.
  ASSERT_EQ(c.reccount(), 1u);
  EXPECT_EQ(base::alltrim(c.text("iname")), "WAX");
  f.ui().all_group->setFocus();
  key(Qt::Key_Space);
  EXPECT_EQ(f.ui().group_shown->text(), "ALL GROUP");
  f.run('P');
  // With all groups chosen the same table holds all three bills, so the earlier choice of BETA has
  // been dropped.
  EXPECT_EQ(s->find("billitem")->reccount(), 3u);
}

TEST_F(itmlist_road, a_reopened_item_or_account_list_blanks_its_marks_the_group_list_does_not) {
  s->close_all();
  s->use("actmst", "fill_act").append({{"am_code", value("0101")}, {"am_name", value("RAM")},
                                       {"select", value("Y")}});
  s->close_all();
  // Marks the first row of a table as if an earlier visit to its list had left the mark behind.
  auto mark = [&](const char* t, const char* col) {
    table::area& a = data::open(*s, t);
    a.go_top();
    a.replace(col, value("Y"));
  };
  // Counts the marked rows over the whole table, opened afresh, so what is counted is what the
  // list has stored.
  auto marks = [&](const char* t, const char* col) {
    int n = 0;
    data::open(*s, t).scan([&](table::area& a) { n += base::alltrim(a.text(col)) == "Y"; });
    return n;
  };
  mark("items", "it_sel");
  mark("grp_mst", "grp_yn");
  platform::form f(prog);
  // Queues a handler that closes the next list with Escape. It serves one window, so it is called
  // again before each of the three lists is opened.
  auto leave = [] { when_modal([](QWidget*) { key(Qt::Key_Escape); }); };
  leave();
  msg.answer(runtime::choice::ok);  // "Select Item With Press    ALT+T "
  frame::mark_items(f, *s);
  // Nothing was marked during the visit and it ended with Escape, so the mark was blanked by the
  // opening of the list itself.
  EXPECT_EQ(marks("items", "it_sel"), 0);
  leave();
  frame::mark_parties(f, *s);
  EXPECT_EQ(marks("actmst", "select"), 0);
  leave();
  prog.forms().open(common::names::grplist, &f, std::string());
  // The group list keeps the mark made above, so a caller that needs a clean start cannot count on
  // opening the list for it.
  EXPECT_EQ(marks("grp_mst", "grp_yn"), 1);
}

TEST_F(itmlist_road, the_weight_wise_sale_bar_is_live) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  bool opened = false;
  when_modal([&](QWidget* w) {  // the popup of "A. Item Wise Sale"
    auto* popup = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(popup) << w->metaObject()->className();
    QListWidget* list = popup->list();
    int at = -1;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "Group Wise-Item Wise Wgt.Sale") at = i;
    // Stays at -1 when the bar is not in the popup, and this stops the handler before the row is
    // used as an index.
    ASSERT_GE(at, 0);
    EXPECT_TRUE(list->item(at)->flags() & Qt::ItemIsEnabled);
    when_modal([&](QWidget* f) {
      EXPECT_TRUE(qobject_cast<sale::billwise_form*>(f));
      EXPECT_EQ(f->windowTitle(), "Bill Wise Weight-Wise Sale");
      opened = true;
      key(Qt::Key_Escape);
    });
    list->setCurrentRow(at);
    key(Qt::Key_Return);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(opened);
}

TEST_F(itmlist_road, bill_wise_item_wise_sale_to_pdf_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_R));
  const auto pdf = root / "xlsfile" / "billitem.pdf";
  bool written = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::billwise_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Bill Wise Item Wise Sale Report");
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    // Home puts the cursor at the start of the date field, so the typed date fills it from the
    // first position.
    key(Qt::Key_Home);
    type("02/05/2024");
    key(Qt::Key_Return);
    type("31/12/2024");
    key(Qt::Key_Return);
    key(QKeyCombination(Qt::AltModifier, Qt::Key_D));  // "Export to PDF"
    written = std::filesystem::exists(pdf);
    std::vector<std::string> rows;
    table::area& c = *s->find("billitem");
    for (c.go_top(); !c.eof(); c.skip())
      rows.push_back(c.get("bno").number().str() + " " + base::alltrim(c.text("iname")));
    // The period starts on 2 May, which drops bill 1 for SOAP, dated 1 May; the other two remain
    // in bill order.
    EXPECT_EQ(rows, (std::vector<std::string>{"2 WAX", "3 LAMP"}));
    key(Qt::Key_Escape);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_M));
  EXPECT_TRUE(written);
}

}  // namespace
}  // namespace vemo::salesreports
