// The standard narration editor by keys: rows typed in upper case, a row added
// below the last, empty codes gone when it closes.
#include "entry/forms/narr.h"

#include <QTest>

#include "base/text.h"
#include "data/open.h"
#include "support/harness.h"
#include "support/template_year.h"
#include "ui_narr.h"

namespace vemo::entry {
namespace {

using table::value;

class narr_form : public vemo::testing::harness {
 protected:
  narr_form() {
    vemo::testing::copy_template_year(dir);
    data::open(ses, "stdnar").append({{"sn_code", value(".CR")}, {"sn_name", value("CASH RECD.")}});
  }
  static void type(QWidget& f, const QString& text) {
    for (QChar c : text) QTest::keyClicks(f.focusWidget() ? f.focusWidget() : &f, QString(c));
  }
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    table::area& a = data::open(ses, "stdnar");
    data::set_order(a, "sn_code");
    for (a.go_top(); !a.eof(); a.skip())
      out.push_back(base::rtrim(a.get("sn_code").text()) + "=" +
                    base::rtrim(a.get("sn_name").text()));
    return out;
  }
};

TEST_F(narr_form, typed_rows_are_written_and_empty_codes_dropped_on_exit) {
  auto* f = new narr(prog, ses);
  f->setAttribute(Qt::WA_DeleteOnClose);
  show(*f);
  EXPECT_EQ(f->windowTitle(), "STANDARD NARRATION");
  ASSERT_EQ(f->rows().row_total(), 1);
  press(*f, Qt::Key_Down);  // below the last row: a new row, its code being edited
  ASSERT_EQ(f->rows().row_total(), 2);
  type(*f, ".rent");
  press(*f, Qt::Key_Return);
  type(*f, "being rent paid for");
  press(*f, Qt::Key_Return);  // leaving the last cell adds another row
  EXPECT_EQ(f->rows().row_total(), 3);
  press(*f, Qt::Key_Escape);  // the open editor
  EXPECT_EQ(stored(),
            (std::vector<std::string>{"=", ".CR=CASH RECD.", ".RENT=BEING RENT PAID FOR"}));
  press(*f, Qt::Key_Escape);  // Exit
  EXPECT_EQ(stored(), (std::vector<std::string>{".CR=CASH RECD.", ".RENT=BEING RENT PAID FOR"}));
}

}  // namespace
}  // namespace vemo::entry
