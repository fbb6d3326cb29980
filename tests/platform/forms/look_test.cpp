/*
 * Checks what forms and label buttons draw by grabbing them into images and reading the pixels
 * back. One test saves a single-colour picture and looks for that colour in the middle of a
 * maximised form. The other compares a label button before and after the mouse moves over it.
 */
#include <QImage>
#include <QTemporaryDir>

#include "platform/forms/label_button.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

using look = vemo::testing::harness;

// The match is exact, so blended shades at the edges of letters do not count.
bool has_colour(const QImage& img, QRgb colour) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == colour) return true;
  return false;
}

TEST_F(look, a_maximised_form_draws_its_background_picture) {
  QTemporaryDir dir;
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(qRgb(20, 120, 200));
  const QString file = dir.filePath("vemo.png");
  ASSERT_TRUE(picture.save(file));

  form f(prog);
  f.set_background(file);
  f.set_maximised(true);
  f.launch();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_TRUE(f.isMaximized());
  QImage shot = f.grab().toImage();
  EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() / 2), qRgb(20, 120, 200));

  // A picture file that does not exist leaves the form usable, just without the picture.
  form plain(prog);
  plain.set_background(dir.filePath("missing.jpg"));
  plain.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
  EXPECT_NE(plain.grab().toImage().pixel(5, 5), qRgb(20, 120, 200));
}

TEST_F(look, a_label_button_turns_red_under_the_mouse_and_shows_a_hand) {
  form f(prog);
  auto* label = new label_button("EXIT SOFTWARE", &f);
  label->move(10, 10);
  label->resize(label->sizeHint());
  f.resize(200, 100);
  show(f);
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  // Grabbed before the mouse moves, so the red found later comes from the hover.
  EXPECT_FALSE(has_colour(label->grab().toImage(), qRgb(255, 0, 0)));
  QTest::mouseMove(label, label->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return label->underMouse(); }, 2000));
  EXPECT_TRUE(has_colour(label->grab().toImage(), qRgb(255, 0, 0)));
}

}  // namespace
}  // namespace vemo::platform::testing
