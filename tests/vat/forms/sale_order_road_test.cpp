// A sale order from the VAT billing menu, keys only, through the real windows:
// Alt+1 opens `sorder`, Alt+A enters an order of two lines, F3 opens the totals
// form and "Save Only" stores it; Alt+M changes a rate and stores it again; Ctrl+D
// and Yes delete it.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "data/schema/year_tags.h"
#include "gst/menu/cursors.h"
#include "orders/forms/register.h"
#include "orders/saleorder/forms/soinfo1.h"
#include "orders/saleorder/forms/solist.h"
#include "orders/saleorder/forms/soprint.h"
#include "orders/saleorder/forms/sorder.h"
#include "orders/saleorder/store.h"
#include "platform/forms/grid.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/book.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_soinfo1.h"
#include "ui_solist.h"
#include "ui_soprint.h"
#include "ui_sorder.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Walks the sale order windows by nested callbacks: `when_modal_as` is given the work to do in a
// window before the key that opens that window is sent, and the lines after that key rely on the
// callback having run. Keys go to whatever has the focus, so a step counts on the one before it
// having left the focus in the right place. The fixture fills small account, item and tax tables,
// and `rows_of` reads the stored tables back as text to compare. A flag set near the end of the
// innermost callback tells the outer test that the walk was finished.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  for (int n = 0; n < 3; ++n) QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// The focus is looked up again for every character, since a keystroke can itself move it, as when
// a grid cell opens an editor for the rest of the text.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}
// Replaces a field's proposed text instead of adding to it: with "1" standing in the box, typing
// "12" must give "12" and not "112". Where the focus is not a line edit there is nothing to
// select, and the text goes in as plain keystrokes. Return then enters the value, so the focus is
// normally on the next field afterwards.
void typed(const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
  type(text);
  key(Qt::Key_Return);
}

// Starts from the billing fixture and adds just what one order needs. The expected figures in the
// tests are worked out from these rows, so a changed rate here changes them too.
class sale_order_road : public startup::testing::billing_test {
 protected:
  sale_order_road() {
    s->close_all();
    // Each table is opened under the same alias "fill" and closed again, which frees the alias for
    // the next call.
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::use_indexed(*s, t, "fill");
      for (const auto& r : rows) a.append(r);
      s->close("fill");
    };
    add("actmst", {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
                   {{"am_code", value("0200")}, {"am_name", value("RAM TRADERS")}}});
    // TEA has the short name "TE", by which the first test finds it. Its rate of 105 differs from
    // the 100 typed there, so a stored 100 shows that the typed rate won over the item's.
    add("items", {{{"item_code", value("0012")},
                   {"item_desc", value("SOAP")},
                   {"item_unit", value("PCS")},
                   {"item_rate", value(decimal(10))}},
                  {{"item_code", value("0013")},
                   {"item_desc", value("TEA")},
                   {"item_short", value("TE")},
                   {"item_unit", value("KG")},
                   {"item_rate", value(decimal(105))}}});
    // The surcharge is a percentage of the tax, not of the amount: 200 gives 10.00 tax at 5 % and
    // 1.00 surcharge at 10 % of that.
    add("invsetup", {{{"sl_code", value("VAT")},
                      {"sl_name", value("VAT SALE")},
                      {"tax_rt", value(decimal(5))},
                      {"sur_per", value(decimal(10))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    orders::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~sale_order_road() override { vemo::testing::close_top_levels(); }

  // Gives one string per live record, in record order, with the columns joined by "|". Numbers are
  // normalized, so 231.50 reads "231.5", and texts lose their trailing blanks. The separator is
  // left out while the line is still empty, so the first column asked for should be one that is
  // not blank.
  std::vector<std::string> rows_of(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    // An alias of its own keeps this reading apart from the areas the open form works with; it is
    // closed again below so that the next call can take it.
    table::area& a = s->use(t, "road_rows");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      // `reccount` counts deleted records as well, so they are skipped here; otherwise a deleted
      // order would still be listed.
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

// The focus may be on the grid itself or on a widget inside it, such as a cell's editor; both
// count.
bool in_grid(orders::saleorder::sorder* f) {
  QWidget* w = QApplication::focusWidget();
  return w && (w == f->lines_grid() || f->lines_grid()->isAncestorOf(w));
}
// Sends no Return when the focus is already in the grid, where it would move on from the first
// cell. The limit of 20 makes a header field that will not let go of the focus a failed check
// instead of an endless loop.
void to_grid(orders::saleorder::sorder* f) {
  for (int k = 0; k < 20 && !in_grid(f); ++k) key(Qt::Key_Return);
  ASSERT_TRUE(in_grid(f));
}
// F3 and "Save Only" in the totals form.
void save_only(const char* net) {
  when_modal_as<orders::saleorder::soinfo1>([net](orders::saleorder::soinfo1* t) {
    EXPECT_EQ(t->ui().netamt->text().toStdString(), net);
    alt(Qt::Key_S);
  });
  key(Qt::Key_F3);
}

TEST_F(sale_order_road, an_order_entered_changed_and_deleted) {
  startup::invoice m(prog, b);
  show(m);
  // A failed ASSERT inside a callback leaves only that callback, and a window that never opens
  // runs none. In both cases this stays false and the last check reports it.
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().saleorder->isEnabled());
    when_modal_as<orders::saleorder::sorder>([&](orders::saleorder::sorder* f) {
      auto& u = f->ui();
      // The size the window asks for, raised to its minimum where that is larger, has to fit into
      // 1366 by 728.
      const QSize own = f->sizeHint().expandedTo(f->minimumSize());
      EXPECT_LE(own.width(), 1366);
      EXPECT_LE(own.height(), 728);
      EXPECT_EQ(f->windowTitle(), "Sale Order");
      EXPECT_EQ(u.heading->text(), "S A L E - O R D E R");
      EXPECT_FALSE(u.modify->isEnabled());
      alt(Qt::Key_A);
      ASSERT_EQ(f->mode(), 1);
      EXPECT_EQ(u.heading->text(), "ADD NEW SALE ORDER");
      ASSERT_EQ(QApplication::focusWidget(), u.num);
      // No order is stored yet, so the first number proposed is 1.
      EXPECT_EQ(u.num->text(), "1");
      key(Qt::Key_Return);
      ASSERT_EQ(QApplication::focusWidget(), u.dt);
      typed("10062024");
      ASSERT_EQ(QApplication::focusWidget(), u.sltype);
      typed("VAT");
      EXPECT_EQ(u.taxrt->text(), " 5.00+10.00");
      ASSERT_EQ(QApplication::focusWidget(), u.lst);
      key(Qt::Key_Return);
      key(Qt::Key_Return);  // Disc% 0
      ASSERT_EQ(QApplication::focusWidget(), u.pcode);
      // The code is typed without its leading zero; the party found, and later the stored row,
      // show it taken as 0200.
      typed("200");
      EXPECT_EQ(u.pty->text(), "RAM TRADERS");
      to_grid(f);
      typed("te");  // TEA; the quantity next
      typed("2");
      typed("100");  // the rate: the next line's CODE
      typed("12");
      typed("3");
      typed("10.50");
      // 2 x 100 + 3 x 10.50 = 231.50.
      EXPECT_EQ(u.amt->text(), "231.50");
      EXPECT_EQ(u.qtax->text(), "12.74");  // 10.00 + 1.00 and 1.58 + 0.16
      // 231.50 + 12.74 = 244.24, which is rounded to a net of 244; the header keeps the -0.24 as
      // `im_ro`.
      save_only("244.00");
      ASSERT_EQ(f->mode(), 0);
      EXPECT_EQ(f->shown(), 1);
      // The header holds tax and surcharge apart, 10.00 + 1.58 = 11.58 and 1.00 + 0.16 = 1.16,
      // while a line in `sodata` holds its two together, 11 and 1.74.
      EXPECT_EQ(rows_of("somst", {"im_vr", "im_num", "im_ccode", "im_sltype", "im_txb_amt",
                                  "im_taxamt", "schg_amt", "im_ro", "im_net_amt", "im_ok"}),
                (std::vector<std::string>{"O|1|0200|VAT|231.5|11.58|1.16|-0.24|244|Y"}));
      EXPECT_EQ(rows_of("sodata", {"id_vr", "id_num", "id_icode", "id_qty", "id_rate", "id_amt",
                                   "id_taxamt"}),
                (std::vector<std::string>{"O|1|0013|2|100|200|11", "O|1|0012|3|10.5|31.5|1.74"}));

      // Alt+M: the first line's rate 90.
      alt(Qt::Key_M);
      ASSERT_EQ(f->mode(), 2);
      EXPECT_EQ(u.heading->text(), "MODIFY SALE ORDER");
      to_grid(f);
      key(Qt::Key_Return);  // the code as it stands
      key(Qt::Key_Return);  // the quantity
      typed("90");
      // 180 + 31.50 = 211.50; tax and surcharge are 9.90 + 1.74 = 11.64; 223.14 is rounded to 223.
      save_only("223.00");
      ASSERT_EQ(f->mode(), 0);
      // Still two rows under number 1: the change takes the place of the old lines and does not
      // add to them, and the untouched second line keeps its figures.
      EXPECT_EQ(rows_of("sodata", {"id_num", "id_icode", "id_rate", "id_amt"}),
                (std::vector<std::string>{"1|0013|90|180", "1|0012|10.5|31.5"}));
      EXPECT_EQ(rows_of("somst", {"im_num", "im_net_amt"}), (std::vector<std::string>{"1|223"}));

      // Ctrl+D, Yes: nothing is left and the form is empty.
      msg.answer(runtime::choice::yes);
      // The Yes has to be waiting before this key, because the question is asked while the key is
      // being handled.
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
      EXPECT_TRUE(rows_of("somst", {"im_num"}).empty());
      EXPECT_TRUE(rows_of("sodata", {"id_num"}).empty());
      EXPECT_EQ(f->shown(), 0);
      EXPECT_TRUE(u.num->text().isEmpty());
      drove = true;
      alt(Qt::Key_E);
    });
    // Only now is the order form opened, with its callback in place; once it has been left, Escape
    // closes the menu.
    alt(Qt::Key_1);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

TEST_F(sale_order_road, an_order_printed_and_one_chosen_from_the_list) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  // Two stored orders; the print goes to a file in place of the printer.
  {
    table::area& tmp = gst::create_sale_order_tmpbill(*s, 2);
    for (long long n : {1LL, 2LL}) {
      // Emptied on each pass so that an order is saved with its own line only: order 1 has 1 x 10,
      // order 2 has 2 x 10.
      tmp.zap();
      tmp.append({{"id_icode", value("0012")},
                  {"tmpicode", value("0012")},
                  {"id_qty", value(decimal(n))},
                  {"id_rate", value(decimal(10))},
                  {"id_amt", value(decimal(10 * n))}});
      orders::saleorder::save_order(*s, orders::saleorder::so_mode::add, static_cast<long>(n),
                                    {{"im_date", value(base::date(2024, 6, 10))},
                                     {"im_ccode", value("0200")},
                                     {"im_sltype", value("VAT")},
                                     {"im_txb_amt", value(decimal(10 * n))},
                                     {"im_net_amt", value(decimal(10 * n))}},
                                    tmp);
    }
    // Leaves no area open from the filling before the windows open theirs.
    s->close_all();
  }
  std::vector<std::string> printed;
  gst::print_outputs out;
  // Named by the count before the file is added, so the files are printed1.pdf and printed2.pdf in
  // the order of printing. `printed` is held by reference and must outlive the windows.
  out.print = [&](const platform::report_document& d, bool) {
    const std::string file =
        (root / ("printed" + std::to_string(printed.size() + 1) + ".pdf")).string();
    platform::write_report_pdf(d, file);
    printed.push_back(file);
  };
  // Registers the order form again with this print output, after the fixture's registration and
  // before a window is made.
  orders::register_sale_order(prog, *s, {}, out);
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill* menu) {
    (void)menu;
    when_modal_as<orders::saleorder::sorder>([&](orders::saleorder::sorder* f) {
      auto& u = f->ui();
      EXPECT_EQ(f->shown(), 2);
      when_modal_as<orders::saleorder::soprint>([](orders::saleorder::soprint* p) {
        ASSERT_EQ(QApplication::focusWidget(), p->ui().num);
        EXPECT_EQ(p->ui().num->text(), "2");
        // Tab leaves the box with the proposed number 2; the 1 and 2 typed next are the first and
        // last order to print, hence two documents.
        key(Qt::Key_Tab);
        typed("1");
        typed("2");
        alt(Qt::Key_P);
      });
      alt(Qt::Key_P);
      EXPECT_EQ(printed.size(), 2u);
      EXPECT_EQ(f->shown(), 2);
      // Tabs until the list button has the focus, at most 12 times, so that an unreachable button
      // fails the check below.
      for (int k = 0; k < 12 && QApplication::focusWidget() != u.list; ++k) key(Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), u.list);
      when_modal_as<orders::saleorder::solist>([](orders::saleorder::solist* l) {
        alt(Qt::Key_A);
        auto* grid = l->ui().gridhost->findChild<platform::grid*>();
        ASSERT_TRUE(grid && grid->hasFocus());
        EXPECT_EQ(grid->currentIndex().column(), orders::saleorder::solist::net_col);
        key(Qt::Key_Down);  // order 1, the list being in descending order
        key(Qt::Key_Return);
      });
      key(Qt::Key_Return);
      EXPECT_EQ(f->shown(), 1);
      EXPECT_EQ(u.num->text(), "1");
      drove = true;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_1);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
  // Stops the test here if a file is missing, since the next line reads the first entry.
  ASSERT_EQ(printed.size(), 2u);
  // The stored header has only the code 0200, so the name in the PDF must have been looked up in
  // the accounts.
  EXPECT_NE(vemo::testing::pdf_text(printed[0]).find("RAM TRADERS"), std::string::npos);
}

}  // namespace
}  // namespace vemo::vat
