// The billing column screen, the commodity forms and the VAT-era setups, driven
// offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "setup/columns.h"
#include "setup/commodities.h"
#include "setup/forms/billset.h"
#include "setup/forms/commodities.h"
#include "setup/forms/invsetup.h"
#include "setup/forms/vatsetup.h"
#include "setup/gstsetup.h"
#include "setup/names.h"
#include "setup/sale_type.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_addcomm.h"
#include "ui_billset.h"
#include "ui_commlst.h"
#include "ui_invsetup.h"
#include "ui_vatsetup.h"

namespace vemo::setup {
namespace {

using base::decimal;
using runtime::choice;
using table::value;
using vemo::testing::when_modal;

// Reads a column of the current record without its padding. The caller has to place the record
// pointer first.
std::string trimmed(table::area& a, const char* c) { return base::alltrim(a.get(c).text()); }

// Picks line `n` of the next choice list (or leaves it with Esc for -1).
void pick_line(int n, const char* title = nullptr) {
  // This only arms the handler and returns at once, so it must be called before the step that
  // opens the list. Both values are captured by copy, because the handler runs after this function
  // has returned.
  when_modal([n, title](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    if (title) {
      EXPECT_EQ(list->windowTitle(), title);
    }
    if (n < 0) return QTest::keyClick(list->list(), Qt::Key_Escape);
    list->list()->setCurrentRow(n);
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
}

// Fixture for the screens in this group, built on in-memory tables instead of a copied year. It
// makes a small chart of accounts, a print row, three commodities under two trades and a stamp
// row. The derived fixtures add the VAT tables they need, and since a base constructor runs first,
// their rows can refer to these accounts and commodities.
class vat_setups_test : public vemo::testing::harness {
 protected:
  vat_setups_test() : harness("vemo_vat_setups") {
    table::structure a;
    a.add("am_code", 'C', 4);
    a.add("am_name", 'C', 40);
    table::area& act = ses.create_cursor("actmst", a);
    // Two orders on the same table, one by code and one by name, so accounts can be looked up
    // either way.
    act.add_order({"act_code", "am_code"});
    act.add_order({"act_name", "am_name"});
    act.append({{"am_code", value("0020")}, {"am_name", value("ROUND OFF")}});
    act.append({{"am_code", value("0030")}, {"am_name", value("VAT PAYABLE")}});
    act.append({{"am_code", value("0040")}, {"am_name", value("SALES 5%")}});
    act.append({{"am_code", value("0041")}, {"am_name", value("PURCHASE 5%")}});

    table::structure p;
    // The columns are built from the form's own switch list, so a switch added there gets its
    // column here too. The names that follow are the ones outside that list.
    for (const column_switch& w : column_switches()) p.add(std::string(w.column), 'C', 1);
    for (const char* c : {"tcs", "tcstxb", "chl_prn", "books", "excise", "sertax", "addl_tax"})
      p.add(c, 'C', 1);
    p.add("chlrtlist", 'N', 1);
    for (const char* c : {"dollar", "pound", "euro"}) p.add(c, 'N', 8, 2);
    // Columns not named here stay blank. The row mixes a Y, a value that is neither Y nor N, and
    // blanks, and it pairs tcs N with a base of W to show that the base is dropped when the switch
    // is off.
    ses.create_cursor("printset", p).append({{"col_size", value("Y")},
                                             {"col_tax", value("X")},
                                             {"hsnlock", value("Y")},
                                             {"multibar", value("Y")},
                                             {"tcs", value("N")},
                                             {"tcstxb", value("W")},
                                             {"chl_prn", value("F")},
                                             {"dollar", value(decimal::parse("83.25"))}});

    table::structure t;
    t.add("comm_code", 'C', 6);
    t.add("comm_name", 'C', 50);
    t.add("trad_code", 'C', 6);
    t.add("trad_name", 'C', 50);
    table::area& trade = ses.create_cursor("trade", t);
    // The codes are text and stand out of order. 12 is the highest as a number, though 7 would
    // sort last as text, which matters when the next code is worked out. Trade 1 occurs twice, so
    // a list of trades has to merge it.
    const char* rows[][4] = {{"7", "RICE", "1", "FOOD GRAINS"},
                             {"12", "CEMENT", "2", "BUILDING"},
                             {"3", "WHEAT", "1", "FOOD GRAINS"}};
    for (auto& r : rows)
      trade.append({{"comm_code", value(r[0])},
                    {"comm_name", value(r[1])},
                    {"trad_code", value(r[2])},
                    {"trad_name", value(r[3])}});
    table::structure st;
    st.add("srch_comm", 'C', 1);
    // One blank row is enough: the search order is written into it when the user changes the
    // order.
    ses.create_cursor("stamp", st).append_blank();
  }
  table::area& ps() { return *ses.find("printset"); }
  table::area& trade() { return *ses.find("trade"); }
};

// --- billing column screen

TEST_F(vat_setups_test, billset_opens_the_switches_and_saves_y_or_n) {
  billset f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "Billing Column Setup");
  // A fixed count, so a switch added to or dropped from the list is noticed here.
  ASSERT_EQ(column_switches().size(), 43u);
  EXPECT_TRUE(f.box("col_size")->isChecked());
  EXPECT_FALSE(f.box("col_tax")->isChecked()) << "a value other than Y opens unticked";
  EXPECT_TRUE(f.box("hsnlock")->isChecked());
  EXPECT_TRUE(f.box("multibar")->isChecked());
  EXPECT_EQ(f.ui().tcstxb->text(), "") << "TCS N: the base opens empty";
  // isVisibleTo() tells whether the field would show if its form did. The form is never shown in
  // this test, so isVisible() would be false for any field.
  EXPECT_FALSE(f.ui().dollar->isVisibleTo(&f)) << "no book trade";
  f.save();
  ps().go_top();
  // The five answers in a row: Y stays Y, the X in col_tax becomes N, the blank col_disc becomes
  // N, and the last two stay Y. After a save a switch holds Y or N, whatever it held before.
  EXPECT_EQ(trimmed(ps(), "col_size") + trimmed(ps(), "col_tax") + trimmed(ps(), "col_disc") +
                trimmed(ps(), "hsnlock") + trimmed(ps(), "multibar"),
            "YNNYY");
  EXPECT_EQ(trimmed(ps(), "tcstxb"), "") << "saved blank";
  // The rate is not on screen, so the save must leave the stored 83.25 alone and not write an
  // empty field over it.
  EXPECT_EQ(ps().get("dollar").number(), decimal::parse("83.25")) << "hidden, kept";
}

TEST_F(vat_setups_test, billset_refuses_and_picks_the_challan_rate_list) {
  billset f(prog, ses);
  show(f);
  auto& u = f.ui();
  struct refusal {
    QLineEdit* field;
    const char* text;
    const char* message;
  } refusals[] = {{u.tcs, "Q", " Y or N"}, {u.chl_prn, "X", " F-Full Page or H-Half Page"}};
  for (const refusal& r : refusals) {
    r.field->setText(r.text);
    msg.answer(choice::ok);
    EXPECT_FALSE(f.valid(r.field, Qt::Key_Return)) << r.text;
    EXPECT_EQ(msg.log().back().text, r.message);
  }
  // Unlike the two refusals above, this message is advice: it is shown, yet valid() returns true
  // and the field can be left with Q in it.
  u.tcstxb->setText("Q");
  msg.answer(choice::ok);
  EXPECT_TRUE(f.valid(u.tcstxb, Qt::Key_Return)) << "the base hint accepts";
  EXPECT_EQ(msg.log().back().text, "T for Sale Valie W for With Tax");
  u.chlrtlist->setText("0");
  pick_line(6, challan_rate_title);
  EXPECT_TRUE(f.valid(u.chlrtlist, Qt::Key_Return));
  EXPECT_EQ(u.chlrtlist->text(), "7") << "--- NONE -- stores 7";
  u.chlrtlist->setText("0");
  pick_line(-1);
  EXPECT_TRUE(f.valid(u.chlrtlist, Qt::Key_Return));
  EXPECT_EQ(u.chlrtlist->text(), "0") << "Esc keeps 0";
}

// --- commodities

TEST_F(vat_setups_test, commodity_codes_are_the_highest_plus_one_and_six_digits_at_most) {
  // The highest code is found by number: 7, 12 and 3 give 12 + 1 = 13. The question mark turns a
  // missing result into a plain mismatch instead of an exception.
  EXPECT_EQ(next_commodity_code(trade()).value_or("?"), "13");
  table::structure t;
  t.add("comm_code", 'C', 6);
  table::area& empty = ses.create_cursor("trade2", t);
  // An empty table has no highest code, so numbering starts at 1.
  EXPECT_EQ(next_commodity_code(empty).value_or("?"), "1");
  empty.append({{"comm_code", value("999999")}});
  // 999999 + 1 would need seven digits and the column holds six, so no code is given at all.
  EXPECT_FALSE(next_commodity_code(empty));
  // The flags mark rows that already have a code. The walk starts at row 3, takes it, and goes up
  // through 2 and 1 until it meets the filled row 0, which is not included.
  EXPECT_EQ(fill_up_rows(3, {true, false, false, false}), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(fill_up_rows(1, {true, false}), (std::vector<int>{1}));
}

TEST_F(vat_setups_test, the_pick_list_seeks_by_name_and_keeps_its_order) {
  // The pick list works on tmpcomm, a table made from trade, so this has to succeed before the
  // form is built.
  ASSERT_TRUE(make_tmpcomm(ses));
  ctx.year.srch_comm = "C";
  // By commodity the order is CEMENT, RICE, WHEAT. No name begins with S, and the first one after
  // it is WHEAT.
  commlst f(prog, ses, "S");
  show(f);
  table::area& tmp = *ses.find("tmpcomm");
  EXPECT_TRUE(f.ui().by_commodity->isChecked());
  EXPECT_EQ(trimmed(tmp, "comm_name"), "WHEAT") << "the first name at or after the start text";
  f.kp('R');
  EXPECT_EQ(trimmed(tmp, "comm_name"), "RICE");
  f.kp('Z');
  EXPECT_EQ(trimmed(tmp, "comm_name"), "WHEAT") << "no name begins so: the last row";
  f.rk();
  f.rk();
  EXPECT_EQ(trimmed(tmp, "comm_name"), "CEMENT") << "an empty text: the first row";
  // The click changes the order in two places: the running year's globals for this session and the
  // stamp row for the next one.
  f.ui().by_trade->click();
  EXPECT_EQ(ctx.year.srch_comm, "T");
  ses.find("stamp")->go_top();
  EXPECT_EQ(trimmed(*ses.find("stamp"), "srch_comm"), "T") << "kept for the next start";
  f.kp('F');
  EXPECT_EQ(trimmed(tmp, "trad_name"), "FOOD GRAINS");
  f.leave();
  // The caller reads the choice from the record tmpcomm is left on, so leaving without a choice
  // moves the table past its last row.
  EXPECT_TRUE(tmp.eof()) << "Exit hands no row, whichever is highlighted";
}

TEST_F(vat_setups_test, addcomm_adds_renames_and_refuses_empty_text) {
  addcomm f(prog, ses);
  show(f);
  auto& u = f.ui();
  EXPECT_FALSE(u.comm_name->isEnabled());
  // Starts a new entry. Until then the name field is disabled, as the check above shows.
  f.add();
  // Queued before pick_trade() opens the list. The three commodities give two lines, since FOOD
  // GRAINS is listed once.
  pick_line(1, "Trade List");  // FOOD GRAINS after BUILDING
  f.pick_trade();
  EXPECT_EQ(u.trad_code->text() + "|" + u.trad_name->text(), "1|FOOD GRAINS");
  // The trade is chosen but the commodity name is still empty, so the save stops with a message
  // and the count stays at three.
  msg.answer(choice::ok);
  f.save();
  EXPECT_EQ(msg.log().back().text, empty_text);
  EXPECT_EQ(trade().reccount(), 3u);
  u.comm_name->setText("MAIZE");
  f.save();
  ASSERT_EQ(trade().reccount(), 4u);
  // The new commodity is appended as record 4. Its code is 12 + 1 = 13, and the trade code comes
  // from the line picked earlier.
  trade().go(4);
  EXPECT_EQ(trimmed(trade(), "comm_code") + "|" + trimmed(trade(), "comm_name") + "|" +
                trimmed(trade(), "trad_code"),
            "13|MAIZE|1");
  EXPECT_FALSE(u.comm_name->isEnabled()) << "back to idle";
  // The row is found by its code, 12. Both names are replaced, while the trade code stays 2, so
  // the link to the trade is kept.
  EXPECT_TRUE(rename_commodity(trade(), "12", "BUILDING MATERIAL", "CEMENT OPC"));
  trade().go(2);
  EXPECT_EQ(trimmed(trade(), "trad_name") + "|" + trimmed(trade(), "trad_code"),
            "BUILDING MATERIAL|2");
  // An unknown code returns false.
  EXPECT_FALSE(rename_commodity(trade(), "99", "X", "Y"));
}

TEST_F(vat_setups_test, a_commodity_added_from_the_list_is_listed_at_once) {
  ASSERT_TRUE(make_tmpcomm(ses));
  // Stands in for a user adding a commodity in the master screen: the row is in trade by the time
  // the form appears, and the handler below then just closes it with Esc.
  prog.forms().add_form(names::addcomm, [this](platform::program&) {
    add_commodity(trade(), "2", "BUILDING", "BRICKS");
    return new addcomm(prog, ses);
  });
  commlst f(prog, ses, "");
  show(f);
  when_modal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  f.open_master();
  // The list was built from three rows and has to be filled again when the master closes, which
  // gives 3 + 1 = 4.
  EXPECT_EQ(ses.find("tmpcomm")->reccount(), 4u);
}

TEST_F(vat_setups_test, commlink_fills_upwards_on_00_and_stores_tab_as_typed) {
  table::structure it;
  it.add("item_code", 'C', 6);
  it.add("item_desc", 'C', 40);
  it.add("item_grpnm", 'C', 20);
  it.add("item_grpcd", 'C', 4);
  it.add("item_comcd", 'C', 6);
  it.add("item_comnm", 'C', 50);
  table::area& items = ses.create_cursor("items", it);
  // The form shows the items by name, so the row numbers used below follow this order and not the
  // order of the appends.
  items.add_order({"item_desc", "item_desc"});
  for (const char* d : {"BASMATI", "SONA", "KOLAM", "a placeholder", "CHAKKI ATTA"})
    items.append({{"item_code", value(d).text().substr(0, 3)}, {"item_desc", value(d)}});
  commlink f(prog, ses);
  // By name: BASMATI, CHAKKI ATTA, KOLAM, SONA; the placeholder is left out.
  ASSERT_EQ(f.rows().rowCount(), 4);
  // Mimics the grid: the column's check runs first and is told the leaving key, then the text is
  // stored. The key matters, since Return looks the code up and Tab does not.
  auto edit = [&](int row, const QString& text, Qt::Key key) {
    f.rows().column(3).valid(row, text, key);
    return f.rows().setData(f.rows().index(row, 3), text, Qt::EditRole);
  };
  ASSERT_TRUE(edit(0, "7", Qt::Key_Return));
  // 00 is a command, not a code. Starting from row 3 it goes up to row 0, the nearest one with a
  // code, and copies 7 and RICE into rows 3, 2 and 1.
  ASSERT_TRUE(edit(3, "00", Qt::Key_Return));
  std::string got;
  for (int r = 0; r < 4; ++r)
    got += f.rows().text(r, "item_comcd").trimmed().toStdString() + "/" +
           f.rows().text(r, "item_comnm").trimmed().toStdString() + " ";
  EXPECT_EQ(got, "7/RICE 7/RICE 7/RICE 7/RICE ") << "00 fills the run of items above";
  // Commodity 12 is CEMENT, so the RICE that stays beside it shows that Tab made no lookup.
  ASSERT_TRUE(edit(1, "12", Qt::Key_Tab));
  EXPECT_EQ(f.rows().text(1, "item_comcd").trimmed() + "/" + f.rows().text(1, "item_comnm").trimmed(),
            "12/RICE")
      << "Tab stores the code as typed and keeps the name";
}

TEST_F(vat_setups_test, no_trade_table_says_so) {
  // Without its source table the pick list cannot be built, and make_tmpcomm() reports that by
  // returning false.
  ses.close("trade");
  EXPECT_FALSE(make_tmpcomm(ses));
}

// --- VAT tax row grid

class vat_grid_test : public vat_setups_test {
 protected:
  // Adds a VAT tax table with one sale row, one purchase row and one GST row, which the grid must
  // leave out. The two VAT rows share tax account 0030, and the purchase row has no group, so both
  // warnings given on leaving have something to report.
  vat_grid_test() {
    table::structure v;
    for (const char* c : {"ac_code", "vat_code", "sur_ac", "ex_ac", "edu_ac", "sh_ac"})
      v.add(c, 'C', 4);
    for (const char* c : {"ac_name", "vat_acname", "sur_nm", "group", "vat_cmnm"})
      v.add(c, 'C', 45);
    v.add("type", 'C', 4);
    v.add("group_code", 'C', 3);
    v.add("vat_cmcd", 'C', 6);
    v.add("form", 'C', 10);
    for (const char* c :
         {"vatgst1", "info", "tax_incl", "ro_vat", "ro_sur", "com_info", "ex_info"})
      v.add(c, 'C', 1);
    v.add("vat_rate", 'N', 5, 2);
    v.add("sur_per", 'N', 5, 2);
    table::area& vat = ses.create_cursor("vatsetup", v);
    vat.append({{"ac_code", value("0040")},
                {"ac_name", value("SALES 5%")},
                {"type", value("Sale")},
                {"vatgst1", value("V")},
                {"vat_code", value("0030")},
                {"group", value("Taxable Sale (State)")},
                {"group_code", value("STX")}});
    vat.append({{"ac_code", value("0041")},
                {"ac_name", value("PURCHASE 5%")},
                {"type", value("Purc")},
                {"vatgst1", value("V")},
                {"vat_code", value("0030")}});
    vat.append({{"ac_code", value("0099")}, {"type", value("Sale")}, {"vatgst1", value("G")}});
  }
  table::area& vat() { return *ses.find("vatsetup"); }
  // Does what the grid does for a finished cell: the form checks the text first, and a refusal
  // returns false with nothing stored. Callers must have switched editing on.
  bool edit(vatsetup& f, int row, int column, const QString& text, Qt::Key key = Qt::Key_Return) {
    if (!f.valid(f.rows().column(column).field, text, key)) return false;
    return f.rows().setData(f.rows().index(row, column), text, Qt::EditRole);
  }
};

TEST_F(vat_grid_test, views_lines_and_the_edit_switch) {
  vatsetup f(prog, ses);
  EXPECT_EQ(f.windowTitle(), "vatsetup");
  EXPECT_EQ(f.rows().rowCount(), 2) << "the GST row is left out";
  EXPECT_EQ(f.ui().line1->text(), "A/c      SALES 5%");
  EXPECT_EQ(f.ui().line6->text(), "Commodity Code ");
  // A flag test by bits: before set_editing() the cells can be looked at but not changed.
  EXPECT_FALSE(f.rows().flags(f.rows().index(0, 0)) & Qt::ItemIsEditable);
  f.set_view(vat_view::purc);
  EXPECT_EQ(f.rows().rowCount(), 1);
  f.set_editing(true);
  EXPECT_TRUE(f.rows().flags(f.rows().index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(f.rows().flags(f.rows().index(0, 1)) & Qt::ItemIsEditable) << "names are looked up";
  f.add_new();
  EXPECT_EQ(f.rows().rowCount(), 1) << "a new row has no type and stays out of the Purc view";
  // The two VAT rows and the new one without a type make three. The GST row stays out of this view
  // too.
  f.set_view(vat_view::all);
  EXPECT_EQ(f.rows().rowCount(), 3);
}

TEST_F(vat_grid_test, cells_refuse_normalise_and_look_up) {
  vatsetup f(prog, ses);
  // Needed first, since the cells are read-only until editing is switched on.
  f.set_editing(true);
  // Columns: 2 Type, 4 Tax A/c, 9 Group, 10 Info, 12 Form, 15 Comm.Code.
  msg.answer(choice::ok);
  EXPECT_FALSE(edit(f, 0, 2, "X"));
  EXPECT_EQ(msg.log().back().text, enter_s_or_p);
  msg.answer(choice::ok);
  EXPECT_FALSE(edit(f, 0, 10, "Q"));
  EXPECT_EQ(msg.log().back().text, enter_y_or_n_cell);
  // One small letter is enough: s is stored as the full word Sale, as p would be for the purchase
  // side.
  ASSERT_TRUE(edit(f, 0, 2, "s"));
  // The record is selected again before each read, so the check does not depend on where the edit
  // left the table. Grid row 0 is record 1.
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "type"), "Sale");
  ASSERT_TRUE(edit(f, 0, 10, "y"));
  ASSERT_TRUE(edit(f, 0, 12, "c"));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "info") + trimmed(vat(), "form"), "YC");
  // Emptying the code passes without a lookup, so the name is not touched by it.
  ASSERT_TRUE(edit(f, 0, 4, ""));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "vat_code") + "|" + trimmed(vat(), "vat_acname"), "|")
      << "emptying an account cell leaves the name as it was (blank here)";
  ASSERT_TRUE(edit(f, 0, 4, "0030"));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "vat_acname"), "VAT PAYABLE");
  // Return looks the code up in trade and stores the name CEMENT beside it.
  ASSERT_TRUE(edit(f, 0, 15, "12"));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "vat_cmcd") + "|" + trimmed(vat(), "vat_cmnm"), "12|CEMENT");
  // Commodity 3 is WHEAT, so the CEMENT that remains shows that the lookup was skipped.
  ASSERT_TRUE(edit(f, 0, 15, "3", Qt::Key_Tab));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "vat_cmcd") + "|" + trimmed(vat(), "vat_cmnm"), "3|CEMENT")
      << "Tab stores the code as typed and keeps the name";
  // An emptied group opens the sale categories; Esc empties both.
  pick_line(2, "Sale Category");
  ASSERT_TRUE(edit(f, 0, 9, ""));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "group") + "|" + trimmed(vat(), "group_code"),
            "Taxable Sale (State)|STX");
  // The cell is emptied again, but this time the list is left with Esc, so nothing replaces the
  // old group and its code STX goes as well.
  pick_line(-1, "Sale Category");
  ASSERT_TRUE(edit(f, 0, 9, ""));
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "group_code"), "");
}

// The grid's keys: Right and Enter move on from a cell that cannot be edited,
// the first key typed on a cell reached by Tab types there, and Enter on an
// empty Group opens its categories whether Tab or Shift+Tab reached it.
TEST_F(vat_grid_test, keys_move_type_and_open_the_group_list_however_a_cell_is_reached) {
  vatsetup f(prog, ses);
  show(f);
  f.set_editing(true);
  platform::grid& g = *f.ui().list;
  auto at = [&] { return std::pair{g.currentIndex().row(), g.currentIndex().column()}; };
  // Puts the grid in a known state before a key is tried. An editor still open is left with Esc,
  // so its text is not stored, and the focus goes back to the grid before the cell is made
  // current.
  auto from = [&](int row, int column) {
    if (QWidget* w = f.focusWidget(); w && w != &g) QTest::keyClick(w, Qt::Key_Escape);
    g.setFocus();
    g.setCurrentIndex(f.rows().index(row, column));
  };
  // Columns: 1 A/c Name and 8 Sur_name read-only, 2 Type, 7 Sur_ac, 9 Group, 10 Info.
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(k);
    from(0, 1);
    press(f, k);
    EXPECT_EQ(at(), std::pair(0, 2));
  }
  // Tab from the Code's editor, whose store looks the account up: the grid
  // keeps the keys, and Tab on into Type takes the first key typed.
  from(0, 0);
  // Opens the cell's editor, which then holds the focus; that is why the text is typed into the
  // focus widget and not into the grid.
  g.edit(f.rows().index(0, 0));
  QTest::keyClicks(f.focusWidget(), "0040");
  press(f, Qt::Key_Tab);
  EXPECT_EQ(at(), std::pair(0, 1));
  // If the lookup in the store took the focus away, the next Tab would not reach the grid and the
  // typed P would be lost.
  EXPECT_EQ(f.focusWidget(), &g);
  press(f, Qt::Key_Tab);
  EXPECT_EQ(at(), std::pair(0, 2));
  // No editor is open here. The grid gets the key, opens the Type editor and has to pass P on as
  // its first letter.
  QTest::keyClicks(f.focusWidget(), "P");
  press(f, Qt::Key_Return);
  vat().go(1);
  EXPECT_EQ(trimmed(vat(), "type"), "Purc") << "the key after Tab typed the type";
  // Group is column 9, reached from 8 by Tab and from 10 by Shift+Tab. Row 1 is the purchase row,
  // whose group is empty.
  for (auto [column, k] : {std::pair{8, Qt::Key_Tab}, {10, Qt::Key_Backtab}}) {
    SCOPED_TRACE(k);
    from(1, column);
    press(f, k);
    ASSERT_EQ(at(), std::pair(1, 9));
    // Stays false if no dialog comes up or if it is of another kind, so the check after Return
    // catches both cases.
    bool listed = false;
    when_modal([&](QWidget* w) {
      listed = qobject_cast<platform::choice_list*>(w) != nullptr;
      QTest::keyClick(w, Qt::Key_Escape);
    });
    press(f, Qt::Key_Return);
    EXPECT_TRUE(listed) << "Enter on the empty Group";
  }
}

TEST_F(vat_grid_test, leaving_cleans_up_and_warns_of_shared_tax_accounts) {
  vatsetup f(prog, ses);
  f.set_editing(true);
  f.add_new();  // no account: deleted on leaving the All view
  std::vector<std::string> seen;
  // One answer for each of the three messages expected; they have to be queued before leave()
  // raises them.
  msg.answer(choice::ok);
  msg.answer(choice::ok);
  msg.answer(choice::ok);
  f.leave();
  for (const auto& m : msg.log()) seen.push_back(m.text);
  // The order is part of the check. The empty group comes first, and only for the purchase row, as
  // the sale row has one. Then both rows are named, because each points to tax account 0030.
  EXPECT_EQ(seen, (std::vector<std::string>{"Group Empty for PURCHASE 5%",
                                            " Wrong Tax A/c Link With (SALES 5%)",
                                            " Wrong Tax A/c Link With (PURCHASE 5%)"}));
  // The scan counts what is left with no filter set: the two VAT rows and the GST row. The row
  // added without an account must not be among them.
  size_t live = 0;
  vat().clear_filter();
  vat().scan([&](table::area&) { ++live; });
  EXPECT_EQ(live, 3u) << "the blank row is gone, the filter removed";
}

// --- VAT sale types

class vat_types_test : public vat_setups_test {
 protected:
  // Adds the sale type table with one GST type ahead of two VAT types. The form should show the
  // VAT ones alone, so the GST row serves to test the edges of browsing, of the duplicate check
  // and of deletion.
  vat_types_test() {
    table::structure t;
    t.add("sl_code", 'C', 3);
    t.add("sl_name", 'C', 40);
    for (const char* c : {"vatgst", "inv_vr", "round_inv", "round_tax", "pack_tax", "incl_tax",
                          "ot_info", "pack_list", "sl_form", "inclexcise"})
      t.add(c, 'C', 1);
    for (const char* c : {"sale_ac", "tax_code", "sur_ac", "r_code", "d_code", "packing", "postage",
                          "ex_code", "cs_code", "sh_code", "sb_ac", "kr_code", "tcs_code", "reb_ac",
                          "claim_ac"})
      t.add(c, 'C', 4);
    for (const char* c : {"sale_nm", "tax_nm", "sur_nm", "ro_nm", "fr_nm", "pk_nm", "po_nm", "ex_nm",
                          "cs_nm", "sh_nm", "sb_acnm", "kr_name", "tcs_nm", "reb_nm", "claim_nm",
                          "prn_tax", "sur_prn", "ro_prn", "foc_prn", "pck_prn", "post_prn",
                          "inv_rem"})
      t.add(c, 'C', 35);
    for (const char* c : {"tax_rt", "sur_per", "ex_rt", "cs_rt", "sh_rt", "sb_rt", "kr_cess",
                          "st_abate", "tcs_per"})
      t.add(c, 'N', 5, 2);
    t.add("b_copies", 'N', 1);
    table::area& inv = ses.create_cursor("invsetup", t);
    inv.append({{"sl_code", value("GTX")}, {"vatgst", value("G")}, {"sl_name", value("GST")}});
    inv.append({{"sl_code", value("V05")}, {"vatgst", value("V")}, {"sl_name", value("VAT 5")}});
    inv.append({{"sl_code", value("V12")}, {"vatgst", value("V")}, {"sl_name", value("VAT 12")}});
  }
  table::area& inv() { return *ses.find("invsetup"); }
};

TEST_F(vat_types_test, browses_checks_and_saves_vat_types) {
  ps().go_top();
  // Set before the form is built, because these switches decide which fields are shown on it.
  ps().replace({{"excise", value("N")}, {"sertax", value("N")}, {"tcs", value("N")}});
  invsetup f(prog, ses);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(u.sl_code->text(), "V12") << "the last VAT type";
  f.next();
  EXPECT_EQ(u.sl_code->text(), "V12");
  // Called twice: the first goes from V12 to V05, and the second must not step on to the GST type
  // stored before it.
  f.prior();
  f.prior();
  EXPECT_EQ(u.sl_code->text(), "V05") << "Prior stops at the first VAT type";
  EXPECT_FALSE(u.cs_rt->isVisibleTo(&f)) << "excise and service tax both N";
  EXPECT_FALSE(u.tcs_per->isVisibleTo(&f));
  f.add();
  // What a new type starts with: no tax included, no other information, no tax on packing, both
  // roundings on and three bill copies.
  EXPECT_EQ(u.incl_tax->text() + u.ot_info->text() + u.pack_tax->text() + u.round_inv->text() +
                u.round_tax->text() + u.b_copies->text(),
            "NNNYY3");
  // Each bad text is tried with Return, which must refuse it with its message, and then with Esc,
  // which must let it go.
  struct refusal {
    QLineEdit* field;
    const char* text;
    const char* message;
  } refusals[] = {
      {u.inv_vr, "G", "USE FOR V-VAT Sale ,R-Retail,B-ALL,S-Service,C-Counter,E-Export"},
      {u.sl_code, "", "Enter Sale Type Code"},
      {u.sl_code, "V05", sale_type_exists},
      {u.sl_name, "", "Enter Sale Description"},
      {u.inclexcise, "Q", "Y-Incl Excise Rate"}};
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.message);
    r.field->setText(r.text);
    msg.answer(choice::ok);
    EXPECT_FALSE(f.valid(r.field, Qt::Key_Return));
    EXPECT_EQ(msg.log().back().text, r.message);
    EXPECT_TRUE(f.valid(r.field, Qt::Key_Escape));
  }
  // Codes have to be unique among the VAT types alone, so the GST type's code can be used here
  // although V05 was refused.
  u.sl_code->setText("GTX");
  EXPECT_TRUE(f.valid(u.sl_code, Qt::Key_Return)) << "a GST type's code is free";
  // A text that is no account code, the list closed without a choice: the field
  // keeps it and the focus, and nothing is taken for the account.
  u.sale_ac->setText("SALE");
  u.sale_nm->clear();
  EXPECT_FALSE(f.valid(u.sale_ac, Qt::Key_Return));
  EXPECT_EQ(u.sale_ac->text() + "|" + u.sale_nm->text(), "SALE|");
  u.sl_name->setText("VAT ON GOODS");
  // A rate of 0 means no tax, so an account and a caption left from before must not be saved with
  // it.
  u.tax_rt->setText("0");
  u.tax_code->setText("0030");
  u.prn_tax->setText("VAT");
  EXPECT_TRUE(f.valid(u.tax_rt, Qt::Key_Return));
  EXPECT_EQ(u.tax_code->text() + u.prn_tax->text(), "") << "rate 0 clears account and caption";
  // One caption is typed in advance and the other left empty, to show that an account lookup fills
  // just the empty one.
  u.ro_prn->setText("ROUND");
  u.r_code->setText("0020");
  u.d_code->setText("0020");
  EXPECT_TRUE(f.valid(u.r_code, Qt::Key_Return));
  EXPECT_TRUE(f.valid(u.d_code, Qt::Key_Return));
  EXPECT_EQ(u.ro_nm->text() + "|" + u.ro_prn->text() + "|" + u.foc_prn->text(),
            "ROUND OFF|ROUND|Add Freight")
      << "a typed caption stays; an empty one takes its default";
  ASSERT_TRUE(f.save());
  // Three types were there, so the new one is record 4. The form marks it V by itself, and
  // round_tax keeps the Y it got from add().
  inv().go(4);
  EXPECT_EQ(trimmed(inv(), "sl_code") + trimmed(inv(), "vatgst") + trimmed(inv(), "round_tax"),
            "GTXVY");
}

TEST_F(vat_types_test, modify_refuses_another_vat_types_code_and_delete_the_last_empties) {
  invsetup f(prog, ses);
  show(f);
  pick_line(0, "Invoice Type ");
  f.modify();
  auto& u = f.ui();
  ASSERT_EQ(u.sl_code->text(), "V05");
  // V12 belongs to the other VAT type, so taking it here would leave two types with one code.
  u.sl_code->setText("V12");
  msg.answer(choice::ok);
  EXPECT_FALSE(f.valid(u.sl_code, Qt::Key_Return)) << "Modify checks the code as Add does";
  // The save checks the code again and raises its own message, so it needs an answer of its own.
  msg.answer(choice::ok);
  EXPECT_FALSE(f.save());
  // Drops the edit, so the type to be deleted is still V05 as stored.
  f.cancel();
  // Deleting asks first, and yes is queued for it. The form then moves to the VAT type that is
  // left.
  msg.answer(choice::yes);
  f.remove();
  EXPECT_EQ(u.sl_code->text(), "V12");
  msg.answer(choice::yes);
  f.remove();
  EXPECT_EQ(u.sl_code->text(), "") << "deleting the only VAT type leaves empty fields";
  f.leave();
  // The count covers what the current filter lets through. Both VAT types are deleted, so seeing
  // one record means the GST type has become visible again.
  EXPECT_EQ(inv().count_visible(), 1u) << "Exit lifts the filter: the GST type";
}

}  // namespace
}  // namespace vemo::setup
