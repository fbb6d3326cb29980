/*
 * Drives the table tool by its numeric codes, changes a table's structure directly, and picks a
 * row from the version list. Code 1 puts a table in use, 2 browses it, 3 is for its structure and
 * 4 goes to the last row. The codes share state through the session and `ctx.upkeep`, where `fl`
 * names the file in use and `ord` the order to open it by, so code 1 has to succeed before the
 * others find a table.
 */
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include "billing_fixture.h"
#include "startup/billing/billwork.h"
#include "startup/tools/forms/tabtool.h"
#include "startup/tools/forms/verlist.h"

namespace vemo::startup {
namespace {

class tabtool_test : public testing::billing_test {
 protected:
  // Only the code and the table name travel as arguments. The order is read from `ctx.upkeep.ord`,
  // which has to be set before code 1.
  void tool(int code, const std::string& name = {}) {
    prog.forms().open(names::foxhelp, nullptr, {code, name});
  }
};

TEST_F(tabtool_test, use_browse_structure_and_last_row) {
  // Nothing in use yet.
  tool(2);
  tool(3);
  tool(4);
  // Codes 2, 3 and 4 each give one alert and go no further.
  EXPECT_EQ(msg.alerts(), std::vector<std::string>(3, "No Data base in Used "));
  msg.clear();

  // Names that are not plain table names, or found nowhere, are not opened.
  for (const char* n : {"nosuch", "../company", "actmst.dbf", "*", ""}) {
    tool(1, n);
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{"File Not Found"}) << n;
    // A refused name leaves no file in use, which is why code 2 after the loop still reports none.
    EXPECT_EQ(ctx.upkeep.fl, "");
    msg.clear();
  }
  tool(2);
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"No Data base in Used "});
  msg.clear();

  {
    table::area& g = s->use("grp_mst");
    // The names are not in alphabetical order, so the first row tells the orders apart: OILS as
    // stored, BISCUITS by `group_name`. SOAPS is last in both.
    for (const char* n : {"OILS", "BISCUITS", "SOAPS"}) g.append({{"group_name", n}});
    s->close_all();
  }
  ctx.upkeep.ord = "";
  tool(1, "  grp_mst ");
  EXPECT_EQ(ctx.upkeep.fl, "grp_mst.dbf");
  table::area& g = s->select("grp_mst");
  EXPECT_TRUE(g.data().exclusive());
  EXPECT_EQ(g.current_order(), nullptr);
  EXPECT_EQ(base::rtrim(g.get("group_name").text()), "OILS");  // stored order

  ctx.upkeep.ord = "group_name";
  tool(1, "grp_mst");
  EXPECT_EQ(s->select("grp_mst").current_order()->name(), "group_name");
  tool(4);
  EXPECT_EQ(base::rtrim(s->select("grp_mst").get("group_name").text()), "SOAPS");

  // Browse waits for its window; Esc closes it at once.
  prog.keyboard(QKeyCombination(Qt::Key_Escape));
  tool(2);
  EXPECT_TRUE(msg.alerts().empty());

  // An order that is no tag of the table leaves no table of the tool open.
  ctx.upkeep.ord = "nosuchtag";
  EXPECT_THROW(tool(1, "grp_mst"), table::table_error);
  // A failed order must also close the table again, not leave it open in stored order.
  EXPECT_FALSE(s->used("grp_mst"));

  // Once a form has closed all tables the tool has none.
  ctx.upkeep.ord = "";
  tool(1, "grp_mst");
  // The tables are closed without the tool taking part, so it has to ask the session again instead
  // of relying on its last code 1.
  s->close_all();
  tool(4);
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"No Data base in Used "});
}

TEST_F(tabtool_test, only_the_administrator_uses_it) {
  ctx.user.user_name = "CLERK";
  tool(1, "grp_mst");
  EXPECT_EQ(msg.alerts(),
            std::vector<std::string>{"Only the ADMINISTRATOR may use the table tool"});
  // The user is checked before any table is opened, so the refusal leaves nothing in use.
  EXPECT_FALSE(s->used("grp_mst"));
}

TEST_F(tabtool_test, structure_changes_keep_the_rows) {
  make("abcd", {{"code", 'C', 4}, {"name", 'C', 10}, {"amt", 'N', 8, 2}, {"old", 'C', 3}});
  {
    table::area& a = s->use("abcd");
    a.append(
        {{"code", "0001"}, {"name", "RAMA"}, {"amt", base::decimal::parse("12.50")}, {"old", "x"}});
    s->close_all();
  }
  table::area& a = s->use("abcd", {}, true);
  // apply_structure works on the table file itself, so the area's data is cast to that type and
  // checked before use.
  auto* t = dynamic_cast<table::table_file*>(&a.data());
  ASSERT_NE(t, nullptr);
  // One entry per column, each remembering the column it came from. That is how a renamed column
  // keeps its data.
  auto rows = columns_of(*t);
  ASSERT_EQ(rows.size(), 4u);
  rows[1].name = "party";  // rename
  rows[1].len = 20;        // and widen
  rows[2].dec = 3;         // change the decimals
  // An empty new name drops the column. In the next line an empty first field marks a column with
  // no source.
  rows[3].name = "";       // remove
  rows.push_back({"", "city", 'C', 15, 0});
  apply_structure(*t, rows);
  // Closed and opened again, so the checks below read the stored table and not the area used for
  // the change.
  s->close_all();
  table::area& b2 = s->use("abcd");
  b2.go_top();
  EXPECT_EQ(b2.layout().size(), 4u);
  EXPECT_EQ(b2.layout().width("party"), 20);
  // A width of 0 means that the layout has no such column.
  EXPECT_EQ(b2.layout().width("old"), 0);
  EXPECT_EQ(b2.layout().width("city"), 15);
  EXPECT_EQ(base::rtrim(b2.get("party").text()), "RAMA");
  // Values compare as numbers, so 12.50 kept with three decimals still equals 12.5.
  EXPECT_EQ(b2.get("amt").number(), base::decimal::parse("12.5"));
  EXPECT_EQ(b2.layout()[static_cast<size_t>(b2.column("amt"))].dec, 3);
}

TEST_F(tabtool_test, version_list_enter_chooses_and_esc_leaves_nothing) {
  table::area& bs =
      s->create_cursor("bstyle", data::layout({{"style", 'C', 15}, {"det", 'C', 120}}));
  bs.append({{"style", "2625"}, {"det", "A"}});
  bs.append({{"style", "2615"}, {"det", "B"}});
  bs.go_bottom();
  // A leftover choice, so that the empty value after Esc proves it was cleared.
  ctx.upkeep.stl = "old";
  // The window shows both headers and the whole text, without scrolling.
  vemo::testing::when_modal([](QWidget* w) {
    auto* g = w->findChild<QTableView*>();
    ASSERT_TRUE(g);
    QHeaderView* h = g->horizontalHeader();
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), "Addition");
    // A column's left edge plus its width must stay within the viewport, or the grid would have to
    // scroll sideways.
    for (int c = 0; c < 2; ++c)
      EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), g->viewport()->width()) << c;
    EXPECT_GE(h->sectionSize(1), g->fontMetrics().averageCharWidth() * 80);
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
  });
  prog.forms().open("newaddi");
  EXPECT_EQ(ctx.upkeep.stl, "");

  prog.keyboard(QKeyCombination(Qt::Key_Right));  // the Addition column takes no focus
  prog.keyboard(QKeyCombination(Qt::Key_Down));
  prog.keyboard(QKeyCombination(Qt::Key_Return));
  prog.forms().open("newaddi");
  // The choice keeps the full width of `style`: 4 characters of "2615" and 11 blanks make 15.
  EXPECT_EQ(ctx.upkeep.stl, "2615" + std::string(11, ' '));
}

}  // namespace
}  // namespace vemo::startup
