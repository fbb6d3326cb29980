// The quick journal and quick cash typed with keys on a year made from the
// installation's template, with the registered account list: a row's account
// taken from the list or the list left with Esc, the narration after it, and
// the date cell's forms.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "base/text.h"
#include "gst/sales/sale_year.h"
#include "common/forms/actlst.h"
#include "common/forms/register.h"
#include "entry/forms/quick.h"
#include "entry/quick.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/services.h"
#include "support/temp_folder.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_quick.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;
using base::date;

class quick_road : public ::testing::Test {
 protected:
  quick_road() {
    platform::application::ensure();
    y.account("0901", "ZEBRA TRADERS");
    y.account("0902", "CITY BANK", {{"am_type", "1003"}, {"am_bank", "CBK"}});
    common::register_names(prog, sv);
  }
  ~quick_road() override {
    delete f;
    close_top_levels();
  }
  quick_form& open(quick_form::kind k) {
    f = new quick_form(prog, *y.s, k, date(2024, 6, 5));
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return *f;
  }
  int col(const QString& field) const {
    for (int c = 0; c < f->rows().columnCount(); ++c)
      if (f->rows().column(c).field == field) return c;
    return -1;
  }
  // The field of the row's cell the grid stands on.
  QString column() const {
    const QModelIndex at = f->ui().list->currentIndex();
    return f->rows().column(at.column()).field;
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      QTest::qWait(1);
    }
  }
  // Types into the focused control of the form (a cell's editor opens on the
  // first character), then Enter.
  void type(const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->selectAll();
    for (QChar c : text) {
      QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f;
      QTest::keyClicks(to, QString(c));
    }
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : f;
    QTest::keyClick(to, Qt::Key_Return);
    settle();
  }
  std::string row_text(int row, const char* col) {
    table::area& tmp = *y.s->find("qctmp");
    f->rows().go(row);
    return base::rtrim(tmp.get(col).text());
  }

  gst::testing::sale_year y{"entry_quick_road"};
  std::filesystem::path key_ = vemo::testing::fresh_folder("vemo_key_quick");
  platform::credentials cred = platform::credentials::open(key_);
  platform::services sv{*y.s, cred};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  quick_form* f = nullptr;
};

TEST_F(quick_road, a_rows_account_from_the_list_then_its_narration_and_esc_takes_none) {
  open(quick_form::kind::journal);
  type("0902");  // the head account by its code
  ASSERT_EQ(f->ui().head->text(), "CITY BANK");
  settle();
  ASSERT_EQ(column(), "code");

  // Esc on the list: the row keeps no account, whatever the list stood on.
  when_modal([](QWidget* list) {
    QWidget* to = list->focusWidget() ? list->focusWidget() : list;
    QTest::keyClick(to, Qt::Key_Down);
    QTest::keyClick(to, Qt::Key_Escape);
  });
  type("ZEB");
  EXPECT_EQ(row_text(0, "code"), "");
  EXPECT_EQ(row_text(0, "name"), "");
  EXPECT_EQ(f->ui().head->text(), "CITY BANK");

  // Enter on the list takes the account; the narration cell comes next.
  when_modal([](QWidget* list) {
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
  });
  type("ZEB");
  EXPECT_EQ(row_text(0, "code"), "0901");
  EXPECT_EQ(row_text(0, "name"), "ZEBRA TRADERS");
  EXPECT_EQ(column(), "narr");
  EXPECT_NE(QApplication::focusWidget(), f->ui().head);
  type("RENT JUNE");
  EXPECT_EQ(row_text(0, "narr"), "RENT JUNE");
  EXPECT_EQ(f->ui().head->text(), "CITY BANK") << "the head account's name untouched";
}

// Enter on an empty Code cell opens the list from that cell's text, empty,
// never from the account taken last, so what is typed there searches afresh.
TEST_F(quick_road, the_list_from_an_empty_code_starts_from_no_text) {
  y.ctx.year.srch_type = "R";  // the contains search, which keeps its start text
  open(quick_form::kind::journal);
  type("0902");
  ASSERT_TRUE(f->valid("code", 0, "0901", Qt::Key_Return));  // taken by its code
  std::string start = "(no list)";
  when_modal([&](QWidget* w) {
    if (auto* list = qobject_cast<common::actlst*>(w)) start = list->list().text();
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
  });
  f->valid("code", 0, "", Qt::Key_Return);
  EXPECT_EQ(start, "");
}

TEST_F(quick_road, the_date_cell_takes_six_or_eight_digits_and_says_what_it_refuses) {
  open(quick_form::kind::cash);
  type("0902");
  settle();
  struct {
    const char* typed;
    const char* stored;   // nullptr: refused
    const char* message;  // the refusal
  } cases[] = {{"300624", "30/06/2024", nullptr},
               {"30062024", "30/06/2024", nullptr},
               {"30/06/24", "30/06/2024", nullptr},
               {"30/06/2024", "30/06/2024", nullptr},
               {"30062026", nullptr, quick_out_of_year},
               {"310624", nullptr, quick_not_a_date},
               {"3006", nullptr, quick_not_a_date}};
  // The cell shows a whole date (digits are wider than the average character).
  EXPECT_GE(f->ui().list->columnWidth(col("date")),
            f->ui().list->fontMetrics().horizontalAdvance("28/08/2024") + 6);
  for (const auto& c : cases) {
    f->ui().list->setFocus();
    f->ui().list->setCurrentIndex(f->rows().index(0, col("date")));
    const size_t before = msg.log().size();
    type(c.typed);
    if (c.stored) {
      EXPECT_EQ(msg.log().size(), before) << c.typed;
      table::area& tmp = *y.s->find("qctmp");
      f->rows().go(0);
      EXPECT_EQ(tmp.get("date").day().dmy(), c.stored) << c.typed;
    } else {
      ASSERT_GT(msg.log().size(), before) << c.typed;
      EXPECT_EQ(msg.log().back().text, c.message) << c.typed;  // the cell keeps its editor
    }
  }
}

}  // namespace
}  // namespace vemo::entry

namespace vemo::entry {
namespace {

// Exit by its key from the empty A/c Head leaves at once: the head's check (and
// its account list) is not run for a user who is going.
TEST_F(quick_road, exit_by_its_key_from_the_empty_head_leaves_without_the_list) {
  open(quick_form::kind::journal);
  ASSERT_EQ(QApplication::focusWidget(), f->ui().head);
  bool listed = false;
  // A list that opens is closed again, so the test ends either way.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget(); m && m != f) {
      listed = true;
      m->close();
    }
  });
  closer.start(50);
  QTest::keyClick(f->ui().head, Qt::Key_E, Qt::AltModifier);
  settle();
  EXPECT_FALSE(listed) << "the account list opened";
  EXPECT_FALSE(f->isVisible());
  close_top_levels();
}

}  // namespace
}  // namespace vemo::entry
