// A challan from the VAT billing menu, keys only, through the real windows: Alt+L
// opens the kind C challan form, Alt+A enters a challan of two lines, Alt+S stores
// it and No answers "Want to Print ".
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "data/schema/year_tags.h"
#include "data/upkeep/indexing.h"
#include "gst/menu/forms/gstform.h"
#include "orders/challan/forms/chlad.h"
#include "orders/challan/forms/dialogs.h"
#include "orders/forms/register.h"
#include "platform/forms/choice_list.h"
#include "startup/billing/forms/invoice.h"
#include "support/book.h"
#include "support/modal.h"
#include "ui_chlad.h"
#include "ui_copychl.h"
#include "ui_invoice.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Enters challans through real windows with keys alone and compares the stored chlmst and chldata
// rows with what was typed. key() and type() send to whatever widget has the focus, so a test
// depends on the form moving the focus as a user would see it. A modal window holds up the key
// that opens it, so its handler is queued with when_modal_as before that key, and nested windows
// have nested handlers. The fixture fills the accounts and items and registers the form names;
// rows_of() reads the tables back as text.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  // Several rounds, so that work queued during one, such as a focus change, has another to run in
  // before the next key looks for the focus.
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
void type(const QString& text) {
  // The focus is looked up again for each character: the first one typed on a grid cell can open
  // an editor, which then takes the rest. Unlike key(), there is no fallback, so a widget must
  // have the focus.
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

class challan_road : public startup::testing::billing_test {
 protected:
  challan_road() {
    s->close_all();
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      // Opened with its indexes, so that they take in the appended rows. The shared name "fill" is
      // closed after each table and is free for the next.
      table::area& a = data::use_indexed(*s, t, "fill");
      for (const auto& r : rows) a.append(r);
      s->close("fill");
    };
    add("actmst", {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
                   {{"am_code", value("0200")},
                    {"am_name", value("RAM TRADERS")},
                    {"am_gstin", value("03BBBBB1111B1Z1")}}});
    // The tests reach these items in two ways: "12" finds 0012 by its code, and "te" finds 0013 by
    // its item_short. The typed rates differ from item_rate, so a stored amount shows which rate
    // was used.
    add("items", {{{"item_code", value("0012")},
                   {"item_desc", value("SOAP")},
                   {"item_unit", value("PCS")},
                   {"item_rate", value(decimal(10))}},
                  {{"item_code", value("0013")},
                   {"item_desc", value("TEA")},
                   {"item_short", value("TE")},
                   {"item_unit", value("KG")},
                   {"item_rate", value(decimal(105))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    orders::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~challan_road() override { vemo::testing::close_top_levels(); }

  // Gives one string per record in record order, the columns joined by bars. Numbers lose trailing
  // zeros and text its trailing blanks, so 41.50 reads as 41.5. The table is opened under a name
  // of its own and closed again, apart from the form's areas.
  std::vector<std::string> rows_of(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = s->use(t, "road_rows");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      // A deleted record still counts in reccount(), so it has to be skipped here.
      if (a.deleted()) continue;
      std::string line;
      for (const char* c : cols) {
        const value v = a.get(c);
        line += (line.empty() ? "" : "|") + (v.type() == value::kind::number
                                                 ? v.number().normalized().str()
                                                 : base::rtrim(v.text()));
      }
      out.push_back(line);
    }
    s->close("road_rows");
    return out;
  }
};

// True for the grid itself and for a cell editor inside it; false when nothing has the focus.
bool in_grid(orders::challan::chlad* f) {
  QWidget* w = QApplication::focusWidget();
  return w && (w == f->lines_grid() || f->lines_grid()->isAncestorOf(w));
}

TEST_F(challan_road, a_kind_c_challan_keyed_and_stored) {
  startup::invoice m(prog, b);
  show(m);
  // Set at the end of the handler. A failed ASSERT in the lambda returns from the lambda alone,
  // and a window that did not open runs no handler; drove stays false in both cases.
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().challan->isEnabled());
    when_modal_as<orders::challan::chlad>([&](orders::challan::chlad* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "CHALLAN");
      EXPECT_FALSE(u.pos->isVisible());
      alt(Qt::Key_A);
      // Mode 1 is adding, 2 modifying and 0 viewing.
      ASSERT_EQ(f->mode(), 1);
      EXPECT_EQ(u.num->text(), "1");
      ASSERT_EQ(QApplication::focusWidget(), u.date);
      key(Qt::Key_Return);  // the date proposed
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      type("0200");
      // The limit ends the loop if a box refuses to let go of the focus; the ASSERT below then
      // fails instead of the test hanging.
      for (int k = 0; k < 20 && !in_grid(f); ++k) key(Qt::Key_Return);
      ASSERT_TRUE(in_grid(f));
      EXPECT_EQ(u.pname->text(), "RAM TRADERS");
      type("te");
      key(Qt::Key_Return);  // TEA; the quantity next
      type("2");
      key(Qt::Key_Return);
      key(Qt::Key_Return);  // the unit as it stands
      type("5");
      key(Qt::Key_Return);
      key(Qt::Key_Return);  // Disc%: the next line's CODE
      type("12");
      key(Qt::Key_Return);
      type("3");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      type("10.5");
      key(Qt::Key_Return);
      key(Qt::Key_Return);
      // 2 x 5 = 10 and 3 x 10.5 = 31.5, together 41.50.
      EXPECT_EQ(u.tamt->text(), "41.50");
      msg.answer(runtime::choice::no);  // "Want to Print "
      alt(Qt::Key_S);
      EXPECT_EQ(f->mode(), 0);
      EXPECT_EQ(rows_of("chlmst", {"im_vr", "im_num", "im_ccode", "im_totqty", "im_net_amt"}),
                (std::vector<std::string>{"C|1|0200|5|41.5"}));
      // The rows come in the order keyed, 0013 before 0012, not in code order.
      EXPECT_EQ(rows_of("chldata", {"id_vr", "id_num", "id_icode", "id_qty", "id_rate", "id_amt"}),
                (std::vector<std::string>{"C|1|0013|2|5|10", "C|1|0012|3|10.5|31.5"}));
      drove = true;
      alt(Qt::Key_X);
    });
    // Returns once the challan form has closed; the Escape after it then leaves the menu.
    alt(Qt::Key_L);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

// Enter down the header boxes to the grid's CODE cell.
void to_grid(orders::challan::chlad* f) {
  for (int k = 0; k < 25 && !in_grid(f); ++k) key(Qt::Key_Return);
  ASSERT_TRUE(in_grid(f));
}
// A line: code, Enter, quantity, the unit as it stands, rate, Disc%.
void key_line(const char* code, const char* qty, const char* rate) {
  // The focus must be in a CODE cell. The last Enter leaves it in the next line's CODE, so calls
  // can follow one another.
  type(code);
  key(Qt::Key_Return);
  type(qty);
  key(Qt::Key_Return);
  key(Qt::Key_Return);
  type(rate);
  key(Qt::Key_Return);
  key(Qt::Key_Return);
}

TEST_F(challan_road, delivery_challans_from_the_gst_menu) {
  gst::gstform menu(prog, *s);
  show(menu);
  bool drove = false;
  when_modal_as<orders::challan::chlad>([&](orders::challan::chlad* f) {
    auto& u = f->ui();
    EXPECT_EQ(f->windowTitle(), "Delivery Challan");
    alt(Qt::Key_A);
    ASSERT_EQ(f->mode(), 1);
    key(Qt::Key_Return);
    type("0200");
    to_grid(f);
    key_line("te", "2", "5");
    key_line("12", "3", "10.5");
    EXPECT_EQ(u.pos->text(), "03-Punjab");  // from the party's GSTIN
    msg.answer(runtime::choice::no);        // "Want to Print "
    alt(Qt::Key_S);
    ASSERT_EQ(f->mode(), 0);
    EXPECT_EQ(rows_of("chldata", {"id_vr", "id_num", "id_icode", "id_qty", "id_amt"}),
              (std::vector<std::string>{"G|1|0013|2|10", "G|1|0012|3|31.5"}));

    // Alt+M, quantity 0 on the first line, Alt+S.
    alt(Qt::Key_M);
    ASSERT_EQ(f->mode(), 2);
    to_grid(f);
    key(Qt::Key_Return);  // the code as it stands
    // A quantity of 0 removes the line on saving: the totals fall from 5 and 41.5 to 3 and 31.5.
    type("0");
    key(Qt::Key_Return);
    msg.answer(runtime::choice::no);
    alt(Qt::Key_S);
    ASSERT_EQ(f->mode(), 0);
    EXPECT_EQ(rows_of("chldata", {"id_vr", "id_num", "id_icode", "id_qty"}),
              (std::vector<std::string>{"G|1|0012|3"}));
    EXPECT_EQ(rows_of("chlmst", {"im_vr", "im_num", "im_totqty", "im_net_amt"}),
              (std::vector<std::string>{"G|1|3|31.5"}));

    // Alt+A, Ctrl+C in the CODE cell: challan 1's lines.
    alt(Qt::Key_A);
    EXPECT_EQ(u.num->text(), "2");
    key(Qt::Key_Return);
    type("0200");
    to_grid(f);
    // Escape in the number box does not drop the copy: the number typed is taken, and challan 1's
    // remaining line of quantity 3 comes over.
    when_modal_as<orders::challan::copychl>([](orders::challan::copychl* c) {
      QTest::keyClicks(c->ui().num, "1");
      QTest::keyClick(c->ui().num, Qt::Key_Escape);
    });
    key(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
    EXPECT_EQ(u.tqty->text(), "3.00");
    msg.answer(runtime::choice::no);
    alt(Qt::Key_S);
    ASSERT_EQ(f->mode(), 0);
    EXPECT_EQ(rows_of("chldata", {"id_vr", "id_num", "id_icode", "id_qty"}),
              (std::vector<std::string>{"G|1|0012|3", "G|2|0012|3"}));
    drove = true;
    alt(Qt::Key_X);
  });
  alt(Qt::Key_N);
  EXPECT_TRUE(drove);

  // Alt+P: a kind R challan whose Detail cell opens jobiss.
  int jobiss = 0;
  prog.forms().add_routine("jobiss", [&](platform::program&, QWidget*) {
    ++jobiss;
    s->select("tmpsale").replace({{"job_no", value(decimal(7))}});
  });
  // Reset, or the true left by the first form would hide a second one that did not open.
  drove = false;
  when_modal_as<orders::challan::chlad>([&](orders::challan::chlad* f) {
    EXPECT_EQ(f->windowTitle(), "GOODS RECEIVED AFTER JOB WORK");
    alt(Qt::Key_A);
    key(Qt::Key_Return);
    type("0200");
    // "Nature of Transaction" left empty opens its list: Enter takes the first.
    when_modal_as<platform::choice_list>([](platform::choice_list*) { key(Qt::Key_Return); });
    to_grid(f);
    EXPECT_EQ(f->ui().nat->text(), "Goods Received back from JW");
    type("te");
    key(Qt::Key_Tab);  // not looked up: past ITEM NAME
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);  // Detail
    // Checked before typing, as "LOT 4" in another column would not lead to jobiss.
    ASSERT_EQ(f->lines_grid()->currentIndex().column(), orders::challan::chlad::detail_col);
    type("LOT 4");
    key(Qt::Key_Tab);
    EXPECT_EQ(jobiss, 1);
    EXPECT_EQ(s->select("tmpsale").number("job_no"), decimal(7));
    drove = true;
    // The entry is given up unsaved with Alt+C, which asks first; Alt+X then closes the form.
    msg.answer(runtime::choice::yes);  // "Are you sure to exit"
    alt(Qt::Key_C);
    alt(Qt::Key_X);
  });
  alt(Qt::Key_P);
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
