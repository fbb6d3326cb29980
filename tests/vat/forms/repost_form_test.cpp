// The repost form's boxes: the dates refused outside the year or reversed, the
// round-off answer other than Y or N, the buttons enabled as the dates and the
// ways are chosen, a refused repost naming its bill, and the list of the
// bills it cannot post with its print.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/open.h"
#include "gst/sales/sale_year.h"
#include "support/harness.h"
#include "ui_repost.h"
#include "platform/forms/grid.h"
#include "platform/report_layout.h"
#include "ui_unmatch.h"
#include "vat/bills/forms/repost_form.h"
#include "vat/bills/forms/unmatch.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// The repost form and the list of unmatched bills are driven here directly, without the menus, on
// the tables of a sale year set to run from 1 April 2024 to 31 March 2025.
class repost_form_test : public vemo::testing::harness {
 protected:
  repost_form_test() {
    // The copy comes first, as it would overwrite the year dates set below it.
    ctx = y.ctx;
    ctx.year.org_fdt = date(2024, 4, 1);
    ctx.year.org_end = date(2025, 3, 31);
  }
  ~repost_form_test() override { vemo::testing::close_top_levels(); }
  // Types `text` into `box` and leaves it by Enter; true when the focus moved on.
  static bool left(QLineEdit* box, const char* text) {
    box->setFocus();
    // Selecting the old text makes the typed keys replace what an earlier case left in the box.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    return !box->hasFocus();
  }
  // The forms are given this object's session, y.s, so test rows must be added through y to be
  // seen by them.
  gst::testing::sale_year y{"vat_repost_form"};
};

TEST_F(repost_form_test, the_boxes_refuse_and_the_buttons_follow) {
  repost_form f(prog, *y.s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(u.adjro->text(), "N");
  EXPECT_FALSE(u.self->isEnabled());
  EXPECT_TRUE(u.client->isEnabled());
  EXPECT_FALSE(u.btnrepost->isEnabled());
  struct box_case {
    QLineEdit* box;
    const char* text;
    const char* alert;  // "" when accepted
  };
  // The rows run in order on one form, and accepted values stay. 01052024 is accepted as the
  // start, so 30042024 is refused as reversed although it lies within the year; 31032024 and
  // 01042025 each miss the year by one day.
  const std::vector<box_case> cases = {
      {u.from, "31032024", "Date is Out of Financial Year "},
      {u.from, "01052024", ""},
      {u.to, "01042025", "Date is Out of Financial "},
      {u.to, "30042024", "Invalid Date Range "},
      {u.to, "31052024", ""},
      {u.adjro, "x", "Y or N"},
      {u.adjro, "y", ""},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.text);
    // Counting from here shows that a refusal adds exactly one alert and an accepted value adds
    // none.
    const size_t before = msg.alerts().size();
    EXPECT_EQ(left(c.box, c.text), std::string(c.alert).empty());
    if (*c.alert) {
      ASSERT_EQ(msg.alerts().size(), before + 1);
      EXPECT_EQ(msg.alerts().back(), c.alert);
    } else {
      EXPECT_EQ(msg.alerts().size(), before);
    }
  }
  // Valid dates enable the self choice, but the repost button waits until a way is chosen.
  EXPECT_TRUE(u.self->isEnabled());
  EXPECT_FALSE(u.btnrepost->isEnabled());
  u.self->click();
  EXPECT_EQ(f.pochoice(), 1);
  EXPECT_TRUE(u.btnrepost->isEnabled());
  u.client->click();  // no bill in the range: every one matched
  EXPECT_EQ(f.pochoice(), 2);
  EXPECT_TRUE(u.btnrepost->isEnabled());
}

TEST_F(repost_form_test, a_refused_repost_names_the_bill_and_lists_it) {
  // The date lies inside the May range typed below, so the repost reaches this bill; its sale type
  // ZZ is what the alert reports as not found.
  y.area("billmst").append({{"im_vr", "V"},
                            {"im_num", value(decimal(9))},
                            {"im_date", date(2024, 5, 3)},
                            {"im_ccode", "0020"},
                            {"im_pty", "MOHAN LAL"},
                            {"im_sltype", "ZZ"}});
  bool listed = false;
  // A substitute form is registered under the list's name. Its factory checks that tmp already
  // holds one row at the moment the list is opened.
  prog.forms().add_form(names::unmatch, [&](platform::program& p) {
    listed = y.s->select("tmp").reccount() == 1;
    auto* f = new platform::form(p);
    f->setModal(true);
    // The reject is queued so that it runs once the form's event loop has started; that closes the
    // modal form with no key pressed.
    QMetaObject::invokeMethod(f, &QDialog::reject, Qt::QueuedConnection);
    return f;
  });
  repost_form f(prog, *y.s);
  show(f);
  EXPECT_TRUE(left(f.ui().from, "01052024"));
  EXPECT_TRUE(left(f.ui().to, "31052024"));
  f.self_billing();
  f.run_repost();
  ASSERT_FALSE(msg.alerts().empty());
  // The alert is compared whole, so the spaces before the 9 count, as does the bar between its two
  // parts.
  EXPECT_EQ(msg.alerts().back(), "Invoice Type Not found for Inv.No. V      9|" +
                                     std::string(repost_not_posted));
  EXPECT_TRUE(listed);
}

TEST_F(repost_form_test, the_unmatched_bills_are_listed_and_previewed) {
  // The rows are put in place before the form is built, because the form is given just the
  // session. The second row has an empty fifth value and must still be listed.
  unmatch_cursor(*y.s, {{date(2024, 5, 3), "V", 9, "MOHAN LAL", "09NOWHERE", "AGRA"},
                        {date(2024, 5, 4), "R", 2, "RAM DAS", "", "PUNE"}});
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  gst::print_outputs out;
  std::string shown;
  // The preview is replaced by a collector of the report's texts, which the checks below search.
  out.preview = [&](const platform::report_document& d, const std::string&) {
    for (const auto& t : d.texts(0)) shown += t + "\n";
  };
  unmatch f(prog, *y.s, out);
  show(f);
  EXPECT_EQ(f.windowTitle(), "Um-Match Account Found ");
  ASSERT_EQ(f.ui().grid->model()->rowCount(), 2);
  EXPECT_EQ(f.ui().grid->model()->index(0, 3).data().toString().trimmed(), "MOHAN LAL");
  f.print();
  // One value is taken from each bill, so both rows must have been printed; on failure the
  // collected text is shown.
  EXPECT_NE(shown.find("09NOWHERE"), std::string::npos) << shown;
  EXPECT_NE(shown.find("RAM DAS"), std::string::npos) << shown;
}

}  // namespace
}  // namespace vemo::vat
