// The print of one stock entry and the list of a period, as the entry form
// opens them: the layouts' pages, the PDF and workbook files, the choice of
// an entry from the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../stock_year.h"
#include "base/paths.h"
#include "common/names.h"
#include "platform/forms/application.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "stock/entry/forms/inlist.h"
#include "stock/entry/forms/printin.h"
#include "stock/entry/forms/stkin.h"
#include "stock/forms/register.h"
#include "stock/names.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_inlist.h"
#include "ui_printin.h"
#include "ui_stkin.h"

namespace vemo::stock {
namespace {

using namespace vemo::testing;
namespace testing = vemo::testing;

entry::line line_of(const char* code, const char* in, const char* out, const char* rate) {
  entry::line l;
  l.icode = code;
  l.iqty = sd(in);
  l.oqty = sd(out);
  l.rate = sd(rate);
  l.amt = base::round((l.iqty + l.oqty) * l.rate, 2);
  return l;
}

std::string joined(const platform::report_document& d) {
  std::string all;
  for (size_t p = 0; p < d.pages.size(); ++p)
    for (const std::string& t : d.texts(p)) all += t + "\n";
  return all;
}

// Closes the report preview that comes up next.
void close_preview(std::string* title = nullptr) {
  when_modal([title](QWidget* w) {
    EXPECT_TRUE(w->inherits("QPrintPreviewDialog")) << w->metaObject()->className();
    if (title) *title = w->windowTitle().toStdString();
    w->close();
  });
}

struct print_list : ::testing::Test {
  stock_year y{"stock_print"};
  std::unique_ptr<table::session> s = y.session();
  runtime::scripted_messages msg;
  std::unique_ptr<platform::program> prog;

  void SetUp() override {
    platform::application::ensure();
    prog = std::make_unique<platform::program>(y.ctx, msg);
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // 1: a receipt of 10 SOAP at 8 and an issue of 3 OIL at 5 from RAM TRADERS;
    // 2: an issue of 2 SOAP to SHYAM & CO.
    add(1, 5, "0101", {line_of("0001", "10", "0", "8"), line_of("0002", "0", "3", "5")});
    add(2, 9, "0102", {line_of("0001", "0", "2", "10")});
  }
  void TearDown() override {
    testing::close_top_levels();
    base::set_drive_root({});
    platform::set_installed_layouts({});
  }
  void add(long num, int day, const char* party, std::vector<entry::line> lines) {
    entry::stock_entry e;
    e.h.num = num;
    e.h.date = base::date(2024, 6, day);
    e.h.party = party;
    e.h.rem = "BY HAND";
    e.lines = std::move(lines);
    entry::save(*s, y.ctx, msg, entry::save_mode::add, e, false);
  }
  fsys::path xls(const char* n) const { return y.program / "xlsfile" / n; }
};

TEST_F(print_list, printin_finds_the_entry_and_splits_its_amounts) {
  stkin entry_form(*prog, *s);  // the cursors as the entry form leaves them
  long left = 0;
  printin f(*prog, *s, party_vars(*s, "0101", "", "0007"), left);
  EXPECT_EQ(f.windowTitle(), "Printing");
  EXPECT_EQ(f.ui().num->text(), "2");  // the entry shown
  f.ui().num->setText("7");
  EXPECT_FALSE(f.num_left(Qt::Key_Return));
  EXPECT_EQ(msg.alerts().back(), entry::number_not_found);
  f.ui().num->setText("1");
  ASSERT_TRUE(f.num_left(Qt::Key_Return));
  EXPECT_EQ(left, 1);
  const std::string page = joined(f.document());
  for (const char* want :
       {"RAM TRADERS", "MOHAN", "SOAP", "OIL", "80.00", "-15.00", "10.000", "3.000", "BY HAND"})
    EXPECT_NE(page.find(want), std::string::npos) << want << " in\n" << page;
  table::area& tmp = s->select("tmpstk");
  tmp.go_top();
  EXPECT_EQ(tmp.get("stk_iamt").number(), sd("80"));
  EXPECT_TRUE(tmp.get("stk_oamt").number().is_zero());
  tmp.skip();
  EXPECT_EQ(tmp.get("stk_oamt").number(), sd("-15"));
  EXPECT_TRUE(tmp.get("stk_iamt").number().is_zero());
  // the stkin row stays on the entry printed
  EXPECT_EQ(s->select("stkin").get("stk_num").number(), sd("1"));

  // "Screen" with "Make PDF" ticked writes the file, then previews
  f.ui().chkpdf->setChecked(true);
  close_preview();
  f.screen();
  EXPECT_TRUE(fsys::exists(xls("stkinout.pdf")));
}

TEST_F(print_list, inlist_lists_totals_outputs_and_chooses_by_enter_on_num) {
  stkin entry_form(*prog, *s);
  long chosen = -1;
  inlist f(*prog, *s, chosen);
  auto& u = f.ui();
  EXPECT_EQ(u.from->text(), "01/04/2024");
  EXPECT_EQ(u.partyname->text(), "All Party");
  EXPECT_EQ(u.itemname->text(), "All Item");
  EXPECT_EQ(f.rows()->row_total(), 0);

  // Print before Screen: an empty list
  close_preview();
  f.print();

  u.to->setText("30/06/2024");
  f.screen();
  ASSERT_EQ(f.rows()->row_total(), 5);  // two headers, three lines
  EXPECT_EQ(f.totals().in, sd("10"));
  EXPECT_EQ(f.totals().out, sd("5"));
  EXPECT_EQ(f.totals().amount, sd("45"));  // 80 - 15, then -20
  EXPECT_EQ(u.tamt->text(), "45.00");
  // zeros blank, header rows red
  const QModelIndex line_num = f.rows()->index(1, 10);
  EXPECT_EQ(f.rows()->data(line_num, Qt::DisplayRole).toString(), "");
  EXPECT_EQ(f.rows()->data(f.rows()->index(0, 3), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::red));
  EXPECT_FALSE(f.rows()->data(f.rows()->index(1, 3), Qt::ForegroundRole).isValid());

  // PDF and Excel write their files and preview
  close_preview();
  f.pdf();
  EXPECT_TRUE(fsys::exists(xls("listin.pdf")));
  close_preview();
  f.excel();
  EXPECT_TRUE(fsys::exists(xls("listin.xlsx")));
  EXPECT_FALSE(fsys::exists(xls("listin.xls")));

  // Enter in "Num" on a line row of entry 2
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  u.grid->setFocus();
  u.grid->setCurrentIndex(f.rows()->index(4, 0));
  QTest::keyClick(u.grid, Qt::Key_Return);
  EXPECT_EQ(chosen, 2);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(print_list, the_entry_form_opens_them_by_name) {
  struct reg : testing::with_services {
    explicit reg(table::session& s) : with_services(s) {}
    platform::services& services() { return sv; }
  } r(*s);
  register_names(*prog, r.services());
  ASSERT_TRUE(prog->forms().has(names::printin));
  ASSERT_TRUE(prog->forms().has(names::inlist));
  stkin f(*prog, *s);
  EXPECT_TRUE(f.ui().print->isEnabled());
  EXPECT_TRUE(f.ui().list->isEnabled());
  f.prior();
  ASSERT_EQ(f.shown().h.num, 1);
  // Print: a number typed there is the entry shown afterwards
  when_modal([](QWidget* w) {
    auto* p = qobject_cast<printin*>(w);
    ASSERT_TRUE(p);
    p->ui().num->setText("2");
    ASSERT_TRUE(p->num_left(Qt::Key_Return));
    p->reject();
  });
  f.print();
  EXPECT_EQ(f.shown().h.num, 2);
  // List closed without a choice leaves the entry
  when_modal([](QWidget* w) {
    ASSERT_TRUE(qobject_cast<inlist*>(w));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  f.list();
  EXPECT_EQ(f.shown().h.num, 2);
}

}  // namespace
}  // namespace vemo::stock
