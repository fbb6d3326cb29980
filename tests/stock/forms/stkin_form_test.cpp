// The stock in/out entry form over a year folder: an entry added through its
// fields and grid cells, edited, stepped through and deleted.
#include "stock/entry/forms/stkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../stock_year.h"
#include "base/failure.h"
#include "ledger/document.h"
#include "ledger/rows.h"
#include "platform/forms/application.h"
#include "runtime/scripted_messages.h"
#include "stock/forms/register.h"
#include "stock/names.h"
#include "support/services.h"
#include "support/stale_copy.h"
#include "ui_stkin.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;
namespace testing = vemo::testing;

// Exercises the stock entry form against a temporary year folder, first by calling its field
// handlers directly, then by key events, and compares the stored stock after each save or delete.
// The form and the checks share one session, while a second session plays another user in the test
// of conflicting changes. Questions the form asks are answered by scripted messages, so an answer
// is queued before the call that asks. The last test covers the window that brings in a challan
// from another folder.
struct stkin_form : ::testing::Test {
  stock_year y{"stock_form"};
  std::unique_ptr<table::session> s = y.session();
  runtime::scripted_messages msg;
  std::unique_ptr<platform::program> prog;

  void SetUp() override {
    // Qt needs its application object before any widget is made, and each test makes a form.
    platform::application::ensure();
    prog = std::make_unique<platform::program>(y.ctx, msg);
  }
  // Returns the stored closing stock of an item, or -1 if the code is not found, so a missing item
  // is not mistaken for one with zero stock. Codes are trimmed before comparing because the field
  // is padded. The search moves the current record of the items area.
  decimal cls(const char* code) {
    table::area& it = ledger_items();
    for (uint32_t r = 1; r <= it.reccount(); ++r) {
      it.go(r);
      if (base::alltrim(it.get("item_code").text()) == code) return it.get("item_cls").number();
    }
    return decimal(-1);
  }
  // Uses the items area if the form has already opened it and opens it only otherwise.
  table::area& ledger_items() { return s->find("items") ? *s->find("items") : s->use("items"); }
};

TEST_F(stkin_form, an_entry_added_through_its_cells_raises_the_stock) {
  stkin f(*prog, *s);
  EXPECT_EQ(f.mode(), 0);
  EXPECT_FALSE(f.ui().save->isEnabled());
  f.add();
  EXPECT_EQ(f.mode(), 1);
  EXPECT_EQ(f.ui().num->text(), "1");
  EXPECT_TRUE(f.ui().save->isEnabled());
  f.ui().date->setText("05/06/2024");
  ASSERT_TRUE(f.date_left(Qt::Key_Return));
  EXPECT_EQ(f.ui().dayname->text(), "Wednesday");
  // Three digits are enough: the form finds the party whose code is 0101.
  f.ui().party->setText("101");
  ASSERT_TRUE(f.party_left(Qt::Key_Return));
  EXPECT_EQ(f.ui().partyname->text(), "RAM TRADERS");
  // The item is found by its short name, typed here in small letters.
  ASSERT_TRUE(f.code_left(0, "sp"));
  EXPECT_EQ(f.shown().lines.at(0).iname, "SOAP");
  ASSERT_TRUE(f.inward_left(0, "10"));
  ASSERT_TRUE(f.rate_left(0, "8"));
  // Leaving the rate of the last line adds an empty line below it, so one filled line makes two.
  // The amount is 10 x 8 = 80.
  EXPECT_EQ(f.shown().lines.size(), 2u);
  EXPECT_EQ(f.ui().amount->text(), "80.00");
  // Read before the save, this is the base for all later stock checks: +10 after the receipt, -4
  // after the edit, and unchanged after the delete.
  const decimal before = cls("0001");
  f.code_left(1, "+");  // "+" saves
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown().h.num, 1);
  EXPECT_EQ(cls("0001"), before + decimal(10));
  EXPECT_EQ(msg.log().back().text, entry::record_saved);

  // edited into an issue of 4
  f.edit();
  ASSERT_EQ(f.mode(), 2);
  ASSERT_TRUE(f.inward_left(0, "0"));
  ASSERT_TRUE(f.outward_left(0, "4"));
  ASSERT_TRUE(f.rate_left(0, "10"));
  f.save();
  EXPECT_EQ(f.shown().lines.at(0).oqty, decimal(4));
  // Issues count as negative: 4 x 10 gives -40.
  EXPECT_EQ(f.ui().amount->text(), "-40.00");
  // The edit takes back the old receipt of 10 before it applies the issue of 4, so the stock ends
  // 4 below the start and not 6 above it.
  EXPECT_EQ(cls("0001"), before - decimal(4));

  // deleted after Yes
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(cls("0001"), before);
  // No entry is left to show, which the form reports as number 0.
  EXPECT_EQ(f.shown().h.num, 0);
}

TEST_F(stkin_form, header_checks_keep_the_cursor_and_next_prior_stop_at_the_ends) {
  for (long n : {1L, 2L}) {
    entry::stock_entry e;
    e.h.num = n;
    e.h.date = base::date(2024, 6, 5);
    entry::line l;
    l.icode = "0001";
    l.iqty = decimal(1);
    e.lines = {l};
    entry::save(*s, y.ctx, msg, entry::save_mode::add, e);
  }
  stkin f(*prog, *s);
  // The form opens on the last entry, so next() below has nowhere to go and stays on 2.
  EXPECT_EQ(f.shown().h.num, 2);
  f.next();
  EXPECT_EQ(f.shown().h.num, 2);
  f.prior();
  // The second step back is already at the first entry and must leave it shown.
  f.prior();
  EXPECT_EQ(f.shown().h.num, 1);
  f.add();
  f.ui().num->setText("2");
  // False means the cursor may not leave the field; number 2 is already stored.
  EXPECT_FALSE(f.serial_left(Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), entry::number_exists);
  // One day after 31/03/2025, and so outside the accounting year.
  f.ui().date->setText("01/04/2025");
  EXPECT_FALSE(f.date_left(Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), entry::out_of_year);
  msg.answer(runtime::choice::yes);
  f.exit_entry();
  EXPECT_EQ(f.mode(), 0);
}

// Another user changes a line of the entry this form shows, its header's bytes
// untouched: the form's delete is refused and every row stands as the other user
// left it.
TEST_F(stkin_form, a_delete_after_another_user_changed_a_line_is_refused) {
  entry::stock_entry e;
  e.h.num = 1;
  e.h.date = base::date(2024, 6, 5);
  entry::line l;
  l.icode = "0001";
  l.iqty = decimal(1);
  e.lines = {l};
  entry::save(*s, y.ctx, msg, entry::save_mode::add, e);
  // The form reads the entry here, before the other session writes, so it holds the older state
  // when it deletes.
  stkin f(*prog, *s);
  ASSERT_EQ(f.shown().h.num, 1);
  const std::vector<std::string> tables = {"stkin", "stkindet", "mr_trn", "items"};
  std::map<std::string, std::vector<std::string>> theirs;
  {
    // A separate session stands for the other user; it ends with this block, before the form acts.
    auto other = y.session();
    const std::vector<uint32_t> rows =
        ledger::rows_with_prefix(data::open(*other, "stkindet"), "stknumd", "     1");
    ASSERT_EQ(rows.size(), 1u);
    ledger::post_updates(*other, {{"stkindet", rows.front(), {{"stk_detail", value("BY B")}}}});
    // Taken after the other user's change, so the final comparison shows both that the change
    // survived and that the delete touched nothing.
    theirs = stored_records(*other, tables);
    other->close_all();
  }
  // With Yes given, the refusal comes from the changed line and not from the question.
  msg.answer(runtime::choice::yes);
  try {
    f.remove();
    ADD_FAILURE() << "the delete went through";
  } catch (const base::failure& x) {
    EXPECT_EQ(std::string(x.what()), ledger::document_changed);
  }
  // A new session reads the rows as stored. Header, lines, movements and items are all compared,
  // since a delete stopped halfway could alter just some of them.
  EXPECT_EQ(stored_records(*y.session(), tables), theirs);
}

// Gives the test public access to the services object that the base class holds.
struct registered : testing::with_services {
  explicit registered(table::session& s) : with_services(s) {}
  platform::services& services() { return sv; }
};

TEST_F(stkin_form, registered_under_its_name) {
  registered r(*s);
  EXPECT_FALSE(prog->forms().has(names::stkin));
  register_names(*prog, r.services());
  EXPECT_TRUE(prog->forms().has(names::stkin));
}

}  // namespace
}  // namespace vemo::stock

namespace vemo::stock {
namespace {

// Each character to the control that has the focus then (a grid's first key
// opens its editor).
void type(QWidget& f, const QString& text) {
  for (const QChar c : text) {
    // Falls back to the form itself when nothing has the focus.
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClicks(to, QString(c));
    QApplication::processEvents();
  }
}
void key(QWidget& f, QKeyCombination k) {
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}

// Keys only: Alt+A, a date, Enter past challan and agent, a party code, a
// remark; a short name, Enter, Enter (detail), 10, Enter, Enter, Enter (unit),
// a rate, Enter, "+": the entry shows and the item's stock rises by 10; then
// Alt+D and Yes.
TEST_F(stkin_form, the_road_by_keys) {
  stkin f(*prog, *s);
  f.show();
  f.activateWindow();
  // Only an active window has a focused control, so the test stops here if the form cannot be
  // activated.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  const decimal before = cls("0001");
  key(f, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  ASSERT_EQ(f.mode(), 1);
  f.ui().date->selectAll();
  type(f, "05/06/2024");
  key(f, QKeyCombination(Qt::Key_Return));
  key(f, QKeyCombination(Qt::Key_Return));  // challan
  key(f, QKeyCombination(Qt::Key_Return));  // agent
  type(f, "101");
  key(f, QKeyCombination(Qt::Key_Return));
  EXPECT_EQ(f.ui().partyname->text(), "RAM TRADERS");
  type(f, "by hand");
  key(f, QKeyCombination(Qt::Key_Return));
  type(f, "sp");
  key(f, QKeyCombination(Qt::Key_Return));
  key(f, QKeyCombination(Qt::Key_Return));  // detail
  type(f, "10");
  key(f, QKeyCombination(Qt::Key_Return));
  key(f, QKeyCombination(Qt::Key_Return));  // outward
  key(f, QKeyCombination(Qt::Key_Return));  // unit
  type(f, "8");
  key(f, QKeyCombination(Qt::Key_Return));
  type(f, "+");
  key(f, QKeyCombination(Qt::Key_Return));
  EXPECT_EQ(f.mode(), 0);
  EXPECT_EQ(f.shown().h.num, 1);
  // The remark was typed in small letters and is kept in capitals.
  EXPECT_EQ(f.shown().h.rem, "BY HAND");
  ASSERT_FALSE(f.shown().lines.empty());
  EXPECT_EQ(f.shown().lines[0].iqty, decimal(10));
  EXPECT_EQ(cls("0001"), before + decimal(10));
  ASSERT_EQ(msg.log().size(), 1u);  // "Record Saved...." alone
  EXPECT_EQ(msg.log().back().text, entry::record_saved);

  // Alt+D, Yes: the entry goes and the stock is as before
  msg.answer(runtime::choice::yes);
  key(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_EQ(cls("0001"), before);
  EXPECT_EQ(f.shown().h.num, 0);
}

}  // namespace
}  // namespace vemo::stock

#include "stock/entry/forms/imchl.h"
#include "ui_imchl.h"

namespace vemo::stock {
namespace {

TEST_F(stkin_form, imchl_takes_a_challan_of_the_other_folder_as_inward_lines) {
  const auto other = y.program / "XYZ" / "2024";
  fsys::create_directories(other);
  stock_year::make(other, "chldata");
  // The table is addressed by its path below the session's folder, which reaches the other
  // company's year without a second session.
  stock_year::rows(*s, "XYZ/2024/chldata",
                   {{{"id_vr", value("G")}, {"id_num", value(decimal(5))},
                     {"id_date", value(base::date(2024, 6, 2))}, {"id_icode", value("0002")},
                     {"id_qty", value(decimal(7))}, {"id_rate", value(decimal(10))},
                     {"id_amt", value(decimal(70))}}});
  {
    table::area& p = s->use("printset", "ps");
    p.go_top();
    // Stored before the form is built, since the form shows this folder as soon as it opens.
    p.replace({{"othpath", value("XYZ\\2024\\")}});
    s->close("ps");
  }
  // Stays empty until import() fills it, so the check after the import proves that a challan was
  // really taken.
  std::optional<entry::challan> result;
  imchl f(*prog, *s, result);
  EXPECT_EQ(f.ui().from->text(), "XYZ\\2024\\");
  f.ui().chlno->setText("6");
  // The folder holds only challan 5, so 6 raises the alert and keeps the cursor.
  EXPECT_FALSE(f.chlno_left(Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), entry::challan_missing);
  f.ui().chlno->setText("5");
  ASSERT_TRUE(f.chlno_left(Qt::Key_Return));
  EXPECT_EQ(f.ui().dated->text(), "02/06/2024");
  f.import();
  ASSERT_TRUE(result);
  // The challan's quantity of 7 arrives as inward stock, and its amount is 7 x 10 = 70.
  EXPECT_EQ(result->lines.at(0).iqty, decimal(7));
  EXPECT_EQ(result->amount, decimal(70));
}

}  // namespace
}  // namespace vemo::stock
