/*
 * Tests the type-ahead search that gathers keys into a text and moves a table to the first name at
 * or after it. Keys already waiting in the program's key buffer join the text; with none waiting
 * the next call starts a new one.
 */
#include "common/forms/setkey.h"

#include "../actmst_fixture.h"
#include "support/harness.h"
#include "../actmst_fixture.h"

namespace vemo::common {
namespace {

struct setkey_test : vemo::testing::harness {
  setkey_test() {
    for (const char* n : {"AMAR", "KAPOOR", "KELKAR", "KELVIN", "LAL", "SETHI"})
      vemo::testing::add_account(act, "0001", n);
    act.set_order("act_name");
    act.go_top();
  }
  table::session& s = ses;
  table::area& act = vemo::testing::make_actmst(s);
  int moves = 0;
  incremental_seek seek{prog, [this] { return &act; }, [this] { ++moves; }};
};

TEST_F(setkey_test, keys_in_time_extend_the_text_pauses_start_anew) {
  // E and L wait in the buffer before K is handled, so one call seeks K, KE and KEL and reports 3
  // moves.
  prog.keyboard(QString("el"));
  EXPECT_EQ(seek.keypres('k'), "KEL");
  EXPECT_EQ(vemo::testing::text(act, "am_name"), "KELKAR");
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(seek.keypres('e'), "E") << "after a pause the next key starts a new text";
  // KAPOOR is the first name after E, since AMAR sorts before it.
  EXPECT_EQ(vemo::testing::text(act, "am_name"), "KAPOOR") << "near: the next greater key";
  EXPECT_EQ(seek.keypres('z'), "Z");
  EXPECT_TRUE(act.eof()) << "every key smaller";
}

TEST_F(setkey_test, binds_digits_but_zero_and_both_cases) {
  seek.setkey(1);
  EXPECT_TRUE(prog.keys().bound(QKeyCombination(Qt::Key_1)));
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_0)));
  EXPECT_TRUE(prog.keys().bound(QKeyCombination(Qt::ShiftModifier, Qt::Key_K)));
  EXPECT_TRUE(prog.keys().bound(QKeyCombination(Qt::Key_K)));
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_Space)));
  seek.setkey(0);
  EXPECT_FALSE(prog.keys().bound(QKeyCombination(Qt::Key_K)));
}

}  // namespace
}  // namespace vemo::common
