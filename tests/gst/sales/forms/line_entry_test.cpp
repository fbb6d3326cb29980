// The line cells of the GST sale form: the Qt-free rules and a bill typed with keys.
#include "gst/sales/line_entry.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <map>
#include <QPushButton>
#include <QTest>

#include "common/forms/itemlst.h"
#include "common/names.h"
#include "data/schema/schema.h"
#include "gst/menu/cursors.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_gstinv.h"

namespace vemo::gst {
namespace {

using base::date;
using base::decimal;
using table::value;
using testing::sale_year;

// Exact decimals built from text, so the expected figures below carry no binary rounding error.
decimal d(const char* t) { return decimal::parse(t); }
// Reads the area's current record, so whoever calls this must have placed the record pointer
// first.
decimal n(table::area& a, const char* col) { return a.get(col).number(); }
// The blanks at both ends are cut, so a column's padding never decides a comparison.
std::string t(table::area& a, const char* col) { return base::alltrim(a.get(col).text()); }

TEST(line_entry, unit_short_forms_and_rate_from_mrp) {
  // Blanks and a closing dot are dropped before the lookup, and a text with no short form comes
  // back as typed. "C" and "CS" differ by one letter but give CASE and BOX.
  const std::pair<const char*, const char*> units[] = {
      {"K", "KGS"}, {"DZ.", "DOZ"}, {" B ", "BAG"}, {"C", "CASE"}, {"CS", "BOX"},
      {"PC", "PCS"}, {"T", "TONS"}, {"MTR", "MTR"}, {"", ""}};
  for (const auto& [typed, unit] : units) EXPECT_EQ(unit_of(typed), unit) << typed;
  for (const char* u : {"KGS", "OTH", "FT.", "TONS", "CASE", "BAGS"})
    EXPECT_TRUE(unit_known(u)) << u;
  // The match is exact: "KG" and "kgs" fail although KGS is a unit, so typed text has to pass
  // through unit_of before it is checked here.
  for (const char* u : {"12BA", "", "KG", "kgs"}) EXPECT_FALSE(unit_known(u)) << u;
  EXPECT_EQ(rate_basis(" w"), "W");
  EXPECT_EQ(rate_basis("B"), "B");
  // A refused basis is nullopt and not an empty string, so a caller can tell it from an accepted
  // one. Only a lone B or W passes, after trimming and upper-casing.
  for (const char* b : {"", "X", "BW"}) EXPECT_EQ(rate_basis(b), std::nullopt) << b;
  // An MRP of 112.00 includes 12 % tax, which leaves 100.00 before tax; 10 % off that is 90.00.
  EXPECT_EQ(rate_from_mrp(d("112.00"), d("10"), d("12")), d("90.00"));
  // Without a percentage, or without an MRP as in the next check, there is no rate to work out.
  // The result is nullopt rather than zero, so that the rate already on the line can stay.
  EXPECT_EQ(rate_from_mrp(d("112.00"), d("0"), d("12")), std::nullopt);
  EXPECT_EQ(rate_from_mrp(d("0"), d("10"), d("12")), std::nullopt);
  // Shortcuts are compared whole after trimming: " / " counts, while "+1" does not, even though it
  // begins with one.
  for (const char* s : {"+", "++", "*", "ZZZZ", " / "}) EXPECT_TRUE(code_shortcut(s)) << s;
  EXPECT_FALSE(code_shortcut("+1"));
}

class line_fill : public ::testing::Test {
 protected:
  line_fill() {
    // The item's two sets of tax rates differ (9/9/18 and 6/6/12), so a test can tell which set
    // was used. The two rate columns hold the same 99.99, so lists 1 and 4 can differ only in how
    // they round.
    y.area("items").append({{"item_code", "0012"},
                            {"item_short", "PEN"},
                            {"item_desc", "BLUE PEN"},
                            {"hsn", "9608"},
                            {"item_mrp", d("120")},
                            {"item_rate", d("99.99")},
                            {"item_rate5", d("99.99")},
                            {"item_grpcd", "G001"},
                            {"item_size", "0"},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"igst", d("18")},
                            {"osgst", d("6")},
                            {"ocgst", d("6")},
                            {"oigst", d("12")}});
    y.area("items").append({{"item_code", "0100"}, {"item_desc", "INK"}});
    // No rows are added here, so a fill finds no agreed rate or discount until a test appends one.
    y.area("pt_it_rt");
    lines = &create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    // fill_line writes into the current record of the bill lines, so a blank one has to stand
    // ready.
    lines->append_blank();
  }
  // Leaves the record pointer of the item master on the item found, which is the record fill_line
  // then copies from. Each fill below calls it anew for that reason.
  table::area& item(const char* typed) {
    table::area& items = y.area("items");
    EXPECT_TRUE(find_item(items, typed)) << typed;
    return items;
  }
  sale_year y{"gst_line_fill"};
  // Points at the area that create_tmpbill returns; the fixture does not own it.
  table::area* lines = nullptr;
};

// The lookup first tries the short code, then the typed text padded with zeros to four places:
// "12" becomes "0012" and "100" becomes "0100". Names are not searched, so "BLUEP" finds nothing.
TEST_F(line_fill, finds_by_short_code_then_padded_code) {
  table::area& items = y.area("items");
  struct {
    const char* typed;
    const char* code;  // nullptr: the pick list decides
  } cases[] = {{"PEN", "0012"}, {" PEN ", "0012"}, {"12", "0012"}, {"100", "0100"},
               {"0012", "0012"}, {"13", nullptr},   {"BLUEP", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    const auto at = find_item(items, c.typed);
    EXPECT_EQ(at.has_value(), c.code != nullptr) << c.typed;
    if (at && c.code) {
      EXPECT_EQ(t(items, "item_code"), c.code) << c.typed;
    }
  }
  // Unlike find_item this goes by the beginning of the name, so "IN" lands on INK. It only moves
  // the record pointer, to where a pick list should start.
  position_for_pick(items, "IN");
  EXPECT_EQ(t(items, "item_desc"), "INK");
}

TEST_F(line_fill, a_new_item_brings_its_pesticide_details) {
  table::area& items = item("PEN");
  // A negative index means the column is missing, and then the copying below would have nothing to
  // work on.
  ASSERT_GE(items.column("item_crop"), 0);
  items.replace({{"item_crop", "PADDY"}, {"item_dise", "LEAF BLAST AND NECK ROT DISEASE"}});
  line_env e;
  e.dt = date(2025, 9, 22);
  e.pesticide = true;
  // tmpicode is still blank, so the item counts as new to the line and its details are copied. The
  // first 20 characters of the disease end in the blank after NECK, which t() trims away.
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(t(*lines, "id_crop"), "PADDY");
  EXPECT_EQ(t(*lines, "id_dise"), "LEAF BLAST AND NECK") << "cut to the line's 20 characters";
  // tmpicode holds the code the line was confirmed with. When it equals the item being filled, the
  // line keeps its own values, so WHEAT survives although the master says PADDY.
  lines->replace({{"tmpicode", "0012"}, {"id_crop", "WHEAT"}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(t(*lines, "id_crop"), "WHEAT") << "the same item keeps what was typed";
}

TEST_F(line_fill, rates_of_the_date_and_split_of_the_sale_type) {
  // The item's earlier rates hold up to 21/09/2025 and its present ones from the 22nd. "S" splits
  // the tax into SGST and CGST, "C" and "O" put it in IGST. Own account takes the g_ rates
  // instead, except that igst_yn "E" still takes the item's 18. igst_yn "N" gives no tax, and
  // neither does kind "B" with "S".
  struct {
    date dt;
    const char* kind;
    const char* sc;
    const char* igst_yn;
    bool own;
    const char *sgst, *cgst, *igst;
  } cases[] = {
      {date(2025, 9, 21), "G", "S", "Y", false, "6", "6", "0"},
      {date(2025, 9, 22), "G", "S", "Y", false, "9", "9", "0"},
      {date(2025, 9, 22), "G", "C", "Y", false, "0", "0", "18"},
      {date(2025, 9, 21), "G", "C", "Y", false, "0", "0", "12"},
      {date(2025, 9, 22), "G", "S", "Y", true, "2.5", "2.5", "0"},
      {date(2025, 9, 22), "B", "S", "Y", false, "0", "0", "0"},
      {date(2025, 9, 22), "B", "O", "Y", false, "0", "0", "18"},
      {date(2025, 9, 22), "P", "O", "N", false, "0", "0", "0"},
      {date(2025, 9, 22), "P", "O", "E", true, "0", "0", "18"},
      {date(2025, 9, 22), "P", "O", "Y", true, "0", "0", "5"},
  };
  // The same line is filled each time, so a zero must really be written: the third case has to
  // clear the 9 and 9 left by the second. This works because fill_line does not set tmpicode, and
  // the item stays new on each round.
  for (const auto& c : cases) {
    line_env e;
    e.dt = c.dt;
    e.kind = c.kind;
    e.sc = c.sc;
    e.igst_yn = c.igst_yn;
    e.own_account = c.own;
    e.g_sgst = e.g_cgst = d("2.5");
    e.g_igst = d("5");
    fill_line(*y.s, *lines, item("PEN"), e);
    EXPECT_EQ(n(*lines, "id_sgstrt"), d(c.sgst)) << c.dt.dmy() << c.kind << c.sc << c.igst_yn;
    EXPECT_EQ(n(*lines, "id_cgstrt"), d(c.cgst)) << c.dt.dmy() << c.kind << c.sc;
    EXPECT_EQ(n(*lines, "id_igstrt"), d(c.igst)) << c.dt.dmy() << c.kind << c.sc << c.igst_yn;
  }
  EXPECT_EQ(t(*lines, "id_icode"), "0012");
  EXPECT_EQ(t(*lines, "id_iname"), "BLUE PEN");
  EXPECT_EQ(t(*lines, "id_hsn"), "9608");
  EXPECT_EQ(t(y.area("items"), "item_size"), "");  // "0" blanked in the master
}

TEST_F(line_fill, rate_lists_party_rates_and_group_discount) {
  line_env e;
  e.dt = date(2025, 9, 22);
  e.sc = "S";
  e.pcode = "0100";
  // 10 % off 99.99 is 89.991; list 4 rounds it to 89.99 while list 1 keeps the third decimal. List
  // 0 gives the MRP of 120. The order matters at the end: list 9 shows 120 only because the case
  // before it left that on the line.
  struct {
    int lst;
    const char* lstdisc;
    const char* rate;
  } lists[] = {{4, "10", "89.99"}, {1, "10", "89.991"}, {1, "0", "99.99"}, {0, "0", "120"},
               {9, "0", "120"}};  // an unknown list leaves the rate
  for (const auto& l : lists) {
    e.lst = l.lst;
    e.lstdisc = d(l.lstdisc);
    fill_line(*y.s, *lines, item("PEN"), e);
    EXPECT_EQ(n(*lines, "id_rate"), d(l.rate)) << l.lst << " " << l.lstdisc;
  }
  // A confirmed line keeps its rate and quantity when its item is taken again.
  lines->replace({{"tmpicode", "0012"}, {"id_qty", d("3")}, {"id_rate", d("50")}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("50"));
  EXPECT_EQ(n(*lines, "id_qty"), d("3"));
  // With the mark blanked the item is new again, so the fills below may replace the rate of 50.
  lines->replace("tmpicode", value(""));

  // The party's row: its rate, else the group discount.
  e.lst = 1;
  e.lstdisc = d("0");
  table::area& pt = y.area("pt_it_rt");
  // A row with a group and no item code carries the group's discount; the row after it is for the
  // one item and is looked at first.
  pt.append({{"code", "0100"}, {"it_grpcd", "G001"}, {"it_gpdisc", d("7")}});
  pt.append({{"code", "0100"}, {"it_code", "0012"}, {"it_rate", d("0")}, {"it_disc", d("0")}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("99.99"));  // rate 0 keeps the list's rate
  EXPECT_EQ(n(*lines, "id_disc"), d("7"));      // discount 0 falls back to the group's
  // The fill may have moved the record pointer, and replace writes to the current record. The
  // item's row was appended last, so the bottom is the right one.
  pt.go_bottom();
  pt.replace({{"it_rate", d("80")}, {"it_disc", d("4")}});
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("80"));
  EXPECT_EQ(n(*lines, "id_disc"), d("4"));

  // `kostel`: the rows are the agent's, found by the party's agent code.
  pt.append({{"code", "A001"}, {"it_code", "0012"}, {"it_rate", d("75")}, {"it_disc", d("2")}});
  e.kostel = true;
  e.agcode = "A001";
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("75"));
  EXPECT_EQ(n(*lines, "id_disc"), d("2"));
  // The party's own row with rate 80 is still there; getting 99.99 from the list shows that it is
  // not used as a fallback in this mode.
  e.agcode = "";  // a party without an agent has no agreed rate
  fill_line(*y.s, *lines, item("PEN"), e);
  EXPECT_EQ(n(*lines, "id_rate"), d("99.99"));
}

// The arguments are the quantity wanted and the stock. Only a quantity above the stock is refused:
// 6 against 5 is, 5 against 5 is not. A zero quantity passes even when the stock is already at -2.
TEST(line_entry, negative_stock_refused_only_while_adding) {
  line_env e;
  e.org_stk = true;
  e.stk_neg = false;
  e.adding = true;
  EXPECT_TRUE(stock_refused(e, d("6"), d("5")));
  EXPECT_FALSE(stock_refused(e, d("5"), d("5")));
  EXPECT_FALSE(stock_refused(e, d("0"), d("-2")));
  e.adding = false;
  EXPECT_FALSE(stock_refused(e, d("6"), d("5")));
  e.adding = true;
  e.stk_neg = true;
  EXPECT_FALSE(stock_refused(e, d("6"), d("5")));
}

// --- the form, driven by keys

class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    // Answers queued by a test are used up first; a box with none left gets the first button of
    // its set, so an unexpected question does not stall the key-driven run.
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

class line_keys : public ::testing::Test {
 protected:
  line_keys() {
    // Qt needs its application object before the first widget is created.
    platform::application::ensure();
    y.ctx.company.org_stk = "Y";
    // Together with org_stk this turns on the refusal of negative stock; the two col_ settings
    // concern the MRP and discount cells that the tests walk through.
    y.printset({{"stk_neg", "N"}, {"col_mrp", "Y"}, {"col_disc", "Y"}});
    y.account("0100", "LOCAL DEALER", {{"am_state", "Punjab"}});
    y.sale_type("GS", "G", "S");
    table::area& items = y.area("items");
    // The stock of 5 is what makes a quantity of 9 too much later on. No unit is given, so the
    // unit cell of this item starts out empty.
    items.append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}, {"item_rate", d("100")},
                  {"item_mrp", d("112")}, {"item_cls", d("5")}, {"sgst", d("9")},
                  {"cgst", d("9")}, {"osgst", d("6")}, {"ocgst", d("6")}});
    items.append({{"item_code", "0020"}, {"item_short", "INK20"}, {"item_desc", "RED INK"},
                  {"item_rate", d("10.50")}, {"item_cls", d("100")}, {"sgst", d("2.5")},
                  {"cgst", d("2.5")}, {"osgst", d("2.5")}, {"ocgst", d("2.5")}});
    // The MRP, the P.F. of 10 and the 12 % tax lead to a rate of 90, well away from the item_rate
    // of 40, so a test sees which of the two was used.
    items.append({{"item_code", "0030"}, {"item_desc", "GREEN BOOK"}, {"item_rate", d("40")},
                  {"item_mrp", d("112")}, {"item_pf", d("10")}, {"item_cls", d("100")},
                  {"sgst", d("6")}, {"cgst", d("6")}, {"osgst", d("6")}, {"ocgst", d("6")}});
    // The Code cell's pick list is opened through the program's form registry under this name, so
    // it has to be registered before any key is typed.
    prog.forms().add_form(common::names::itemlst, [this](platform::program& p,
                                                         const std::string& text) {
      return new common::itemlst(p, *y.s, text);
    });
  }
  // The form uses the program and the session, which are members and are destroyed after this body
  // has run, so it must be deleted here. Deleting a null f does nothing.
  ~line_keys() override {
    delete f;
    vemo::testing::close_top_levels();
  }

  // Opens the form in add mode with its header filled in, ready for the grid. The index order and
  // the temporary bill come before the form is constructed. The date passed in decides which tax
  // rates the lines get.
  gstinv& open_added(const char* dt) {
    data::set_order(y.area("billmst"), "imvrnum");
    create_tmpbill(*y.s, sale_layout::tax_invoice);
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
    y.ctx.doc.showdet = 1;
    f = new gstinv(prog, *y.s, 0);
    f->show();
    f->activateWindow();
    // Key presses go to the focused widget, and there is none to rely on until the window is
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    // The clock is fixed before add() runs, so a new bill does not depend on the day the test is
    // run.
    f->set_clock([] { return gstinv::clock_now{10, 0, date(2024, 8, 15)}; });
    f->add();
    QTest::qWait(0);
    f->ui().dt->setText(dt);
    f->ui().sltype->setText("GS");
    f->ui().pcode->setText("0100");
    f->ui().lst->setText("1");
    return *f;
  }
  int column_of(int number) {
    // grid_positions lists column numbers in the order they stand on screen, so the index of a
    // number is its place in the grid. A number not in the list gives the list's size, which is no
    // valid column.
    return static_cast<int>(std::find(grid_positions.begin(), grid_positions.end(), number) -
                            grid_positions.begin());
  }
  // Puts the grid's cursor on a cell, as the user's arrows would.
  void at(int row, int number) {
    auto* g = f->ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(g->model()->index(row, column_of(number)));
  }
  void key(QKeyCombination k) {
    // The target is looked up at each press, because the focus moves between the grid, a cell's
    // editor and a list.
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
  }
  // Types into the cell being edited (or starts editing the current one), then Enter.
  // An empty unit opens the unit list, which Esc leaves.
  void cell(const QString& text) {
    // Enter on an empty unit opens a modal list that does not return until it is left, so the Esc
    // has to be arranged before the key is pressed.
    if (current() == 8 && text.isEmpty() && unit_at(f->ui().grid->currentIndex().row()).empty())
      vemo::testing::when_modal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    // The first character opens the cell's editor, which then takes the focus. Asking for the
    // focus widget again for each character sends the rest to the editor and not to the grid.
    for (QChar c : text) {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f->ui().grid;
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
    // Lets queued events finish, so that the current cell read afterwards is the one Enter led to.
    QCoreApplication::processEvents();
  }
  std::string unit_at(int grid_row) {
    // Moves the record pointer of the bill lines to the given grid row, counted from 0. A row that
    // does not exist gives an empty unit.
    return f->lines()->go(grid_row) ? t(f->lines()->area(), "id_unit") : std::string();
  }
  // The grid column number of the current cell.
  int current() {
    return grid_positions[static_cast<size_t>(f->ui().grid->currentIndex().column())];
  }
  // Enter through the cells up to column `number`.
  void until(int number) {
    // The limit of 20 ends the walk when a cell refuses to let go. The assertion then fails but
    // leaves only this helper, so the calling test goes on.
    for (int guard = 0; guard < 20 && current() != number; ++guard) cell("");
    ASSERT_EQ(current(), number);
  }
  // A line from its Code cell to its rate cell: each cell takes the text given
  // for its column number (none: as it stands).
  void line(std::map<int, QString> typed) {
    for (int guard = 0; guard < 20; ++guard) {
      // The column is read before typing, since Enter moves the cursor on. Finishing column 9, the
      // rate, ends the line.
      const int n = current();
      cell(typed.count(n) ? typed[n] : QString());
      if (n == 9) return;
    }
    ADD_FAILURE() << "no rate cell";
  }
  table::area& tmp() { return *y.s->find("tmpbill"); }
  // Records count from 1 and grid rows from 0, so grid row 0 is row(1). The result is the area
  // itself, not a copy: another call moves what an earlier reference reads.
  table::area& row(uint32_t r) {
    tmp().go(r);
    return tmp();
  }

  // prog is built from y.ctx and msg, so both must be declared before it; members are destroyed in
  // reverse, which takes prog down first.
  sale_year y{"gst_line_keys"};
  answering msg;
  platform::program prog{y.ctx, msg};
  gstinv* f = nullptr;
};

TEST_F(line_keys, a_bill_typed_by_code_and_pick_list) {
  open_added("22/09/2025");
  at(0, 2);
  line({{2, "12"}, {7, "2"}});  // "12" finds "0012"
  // Leaving the rate cell of the last line adds a blank one, so there is one typed line and one
  // waiting.
  EXPECT_EQ(tmp().reccount(), 2u);
  EXPECT_EQ(f->ui().grid->currentIndex().row(), 1);
  EXPECT_EQ(f->ui().grid->currentIndex().column(), column_of(2));
  line({{2, "INK20"}, {7, "4"}, {8, "K"}});  // by short code
  // "GREEN" is neither a short code nor a code, so the item list opens during the call below. Its
  // Enter must be arranged beforehand.
  vemo::testing::when_modal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Return); });
  line({{2, "GREEN"}, {7, "1"}});  // by the pick list
  EXPECT_EQ(tmp().reccount(), 4u);  // one blank line after the last rate

  // Amounts are quantity times rate, such as 4 x 10.50 = 42. tmpicode equals the code because each
  // of these lines was completed down to its rate.
  struct {
    uint32_t r;
    const char *code, *name, *qty, *rate, *sgst, *amt, *unit;
  } want[] = {{1, "0012", "BLUE PEN", "2", "100", "9", "200", ""},
              {2, "0020", "RED INK", "4", "10.50", "2.5", "42", "KGS"},
              {3, "0030", "GREEN BOOK", "1", "90", "6", "90", ""}};  // rate from MRP less P.F.
  for (const auto& w : want) {
    table::area& l = row(w.r);
    EXPECT_EQ(t(l, "id_icode"), w.code) << w.r;
    EXPECT_EQ(t(l, "id_iname"), w.name) << w.r;
    EXPECT_EQ(t(l, "tmpicode"), w.code) << w.r;
    EXPECT_EQ(n(l, "id_qty"), d(w.qty)) << w.r;
    EXPECT_EQ(n(l, "id_rate"), d(w.rate)) << w.r;
    EXPECT_EQ(n(l, "id_sgstrt"), d(w.sgst)) << w.r;
    EXPECT_EQ(n(l, "id_amt"), d(w.amt)) << w.r;
    EXPECT_EQ(t(l, "id_unit"), w.unit) << w.r;
  }
  // The totals: 200.00 + 42.00 + 90.00 taxable; SGST and CGST each 18.00 + 1.05 + 5.40.
  EXPECT_EQ(f->ui().amt->text(), "332.00");
  EXPECT_EQ(f->ui().taxable->text(), "332.00");
  EXPECT_EQ(f->ui().tsgst->text(), "24.45");
  EXPECT_EQ(f->ui().tcgst->text(), "24.45");
  EXPECT_EQ(f->ui().sale->text(), "332.00");
  EXPECT_EQ(f->ui().tax->text(), "48.90");
  // 332.00 taxable and 48.90 tax make 380.90. The text is parsed first, so the comparison is by
  // value and not by the way the field prints it.
  EXPECT_EQ(decimal::parse(f->ui().netamt->text().toStdString()), d("380.90"));
}

TEST_F(line_keys, esc_on_the_item_list_leaves_the_line_as_it_was) {
  open_added("22/09/2025");
  at(0, 2);
  line({{2, "12"}, {7, "2"}});
  ASSERT_EQ(f->ui().grid->currentIndex().row(), 1);
  for (const char* typed : {"GREEN", ""}) {  // a text no item has, and an empty Code
    vemo::testing::when_modal([](QWidget* list) {
      QWidget* to = list->focusWidget() ? list->focusWidget() : list;
      // Moving the highlight first matters: it shows that an item merely passed over in the list
      // does not reach the line.
      QTest::keyClick(to, Qt::Key_Down);  // the highlight moved, then left
      QTest::keyClick(to, Qt::Key_Escape);
    });
    cell(typed);
    EXPECT_EQ(t(row(2), "id_icode"), "") << typed;
    EXPECT_EQ(t(row(2), "id_iname"), "") << typed;
    EXPECT_EQ(current(), 2) << typed << ": the Code cell keeps the cursor";
    EXPECT_EQ(tmp().reccount(), 2u) << typed;
  }
  EXPECT_EQ(t(row(1), "id_icode"), "0012") << "the line before untouched";
}

// Two items under one bar code: Esc on their list takes neither (the line as
// it was, the cursor on Code); Enter takes the highlighted one.
TEST_F(line_keys, esc_on_the_same_bar_code_list_takes_no_item) {
  y.printset({{"multibar", "Y"}});
  table::area& items = y.area("items");
  for (const char* code : {"0040", "0041"})
    items.append({{"item_code", code}, {"item_short", "BAR7"},
                  {"item_desc", std::string("SHIRT ") + code}, {"item_rate", d("50")},
                  {"item_cls", d("100")}});
  open_added("22/09/2025");
  at(0, 2);
  // Esc comes first, while the line is still empty. Down moves from 0040 to 0041, so the Enter
  // round must yield 0041 and not the first match.
  for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
    vemo::testing::down_then(leave);
    cell("BAR7");
    if (leave == Qt::Key_Escape) {
      EXPECT_EQ(t(row(1), "id_icode"), "");
      EXPECT_EQ(t(row(1), "id_iname"), "");
      EXPECT_EQ(current(), 2) << "the Code cell keeps the cursor";
    } else {
      EXPECT_EQ(t(row(1), "id_icode"), "0041");
    }
  }
}

TEST_F(line_keys, itemval_shows_the_value_of_the_line) {
  y.printset({{"item_tot", "Y"}});
  open_added("22/09/2025");
  at(0, 2);
  line({{2, "12"}, {7, "2"}});  // 2 BLUE PEN at 100.00, 9 % SGST and CGST
  // 2 x 100.00 is 200.00, and 18 % tax adds 36.00.
  EXPECT_EQ(f->ui().itemval->text().trimmed(), "236.00");
  EXPECT_FALSE(f->ui().itemval->isHidden());
}

TEST_F(line_keys, enter_on_an_empty_code_opens_the_item_list) {
  open_added("22/09/2025");
  at(0, 2);
  // Set inside the handler, so the test fails if no list was opened at all, and not just if no
  // item was taken.
  bool listed = false;
  vemo::testing::when_modal([&](QWidget* list) {
    listed = true;
    QTest::keyClick(list, Qt::Key_Return);  // the first item by name
  });
  cell("");
  EXPECT_TRUE(listed);
  EXPECT_FALSE(t(row(1), "id_icode").empty());
  EXPECT_NE(current(), 2);  // on past the Code cell with the item taken
}

TEST_F(line_keys, earlier_rates_mrp_pf_and_the_rate_list) {
  open_added("21/09/2025");
  at(0, 2);
  line({{2, "12"}, {7, "1"}});
  EXPECT_EQ(n(row(1), "id_sgstrt"), d("6"));  // the earlier rates up to 21/09/2025
  // P.F. 10 % on MRP 112.00 with GST 12 %: rate 90.00 when the MRP cell is left.
  cell("30");
  // Item 30 has been taken by its code; the cells before the MRP are passed as they stand.
  until(5);
  cell("112");
  EXPECT_EQ(n(row(2), "id_rate"), d("90"));
  until(7);
  cell("1");
  until(9);
  // A rate of -1 opens the rate list; "M.R.P.-----" takes the MRP.
  vemo::testing::when_modal([](QWidget* list) {
    QWidget* to = list->focusWidget() ? list->focusWidget() : list;
    // Four steps down from the top reach the MRP entry, so the count depends on the order of that
    // list.
    for (int i = 0; i < 4; ++i) QTest::keyClick(to, Qt::Key_Down);
    QTest::keyClick(to, Qt::Key_Return);
  });
  cell("-1");
  EXPECT_EQ(n(row(2), "id_rate"), d("112"));
  EXPECT_EQ(tmp().reccount(), 3u);
}

TEST_F(line_keys, negative_stock_refused_in_add_not_in_modify) {
  open_added("22/09/2025");
  at(0, 2);
  cell("12");
  until(7);
  cell("9");  // above the stock of 5
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{negative_stock});
  // The refused 9 must not reach the line, whose quantity stays at zero.
  EXPECT_EQ(n(row(1), "id_qty"), d("0"));
  EXPECT_EQ(f->ui().grid->currentIndex().column(), column_of(7));  // the cell keeps the focus

  // A stored bill with the same line, modified: no refusal.
  y.bill("G", 1, date(2024, 8, 15), {{"im_ccode", "0100"}, {"im_sltype", "GS"}});
  y.area("billdata").append({{"id_vr", "G"}, {"id_sr", " "}, {"id_num", value(1LL)},
                             {"id_icode", "0012"}, {"id_qty", d("1")}});
  delete f;
  // The fixture's destructor deletes f as well, so it must not keep pointing at the deleted form.
  f = nullptr;
  data::set_order(y.area("billmst"), "imvrnum");
  create_tmpbill(*y.s, sale_layout::tax_invoice);
  f = new gstinv(prog, *y.s, 1);
  f->show();
  f->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(f));
  f->modify();
  // Without modify mode the missing refusal below would prove nothing.
  ASSERT_EQ(f->bill().addmod, 2);
  at(0, 7);
  cell("9");
  EXPECT_EQ(n(row(1), "id_qty"), d("9"));
  // The one alert is the earlier one from add mode; taking 9 here raised no second.
  EXPECT_EQ(msg.alerts().size(), 1u);
}

TEST_F(line_keys, the_unit_cell_takes_short_forms_and_the_list) {
  // The Down counts are places in the unit list: BAG stands first, KGS 19 further on and PCS 28. A
  // unit added or moved in that list shifts them.
  struct {
    const char* typed;
    int list_downs;  // -1: no list; else Down presses before Enter in the list
    const char* unit;
    const char* rate;
  } cases[] = {
      {"K", -1, "KGS", "100"},   {"dz.", -1, "DOZ", "100"},  {"", 0, "BAG", "100"},
      {"", 19, "KGS", "100"},    {"12BA", 28, "PCS", "100"}, {"C", -1, "CASE", "80"},
      {"NOS", -1, "NOS", "100"},
  };
  table::area& items = y.area("items");
  ASSERT_TRUE(find_item(items, "12"));
  // This rate belongs to the unit CASE: typing "C" turns the rate into 80, while the other units
  // keep 100.
  items.replace({{"item_rate2", d("80")}});
  open_added("22/09/2025");
  at(0, 2);
  for (const auto& c : cases) {
    const int r = f->ui().grid->currentIndex().row();
    cell("12");
    until(8);
    QString title;
    if (c.list_downs >= 0)
      vemo::testing::when_modal([&](QWidget* list) {
        title = list->windowTitle();
        QWidget* to = list->focusWidget() ? list->focusWidget() : list;
        for (int i = 0; i < c.list_downs; ++i) QTest::keyClick(to, Qt::Key_Down);
        QTest::keyClick(to, Qt::Key_Return);
      });
    // The keys are sent here and not through cell(), which for an empty unit would arrange its own
    // Esc and so interfere with the choice made in the list.
    for (QChar ch : QString(c.typed))
      QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : f->ui().grid,
                       QString(ch));
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    if (c.list_downs >= 0) {
      EXPECT_EQ(title.toStdString(), unit_list_title) << c.typed;
    }
    EXPECT_EQ(unit_at(r), c.unit) << c.typed;
    until(9);
    cell("");
    // Each case fills a line of its own; r is the grid row noted before typing, so its record is r
    // + 1.
    EXPECT_EQ(n(row(static_cast<uint32_t>(r + 1)), "id_rate"), d(c.rate)) << c.typed;
  }
  // A unit off the list with the list left keeps the cell.
  cell("12");
  until(8);
  vemo::testing::when_modal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
  cell("12BA");
  EXPECT_EQ(current(), 8) << "a unit off the list is refused";
  key(Qt::Key_Escape);
}

TEST_F(line_keys, oil_mode_takes_bags_or_weight_as_the_rate_basis) {
  y.printset({{"oil", "Y"}});
  open_added("22/09/2025");
  at(0, 2);
  cell("12");
  until(4);
  cell("15");  // packing (weight of a tin)
  // In this mode column 5 takes the rate basis, where the other tests type the MRP.
  until(5);
  cell("X");
  EXPECT_EQ(current(), 5) << "refused";
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().text, bag_or_weight);
  // The editor keeps "X": it is cleared and the basis typed.
  QWidget* ed = QApplication::focusWidget();
  ASSERT_NE(ed, nullptr);
  // A refused text stays in the editor, so a "w" typed straight after it would make "Xw", which is
  // no basis either.
  QTest::keyClick(ed, Qt::Key_Backspace);
  cell("w");
  EXPECT_EQ(t(row(1), "id_bw"), "W");
}

TEST_F(line_keys, the_gst_cell_drops_the_disc_of_an_item_not_discountable) {
  table::area& items = y.area("items");
  ASSERT_TRUE(find_item(items, "12"));
  // The party's discount of 5 is still copied when the item is taken; the item's "N" takes effect
  // only when the cursor moves on from column 5.
  items.replace({{"item_disyn", "N"}});
  y.area("pt_it_rt").append({{"code", "0100"}, {"it_code", "0012"}, {"it_disc", d("5")}});
  open_added("22/09/2025");
  at(0, 2);
  cell("12");
  EXPECT_EQ(n(row(1), "id_disc"), d("5")) << "the party's discount on the item";
  until(5);
  EXPECT_EQ(n(row(1), "id_disc"), d("5"));
  cell("");
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(n(row(1), "id_disc"), d("0")) << "passing GST%";
  cell("2");
  until(9);
  cell("");
  // 2 x 100 with nothing taken off, so the dropped discount does not come back when the rate cell
  // is left.
  EXPECT_EQ(n(row(1), "id_amt"), d("200"));
}

}  // namespace
}  // namespace vemo::gst
