// The bank setup's fields through its window: a bank added twice is refused in
// Code, Stamp and Post take only Y or N, and the launcher makes the tables.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../receipts/receipt_books.h"
#include "data/open.h"
#include "ledger/cheques/forms/cheques.h"
#include "support/harness.h"
#include "support/services.h"
#include "ui_chqsetup.h"

namespace vemo::ledger::cheques {
namespace {

using namespace vemo::testing;

// The order of the bases matters: harness makes the session ses that with_services is then built
// on.
class chqsetup_test : public harness, public with_services {
 protected:
  chqsetup_test() : harness("chqsetup_form"), with_services(ses) {
    const fsys::path year = dir / "ABC" / "2024";
    fsys::create_directories(year);
    make_books(year);
    ses.set_path("ABC/2024");
    ctx.year.org_path = "ABC\\2024\\";
    auto& act = data::use_indexed(ses, "actmst", "fill_act");
    act.append({{"am_code", value("0010")}, {"am_name", value("SBI A/C")}, {"am_type", value("1003")}});
    // Closed under its alias so that the form opens the account table for itself.
    ses.close("fill_act");
  }
};

TEST_F(chqsetup_test, refusals_stay_in_their_fields) {
  { chqprn launcher(prog, sv); }
  // Building the launcher and letting it go is enough to make both tables; it is never shown.
  EXPECT_TRUE(fsys::exists(dir / "ABC" / "2024" / "chqmst.dbf"));
  EXPECT_TRUE(fsys::exists(dir / "ABC" / "2024" / "chqdet.dbf"));
  chqsetup f(prog, sv);
  auto& u = f.ui();
  f.add();
  u.code->setText("SBI");
  EXPECT_TRUE(f.code_left());
  EXPECT_EQ(u.bname->text(), "STATE BANK OF INDIA");
  u.acode->setText("0010");
  EXPECT_TRUE(f.acode_left());
  EXPECT_EQ(u.acname->text(), "SBI A/C");
  u.stamp->setText("X");
  // The reply is laid ready before the call, because the refusal shows its message inside yn_left.
  msg.answer(runtime::choice::ok);
  // True checks the stamp field and false the post field; the other is not looked at, so X and Q
  // are refused apart.
  EXPECT_FALSE(f.yn_left(true));
  EXPECT_EQ(msg.log().back().text, stamp_yn);
  u.stamp->setText("Y");
  u.post->setText("Q");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.yn_left(false));
  EXPECT_EQ(msg.log().back().text, post_yn);
  u.post->setText("Y");
  f.save();
  EXPECT_EQ(f.state(), mode::viewing);
  ASSERT_EQ(setup_rows(ses).size(), 1u);
  EXPECT_EQ(setup_rows(ses)[0].second.bk_acode, "0010");
  f.add();
  // Small letters on purpose: sbi must count as the SBI already stored.
  u.code->setText("sbi");
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.code_left());
  EXPECT_EQ(msg.log().back().text, bank_twice);
  // Cancel drops the half-made entry and shows the stored bank again.
  f.cancel();
  EXPECT_EQ(u.code->text(), "SBI");
}

}  // namespace
}  // namespace vemo::ledger::cheques
