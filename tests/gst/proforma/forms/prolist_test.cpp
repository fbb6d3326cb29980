// The proforma list driven by keys: the kind's heading, where the first build
// stands, Enter on each kind of row, the search, Print List and Del.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "../../print_year.h"
#include "common/names.h"
#include "gst/proforma/forms/prolist.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "ui_prolist.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;
using gst::proforma::prolist;

// The list form on a small year of three F documents and one Q, with the party picker, the name
// search and the outputs replaced by recorders. Tests choose the kind through ctx, open the list
// and read back its cells and the number left in ctx.doc.num.
class prolist_test : public harness {
 protected:
  prolist_test() : harness("vemo_prolist") {
    data::open_all(*y.s, {"saleret", "saletrn"});
    y.ctx.doc.vr = "F";
    y.ctx.doc.invsr = " ";
    y.ctx.year.org_fdt = base::date(2024, 4, 1);
    y.ctx.year.org_end = base::date(2025, 3, 31);
    y.s->select("actmst").append({{"am_code", value("P002")}, {"am_name", value("SHYAM BROS")}});
    // Assigned after the kind and the year's dates are set, so the form's context starts with
    // them.
    ctx = y.ctx;
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The three F documents add up to 118 + 236 + 354 = 708, the total the tests expect. The Q
    // document reuses number 1, so a list that ignored the kind would show it.
    doc("F", 1, 5, "P001", "118");
    doc("F", 2, 6, "P002", "236", {{"im_agcode", value("A001")}});
    doc("F", 3, 7, "P001", "354");
    doc("Q", 1, 8, "P002", "50");
    // One line, on document 2, with a note text: enough for both an item row and a note row.
    y.s->select("saletrn").append({{"id_vr", value("F")},
                                   {"id_num", value(2)},
                                   {"id_icode", value("I001")},
                                   {"id_qty", value(1)},
                                   {"id_amt", value(dec("200"))},
                                   {"id_notpad", value("KEEP DRY")}});
    out.preview = [this](const platform::report_document& d, const std::string& t) {
      previews.push_back(d.texts(0));
      titles.push_back(t);
    };
    out.pdf = [this](const platform::report_document&, const std::string& f) { pdfs.push_back(f); };
    out.show = [](const std::string&) {};
    prog.forms().add_routine(
        common::names::actlst, [this](platform::program&, QWidget*, const std::string&) {
          // Stands in for the party picker. The choice is handed over by leaving actmst on P002,
          // and the count shows how often the form asked.
          ++picks;
          table::area& a = y.s->select("actmst");
          a.locate([](const table::area& r) { return r.text("am_code") == "P002"; });
        });
    prog.forms().add_routine(common::names::findnm, [this](platform::program& p, QWidget*) {
      // The text is read when the search runs, so a test sets find_name just before it clicks.
      p.ctx().doc.nm = find_name;
    });
  }
  void doc(const char* kind, int n, int day, const char* party, const char* net,
           table::changes more = {}) {
    table::changes h = {{"im_vr", value(kind)},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, day))},
                        {"im_ccode", value(party)},
                        {"im_sltype", value("GST")},
                        {"im_bc", value("B")},
                        {"im_net_amt", value(dec(net))}};
    // The extra fields follow the fixed ones in the list of changes.
    h.insert(h.end(), more.begin(), more.end());
    y.s->select("saleret").append(h);
  }
  prolist& open(long lastnum) {
    auto* f = new prolist(prog, *y.s, out, lastnum);
    show(*f);
    return *f;
  }
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  platform::grid& grid(prolist& f) { return *f.ui().gridhost->findChild<platform::grid*>(); }
  std::string cell(prolist& f, int row, int col) {
    return grid(f).model()->index(row, col).data().toString().trimmed().toStdString();
  }
  // The number column from top to bottom, which shows both the order of the rows and what is
  // listed. An item row gives an empty string.
  std::vector<std::string> nums(prolist& f) {
    std::vector<std::string> out;
    for (int r = 0; r < grid(f).model()->rowCount(); ++r)
      out.push_back(cell(f, r, prolist::num_col));
    return out;
  }
  // Enter on the Net Amount cell of `row` (-1: no row current).
  long enter(prolist& f, int row) {
    // A row of -1 leaves the current cell as the form set it, which is how the tests find out
    // where the first build stands. The result is the number handed back, 0 for none.
    if (row >= 0) grid(f).setCurrentIndex(grid(f).model()->index(row, prolist::net_col));
    grid(f).setFocus();
    QTest::keyClick(&grid(f), Qt::Key_Return);
    return ctx.doc.num;
  }

  print_year y{"vemo_prolist_year"};
  gst::print_outputs out;
  std::vector<std::vector<std::string>> previews;
  std::vector<std::string> titles, pdfs;
  std::string find_name;
  int picks = 0;
};

TEST_F(prolist_test, every_kind_is_headed_proforma_and_the_first_build_stands_on_the_shown_one) {
  for (const char* kind : {"Q", "D"}) {
    ctx.doc.vr = kind;
    auto& f = open(0);
    EXPECT_EQ(f.windowTitle(), "Sale List");
    EXPECT_EQ(f.ui().heading->text(), "PROFORMA INVOICE LIST");
    // There is no document of kind D: the period stays blank and the totals are zero.
    if (std::string(kind) == "D") {
      EXPECT_EQ(f.ui().from->text(), "");
      EXPECT_EQ(f.ui().tcount->text(), "0");
      EXPECT_EQ(f.ui().tnet->text(), "0.00");
    }
    f.close();
  }
  ctx.doc.vr = "F";
  auto& f = open(2);
  // The period offered runs from the first to the last document of the kind, 5 to 7 April.
  EXPECT_EQ(f.ui().from->text(), "05/04/2024");
  EXPECT_EQ(f.ui().to->text(), "07/04/2024");
  EXPECT_EQ(nums(f), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(f.ui().tcount->text(), "3");
  EXPECT_EQ(f.ui().tnet->text(), "708.00");
  // The newest number is on top, so document 2 is in row 1, counted from 0.
  EXPECT_EQ(f.current_row(), 1);
  EXPECT_EQ(ctx.doc.num, 3);  // closed by the title bar: the kind's last
  EXPECT_EQ(enter(f, -1), 2);
  EXPECT_FALSE(f.isVisible());
  const QSize size = f.sizeHint().expandedTo(f.minimumSize());
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 728);
}

TEST_F(prolist_test, enter_on_item_and_note_rows_and_a_shown_document_not_listed) {
  auto& f = open(2);
  f.ui().detail->click();
  EXPECT_EQ(f.ui().detail->text(), "Off ITEM DETAIL");
  // Document 2 gains an item row without a number and a note row that repeats it. The count below
  // stays 3, as it counts documents and not rows.
  EXPECT_EQ(nums(f), (std::vector<std::string>{"3", "2", "", "2", "1"}));
  EXPECT_EQ(f.ui().tcount->text(), "3");
  // Enter hands back the number in the row, and the item row has none. It also closes the form, so
  // the next case opens another.
  EXPECT_EQ(enter(f, 2), 0);  // the item row
  auto& g = open(2);
  g.ui().detail->click();
  EXPECT_EQ(enter(g, 3), 2);  // its note row
  // The shown document outside the period: no row current, Enter hands back 0.
  auto& h = open(1);
  // Document 1 is dated 5 April, so a period from the 6th drops it from the list.
  type(h.ui().from, "06/04/2024");
  h.ui().all->click();
  EXPECT_EQ(h.current_row(), -1);
  EXPECT_EQ(enter(h, -1), 0);
}

TEST_F(prolist_test, the_dates_are_checked_when_left) {
  auto& f = open(0);
  // 1 March 2024 lies before the year's first day, 1 April 2024. The answer is queued before the
  // key because leaving the field asks at once.
  type(f.ui().from, "01/03/2024");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Date is Out of Financial Year");
  EXPECT_TRUE(f.ui().from->hasFocus());
  type(f.ui().from, "06/04/2024");
  press(f, Qt::Key_Return);
  // Both dates are within the year, but the range from 6 to 5 April runs backwards.
  type(f.ui().to, "05/04/2024");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Invalid Date Range");
  EXPECT_TRUE(f.ui().to->hasFocus());
}

TEST_F(prolist_test, a_name_search_keeps_the_totals) {
  auto& f = open(0);
  find_name = "SHYAM";
  f.ui().search->click();
  EXPECT_EQ(nums(f), std::vector<std::string>{"2"});
  // Only document 2 with 236 is listed, yet the total remains that of the three documents.
  EXPECT_EQ(f.ui().tnet->text(), "708.00");
}

TEST_F(prolist_test, print_list_builds_lowest_first_and_asks_the_party_again) {
  auto& f = open(0);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  // Printing rebuilds the list with the lowest number first, and a later build keeps that order.
  EXPECT_EQ(nums(f), (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(titles[0], "Sale List");
  EXPECT_EQ(ctx.doc.fdt, base::date(2024, 4, 5));
  f.ui().all->click();
  EXPECT_EQ(nums(f), (std::vector<std::string>{"1", "2", "3"}));  // until the form closes
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(nums(f), std::vector<std::string>{"2"});
  f.ui().chkpdf->setChecked(true);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  // With the list narrowed to one party, printing opens the picker again, hence the second pick.
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(pdfs, std::vector<std::string>{(y.program / "xlsfile" / "salelist.pdf").string()});
}

TEST_F(prolist_test, del_deletes_the_rows_document_and_builds_again_and_exit_hands_back_none) {
  // The drive root is shared by the whole process, so the last line of the test puts it back for
  // the tests after it.
  base::set_drive_root(y.program);
  auto& f = open(0);
  // Row 1 is document 2, as the list has the highest number first; the question below names it.
  grid(f).setCurrentIndex(grid(f).model()->index(1, prolist::net_col));
  msg.answer(runtime::choice::yes);
  press(f, Qt::Key_Delete);
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice F -2");
  EXPECT_EQ(nums(f), (std::vector<std::string>{"3", "1"}));
  EXPECT_EQ(f.ui().tcount->text(), "2");
  // Moves saleret to the first record, so that finding it on number 3 afterwards shows that
  // leaving the form moved it to the kind's last document.
  y.s->select("saleret").go_top();
  press(f, QKC(Qt::AltModifier, Qt::Key_E));
  EXPECT_EQ(ctx.doc.num, 0);
  EXPECT_EQ(y.s->select("saleret").number("im_num"), dec("3"));
  base::set_drive_root({});
}

}  // namespace
}  // namespace vemo::testing
