// The item code transfer from the billing menu, keys only: Alt+M, an old code,
// Enter, a new code, Enter, the dates, Alt+O: "Item Transfer Completed....".
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "../stock_year.h"
#include "data/open.h"
#include "startup/billing/forms/invoice.h"
#include "stock/entry/forms/itemtrf.h"
#include "stock/entry/itemtrf.h"
#include "stock/forms/register.h"
#include "support/modal.h"
#include "ui_invoice.h"
#include "ui_itemtrf.h"

namespace vemo::stock {
namespace {

using base::decimal;
using table::value;
using vemo::testing::stock_year;
using vemo::testing::when_modal;

// Sends the key wherever the focus is, as a user would, and to the modal window if no widget has
// it. The assertion only leaves this function, so the caller goes on. Events are processed so that
// the next key sees the new focus.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
// Looks up the focus again for each character, so the text follows if a field passes the focus on
// while it is being typed.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

class itemtrf_road : public startup::testing::billing_test {
 protected:
  // The company's tables are made while the session is closed, then closed again so that the
  // windows open them themselves.
  itemtrf_road() {
    const auto year = root / "ABC" / "2024";
    s->close_all();
    stock_year::make(year, "items");
    stock_year::make(year, "mr_trn");
    auto item = [](const char* code, const char* desc) {
      return table::changes{{"item_code", value(code)}, {"item_desc", value(desc)}};
    };
    stock_year::rows(*s, "items", {item("0001", "SOAP"), item("0002", "WAX")});
    stock_year::rows(*s, "mr_trn",
                     {{{"mrt_num", value(7)},
                       {"mrt_date", value(base::date(2024, 5, 5))},
                       {"mrt_io", value("I")},
                       {"mrt_icode", value("0001")},
                       {"mrt_qty", value(decimal(5))}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    register_names(prog, program_sv);
  }
  ~itemtrf_road() override { vemo::testing::close_top_levels(); }
};

TEST_F(itemtrf_road, codes_dates_ok_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().itemtrf->isEnabled());
  bool done = false;
  // Set up before the key that opens the dialog, since press() does not return until the dialog
  // has closed. A failed assertion inside leaves only the handler, which is why done is checked
  // afterwards.
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<itemtrf*>(w);
    ASSERT_TRUE(f);
    const QSize size = f->sizeHint().expandedTo(f->minimumSize());
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 728);
    f->ui().oldcode->setFocus();
    type("0001");
    key(QKeyCombination(Qt::Key_Return));
    EXPECT_EQ(f->ui().oldname->text(), "SOAP");
    type("0002");
    key(QKeyCombination(Qt::Key_Return));
    EXPECT_EQ(f->ui().newname->text(), "WAX");
    // Enter on the new code must bring the user to the first date; the typing below relies on it.
    ASSERT_EQ(QApplication::focusWidget(), f->ui().from);
    // Selected first so that the typed date replaces the one already there. The range of 1 to 31
    // May covers the movement of 5 May.
    f->ui().from->selectAll();
    type("01/05/2024");
    key(QKeyCombination(Qt::Key_Return));
    f->ui().to->selectAll();
    type("31/05/2024");
    key(QKeyCombination(Qt::Key_Return));
    key(QKeyCombination(Qt::AltModifier, Qt::Key_O));
    done = true;
  });
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_M));
  ASSERT_TRUE(done);
  bool said = false;
  for (const auto& n : msg.log())
    if (n.text == entry::transfer_completed) said = true;
  EXPECT_TRUE(said);
  // The one movement is still one row and now carries the new code; nothing was copied or left
  // under 0001.
  auto codes = vemo::testing::live(*s, "mr_trn", {"mrt_icode"});
  EXPECT_EQ(codes, (std::vector<std::string>{"0002"}));
}

}  // namespace
}  // namespace vemo::stock
