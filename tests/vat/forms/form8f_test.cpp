// The Form 8F dialog over a bill's and a return's header row: the boxes read
// from the row, "Print/Preview" writing them and previewing the layout (run
// twice, saving each time, the form staying open), and Close writing nothing.
#include <QLineEdit>
#include <QPushButton>

#include "../../gst/print_year.h"
#include "support/harness.h"
#include "ui_form8f.h"
#include "vat/billtools/forms/form8f.h"

namespace vemo::testing {
namespace {

// Fixture for the dialog on two tables: a bill row in `billmst` and a return row in `srmst`, alike
// except for the kind, so one set of expectations serves both.
class form8f_test : public harness {
 protected:
  form8f_test() : harness("vemo_form8f") {
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    data::open_all(*y.s, {"srmst"});
    for (const char* t : {"billmst", "srmst"})
      y.s->select(t).append({{"im_vr", value(std::string(t) == "srmst" ? "S" : "V")},
                             {"im_num", value(125)},
                             {"im_date", value(base::date(2024, 4, 5))},
                             {"im_driver", value("OLD DRIVER")},
                             {"im_totqty", value(dec("2"))}});
    // Catches the report instead of showing it. The texts of the first page are joined line by
    // line, so a test can search for a label together with its value, and each preview adds one
    // entry.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      std::string all;
      for (const auto& t : d.texts(0)) all += t + "\n";
      previews.push_back(all);
    };
  }
  // Selecting the old text first makes the typing replace it.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // Reads from the first row, which is the one the dialog was opened on. "-" means the table has
  // no such column, unlike a blank one; numbers lose their trailing zeros, so 40 reads "40"
  // whatever the column's decimals.
  std::string stored(const char* table, const char* col) {
    table::area& a = y.s->select(table);
    a.go_top();
    return a.column(col) < 0                          ? "-"
           : a.get(col).type() == value::kind::number ? a.number(col).normalized().str()
                                                      : a.text(col);
  }

  print_year y{"vemo_form8f_year"};
  gst::print_outputs out;
  std::vector<std::string> previews;
};

TEST_F(form8f_test, boxes_saved_by_print_preview_only) {
  for (const auto& [kind, table] : {std::pair{"V", "billmst"}, std::pair{"S", "srmst"}}) {
    SCOPED_TRACE(table);
    // Emptied for each table, so that the counts of one and two previews hold in both rounds.
    previews.clear();
    ctx.doc.vr = kind;
    y.s->select(table).go_top();
    auto* f = new vat::billtools::form8f(prog, *y.s, out);
    show(*f);
    auto& u = f->ui();
    EXPECT_EQ(f->windowTitle(), "Form 8f Detail");
    EXPECT_EQ(u.driver->text(), "OLD DRIVER");
    EXPECT_EQ(u.qty->text(), "2");
    type(u.driver, "RAJU");
    type(u.drvlic, "KL07 1234");
    type(u.goods, "TEA LEAF");
    type(u.qty, "40");
    u.prnprv->click();
    EXPECT_EQ(stored(table, "im_driver"), "RAJU");
    EXPECT_EQ(stored(table, "im_drvlic"), "KL07 1234");
    EXPECT_EQ(stored(table, "im_desc"), "TEA LEAF");
    EXPECT_EQ(stored(table, "im_totqty"), "40");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_NE(previews[0].find("Driver Name: RAJU"), std::string::npos) << previews[0];
    // The same 40 that the row gives back as "40" is printed with three decimals.
    EXPECT_NE(previews[0].find("Quantity: 40.000"), std::string::npos) << previews[0];
    ASSERT_TRUE(f->isVisible());  // again, saving first
    type(u.driver, "MOHAN");
    u.prnprv->click();
    EXPECT_EQ(stored(table, "im_driver"), "MOHAN");
    EXPECT_EQ(previews.size(), 2u);
    // Close (Esc) after typing writes nothing.
    type(u.driver, "NOBODY");
    press(*f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(stored(table, "im_driver"), "MOHAN");
  }
}

}  // namespace
}  // namespace vemo::testing
