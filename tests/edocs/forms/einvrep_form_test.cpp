// The e-invoice list form: opened by name, its date checks, and its output to
// the preview, the PDF file and the workbook, read back.
#include "edocs/list/forms/einvrep.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../list_fixture.h"
#include "base/text.h"
#include "common/names.h"
#include "edocs/forms/register.h"
#include "edocs/names.h"
#include "platform/forms/registry.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "platform/workbook_fill.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_einvrep.h"

namespace vemo::edocs {
namespace {

namespace fs = std::filesystem;

// Fixture for the list form on a prepared year. sv is declared after cred and ini, so it is
// destroyed before the two objects it was built from. The vectors previews and shown record what
// the form hands to its output callbacks.
class einvrep_form_test : public testing::harness {
 protected:
  // The order matters: the year is filled before the services are built on its session, and the
  // names are registered last because registration needs those services.
  einvrep_form_test() : harness("edocs_listform"), cred(platform::credentials::open(dir)) {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    testing::make_list_year(dir, ses, ctx);
    sv = std::make_unique<platform::services>(ses, cred, ini);
    register_names(prog, *sv);
  }
  // The drive root is set through a free function and not held by the fixture, so it is cleared
  // here to keep one test's folder from reaching the next.
  ~einvrep_form_test() override { base::set_drive_root({}); }

  // Builds the form directly, with callbacks that replace the screen. The PDF callback really
  // writes its file, while preview and show only record. Two of them capture this, so the form
  // must not outlive the fixture.
  std::unique_ptr<einvrep_form> open() {
    gst::print_outputs out;
    out.pdf = [](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
    out.preview = [this](const platform::report_document& d, const std::string& title) {
      // Stored as title, colon and page count, so a one-page preview of this list reads "E-invoice
      // List:1".
      previews.push_back(title + ":" + std::to_string(d.pages.size()));
    };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    return std::make_unique<einvrep_form>(prog, ses, out);
  }

  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> previews, shown;
};

using vemo::testing::pdf_text;

TEST_F(einvrep_form_test, opens_by_name_with_the_year) {
  EXPECT_TRUE(prog.forms().has(names::einvrep));
  // Queued before the open call, because that call returns only after the modal form has closed.
  testing::when_modal([](QWidget* w) {
    auto* f = qobject_cast<einvrep_form*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), "E-invoice List");
    EXPECT_EQ(f->ui().from->text(), "01/04/2024");
    EXPECT_EQ(f->ui().to->text(), "31/03/2025");  // today is later than the year
    EXPECT_TRUE(f->ui().type_einv->isChecked());
    EXPECT_TRUE(f->ui().sale->isChecked());
    // Alt+C closes the form, which lets the open call below return.
    QTest::keyClick(f, Qt::Key_C, Qt::AltModifier);
  });
  prog.forms().open(names::einvrep);
}

TEST_F(einvrep_form_test, date_checks) {
  auto f = open();
  show(*f);
  auto& u = f->ui();
  u.from->setFocus();
  // One day before the year starts on 01/04/2024, so the year check refuses it and the cursor
  // stays in the field.
  u.from->setText("31/03/2024");
  // The answer has to be waiting before the key press that raises the message.
  msg.answer(runtime::choice::ok);
  press(*f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Date is out of financial Year");
  EXPECT_TRUE(u.from->hasFocus());
  u.from->setText("05/04/2024");
  press(*f, Qt::Key_Return);
  EXPECT_TRUE(u.to->hasFocus());
  // Inside the year but one day before the from date of 05/04/2024, so this reaches the range
  // check and its different message.
  u.to->setText("04/04/2024");
  msg.answer(runtime::choice::ok);
  press(*f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Invalid Date Range");
  EXPECT_TRUE(u.to->hasFocus());
  u.to->setText("01/01/2025");
  press(*f, Qt::Key_Return);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(previews, (std::vector<std::string>{"E-invoice List:1"}));
  EXPECT_EQ(f->options().from, base::date(2024, 4, 5));
  EXPECT_EQ(ses.find("tcsrep")->reccount(), 1u);  // G5 only
}

TEST_F(einvrep_form_test, pdf_and_workbook_read_back) {
  auto f = open();
  show(*f);
  auto& u = f->ui();
  u.type_eway->setChecked(true);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  const fs::path pdf = dir / "xlsfile" / "einvrep.pdf";
  const std::string text = pdf_text(pdf);
  EXPECT_NE(text.find("E-Way Generate Report FROM 01/04/2024 To 31/03/2025"), std::string::npos)
      << text;
  EXPECT_NE(text.find("331000012345"), std::string::npos);
  EXPECT_LT(text.find("G6"), text.find("G7"));
  EXPECT_NE(text.find("99999.99"), std::string::npos);  // the total

  u.notes->setChecked(true);
  u.type_einv->setChecked(true);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_X));
  const fs::path xlsx = dir / "xlsfile" / "einvrep.xlsx";
  // The PDF was written earlier in this test, yet the list holds just one path, so only the
  // workbook output calls show.
  EXPECT_EQ(shown, (std::vector<std::string>{xlsx.string()}));
  platform::workbook_template back(xlsx.string());
  // Row 1 holds the headings and the data starts in row 2.
  EXPECT_EQ(back.value("A1"), "ENO");
  EXPECT_EQ(back.value("B2"), "C");
  EXPECT_EQ(back.value("D2"), "12");
  EXPECT_EQ(back.value("F2"), "BETA METALS");
  EXPECT_EQ(back.value("L2"), "118");
  EXPECT_EQ(back.value("M2"), "118");
  EXPECT_EQ(back.value("B3"), "");
}

TEST_F(einvrep_form_test, one_party_from_the_account_list) {
  std::string pick = "0002";
  // Stands in for the account list: it moves actmst to the picked account, and the form takes its
  // party from there. pick is captured by reference, so changing it later changes the next choice.
  prog.forms().add_routine(
      common::names::actlst, [&](platform::program&, QWidget*, const std::string& typed) {
        EXPECT_EQ(typed, "");
        ses.find("actmst")->locate(
            [&](const table::area& a) { return base::alltrim(a.get("am_code").text()) == pick; });
      });
  auto f = open();
  auto& u = f->ui();
  u.type_eway->setChecked(true);
  u.selective->click();
  EXPECT_EQ(f->party(), "0002");
  u.preview->click();
  EXPECT_EQ(ses.find("tcsrep")->reccount(), 2u);  // G6 and G7
  // This party has no rows in the list, so a count of 0 shows that the choice really filters.
  pick = "0001";
  u.selective->click();
  u.preview->click();
  EXPECT_EQ(ses.find("tcsrep")->reccount(), 0u);
  // Going back to all parties must also clear the stored code, otherwise the next preview would
  // still be filtered.
  u.all_party->click();
  EXPECT_EQ(f->party(), "");
  u.preview->click();
  EXPECT_EQ(ses.find("tcsrep")->reccount(), 2u);
}

}  // namespace
}  // namespace vemo::edocs
