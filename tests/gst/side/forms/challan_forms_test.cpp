// The challan print and the purchase order look-up, driven with keys.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/challan_forms.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_chldet.h"
#include "ui_findinvp.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::pdf_text;
using vemo::testing::when_modal;

// Runs the forms with outputs that need no viewer or file dialog: a preview is written to a PDF
// and its text kept in shown, a PDF goes to the path the form asks for and the path is kept in
// written.
class challan_forms : public ::testing::Test {
 protected:
  challan_forms() {
    platform::application::ensure();
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Ties the paths the forms build to the test's own folder; the PDF is later expected in
    // xlsfile below it.
    base::set_drive_root(y.program);
    doc_outputs out;
    out.preview = [this](const platform::report_document& doc, const std::string& title) {
      const std::string f = (y.program / (title + ".pdf")).string();
      platform::write_report_pdf(doc, f);
      shown.push_back(pdf_text(f));
    };
    out.pdf = [this](const platform::report_document& doc, const std::string& f) {
      platform::write_report_pdf(doc, f);
      written.push_back(f);
    };
    register_side(prog, *y.s, std::move(out));
    // The kind the forms work with: the lines and orders the tests look for are of kind G.
    y.ctx.doc.vr = "G";
  }
  // The windows are closed while the program, the messages and the session they use still exist.
  ~challan_forms() override { vemo::testing::close_top_levels(); }

  testing::sale_year y{"gst_side_chlf"};
  runtime::scripted_messages msg;
  // Built from y.ctx and msg, so both have to stay declared above it.
  platform::program prog{y.ctx, msg};
  std::vector<std::string> shown, written;
};

TEST_F(challan_forms, summary_previewed_and_detail_written_as_pdf) {
  y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}});
  table::area& lines = y.area("chldata");
  for (auto [num, qty] : {std::pair{1LL, 5}, {2LL, 3}})
    lines.append({{"id_vr", "G"},
                  {"id_num", value(num)},
                  {"id_icode", "0012"},
                  {"id_qty", value(decimal(qty))},
                  {"id_amt", value(decimal(qty * 10))}});
  table::structure l;
  l.add("bno", 'N', 5);
  l.add("date", 'D', 8);
  l.add("pname", 'C', 50);
  table::area& list = y.s->create_cursor("tmpsale1", l);
  list.append({{"bno", value(1LL)}, {"date", date(2024, 8, 5)}, {"pname", "LOCAL DEALER"}});
  list.append({{"bno", value(2LL)}, {"date", date(2024, 8, 6)}, {"pname", "LOCAL DEALER"}});
  // The handler is set up before open() is called, because open() does not return until the form
  // is closed.
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<chldet*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_TRUE(u.detail->isChecked());
    u.summary->setFocus();
    QTest::keyClick(u.summary, Qt::Key_Space);
    u.preview->setFocus();
    QTest::keyClick(u.preview, Qt::Key_Return);
    ASSERT_EQ(shown.size(), 1u);
    // The quantities 5 and 3 are added into one row of 8.000; a 5.000 in the text would mean that
    // the lines were printed singly.
    EXPECT_NE(shown[0].find("8.000"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[0].find("5.000"), std::string::npos);
    u.detail->setFocus();
    QTest::keyClick(u.detail, Qt::Key_Space);
    u.pdf->setFocus();
    QTest::keyClick(u.pdf, Qt::Key_Space);
    u.preview->click();
    // Neither the preview nor the PDF closes the form; without this key open() would not return.
    QTest::keyClick(u.preview, Qt::Key_Escape);
  });
  prog.forms().open(names::chldet, nullptr);
  ASSERT_EQ(written.size(), 1u);
  // The form chooses this path itself, from the drive root set in the fixture.
  EXPECT_EQ(std::filesystem::path(written[0]), y.program / "xlsfile" / "chldet.pdf");
  const std::string text = pdf_text(written[0]);
  EXPECT_NE(text.find("Chl No. 2 DT. 06/08/2024 , LOCAL DEALER"), std::string::npos) << text;
  // The detail shows the quantity of each challan's line, which the summary had swallowed.
  EXPECT_NE(text.find("5.000"), std::string::npos);
}

TEST_F(challan_forms, find_gr_found_closes_and_not_found_stays_on_the_last) {
  table::area& po = y.area("pomst");
  for (auto [kind, num] : {std::pair{"G", 4LL}, {"G", 9LL}, {"H", 12LL}})
    po.append({{"im_vr", kind}, {"im_num", value(num)}});
  bool closed_by_number = false;
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<findinvp*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    // The old number is selected first, so the typed digits replace it instead of being added to
    // it.
    auto enter = [&](const char* t) {
      u.num->setFocus();
      u.num->selectAll();
      QTest::keyClicks(u.num, t);
      QTest::keyClick(u.num, Qt::Key_Return);
    };
    // A number of 0 is not looked up, so no alert appears.
    enter("0");  // nothing
    EXPECT_TRUE(msg.alerts().empty());
    enter("12");  // H 12 is another kind
    EXPECT_EQ(msg.alerts(), (std::vector<std::string>{"G.R  Not Found"}));
    EXPECT_EQ(y.ctx.doc.num, 12);  // the last row's
    EXPECT_EQ(po.recno(), 3u);
    EXPECT_TRUE(f->isVisible());
    // The cursor is back in the number field, ready for another number.
    EXPECT_EQ(QApplication::focusWidget(), u.num);
    enter("4");
    // Read inside the handler, while the pointer to the form is known to be good.
    closed_by_number = !f->isVisible();
  });
  prog.forms().open(names::findinvp, nullptr);
  EXPECT_TRUE(closed_by_number);
  EXPECT_EQ(y.ctx.doc.num, 4);
  EXPECT_EQ(po.recno(), 1u);

  // Esc closes and leaves num alone.
  y.ctx.doc.num = 77;
  when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<findinvp*>(w);
    ASSERT_TRUE(f);
    // Order G 9 exists, so a look-up on leaving the field would have put 9 into num in place of
    // 77.
    QTest::keyClicks(f->ui().num, "9");
    QTest::keyClick(f->ui().num, Qt::Key_Escape);
  });
  prog.forms().open(names::findinvp, nullptr);
  EXPECT_EQ(y.ctx.doc.num, 77);
}

}  // namespace
}  // namespace vemo::gst::side
