// The print style picker.
#include "setup/forms/prnstyle.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "setup/forms/register.h"
#include "setup/names.h"
#include "setup/styles.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_prnstyle.h"

namespace vemo::setup {
namespace {

using vemo::testing::when_modal;

// Fixture for the style picker alone. It registers the setup forms so that the picker can be
// opened by name through the program, the way calling code reaches it.
class prnstyle_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  prnstyle_test() : harness("vemo_prnstyle"), with_services(ses) { register_names(prog, sv); }
};

TEST_F(prnstyle_test, enter_takes_the_code_and_close_leaves_it_empty) {
  ASSERT_EQ(gst_styles().size(), 29u);
  ASSERT_EQ(vat_styles().size(), 16u);
  // The picker lists what is in the bstyle table, so the table has to be filled before the form is
  // opened.
  make_bstyle(ses, gst_styles());
  // Rows count from 0, so the 29 GST styles end at row 28. The first, a middle and the last row
  // are tried, then a Close, which must give an empty code.
  struct c {
    int row;  // -1: Close
    const char* stl;
  } cases[] = {{8, "8A"}, {0, "1"}, {28, "2Q"}, {-1, ""}};
  for (const c& k : cases) {
    SCOPED_TRACE(k.row);
    when_modal([&](QWidget* w) {
      auto* f = qobject_cast<prnstyle*>(w);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->windowTitle(), "invoice Print Style List");
      if (k.row < 0) {
        QTest::keyClick(f->ui().list, Qt::Key_Escape);
        return;
      }
      f->ui().list->setCurrentIndex(f->ui().list->model()->index(k.row, 0));
      QTest::keyClick(f->ui().list, Qt::Key_Return);
    });
    // Blocks until the handler above has closed the dialog, then returns the chosen code as text.
    const std::string stl = prog.forms().open(names::prnstyle, nullptr);
    EXPECT_EQ(stl, k.stl);
  }
  // Making the table again replaces its rows: 16 remain, not 29 + 16 = 45.
  make_bstyle(ses, vat_styles());
  EXPECT_EQ(ses.find("bstyle")->reccount(), 16u);
}

}  // namespace
}  // namespace vemo::setup
