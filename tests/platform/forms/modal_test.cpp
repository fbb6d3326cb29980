// The modal driver the forms tests share.
#include <gtest/gtest-spi.h>

#include <QDialog>
#include <QTimer>

#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

using modal = vemo::testing::harness;

TEST_F(modal, acts_once_on_the_dialog_that_comes_up_later) {
  QDialog first, second;
  int acts = 0;
  QWidget* seen = nullptr;
  vemo::testing::when_modal([&](QWidget* w) {
    ++acts;
    seen = w;
    w->close();
  });
  QTest::qWait(50);  // polled while nothing is modal
  EXPECT_EQ(acts, 0);
  first.exec();
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(seen, &first);
  QTimer::singleShot(100, &second, [&] { second.close(); });
  second.exec();  // closed by its own timer: the driver acted once and stopped
  EXPECT_EQ(acts, 1);
}

TEST_F(modal, no_modal_window_fails_the_test_after_the_patience) {
  EXPECT_NONFATAL_FAILURE(
      {
        vemo::testing::when_modal([](QWidget*) {}, std::chrono::milliseconds(30));
        QTest::qWait(200);
      },
      "no modal window came up");
}

}  // namespace
}  // namespace vemo::platform::testing
