// The multi-tax bill print driven by keys on a fixture year: a small bill
// previewed byte for byte, a range with a missing bill, copies with their
// captions and legends, the suppressed date, mail over a range, the PDF read
// back, the styles that print nothing and the text bill printers.
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <fstream>

#include "../../gst/print_year.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "support/harness.h"
#include "ui_print1.h"
#include "vat/bills/forms/print2.h"
#include "vat/bills/forms/text_printer.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;

// The printed and the Screen wording differ only by the word CREDIT. The closing quote keeps them
// apart: without it the printed wording would also be found inside the Screen one.
const std::string no_credit_print = "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";
const std::string no_credit_screen =
    "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX CREDIT\"";
// The 30.00 is the tax of the fixture bill, 5.00 + 25.00, so a change to the amounts in bill() has
// to be carried over here.
const std::string itc_30 =
    "\"ITC Avaliable to the turn of Rs 30.00 to the Subsequent Dealer only if goods Cover under "
    "rule VAT ACT.\"";

// Fixture of the multi-tax tests. The kind is V throughout, and bills 10, 11 and 13 are stored;
// number 12 stays free, as a hole for the range test and as a place for a bill with a date of its
// own in the mail test.
class print2_test : public harness {
 protected:
  print2_test() : harness("vemo_print2") {
    y.ctx.doc.vr = "V";
    y.ctx.doc.invsr = " ";
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    base::set_drive_root(y.program);
    // The text printers are looked for under the working folder: the program's.
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    y.settings({{"prnstyle", value("2")},
                {"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")},
                {"trd_copy", value("TRIPLICATE")},
                {"frt_copy", value("QUADRUPLICATE")}});
    // No tax rate is given, because in this form the rates stand on the bill lines. That is why
    // the total line of the preview reads "VAT  0.00%" beside a tax of 30.00.
    y.sale_type("MT", {{"prn_tax", value("VAT")}, {"b_copies", value(1)}});
    for (int n : {10, 11, 13}) bill(n);
    // The mail test reads the written file back, so the callback writes it and then notes its
    // name.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
  }
  // The working folder is left before y is destroyed, and the printer runner is reset because the
  // last test's lambda refers to a vector in that test's body.
  ~print2_test() override {
    std::filesystem::current_path(old_cwd);
    base::set_drive_root({});
    vat::set_printer_runner({});
  }

  // A stored bill: 100.00 at 5 % and 200.00 at 12.5 %, tax 30.00, net 330.00.
  void bill(int n, base::date when = base::date(2024, 4, 5)) {
    y.s->select("billmst").append({{"im_vr", value("V")},
                                   {"im_num", value(n)},
                                   {"im_date", value(when)},
                                   {"im_ccode", value("P001")},
                                   {"im_sltype", value("MT")},
                                   {"im_bc", value("B")},
                                   {"im_grs_amt", value(dec("300.00"))},
                                   {"im_txb_amt", value(dec("300.00"))},
                                   {"im_taxamt", value(dec("30.00"))},
                                   {"im_net_amt", value(dec("330.00"))}});
    // The two lines share item and rate and differ in tax, so the tax table must show two rows.
    // Quantity times 100 gives each amount. Both tuples deduce to three const char*, which the
    // braced list needs to have one element type.
    for (auto [qty, amt, tax] : {std::tuple{"1", "100.00", "5"}, std::tuple{"2", "200.00", "12.5"}})
      y.s->select("billdata")
          .append({{"id_vr", value("V")},
                   {"id_num", value(n)},
                   {"id_date", value(when)},
                   {"id_icode", value("I001")},
                   {"id_ccode", value("P001")},
                   {"id_qty", value(dec(qty))},
                   {"id_rate", value(dec("100"))},
                   {"id_amt", value(dec(amt))},
                   {"id_tax", value(dec(tax))}});
  }
  // Number and kind are looked up first, so the form is built on the bill the test wants; a failed
  // lookup is reported but does not stop the test.
  vat::print2& open(int n) {
    EXPECT_TRUE(gst::go_bill(*y.s, "V", " ", n));
    auto* f = new vat::print2(prog, *y.s, out);
    show(*f);
    return *f;
  }
  // The fields may already hold a value, which the selection lets the typed keys replace.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  static bool holds(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
      if (t.find(what) != std::string::npos) return true;
    return false;
  }
  // A tool that fails to run gives an empty text, so a test that only checks for something absent
  // would pass on it; pair such a check with one for a text that must be there.
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }
  std::string xls(const std::string& name) { return (y.program / "xlsfile" / name).string(); }
  std::filesystem::path old_cwd;
  void style(const char* s) { y.settings({{"prnstyle", value(s)}}); }

  print_year y{"vemo_print2_year"};
  gst::print_outputs out;
  std::vector<std::string> pdfs, shown;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<output::mail_fields> mails;
};

TEST_F(print2_test, a_small_bill_previewed_byte_for_byte) {
  auto& f = open(10);
  EXPECT_EQ(f.windowTitle(), "Multi Tax Invoice Print");
  // Both bill forms use the same ui_print1 layout, so this one has to hide the controls that
  // belong to the single-tax print.
  EXPECT_FALSE(f.ui().whatsapp->isVisible());
  EXPECT_FALSE(f.ui().discpct->isVisible());
  EXPECT_FALSE(f.ui().proforma->isVisible());
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  // The texts are compared in order and with their padding, and fields without data still count as
  // empty strings. The figures come from bill(): 1 + 2 = 3.000 in quantity, 5 % of 100.00 = 5.00
  // and 12.5 % of 200.00 = 25.00, which add up to the 30.00 in the total. Adding or moving a field
  // in the layout changes this list.
  const std::vector<std::string> want = {
      "SHREE STORES",
      "",
      "Ph:",
      "TAX INVOICE",
      "ORIGINAL",
      "\"ITC Avaliable to the turn of Rs 30.00 to the Subsequent Dealer only if goods Cover under "
      "rule VAT ACT.\"",
      "RAM TRADERS",
      "Bill No. V-10",
      "MAIN ROAD",
      "Date: 05/04/2024",
      "",
      "",
      "JAIPUR",
      "TIN:",
      "Sr.",
      "Description",
      "Tax%",
      "Qty",
      "Unit",
      "Rate",
      "Amount",
      "1",
      "WHEAT",
      "5.00",
      "1.000",
      "KG",
      "100.00",
      "100.00",
      "2",
      "WHEAT",
      "12.50",
      "2.000",
      "KG",
      "100.00",
      "200.00",
      "Total Qty: 3.000",
      "TOTAL                     300.00",
      "VAT  0.00%                 30.00",
      "                     ===========",
      "NET AMOUNT                330.00",
      "                     ===========",
      "Taxable Amt.  Tax%   Tax Amount",
      "      100.00  5.00        5.00",
      "      200.00 12.50       25.00",
      "",
      "Rupees THREE HUNDRED THIRTY ONLY",
      "",
      "For SHREE STORES",
      "Authorised Signatory"};
  EXPECT_EQ(previews[0], want);
  EXPECT_FALSE(f.isVisible());
}

// Of the four numbers from 10 to 13 one is missing, which gives three prints and one message. The
// form closes all the same.
TEST_F(print2_test, a_range_with_a_missing_bill_says_so_once_and_prints_the_others) {
  auto& f = open(10);
  type(f.ui().bno1, "13");
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 3u);
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
  const char* numbers[] = {"V-10", "V-11", "V-13"};
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(holds(printed[i], numbers[i])) << numbers[i];
  EXPECT_FALSE(f.isVisible());
}

TEST_F(print2_test, copies_1_to_6_carry_their_captions_and_legends) {
  auto& f = open(10);
  type(f.ui().prncop1, "6");
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  // Copies 5 and 6 repeat the fourth caption, while the single-tax print puts "EXTRA COPY" there.
  // Only the first copy states the credit amount.
  const std::vector<std::pair<std::string, std::string>> runs = {
      {"ORIGINAL", itc_30},
      {"DUPLICATE", no_credit_print},
      {"TRIPLICATE", no_credit_print},
      {"QUADRUPLICATE", no_credit_print},
      {"QUADRUPLICATE", no_credit_print},
      {"QUADRUPLICATE", no_credit_print}};
  ASSERT_EQ(printed.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_TRUE(holds(printed[i], runs[i].first)) << i;
    EXPECT_TRUE(holds(printed[i], runs[i].second)) << i;
  }
  // Screen from copy 2: its caption and the Screen wording.
  auto& g = open(10);
  // Only the first copy is typed and the last is left as the form opened with it; Screen still
  // gives one preview, that of copy 2.
  type(g.ui().prncop, "2");
  press(g, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "DUPLICATE"));
  EXPECT_TRUE(holds(previews[0], no_credit_screen));
}

TEST_F(print2_test, the_date_left_out_and_the_mail_over_three_bills) {
  // This fills the hole, so the range 10 to 12 runs without a message. Its date differs from that
  // of the other bills, so a search for it can only hit bill 12.
  bill(12, base::date(2015, 6, 15));
  auto& f = open(10);
  type(f.ui().bno1, "12");
  f.ui().nodate->setChecked(true);
  // "Make PDF" is not ticked: the mail alone must cause the three files to be written.
  f.ui().email->setChecked(true);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(mails.size(), 3u);
  // The three mails name the same file, which is written anew for each bill. What is read back
  // below is therefore bill 12.
  for (const auto& m : mails) EXPECT_EQ(m.attachments, xls("invoice.pdf"));
  // The date left empty, as an empty date reads.
  EXPECT_EQ(mails[0].subject, "Invoice V-10 Dated   /  /    ");
  // The empty date keeps its full width of ten characters: two blanks, a slash, two blanks, a
  // slash and four blanks.
  EXPECT_EQ(mails[2].subject, "Invoice V-12 Dated   /  /    ");
  EXPECT_EQ(pdfs.size(), 3u);
  const std::string text = pdftotext(xls("invoice.pdf"));
  EXPECT_NE(text.find("ITC Avaliable to the turn of Rs 30.00"), std::string::npos) << text;
  EXPECT_NE(text.find("Taxable Amt."), std::string::npos) << text;
  // This would also pass on an empty text; the two searches before it show that the PDF was really
  // read.
  EXPECT_EQ(text.find("15/06/2015"), std::string::npos) << text;
}

// Style 1 is the single-tax print's: here it shows nothing, yet the form closes.
TEST_F(print2_test, styles_that_print_nothing_and_the_text_printers) {
  style("1");
  auto& f = open(10);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(previews.empty());
  EXPECT_FALSE(f.isVisible());

  std::vector<std::pair<QString, QStringList>> runs;
  vat::set_printer_runner([&](const QString& p, const QStringList& a) { runs.push_back({p, a}); });
  const auto tools = std::filesystem::current_path() / "tools";
  std::filesystem::create_directories(tools);
  // The files only have to be present, as the runner double is called in their place.
  for (const char* p : {"vbillpr2", "vbillpp"}) std::ofstream(tools / p) << "#!/bin/sh\nexit 0\n";
  struct text_case {
    const char* style;
    QStringList args;
    bool stays_open;
  };
  // PL and PM pass on the copies 1 to 3, while P1 gets only the bill and P for Print. The range
  // end 12 is typed but does not appear in the arguments of any case. Only PL leaves the form
  // open, so each case opens its own.
  for (const auto& c : std::vector<text_case>{{"PL", {"10", "V", "P", "1", "3"}, true},
                                              {"PM", {"10", "V", "P", "1", "3"}, false},
                                              {"P1", {"10", "V", "P"}, false}}) {
    SCOPED_TRACE(c.style);
    style(c.style);
    runs.clear();
    auto& g = open(10);
    type(g.ui().bno1, "12");
    type(g.ui().prncop1, "3");
    press(g, QKC(Qt::AltModifier, Qt::Key_P));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].second, c.args);
    EXPECT_EQ(g.isVisible(), c.stays_open);
    // The text printers bypass the report road, so out.print must not have been called.
    EXPECT_TRUE(printed.empty());
  }
  std::filesystem::remove_all(tools);
}

}  // namespace
}  // namespace vemo::testing
