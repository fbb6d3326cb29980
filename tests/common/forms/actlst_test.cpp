/*
 * Opens the account list over a table of 302 accounts and drives it with key presses and clicks,
 * then checks the form, the row the table is left on and the shared context. The context carries
 * the search mode and the year's start into a form, so the tests set these before they construct
 * one. Enter on an account accepts and leaves the table there, Enter on the placeholder opens the
 * account master, and Esc leaves the table at its end with no filter.
 */
#include "common/forms/actlst.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "../actmst_fixture.h"
#include "common/forms/register.h"
#include "platform/forms/label_button.h"
#include "support/harness.h"
#include "ui_actlst.h"

namespace vemo::common {
namespace {

using testing::add_account;
using testing::text;

// Stands in for the account master: appends one account, leaves it current
// and closes, as the master does after one save with `mas_add` false.
class fake_master : public platform::form {
 public:
  fake_master(platform::program& p, table::area& act, int* typed_through) : form(p) {
    setModal(true);
    *typed_through = p.keys().bound(QKeyCombination(Qt::Key_A)) ? 1 : 0;
    add_account(act, "0302", "ZEBRA NEW PARTY", "MOGA");
    // Leaves a foreign order behind, so the test can see that the list puts act_name back.
    act.set_order("act_code");
    // The zero timer fires from the event loop, after the constructor has returned; accept()
    // called here directly would come before the dialog is opened.
    QTimer::singleShot(0, this, [this] { accept(); });
  }
};

class actlst_test : public vemo::testing::harness {
 protected:
  actlst_test() : act(vemo::testing::make_actmst(s)) {
    // Three digits with leading zeros make the names sort as the numbers do, from PARTY 001 to
    // PARTY 300.
    for (int i = 1; i <= 300; ++i)
      add_account(act, base::padl(std::to_string(i), 4, '0'),
                  "PARTY " + base::padl(std::to_string(i), 3, '0'), "TOWN");
    add_account(act, "0301", "KEL TRADERS", "DELHI", "0602",
                {{"am_clbal", table::value(base::decimal(1250))}, {"am_cldc", table::value("DR")}});
    vemo::testing::add_placeholder(act, "0303");
    act.go_top();
    ctx.year.srch_type = "S";
    ctx.doc.mas_add = true;
    ctx.year.org_fdt = base::date(2024, 4, 1);
  }
  // The cast holds for capitals and digits, whose Qt::Key values equal their ASCII codes; a
  // lower-case letter would give another key.
  void type(actlst& f, const char* keys) {
    for (const char* k = keys; *k; ++k) press(f, static_cast<Qt::Key>(*k));
  }

  // s stays declared before act: members are initialised in this order, and act is made from s.
  table::session& s = ses;
  table::area& act;
  // Still -1 if the master was never built, so the 0 the test expects also proves that it ran.
  int keys_in_master = -1;
};

TEST_F(actlst_test, road_placeholder_opens_master_and_list_stands_on_new_account) {
  prog.forms().add_form(
      "actadm", [this](platform::program& p) { return new fake_master(p, act, &keys_in_master); });
  actlst f(prog, s, "QQQ");
  show(f);
  EXPECT_EQ(f.ui().search->text(), "") << "prefix mode empties the start text";
  EXPECT_TRUE(f.list().on_placeholder()) << "nothing begins with the text";
  type(f, "ZZ");
  EXPECT_EQ(f.ui().search->text(), "ZZ");
  EXPECT_TRUE(f.list().on_placeholder());
  press(f, Qt::Key_Return);
  EXPECT_EQ(keys_in_master, 0) << "the master gets its own typing";
  EXPECT_FALSE(ctx.doc.mas_add);
  EXPECT_TRUE(f.keys_bound()) << "keys bound again after the master";
  EXPECT_EQ(text(act, "am_name"), "ZEBRA NEW PARTY");
  EXPECT_EQ(act.current_order()->name(), "act_name");
  EXPECT_TRUE(f.isVisible());
  // This second Enter meets a real account, the one the master added, and so closes the list.
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(text(act, "am_name"), "ZEBRA NEW PARTY");
  EXPECT_FALSE(f.keys_bound());
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_A)));
}

TEST_F(actlst_test, contains_mode_filters_and_esc_chooses_no_row_and_leaves_no_filter) {
  ctx.year.srch_type = "R";
  actlst f(prog, s, "kel");
  show(f);
  EXPECT_EQ(f.ui().search->text(), "KEL");
  EXPECT_TRUE(f.ui().random->isChecked());
  EXPECT_EQ(f.list().rows().size(), 2u) << "KEL TRADERS and the placeholder";
  EXPECT_EQ(text(act, "am_name"), "KEL TRADERS");
  press(f, Qt::Key_Down);
  EXPECT_TRUE(f.list().on_placeholder()) << "the grid moves the area";
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_TRUE(act.eof()) << "no row chosen, whichever was highlighted";
  EXPECT_EQ(act.count_visible(), 302u) << "no filter after Esc";
  EXPECT_EQ(prog.last_key().key(), Qt::Key_Escape);
}

TEST_F(actlst_test, columns_colours_and_details) {
  actlst f(prog, s, "KEL");
  show(f);
  EXPECT_EQ(f.column_header(5), "GSTIN");
  // KEL TRADERS is current; by name the next row is PARTY 001, whose balance is zero.
  const int row = f.list().current();
  EXPECT_TRUE(f.warns(row)) << "a creditor with a debit balance";
  auto* m = f.ui().list->model();
  EXPECT_EQ(m->data(m->index(row, 6)).toString(), "1250.00");
  EXPECT_EQ(m->data(m->index(row + 1, 6)).toString(), "") << "zero balance is blank";
  EXPECT_EQ(m->data(m->index(row, 6), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_FALSE(f.warns(row + 1));
  EXPECT_EQ(f.detail_text(2), "GSTIN: ");
  EXPECT_EQ(f.detail_text(4), "Opening:         0.00 ");
  EXPECT_TRUE(f.ui().note->isHidden()) << "no remarks, no CHECK NOTE";
  EXPECT_FALSE(f.ui().master->isEnabled()) << "no account master registered";
  // Esc moves the table to its end, so the record number is kept to find KEL TRADERS again.
  const uint32_t shown = act.recno();
  press(f, Qt::Key_Escape);

  ctx.year.org_fdt = base::date(2016, 4, 1);
  act.go(shown);
  // The debit balance stays at 1250; the changed type alone turns the warning off.
  act.replace("am_type", table::value("1004"));
  actlst g(prog, s, "KEL");
  show(g);
  EXPECT_EQ(g.column_header(5), "TIN");
  EXPECT_EQ(g.detail_text(2), "TIN: ");
  EXPECT_FALSE(g.warns(g.list().current())) << "a debtor with a debit balance is black";
  press(g, Qt::Key_Escape);
}

TEST_F(actlst_test, mode_buttons_store_the_mode_for_the_next_opening) {
  table::structure st;
  st.add("srch_type", 'C', 1);
  s.create_cursor("stamp", st).append({{"srch_type", table::value("S")}});
  actlst f(prog, s, "");
  show(f);
  // The click raises a message that needs an answer, so the answer is set first.
  msg.answer(runtime::choice::ok);
  f.ui().random->click();
  EXPECT_EQ(ctx.year.srch_type, "R");
  EXPECT_EQ(text(*s.find("stamp"), "srch_type"), "R");
  EXPECT_EQ(msg.log().back().text, "This Search Will Activate Next Time Open This Window");
  EXPECT_EQ(f.list().mode(), search_mode::prefix) << "the open list keeps its mode";
  press(f, Qt::Key_Escape);

  // The next opening reads the mode kept in stamp (after a restart the
  // context holds the start's value).
  ctx.year.srch_type = "S";
  // The context says S and stamp says R: contains mode here shows that stamp wins.
  actlst g(prog, s, "");
  EXPECT_EQ(g.list().mode(), search_mode::contains);
  EXPECT_TRUE(g.ui().random->isChecked());
}

TEST_F(actlst_test, every_column_shows_at_its_width_without_scrolling_at_1366_by_768) {
  actlst f(prog, s, "");
  f.resize(1366, 768);
  show(f);
  platform::grid& list = *f.ui().list;
  ASSERT_LE(f.width(), 1366);
  const int width = list.width();
  QHeaderView* h = list.horizontalHeader();
  for (int c = 0; c < list.model()->columnCount(); ++c) {
    EXPECT_GE(h->sectionViewportPosition(c), 0) << c;
    EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), list.viewport()->width())
        << "column " << c << " cut";
  }
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
  // The highlight moving through rows of other details leaves the grid as it is.
  for (int i = 0; i < 5; ++i) press(f, Qt::Key_Down);
  f.list().highlight(static_cast<int>(f.list().rows().size()) - 1);
  // Lets pending layout work finish; before that a changed width might not show yet.
  QApplication::processEvents();
  EXPECT_EQ(list.width(), width);
  EXPECT_EQ(h->sectionViewportPosition(0), 0) << "CODE scrolled off";
  press(f, Qt::Key_Escape);
}

TEST_F(actlst_test, alt_t_marks_and_moves_alt_a_marks_what_is_shown) {
  ctx.year.srch_type = "R";
  actlst f(prog, s, "PARTY 00");
  show(f);
  // PARTY 001 to PARTY 009 and the placeholder.
  EXPECT_EQ(f.list().rows().size(), 10u);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_T));
  EXPECT_EQ(f.list().current(), 1);
  // Row 0 is already marked by Alt+T. If Alt+A toggled, that mark would go and the count below
  // would be 9.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  press(f, Qt::Key_Escape);
  int marked = 0;
  // Esc has dropped the filter, so the scan covers all 302 accounts and a count of 10 also shows
  // that no other row was marked.
  act.scan([&](table::area& a) { marked += text(a, "select") == "Y"; });
  EXPECT_EQ(marked, 10);
}

}  // namespace
}  // namespace vemo::common
