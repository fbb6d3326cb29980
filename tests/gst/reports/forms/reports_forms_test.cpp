// The GST report screens driven by keys: ITC-04 from the GST module menu, the
// item and HSN reports with their date checks and outputs, and the export
// workbook from the print form.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../../print_year.h"
#include "common/names.h"
#include "gst/forms/register.h"
#include "gst/menu/cursors.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "gst/reports/forms/gsttc4.h"
#include "gst/reports/forms/itemgst.h"
#include "gst/reports/forms/report_dates.h"
#include "gst/reports/forms/stkhsn.h"
#include "platform/credentials.h"
#include "platform/forms/report_paint.h"
#include "platform/workbook_fill.h"
#include "startup/billing/forms/popup.h"
#include "support/harness.h"
#include "ui_gprint1.h"
#include "ui_gsttc4.h"
#include "ui_itemgst.h"
#include "ui_stkhsn.h"

namespace vemo::testing {
namespace {

namespace fs = std::filesystem;
using QKC = QKeyCombination;
// Opens the GST report screens on a small fixture year and works them with key presses, then
// checks messages, focus, previews and files. The fixture replaces the browser with a list of
// opened addresses, and the report tests pass in their own preview, PDF and show callbacks, so
// nothing leaves the test. Replies to message boxes are queued in msg before the key that raises
// them. Handlers for modal windows are likewise set before the window opens, since the opening
// call returns only when the window closes.
QKC alt(Qt::Key k) { return QKC(Qt::AltModifier, k); }

class reports_forms_test : public harness {
 protected:
  reports_forms_test() : harness("vemo_gstrep_forms") {
    // Output is expected under this folder, in xlsfile or GST-EFILE. The destructor clears the
    // root again because it is set through a free function and would outlast the fixture.
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    y.ctx.company.org_name = "ABC TRADERS";
    y.ctx.company.org_gstin = "08AAAAA0000A1Z5";
    // The HSN screen tests its dates against these two limits, and its starting date is the first
    // of them.
    y.ctx.year.org_fdt = base::date(2024, 4, 1);
    y.ctx.year.org_end = base::date(2025, 3, 31);
    // Copies the context as it stands, so the company and year must be filled in above.
    ctx = y.ctx;
    cred = std::make_unique<platform::credentials>(platform::credentials::open(y.program));
    sv = std::make_unique<platform::services>(*y.s, *cred);
    // The address ends in a slash, and the test expects the login path to follow it without a
    // second one.
    sv->ini.set("gst/portal", {"https://portal.example.in/"});
    sv->host.open_url = [this](const std::string& a) { opened.push_back(a); };
    gst::register_names(prog, *sv);
    // The HSN report test looks for this 1001 on its page.
    y.gst_line(1, "4", "1000.00", "9", {{"id_hsn", value("1001")}});
    y.bill(1, {});
  }
  ~reports_forms_test() override { base::set_drive_root({}); }

  // Replaces the whole content of a box. Typing an empty string would send no keys and leave the
  // old text, so an empty value is entered by deleting the selection.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    if (t.isEmpty())
      QTest::keyClick(e, Qt::Key_Delete);
    else
      QTest::keyClicks(e, t);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> b;
    for (const auto& m : msg.log())
      if (m.what == runtime::shown::kind::box) b.push_back(m.text);
    return b;
  }
  std::string file_url(const fs::path& p) const { return "file://" + p.string(); }

  // Declared before the services, which hold on to its session, so that it is destroyed after
  // them.
  print_year y{"vemo_gstrep_year"};
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened;
};

TEST_F(reports_forms_test, itc04_from_the_gst_menu_makes_the_efile_and_opens_the_portal) {
  fs::copy_file(VEMO_FIXTURES "/itc04/ITC04.xlsm", y.program / "ITC04.xlsm");
  gst::gstform menu(prog, *y.s);
  show(menu);
  // A failed assertion inside the handler leaves only the handler. This flag lets the test itself
  // stop if the right window never came.
  bool seen = false;
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<gst::gsttc4*>(w);
    ASSERT_NE(f, nullptr);
    seen = true;
    EXPECT_EQ(f->windowTitle(), "GST RETURN ITC-04 (JOB WORK)");
    EXPECT_TRUE(f->ui().half1->isChecked());
    // The form starts on the first half-year. Space on the focused button picks the fourth quarter
    // instead.
    f->ui().qtr4->setFocus();
    press(*f, Qt::Key_Space);
    press(*f, alt(Qt::Key_M));
    press(*f, alt(Qt::Key_U));
    // Closes the modal window, without which the key press on the menu would not return.
    press(*f, Qt::Key_Escape);
  });
  press(menu, alt(Qt::Key_Q));
  ASSERT_TRUE(seen);
  const fs::path out =
      y.program / "GST-EFILE" / "ABC TRADERS" / "2024-2025" / "Jan-Mar" / "ITC04.xlsm";
  EXPECT_TRUE(fs::exists(out));
  EXPECT_EQ(platform::workbook_template(out.string()).value("Home!H5"), "Jan-Mar");
  // The order counts: the finished file is opened first, then the portal's login page.
  EXPECT_EQ(opened,
            (std::vector<std::string>{file_url(out), "https://portal.example.in/services/login"}));
  // The choice also moves the working date to the start of the period, 1 January for the last
  // quarter of 2024-2025.
  EXPECT_EQ(ctx.doc.fdt, base::date(2025, 1, 1));
  menu.close();
}

TEST_F(reports_forms_test, itc04_without_its_workbook_says_so) {
  // The workbook is not copied into the program folder here, so uploading is disabled and making
  // the file ends in an alert.
  auto* f = new gst::gsttc4(prog, *y.s, {}, "");
  show(*f);
  EXPECT_FALSE(f->ui().upload->isEnabled());
  press(*f, alt(Qt::Key_M));
  EXPECT_EQ(msg.alerts().back(), "ITC04.xlsm not found in the program folder");
}

TEST_F(reports_forms_test, item_report_dates_outputs_and_selective_groups) {
  // A second group and an item in it give the selective report something to keep while WHEAT is
  // left out.
  y.s->select("grp_mst").append({{"group_code", value("G002")}, {"group_name", value("OILS")}});
  y.s->select("items").append({{"item_code", value("I003")},
                               {"item_desc", value("MUSTARD OIL")},
                               {"item_grpcd", value("G002")}});
  y.line(1, {{"id_icode", value("I003")},
             {"id_qty", value(dec("2"))},
             {"id_rate", value(dec("5"))},
             {"id_taxable", value(dec("10"))}});
  std::vector<std::vector<std::string>> previews;
  std::vector<std::string> pdfs, shown;
  gst::report_outputs out;
  // The texts are copied out during the call, because the document is only lent to the callback.
  out.preview = [&](const platform::report_document& d, const std::string&) {
    previews.push_back(d.texts(0));
  };
  // Writes a real PDF as well as noting its path, so the rendering runs too.
  out.pdf = [&](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
    pdfs.push_back(f);
  };
  out.show = [&](const std::string& f) { shown.push_back(f); };
  // The group list marks the group it stands on (OILS, the second by name).
  prog.forms().add_routine(common::names::grplist,
                           [this](platform::program&, QWidget*, const std::string&) {
                             table::area& g = y.s->select("grp_mst");
                             g.skip();
                             // The report reads this mark later to decide which groups to include.
                             g.replace("grp_yn", value("Y"));
                           });
  auto* f = new gst::itemgst_form(prog, *y.s, out);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Item-Wise With GST Sale report");
  // The expected date is worked out by the same function the product offers, so the check does not
  // depend on the day the test runs.
  EXPECT_EQ(u.from->text().toStdString(), gst::today_within(ctx.year.org_end).dmy());
  // The date checks on leaving the boxes.
  msg.answer(runtime::choice::ok);
  type(u.from, "");
  press(*f, Qt::Key_Return);
  EXPECT_EQ(boxes().back(), "Enter Date");
  // A refused date keeps the focus in its box.
  EXPECT_EQ(QApplication::focusWidget(), u.from);
  type(u.from, "05/04/2024");
  press(*f, Qt::Key_Return);
  msg.answer(runtime::choice::ok);
  // Four days before the starting date of 05/04/2024, so the range is refused. 30/06/2024 is then
  // accepted.
  type(u.to, "01/04/2024");
  press(*f, Qt::Key_Return);
  EXPECT_EQ(boxes().back(), "Invalid Date Range");
  type(u.to, "30/06/2024");
  press(*f, Qt::Key_Return);

  // Both files asked: refused. Then the preview, the PDF and the workbook.
  u.pdf->setChecked(true);
  u.xls->setChecked(true);
  msg.answer(runtime::choice::ok);
  press(*f, alt(Qt::Key_P));
  EXPECT_EQ(boxes().back(), "choose Only One Choice Either PDF or Excel ");
  // The refusal comes before any of the three outputs has run.
  EXPECT_TRUE(previews.empty() && pdfs.empty() && shown.empty());
  // With neither box ticked the report goes to the preview.
  u.pdf->setChecked(false);
  u.xls->setChecked(false);
  press(*f, alt(Qt::Key_P));
  ASSERT_EQ(previews.size(), 1u);
  const std::string page = [&] {
    std::string s;
    for (const auto& t : previews[0]) s += t + "\n";
    return s;
  }();
  EXPECT_NE(page.find("MUSTARD OIL"), std::string::npos) << page;
  EXPECT_NE(page.find("WHEAT"), std::string::npos) << page;
  u.pdf->setChecked(true);
  press(*f, alt(Qt::Key_P));
  EXPECT_EQ(pdfs, std::vector<std::string>{(y.program / "xlsfile" / "itemgst.pdf").string()});
  u.pdf->setChecked(false);
  u.xls->setChecked(true);
  press(*f, alt(Qt::Key_P));
  const std::string xlsx = (y.program / "xlsfile" / "itemgst.xlsx").string();
  EXPECT_EQ(shown.back(), xlsx);
  EXPECT_EQ(platform::workbook_template(xlsx).value("itemgst!B2"), "MUSTARD OIL");
  u.xls->setChecked(false);

  // "Selective" opens the group list; only the marked group is reported.
  u.selective->setFocus();
  // Choosing the option runs the group list routine registered above, which marks OILS before the
  // report is asked for.
  press(*f, Qt::Key_Space);
  ASSERT_TRUE(u.selective->isChecked());
  press(*f, alt(Qt::Key_P));
  ASSERT_EQ(previews.size(), 2u);
  std::string sel;
  for (const auto& t : previews[1]) sel += t + "\n";
  EXPECT_NE(sel.find("MUSTARD OIL"), std::string::npos) << sel;
  // WHEAT was on the first preview, so its absence here comes from the group choice.
  EXPECT_EQ(sel.find("WHEAT"), std::string::npos) << sel;
  press(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(reports_forms_test, hsn_report_date_checks_and_outputs) {
  std::vector<std::vector<std::string>> previews;
  std::vector<std::string> shown;
  gst::report_outputs out;
  out.preview = [&](const platform::report_document& d, const std::string&) {
    previews.push_back(d.texts(0));
  };
  out.pdf = [&](const platform::report_document& d, const std::string& f) {
    platform::write_report_pdf(d, f);
  };
  out.show = [&](const std::string& f) { shown.push_back(f); };
  auto* f = new gst::stkhsn_form(prog, *y.s, out);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(u.from->text(), "01/04/2024");
  // Each row is a box, a bad entry and the message expected on leaving it. The dates lie one day
  // outside the year on either side. An ending date of 31/03/2024 gets the range message, not the
  // year message, as it also lies before the starting date. Trailing spaces belong to the
  // messages.
  struct c {
    QLineEdit* box;
    const char *typed, *message;
  } cases[] = {{u.from, "", "Enter Date "},
               {u.from, "31/03/2024", "Date is Out of Financial Year"},
               {u.from, "01/04/2025", "Date is Out of Financial Year"},
               {u.to, "", "Enter Ending Date"},
               {u.to, "01/04/2025", "Date is Out of Financial Year"},
               {u.to, "31/03/2024", "Invalid Date Range "}};
  for (const auto& k : cases) {
    // Puts a valid starting date back, so that a bad one from the previous case cannot cause the
    // message. For cases on the starting box it is overwritten before Return is pressed.
    type(u.from, "01/04/2024");
    msg.answer(runtime::choice::ok);
    type(k.box, k.typed);
    press(*f, Qt::Key_Return);
    EXPECT_EQ(boxes().back(), k.message) << k.typed;
    EXPECT_EQ(QApplication::focusWidget(), k.box) << k.typed;
  }
  // The last case left a refused ending date in the box, which has to be replaced before a report
  // can run.
  type(u.to, "30/06/2024");
  press(*f, Qt::Key_Return);
  press(*f, alt(Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  std::string page;
  for (const auto& t : previews[0]) page += t + "\n";
  EXPECT_NE(page.find("HSN Wise Sale-Purchase Value"), std::string::npos) << page;
  EXPECT_NE(page.find("1001"), std::string::npos) << page;  // the line's HSN from print_year
  // The workbook is asked for first and the PDF second, the order in which the shown files are
  // compared.
  press(*f, alt(Qt::Key_E));
  press(*f, alt(Qt::Key_D));
  EXPECT_EQ(shown, (std::vector<std::string>{(y.program / "xlsfile" / "stkhsn.xlsx").string(),
                                             (y.program / "xlsfile" / "stkhsn.pdf").string()}));
  // The last file shown is the PDF, which the callback above really wrote.
  EXPECT_TRUE(fs::exists(shown.back()));
  press(*f, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(reports_forms_test, the_billing_menus_item_wise_sale_choices_open_the_reports) {
  // The entries of "A. Item Wise Sale" are live once registered, and open by name.
  const std::vector<startup::popup_choice> list = {
      {"ITEM-Wise with GST Sale Report", "itemgst", {}}, {"HSN-Wise Sale-Purchase", "stkhsn", {}}};
  for (const auto& item : startup::popup_items(prog, list)) EXPECT_TRUE(item.enabled);
  std::vector<std::string> seen;
  for (const auto& c : list) {
    // Set anew for each report, before the call that opens it. Escape ends the window so that the
    // loop can go on.
    when_modal([&](QWidget* w) {
      seen.push_back(w->windowTitle().toStdString());
      press(*w, Qt::Key_Escape);
    });
    prog.forms().open(c.target, nullptr);
  }
  // The titles show that each name led to its own form, and the count that both windows did open.
  EXPECT_EQ(seen, (std::vector<std::string>{"Item-Wise With GST Sale report",
                                            "HSN Wise Sale-Purchase Value"}));
}

TEST_F(reports_forms_test, export_to_xls_of_the_print_form_writes_the_workbook) {
  gst::create_tmpbill(*y.s, gst::sale_layout::export_invoice);
  y.bill(9, {{"im_vr", value("P")}, {"im_sltype", value("EXP")}});
  y.line(9,
         {{"id_vr", value("P")}, {"id_qty", value(dec("12"))}, {"id_taxable", value(dec("50"))}});
  ctx.doc.vr = "P";
  ctx.doc.invsr = " ";
  // Puts the session on bill P9 before the form is built. Stopping here keeps a missing bill from
  // looking like a fault in the form.
  ASSERT_TRUE(gst::go_bill(*y.s, "P", " ", 9));
  auto* f = new gst::gprint1(prog, *y.s, {});
  show(*f);
  ASSERT_TRUE(f->ui().expxls->isVisible());
  ASSERT_TRUE(f->ui().expxls->isEnabled());
  press(*f, alt(Qt::Key_E));
  const fs::path out = y.program / "xlsfile" / "exportP9.xlsx";
  // Only the workbook is handed over for opening, as a file address.
  EXPECT_EQ(opened, std::vector<std::string>{file_url(out)});
  EXPECT_EQ(platform::workbook_template(out.string()).value("invoice!E27"), "      12");
  // No Escape was sent: the form closes by itself after the export.
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace vemo::testing
