// The bill-wise purchase, claim and purchase list reports from the billing
// menu, keys only, through the real windows: a marked supplier's lines to the
// workbook, the claim at one trade discount rate and the group-wise purchase
// list previewed.
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "../../stock/lists/lists_year.h"
#include "base/paths.h"
#include "common/forms/register.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "output/forms/report_road.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "salesreports/analysis/forms/members.h"
#include "salesreports/analysis/forms/ptyndisc.h"
#include "salesreports/analysis/frtrep.h"
#include "salesreports/analysis/puritem.h"
#include "salesreports/sale/forms/billwise.h"
#include "salesreports/sale/forms/itmplist.h"
#include "salesreports/sale/forms/register.h"
#include "startup/billing/forms/invoice.h"
#include "stock/reports/forms/register.h"
#include "support/modal.h"
#include "support/sheet_cells.h"
#include "ui_billwise.h"
#include "ui_itmplist.h"
#include "ui_ptyndisc.h"

namespace vemo::salesreports {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// Sends one key to whatever holds the focus, or to the active modal window when nothing does, then
// runs the pending events so that focus moves and repaints are done before the next key. A failed
// ASSERT_TRUE leaves only this helper, not the test that called it.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
// Asks for the focus widget again at each character, so when a field passes the focus on as it
// fills, the rest of the text lands in the next field. Some widget must already have the focus,
// because there is no fallback to the modal window here.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
QKeyCombination alt(Qt::Key k) { return QKeyCombination(Qt::AltModifier, k); }

// Fixture with two suppliers, two item groups, three purchases and two sale bills, small enough
// that the expected rows can be worked out by hand from the constructor.
class purchase_road : public startup::testing::billing_test {
 protected:
  // The tables are closed first, because the files of the year folder are about to be made anew
  // and widened.
  purchase_road() : billing_test(startup::testing::laid_out_by_hand{}) {
    s->close_all();
    // The purchase tables as the template has them (the menu fixture's have few columns).
    const auto folder = root / "ABC" / "2024";
    vemo::testing::lists_year::make(folder, "purmst");
    vemo::testing::lists_year::make(folder, "purdata");
    // Each table is opened just to see whether it has the column. If it lacks one, the table is
    // closed again before add_column changes its structure. billdata comes up three times, once
    // for each column it may lack.
    for (auto [t, c] : {std::tuple{"actmst", data::column{"select", 'C', 1}},
                        {"items", data::column{"it_sel", 'C', 1}},
                        {"grp_mst", data::column{"grp_yn", 'C', 1}},
                        {"billdata", data::column{"id_tdrt", 'N', 5, 2}},
                        {"billdata", data::column{"id_td", 'N', 10, 2}},
                        {"billdata", data::column{"id_rate", 'N', 10, 2}}})
      if (data::open(*s, t).column(c.name) < 0) {
        s->close_all();
        data::add_column(*s, t, c);
      }
    s->close_all();
    auto& g = s->use("grp_mst", "fill_grp");
    g.append({{"group_code", value("G1")}, {"group_name", value("SOAPS")}});
    g.append({{"group_code", value("G2")}, {"group_name", value("OILS")}});
    auto& it = s->use("items", "fill_items");
    it.append({{"item_code", value("0001")},
               {"item_desc", value("SOAP")},
               {"item_grpcd", value("G1")},
               {"item_grpnm", value("SOAPS")}});
    it.append({{"item_code", value("0002")},
               {"item_desc", value("LAMP OIL")},
               {"item_grpcd", value("G2")},
               {"item_grpnm", value("OILS")}});
    auto& a = s->use("actmst", "fill_act");
    for (auto [c, n] : {std::pair{"0101", "RAM"}, {"0102", "SHYAM"}})
      a.append({{"am_code", value(c)}, {"am_name", value(n)}});
    auto& pm = s->use("purmst", "fill_pm");
    auto& pd = s->use("purdata", "fill_pd");
    // n serves as voucher number, party bill number and day of May. Bill 1 is RAM's, 4 of item
    // 0001 at 10 = 40; bill 2 is SHYAM's, 6 of 0002 = 60; bill 3 is SHYAM's, 2 of 0001 = 20. The
    // tests count on this: SHYAM has two lines, and both groups total 6 pieces (4 + 2 SOAPS, 6
    // OILS).
    int n = 0;
    for (auto [c, item, qty] :
         {std::tuple{"0101", "0001", 4}, {"0102", "0002", 6}, {"0102", "0001", 2}}) {
      ++n;
      pm.append({{"im_vr", value("P")},
                 {"im_num", value(n)},
                 {"im_pno", value(n)},
                 {"im_date", value(base::date(2024, 5, n))},
                 {"im_ccode", value(c)},
                 {"im_net_amt", value(decimal(10 * qty))}});
      pd.append({{"id_vr", value("P")},
                 {"id_num", value(n)},
                 {"id_pno", value(n)},
                 {"id_date", value(base::date(2024, 5, n))},
                 {"id_ccode", value(c)},
                 {"id_icode", value(item)},
                 {"id_qty", value(decimal(qty))},
                 {"id_rate", value(decimal(10))},
                 {"id_amt", value(decimal(10 * qty))}});
    }
    auto& bm = s->use("billmst", "fill_bm");
    auto& bd = s->use("billdata", "fill_bd");
    // Two sales to RAM of one piece at 100 that differ in the discount rate: bill 1 at 10 gives
    // 90, bill 2 at 5 gives 95. With a base of 100 the rate and the discount amount are the same
    // figure, so id_tdrt and id_td hold equal values.
    for (auto [num, rate] : {std::pair{1, 10}, {2, 5}}) {
      bm.append({{"im_vr", value("S")},
                 {"im_num", value(num)},
                 {"im_date", value(base::date(2024, 6, num))},
                 {"im_ccode", value("0101")}});
      bd.append({{"id_vr", value("S")},
                 {"id_num", value(num)},
                 {"id_date", value(base::date(2024, 6, num))},
                 {"id_ccode", value("0101")},
                 {"id_icode", value("0001")},
                 {"id_qty", value(decimal(1))},
                 {"id_rate", value(decimal(100))},
                 {"id_amt", value(decimal(100 - rate))},
                 {"id_tdrt", value(decimal(rate))},
                 {"id_td", value(decimal(rate))}});
    }
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    // The drive root and the layout folder are set through free functions and not held by the
    // fixture, so the destructor has to undo both or they would carry over into the next test of
    // the same process.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    common::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  // Windows go first, while the drive root they were opened under is still set; the base fixture
  // is torn down only after this body.
  ~purchase_road() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  // Runs `press` and tells whether a print preview came up. The handler has to be in place before
  // the key, since the key does not return while the modal preview is open; closing the preview is
  // what lets it return. With no preview, `seen` stays false.
  bool previewed(const std::function<void()>& press) {
    bool seen = false;
    when_modal([&](QWidget* p) {
      EXPECT_TRUE(p->inherits("QPrintPreviewDialog")) << p->metaObject()->className();
      seen = true;
      p->close();
    });
    press();
    return seen;
  }
};

TEST_F(purchase_road, a_marked_suppliers_lines_to_the_workbook_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  const auto xlsx = root / "xlsfile" / "puritem.xlsx";
  // Set inside the handler and checked after the last press, so the test also fails when the form
  // never opens.
  bool written = false;
  // Reads upside down: this handler is only armed here and runs when Alt+Q at the end of the test
  // opens the form. The same order holds in the tests below.
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::billwise_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Bill Wise Item Wise Purchase Report");
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    // Home puts the cursor before the first character, so the date is typed from the front of the
    // field; Return then moves on to the "To" date.
    key(Qt::Key_Home);
    type("01/04/2024");
    key(Qt::Key_Return);
    type("31/03/2025");
    key(Qt::Key_Return);
    // "Party" Selective: the account list by name (RAM, SHYAM); Alt+T on SHYAM.
    bool marked = false;
    // A second handler inside the first: it must be armed before the Space below, which opens the
    // account list and waits for it.
    when_modal([&](QWidget*) {
      key(Qt::Key_Down);
      key(Qt::Key_Down);
      key(alt(Qt::Key_T));
      marked = true;
      key(Qt::Key_Return);
    });
    // The option is focused by code and then chosen with Space, so the choice itself still passes
    // through the key handling of the window.
    f->ui().pty2->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(marked);
    // With the account list gone, the form is made active again, because key() sends to the focus
    // widget and Alt+X must reach this form.
    f->activateWindow();
    QApplication::processEvents();
    key(alt(Qt::Key_X));  // "Export to Xls"
    written = std::filesystem::exists(xlsx);
    std::string cells;
    // Every cell ends in a line break, so "\nRAM\n" matches a cell that holds just RAM and not
    // those letters inside a longer text.
    for (const auto& [cell, v] : vemo::testing::sheet_cells(xlsx)) cells += v + "\n";
    EXPECT_NE(cells.find("SHYAM"), std::string::npos) << cells;
    EXPECT_NE(cells.find("LAMP OIL"), std::string::npos) << cells;
    EXPECT_EQ(cells.find("\nRAM\n"), std::string::npos) << cells;
    // Two records are SHYAM's bills 2 and 3; without the mark, RAM's bill 1 would make it three.
    EXPECT_EQ(s->find("billitem")->reccount(), 2u);
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_Q));
  EXPECT_TRUE(written);
}

TEST_F(purchase_road, the_claim_at_one_trade_discount_rate_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool shown = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::billwise_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Bill Wise Item Wise Claim Report");
    // The claim opens the same form class as the purchase report, so the title and the visible
    // rate box are what tell the two apart.
    EXPECT_TRUE(f->ui().td1->isVisible());
    f->ui().td1->setFocus();
    // Selecting the old content makes the typed 10 replace it instead of being added to it.
    f->ui().td1->selectAll();
    type("10");
    shown = previewed([&] { key(alt(Qt::Key_P)); });
    std::vector<std::string> rows;
    // The cursor is read after the preview has closed but before Escape closes the form that
    // filled it.
    table::area& c = *s->find("billitem");
    for (c.go_top(); !c.eof(); c.skip())
      rows.push_back(c.get("bno").number().str() + "|" + c.get("td").number().str());
    // Only bill 1 has the rate 10; bill 2, at 5, is left out. The amount is not normalized here,
    // so its two decimals show.
    EXPECT_EQ(rows, (std::vector<std::string>{"1|10.00"}));
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_O));
  EXPECT_TRUE(shown);
}

TEST_F(purchase_road, the_group_wise_purchase_list_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  bool shown = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<sale::itmplist_form*>(w);
    ASSERT_TRUE(f) << w->metaObject()->className();
    EXPECT_EQ(f->windowTitle(), "Item Wise Purchase List");
    f->ui().kind2->setFocus();
    key(Qt::Key_Space);  // "Group Wise"
    shown = previewed([&] { key(alt(Qt::Key_P)); });
    std::vector<std::string> rows;
    table::area& c = *s->find("itemlst");
    for (c.go_top(); !c.eof(); c.skip())
      rows.push_back(c.get("srn").number().str() + "|" + base::alltrim(c.text("itemnm")) + "|" +
                     c.get("itemqty").number().normalized().str());
    // Purchases are summed by group: OILS 6 from bill 2, SOAPS 4 + 2 = 6 from bills 1 and 3. The
    // rows follow the name and not the code, as OILS is G2 and SOAPS is G1.
    EXPECT_EQ(rows, (std::vector<std::string>{"1|OILS|6", "2|SOAPS|6"}));
    key(Qt::Key_Escape);
  });
  press(m, alt(Qt::Key_K));
  EXPECT_TRUE(shown);
}

// Each new layout runs over its cursor and prints its rows.
TEST_F(purchase_road, the_layouts_run_over_their_cursors) {
  s->close_all();
  for (const char* t : {"items", "grp_mst", "actmst", "purdata", "purmst", "billdata", "billmst"})
    data::open(*s, t);
  const sale::billwise_request r{base::date(2024, 4, 1), base::date(2025, 3, 31)};
  // Each entry is a function that returns a member description; its program fills the cursor, and
  // its name picks the layout that is run over it.
  for (auto member :
       {&analysis::puritem_member, &analysis::billitmp_member, &analysis::claim2_member,
        &analysis::mrpwise_member, &analysis::ratediff_member}) {
    const sale::billwise_member m = member();
    table::area& c = m.program(*s, r, {});
    const platform::report_document d = output::layout_report(m.name, c, ctx);
    // Must be an ASSERT: the text of page 0 is read next, so there has to be one.
    ASSERT_FALSE(d.pages.empty()) << m.name;
    std::string all;
    for (const std::string& t : d.texts(0)) all += t + "\n";
    // The search is for part of the text, so the group name SOAPS satisfies it as well as the item
    // SOAP.
    EXPECT_NE(all.find("SOAP"), std::string::npos) << m.name << all;
  }
  // The rate difference runs a second time, now called directly, to see that the supplier's name
  // is printed too.
  const platform::report_document d =
      output::layout_report("ratediff", analysis::ratediff_report(*s, r), ctx);
  std::string all;
  for (const std::string& t : d.texts(0)) all += t + "|";
  EXPECT_NE(all.find("SHYAM"), std::string::npos) << all;
  const platform::report_document f =
      output::layout_report("frtrep", analysis::frtrep_report(*s, r.dt, r.dt1), ctx);
  EXPECT_FALSE(f.pages.empty());
  const platform::report_document i =
      output::layout_report("itmplist", sale::itmplist_report(*s, {r.dt, r.dt1}), ctx);
  ASSERT_FALSE(i.pages.empty());
  // Emptied so that text from the rate difference report cannot satisfy the check on the item
  // list.
  all.clear();
  for (const std::string& t : i.texts(0)) all += t + "|";
  EXPECT_NE(all.find("LAMP OIL"), std::string::npos) << all;
}

TEST_F(purchase_road, the_item_wise_sale_bars_open_their_forms) {
  startup::invoice m(prog, b);
  show(m);
  press(m, alt(Qt::Key_R));
  // Captions and titles are compared whole, so the trailing blank after "Group Wise " and the
  // double blank in "Freight  Report" have to stay.
  for (auto [bar, title] :
       {std::pair{"MRP Wise Party-Wise Group Wise ", "MRP WISE ITEM Wise Report"},
        {"Item Wise Party Wise Purc.Rate Diff.", "Party Wise Item Wise Rat Diff"},
        {"Freight Report Party Wise", "Party Wise Freight  Report"}}) {
    bool opened = false;
    when_modal([&](QWidget* w) {  // the popup of "A. Item Wise Sale"
      auto* popup = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(popup) << w->metaObject()->className();
      QListWidget* list = popup->list();
      // Stays -1 when no bar has this caption, which the ASSERT below catches before the index is
      // used.
      int at = -1;
      for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == bar) at = i;
      ASSERT_GE(at, 0) << bar;
      EXPECT_TRUE(list->item(at)->flags() & Qt::ItemIsEnabled) << bar;
      // Armed before Return, because Return on the bar opens the form. Escape closes it again, so
      // the next round starts from the menu.
      when_modal([&](QWidget* f) {
        EXPECT_EQ(f->windowTitle().toStdString(), title);
        opened = true;
        key(Qt::Key_Escape);
      });
      list->setCurrentRow(at);
      key(Qt::Key_Return);
    });
    press(m, alt(Qt::Key_A));
    EXPECT_TRUE(opened) << bar;
  }
}

TEST_F(purchase_road, the_freight_report_warns_of_a_from_outside_the_year) {
  // Built directly, without the menu; the last argument chooses the freight report among those
  // this form serves.
  analysis::ptyndisc_form f(prog, *s, stock::reports::outputs(program_sv),
                            analysis::party_report::frtrep);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Party Wise Freight  Report");
  f.ui().from->setFocus();
  f.ui().from->setText("01/01/2020");
  // The answer is laid in before the key, since the message box comes up while Return is being
  // handled.
  msg.answer(runtime::choice::ok);
  key(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.ui().to);  // a warning: on to "To"
  // The same message follows with another outcome: a "From" outside the year lets the focus go on,
  // a "To" outside it keeps the focus in the field.
  f.ui().to->setText("01/01/2030");
  msg.answer(runtime::choice::ok);
  key(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.ui().to);  // refused
  std::vector<std::string> told;
  for (auto& l : msg.log()) told.push_back(l.text);
  // Comparing the whole log shows that each Return gave exactly one message.
  EXPECT_EQ(told, (std::vector<std::string>{"Date is Out of Financial Year",
                                            "Date is Out of Financial Year"}));
}

}  // namespace
}  // namespace vemo::salesreports
