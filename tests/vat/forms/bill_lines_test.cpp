// The sale bill's line grid by keys: the Code cell's look-up and the completed
// line, the Qty, Unit and Rate cells' rules and messages, the line appended after
// the last rate, the quick codes, and a retail bill typed through its cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <map>

#include "base/text.h"
#include "common/forms/itemlst.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/dialogs/forms/register_dialogs.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/copy_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pick_keys.h"
#include "ui_billing.h"
#include "ui_copyinv.h"
#include "vat/bills/forms/billing.h"
#include "vat/menu/steps.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

decimal d(const char* t) { return decimal::parse(t); }

// Every message box answered with its first button unless a test scripted one.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

class bill_grid_keys : public ::testing::Test {
 protected:
  bill_grid_keys() {
    platform::application::ensure();
    y.ctx.company.org_stk = "Y";
    y.ctx.company.org_cc = "0001";
    y.ctx.year.org_fdt = date(2024, 4, 1);
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL");
    y.area("invsetup")
        .append({{"sl_code", "RT"},
                 {"sl_name", "RETAIL 18%"},
                 {"inv_vr", "R"},
                 {"tax_rt", value(d("18"))},
                 {"sur_per", value(d("0"))}});
    table::area& items = y.area("items");
    items.append({{"item_code", "0012"},
                  {"item_short", "PEN"},
                  {"item_desc", "BLUE PEN"},
                  {"item_rate", d("250")},
                  {"item_rate2", d("240")},
                  {"item_cls", d("3")},
                  {"item_unit", "PCS"}});
    items.append({{"item_code", "0100"},
                  {"item_short", "12"},
                  {"item_desc", "GREEN INK"},
                  {"item_rate", d("10")},
                  {"item_cls", d("100")}});
    items.append({{"item_code", "0200"},
                  {"item_desc", "RED BOOK"},
                  {"item_rate", d("40")},
                  {"item_cls", d("100")}});
    prog.forms().add_form(common::names::itemlst,
                          [this](platform::program& p, const std::string& text) {
                            return new common::itemlst(p, *y.s, text);
                          });
  }
  ~bill_grid_keys() override {
    delete f;
    vemo::testing::close_top_levels();
  }

  // A new retail bill, or with `doc` returns a new VAT sale return.
  billing& open_added(std::map<std::string, std::string> ps = {}, bill_doc doc = bill_doc::bills) {
    table::changes c;
    for (const auto& [k, v] : ps) c.push_back({k, value(v)});
    if (!c.empty()) y.printset(c);
    const bool ret = doc == bill_doc::returns;
    const long num = ret ? sale_return_steps(*y.s, y.ctx, "S") : bill_steps(*y.s, y.ctx, "R", {});
    f = new billing(prog, *y.s, ret ? "S" : "R", y.ctx.doc.showdet, num, {}, nullptr, doc);
    f->set_today([] { return date(2024, 12, 1); });
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    f->add();
    QTest::qWait(0);
    auto& u = f->ui();
    u.dt->setText("01/12/2024");
    u.sltype->setText("RT");
    u.pcode->setText("0020");
    u.lst->setText("1");
    table::area& inv = *y.s->find("invsetup");
    inv.go_top();
    return *f;
  }
  int column_of(int number) {
    return static_cast<int>(std::find(bill_positions.begin(), bill_positions.end(), number) -
                            bill_positions.begin());
  }
  void at(int row, int number) {
    auto* g = f->ui().grid;
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(g->model()->index(row, column_of(number)));
  }
  // The grid's open cell editor, else the focused widget, else `fallback`: keys
  // reach the cell typed into even while the window waits to be activated.
  QWidget* target(QWidget* fallback) {
    for (auto* e : f->ui().grid->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
  }
  void key(QKeyCombination k) {
    QTest::keyClick(target(f), k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  // Types into the current cell (its editor opened by the first key), then `by`.
  void cell(const QString& text, Qt::Key by = Qt::Key_Return) {
    for (QChar c : text) QTest::keyClicks(target(f->ui().grid), QString(c));
    key(by);
  }
  // Types over the text of the editor left open by a refusal.
  void retype(const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(target(nullptr))) e->selectAll();
    cell(text);
  }
  int current() {
    return bill_positions[static_cast<size_t>(f->ui().grid->currentIndex().column())];
  }
  int current_row() { return f->ui().grid->currentIndex().row(); }
  void until(int number) {
    for (int guard = 0; guard < 12 && current() != number; ++guard) cell("");
    ASSERT_EQ(current(), number);
  }
  // A line from its Code cell to its Rate cell, each cell taking its text.
  void line(std::map<int, QString> typed) {
    for (int guard = 0; guard < 12; ++guard) {
      const int n = current();
      cell(typed.count(n) ? typed[n] : QString());
      if (n == 9) return;
    }
    ADD_FAILURE() << "no rate cell";
  }
  table::area& row(uint32_t r) {
    table::area& t = *y.s->find("tmpbill");
    t.go(r);
    return t;
  }
  decimal n(uint32_t r, const char* col) { return row(r).get(col).number(); }
  std::string t(uint32_t r, const char* col) { return base::alltrim(row(r).text(col)); }
  size_t boxes(const char* text) {
    size_t k = 0;
    for (const auto& m : msg.log()) k += m.text == text;
    return k;
  }

  // The rate panels under the grid that are shown.
  std::vector<QTableView*> shown_panels() {
    std::vector<QTableView*> shown;
    for (auto* v : f->findChildren<QTableView*>())
      if (v != f->ui().grid && v->isVisible()) shown.push_back(v);
    return shown;
  }

  gst::testing::sale_year y{"vat_bill_grid"};
  answering msg;
  platform::program prog{y.ctx, msg};
  billing* f = nullptr;
};

TEST_F(bill_grid_keys, a_retail_bill_by_short_code_and_by_name) {
  auto& u = open_added().ui();
  at(0, 2);
  line({{2, "pen"}, {7, "2"}});  // the short code, typed in lower case
  EXPECT_EQ(row(1).reccount(), 2u);
  EXPECT_EQ(current_row(), 1);
  EXPECT_EQ(current(), 2);
  vemo::testing::when_up<common::itemlst>(
      [](common::itemlst& list) { QTest::keyClick(&list, Qt::Key_Return); });
  line({{2, "RED"}, {7, "3"}, {9, "45"}});  // by name through the item list
  EXPECT_EQ(row(1).reccount(), 3u);         // one blank line after the last rate

  struct {
    uint32_t r;
    const char *code, *name, *qty, *rate, *amt, *tax;
  } want[] = {{1, "0012", "BLUE PEN", "2", "250", "500", "90"},
              {2, "0200", "RED BOOK", "3", "45", "135", "24.30"}};
  for (const auto& w : want) {
    EXPECT_EQ(t(w.r, "id_icode"), w.code) << w.r;
    EXPECT_EQ(t(w.r, "tmpicode"), w.code) << w.r;
    EXPECT_EQ(t(w.r, "id_iname"), w.name) << w.r;
    EXPECT_EQ(n(w.r, "id_qty"), d(w.qty)) << w.r;
    EXPECT_EQ(n(w.r, "id_rate"), d(w.rate)) << w.r;
    EXPECT_EQ(n(w.r, "id_amt"), d(w.amt)) << w.r;
    EXPECT_EQ(n(w.r, "id_taxamt"), d(w.tax)) << w.r;
  }
  EXPECT_EQ(u.qty->text(), "5.00");
  EXPECT_EQ(u.amt->text(), "635.00");
  EXPECT_EQ(u.qtax->text(), "114.30");
  EXPECT_EQ(u.sale->text(), "635.00");
  EXPECT_EQ(u.tax->text(), "114.30");
  EXPECT_EQ(u.netamt->text(), "749.30");
}

TEST_F(bill_grid_keys, the_code_cell_and_the_completed_line) {
  open_added();
  at(0, 2);
  cell("12");  // the short code "12" wins over "0012"
  EXPECT_EQ(t(1, "id_icode"), "0100");
  EXPECT_EQ(current(), 4);  // on to Size/Detail

  // Tab leaves the Code cell unprocessed.
  at(0, 2);
  cell("200", Qt::Key_Tab);
  EXPECT_EQ(t(1, "id_icode"), "200");
  EXPECT_EQ(t(1, "id_iname"), "GREEN INK");

  // A completed line keeps its rate on the same item; another code refills it.
  at(0, 2);
  line({{2, "PEN"}, {7, "1"}, {9, "199"}});
  at(0, 2);
  cell("PEN");
  EXPECT_EQ(n(1, "id_rate"), d("199"));
  at(0, 2);
  cell("200");
  EXPECT_EQ(t(1, "id_icode"), "0200");
  EXPECT_EQ(n(1, "id_rate"), d("40"));

  // An empty Code cell left by Enter opens the item list on the first item.
  bool listed = false;
  at(1, 2);
  vemo::testing::when_up<common::itemlst>([&](common::itemlst& list) {
    listed = true;
    QTest::keyClick(&list, Qt::Key_Return);
  });
  key(Qt::Key_Return);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(t(2, "id_icode").empty());
}

// "*" in Size/Detail lists the item's earlier descriptions: Esc, the highlight
// moved, takes none (the "*" stays); Enter takes the highlighted one.
TEST_F(bill_grid_keys, esc_on_the_description_list_keeps_the_star) {
  y.area("mr_trn").append({{"mrt_icode", "0012"}, {"mrt_idesc", "RED"}});
  y.area("mr_trn").append({{"mrt_icode", "0012"}, {"mrt_idesc", "BLUE"}});
  open_added();
  at(0, 2);
  cell("PEN");
  ASSERT_EQ(current(), 4);
  for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_Return}) {
    at(0, 4);
    QString highlighted;
    vemo::testing::down_then(leave, &highlighted);
    cell("*");
    EXPECT_EQ(t(1, "id_idesc"), leave == Qt::Key_Escape ? "*" : highlighted.toStdString());
  }
}

TEST_F(bill_grid_keys, the_qty_unit_and_rate_cells) {
  open_added({{"qty_warn", "Y"}, {"stk_neg", "N"}});
  at(0, 2);
  cell("PEN");
  until(7);
  // 5 against a stock of 3 in Add: refused, 0, the focus stays.
  cell("5");
  EXPECT_EQ(msg.alerts().back(), "-Ve Stock Billing Not Allow");
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(n(1, "id_qty"), d("0"));
  retype("2");
  EXPECT_EQ(current(), 8);
  cell("k");
  EXPECT_EQ(t(1, "id_unit"), "KGS");
  EXPECT_EQ(current(), 9);
  // Rate 0: warned once, the focus stays; then passes.
  retype("0");
  EXPECT_EQ(boxes("Empty Rate Column"), 1u);
  EXPECT_EQ(current(), 9);
  EXPECT_EQ(row(1).reccount(), 1u);
  cell("");
  EXPECT_EQ(boxes("Empty Rate Column"), 1u);
  EXPECT_EQ(row(1).reccount(), 2u);
  EXPECT_EQ(current_row(), 1);

  // Rate -118.00 at 18 %: 100.00. On an earlier line no line is appended.
  at(0, 9);
  cell("-118");
  EXPECT_EQ(n(1, "id_rate"), d("100"));
  EXPECT_EQ(n(1, "id_amt"), d("200"));
  EXPECT_EQ(row(1).reccount(), 2u);

  // "KG" stays; "B" takes the item's second rate in Add.
  at(0, 8);
  cell("KG");
  EXPECT_EQ(t(1, "id_unit"), "KG");
  at(0, 8);
  cell("b");
  EXPECT_EQ(t(1, "id_unit"), "BAGS");
  EXPECT_EQ(n(1, "id_rate"), d("240"));

  // In Modify the stock is not checked.
  f->bill().sale.addmod = 2;
  at(0, 7);
  cell("5");
  EXPECT_EQ(n(1, "id_qty"), d("5"));
}

TEST_F(bill_grid_keys, plus_on_the_blank_last_line_saves) {
  std::vector<std::string> saved;
  prog.forms().add_routine(names::invinfo1, [&](platform::program&, QWidget*, const vat_bill& in) {
    saved.push_back(in.sale.savebtn);
    vat_bill out = in;
    out.sale.savebtn = "N";
    return out;
  });
  open_added();
  at(0, 2);
  line({{2, "PEN"}, {7, "1"}});
  ASSERT_EQ(current_row(), 1);
  cell("+");
  for (int i = 0; i < 5 && saved.empty(); ++i) QTest::qWait(10);
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(t(2, "id_icode"), "+");
  EXPECT_EQ(n(2, "id_qty"), d("0"));  // the calculation drops it
}

TEST_F(bill_grid_keys, zvo_result_and_sawsize_by_enter_on_the_size_cell) {
  int zvo_opened = 0, saw_opened = 0;
  decimal zvo_result;
  prog.forms().add_routine(gst::names::zvocalc, [&](platform::program&, QWidget*) {
    ++zvo_opened;
    return zvo_result;
  });
  prog.forms().add_routine(gst::names::sawsize,
                           [&](platform::program&, QWidget*) { ++saw_opened; });
  open_added({{"zvo", "Y"}, {"sawsize", "Y"}});
  at(0, 2);
  cell("PEN");
  ASSERT_EQ(current(), 4);
  cell("", Qt::Key_Tab);  // a result of 0 leaves the rate; no size dialog by Tab
  EXPECT_EQ(zvo_opened, 1);
  EXPECT_EQ(saw_opened, 0);
  EXPECT_EQ(n(1, "id_rate"), d("250"));
  at(0, 4);
  zvo_result = d("7");
  cell("");
  EXPECT_EQ(zvo_opened, 2);
  EXPECT_EQ(saw_opened, 1);
  EXPECT_EQ(n(1, "id_rate"), d("7"));
}

TEST_F(bill_grid_keys, the_cells_keys_copy_paste_evaluator_and_escape) {
  gst::dialogs::register_dialogs(prog, *y.s);
  int evaluated = 0;
  prog.forms().add_routine(common::names::calc, [&](platform::program& p, QWidget*) {
    ++evaluated;
    p.ctx().doc.evalval = d("6");
  });
  open_added();
  at(0, 2);
  line({{2, "PEN"}, {7, "2"}});
  ASSERT_EQ(current_row(), 1);
  // The Code cell binds F1 and F2; the Size/Detail cell releases Ctrl+C.
  EXPECT_EQ(f->key_target(Qt::Key_F1), "copyrow");
  EXPECT_EQ(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_C)), "copyinv");
  // F2 before any F1 pastes line 1 over the current line and moves on.
  key(Qt::Key_F2);
  EXPECT_EQ(t(2, "id_icode"), "0012");
  EXPECT_EQ(t(2, "tmpicode"), "0012");
  EXPECT_EQ(n(2, "id_qty"), d("2"));
  EXPECT_EQ(row(1).reccount(), 3u);
  EXPECT_EQ(current_row(), 2);
  at(2, 4);
  EXPECT_TRUE(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_C)).empty());

  // The Rate cell releases F10; leaving it binds it again.
  at(0, 9);
  EXPECT_TRUE(f->key_target(Qt::Key_F10).empty());
  at(0, 7);
  EXPECT_EQ(f->key_target(Qt::Key_F10), "incltax");

  // "=" in the Qty cell of a line without a quantity: the evaluator's result.
  at(2, 2);
  cell("200");
  until(7);
  key(Qt::Key_Equal);
  EXPECT_EQ(evaluated, 1);
  key(Qt::Key_Return);
  EXPECT_EQ(n(3, "id_qty"), d("6"));

  // Escape still processes the Size/Detail cell (the "*" list of the item's
  // earlier descriptions, here none: "*" stays), and drops a typed Qty.
  at(2, 4);
  cell("*", Qt::Key_Escape);
  EXPECT_EQ(t(3, "id_idesc"), "*");
  at(2, 7);
  cell("9", Qt::Key_Escape);
  EXPECT_EQ(n(3, "id_qty"), d("6"));
}

TEST_F(bill_grid_keys, ctrl_c_copies_an_older_sale_order_into_the_bill) {
  gst::side::register_side(prog, *y.s);
  for (const char* code : {"0012", "0200"})
    y.area("sodata").append({{"id_vr", "O"},
                             {"id_num", value(6LL)},
                             {"id_icode", code},
                             {"id_qty", value(d("4"))},
                             {"id_rate", value(d("10"))},
                             {"id_amt", value(d("40"))}});
  open_added();
  at(0, 2);
  vemo::testing::when_modal([](QWidget* w) {
    auto* c = dynamic_cast<gst::side::copyinv*>(w);
    ASSERT_TRUE(c);
    vemo::testing::close_on_exit guard{w};
    auto& u = c->ui();
    u.saleorder->setChecked(true);
    for (auto [e, text] : {std::pair{u.kind, "O"}, std::pair{u.num, "6"}}) {
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, text);
      QTest::keyClick(e, Qt::Key_Return);
    }
  });
  key(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{});
  ASSERT_EQ(row(1).reccount(), 2u);
  EXPECT_EQ(t(1, "id_icode"), "0012");
  EXPECT_EQ(t(2, "id_icode"), "0200");
  EXPECT_EQ(n(2, "id_qty"), d("4"));
  EXPECT_EQ(f->ui().qty->text().trimmed(), "8.00");
}

TEST_F(bill_grid_keys, the_rate_panels_show_with_a_code_and_hide_with_the_rate) {
  y.area("billdata").append({{"id_vr", "R"},
                             {"id_num", value(decimal(7))},
                             {"id_ccode", "0020"},
                             {"id_icode", "0012"},
                             {"id_date", date(2024, 5, 1)},
                             {"id_qty", value(d("4"))},
                             {"id_rate", value(d("230"))}});
  open_added({{"lastrate", "Y"}, {"purrtinv", "Y"}});
  auto panels = [&] {
    std::vector<QTableView*> shown;
    for (auto* v : f->findChildren<QTableView*>())
      if (v != f->ui().grid && v->isVisible()) shown.push_back(v);
    return shown;
  };
  EXPECT_TRUE(panels().empty());
  at(0, 2);
  cell("PEN");
  // This year's sale to the party; no purchase: only the sale panel.
  const auto shown = panels();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->model()->rowCount(), 1);
  EXPECT_EQ(shown[0]->model()->headerData(5, Qt::Horizontal).toString(), "Prev.Rates");
  EXPECT_EQ(shown[0]->model()->data(shown[0]->model()->index(0, 5)).toString().trimmed(),
            "230.00");
  EXPECT_GE(f->frameGeometry().bottom(), 0);
  EXPECT_LE(f->frameGeometry().height(), 768);
  line({{7, "1"}});
  EXPECT_TRUE(panels().empty());
}

TEST_F(bill_grid_keys, a_returns_rate_panel_shows_the_earlier_returns_of_the_party) {
  y.area("srdata").append({{"id_vr", "C"},
                           {"id_num", value(decimal(4))},
                           {"id_ccode", "0020"},
                           {"id_icode", "0012"},
                           {"id_date", date(2024, 6, 1)},
                           {"id_qty", value(d("2"))},
                           {"id_rate", value(d("230"))}});
  y.area("billdata")
      .append({{"id_vr", "R"},
               {"id_num", value(decimal(7))},
               {"id_ccode", "0020"},
               {"id_icode", "0012"},
               {"id_rate", value(d("99"))}});
  open_added({{"lastrate", "Y"}, {"purrtinv", "Y"}}, bill_doc::returns);
  EXPECT_TRUE(shown_panels().empty());
  at(0, 2);
  cell("PEN");
  // The stored return lines only, in the four columns of a return's panel.
  const auto shown = shown_panels();
  ASSERT_EQ(shown.size(), 1u);
  auto* m = shown[0]->model();
  ASSERT_EQ(m->columnCount(), 4);
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Prev.Rates");
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->data(m->index(0, 1)).toString().trimmed(), "C-    4");
  EXPECT_EQ(m->data(m->index(0, 3)).toString().trimmed(), "230.00");
  line({{7, "1"}});
  EXPECT_TRUE(shown_panels().empty());
}

// A return's Qty cell takes "=" as the bill's does; no invoice copy is bound.
TEST_F(bill_grid_keys, a_returns_qty_cell_takes_the_evaluator) {
  gst::dialogs::register_dialogs(prog, *y.s);
  int evaluated = 0;
  prog.forms().add_routine(common::names::calc, [&](platform::program& p, QWidget*) {
    ++evaluated;
    p.ctx().doc.evalval = d("6");
  });
  open_added({}, bill_doc::returns);
  EXPECT_TRUE(f->key_target(QKeyCombination(Qt::ControlModifier, Qt::Key_C)).empty());
  at(0, 2);
  cell("PEN");
  until(7);
  key(Qt::Key_Equal);
  EXPECT_EQ(evaluated, 1);
  key(Qt::Key_Return);
  EXPECT_EQ(n(1, "id_qty"), d("6"));
}

}  // namespace
}  // namespace vemo::vat
