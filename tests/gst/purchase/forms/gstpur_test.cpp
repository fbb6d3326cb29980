// The purchase entry form driven with keys from the GST module menu over a year
// folder: a purchase typed and posted, modified, found and deleted, a purchase
// order, and the header boxes' checks.
#include "gst/purchase/forms/gstpur.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/open.h"
#include "data/schema/schema.h"
#include "entry/names.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/findpur.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/forms/pursetup.h"
#include "gst/purchase/purchase_books.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/services.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/pick_keys.h"
#include "table/format/dbf.h"
#include "ui_findpur.h"
#include "ui_gstform.h"
#include "ui_gstpinfo2.h"
#include "ui_gstpur.h"
#include "ui_pursetup.h"

namespace vemo::gst::purchase {
namespace {

using table::value;
using testing::live_rows;
using testing::pd;
using testing::when_modal;
using rows = std::vector<std::map<std::string, std::string>>;

// The tests act as a user would: the form is opened from the menu, and keys go to whatever has the
// focus. The forms are modal, so the actions for a window are handed to when_modal before the key
// that opens it. The results are then read from the boxes and from the stored rows.
class gstpur_test : public testing::harness {
 protected:
  gstpur_test() {
    ctx = books.ctx;
    // The financial year of the date checks: 07/06/2024 lies inside it, 07/06/2023 does not.
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    for (auto [name, cols] :
         {std::pair{"invsetup", std::vector<data::column>{{"sl_code", 'C', 3}}},
          std::pair{"lock",
                    std::vector<data::column>{{"type", 'C', 2}, {"lsdate", 'D'}, {"ledate", 'D'}}}})
      books.own_table(name, cols);
    s = books.session();
    // The three accounts serve the party box. 0100 has a GSTIN of the own state and is proposed
    // PSR, 0200 one of another state and is proposed PCR. 0500 has a different account type and is
    // refused as a party.
    fix("actmst", "am_code", "0100",
        {{"am_type", value("0602")},
         {"am_gstin", value("09BBBCB1234B1Z5")},
         {"gst_rc", value("R")}});
    books.rows(
        *s, "actmst",
        {{{"am_code", value("0200")},
          {"am_name", value("DELHI TRADER")},
          {"am_type", value("0602")},
          {"am_gstin", value("07CCCCC1234C1Z5")}},
         {{"am_code", value("0500")}, {"am_name", value("BANK")}, {"am_type", value("0101")}}});
    // The tests type just code and quantity, so rate and tax must come from the item: 100 at 2.5 +
    // 2.5 for item 0010, 50 at 9 + 9 for item 0011.
    fix("items", "item_code", "0010",
        {{"item_rate4", value(pd("100"))},
         {"hsn", value("1006")},
         {"osgst", value(pd("2.5"))},
         {"ocgst", value(pd("2.5"))},
         {"oigst", value(pd("5"))}});
    fix("items", "item_code", "0011",
        {{"item_rate4", value(pd("50"))},
         {"hsn", value("1507")},
         {"osgst", value(pd("9"))},
         {"ocgst", value(pd("9"))},
         {"oigst", value(pd("18"))}});
    // The services are built on the session and the credentials, so both must exist first. The
    // names are registered before any test opens a form through them.
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*s, *cred);
    register_names(prog, *sv);
  }
  ~gstpur_test() override {
    // The windows work on the session and the services, so they are closed here, before the
    // members are destroyed.
    testing::close_top_levels();
    std::filesystem::remove_all(key_dir);
  }
  void fix(const char* table, const char* col, const char* code, const table::changes& c) {
    // A separate alias keeps the position of any other area on the same table. The code is
    // compared without blanks, so an empty code finds a row whose field is blank. If no row
    // matches, nothing is changed and nothing is reported.
    table::area& a = s->use(table, "fix");
    if (a.locate([&](const table::area& r) { return base::alltrim(r.get(col).text()) == code; }))
      a.replace(c);
    s->close("fix");
  }
  static void key(QKeyCombination k) {
    // A modal window has to be in front, as there is no other target here. The key goes to its
    // focused widget, or to the window itself if none has the focus. Pending events are run
    // afterwards, so that a focus change is complete before the next key.
    QWidget* top = QApplication::activeModalWidget();
    QWidget* to = top && top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Types into the focused box or cell, then Enter.
  static void type(const QString& text) {
    for (QChar c : text) {
      // The box of the modal window in front, also before the window system activated it.
      QWidget* top = QApplication::activeModalWidget();
      // The target is looked up anew for each character, because a key can move the focus, for
      // instance from the grid into the editor of a cell.
      QWidget* to = top && top->focusWidget() ? top->focusWidget() : QApplication::focusWidget();
      QTest::keyClicks(to, QString(c));
    }
    key(Qt::Key_Return);
  }
  // The grid's cursor on the Code cell of a line, as the arrows put it.
  static void at_code(gstpur& f, int row) {
    auto* g = f.ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    // The column is found by its field name, so the test does not depend on where the Code column
    // stands.
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (f.lines()->column(c).field == "id_icode") g->setCurrentIndex(g->model()->index(row, c));
    QCoreApplication::processEvents();
  }
  static QString field(gstpur& f) {
    // Without a valid current cell the name is empty; it then matches no column, and line() just
    // presses Enter.
    const QModelIndex i = f.ui().grid->currentIndex();
    return i.isValid() ? f.lines()->column(i.column()).field : QString();
  }
  // A line from its Code cell: each cell takes the text given for its column,
  // up to the "GST -/+" cell, whose Enter goes to the next line.
  static void line(gstpur& f, std::map<QString, QString> typed) {
    // The cell's name is read before typing, as Enter moves the cursor on. Cells without a given
    // text get Enter alone and keep their value or the one taken from the item. The limit of 20
    // steps ends the loop if the cursor never reaches the "GST -/+" cell.
    for (int guard = 0; guard < 20; ++guard) {
      const QString at = field(f);
      type(typed.count(at) ? typed[at] : QString());
      QCoreApplication::processEvents();
      if (at == "gst_ro") return;
    }
    ADD_FAILURE() << "no GST -/+ cell";
  }
  // The header of a new purchase typed box by box, the cursor then in the grid.
  void header(const char* date, const char* bno, const char* party, bool order = false) {
    // One call for each box, in the order in which Enter visits them. An order skips the bill
    // number, Bill/Cash and Oth Col., so a missing or extra Enter here would put the later texts
    // into the wrong boxes.
    type(date);
    if (!order) type(bno);
    type("");  // the bill date takes the entry date
    type(party);
    type("");              // the type proposed
    if (!order) type("");  // Bill/Cash
    type("");              // In-Eligible ITC
    if (!order) type("");  // Oth Col.
  }
  // Presses F3 and "Save Only" on the totals form.
  void save_only() {
    // Set up before F3, because the totals form runs modally inside that key press and the test
    // gets no other chance to act in it.
    when_modal([this](QWidget* w) {
      ASSERT_TRUE(qobject_cast<gstpinfo2*>(w));
      key(Qt::ALT | Qt::Key_S);
      // A refused save leaves the totals form open.
      if (w->isVisible()) {
        // The last alert is reported as the reason, and the form is closed by hand; left open, it
        // would keep the F3 key from returning.
        ADD_FAILURE() << (msg.alerts().empty() ? std::string("?") : msg.alerts().back());
        w->close();
      }
    });
    key(Qt::Key_F3);
  }
  // Opens the form from the menu's button with `access`, runs `act` in it, exits.
  void from_menu(Qt::Key access, const std::function<void(gstpur&)>& act) {
    auto* m = new gstform(prog, *s);
    show(*m);
    // An assertion inside the action leaves just the action, not the test. The flag stays false if
    // the form did not open or was of another kind, and the check after the key press reports it.
    bool ran = false;
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<gstpur*>(w);
      ASSERT_TRUE(f);
      act(*f);
      ran = true;
      // Alt+E is pressed after the action, so an action that stops in the middle of an entry has
      // to cancel it first, as the tests below do with Alt+C and a "yes" to the question.
      key(Qt::ALT | Qt::Key_E);
    });
    key(Qt::ALT | access);
    EXPECT_TRUE(ran);
    delete m;
  }
  // Each leg as side, account and amount, in stored order. Several checks compare the whole list,
  // and one takes its first entry as the supplier's leg.
  std::vector<std::string> legs() {
    std::vector<std::string> out;
    for (auto& r : live_rows(*s, "vou_trn"))
      out.push_back(r["VOU_DC"] + " " + r["VOU_ACODE"] + " " + r["VOU_AMT"]);
    return out;
  }

  testing::purchase_books books{"vemo_gstpur"};
  std::unique_ptr<table::session> s;
  // Initialized before the constructor body opens the credentials in it, and removed again by the
  // destructor.
  std::filesystem::path key_dir = testing::fresh_folder("vemo_gstpur_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
};

TEST_F(gstpur_test, a_purchase_typed_with_keys_posted_modified_found_and_deleted) {
  std::vector<std::string> printed;
  // The routine records the voucher it is asked to print, so that number, day and type can be
  // compared without a printer.
  prog.forms().add_routine(entry::names::vouprn1, [&](platform::program&, QWidget*,
                                                      const entry::names::voucher_key& k) {
    printed.push_back(std::to_string(k.number) + " " + k.day.dmy() + " " + k.type);
  });
  from_menu(Qt::Key_I, [&](gstpur& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.title->text(), "GST PURCHASE FEEDING FORM");
    EXPECT_TRUE(u.docno->text().isEmpty());  // no purchase yet
    key(Qt::ALT | Qt::Key_A);
    EXPECT_EQ(f.addmod(), 1);
    EXPECT_EQ(u.docno->text(), "1");
    EXPECT_EQ(u.imdate->text(), "31/03/2025");  // today is after the year
    EXPECT_TRUE(u.imdate->hasFocus());
    // The short party code 100 is completed to 0100, and the entry date is passed on to the bill
    // date.
    header("070624", "77", "100");  // six digits, written whole on leaving
    EXPECT_EQ(u.imdate->text(), "07/06/2024");
    // Lets focus events still waiting be handled before the grid's current cell is read.
    QTest::qWait(1);
    EXPECT_EQ(field(f), "id_icode") << "Enter after the header: the first line's Code cell";
    EXPECT_TRUE(u.grid->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == u.grid);
    EXPECT_EQ(u.pcode->text(), "0100");
    EXPECT_EQ(u.pty->text(), "SUPPLIER CO");
    EXPECT_EQ(u.sltype->text(), "PSR");
    EXPECT_EQ(u.typecap->text(), "Goods Purchase Within State Regd.");
    EXPECT_EQ(u.pbdt->text(), "07/06/2024");
    at_code(f, 0);
    // The amounts follow from the items: 10 x 100 + 2 x 50 = 1100, tax 50 + 18 = 68, net 1168,
    // quantity 12.
    line(f, {{"id_icode", "10"}, {"id_qty", "10"}});
    line(f, {{"id_icode", "11"}, {"id_qty", "2"}});
    EXPECT_EQ(u.puramt->text(), "1100.00");
    EXPECT_EQ(u.sgstcgst->text(), "68.00");
    EXPECT_EQ(u.netamt->text(), "1168.00");
    EXPECT_EQ(u.tqty->text(), "12.000");
    save_only();
    EXPECT_TRUE(msg.alerts().empty()) << msg.alerts().front();
    EXPECT_EQ(f.addmod(), 0);
    EXPECT_EQ(u.docno->text(), "1");
    EXPECT_EQ(u.netamt->text(), "1168.00");
    EXPECT_EQ(u.bal->text(), "1168.00 CR") << "the side, not a sign";
    EXPECT_EQ(f.lines()->row_total(), 2);
    // The detail switch by its key hides the lines and shows them again.
    for (auto [rows, caption] : {std::pair{0, "Sh&ow Detail"}, std::pair{2, "&Off Detail"}}) {
      // One key serves both directions because O is the marked letter in either caption.
      key(Qt::ALT | Qt::Key_O);
      EXPECT_EQ(f.lines()->row_total(), rows);
      EXPECT_EQ(u.detail->text(), caption);
    }

    rows head = live_rows(*s, "purmst");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]["IM_BNO"], "77");
    EXPECT_EQ(head[0]["IM_SLTYPE"], "PSR");
    EXPECT_EQ(head[0]["IM_OK"], "Y");
    EXPECT_EQ(live_rows(*s, "purdata").size(), 2u);
    EXPECT_EQ(live_rows(*s, "mr_trn").size(), 2u);
    // The supplier is credited with the net, and the debits add up to it: 1000 + 25 + 25 for the 5
    // % line and 100 + 9 + 9 for the 18 % line make 1168. Each tax is split in equal halves
    // between two accounts.
    EXPECT_EQ(legs(), (std::vector<std::string>{"C 0100 1168.00", "D 0300 1000.00", "D 0301 25.00",
                                                "D 0302 25.00", "D 0310 100.00", "D 0311 9.00",
                                                "D 0312 9.00"}));
    for (auto& r : live_rows(*s, "items"))
      if (r["ITEM_CODE"] == "0010") {
        EXPECT_EQ(r["ITEM_CLS"], "110.00");
      } else if (r["ITEM_CODE"] == "0011") {  // the item line shows the stock after the save
        EXPECT_NE(u.iteminfo->text().toStdString().find(" In Stock : " + r["ITEM_CLS"] + " "),
                  std::string::npos)
            << u.iteminfo->text().toStdString() << " / " << r["ITEM_CLS"];
      }

    u.printvou->click();
    EXPECT_EQ(printed, (std::vector<std::string>{"1 07/06/2024 PV"}));

    // Modify: the quantity of the second line, saved under the same serial.
    key(Qt::ALT | Qt::Key_M);
    EXPECT_EQ(f.addmod(), 2);
    EXPECT_EQ(u.title->text(), "MODIFY PURCHASE");
    at_code(f, 1);
    // Only the quantity is typed; the other cells are passed with Enter and must keep their
    // values. The second line becomes 4 x 50 = 200 with 36 tax, so the net is 1200 + 50 + 36 =
    // 1286.
    line(f, {{"id_qty", "4"}});
    EXPECT_EQ(u.netamt->text(), "1286.00");
    save_only();
    head = live_rows(*s, "purmst");
    // Still one header with serial 1: the modify takes the place of the old purchase, in the
    // voucher legs too, instead of adding a second one.
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]["IM_PNO"], "1.00");
    EXPECT_EQ(head[0]["IM_NET_AMT"], "1286.00");
    EXPECT_EQ(legs().front(), "C 0100 1286.00");

    // Find by the bill number, from the last (empty) position.
    key(Qt::ALT | Qt::Key_N);
    // The box is focused by hand, and the typed number equals one bill exactly, so the search
    // closes without a list and the entry form shows the purchase it found.
    when_modal([](QWidget* w) {
      auto* find = qobject_cast<findpur*>(w);
      ASSERT_TRUE(find);
      find->ui().bno->setFocus();
      type("77");
    });
    key(Qt::ALT | Qt::Key_I);
    EXPECT_EQ(u.docno->text(), "1");
    EXPECT_EQ(u.bno->text(), "77");

    // Delete, asked first.
    msg.answer(runtime::choice::no);
    key(Qt::ALT | Qt::Key_D);
    EXPECT_EQ(live_rows(*s, "purmst").size(), 1u);
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_D);
    // A delete has to clear every table the save wrote to: header, lines, stock rows and voucher
    // legs. With no purchase left, the form shows an empty serial.
    EXPECT_TRUE(live_rows(*s, "purmst").empty());
    EXPECT_TRUE(live_rows(*s, "purdata").empty());
    EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
    EXPECT_TRUE(legs().empty());
    EXPECT_TRUE(u.docno->text().isEmpty());
  });
}

// Another user saves the purchase while this form modifies it: Save says so, keeps
// the totals form open and writes nothing over the other user's purchase.
TEST_F(gstpur_test, save_over_a_purchase_another_user_changed_is_refused_with_a_message) {
  // Stored before the form opens, so the form starts on serial 1 and Modify has something to work
  // on.
  purchase_save first = testing::psr_purchase(*s, {{"0010", "4", "100", "5"}});
  gstppost2(*s, ctx, first);
  from_menu(Qt::Key_I, [&](gstpur& f) {
    auto& u = f.ui();
    ASSERT_EQ(u.docno->text(), "1");
    key(Qt::ALT | Qt::Key_M);
    ASSERT_EQ(f.addmod(), 2);

    // A second session plays the other user. It works while the form is already in modify mode, so
    // what the form read before is out of date from here on.
    auto other = books.session();
    table::area& pm = data::open(*other, "purmst");
    pm.go(find_purchase(pm, first.pno, "G"));
    purchase_save theirs = testing::psr_purchase(*other, {{"0010", "12", "100", "5"}}, "88");
    theirs.addmod = 2;
    theirs.pno = first.pno;
    // The posting is given the purchase as it was shown to the user. Here it is read just before
    // the save and agrees with the stored one, so the save passes; the form still holds the
    // earlier state and is refused with document_changed.
    theirs.shown = view_purchase(*other, pm, nullptr, false, false).shown;
    gstppost2(*other, ctx, theirs);
    other->close_all();

    at_code(f, 0);
    line(f, {{"id_qty", "5"}});
    bool stayed = false;
    when_modal([&](QWidget* w) {
      ASSERT_TRUE(qobject_cast<gstpinfo2*>(w));
      key(Qt::ALT | Qt::Key_S);
      // Noted before closing, since the test has to close the form itself: it stays open after a
      // refusal, and F3 would not return.
      stayed = w->isVisible();
      w->close();
    });
    key(Qt::Key_F3);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(msg.alerts().empty());
    EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  });
  s->close_all();
  rows head = live_rows(*s, "purmst");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0]["IM_BNO"], "88");
  // 12 x 100 plus 5 % is 1260, the other user's figures. The quantity 5 typed in the form has left
  // no trace.
  EXPECT_EQ(head[0]["IM_NET_AMT"], "1260.00");
  rows lines = live_rows(*s, "purdata");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["ID_QTY"], "12.00");
}

TEST_F(gstpur_test, a_purchase_order_takes_its_number_and_posts_no_voucher) {
  from_menu(Qt::Key_U, [&](gstpur& f) {
    auto& u = f.ui();
    EXPECT_EQ(u.title->text(), " **** GST PURCHASE ORDER ****");
    EXPECT_EQ(u.lblbno->text(), "P.O");
    EXPECT_FALSE(u.revers->isVisible());
    key(Qt::ALT | Qt::Key_A);
    // Orders are numbered by the program, beginning at 1 in empty books, so the box is read-only
    // and Enter passes it by. That is why header() is told that this is an order and types no
    // number.
    EXPECT_EQ(u.bno->text(), "1");
    EXPECT_TRUE(u.bno->isReadOnly());
    header("08/06/2024", "", "100", true);
    at_code(f, 0);
    line(f, {{"id_icode", "10"}, {"id_qty", "5"}});
    save_only();
    EXPECT_EQ(u.docno->text(), "1");
  });
  rows head = live_rows(*s, "purmst");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0]["IM_VR"], "O");
  EXPECT_EQ(head[0]["IM_BNO"], "1");
  // An order stores its header and lines but moves no stock and posts no voucher.
  EXPECT_EQ(live_rows(*s, "purdata").size(), 1u);
  EXPECT_TRUE(legs().empty());
  EXPECT_TRUE(live_rows(*s, "mr_trn").empty());
}

TEST_F(gstpur_test, lines_imported_from_the_suppliers_order) {
  s->close_all();
  // The setting makes the order box of the entry form visible. The empty code picks the row whose
  // field is blank.
  fix("printset", "kostel", "", {{"import_po", value("Y")}});
  const base::date on(2024, 6, 5);
  // The supplier's open order: one line of 3 x 100 with 15 tax, and a packing charge in the
  // header. The charge has to reach the new purchase as well as the line.
  books.rows(*s, "purmst",
             {{{"im_vr", value("O")},
               {"im_pno", value(1)},
               {"im_ccode", value("0100")},
               {"im_bno", value("5")},
               {"im_date", value(on)},
               {"im_packing", value(20)},
               {"im_net_amt", value(pd("315"))}}});
  books.rows(*s, "purdata",
             {{{"id_vr", value("O")},
               {"id_pno", value(1)},
               {"id_ccode", value("0100")},
               {"id_date", value(on)},
               {"id_bno", value("5")},
               {"id_icode", value("0010")},
               {"id_qty", value(3)},
               {"id_basic", value(100)},
               {"id_rate", value(100)},
               {"id_amt", value(300)},
               {"id_ptax", value(5)},
               {"id_ptaxamt", value(15)}}});
  from_menu(Qt::Key_I, [&](gstpur& f) {
    auto& u = f.ui();
    EXPECT_TRUE(u.order->isVisible());
    key(Qt::ALT | Qt::Key_A);
    header("07/06/2024", "78", "100");
    EXPECT_TRUE(u.order->hasFocus());
    // Both the action for the list and the answer to the question must be waiting before "*" is
    // typed, because list and question appear within that one Enter.
    when_modal([](QWidget* w) {
      auto* list = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(list);
      EXPECT_EQ(list->list()->item(0)->text(), "5           | 05/06/2024  |       315.00");
      QTest::keyClick(list->list(), Qt::Key_Return);
    });
    msg.answer(runtime::choice::yes);  // "Want to Import Purchase Order items "
    type("*");
    // The number is shown with the financial year of the order added to it, while the list gave
    // the bare number.
    EXPECT_EQ(u.order->text(), "5/2024-2025");
    EXPECT_EQ(u.orddt->text(), "05/06/2024");
    ASSERT_EQ(f.lines()->row_total(), 1);
    EXPECT_EQ(f.lines()->text(0, "id_iname").trimmed(), "RICE");
    EXPECT_EQ(f.lines()->text(0, "id_amt").trimmed(), "300.00");
    EXPECT_EQ(u.puramt->text(), "300.00");
    // Charges of the order's header are taken over too, not just its lines.
    EXPECT_EQ(f.header().at("IM_PACKING").number(), pd("20"));
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_C);
  });
}

// "*" in Size/Detail lists the item's earlier details: Esc, the highlight
// moved, takes none (the "*" stays); Enter takes the highlighted one.
TEST_F(gstpur_test, esc_on_the_detail_list_keeps_the_star) {
  books.rows(*s, "mr_trn",
             {{{"mrt_icode", value("0010")}, {"mrt_idesc", value("RED")}},
              {{"mrt_icode", value("0010")}, {"mrt_idesc", value("BLUE")}}});
  from_menu(Qt::Key_I, [&](gstpur& f) {
    key(Qt::ALT | Qt::Key_A);
    header("07/06/2024", "79", "100");
    at_code(f, 0);
    int row = 0;
    // Each round fills a line of its own, Esc the first and Enter the second, and row follows them
    // so that each result is read from the right line.
    for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
      QString highlighted;
      // Prepared before the line is typed, as the list opens while the "*" is entered. The helper
      // notes which entry was highlighted, so the test does not have to know the order of the
      // list.
      vemo::testing::down_then(leave, &highlighted);
      line(f, {{"id_icode", "10"}, {"id_idesc", "*"}, {"id_qty", "1"}});
      const QString detail = f.lines()->text(row++, "id_idesc").trimmed();
      EXPECT_EQ(detail, leave == Qt::Key_Escape ? QString("*") : highlighted);
    }
    EXPECT_EQ(live_rows(*s, "purmst").size(), 0u);
    msg.answer(runtime::choice::yes);  // "Sure to Exit "
    key(Qt::ALT | Qt::Key_C);
  });
}

TEST_F(gstpur_test, the_entry_and_bill_dates_take_a_date_as_typed) {
  from_menu(Qt::Key_I, [&](gstpur& f) {
    auto& u = f.ui();
    key(Qt::ALT | Qt::Key_A);
    // The entry date ends on 7 June and the bill date on 6 June, which keeps the rule that a bill
    // may not be later than its entry.
    vemo::testing::expect_typed_dates(u.imdate, msg, base::date(2024, 6, 7));
    vemo::testing::expect_typed_dates(u.pbdt, msg, base::date(2024, 6, 6));
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_C);  // Cancel, "Sure to Exit "
    EXPECT_EQ(f.addmod(), 0);
  });
}

TEST_F(gstpur_test, header_boxes_refuse_and_keep_the_focus) {
  // The boxes are visited in their order. After a refusal the text stays in the box, so it is
  // selected before the next try; otherwise the new keys would be added to the old text or not be
  // taken at all.
  from_menu(Qt::Key_I, [&](gstpur& f) {
    auto& u = f.ui();
    key(Qt::ALT | Qt::Key_A);
    type("07/06/2023");
    EXPECT_TRUE(u.imdate->hasFocus());
    EXPECT_EQ(msg.alerts().back(), "Date is Out of Financial Year");
    u.imdate->selectAll();
    type("07/06/2024");
    // The empty bill number brings a message that waits for an answer, so the answer is given
    // beforehand.
    msg.answer(runtime::choice::ok);
    type("");  // empty bill number: "Enter Invoice No."
    EXPECT_TRUE(u.bno->hasFocus());
    type("9");
    // One day after the entry date, and therefore refused; 6 June is accepted below.
    type("08/06/2024");
    EXPECT_TRUE(u.pbdt->hasFocus());
    EXPECT_EQ(msg.alerts().back(), "Vocher date Never Less Then Bill  Date");
    u.pbdt->selectAll();
    type("06/06/2024");
    type("500");  // a bank is no party
    EXPECT_TRUE(u.pcode->hasFocus());
    EXPECT_EQ(msg.alerts().back(), "Party Nature Must be S.Debtors or S.Creditors");
    u.pcode->selectAll();
    type("200");
    // Account 0200 has a GSTIN beginning with 07 against the own 09, so PCR is proposed, and PSR,
    // meant for the own state, is then refused.
    EXPECT_EQ(u.sltype->text(), "PCR");  // another state
    u.sltype->selectAll();
    type("PSR");
    EXPECT_TRUE(u.sltype->hasFocus());
    EXPECT_EQ(msg.alerts().back().rfind("You Have Choose Purchase Regd. Within State", 0), 0u);
    // Any other text opens the category list; its fourth caption is PCU.
    when_modal([](QWidget* w) {
      ASSERT_TRUE(qobject_cast<platform::choice_list*>(w));
      auto* list = qobject_cast<platform::choice_list*>(w)->list();
      // The list starts on its first caption, so three steps down reach the fourth.
      for (int i = 0; i < 3; ++i) QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
    });
    u.sltype->selectAll();  // a full box takes no further key
    type("X");
    EXPECT_EQ(u.sltype->text(), "PCU");
    // The type chosen from the list goes through the same supplier check as a typed one. PCU is
    // for suppliers without a number, so the text is put in the box but the cursor may not leave
    // it.
    EXPECT_TRUE(u.sltype->hasFocus());  // the supplier has a GSTIN
    u.sltype->selectAll();
    type("PCR");
    EXPECT_TRUE(u.bc->hasFocus());
    msg.answer(runtime::choice::ok);
    type("Q");  // "Enter B-Bill or C-Cash"
    EXPECT_TRUE(u.bc->hasFocus());
    u.bc->selectAll();
    type("C");
    msg.answer(runtime::choice::yes);
    key(Qt::ALT | Qt::Key_C);  // Cancel, "Sure to Exit "
    EXPECT_EQ(f.addmod(), 0);
  });
  // The entry was cancelled, so none of the accepted boxes may have been stored.
  EXPECT_TRUE(live_rows(*s, "purmst").empty());
}

TEST_F(gstpur_test, purchase_setup_form_writes_its_one_row) {
  s->use("actmst");
  auto* f = new pursetup(prog, *s);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(u.roac->text(), "0400");
  u.focac->setFocus();
  // Unlike the party box of the entry form, this box does not complete a short code: 300 keeps the
  // cursor there, and 0300 has to be typed in full.
  type("300");  // not a code: the account list would open
  EXPECT_TRUE(u.focac->hasFocus());
  u.focac->selectAll();
  type("0300");
  EXPECT_EQ(u.focnm->text(), "PURCHASE 5");
  u.comm_ac->setFocus();
  type("0310");
  EXPECT_EQ(u.commnm->text(), "PURCHASE 18");
  // "No" to Save leaves the form open with the typed accounts. Esc asks as well, and after "yes"
  // the form closes and the table holds the new accounts.
  msg.answer(runtime::choice::no);
  key(Qt::ALT | Qt::Key_S);
  EXPECT_TRUE(f->isVisible());
  msg.answer(runtime::choice::yes);
  key(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  rows r = live_rows(*s, "pursetup");
  // The setup is one row that is changed in place: a second row would be wrong, and ROAC, which
  // was not touched, must keep its value.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["FOCAC"], "0300");
  EXPECT_EQ(r[0]["COMM_AC"], "0310");
  EXPECT_EQ(r[0]["ROAC"], "0400");
}

TEST_F(gstpur_test, find_lists_several_and_says_when_none_is_found) {
  books.rows(*s, "purmst",
             {{{"im_vr", value("G")},
               {"im_pno", value(1)},
               {"im_bno", value("A-77")},
               {"im_pty", value("FIRST")}},
              {{"im_vr", value("G")},
               {"im_pno", value(2)},
               {"im_bno", value("B-77")},
               {"im_pty", value("SECOND")}},
              {{"im_vr", value("O")}, {"im_pno", value(3)}, {"im_bno", value("C-77")}},
              {{"im_vr", value("G")}, {"im_pno", value(4)}, {"im_bno", value("C-1")}}});
  // The kind limits the search to purchases. The order C-77 also contains "77" but must not appear
  // in the list.
  ctx.doc.vr = "G";
  table::area& pm = s->use("purmst");
  pm.go_top();
  auto* f = new findpur(prog, *s);
  show(*f);
  f->ui().bno->setFocus();
  when_modal([](QWidget* w) {
    auto* list = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), "List of Purchase");
    EXPECT_EQ(list->list()->count(), 2);  // the order is of another kind
    EXPECT_TRUE(list->list()->item(1)->text().startsWith("SECOND"));
    QTest::keyClick(list->list(), Qt::Key_Down);
    QTest::keyClick(list->list(), Qt::Key_Return);
  });
  type("77");
  EXPECT_FALSE(f->isVisible());
  // The choice is handed back through the position of the shared purmst area, so a caller reads
  // the found purchase from the current row.
  EXPECT_EQ(base::alltrim(pm.get("im_bno").text()), "B-77");

  auto* g = new findpur(prog, *s);
  show(*g);
  g->ui().bno->setFocus();
  msg.answer(runtime::choice::ok);
  // Being contained in a single bill number is not enough to take it: the form stays open and the
  // area goes to the last row. The full "C-1" is needed to close it.
  type("C");  // contained in one bill number only, equal to none
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(pm.recno(), 4u);  // the last row
  g->ui().bno->selectAll();
  type("C-1");
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(base::alltrim(pm.get("im_bno").text()), "C-1");
}

TEST_F(gstpur_test, rights_hide_modify_and_delete_of_purchases_only) {
  ctx.user.org_savepr = "N";
  // With this right set to "N", purchases lose both buttons while orders keep them. New entries
  // remain allowed for either kind, and Save is disabled because no entry has been started.
  for (const char* vr : {"G", "O"}) {
    ctx.doc.vr = vr;
    auto* f = new gstpur(prog, *s, 0);
    show(*f);
    EXPECT_EQ(f->ui().btnmod->isVisible(), std::string(vr) == "O") << vr;
    EXPECT_EQ(f->ui().btndelete->isVisible(), std::string(vr) == "O") << vr;
    EXPECT_TRUE(f->ui().btnadd->isEnabled());
    EXPECT_FALSE(f->ui().btnsave->isEnabled());
    EXPECT_TRUE(f->ui().btnprint->isEnabled());  // the purchase print is registered
    // "Purchase Setup" opens the purchase setup form.
    bool opened = false;
    // The action notes the kind of window and rejects it at once; without that the click below
    // would not return.
    when_modal([&](QWidget* w) {
      opened = qobject_cast<pursetup*>(w) != nullptr;
      qobject_cast<QDialog*>(w)->reject();
    });
    f->ui().pursetup->click();
    EXPECT_TRUE(opened) << vr;
    delete f;
  }
}

}  // namespace
}  // namespace vemo::gst::purchase
