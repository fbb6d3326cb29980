// A purchase order from the VAT billing menu and a release order from the billing
// menu, keys only, through the real windows: Alt+K opens the purchase order form,
// Alt+A enters an order of two lines, Alt+S opens the calculation where a tax % is
// typed and Alt+S stores it, Yes to "Want to Print " opens its print; Alt+R on the
// billing menu opens the release orders, Alt+A, Alt+S stores one and Alt+R prints.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "data/schema/year_tags.h"
#include "orders/forms/register.h"
#include "orders/purchase/forms/dialogs.h"
#include "orders/purchase/forms/porad.h"
#include "orders/release/forms/roform.h"
#include "startup/billing/forms/invoice.h"
#include "support/book.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_pocalc.h"
#include "ui_poprn.h"
#include "ui_porad.h"
#include "ui_roform.h"
#include "ui_roprint.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Sends one key to the focused widget, or to the open modal window when nothing has the focus. The
// events are run three times over, because handling one event can post another, and the next key
// must find the focus where this one left it.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// Selects what a line edit already holds so that the text replaces it, then ends with Enter. The
// focus is asked for again at each character: when the first one opens a cell editor in a grid,
// the rest must go to that editor.
void typed(const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
  key(Qt::Key_Return);
}

// Builds on the billing fixture: adds the order and sale tables to its year, fills in the accounts
// and items that the keys will look up, and registers the order and VAT forms so that the menus
// can open them. The tests then read the stored rows back through rows_of.
class purchase_order_road : public startup::testing::billing_test {
 protected:
  purchase_order_road() {
    // The session lets go of its tables before files are made in the year's folder under it.
    s->close_all();
    const auto year = root / "ABC" / "2024";
    // The template's own tables.
    vemo::testing::make_book_table(year, {"pomst", {}, {"imvrnum"}});
    vemo::testing::make_book_table(year, {"podata", {}, {"idvrnum"}});
    vemo::testing::make_book_table(year, {"saleret", {}, {"imvrnum"}});  // the template's
    vemo::testing::make_book_table(year, {"saletrn", {}, {"idvrnum"}});
    {
      // The block ends the use of ps before close_all, after which the reference must not be
      // touched.
      table::area& ps = s->use("printset");
      ps.go_top();
      ps.replace({{"roform", "Y"}});
    }
    s->close_all();
    // Opens the table under the alias "fill" and closes it again, so the next call can use the
    // same alias.
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::use_indexed(*s, t, "fill");
      for (const auto& r : rows) a.append(r);
      s->close("fill");
    };
    add("actmst", {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
                   {{"am_code", value("0200")}, {"am_name", value("RAM TRADERS")}}});
    // The two items are found in different ways below: "12" is the code 0012 without its zeros,
    // "te" is the short name of 0013. Their rates, 10 and 105, differ from the rates typed, so a
    // typed rate that was ignored would show in the amounts.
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
  ~purchase_order_road() override { vemo::testing::close_top_levels(); }

  // Gives the live rows of a table as text, in record order, with the chosen columns joined by
  // "|". It reads through an alias of its own, closed at the end, so the areas a form holds keep
  // their place. Numbers lose their trailing zeros (221.50 becomes "221.5"), dates read day first
  // and text loses its end blanks. Deleted records are skipped, and an empty table gives an empty
  // list.
  std::vector<std::string> rows_of(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = s->use(t, "road_rows");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      if (a.deleted()) continue;
      std::string line;
      for (const char* c : cols) {
        const value v = a.get(c);
        line += (line.empty() ? "" : "|") + (v.type() == value::kind::number
                                                 ? v.number().normalized().str()
                                             : v.type() == value::kind::date
                                                 ? v.day().dmy()
                                                 : base::rtrim(v.text()));
      }
      out.push_back(line);
    }
    s->close("road_rows");
    return out;
  }
};

// While a cell is being edited the focus is on the editor inside the grid, not on the grid, so
// both count. No focus at all gives false.
bool in_grid(orders::purchase::porad* f) {
  QWidget* w = QApplication::focusWidget();
  return w && (w == f->lines_grid() || f->lines_grid()->isAncestorOf(w));
}

TEST_F(purchase_order_road, a_purchase_order_and_a_release_order_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  // Set as the last step of the inner walk. A failed ASSERT leaves just the lambda it stands in,
  // so this flag is what tells the test that the walk was cut short.
  bool drove = false;
  // Handlers are set before the key that opens their window, since that key does not return until
  // the window is closed. This one waits for the VAT menu, and the one inside it for the order
  // form.
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().purorder->isEnabled());
    when_modal_as<orders::purchase::porad>([&](orders::purchase::porad* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->windowTitle(), "Purchase");
      alt(Qt::Key_A);
      ASSERT_EQ(f->mode(), 1);
      EXPECT_EQ(u.num->text(), "1");
      ASSERT_EQ(QApplication::focusWidget(), u.kind);
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.date);
      typed("12062024");
      ASSERT_EQ(QApplication::focusWidget(), u.num);
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      typed("0200");
      EXPECT_EQ(u.pname->text(), "RAM TRADERS");
      // Enter passes over the header boxes left between the party and the lines; the limit of five
      // ends the loop if the grid is not reached.
      for (int k = 0; k < 5 && !in_grid(f); ++k) key(Qt::Key_Return);
      ASSERT_TRUE(in_grid(f));
      for (auto [code, qty, rate] :
           {std::tuple{"te", "2", "95"}, std::tuple{"12", "3", "10.5"}}) {
        typed(code);
        typed(qty);
        key(Qt::Key_Return);  // the unit as it stands
        typed(rate);
      }
      // 2 x 95 is 190 and 3 x 10.5 is 31.50.
      EXPECT_EQ(u.tamt->text(), "221.50");
      when_modal_as<orders::purchase::pocalc_form>([](orders::purchase::pocalc_form* c) {
        EXPECT_EQ(c->ui().gross->text(), "221.50");
        ASSERT_EQ(QApplication::focusWidget(), c->ui().disc1);
        key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), c->ui().tax);
        typed("5");
        // 5 % of 221.50 is 11.075, which is stored as 11 further down; the net comes out in whole
        // rupees as 233.
        EXPECT_EQ(c->ui().netamt->text(), "233.00");
        alt(Qt::Key_S);
      });
      bool printed = false;
      // Waits beside the calculation's handler: the one Alt+S below opens the calculation, asks
      // about the print and opens the print window before it returns. The answer to the question
      // has to be queued by then too.
      when_modal_as<orders::purchase::poprn>([&](orders::purchase::poprn* p) {
        EXPECT_EQ(p->ui().num->text(), "1");
        printed = true;
        alt(Qt::Key_C);
      });
      msg.answer(runtime::choice::yes);  // "Want to Print "
      alt(Qt::Key_S);
      EXPECT_TRUE(printed);
      EXPECT_EQ(f->mode(), 0);
      // The quantity 5 is 2 + 3, and the lines below keep the order in which they were typed, 0013
      // before 0012.
      EXPECT_EQ(rows_of("pomst", {"im_vr", "im_num", "im_ccode", "im_totqty", "im_grs_amt",
                                  "im_tax", "im_taxamt", "im_net_amt"}),
                (std::vector<std::string>{"O|1|0200|5|221.5|5|11|233"}));
      EXPECT_EQ(rows_of("podata", {"id_vr", "id_num", "id_icode", "id_qty", "id_rate", "id_amt"}),
                (std::vector<std::string>{"O|1|0013|2|95|190", "O|1|0012|3|10.5|31.5"}));
      drove = true;
      alt(Qt::Key_X);
    });
    // Returns once the order form has been closed by its Alt+X; Escape then closes the VAT menu.
    alt(Qt::Key_K);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);

  // The billing menu's release orders.
  drove = false;
  when_modal_as<orders::release::roform>([&](orders::release::roform* f) {
    auto& u = f->ui();
    alt(Qt::Key_A);
    ASSERT_EQ(f->mode(), 1);
    EXPECT_EQ(u.num->text(), "1");
    ASSERT_EQ(QApplication::focusWidget(), u.date);
    // Eight digits without separators; the row read back below holds them as 01/07/2024.
    typed("01072024");
    typed("TIMES OF INDIA");
    key(Qt::Key_Return);  // the publication's second line
    ASSERT_EQ(QApplication::focusWidget(), u.pty);
    typed("ABC LTD");
    alt(Qt::Key_S);
    ASSERT_EQ(f->mode(), 0);
    // The number starts at 1 here as well, since release orders are kept in saleret under "R" and
    // the purchase order in pomst under "O".
    EXPECT_EQ(rows_of("saleret", {"im_vr", "im_num", "im_date", "im_bank1", "im_pty"}),
              (std::vector<std::string>{"R|1|01/07/2024|TIMES OF INDIA|ABC LTD"}));
    bool printed = false;
    when_modal_as<orders::release::roprint>([&](orders::release::roprint* p) {
      EXPECT_EQ(p->ui().num->text(), "1");
      printed = true;
      alt(Qt::Key_C);
    });
    // No question is asked on this road: the print opens by its own key, on the order just stored.
    alt(Qt::Key_R);
    EXPECT_TRUE(printed);
    drove = true;
    alt(Qt::Key_X);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_O));  // "R Release &Order"
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
