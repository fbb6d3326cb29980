/*
 * Drives the small input forms and the search box with key events and checks what they leave
 * behind when they close. The calculator and the find box hand their result over in ctx.doc, the
 * line forms write to the current row of tmpbill, and the search box leaves its choice as the
 * current row of the table it lists. So the table and its row must be in place before such a form
 * is built. Esc saves in the calculator and the line forms but chooses nothing in the search box.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "common/forms/calc.h"
#include "common/forms/findnm.h"
#include "common/forms/notepad.h"
#include "common/forms/register.h"
#include "common/forms/search1.h"
#include "common/names.h"
#include "data/schema/schema.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_calc.h"
#include "ui_findnm.h"
#include "ui_notepad.h"
#include "ui_pklist.h"
#include "ui_search1.h"
#include "ui_textile.h"

namespace vemo::common {
namespace {

using base::decimal;
using table::value;

class tools_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  // harness stays first in the base list: bases are built in that order, and with_services is
  // given its ses.
  tools_test() : with_services(ses) {}
  table::area& lines() {
    auto& t = ses.create_cursor("tmpbill", data::layout({{"id_qty", 'N', 12, 3},
                                                         {"id_idesc2", 'C', 150},
                                                         {"id_notpad", 'M'},
                                                         {"id_pklist", 'C', 50}}));
    t.append_blank();
    return t;
  }
  static void keys(QWidget& f, const char* text) {
    // Typing goes to the box that has the focus, so the tests also depend on where the form puts
    // it.
    QTest::keyClicks(f.focusWidget(), QString::fromLatin1(text));
  }
};

TEST_F(tools_test, calc_shows_as_typed_and_hands_back_value_and_text) {
  // A stale value, so that the zero below can come from the opening alone.
  ctx.doc.evalval = 99;
  calc f(prog);
  EXPECT_EQ(f.windowTitle(), "Vemo+ Evaluator");
  EXPECT_TRUE(ctx.doc.evalval.is_zero()) << "opening clears evalval";
  show(f);
  std::vector<std::pair<char, const char*>> steps = {
      {'1', "1"}, {'2', "12"}, {'*', "12"}, {'3', "36"}};
  // 12* still shows 12, because the open operator has no second number yet; 3 completes it to 12*3
  // = 36.
  for (auto [k, shown] : steps) {
    QTest::keyClick(f.ui().values, k);
    EXPECT_EQ(f.ui().result->text(), shown) << k;
  }
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(ctx.doc.evalval, decimal(36));
  EXPECT_EQ(ctx.doc.calcval, "12*3");
}

TEST_F(tools_test, calc_drops_a_stray_bracket_and_closes_blank_to_zero) {
  calc f(prog);
  show(f);
  keys(f, "5)");
  EXPECT_EQ(f.ui().values->text(), "5");
  EXPECT_EQ(f.ui().result->text(), "5");
  // One character is left, so the second Backspace meets an empty box.
  for (int i = 0; i < 2; ++i) press(f, Qt::Key_Backspace);
  EXPECT_EQ(f.ui().result->text(), "");
  f.ui().close->click();
  EXPECT_TRUE(ctx.doc.evalval.is_zero());
  EXPECT_EQ(ctx.doc.calcval, "");
}

TEST_F(tools_test, textile_keeps_total_and_length_text_on_the_line) {
  table::area& t = lines();
  struct {
    const char* typed;
    const char* total;
    const char* kept;
  } cases[] = {{"12.5+7.5+10", "30", "12.5+7.5+10"}, {"12.5+7.5+", "20", "12.5+7.5+"}};
  // An operator at the end is left out of the sum, 12.5 + 7.5 = 20, but kept in the text.
  for (auto& c : cases) {
    // The form fills its box from id_idesc2 when it is built, so the text of the case before must
    // go first.
    t.replace({{"id_qty", value(0)}, {"id_idesc2", value("")}});
    {
      textile f(prog, ses);
      EXPECT_EQ(f.windowTitle(), "Meter Calculation");
      show(f);
      keys(f, c.typed);
      EXPECT_EQ(f.ui().total->text(), c.total);
      press(f, Qt::Key_Escape);
    }
    EXPECT_EQ(t.get("id_qty").number(), decimal::parse(c.total));
    EXPECT_EQ(base::rtrim(t.get("id_idesc2").text()), c.kept);
    // Not shown: the text and the total are filled in by the constructor.
    textile again(prog, ses);
    EXPECT_EQ(again.ui().length->text(), c.kept) << "the length text fills the box again";
    EXPECT_EQ(again.ui().total->text(), c.total);
  }
}

TEST_F(tools_test, notepad_and_pklist_save_on_escape) {
  table::area& t = lines();
  {
    notepad f(prog, ses);
    EXPECT_EQ(f.windowTitle(), "Note Pad");
    show(f);
    keys(f, "fragile");
    press(f, Qt::Key_Escape);
  }
  EXPECT_EQ(t.get("id_notpad").text(), "fragile");
  // 11 + 45 = 56 characters: the box takes them all, the 50-character column keeps the first 50.
  std::string typed = "2 boxes of " + std::string(45, 'x');
  {
    pklist f(prog, ses);
    show(f);
    keys(f, typed.c_str());
    EXPECT_EQ(f.ui().detail->text().toStdString(), base::upper(typed)) << "shown in capitals";
    press(f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Accepted);
  }
  EXPECT_EQ(t.get("id_pklist").text(), base::upper(typed).substr(0, 50));
  pklist g(prog, ses);
  show(g);
  // The box opens with the text saved by the form before.
  g.ui().detail->clear();
  keys(g, "loose");
  press(g, Qt::Key_Return);
  EXPECT_EQ(g.result(), QDialog::Accepted) << "leaving the box saves and closes";
  EXPECT_EQ(base::rtrim(t.get("id_pklist").text()), "LOOSE");
}

// Stands in for a master: appends a row, leaves it current and closes.
class fake_master : public platform::form {
 public:
  fake_master(platform::program& p, table::area& a, table::changes row) : form(p) {
    setModal(true);
    a.append(row);
    QTimer::singleShot(0, this, [this] { accept(); });
  }
};

class search_test : public tools_test {
 protected:
  search_test() {
    agt = &ses.create_cursor("agtmst", data::layout({{"agt_code", 'C', 4}, {"agt_name", 'C', 40}}));
    agt->add_order({.name = "agt_name", .key = "agt_name"});
    agt->set_order("agt_name");
    for (auto [c, n] : {std::pair{"0001", "RAM SINGH"},
                        {"0002", "MOHAN LAL"},
                        {"0003", "MOHINDER"},
                        {"0004", "RAMESH"},
                        {"0005", "lower name"}})
      agt->append({{"agt_code", value(c)}, {"agt_name", value(n)}});
    agt->go_top();
    // The bare agt_code in the display expression names no table, so agtmst is made the selected
    // area.
    ses.select("agtmst");
  }
  std::string name() const {
    return agt->eof() ? "<eof>" : base::rtrim(agt->get("agt_name").text());
  }
  search1* open(const char* start) {
    auto* f = new search1(prog, ses, {"ALLTRIM(agtmst.agt_name)+' | '+agt_code", start},
                          {"Create New Agent", names::agtmst});
    show(*f);
    return f;
  }
  table::area* agt = nullptr;
};

TEST_F(search_test, highlight_follows_the_start_text_then_the_typed_prefix) {
  search1& f = *open("MOH");
  EXPECT_EQ(f.windowTitle(), "SEARCH");
  ASSERT_EQ(f.ui().list->count(), 5);
  EXPECT_EQ(f.ui().list->item(0)->text(), "MOHAN LAL | 0002") << "in the table's order";
  EXPECT_EQ(f.ui().text, f.focusWidget()) << "the text box has the focus";
  EXPECT_EQ(name(), "MOHAN LAL") << "highlighted at once";
  struct {
    const char* typed;
    const char* row;
  } steps[] = {{"mohi", "MOHINDER"}, {"RAM", "RAM SINGH"}, {"RAME", "RAMESH"},
               {"RAMEX", "RAMESH"},  {"LOWER", "RAMESH"},  {" ram s ", "RAM SINGH"}};
  // A text that no name begins with leaves the highlight alone: RAMEX and LOWER both stay on the
  // RAMESH that RAME reached. Typed text is compared in capitals with its outer blanks cut, so
  // "lower name" is not found while " ram s " finds RAM SINGH.
  for (auto& s : steps) {
    f.ui().text->clear();
    keys(f, s.typed);
    EXPECT_EQ(name(), s.row) << s.typed;
    EXPECT_EQ(f.ui().list->currentRow(), f.list().current());
  }
  press(f, Qt::Key_Tab);
  EXPECT_EQ(f.ui().list, f.focusWidget());
  EXPECT_EQ(f.ui().text->text(), "MOH") << "the start text is back";
  EXPECT_EQ(name(), "MOHAN LAL");
  EXPECT_FALSE(f.ui().create->isEnabled()) << "agtmst is not registered";
}

TEST_F(search_test, enter_leaves_the_table_on_the_highlighted_row_esc_on_none) {
  struct {
    bool in_list;
    Qt::Key key;
  } cases[] = {{false, Qt::Key_Escape},
               {false, Qt::Key_Return},
               {true, Qt::Key_Escape},
               {true, Qt::Key_Return}};
  for (auto& c : cases) {
    search1& f = *open("RAM");
    if (c.in_list) {
      press(f, Qt::Key_Tab);
      // Tab brings back RAM and so RAM SINGH; Down moves on to RAMESH.
      press(f, Qt::Key_Down);
    } else {
      // Typed without clearing the box: MOHI finds MOHINDER just because the typing replaces the
      // start text RAM.
      keys(f, "MOHI");
    }
    std::string want = c.key == Qt::Key_Escape ? "<eof>" : c.in_list ? "RAMESH" : "MOHINDER";
    press(f, c.key);
    EXPECT_FALSE(f.isVisible()) << c.key;
    EXPECT_EQ(name(), want) << c.in_list << " " << c.key;
    delete &f;
  }
  search1& f = *open("RAM");
  QListWidget* list = f.ui().list;
  QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_FALSE(f.isVisible()) << "a double-click closes";
  EXPECT_EQ(name(), "MOHINDER");
}

TEST_F(search_test, a_row_made_by_the_master_is_listed_when_it_closes) {
  table::area& grp =
      ses.create_cursor("grp_mst", data::layout({{"group_code", 'C', 4}, {"group_name", 'C', 30}}));
  grp.append({{"group_code", value("0001")}, {"group_name", value("SPICES")}});
  ses.select("grp_mst");
  // Registered first: without a master of this name the create button is disabled.
  prog.forms().add_form(names::group, [&grp](platform::program& p) {
    return new fake_master(p, grp,
                           {{"group_code", value("0002")}, {"group_name", value("DRY FRUIT")}});
  });
  search1 f(prog, ses, {"grp_mst.group_name", ""}, {"CREATE NEW GROUP", names::group});
  show(f);
  ASSERT_TRUE(f.ui().create->isEnabled());
  f.ui().create->click();
  ASSERT_EQ(f.ui().list->count(), 2);
  // This expression has no ALLTRIM, so the item carries the blanks of the 30-character column.
  EXPECT_EQ(f.ui().list->item(1)->text().trimmed(), "DRY FRUIT");
  EXPECT_EQ(f.ui().list->currentRow(), 1) << "on the row the master left current";
}

TEST_F(tools_test, find_closes_on_an_amount_left_in_its_box) {
  findnm f(prog);
  // Opening fills nm with 50 blanks, and closing on the amount leaves them so.
  EXPECT_EQ(ctx.doc.nm, std::string(50, ' '));
  show(f);
  press(f, Qt::Key_Tab);
  EXPECT_TRUE(f.isVisible()) << "an empty box is passed";
  EXPECT_EQ(f.ui().amount, f.focusWidget());
  keys(f, "1250.5");
  press(f, Qt::Key_Tab);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(ctx.doc.nm, std::string(50, ' '));
  EXPECT_EQ(ctx.doc.amt, decimal::parse("1250.50"));
  EXPECT_EQ(ctx.doc.desc, std::string(50, ' '));
}

TEST_F(tools_test, registered_names_open_on_the_line) {
  lines();
  register_names(prog, sv);
  for (auto n : {names::calc, names::textile, names::notepad, names::pklist, names::findnm})
    EXPECT_TRUE(prog.forms().has(n)) << n.text;
  table::area& s = ses.create_cursor("sel_grp", data::layout({{"sel", 'C', 1}}));
  s.append_blank();
  // The form marks the current row of sel_grp, and open() comes back without a key press.
  prog.forms().open(names::selbar);
  EXPECT_EQ(s.get("sel").text(), "Y");
}

}  // namespace
}  // namespace vemo::common
