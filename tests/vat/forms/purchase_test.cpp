// The VAT purchase entry driven with keys from the VAT billing menu: Alt+J opens
// it, Alt+A, a date, an invoice number, "P", a party, two items, F3 and Alt+S in
// the totals form post it; then a modify, the header refusals and the delete.
#include "vat/purchases/forms/purchase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "common/names.h"
#include "data/open.h"
#include "ledger/document.h"
#include "platform/credentials.h"
#include "platform/services.h"
#include "support/captions.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_purchase.h"
#include "ui_purinfo2.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/forms/purinfo2.h"
#include "vat/purchases/vat_purchase_books.h"

namespace vemo::vat::purchases {
namespace {

using table::value;
using testing::live_rows;
using testing::pd;
using testing::when_modal;

// Runs the purchase form over a set of books made for the test. The constructor prepares tables,
// item rates and services, from_menu opens the form and closes it again, and the static helpers
// type into whatever window is on top. The tests compare the screen with the rows that reach
// purmst, vou_trn and mr_trn.
class purchase_form_test : public testing::harness {
 protected:
  purchase_form_test() {
    ctx = books.ctx;
    ctx.year.org_fdt = base::date(2024, 4, 1);
    // The year ends on 31 March 2025, which is the date a new voucher is offered once today lies
    // beyond it.
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.company.org_tin = "03123";
    // Both tables are made before the session is opened on the books.
    for (auto [name, cols] :
         {std::pair{"invsetup", std::vector<data::column>{{"sl_code", 'C', 3}}},
          std::pair{"lock",
                    std::vector<data::column>{{"type", 'C', 2}, {"lsdate", 'D'}, {"ledate", 'D'}}}})
      books.own_table(name, cols);
    s = books.session();
    // Gives the two items different tax rates, so a purchase of both has two rate rows: 0010 at
    // 100.00 with 4 %, 0011 at 50.00 with 12.5 %.
    fix("items", "0010", {{"item_rate4", value(pd("100"))}, {"item_tax", value(pd("4"))}});
    fix("items", "0011", {{"item_rate4", value(pd("50"))}, {"item_tax", value(pd("12.5"))}});
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*s, *cred);
    register_names(prog, *sv);
  }
  // Windows are closed here, in the body, because the session and services they work with are
  // destroyed after it.
  ~purchase_form_test() override {
    testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  // Changes the first item whose trimmed code matches; a code that is not found changes nothing.
  // The alias "fix" is closed on both paths, so the next call can open it again.
  void fix(const char* table, const char* code, const table::changes& c) {
    table::area& a = s->use(table, "fix");
    if (a.locate(
            [&](const table::area& r) { return base::alltrim(r.get("item_code").text()) == code; }))
      a.replace(c);
    s->close("fix");
  }
  // Sends a key to the focused widget of the top modal window, or to that window itself when none
  // of its widgets has the focus. A modal window must be open, or there is nothing to send to.
  static void key(QKeyCombination k) {
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Replaces the text of the focused box and presses Enter. An empty text sends the Enter alone,
  // so the box keeps its value: that is how the tests pass over a field. The target is looked up
  // for each character because the first one may open a cell editor that takes the rest.
  static void type(const QString& text) {
    QWidget* top0 = QApplication::activeModalWidget();
    if (auto* e = qobject_cast<QLineEdit*>(
            top0 && top0->focusWidget() ? top0->focusWidget() : QApplication::focusWidget()))
      e->selectAll();
    for (QChar c : text) {
      QWidget* top = QApplication::activeModalWidget();
      QWidget* to = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
  }
  // Finds the Code column by its field name, so the place of the column in the grid does not
  // matter to the tests.
  static void at_code(purchase& f, int row) {
    auto* g = f.ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (f.lines()->column(c).field == "id_icode") g->setCurrentIndex(g->model()->index(row, c));
    QCoreApplication::processEvents();
  }
  // Names the field under the cursor, or gives an empty string when the grid has no current cell.
  static QString field(purchase& f) {
    const QModelIndex i = f.ui().grid->currentIndex();
    return i.isValid() ? f.lines()->column(i.column()).field : QString();
  }
  // A line from its Code cell up to the Rate cell, whose Enter goes to the next line.
  static void line(purchase& f, std::map<QString, QString> typed) {
    for (int guard = 0; guard < 20; ++guard) {
      const QString at = field(f);
      type(typed.count(at) ? typed[at] : QString());
      QCoreApplication::processEvents();
      if (at == "id_rate") return;
    }
    ADD_FAILURE() << "no Rate cell";
  }
  // Opens the totals form with F3 and saves it with Alt+S. If it is still open after that, the
  // save was refused: the last alert is reported and the window closed, since F3 does not return
  // while it stands and the test would hang.
  void save_only() {
    when_modal([this](QWidget* w) {
      ASSERT_TRUE(qobject_cast<purinfo2*>(w));
      key(Qt::ALT | Qt::Key_S);
      if (w->isVisible()) {
        ADD_FAILURE() << (msg.alerts().empty() ? std::string("?") : msg.alerts().back());
        w->close();
      }
    });
    key(Qt::Key_F3);
  }
  // Opens the form from the menu with Alt+J, runs act on it and leaves with Alt+E. A failed ASSERT
  // inside act returns from act alone, so the form is still closed; ran tells whether the right
  // form was reached at all. Whatever act leaves behind must let Alt+E close the form.
  void from_menu(const std::function<void(purchase&)>& act) {
    auto* m = new vatbill(prog, *s);
    show(*m);
    bool ran = false;
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<purchase*>(w);
      ASSERT_TRUE(f);
      act(*f);
      ran = true;
      key(Qt::ALT | Qt::Key_E);
    });
    key(Qt::ALT | Qt::Key_J);
    EXPECT_TRUE(ran);
    delete m;
  }
  // The voucher rows as "side account amount", in the order in which live_rows gives them.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    for (auto& r : live_rows(*s, "vou_trn"))
      out.push_back(r["VOU_DC"] + " " + r["VOU_ACODE"] + " " + r["VOU_AMT"]);
    return out;
  }

  // The order of the members matters: sv is built from s and cred, and is declared after them so
  // that it is destroyed first. key_dir exists before the constructor's body opens the credentials
  // in it.
  testing::vat_purchase_books books{"vemo_vat_purchase"};
  std::unique_ptr<table::session> s;
  std::filesystem::path key_dir = testing::fresh_folder("vemo_vat_purchase_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(purchase_form_test, a_purchase_typed_with_keys_posted_modified_and_deleted) {
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.title->text(), "PURCHASE FEEDING FORM");
    key(Qt::ALT | Qt::Key_A);
    ASSERT_EQ(f.addmod(), 1);
    EXPECT_EQ(u.imdate->text(), "31/03/2025");  // today is after the year
    EXPECT_TRUE(u.imdate->hasFocus());
    type("07/06/2024");
    EXPECT_EQ(u.pbdt->text(), "07/06/2024");  // the bill date takes the voucher date
    // Queued before the "0", because the refusal raises a message that waits for an answer.
    msg.answer(runtime::choice::ok);
    type("0");  // an invoice number of 0 is refused
    EXPECT_TRUE(u.num->hasFocus());
    type("77");
    type("");  // the bill date
    type("X");
    // The focus staying in the box shows that "X" was refused, so the next text is typed into the
    // same box.
    EXPECT_TRUE(u.sltype->hasFocus());
    EXPECT_FALSE(msg.alerts().empty());
    type("P");
    EXPECT_EQ(u.sltype->text(), "PST");
    type("");  // Bill/Cash
    // A short code is filled up with zeros to the four places of the account, and brings the
    // party's name.
    type("100");
    EXPECT_EQ(u.pcode->text(), "0100");
    EXPECT_EQ(u.pty->text(), "SUPPLIER CO");
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "10"}});
    line(f, {{"id_icode", "11"}, {"id_qty", "2"}});
    // 1000 at 4 % and 100 at 12.5 %, the surcharge 10 % of the tax.
    EXPECT_EQ(u.puramt->text(), "1100.00");
    // The tax is 1000 x 4 % = 40 and 100 x 12.5 % = 12.50, with surcharges of 4 and 1.25: 57.75 in
    // all.
    EXPECT_EQ(u.tax->text(), "57.75");
    EXPECT_EQ(u.netamt->text(), "1157.75");
    save_only();
    EXPECT_EQ(f.addmod(), 0);
    // Before the save the screen showed 1157.75; the totals form brings it to whole rupees.
    EXPECT_EQ(u.netamt->text(), "1158.00");
    EXPECT_EQ(f.lines()->row_total(), 2);
    auto head = live_rows(*s, "purmst");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]["IM_NUM"], "77.00");
    EXPECT_EQ(head[0]["IM_SLTYPE"], "PST");
    EXPECT_EQ(head[0]["IM_OK"], "Y");
    // The one credit equals the debits: 1000 + 40 + 100 + 12.50 + 5.25 + 0.25 = 1158. 0300 takes
    // the surcharge of both rates and 0304 the 0.25 of rounding.
    EXPECT_EQ(legs(), (std::vector<std::string>{"C 0100 1158.00", "D 0200 1000.00", "D 0201 40.00",
                                                "D 0210 100.00", "D 0211 12.50", "D 0300 5.25",
                                                "D 0304 0.25"}));
    EXPECT_EQ(live_rows(*s, "mr_trn").size(), 2u);

    // Modify: the quantity of the second line, under the same serial.
    key(Qt::ALT | Qt::Key_M);
    ASSERT_EQ(f.addmod(), 2);
    EXPECT_EQ(u.title->text(), "MODIFY PURCHASE");
    at_code(f, 1);
    line(f, {{"id_qty", "4"}});
    save_only();
    head = live_rows(*s, "purmst");
    ASSERT_EQ(head.size(), 1u);
    // One header with serial 1 shows that the modify replaced the purchase and did not add a
    // second.
    EXPECT_EQ(head[0]["IM_PNO"], "1.00");
    EXPECT_EQ(legs().front(), "C 0100 1272.00");

    // Delete, answered Yes.
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    EXPECT_TRUE(live_rows(*s, "purmst").empty());
    EXPECT_TRUE(live_rows(*s, "vou_trn").empty());
  });
}

}  // namespace
}  // namespace vemo::vat::purchases

namespace vemo::vat::purchases {
namespace {

// "*" in the detail cell lists the item's earlier details: Esc, the highlight
// moved, takes none (the "*" stays); Enter takes the highlighted one.
TEST_F(purchase_form_test, esc_on_the_detail_list_keeps_the_star) {
  // Two earlier stock rows of item 0010 with different details give the list something to move
  // through.
  books.rows(*s, "mr_trn",
             {{{"mrt_icode", value("0010")}, {"mrt_idesc", value("RED")}},
              {{"mrt_icode", value("0010")}, {"mrt_idesc", value("BLUE")}}});
  from_menu([&](purchase& f) {
    key(Qt::ALT | Qt::Key_A);
    type("07/06/2024");
    type("79");
    type("");
    type("P");
    type("");
    type("100");
    at_code(f, 0);
    int row = 0;
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
      QString highlighted;
      // Set before the "*" is typed, since the list opens inside that call. The text it
      // highlighted comes back through the pointer for the comparison below.
      vemo::testing::down_then(leave, &highlighted);
      line(f, {{"id_icode", "10"}, {"id_idesc", "*"}, {"id_qty", "1"}});
      const QString detail = f.lines()->text(row++, "id_idesc").trimmed();
      EXPECT_EQ(detail, leave == Qt::Key_Escape ? QString("*") : highlighted);
    }
    EXPECT_TRUE(live_rows(*s, "purmst").empty());
    // The entry is unsaved, so leaving it raises a question; the answer must be waiting when Alt+C
    // is pressed.
    msg.answer(runtime::choice::yes);  // "Sure to Exit "
    key(Qt::ALT | Qt::Key_C);
  });
}

TEST_F(purchase_form_test, a_new_purchase_whose_totals_are_cancelled_leaves_the_form_empty) {
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    key(Qt::ALT | Qt::Key_A);
    type("07/06/2024");
    type("78");
    type("");
    type("P");
    type("");
    type("100");
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "1"}});
    // Escape leaves the totals form without saving. The checks below see the whole way back: entry
    // mode ended, party and lines cleared, nothing stored, and the Add button ready again.
    when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<purinfo2*>(w));
      key(Qt::Key_Escape);
    });
    key(Qt::Key_F3);
    EXPECT_EQ(f.addmod(), 0);
    EXPECT_TRUE(u.pcode->text().isEmpty());
    EXPECT_EQ(f.lines()->row_total(), 0);
    EXPECT_TRUE(live_rows(*s, "purmst").empty());
    EXPECT_TRUE(u.btnadd->isEnabled());
  });
}

}  // namespace
}  // namespace vemo::vat::purchases

#include "platform/report_layout.h"
#include "ui_purlist.h"
#include "vat/purchases/forms/purlist.h"

namespace vemo::vat::purchases {
namespace {

TEST_F(purchase_form_test, the_list_hands_back_the_purchase_chosen) {
  ctx.billing.allowpur = "Y";
  // 71 is dated 1 June and 72 is dated 2 June, so the order of the list and the ends of its period
  // can be told apart.
  for (long num : {71, 72}) {
    purchase_save p = testing::vat_purchase(*s, {{"0010", "1", "100", "4"}}, num, "PST",
                                            base::date(2024, 6, num == 71 ? 1 : 2));
    purpost2(*s, ctx, p);
  }
  from_menu([&](purchase& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.num->text(), "72");  // the last purchase
    ASSERT_TRUE(u.btnlist->isEnabled());
    when_modal([](QWidget* w) {
      auto* l = qobject_cast<purlist*>(w);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->ui().from->text(), "01/06/2024");
      EXPECT_EQ(l->ui().to->text(), "02/06/2024");
      EXPECT_EQ(l->ui().count->text(), "2");
      // Each purchase is 100 at 4 %, a net of 104.00, and the list adds up the two.
      EXPECT_EQ(l->ui().tnet->text(), "208.00");
      // Newest first: the second row is purchase 71.
      l->ui().grid->setCurrentIndex(l->ui().grid->model()->index(1, 9));
      l->ui().grid->setFocus();
      key(Qt::Key_Return);
    });
    // Returns when Enter has closed the list; the form then moves from 72, where it opened, to the
    // row chosen.
    key(Qt::ALT | Qt::Key_T);
    EXPECT_EQ(u.num->text(), "71");
  });
}

}  // namespace
}  // namespace vemo::vat::purchases

namespace vemo::vat::purchases {
namespace {

TEST_F(purchase_form_test, print_list_runs_the_layout_over_the_list) {
  purchase_save p = testing::vat_purchase(*s, {{"0010", "1", "100", "4"}}, 71);
  purpost2(*s, ctx, p);
  int previews = 0;
  gst::print_outputs out;
  // Takes the place of the preview window: it counts the calls and checks the title, so the test
  // runs without anyone closing a window.
  out.preview = [&](const platform::report_document&, const std::string& title) {
    EXPECT_EQ(title, "Purchase List");
    ++previews;
  };
  // The layouts must be installed before print_list, which runs one of them over the rows.
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  long chosen = 0;
  purlist l(prog, *s, out, "P", chosen);
  EXPECT_EQ(l.ui().count->text(), "1");
  l.print_list();
  EXPECT_EQ(previews, 1);
  l.exit_list();
  // exit_list hands back through chosen the serial 1 of the purchase, not its invoice number 71.
  EXPECT_EQ(chosen, 1);
}

TEST_F(purchase_form_test, a_quantity_by_the_evaluator_and_a_rate_row_typed_over_are_saved) {
  int evaluated = 0;
  // Stands in for the evaluator: it leaves 2 in doc.evalval, where the form picks up the result,
  // and counts how often it was called.
  prog.forms().add_routine(common::names::calc, [&](platform::program& p, QWidget*) {
    ++evaluated;
    p.ctx().doc.evalval = pd("2");
  });
  from_menu([&](purchase& f) {
    key(Qt::ALT | Qt::Key_A);
    ASSERT_EQ(f.addmod(), 1);
    type("07/06/2024");
    type("78");
    type("");  // the bill date
    type("P");
    type("");  // Bill/Cash
    type("100");
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "10"}});
    // "=" in the Qty cell of the second line: the evaluator's 2.
    type("11");
    // Enter goes from cell to cell until the cursor is in Qty; the limit of 8 stops it if that
    // cell is not met, and the ASSERT below then reports it.
    for (int guard = 0; guard < 8 && field(f) != "id_qty"; ++guard) type("");
    ASSERT_EQ(field(f), "id_qty");
    key(Qt::Key_Equal);
    EXPECT_EQ(evaluated, 1);
    // The evaluator has put 2 in the cell; Enter accepts it like a typed quantity.
    key(Qt::Key_Return);
    line(f, {});  // 2 at 50.00: the 12.5 % row of 100.00 below
    when_modal([this](QWidget* w) {
      auto* t = qobject_cast<purinfo2*>(w);
      ASSERT_TRUE(t);
      auto& c = t->ui();
      // The 4 % row's purchase amount, 1000.00, typed over as 900.
      QTableView* g = c.rates;
      // Row 0 is the 4 % rate, and its first column holds the purchase amount.
      const QModelIndex amount = g->model()->index(0, 0);
      g->setFocus();
      g->setCurrentIndex(amount);
      g->edit(amount);
      // edit() has opened the cell's editor, and indexWidget gives that editor, so the keys can be
      // sent straight to it.
      auto* e = qobject_cast<QLineEdit*>(g->indexWidget(amount));
      ASSERT_TRUE(e);
      e->selectAll();
      QTest::keyClicks(e, "900");
      QTest::keyClick(e, Qt::Key_Return);
      // 4 % of the new 900.00.
      EXPECT_EQ(g->model()->data(g->model()->index(0, 2)).toString().trimmed(), "36.00");
      // The 100.00 taken off the purchase amount shows up as a discount.
      EXPECT_EQ(c.dis1amt->text().trimmed(), "100.00");
      // 36.00 + 12.50; the surcharge below is 10 % of that.
      EXPECT_EQ(c.taxamt->text().trimmed(), "48.50");
      EXPECT_EQ(c.schgamt->text().trimmed(), "4.85");
      // R/Off stays as the opening worked it out.
      EXPECT_EQ(c.netamt->text().trimmed(), "1053.60");
      key(Qt::ALT | Qt::Key_S);
      EXPECT_FALSE(w->isVisible());
    });
    key(Qt::Key_F3);
    EXPECT_EQ(f.addmod(), 0);
    EXPECT_EQ(legs(), (std::vector<std::string>{"C 0100 1053.60", "D 0200 900.00", "D 0201 36.00",
                                                "D 0210 100.00", "D 0211 12.50", "D 0300 4.85",
                                                "D 0304 0.25"}));
    auto head = live_rows(*s, "purmst");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]["IM_DIS1AMT"], "100.00");
  });
}

}  // namespace
}  // namespace vemo::vat::purchases

namespace vemo::vat::purchases {
namespace {

// On the screen the form is shown on, every caption of the header and totals
// stands beside its own box.
TEST_F(purchase_form_test, each_caption_stands_beside_its_box) {
  // The form's size is added to the message because the places of captions and boxes depend on the
  // size at which the form was opened.
  from_menu([&](purchase& f) {
    EXPECT_EQ(testing::captions_apart(f, 12), "") << "at " << f.width() << "x" << f.height();
  });
}

}  // namespace
}  // namespace vemo::vat::purchases

namespace vemo::vat::purchases {
namespace {

// Another user changes a line of the purchase this form shows, its header's bytes
// untouched: the form's delete is refused with the message and the other user's
// line stands.
TEST_F(purchase_form_test, a_delete_after_another_user_changed_a_line_is_refused) {
  purchase_save p =
      testing::vat_purchase(*s, {{"0010", "1", "100", "4"}}, 71, "PST", base::date(2024, 6, 1));
  purpost2(*s, ctx, p);
  // Lets go of the tables used for posting, so the form reads the purchase afresh when it opens.
  s->close_all();
  std::vector<std::map<std::string, std::string>> theirs;
  from_menu([&](purchase& f) {
    ASSERT_EQ(f.ui().num->text(), "71");
    {
      // A second session on the same books plays the other user while the form is still showing
      // the purchase.
      auto other = books.session();
      table::area& pm = data::open(*other, "purmst");
      pm.go(purchase_of_serial(pm, 1, "P"));
      // purmst has to stand on the purchase first, as document_lines looks up the lines of its
      // current record.
      const std::vector<uint32_t> rows = document_lines(pm, data::open(*other, "purdata"), true);
      ASSERT_EQ(rows.size(), 1u);
      // Just the line's quantity changes, from 1 to 9. A check that compared headers alone would
      // find no difference and let the delete through.
      ledger::post_updates(*other, {{"purdata", rows.front(), {{"id_qty", value(pd("9"))}}}});
      other->close_all();
      // Kept after the change, so the comparison at the end proves that the line still holds 9,
      // not merely that some line is left.
      theirs = live_rows(*other, "purdata");
    }
    // The delete first asks to be confirmed. The refusal has to come after a Yes, or nothing would
    // have been tried.
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  });
  // Closed so that the rows are read again from the books and not from areas the form had open.
  s->close_all();
  EXPECT_EQ(live_rows(*s, "purmst").size(), 1u);
  EXPECT_EQ(live_rows(*s, "purdata"), theirs);
}

}  // namespace
}  // namespace vemo::vat::purchases
