// The quick journal form driven through its cells: the refusals of a row's
// account, the last date, a figure moving on and the save with its restart.
#include "entry/forms/quick.h"

#include "../entry_books.h"
#include "data/open.h"
#include "support/harness.h"
#include "ui_quick.h"

namespace vemo::entry {
namespace {

using namespace vemo::testing;

base::date day(int d) { return base::date(2024, 6, d); }

struct quick_form_test : vemo::testing::harness {
  books_folder b{"entry_quick_form"};
  std::unique_ptr<table::session> s;
  quick_form_test() : harness("vemo_quick_form") {}
  void SetUp() override {
    make_entry_tables(b.year);
    make_book_table(b.year, {"lock"});
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0025", "RENT", "0"),
            account("0300", "BANK", "0")});
    // Copied before the year dates are set, as the assignment replaces the whole context and would
    // wipe them out.
    ctx = b.ctx;
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
  }
};

TEST_F(quick_form_test, journal_rows_refuse_self_and_cash_and_plus_saves) {
  // The date passed in is the one a new row starts with until another is entered.
  quick_form f(prog, *s, quick_form::kind::journal, day(5));
  auto& u = f.ui();
  u.head->setText("0300");
  // Leaving the head box looks up the code and puts the account's name in its place.
  ASSERT_TRUE(f.head_left(Qt::Key_Return));
  EXPECT_EQ(u.head->text(), "BANK");
  EXPECT_EQ(u.kind->text(), "J O U R N A L - V O U C H E R");
  msg.answer(runtime::choice::ok);
  // "300" is padded to 0300, the head account itself, and "1" to 0001, the cash account. Each
  // refusal needs its own queued answer.
  EXPECT_FALSE(f.valid("code", 0, "300", Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, self_account);
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.valid("code", 0, "1", Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, cash_not_allowed);
  // valid only checks a cell and store writes it, so the test calls them in the order the grid
  // would.
  ASSERT_TRUE(f.valid("code", 0, "25", Qt::Key_Return));
  ASSERT_TRUE(f.store(0, "code", "25"));
  // The form's work table, found by name in the session because the form opened it there.
  auto& tmp = *s->find("qctmp");
  tmp.go_top();
  EXPECT_EQ(base::rtrim(tmp.get("name").text()), "RENT");
  EXPECT_EQ(tmp.get("date").day(), day(5)) << "the last date";
  ASSERT_TRUE(f.valid("narr", 0, "", Qt::Key_Tab)) << "Tab applies no narration rule";
  ASSERT_TRUE(f.store(0, "narr", ""));
  ASSERT_TRUE(f.valid("narr", 0, "RENT JUNE", Qt::Key_Return));
  ASSERT_TRUE(f.store(0, "narr", "RENT JUNE"));
  ASSERT_TRUE(f.store(0, "cr", "250"));
  EXPECT_EQ(f.rows().row_total(), 2) << "a figure moves on to a new row";
  EXPECT_EQ(u.total_cr->text(), "250.00");
  ASSERT_TRUE(f.save());
  ASSERT_FALSE(msg.log().empty());
  EXPECT_EQ(msg.log().back().what, runtime::shown::kind::notice) << "the save is said";
  EXPECT_EQ(msg.log().back().text, "Record Saved....");
  EXPECT_EQ(f.rows().row_total(), 1) << "restart: one blank row";
  EXPECT_EQ(f.head(), "");
  EXPECT_EQ(u.head->text(), "BANK") << "the box keeps the name";
  auto& v = data::open(*s, "vou_trn");
  // The one filled row leaves two records in vou_trn; the blank row added after the figure leaves
  // none.
  EXPECT_EQ(v.reccount(), 2u);
}

// A balance shows its side or a sign, never both.
TEST_F(quick_form_test, cash_in_hand_shows_its_side_without_a_sign) {
  // A negative opening balance is a credit: -1000 reads as 1000.00 CR, and 250 as 250.00 DR.
  for (const auto& [obal, shown] : {std::pair{"-1000", "1000.00 CR"}, std::pair{"250", "250.00 DR"}}) {
    SCOPED_TRACE(obal);
    auto& act = data::open(*s, "actmst");
    act.locate([](const table::area& a) { return base::alltrim(a.get("am_code").text()) == "0001"; });
    ASSERT_FALSE(act.eof());
    // The balance is written before the form is built, since the label is read right after
    // construction with no call to refresh it.
    act.replace("am_obal", table::value(base::decimal::parse(obal)));
    quick_form f(prog, *s, quick_form::kind::cash, day(5));
    EXPECT_EQ(f.ui().cih->text().trimmed().toStdString(), shown);
  }
}

}  // namespace
}  // namespace vemo::entry
