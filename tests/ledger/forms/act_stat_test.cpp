// The statement of account's screen: an account taken (a blocked one only by
// ADMINISTRATOR), Enter on a line opening its voucher and View again on the
// same row, the links by name, the PDF read back, and the next year's ledger.
#include "ledger/books/forms/act_stat.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "../books.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/mulyear.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "support/pdf_text.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_act_stat.h"
#include "ui_mulyear.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using table::value;

base::date day(int m, int d) { return base::date(2024, m, d); }

// Sets up books with a cash, a party, a sales and a blocked account. The party 0200 opens with
// 500.00 debit and gets 100.00 and 50.00 more, so its full balance is 650.00, or 150.00 without
// the opening.
class act_stat_form : public harness {
 protected:
  act_stat_form() {
    // actmst with the block switch the upgrades add.
    std::vector<book_table> act = voucher_book_tables();
    std::erase_if(act, [](const book_table& t) { return t.name != "actmst"; });
    b.tables(act);
    s = b.session();
    b.rows(*s, "actmst",
           {account("0001", "CASH", "0"), account("0200", "PARTY", "500.00"),
            account("0300", "SALES", "0")});
    // Entered apart from the others because account() is not given the block switch.
    b.rows(*s, "actmst", {{{"am_code", value("0400")}, {"am_name", value("BLOCKED")},
                           {"am_block", value("Y")}}});
    ctx.company.org_cc = "0001";
    ctx.company.org_code = "ABC";
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.user.user_name = "TESTER";
    ctx.user.org_new = "Y";
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    ctx.year.org_ptr = "L";
    postings p(*s, ctx);
    // One voucher a day on 2 and 3 May, each debiting the party and crediting sales. With the
    // opening line the party's statement has rows 0, 1 and 2.
    for (auto [d, amt] : {std::pair{2, "100.00"}, {3, "50.00"}}) {
      voucher v = entry_voucher(
          'J', day(5, d), {line("0200", "D", amt, "GOODS"), line("0300", "C", amt)}, "0001");
      p.add(v);
    }
    // The screen enables its buttons by what is registered, so this must come before open_on() for
    // the next year button to work.
    prog.forms().add_form(names::mulyear, [this](platform::program& p, const names::year_look& y) {
      return new mulyear(p, *s, y);
    });
    // Paths such as \xlsfile\actstate.pdf now resolve inside the test's own folder. The setting is
    // global to the process, so the destructor clears it again.
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~act_stat_form() override {
    // Forms left open still refer to the session, so they go before its tables are closed.
    delete_top_levels<platform::form>();
    base::set_drive_root({});
    platform::set_installed_layouts({});
    s->close_all();
  }
  // Shows the form and takes an account the way a pick list would: take_account() has no argument
  // and uses the record the actmst pointer stands on. The seek needs the act_code order, which
  // stays set for later seeks in the test. The caller owns the form, which is gone before the
  // fixture is torn down.
  std::unique_ptr<act_stat> open_on(const char* code) {
    auto f = std::make_unique<act_stat>(prog, *s);
    show(*f);
    table::area& act = data::open(*s, "actmst");
    data::set_order(act, "act_code");
    act.seek(value(code));
    f->take_account();
    return f;
  }
  // Declared before the session, so the session is destroyed first and the folder outlives it.
  books_folder b{"act_stat_form"};
  std::unique_ptr<table::session> s;
};

TEST_F(act_stat_form, opens_on_the_account_and_enter_opens_the_voucher_on_the_same_row) {
  auto f = open_on("0200");
  EXPECT_EQ(f->windowTitle(), "Statement of Account");
  EXPECT_EQ(f->ui().actname->text(), "PARTY,(Tin:  )");
  EXPECT_EQ(f->ui().totdr->text(), "650.00");
  EXPECT_EQ(f->ui().totbal->text(), "650.00");
  EXPECT_EQ(f->ui().totside->text(), " DR");
  // Direct entry depends on whether its form is registered, so the test compares the two instead
  // of assuming one state.
  EXPECT_TRUE(f->ui().btndirect->isEnabled() == prog.forms().has(names::legentry));
  for (QPushButton* w : {f->ui().btnsearch, f->ui().btnxls, f->ui().btnmail,
                     f->ui().btnprintset, f->ui().btnreceivable, f->ui().btnpayable})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << ": not registered";
  EXPECT_TRUE(f->ui().btnnext->isEnabled());
  std::vector<std::string> opened;
  // Registered after the form is open, and still found, because the routine is looked up when
  // Enter is pressed. It only records the voucher asked for.
  prog.forms().add_routine(names::voucher,
                           [&](platform::program&, QWidget*, const names::voucher_key& k) {
                             opened.push_back(k.day.dmy() + " " + k.type + " " +
                                              std::to_string(k.number));
                           });
  // Row 2 is the voucher of 3 May. Its number is 1 although another voucher was added first, since
  // numbers start again on each day.
  f->lines().setCurrentIndex(f->lines().model()->index(2, 5));
  EXPECT_FALSE(f->ui().det1->text().isEmpty());
  press(f->lines(), Qt::Key_Return);
  EXPECT_EQ(opened, std::vector<std::string>{"03/05/2024 JV 1"});
  EXPECT_EQ(f->lines().currentIndex().row(), 2);
}

// First TESTER is refused: one alert, no account held and View disabled. ADMINISTRATOR then gets
// the same account, which shows that the block depends on the user name.
TEST_F(act_stat_form, a_blocked_account_and_direct_entry_follow_the_user) {
  auto f = open_on("0400");
  table::area& act = data::open(*s, "actmst");
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{account_blocked});
  EXPECT_TRUE(f->account().empty());
  EXPECT_FALSE(f->ui().btnview->isEnabled());
  ctx.user.user_name = "ADMINISTRATOR";
  ctx.user.org_new = "N";
  // A plain form is enough here; it makes direct entry available, so that org_new alone decides
  // the button below.
  prog.forms().add_form(names::legentry.text, [](platform::program& p) {
    return new platform::form(p);
  });
  act.seek(value("0400"));
  f->take_account();
  EXPECT_EQ(base::rtrim(f->account()), "0400");
  EXPECT_FALSE(f->ui().btndirect->isEnabled());
  ctx.user.org_new = "Y";
  f->take_account();
  EXPECT_TRUE(f->ui().btndirect->isEnabled());
}

TEST_F(act_stat_form, a_to_before_the_from_and_a_prior_op_other_than_y_or_n_are_refused) {
  auto f = open_on("0200");
  // The period starts on 01/04/2024, so this last date lies before it.
  f->ui().to->setText("01/03/2024");
  // The answer has to be waiting before the call, because the message is shown and answered inside
  // to_left().
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f->to_left());
  EXPECT_EQ(msg.log().back().text, invalid_date);
  EXPECT_EQ(msg.log().back().set, runtime::buttons::ok_cancel);
  f->ui().to->setText("31/03/2025");
  EXPECT_TRUE(f->to_left());
  f->ui().priorop->setText("X");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f->priorop_left());
  EXPECT_EQ(msg.log().back().text, prior_op_letter);
  f->ui().priorop->setText("N");
  EXPECT_TRUE(f->priorop_left());
  f->view();
  // The opening of 500.00 is left out, and 100.00 plus 50.00 remain.
  EXPECT_EQ(f->totals().tot_dr.str(2), "150.00");
  // Item lines off: the caption says how to have them again.
  f->switch_items();
  EXPECT_EQ(f->ui().itemdet->text(), "Click For Show item Detail");
}

TEST_F(act_stat_form, the_pdf_holds_the_opening_each_leg_and_the_closing_balance) {
  auto f = open_on("0200");
  bool previewed = false;
  // Set before pdf() is called, because the preview is modal: control returns to the test only
  // once this callback has closed it.
  when_modal([&](QWidget* w) {
    previewed = true;
    w->close();
  });
  // Nothing was posted before 2 May, so the opening line keeps the 500.00 of the account, and the
  // closing figure is 500 + 100 + 50 = 650.00.
  f->ui().from->setText("02/05/2024");
  f->view();
  f->pdf();
  EXPECT_TRUE(previewed);
  const auto pdf = base::to_host("\\xlsfile\\actstate.pdf");
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = pdf_text(pdf);
  for (const char* t : {"OPENING BALANCE", "500.00", "TO GOODS", "100.00", "50.00", "650.00",
                        "PARTY"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

TEST_F(act_stat_form, next_year_shows_the_ledger_there_and_close_comes_back) {
  // A year's folder lies under the company code and is named by the year it starts in, so 2025
  // holds 2025-2026.
  const auto next = b.program / "ABC" / "2025";
  std::filesystem::create_directories(next);
  make_books(next);
  auto& act = s->use("ABC/2025/actmst", "fill");
  act.append({{"am_code", value("0200")}, {"am_name", value("PARTY")},
              {"am_obal", base::decimal::parse("650")}});
  // The alias is closed so that the form opens the other year's master itself.
  s->close("fill");
  auto f = open_on("0200");
  bool shown = false;
  // The whole check of the second screen runs inside other_year(), while that screen is modal. The
  // flag shown proves afterwards that the callback ran at all.
  when_modal([&](QWidget* w) {
    auto* m = qobject_cast<mulyear*>(w);
    ASSERT_NE(m, nullptr);
    shown = true;
    EXPECT_EQ(m->ui().year->text(), "2025-2026");
    EXPECT_EQ(m->ui().totdr->text(), "650.00");
    EXPECT_EQ(m->ui().side->text(), "D");
    EXPECT_EQ(m->ui().btnstep->text(), "&Next Year");
    // The print layout over mulyr.
    platform::report_input in;
    in.cursor = s->find("mulyr");
    for (const char* v : {"actnm", "actown", "curyr", "org_name"}) in.variables[v] = value("X");
    EXPECT_EQ(platform::run_report(
                  platform::report_layout::load(VEMO_SOURCE_DIR "/layouts/mulyr.json"), in)
                  .pages.size(),
              1u);
    // Earlier messages are dropped so that the list compared below holds only the alert from
    // step().
    msg.clear();
    m->step();  // no 2026 folder
    EXPECT_EQ(msg.alerts(), std::vector<std::string>{next_year_missing});
    EXPECT_EQ(m->ui().year->text(), "2025-2026");
    m->reject();
  });
  f->other_year('A');
  EXPECT_TRUE(shown);
  // The other year's master must be closed again on return, and the statement of this year must
  // still show its own total.
  EXPECT_EQ(s->find("yr_actmst"), nullptr);
  EXPECT_EQ(f->ui().totdr->text(), "650.00");
}

}  // namespace
}  // namespace vemo::ledger::books
