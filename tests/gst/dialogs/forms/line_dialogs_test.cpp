// The line dialogs driven with keys on rows of the line cursors.
#include "gst/dialogs/forms/line_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gst/dialogs/forms/register_dialogs.h"
#include "gst/dialogs/forms/ticket_dialogs.h"
#include "gst/dialogs/line_rows.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/bill.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_batch.h"
#include "ui_calcqty.h"
#include "ui_calcrate.h"
#include "ui_calcrt1.h"
#include "ui_desc2.h"
#include "ui_disc.h"
#include "ui_exprate.h"
#include "ui_extcess.h"
#include "ui_forcurs.h"
#include "ui_glass.h"
#include "ui_incltax.h"
#include "ui_manualtax.h"
#include "ui_margform.h"
#include "ui_nccdcalc.h"
#include "ui_sawsize.h"
#include "ui_sbatch.h"
#include "ui_srnform.h"
#include "ui_invpesti.h"
#include "ui_tktinfo.h"
#include "ui_tktset.h"
#include "ui_vehinfo.h"
#include "ui_zvocalc.h"

namespace vemo::gst::dialogs {
namespace {

using base::date;
using table::value;
using testing::sale_year;
using vemo::testing::when_modal;

decimal d(const char* s) { return decimal::parse(s); }

// Opens the dialogs straight from the program, with no sale form around them. They work on the
// current record of the tmpbill cursor, so a test prepares that line, drives the dialog inside
// open(), and reads the stored columns once the dialog has closed.
class dialogs_test : public ::testing::Test {
 protected:
  // The starting line is 12 pieces of item 0012 for 1000. Tests that need other values replace
  // them first, and several of the expected results below rest on the quantity of 12.
  dialogs_test() {
    platform::application::ensure();
    register_dialogs(prog, *y.s);
    y.printset({{"prn_dec", value(3LL)}});
    lines = &create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
    lines->append({{"id_icode", "0012"},
                   {"id_qty", value(d("12"))},
                   {"id_amt", value(d("1000"))},
                   {"id_rate", value(d("50"))}});
  }
  ~dialogs_test() override { vemo::testing::close_top_levels(); }
  // Reads the record the cursor stands on, so a test with several lines has to call go() first.
  decimal at(const char* col) { return number_at(*lines, col); }
  std::string text(const char* col) { return text_at(*lines, col); }
  // Replaces the text but stays in the box, so nothing tied to leaving the box has run yet. Tests
  // use this where Esc is to follow.
  static void type(QLineEdit* e, const char* t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // Types and then leaves the box with Return, which triggers its calculation and, on the last box
  // of several dialogs, closes the dialog.
  static void enter(QLineEdit* e, const char* t) {
    type(e, t);
    QTest::keyClick(e, Qt::Key_Return);
  }
  // The key goes to the focused widget, as it would from a keyboard; the window itself is the
  // fallback when nothing has the focus.
  static void esc(QWidget* w) {
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(to, Qt::Key_Escape);
  }
  // Opens `n` and runs `act` on the dialog, which must be a T.
  template <class T, class N>
  void open(const N& n, std::function<void(T&)> act) {
    // Armed before the open call below, which blocks until the dialog is closed. What stands after
    // open() in a test therefore sees the values the dialog stored.
    when_modal([act](QWidget* w) {
      auto* f = dynamic_cast<T*>(w);
      ASSERT_TRUE(f) << w->metaObject()->className();
      act(*f);
      if (f->isVisible()) f->reject();  // a dialog the case left open
    });
    prog.forms().open(n, nullptr);
  }
  // The one item and the one sale type the dialogs read, made or changed.
  void item(const table::changes& c) { one_row("items", c); }
  // The extra changes are appended to the three basic ones, and `sc` is what the tests vary: S
  // splits a tax into two halves, C puts it into id_igstamt.
  void sale_type(const char* sc, const table::changes& more = {}) {
    table::changes c = {{"sl_code", "GS"}, {"inv_vr", "G"}, {"sc", sc}};
    c.insert(c.end(), more.begin(), more.end());
    one_row("invsetup", c);
  }
  // The first call appends and later calls change the same top row, so a test can call it
  // repeatedly without leaving several rows for a dialog to choose from.
  void one_row(const char* table, const table::changes& c) {
    table::area& a = y.area(table);
    a.go_top();
    if (a.eof())
      a.append(c);
    else
      a.replace(c);
  }

  // The program is built from the year's context and the message object, so these two must be
  // declared before it.
  sale_year y{"gst_dialogs"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  // Refers to the cursor that create_tmpbill returned, which this class does not delete.
  table::area* lines = nullptr;
};

TEST_F(dialogs_test, glass_sizes_and_pieces) {
  // Sides are raised to the next even inch before the area is taken: 23 x 35 counts as 24 x 36, or
  // 6 square feet, and 12 for 2 pieces. 24.5 x 36 counts as 26 x 36, or 6.5. 610 mm becomes 24.02
  // inches and counts as 26, 915 mm counts as 38, which gives 6.86. The size kept on the line is
  // not raised. Without sizes the line stays as it was.
  struct {
    const char *in1, *in2, *mm1, *mm2, *pcs, *qty, *unit, *kept1;
  } cases[] = {{"23", "35", "0", "0", "2", "12", "Sqft", "23"},
               {"24.5", "36", "0", "0", "1", "6.5", "Sqft", "24.5"},
               {"0", "0", "610", "915", "1", "6.86", "Sqft", "24.02"},
               {"0", "0", "0", "0", "3", "12", "PCS", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in1);
    // The dialog writes to the line, so each case starts again from the same quantity, unit and
    // pieces.
    lines->replace({{"id_qty", value(d("12"))}, {"id_unit", "PCS"}, {"id_pcs", value(d("7"))}});
    open<glass>(names::glass, [&](glass& f) {
      EXPECT_EQ(f.windowTitle(), "Glass  & Marble Size");
      enter(f.ui().inch1, c.in1);
      enter(f.ui().inch2, c.in2);
      enter(f.ui().mm1, c.mm1);
      enter(f.ui().mm2, c.mm2);
      enter(f.ui().pcs, c.pcs);  // leaving "Pcs" closes as Close does
    });
    EXPECT_EQ(at("id_qty"), d(c.qty));
    EXPECT_EQ(text("id_unit"), c.unit);
    EXPECT_EQ(at("id_inch1"), d(c.kept1));
    // A unit of PCS marks the case without sizes: the 3 pieces typed there are dropped and the
    // line's 7 stay.
    EXPECT_EQ(at("id_pcs"), std::string(c.unit) == "PCS" ? d("7") : d(c.pcs));
  }
}

TEST_F(dialogs_test, quantity_and_rate_calculators) {
  // The quantity is the amount divided by the rate, 1000 / 3 = 333.333, and the three values are
  // stored together.
  open<calcqty>(names::calcqty, [](calcqty& f) {
    enter(f.ui().amount, "1000");
    enter(f.ui().rate, "3");
  });
  EXPECT_EQ(at("id_qty"), d("333.333"));
  EXPECT_EQ(at("id_rate"), d("3"));
  EXPECT_EQ(at("id_amt"), d("1000"));
  open<calcqty>(names::calcqty, [](calcqty& f) {  // Close stores nothing
    type(f.ui().amount, "50");
    esc(&f);
  });
  EXPECT_EQ(at("id_amt"), d("1000"));

  // With incl_tax on, the typed amount contains the item's 18 %: 1180 / 1.18 = 1000, and over 10
  // pieces the rate is 100. The amount is stored as typed, tax included.
  item({{"item_code", "0012"}, {"igst", d("18")}});
  sale_type("S", {{"incl_tax", "Y"}});
  lines->replace("id_qty", value(d("10")));
  open<calcrate>(names::calcrate, [](calcrate& f) {
    EXPECT_EQ(f.ui().qty->text(), "10.000");
    enter(f.ui().amount, "0");  // 0 keeps the dialog open
    EXPECT_TRUE(f.isVisible());
    enter(f.ui().amount, "1180");
  });
  EXPECT_EQ(at("id_rate"), d("100"));
  EXPECT_EQ(at("id_amt"), d("1180"));

  // A pack of 12 at rate 1 is proposed as 12.00 per pack. Typing 150 per pack then gives 150 / 12
  // = 12.5 per piece.
  lines->replace({{"id_pack", value(d("12"))}, {"id_rate", value(d("1"))}});
  open<calcrt1>(names::calcrt1, [](calcrt1& f) {
    EXPECT_EQ(f.ui().perpack->text(), "12.00");
    f.ui().pack->setFocus();
    QTest::keyClick(f.ui().pack, Qt::Key_Return);
    enter(f.ui().perpack, "150");
  });
  EXPECT_EQ(at("id_rate"), d("12.5"));
  EXPECT_EQ(at("id_pack"), d("12"));
}

TEST_F(dialogs_test, trade_calculator_by_switch) {
  // The switch decides what the two numbers mean. For tobrane and zvo the returned rate is their
  // product, 3 x 12 = 36 and 2 x 4.5 = 9; for salvond the first number goes to the line and the
  // rate returned is 0.
  struct {
    const char* sw;
    const char *first, *second, *rate;
    const char* col;  // the line column the first field writes
  } cases[] = {{"salvond", "25", "0", "0", "id_dcm"},
               {"tobrane", "3", "12", "36", "id_pkg"},
               {"zvo", "2", "4.5", "9", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sw);
    // The chosen switch appears twice in this list, first as N and then as Y. It has to come last
    // so that its Y stands.
    y.printset({{"salvond", "N"}, {"tobrane", "N"}, {"zvo", "N"}, {c.sw, "Y"}});
    decimal rate = d("-1");
    // Armed by hand instead of through open(), because this dialog returns a value that the helper
    // would discard.
    when_modal([&](QWidget* w) {
      auto* f = dynamic_cast<zvocalc*>(w);
      ASSERT_TRUE(f);
      enter(f->ui().first, c.first);
      enter(f->ui().second, c.second);
    });
    rate = prog.forms().open(names::zvocalc, nullptr);
    EXPECT_EQ(rate, d(c.rate));
    if (c.col) {
      EXPECT_EQ(at(c.col), d(c.first));
    }
  }
  // An empty line closes at once with 0.
  lines->replace("id_icode", value(""));
  // No handler is armed here: the call has to come back by itself, without a key.
  EXPECT_EQ(prog.forms().open(names::zvocalc, nullptr), decimal());
}

TEST_F(dialogs_test, discount_per_unit_and_manual_tax) {
  // With discxqty on, the box shows the discount per piece while the line keeps the total: 30 / 12
  // = 2.5 on opening, and the typed 3 is stored as 3 x 12 = 36.
  y.printset({{"discxqty", "Y"}, {"ext_disc", "N"}});
  lines->replace({{"id_discrs", value(d("30"))}, {"id_spltdrt", value(d("4"))}});
  open<disc>(names::disc, [](disc& f) {
    EXPECT_EQ(f.ui().discrs->text(), "2.5");
    EXPECT_FALSE(f.ui().spltdrt->isVisibleTo(&f));
    enter(f.ui().tdrt, "5");
    type(f.ui().discrs, "3");
    esc(&f);  // Exit stores
  });
  EXPECT_EQ(at("id_discrs"), d("36"));
  EXPECT_EQ(at("id_tdrt"), d("5"));
  EXPECT_EQ(at("id_spltdrt"), d("4"));  // hidden, stored back as it was

  // Leaving the box with Return spreads the 100, as 50 and 50 for S or whole into id_igstamt for
  // C, and takes it off the taxable value, 1000 - 100 = 900. Leaving with Esc stores id_mtax and
  // touches nothing else.
  struct {
    const char* sc;
    bool leave;
    const char *sgst, *igst, *taxable;
  } cases[] = {{"S", true, "50", "0", "900"},
               {"C", true, "0", "100", "900"},
               {"S", false, "0", "0", "1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sc);
    sale_type(c.sc);
    // Puts the line back before each case, since the taxable value and the tax columns still hold
    // the previous result.
    lines->replace({{"id_sgstamt", value(d("0"))},
                    {"id_cgstamt", value(d("0"))},
                    {"id_igstamt", value(d("0"))},
                    {"id_taxable", value(d("1000"))},
                    {"id_mtax", value(d("0"))}});
    open<manualtax>(names::manualtax, [&](manualtax& f) {
      type(f.ui().mtax, "100");
      if (c.leave)
        QTest::keyClick(f.ui().mtax, Qt::Key_Return);
      else
        esc(&f);  // Exit: the manual tax alone
    });
    EXPECT_EQ(at("id_mtax"), d("100"));
    EXPECT_EQ(at("id_sgstamt"), d(c.sgst));
    EXPECT_EQ(at("id_cgstamt"), d(c.sgst));
    EXPECT_EQ(at("id_igstamt"), d(c.igst));
    EXPECT_EQ(at("id_taxable"), d(c.taxable));
  }
  // The margin is written twice, as itself and as the taxable value.
  open<margform>(names::margform, [](margform& f) { enter(f.ui().margin, "250"); });
  EXPECT_EQ(at("id_margin"), d("250"));
  EXPECT_EQ(at("id_taxable"), d("250"));
}

TEST_F(dialogs_test, extra_cess_and_nccd) {
  // The proposal is quantity times cess per piece, rounded to a whole number: 30 x 0.72 = 21.6
  // gives 22, and 10 x 0.33 = 3.3 gives 3.
  struct {
    const char *qty, *per, *proposed;
  } cases[] = {{"30", "0.72", "22.00"}, {"10", "0.33", "3.00"}};
  for (const auto& c : cases) {
    item({{"item_code", "0012"}, {"cess_m", d(c.per)}});
    // The 99 already on the line must not come back: the dialog proposes a newly calculated cess,
    // and Esc stores that proposal.
    lines->replace({{"id_qty", value(d(c.qty))}, {"id_extcess", value(d("99"))}});
    open<extcess>(names::extcess, [&](extcess& f) {
      EXPECT_EQ(f.ui().amount->text(), c.proposed);
      esc(&f);
    });
    EXPECT_EQ(at("id_extcess"), d(c.proposed));
  }
  // The purchase form's dialog works on purtmp.
  create_purtmp(*y.s, purchase_layout::purchase).append({{"id_qty", value(d("30"))}});
  // The same dialog class under another name. The name decides which cursor it writes to, so the
  // result is read from purtmp and not through at().
  open<extcess>(names::extcess2, [](extcess& f) { enter(f.ui().amount, "21"); });
  EXPECT_EQ(number_at(*y.s->find("purtmp"), "id_extcess"), d("21"));

  sale_type("S", {{"nccd_rt", d("1")}});
  // A rate of 0 on the line makes the dialog take the sale type's 1, which is then stored on the
  // line too. The quantity of 5 shows that the typed 2 replaces it.
  lines->replace({{"id_nccdrt", value(d("0"))}, {"id_qty", value(d("5"))}});
  open<nccdcalc>(names::nccdcalc, [](nccdcalc& f) {
    EXPECT_EQ(f.ui().nccdrt->text(), "1.00");  // the sale type's rate for a line without one
    enter(f.ui().qty, "2");
    enter(f.ui().dcm, "10");
    enter(f.ui().pcs, "20");
    enter(f.ui().mrp, "5");
    // The result is already there once the last box has been left, before the dialog closes.
    EXPECT_EQ(f.ui().nccd->text(), "9.00");
    esc(&f);
  });
  EXPECT_EQ(at("id_nccd"), d("9"));
  EXPECT_EQ(at("id_qty"), d("2"));
  EXPECT_EQ(at("id_nccdrt"), d("1"));
}

TEST_F(dialogs_test, foreign_currency_and_tax_inclusive) {
  lines->replace("id_qty", value(d("3")));
  when_modal([](QWidget* w) {
    auto* f = dynamic_cast<exprate*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ui().lblcurrate->text(), "USD Rate ");
    enter(f->ui().currate, "1.5");
    EXPECT_EQ(f->ui().curamt->text(), "4.50000");
    esc(f);
  });
  // The currency's name and its rate in rupees are passed in by the caller. 1.5 x 3 pieces = 4.5
  // in that currency, and 1.5 x 83.25 = 124.875 becomes the line's rate.
  prog.forms().open(names::exprate, nullptr, currency{"USD ", d("83.25")});
  EXPECT_EQ(at("id_cur_amt"), d("4.5"));
  EXPECT_EQ(at("id_rate"), d("124.875"));

  // Close keeps the rate of 7. Leaving the box with Return stores the product, 2 x 81.5 = 163.
  for (bool by_close : {true, false}) {
    lines->replace(
        {{"id_rate", value(d("7"))}, {"id_fcur", value(d("2"))}, {"id_frs", value(d("80"))}});
    open<forcurs>(names::forcurs, [&](forcurs& f) {
      esc(&f);  // Esc does nothing
      EXPECT_TRUE(f.isVisible());
      if (by_close)
        f.ui().close->click();
      else
        enter(f.ui().frs, "81.5");
    });
    EXPECT_EQ(at("id_rate"), by_close ? d("7") : d("163"));
  }

  // The GST form backs the line's own rates out; a VAT form its sale type's rate.
  lines->replace({{"id_sgstrt", value(d("9"))}, {"id_cgstrt", value(d("9"))}});
  when_modal([](QWidget* w) {
    auto* f = dynamic_cast<incltax*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ui().amount->text(), "0.00");
    enter(f->ui().amount, "118");
  });
  // With the default setting the line's 9 % and 9 % are taken out: 118 / 1.18 = 100.
  prog.forms().open(names::incltax, nullptr, incl_setting{});
  EXPECT_EQ(at("id_rate"), d("100"));
  sale_type("S", {{"tax_rt", d("12.5")}});
  item({{"item_code", "0012"}, {"item_rate2", d("125")}});
  lines->replace("id_disc", value(d("10")));
  when_modal([](QWidget* w) {
    auto* f = dynamic_cast<incltax*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ui().amount->text(), "112.50");  // list 2 less 10 %
    QTest::keyClick(f->ui().amount, Qt::Key_Return);
  });
  // Here the second rate list is asked for: 125 less the line's 10 % is 112.50, and without the
  // sale type's 12.5 % that is 100. The line still has its 9 % and 9 %, which would have given
  // 95.34, so they are evidently not used.
  prog.forms().open(names::incltax, nullptr, incl_setting{true, 2});
  EXPECT_EQ(at("id_rate"), d("100"));
}

TEST_F(dialogs_test, serials_second_description_and_sizes) {
  // A total of 0 makes no list and leaves the quantity of 12 and the asterisks alone. Otherwise
  // the list is written, the quantity becomes the number of serials, and the asterisks that asked
  // for the dialog are cleared.
  struct {
    const char *from, *total, *note, *qty, *detail;
  } cases[] = {
      {"1", "4", "1,2,3,4", "4", ""}, {"5", "1", "5", "1", ""}, {"5", "0", "", "12", "**"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    lines->replace({{"id_idesc", "**"}, {"id_qty", value(d("12"))}, {"id_notpad", ""}});
    open<srnform>(names::srnform, [&](srnform& f) {
      EXPECT_EQ(f.windowTitle(), "Serial  No");
      enter(f.ui().fromno, c.from);
      type(f.ui().totno, c.total);
      esc(&f);  // Esc presses "Save & Close"
    });
    EXPECT_EQ(lines->get("id_notpad").text(), c.note);
    EXPECT_EQ(at("id_qty"), d(c.qty));
    EXPECT_EQ(text("id_idesc"), c.detail);
  }
  // The text is stored trimmed and in capitals.
  open<desc2>(names::desc2, [](desc2& f) { enter(f.ui().subhead, "  gents  "); });
  EXPECT_EQ(text("id_idesc2"), "GENTS");

  y.printset({{"sawsize", "Y"}});
  lines->replace("id_unit", value("PCS"));
  // Length, breadth and height times pieces over 144: 10 x 6 x 4 x 12 = 2880, and 2880 / 144 = 20.
  // The unit changes along with the quantity, and the height is kept in id_mm1.
  open<sawsize>(names::sawsize, [](sawsize& f) {
    enter(f.ui().l, "10");
    enter(f.ui().b, "6");
    enter(f.ui().h, "4");
    enter(f.ui().pcs, "12");
    EXPECT_EQ(f.ui().total->text(), "20.000");
    esc(&f);
  });
  EXPECT_EQ(at("id_qty"), d("20"));
  EXPECT_EQ(text("id_unit"), "Sqft");
  EXPECT_EQ(at("id_mm1"), d("4"));
}

TEST_F(dialogs_test, batches_from_sales_and_stock) {
  y.area("billdata")
      .append({{"id_icode", "0012"},
               {"id_batch", "B7"},
               {"id_mfgdt", date(2024, 1, 2)},
               {"id_expdt", date(2026, 1, 2)}});
  open<batch>(names::batch, [](batch& f) {
    // Armed from inside the running dialog, so it catches the list that the asterisk opens on top
    // of it. Choosing a batch there also brings its two dates along.
    when_modal([](QWidget* list) { QTest::keyClick(list, Qt::Key_Return); });
    enter(f.ui().batchno, "*");
    EXPECT_EQ(f.ui().batchno->text(), "B7");
    EXPECT_EQ(f.ui().mfgdt->text(), "02/01/2024");
    f.ui().expdt->setFocus();
    QTest::keyClick(f.ui().expdt, Qt::Key_Return);  // leaving "Exp.Date" stores and closes
  });
  EXPECT_EQ(text("id_batch"), "B7");
  EXPECT_EQ(lines->get("id_expdt").day(), date(2026, 1, 2));

  // Movements of one batch, 5 in and 7 out. The balance is below zero, yet the batch is still
  // offered in the list below.
  table::area& mr = y.area("mr_trn");
  mr.append({{"mrt_icode", "0012"},
             {"mrt_batch", "S5"},
             {"mrt_io", "I"},
             {"mrt_qty", value(d("5"))},
             {"mrt_date", date(2024, 5, 1)}});
  mr.append({{"mrt_icode", "0012"},
             {"mrt_batch", "S5"},
             {"mrt_io", "O"},
             {"mrt_qty", value(d("7"))},
             {"mrt_date", date(2024, 5, 2)}});
  open<sbatch>(names::sbatch, [](sbatch& f) {
    when_modal([](QWidget* list) {
      EXPECT_EQ(list->windowTitle(), "Batch List");
      QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
    });
    enter(f.ui().batchno, ".");
  });
  EXPECT_EQ(text("id_batch"), "S5");
  open<sbatch>(names::sbatch, [](sbatch& f) {  // Esc stores nothing
    type(f.ui().batchno, "XX");
    esc(&f);
  });
  EXPECT_EQ(text("id_batch"), "S5");
  // An item without movements opens no list, so no handler is armed for one. The batch S5 left by
  // the previous step is overwritten with a blank.
  lines->replace("id_icode", value("0099"));  // nothing in stock: the batch becomes blank
  open<sbatch>(names::sbatch, [](sbatch& f) { enter(f.ui().batchno, "."); });
  EXPECT_EQ(text("id_batch"), "");
}

TEST_F(dialogs_test, vehicle_banker_by_code_and_name) {
  // Three bankers, so that the highlight in the list has somewhere to move when a later step
  // leaves the list with Esc.
  table::area& ag = y.area("agtmst");
  ag.append({{"agt_code", "0007"}, {"agt_name", "PUNJAB BANK"}});
  ag.append({{"agt_code", "0010"}, {"agt_name", "CANARA BANK"}});
  ag.append({{"agt_code", "0011"}, {"agt_name", "STATE BANK"}});
  open<vehinfo>(names::vehinfo, [](vehinfo& f) {
    EXPECT_EQ(f.focusWidget(), f.ui().v_engno);
    type(f.ui().v_engno, "en123");
    // A short code is filled with zeros to four places, 7 to 0007, and the name is fetched with
    // it.
    enter(f.ui().v_hypocd, "7");
    EXPECT_EQ(f.ui().v_hypocd->text(), "0007");
    EXPECT_EQ(f.ui().v_hyponm->text(), "PUNJAB BANK");
    type(f.ui().v_modelnm, "scooter");
    esc(&f);  // Esc saves
  });
  EXPECT_EQ(text("v_engno"), "EN123");
  EXPECT_EQ(text("v_hypocd"), "0007");
  EXPECT_EQ(text("v_hyponm"), "PUNJAB BANK");
  EXPECT_EQ(text("v_modelnm"), "SCOOTER");
  // Esc on the list, the highlight moved, takes no banker: both boxes as they were.
  open<vehinfo>(names::vehinfo, [](vehinfo& f) {
    // Must be armed before the code box is left: PUN is no code, so Return opens the list from
    // within enter().
    vemo::testing::down_then(Qt::Key_Escape);
    enter(f.ui().v_hypocd, "PUN");
    EXPECT_EQ(f.ui().v_hypocd->text(), "PUN");
    EXPECT_EQ(f.ui().v_hyponm->text(), "PUNJAB BANK");
    // Esc would save in this dialog, so it is closed by reject() to keep PUN out of the line.
    f.reject();  // closed unsaved
  });
  EXPECT_EQ(text("v_hypocd"), "0007");
  open<vehinfo>(names::vehinfo, [](vehinfo& f) {
    when_modal([](QWidget* list) {
      EXPECT_EQ(list->windowTitle(), "Banker Name ");
      QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
    });
    enter(f.ui().v_hypocd, "PUN");  // the nearest name: PUNJAB BANK
    EXPECT_EQ(f.ui().v_hypocd->text(), "0007");
    f.ui().save->click();
  });
  EXPECT_EQ(text("v_hypocd"), "0007");
}

TEST_F(dialogs_test, pesticide_details_of_the_line) {
  // The dialog's columns must exist on this cursor; stopping here gives a clearer failure than the
  // replace that follows.
  ASSERT_GE(lines->column("id_crop"), 0);
  lines->replace({{"id_crop", "WHEAT"}, {"id_mfgdt", value(date(2026, 4, 1))}});
  open<invpesti>(names::invpesti, [](invpesti& f) {
    EXPECT_EQ(f.windowTitle(), "Pesticide & Fertilizer Detail");
    EXPECT_EQ(f.ui().id_crop->text(), "WHEAT");
    EXPECT_EQ(f.ui().id_mfgdt->text(), "01/04/2026");
    type(f.ui().id_dise, "rust");
    // The date is set directly instead of typed. The manufacturing date is left alone and has to
    // survive the save unchanged.
    f.ui().id_expdt->setText("31/03/2028");
    esc(&f);  // Esc saves
  });
  EXPECT_EQ(text("id_dise"), "RUST");
  EXPECT_EQ(lines->get("id_expdt").day(), date(2028, 3, 31));
  EXPECT_EQ(lines->get("id_mfgdt").day(), date(2026, 4, 1));
}

TEST_F(dialogs_test, the_ticket_and_its_purchase_by_keys) {
  y.account("0200", "AIR AGENT", {{"am_gstin", "03ABCDE1234F1Z5"}});
  y.account("0300", "COMMISSION");
  // These rates are what the ticket dialog proposes when the bill itself has none.
  y.printset({{"ticket", "Y"}, {"tds_rt", value(d("5"))}, {"gst_rt", value(d("18"))}});
  sale_bill bill;
  // The bill travels by value: it is passed to open() and the changed copy comes back, hence the
  // assignment at the end of the test.
  bill.header["PUR_BNO"] = value(std::string("T-9"));
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<tktinfo*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(f->windowTitle(), "Ticket Information");
    EXPECT_EQ(u.pur_bno->text(), "T-9");
    EXPECT_EQ(u.pur_tdsrt->text(), "5.00");  // 0 takes the setup's rates
    EXPECT_EQ(u.comm_gst->text(), "18.00");
    type(u.v_motorno, "mr sharma");
    type(u.v_model, "del-bom");
    u.id_dot->setText("05/05/2024");
    type(u.id_kg, "9000");
    type(u.id_costkg, "1000");
    enter(u.pur_pcode, "0200");
    EXPECT_EQ(u.party_name->text(), "AIR AGENT");
    EXPECT_EQ(u.party_gstin->text(), "03ABCDE1234F1Z5");
    enter(u.pur_amt, "10000");
    // Order matters here. Leaving the amount without a commission clears the TDS rate, so the test
    // enters the commission first and then the 5 again.
    EXPECT_EQ(u.pur_tdsrt->text(), "0.00");  // no commission yet: no TDS, and no rate
    enter(u.pur_comm, "500");
    enter(u.pur_tdsrt, "5");
    enter(u.pur_serv, "200");
    // TDS is 5 % of the 500 commission, 25. GST is 18 % of the 200 service charge, 36, in two
    // halves of 18. The net is 10000 - 500 + 25 + 200 + 36 = 9761.
    EXPECT_EQ(u.pur_tdsamt->text(), "25.00");
    EXPECT_EQ(u.comm_sgst->text(), "18.00");
    EXPECT_EQ(u.comm_cgst->text(), "18.00");
    EXPECT_EQ(u.comm_igst->text(), "0.00");
    EXPECT_EQ(u.pur_netamt->text(), "9761.00");
    // The setup opens from its caption and writes printset.
    when_modal([](QWidget* w2) {
      // A second dialog on top of the first, armed before the click that opens it. It has to be
      // closed before the ticket dialog receives its own Esc.
      auto* st = dynamic_cast<tktset*>(w2);
      ASSERT_TRUE(st);
      EXPECT_EQ(st->ui().tds_rt->text(), "5.00");
      enter(st->ui().pur_comcd, "0300");
      EXPECT_EQ(st->ui().pur_comcd_name->text(), "COMMISSION");
      esc(st);  // Esc saves
    });
    u.setup->click();
    esc(f);  // Esc closes and writes
  });
  bill = prog.forms().open(names::tktinfo, nullptr, bill);
  EXPECT_EQ(text("v_motorno"), "MR SHARMA");
  EXPECT_EQ(text("v_model"), "DEL-BOM");
  EXPECT_EQ(lines->get("id_dot").day(), date(2024, 5, 5));
  EXPECT_EQ(at("id_rate"), d("10000"));  // basic fare and other charges
  EXPECT_EQ(bill.header.at("PUR_NETAMT").number(), d("9761"));
  EXPECT_EQ(bill.header.at("PUR_PCODE").text(), "0200");
  EXPECT_EQ(bill.comm_sgst, d("18"));
  // Read back from the session, which shows that the setup dialog stored the code itself and not
  // through the returned bill.
  EXPECT_EQ(ticket_setup_of(*y.s).pur_comcd, "0300");
}

// On a proforma line: the line's ticket details only; an invoice's ticket
// purchase of the same run keeps its values.
TEST_F(dialogs_test, the_ticket_of_a_proforma_line_keeps_no_purchase) {
  y.printset({{"ticket", "Y"}, {"tds_rt", value(d("5"))}, {"gst_rt", value(d("18"))}});
  sale_bill invoice;
  invoice.header["PUR_NETAMT"] = value(d("9761"));
  invoice.header["PUR_BNO"] = value(std::string("T-9"));
  invoice.comm_sgst = d("18");
  const sale_bill before = invoice;
  // Taken before the dialog opens, to show at the end that no bill record was added.
  const uint32_t bills = y.area("billmst").reccount();
  // The same dialog class opened under the line's name and without a bill: the purchase boxes are
  // hidden and the ticket boxes remain.
  open<tktinfo>(names::tktline, [](tktinfo& f) {
    auto& u = f.ui();
    for (QWidget* w : std::initializer_list<QWidget*>{u.pur_bno, u.pur_pcode, u.pur_amt,
                                                      u.pur_netamt, u.comm_sgst, u.setup})
      EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(u.v_motorno->isVisible());
    type(u.v_motorno, "mr sharma");
    type(u.id_kg, "5000");
    type(u.id_costkg, "350");
    esc(&f);  // Esc closes and writes the line
  });
  EXPECT_EQ(text("v_motorno"), "MR SHARMA");
  // Basic fare plus other charges, 5000 + 350.
  EXPECT_EQ(at("id_rate"), d("5350"));
  EXPECT_EQ(invoice.header, before.header);
  EXPECT_EQ(invoice.comm_sgst, d("18"));
  EXPECT_EQ(y.area("billmst").reccount(), bills);
}

TEST_F(dialogs_test, copy_and_paste_rows) {
  lines->replace({{"id_notpad", "MEMO"}, {"id_iname", "PEN"}});
  lines->append({{"id_icode", "0020"}, {"id_iname", "INK"}});
  sale_bill bill;
  // F2 before any F1 pastes line 1; on the last line a blank line follows.
  bill = prog.forms().open(names::pasterow, nullptr, bill);
  EXPECT_EQ(bill.pastrc, 2);
  lines->go(2);
  EXPECT_EQ(text("id_iname"), "PEN");
  EXPECT_EQ(lines->get("id_notpad").text(), "");
  EXPECT_EQ(lines->reccount(), 3u);
  lines->go(2);
  lines->replace("id_iname", value("INK"));
  bill = prog.forms().open(names::copyrow, nullptr, bill);
  EXPECT_EQ(bill.coprc, 2);
  // The paste goes to the line the cursor stands on, so the target is chosen by moving there after
  // the copy.
  lines->go(1);
  bill = prog.forms().open(names::pasterow, nullptr, bill);
  lines->go(1);
  EXPECT_EQ(text("id_iname"), "INK");
  // The target keeps its own memo while its other text is replaced.
  EXPECT_EQ(lines->get("id_notpad").text(), "MEMO");
}

}  // namespace
}  // namespace vemo::gst::dialogs
