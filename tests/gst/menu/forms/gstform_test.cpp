// The GST module menu driven with keys on a year folder.
#include "gst/menu/forms/gstform.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "data/schema/catalogue.h"
#include "data/schema/installation.h"
#include "data/schema/schema.h"
#include "gst/forms/register.h"
#include "gst/names.h"
#include "platform/forms/choice_list.h"
#include "support/book.h"
#include "support/harness.h"
#include "support/services.h"
#include "support/template_year.h"
#include "table/alter.h"
#include "ui_gstform.h"

namespace vemo::gst {
namespace {

using table::value;

// What the entry form double saw when the menu opened it.
struct opened {
  // The defaults are chosen to differ from what the menu sets: a showdet or qty_dec still at -1
  // was never filled in, while 0 is a real value for both.
  long num = 0;
  std::string vr, invsr;
  int showdet = -1;
  bool fstload = false;
  size_t fields = 0;
  int qty_dec = -1;
  int iname = 0;
};

// The harness base must stay first: bases are built in the order listed, and with_services is
// given the `ses` that the harness holds.
class gstform_test : public testing::harness, public testing::with_services {
 protected:
  gstform_test() : with_services(ses) {
    for (const char* t : {"billmst", "billdata", "actmst", "items", "grp_mst", "invsetup"})
      testing::make_book_table(dir, {.name = t, .every_tag = true});
    testing::make_book_table(dir, {.name = "printset"});
    ses.use("printset")
        .append({{"itemshow", value("Y")},
                 {"prn_dec", value(3)},
                 {"mul_sr", value("N")},
                 {"checkmis", value("Y")}});
    // Closed again so that the menu has to open its tables itself instead of finding them left
    // open by the setup.
    ses.close_all();
    register_names(prog, sv);
    // Stands in for the entry form. It copies the document state and the tmpbill layout at the
    // moment of opening, because the next button press changes them.
    prog.forms().add_routine(names::gstinv, [this](platform::program&, QWidget*, const long& num) {
      opened o;
      o.num = num;
      o.vr = ctx.doc.vr;
      o.invsr = ctx.doc.invsr;
      o.showdet = ctx.doc.showdet;
      o.fstload = ctx.billing.fstload;
      table::area& t = ses.select("tmpbill");
      o.fields = t.layout().size();
      o.qty_dec = t.layout()[static_cast<size_t>(t.column("id_qty"))].dec;
      o.iname = t.layout().width("id_iname");
      seen.push_back(o);
    });
  }

  void bills(std::initializer_list<std::tuple<const char*, const char*, int>> rows) {
    table::area& bm = ses.use("billmst");
    for (auto [vr, sr, num] : rows)
      bm.append({{"im_vr", value(vr)}, {"im_sr", value(sr)}, {"im_num", value(num)}});
    ses.close_all();
  }
  // Changes the first printset row. The tests also call this while a menu is shown, and the next
  // press already follows the new value.
  void setting(const char* col, const char* v) {
    table::area& ps = ses.use("printset");
    ps.go_top();
    ps.replace(col, value(v));
  }

  // The menu, shown, with Alt+`letter` pressed; the lines of a missing-number list
  // that came up meanwhile (closed by Enter).
  std::vector<std::string> press_key(gstform& m, Qt::Key letter) {
    // A modal list keeps the key press from returning until it is closed, so a timer running
    // inside the list's event loop reads the lines and presses Enter. With no list the result is
    // empty.
    std::vector<std::string> lines;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The cast gives null both when nothing is modal and when another kind of window is, so only
      // a choice list is read and closed.
      auto* list = qobject_cast<platform::choice_list*>(QApplication::activeModalWidget());
      if (!list) return;
      list_title = list->windowTitle().toStdString();
      for (int i = 0; i < list->list()->count(); ++i)
        lines.push_back(list->list()->item(i)->text().toStdString());
      QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
    });
    // Must start before the key press; started after it, the timer would never run while the list
    // waits for an answer.
    poll.start(10);
    press(m, QKeyCombination(Qt::AltModifier, letter));
    return lines;
  }

  // Grows with each opening of the entry form, in order; a test that expects exactly one entry
  // clears it first.
  std::vector<opened> seen;
  std::string list_title;
};

// The kinds are picked to show when the list of gaps appears. G has 1, 2 and 5, so 3 and 4 are
// missing; B starts at 7 and is not held to begin at 1; S lacks 2 but is not listed; P has no bill
// and opens with number 0.
TEST_F(gstform_test, sale_buttons_make_their_cursor_and_open_the_last_bill) {
  bills({{"G", "", 1},
         {"G", "", 2},
         {"G", "", 5},
         {"U", "", 4},
         {"B", "", 7},
         {"B", "", 8},
         {"S", "", 1},
         {"S", "", 3},
         {"M", "", 7},
         {"M", "", 9}});
  gstform m(prog, ses);
  show(m);
  EXPECT_EQ(m.windowTitle(), "GST Billing Module");
  EXPECT_EQ(m.ui().heading->text(), " **** GST MODULE  ****");
  struct c {
    Qt::Key key;
    const char* vr;
    long num;
    size_t fields;
    int qty_dec;
    int iname;
    // Number of billmst rows left visible once the menu has filtered to the kind: three for G,
    // none for P.
    uint32_t of_kind;
    std::vector<std::string> missing;
  } cases[] = {
      {Qt::Key_A, "G", 5, 109, 3, 200, 3, {"    3  MISSING BILL", "    4  MISSING BILL"}},
      {Qt::Key_B, "U", 4, 109, 3, 200, 1, {}},
      {Qt::Key_C, "S", 3, 109, 3, 100, 2, {}},  // never listed
      {Qt::Key_D, "B", 8, 109, 3, 200, 2, {}},  // a run from 7 without a gap
      {Qt::Key_E, "P", 0, 101, 3, 200, 0, {}},  // no export bill yet
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.vr);
    seen.clear();
    EXPECT_EQ(press_key(m, k.key), k.missing);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].vr, k.vr);
    EXPECT_EQ(seen[0].num, k.num);
    EXPECT_EQ(seen[0].fields, k.fields);
    EXPECT_EQ(seen[0].qty_dec, k.qty_dec);
    EXPECT_EQ(seen[0].iname, k.iname);
    EXPECT_EQ(seen[0].showdet, 1);
    EXPECT_TRUE(seen[0].fstload);
    table::area& bm = ses.select("billmst");
    EXPECT_EQ(bm.current_order()->name(), "imvrnum");
    EXPECT_EQ(bm.count_visible(), k.of_kind) << "filtered to the kind";
  }
  EXPECT_EQ(list_title, "MISSING  BILL NUMBER LIST");
  // The manual bill book has no access key and never lists missing numbers.
  seen.clear();
  // Emptied because the G press above left the list's title here, and the test below relies on it
  // being blank.
  list_title.clear();
  setting("itemshow", "N");
  // Kind M has 7 and 9, so 8 is a gap. Should any window come up, this records its title and
  // closes it, so the test fails instead of hanging.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [this] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      list_title = w->windowTitle().toStdString();
      w->close();
    }
  });
  poll.start(10);
  m.ui().manual->click();
  EXPECT_EQ(list_title, "");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].vr, "M");
  EXPECT_EQ(seen[0].num, 9);
  EXPECT_EQ(seen[0].showdet, 0);
  EXPECT_EQ(seen[0].fields, 109u);
}

// With mul_sr on, the last bill is sought within one series. Default A gives 2, although B holds 3
// and kind U has an 8 in series A. A blank default asks at each press, and the answer B gives 3.
TEST_F(gstform_test, several_series_take_the_default_or_ask_every_press) {
  bills({{"G", "A", 1}, {"G", "A", 2}, {"G", "B", 3}, {"G", "", 4}, {"U", "A", 8}});
  setting("mul_sr", "Y");
  setting("def_subsr", "A");
  int asked = 0;
  prog.forms().add_routine(names::series, [&](platform::program&, QWidget*) {
    ++asked;
    ctx.doc.invsr = "B";
  });
  gstform m(prog, ses);
  show(m);
  EXPECT_TRUE(press_key(m, Qt::Key_A).empty());
  EXPECT_EQ(asked, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.back().invsr, "A");
  EXPECT_EQ(seen.back().num, 2);
  EXPECT_EQ(ses.select("billmst").count_visible(), 2u);

  setting("def_subsr", " ");
  press_key(m, Qt::Key_A);
  press_key(m, Qt::Key_A);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(seen.back().invsr, "B");
  EXPECT_EQ(seen.back().num, 3);

  // Until the series question is built the blank series is taken.
  prog.forms().remove(names::series);
  press_key(m, Qt::Key_A);
  EXPECT_EQ(seen.back().invsr, "");
  EXPECT_EQ(seen.back().num, 4);
}

TEST_F(gstform_test, exit_and_escape_close_the_menu_and_leave_the_tables_open) {
  EXPECT_TRUE(prog.forms().has(names::gstform));
  bills({{"G", "", 1}});
  for (bool by_escape : {true, false}) {
    SCOPED_TRACE(by_escape ? "Esc" : "Alt+Z");
    gstform m(prog, ses);
    show(m);
    press_key(m, Qt::Key_A);
    if (by_escape)
      press(m, Qt::Key_Escape);
    else
      press(m, QKeyCombination(Qt::AltModifier, Qt::Key_Z));
    EXPECT_FALSE(m.isVisible());
    // Closing the menu closes no tables. The misbill cursor is there too, though a single bill
    // leaves no gap to list.
    for (const char* t : {"billmst", "printset", "tmpbill", "misbill"})
      EXPECT_TRUE(ses.used(t)) << t;
  }
}

TEST_F(gstform_test, other_buttons_open_their_forms_or_stay_disabled) {
  for (const char* t : {"saleret", "srmst"}) {
    testing::copy_template_table(dir, t);
    table::area& a = ses.use(t);
    // The offset gives the two tables different last numbers for kind D: 3 in saleret and 6 in
    // srmst. The expected "gstpro D[ ] 3" and "gstcr D[ ] 6" thus prove that each form got the
    // number from its own table.
    const int from = std::string(t) == "srmst" ? 3 : 0;  // sale orders and debit notes share D
    for (int n : {1, 2, 3}) a.append({{"im_vr", value("D")}, {"im_num", value(from + n)}});
    a.append({{"im_vr", value("F")}, {"im_num", value(1)}});
  }
  ses.close_all();
  {
    // This menu is made before the routines below are added, so the buttons whose forms have none
    // yet are disabled. It has its own scope so that it is gone before the second one is made.
    gstform m(prog, ses);
    auto& u = m.ui();
    for (QPushButton* b : {u.invset, u.group, u.items, u.challan, u.job_sent, u.job_recd})
      EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (QPushButton* b :
         {u.exit, u.taxinv, u.crnote, u.drnote, u.purchase, u.pur_order, u.pur_dnote, u.pur_cnote,
          u.itc04, u.expenses, u.proforma, u.quotation, u.sale_order})
      EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  }
  std::vector<std::string> got;
  // Notes the alias of the current work area as well, which shows the table the menu selected
  // before opening the form, as in "items items".
  auto record = [&](const char* name) {
    prog.forms().add_routine(name, [&got, this, name](platform::program&, QWidget*) {
      std::string what = name;
      if (table::area* a = ses.current_or_none()) what += " " + a->alias();
      got.push_back(what);
    });
  };
  for (const char* n : {"group", "items", "gstinvset", "gstexp"}) record(n);
  auto doc = [&](const platform::name<long>& n) {
    prog.forms().add_routine(n, [&got, this, n](platform::program&, QWidget*, const long& num) {
      table::area& t = ses.select("tmpbill");
      got.push_back(std::string(n.text) + " " + ctx.doc.vr + "[" + ctx.doc.invsr + "] " +
                    std::to_string(num) + " " + std::to_string(t.layout().size()));
    });
  };
  doc(names::gstpro);
  doc(names::gstcr);
  // A series left over from earlier work; the expected "[ ]" shows that the menu sets it back to a
  // blank for these documents.
  ctx.doc.invsr = "A";
  gstform m(prog, ses);
  show(m);
  for (Qt::Key k : {Qt::Key_T, Qt::Key_R, Qt::Key_H, Qt::Key_G, Qt::Key_L, Qt::Key_M, Qt::Key_F})
    press_key(m, k);
  EXPECT_EQ(got, (std::vector<std::string>{"gstpro D[ ] 3 103", "gstpro F[ ] 1 103",
                                           "gstcr D[ ] 6 70", "gstcr C[ ] 0 70", "group grp_mst",
                                           "items items", "gstinvset invsetup"}));
  // Clicked after the other buttons so that tables and tmpbill are open beforehand; otherwise the
  // checks that they are closed would prove nothing.
  m.ui().expenses->click();
  EXPECT_EQ(got.back(), "gstexp");
  EXPECT_FALSE(ses.used("billmst"));
  EXPECT_FALSE(ses.used("tmpbill")) << "closing every table closes the cursors too";
}

}  // namespace
}  // namespace vemo::gst
