/*
 * Drives the purchase-side debit and credit note form with key events and checks both the screen
 * and the tables behind it. The fixture's books supply the session, while context, message log and
 * form registry come from the harness. Tests either open the form directly or reach it from the
 * GST menu, where it runs modally and the test's steps sit in a callback armed before the key
 * press. The helpers fill a header, then lines, then save through the totals form, and they rely
 * on the mode and cursor left by the step before.
 */
#include "gst/notes/forms/gstdnote.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/forms/debinfo2.h"
#include "support/date_boxes.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_debinfo2.h"
#include "ui_gstdnote.h"
#include "ui_gstform.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

class gstdnote_form_test : public vemo::testing::harness {
 protected:
  // The harness context takes its company, year and user from the books, so the form and the data
  // agree on the financial year. Both forms are registered under the names the program opens them
  // by, because the menu and F3 go through the registry.
  gstdnote_form_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.showdet = 1;
    table::session& s = *b.s;
    prog.forms().add_form(names::gstdnote, [&s](platform::program& p, const long& num) {
      return new gstdnote(p, s, num);
    });
    prog.forms().add_form(names::debinfo2,
                          [&s](platform::program& p, const purchase_note& in, purchase_note& out) {
                            // The totals form works on `out`, a copy of the note passed in, so its
                            // changes reach the opener by reference and `out` must outlive the
                            // form.
                            out = in;
                            return new debinfo2(p, s, out);
                          });
  }
  std::unique_ptr<gstdnote> open_form(const char* kind, long num) {
    ctx.doc.vr = kind;
    // The form's constructor gets a number but no kind, so the kind is put in the context and the
    // work table laid out for it before the form is built.
    gst::create_purtmp(
        *b.s, *kind == 'D' ? gst::purchase_layout::debit_note : gst::purchase_layout::credit_note);
    auto f = std::make_unique<gstdnote>(prog, *b.s, num);
    show(*f);
    return f;
  }
  // Appends a bare header to prmst, with no item lines or postings, which is enough for paging,
  // locking and erasing. Fields in `more` go after the defaults.
  void note(const char* kind, long long num, date d, const table::changes& more = {}) {
    table::changes c = {{"im_vr", kind},     {"im_num", value(num)},
                        {"im_date", d},      {"im_ccode", "0100"},
                        {"im_bc", "B"},      {"im_net_amt", value(base::decimal(10))},
                        {"im_sltype", "PSR"}};
    c.insert(c.end(), more.begin(), more.end());
    b.area("prmst").append(c);
  }
  static bool leave(QLineEdit* box, const QString& text) {
    box->setFocus();
    // Selecting first makes typed text replace the old; with an empty `text` the old content stays
    // and Enter accepts it. False means the box kept the cursor, as it does when it refuses a
    // value.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return QApplication::focusWidget() != box;
  }
  static void cell(const QString& text) {
    // The focus widget is asked for again before each key, since the first character typed on a
    // grid can open an editor that takes the focus.
    for (QChar c : text) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  static void alt(QWidget& f, Qt::Key k) { press(f, QKeyCombination(Qt::AltModifier, k)); }
  // The header of a note of the Delhi supplier dated 10/10/2025, by keys.
  static void header(gstdnote& f) {
    auto& u = f.ui();
    // The order matters: the purchase type and place of supply checked below are expected to be
    // filled in once the supplier code is left.
    ASSERT_TRUE(leave(u.dt, "10/10/2025"));
    ASSERT_TRUE(leave(u.bc, "B"));
    ASSERT_TRUE(leave(u.pcode, "0100"));
    EXPECT_EQ(u.sltype->text(), "PSR");
    EXPECT_EQ(u.pos->text(), "07-Delhi");
    ASSERT_TRUE(leave(u.sltype, "PSR"));
    EXPECT_EQ(u.typecap->text(), "Goods Purchase Within State Regd.");
  }
  // A line by keys in the current line's Code cell: code, detail, HSN, quantity,
  // basic rate, unit and rate (Enter there leaves the cursor on the line's Code).
  static void line(gstdnote& f, const char* code, const char* qty, const char* basic) {
    auto& u = f.ui();
    QCoreApplication::processEvents();  // a line inserted takes the cursor first
    u.grid->setFocus();
    // With no current cell row() is -1, which max turns into the first row.
    const int row = std::max(0, u.grid->currentIndex().row());
    u.grid->setCurrentIndex(u.grid->model()->index(row, 1));
    cell(code);
    cell("");
    cell("");
    cell(qty);
    cell(basic);
    cell("");
    cell(basic);
    QCoreApplication::processEvents();
  }
  // F3, then Alt+S on the totals form.
  void save_by_keys(gstdnote& f) {
    bool seen = false;
    // Armed before F3 is pressed, because the totals form holds control until it closes and the
    // callback has to run inside that wait.
    vemo::testing::when_modal([this, &seen](QWidget* w) {
      seen = qobject_cast<debinfo2*>(w) != nullptr;
      msg.answer(runtime::choice::ok);
      press(*w, QKeyCombination(Qt::AltModifier, Qt::Key_S));
      // A form still open means the save was refused. It is rejected here so that the F3 press can
      // return and the test fails instead of hanging.
      if (w->isVisible()) {
        ADD_FAILURE() << "not saved: " << (msg.log().empty() ? "" : msg.log().back().text);
        static_cast<QDialog*>(w)->reject();
      }
    });
    press(f, Qt::Key_F3);
    EXPECT_TRUE(seen);
    // The note form must be the active window again before further keys are sent to it.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  debit_books b{"vemo_gstdnote_form"};
};

// The place of supply's list, the highlight moved down: Esc chooses nothing
// (the box keeps what was typed and the cursor), Enter takes the highlighted row.
TEST_F(gstdnote_form_test, esc_on_the_state_list_keeps_the_place_of_supply) {
  auto f = open_form("D", 0);
  auto& u = f->ui();
  alt(*f, Qt::Key_A);
  header(*f);
  // Esc goes first because it leaves the cursor in the box, so the Enter pass starts from the same
  // place.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    QString highlighted;
    // Set up before the box is left, since it is leaving with "9" that brings up the list.
    vemo::testing::down_then(key, &highlighted);
    leave(u.pos, "9");
    QApplication::processEvents();
    if (key == Qt::Key_Escape) {
      EXPECT_EQ(u.pos->text(), "9");
      EXPECT_EQ(f->focusWidget(), u.pos);
    } else {
      EXPECT_EQ(u.pos->text(), highlighted);
      EXPECT_NE(f->focusWidget(), u.pos);
    }
  }
}

TEST_F(gstdnote_form_test, date_boxes_take_a_date_as_typed) {
  auto f = open_form("D", 0);
  alt(*f, Qt::Key_A);
  auto& u = f->ui();
  for (QLineEdit* box : {u.dt, u.refdt, u.pcrdt})
    vemo::testing::expect_typed_dates(box, msg, date(2025, 10, 10));
}

TEST_F(gstdnote_form_test, pages_the_notes_of_its_kind_and_fits_the_screen) {
  note("D", 1, date(2025, 5, 1));
  note("D", 2, date(2025, 5, 2));
  // Shares number 1 with a debit note, so the number alone does not identify a note.
  note("C", 1, date(2025, 5, 3));
  auto f = open_form("D", 2);
  auto& u = f->ui();
  EXPECT_LE(f->sizeHint().width(), 1366);
  EXPECT_LE(f->sizeHint().height(), 728);
  EXPECT_EQ(u.title->text(), "GST DEBIT NOTE (PURCHASE) ");
  EXPECT_EQ(u.detail->text(), "&Off Detail");  // its key shows and hides the lines
  EXPECT_EQ(f->windowTitle(), "GST CREDIT/DEBIT NOTE (PURCHASE) ");
  EXPECT_EQ(u.num->text(), "2");
  // Starting from note 2: Alt+F shows 1, Alt+L shows 2, Alt+N past the last shows 0 and once more
  // returns to 2. Alt+R steps back to 1 and stays there when repeated.
  struct step {
    Qt::Key key;
    const char* num;
  } road[] = {{Qt::Key_F, "1"}, {Qt::Key_L, "2"}, {Qt::Key_N, "0"}, {Qt::Key_N, "2"},
              {Qt::Key_R, "1"}, {Qt::Key_R, "1"}, {Qt::Key_N, "2"}};
  for (const step& s : road) {
    alt(*f, s.key);
    EXPECT_EQ(u.num->text().toStdString(), s.num) << char(s.key);
  }
  // Not registered yet: print, list, find, the cancellation and the e-way bill.
  for (QPushButton* x : {u.btnprint, u.btnlist, u.btnfind, u.cancelnote, u.ewaybill})
    EXPECT_FALSE(x->isEnabled()) << x->text().toStdString();
  EXPECT_TRUE(u.ewaybill->isVisibleTo(f.get()));
  auto c = open_form("C", 1);
  EXPECT_EQ(c->ui().title->text(), "GST CREDIT NOTE (PURCHASE) ");
  EXPECT_FALSE(c->ui().ewaybill->isVisibleTo(c.get()));
  EXPECT_EQ(c->palette().color(QPalette::Window), QColor(46, 150, 98));
}

TEST_F(gstdnote_form_test, delete_and_the_refusals_of_a_cancelled_or_locked_note) {
  // Notes 1 and 3 are dated in July, outside the lock that ends on 30/06/2025; note 2 of 5 June is
  // inside. Note 3 can therefore be refused for its cancellation alone, and note 1 can be erased.
  note("D", 1, date(2025, 7, 5));
  note("D", 2, date(2025, 6, 5));
  note("D", 3, date(2025, 7, 6), {{"im_cancel", "Y"}});
  b.area("lock").append(
      {{"type", "PV"}, {"lsdate", date(2025, 4, 1)}, {"ledate", date(2025, 6, 30)}});
  auto f = open_form("D", 3);
  auto& u = f->ui();
  EXPECT_EQ(u.title->text(), "GST DEBIT NOTE (PURCHASE)  [CA N C E L L E D ] ");
  msg.answer(runtime::choice::ok);
  alt(*f, Qt::Key_M);
  EXPECT_EQ(msg.log().back().text, debit_cancelled);
  // Still 0 after the refusal: the form has not entered modify mode.
  EXPECT_EQ(f->note().addmod, 0);
  alt(*f, Qt::Key_R);  // note 2, in the lock
  alt(*f, Qt::Key_M);
  EXPECT_EQ(msg.log().back().text, debit_lock);
  u.btndelete->click();
  EXPECT_EQ(msg.log().back().text, debit_lock);
  // Note 1 erased: the next one (2) is shown; note 3 is the last.
  alt(*f, Qt::Key_F);
  msg.answer(runtime::choice::yes);
  u.btndelete->click();
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Debit Note D-1");
  EXPECT_EQ(u.num->text(), "2");
  EXPECT_EQ(b.rows("prmst", {"im_num"}), (strings{"2", "3"}));
}

// The road: the GST module menu, Alt+J and a debit note of two lines by keys,
// saved through the totals form, then modified; Alt+K and a credit note.
TEST_F(gstdnote_form_test, the_road_from_the_menu) {
  gstform m(prog, *b.s);
  show(m);
  EXPECT_TRUE(m.ui().pur_dnote->isEnabled());
  // These flags prove that the callbacks ran; without them a menu key that opened nothing would
  // skip the checks inside unnoticed.
  bool debit = false, credit = false;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstdnote*>(w);
    ASSERT_NE(f, nullptr);
    debit = true;
    auto& u = f->ui();
    alt(*f, Qt::Key_A);
    EXPECT_EQ(u.num->text(), "1");
    EXPECT_EQ(u.dt->text(), "31/03/2026");  // today is past the year
    header(*f);
    line(*f, "0010", "10", "100");
    alt(*f, Qt::Key_I);
    line(*f, "0011", "5", "100");
    // 10 x 100 = 1000 plus 25 + 25 tax, and 5 x 100 = 500 plus 30 + 30 tax: 1050 + 560 = 1610.
    EXPECT_EQ(u.netamt->text(), "1610.00");
    save_by_keys(*f);
    EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_ccode", "im_sltype", "im_net_amt"}),
              (strings{"D|1|0100|PSR|1610"}));
    // The supplier's debit of 1610 equals the six credits, so the voucher balances.
    EXPECT_EQ(b.rows("vou_trn", {"vou_acode", "vou_dc", "vou_amt"}),
              (strings{"0100|D|1610", "0300|C|1000", "0301|C|25", "0302|C|25", "0310|C|500",
                       "0311|C|30", "0312|C|30"}));
    EXPECT_EQ(b.rows("mr_trn", {"mrt_icode", "mrt_io", "mrt_qty"}),
              (strings{"0010|O|10", "0011|O|5"}));
    // Alt+M, a changed quantity, F3, Alt+S.
    alt(*f, Qt::Key_M);
    EXPECT_EQ(QApplication::focusWidget(), u.dt);
    // Just the quantity of the first line is retyped, so its amount and tax must follow: 4 x 100 +
    // 10 + 10 = 420, and with the untouched 560 the note comes to 980.
    u.grid->setFocus();
    u.grid->setCurrentIndex(u.grid->model()->index(0, 6));  // Qty
    cell("4");
    save_by_keys(*f);
    EXPECT_EQ(b.rows("prmst", {"im_num", "im_net_amt"}), (strings{"1|980"}));
    // Still two rows: saving a modified note replaces its stock entries instead of adding to them.
    EXPECT_EQ(b.rows("mr_trn", {"mrt_icode", "mrt_qty"}), (strings{"0010|4", "0011|5"}));
    alt(*f, Qt::Key_E);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_J));
  EXPECT_TRUE(debit);
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gstdnote*>(w);
    ASSERT_NE(f, nullptr);
    credit = true;
    alt(*f, Qt::Key_A);
    EXPECT_EQ(f->ui().title->text(), "ADD GST CREDIT NOTE (PURCHASE) ");
    header(*f);
    // 2 x 100 = 200 plus 5 + 5 tax gives the 210 checked after the form closes.
    line(*f, "0010", "2", "100");
    save_by_keys(*f);
    alt(*f, Qt::Key_E);
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_K));
  EXPECT_TRUE(credit);
  EXPECT_EQ(b.rows("prmst", {"im_vr", "im_num", "im_net_amt"}), (strings{"D|1|980", "C|1|210"}));
  // A credit note brings goods in ("I") where the debit note sent them out ("O"), so item 0010
  // nets 2 - 4 = -2 in the stock row below.
  EXPECT_EQ(b.rows("mr_trn", {"mrt_vr", "mrt_icode", "mrt_io", "mrt_qty"}).back(), "C|0010|I|2");
  EXPECT_EQ(b.stock().front(), "0010|0|-2|98");
}

}  // namespace
}  // namespace vemo::gst::notes
