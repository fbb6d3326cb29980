// The counter sale from the billing menu, keys only, through the real windows:
// the VAT billing menu's counter pop-up, a memo keyed in with a rate given by F12
// and a discount, posted and previewed by Print&Save, then modified and deleted.
#include <QApplication>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "orders/counter/forms/counter.h"
#include "orders/forms/register.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_counter.h"
#include "ui_invoice.h"
#include "ui_vatbill.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"

namespace vemo::vat {
namespace {

using base::decimal;
using table::value;
using vemo::testing::when_modal;

// The key goes to the widget with focus, or to the modal window when nothing in it has focus.
// Events are processed before returning, so that the next key finds the focus where this one moved
// it. ASSERT_TRUE leaves just this helper; the calling test runs on.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
// The focus widget is asked for again at each character, since handling one may move the focus.
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Acts on the next modal window of type T (`kind` when given), passing over others.
template <class T>
void when_up(std::function<void(T*)> act, const char* kind = nullptr) {
  // A window of another type, or of another class than `kind`, is left alone and the same wait is
  // armed again. Without that a window coming up first would use up the callback.
  when_modal([act, kind](QWidget* w) {
    auto* t = qobject_cast<T*>(w);
    if (t && (!kind || w->inherits(kind)))
      act(t);
    else
      when_up<T>(act, kind);
  });
}

// Acts once on the next pop-up (the counter choice).
void when_popup(std::function<void(QWidget*)> act) {
  // The timer belongs to the application object, so it outlives this call and keeps looking every
  // 10 ms until a pop-up is up.
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* p = QApplication::activePopupWidget();
    if (!p) return;
    // Stopped before `act` runs: `act` may open a window with its own event loop, and a running
    // timer would then fire inside it and call `act` a second time.
    poll->stop();
    poll->deleteLater();
    act(p->focusWidget() ? p->focusWidget() : p);
  });
  poll->start(10);
}

class counter_road : public startup::testing::billing_test {
 protected:
  counter_road() {
    s->close_all();
    s->close_all();
    {
      table::area& ps = s->use("printset");
      ps.go_top();
      ps.replace({{"counters", value("Y")}});
    }
    // Rows go in through an indexed area under the alias "fill", closed again so that the next
    // table can take the same alias.
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::use_indexed(*s, t, "fill");
      for (const auto& r : rows) a.append(r);
      s->close("fill");
    };
    // One sale, VAT and surcharge account for each of the two rates, besides cash and round-off.
    // These codes come back in the expected ledger rows.
    add("actmst", {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
                   {{"am_code", value("0100")}, {"am_name", value("SALE 12.5")}},
                   {{"am_code", value("0101")}, {"am_name", value("VAT 12.5")}},
                   {{"am_code", value("0102")}, {"am_name", value("SURCHARGE 12.5")}},
                   {{"am_code", value("0110")}, {"am_name", value("SALE 4")}},
                   {{"am_code", value("0111")}, {"am_name", value("VAT 4")}},
                   {{"am_code", value("0112")}, {"am_name", value("SURCHARGE 4")}},
                   {{"am_code", value("0206")}, {"am_name", value("ROUND OFF")}}});
    // Two items at different rates, so that the memo has two tax groups. TEA can be keyed by its
    // short name TE; SOAP's own rate of 999 differs from the 250 keyed in later, which shows that
    // the typed rate wins.
    add("items", {{{"item_code", value("0012")},
                   {"item_desc", value("SOAP")},
                   {"item_unit", value("PCS")},
                   {"item_rate", value(decimal(999))},
                   {"item_tax", value(decimal::parse("12.5"))},
                   {"item_oqty", value(decimal(100))},
                   {"item_cls", value(decimal(100))}},
                  {{"item_code", value("0013")},
                   {"item_desc", value("TEA")},
                   {"item_short", value("TE")},
                   {"item_unit", value("KG")},
                   {"item_rate", value(decimal(105))},
                   {"item_tax", value(decimal(4))},
                   {"item_oqty", value(decimal(50))},
                   {"item_cls", value(decimal(50))}}});
    // The surcharge is 10 % of the VAT, not of the sale: 7.64 of VAT gives 0.76. The round-off
    // goes to account 0206.
    add("invsetup", {{{"sl_code", value("CSL")},
                      {"sl_name", value("COUNTER")},
                      {"sur_per", value(decimal(10))},
                      {"r_code", value("0206")}}});
    add("vatsetup", {{{"group_code", value("SCT")},
                      {"vat_rate", value(decimal::parse("12.5"))},
                      {"ac_code", value("0100")},
                      {"vat_code", value("0101")},
                      {"sur_ac", value("0102")}},
                     {{"group_code", value("SCT")},
                      {"vat_rate", value(decimal(4))},
                      {"ac_code", value("0110")},
                      {"vat_code", value("0111")},
                      {"sur_ac", value("0112")}}});
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.user.org_indel = "Y";
    // The drive root and the layouts are set outside this object and would carry over to later
    // tests, so the destructor puts both back to empty.
    base::set_drive_root(root);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    orders::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~counter_road() override {
    // This body runs before the base fixture is destroyed, so windows left open by a failed check
    // close while the program they were made with still exists.
    vemo::testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }

  // A column of the item's row, read afresh.
  decimal item(const char* code, const char* col) {
    // Opened under an alias of its own and closed again after reading. Record numbers start at 1;
    // a code that is not found gives a default decimal.
    table::area& it = s->use("items", "road_items");
    decimal d;
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      if (it.get("item_code").text() == code) d = it.get(col).number();
    }
    s->close("road_items");
    return d;
  }
  // The live rows of a table as "col|col..." of the columns asked.
  std::vector<std::string> rows_of(const char* t, std::vector<const char*> cols) {
    std::vector<std::string> out;
    table::area& a = s->use(t, "road_rows");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      a.go(r);
      // Deleted records are still counted by reccount(), so they have to be skipped here.
      if (a.deleted()) continue;
      std::string line;
      for (const char* c : cols) {
        const value v = a.get(c);
        // Numbers lose their trailing zeros, so 26.10 is compared as "26.1", and texts lose their
        // trailing blanks. Rows keep the order of the records.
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

TEST_F(counter_road, a_memo_keyed_posted_previewed_changed_and_deleted) {
  startup::invoice m(prog, b);
  show(m);
  ASSERT_TRUE(m.ui().vatbill->isEnabled());
  bool drove = false;
  // Each wait is armed before the key that opens its window, because that key does not return
  // until the window has closed. The code therefore reads from the inside out: Alt+A, Alt+C,
  // Return on the pop-up, then the memo.
  when_up<vatbill>([&](vatbill* menu) {
    ASSERT_TRUE(menu->ui().counter->isEnabled());
    when_popup([&](QWidget* list) {
      when_up<orders::counter::counter>([&](orders::counter::counter* f) {
        auto& u = f->ui();
        EXPECT_EQ(u.heading->text(), "COUNTER - I ");
        alt(Qt::Key_N);
        // Mode 1 is a new memo, 2 a memo being changed and 0 a memo just shown.
        ASSERT_EQ(f->mode(), 1);
        EXPECT_EQ(u.num->text(), "1");
        type("te");
        key(Qt::Key_Return);
        type("2");
        key(Qt::Key_Return);
        type("12");
        key(Qt::Key_Return);
        // F12 makes the line stop at the rate. The TEA line, keyed without it, went from the
        // quantity straight to the next code and kept 105.
        key(Qt::Key_F12);
        type("1");
        key(Qt::Key_Return);
        type("250");
        key(Qt::Key_Return);
        ASSERT_EQ(f->shown().lines.size(), 3u);
        EXPECT_EQ(f->shown().lines[0].icode, "0013");
        EXPECT_EQ(f->shown().lines[1].rate, decimal(250));
        // Bounded to three Tabs, so that a changed tab order fails the check below and does not
        // loop for ever.
        for (int k = 0; k < 3 && QApplication::focusWidget() != u.disc; ++k) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), u.disc);
        type("5");
        bool previewed = false;
        when_up<QDialog>(
            [&](QDialog* p) {
              previewed = true;
              QTest::keyClick(p, Qt::Key_Escape);
            },
            "QPrintPreviewDialog");
        alt(Qt::Key_P);
        ASSERT_TRUE(previewed);
        ASSERT_EQ(f->mode(), 0);
        EXPECT_EQ(f->shown().num, 1);
        // Prices include tax. TEA is 2 x 105 = 210, less 5 % 199.50, divided by 1.044 gives
        // 191.09; SOAP is 250, less 5 % 237.50, divided by 1.1375 gives 208.79. With tax and
        // surcharge they add up to 436.99, hence the round-off of 0.01.
        EXPECT_EQ(u.net->text(), "437.00");
        // 460 less 23: the 4 % group 191.09 + 7.64 + 0.76, the 12.50 % group
        // 208.79 + 26.10 + 2.61, round-off 0.01 and the cash 437.
        EXPECT_EQ(
            rows_of("vou_trn", {"vou_no", "vou_acode", "vou_dc", "vou_amt", "vou_tct"}),
            (std::vector<std::string>{"1|0110|C|191.09|C", "1|0111|C|7.64|C", "1|0112|C|0.76|C",
                                      "1|0100|C|208.79|C", "1|0101|C|26.1|C", "1|0102|C|2.61|C",
                                      "1|0001|D|437|C", "1|0206|C|0.01|C"}));
        EXPECT_EQ(rows_of("mr_trn", {"mrt_icode", "mrt_qty", "mrt_ref", "mrt_nart"}),
                  (std::vector<std::string>{"0013|2|0000000001|CM NO. A-1",
                                            "0012|1|0000000001|CM NO. A-1"}));
        EXPECT_EQ(item("0013", "item_cls"), decimal(48));
        EXPECT_EQ(item("0012", "item_cls"), decimal(99));

        // Alt+M, 3 of the first line, Alt+S.
        alt(Qt::Key_M);
        ASSERT_EQ(f->mode(), 2);
        key(Qt::Key_Return);  // the code as it stands
        type("3");
        key(Qt::Key_Return);
        alt(Qt::Key_S);
        ASSERT_EQ(f->mode(), 0);
        EXPECT_EQ(f->shown().num, 1);
        EXPECT_EQ(rows_of("billdata", {"id_icode", "id_qty"}),
                  (std::vector<std::string>{"0013|3", "0012|1"}));
        // 3 x 105 + 250 = 565, less 5 % is 536.75, rounded to 537.
        EXPECT_EQ(u.net->text(), "537.00");
        // 50 less 3: the 2 of the first posting went back before the 3 were taken, otherwise 45
        // would be left.
        EXPECT_EQ(item("0013", "item_cls"), decimal(47));

        // Ctrl+D, Yes: gone, the stock as it was.
        msg.answer(runtime::choice::yes);
        key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
        EXPECT_EQ(f->shown().num, 0);
        EXPECT_TRUE(rows_of("billmst", {"im_num"}).empty());
        EXPECT_TRUE(rows_of("vou_trn", {"vou_no"}).empty());
        EXPECT_TRUE(rows_of("mr_trn", {"mrt_icode"}).empty());
        EXPECT_EQ(item("0013", "item_cls"), decimal(50));
        EXPECT_EQ(item("0012", "item_cls"), decimal(100));
        // Set last, so a failed ASSERT, which leaves just its own lambda, keeps it false and the
        // final check reports it.
        drove = true;
        alt(Qt::Key_E);
      });
      QTest::keyClick(list, Qt::Key_Return);  // "Counter-I "
    });
    alt(Qt::Key_C);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

}  // namespace
}  // namespace vemo::vat
