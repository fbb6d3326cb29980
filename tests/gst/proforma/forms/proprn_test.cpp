// The proforma print form driven by keys: ranges, copies and their captions,
// the PDF and mail file names read back, WhatsApp through the sending routine,
// the export layouts and the style list.
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <algorithm>

#include "../../print_year.h"
#include "gst/proforma/forms/proprn.h"
#include "output/names.h"
#include "output/notices/whatsapp.h"
#include "platform/credentials.h"
#include "platform/forms/report_paint.h"
#include "setup/names.h"
#include "support/harness.h"
#include "ui_gprint1.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;

// The print form on documents 10 and 12, with 11 left out on purpose. Printing, previews and mail
// are recorded; PDFs are really written so that their text can be read back; WhatsApp jobs go
// through the real preparation step up to the file and number to send.
class proprn_test : public harness {
 protected:
  proprn_test() : harness("vemo_proprn") {
    data::open_all(*y.s, {"saleret", "saletrn"});
    y.ctx.doc.vr = "F";
    y.ctx.doc.invsr = " ";
    ctx = y.ctx;
    // A setting of the whole process, which the destructor clears for the tests that follow.
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Captions exist for four copies, so copies five and six have none of their own.
    y.settings({{"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")},
                {"trd_copy", value("TRIPLICATE")},
                {"frt_copy", value("QUADRUPLICATE")}});
    // replace works on the current record, so the party is located first. The blanks around the
    // number must be gone when the WhatsApp test reads it back.
    y.s->select("actmst").locate([](const table::area& a) { return a.text("am_code") == "P001"; });
    y.s->select("actmst").replace("am_mobile", value(" 9829011111 "));
    for (int n : {10, 12}) doc(n);
    // The file is written under the name the form chose, and the name is kept, so tests can check
    // both the names and the contents.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    out.preview = [this](const platform::report_document& d, const std::string& title) {
      previews.push_back(d.texts(0));
      titles.push_back(title);
    };
    // One entry for each call, so the size of printed is the number of copies sent to the printer.
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
    prog.forms().add_routine(
        output::names::whatsapp,
        [this](platform::program&, QWidget*, const output::notices::whatsapp_job& j) {
          // An empty result means the job was refused, for example without a token. Otherwise the
          // number and the file name are joined by a bar, so one comparison checks both.
          const auto t = output::notices::prepare_whatsapp(*y.s, msg, cred, j);
          whatsapp.push_back(t ? t->tomob + "|" + t->flnm : "refused");
        });
  }
  ~proprn_test() override { base::set_drive_root({}); }

  // Document F `n` of 4 units of WHEAT, 1000.00 and 9 % + 9 %.
  void doc(int n, table::changes c = {}) {
    // The figures agree with each other: 4 at 250 is 1000, and 90 + 90 of tax makes 1180.
    table::changes h = {{"im_vr", value("F")},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, 5))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("GST")},
                        {"im_bc", value("B")},
                        {"im_net_amt", value(dec("1180.00"))}};
    // The caller's fields come after the defaults. Document 20 relies on this: its type EXP and
    // its amount 590.40 must win over GST and 1180.00.
    h.insert(h.end(), c.begin(), c.end());
    y.s->select("saleret").append(h);
    y.s->select("saletrn").append({{"id_vr", value("F")},
                                   {"id_num", value(n)},
                                   {"id_icode", value("I001")},
                                   {"id_qty", value(4)},
                                   {"id_rate", value(dec("250"))},
                                   {"id_amt", value(dec("1000"))},
                                   {"id_taxable", value(dec("1000"))},
                                   {"id_sgstrt", value(dec("9"))},
                                   {"id_cgstrt", value(dec("9"))},
                                   {"id_sgstamt", value(dec("90"))},
                                   {"id_cgstamt", value(dec("90"))}});
  }
  // The form on document `n`, shown.
  gst::gprint1& open(int n) {
    // The print form works from the document saleret stands on, so the area is moved first. EXPECT
    // is used because ASSERT cannot leave a function that returns a value.
    EXPECT_TRUE(gst::go_bill(*y.s, "F", " ", n, gst::pro_docs));
    auto* f = gst::proforma::make_proprn(prog, *y.s, out);
    show(*f);
    return *f;
  }
  static void type(QLineEdit* e, const QString& t) {
    // Selects the old value so that the typed text replaces it.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // Finds a part of a text, unlike the count in the range test, which compares whole texts.
  static bool holds(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
      if (t.find(what) != std::string::npos) return true;
    return false;
  }
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    // Waits up to 30 seconds; a tool that does not start gives an empty text.
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }
  std::string xls(const std::string& name) { return (y.program / "xlsfile" / name).string(); }
  void enable_whatsapp(const std::string& token) {
    // The folder setting is given relative to the drive root, which here is the program folder, so
    // this is the directory the PDFs are copied to.
    std::filesystem::create_directories(y.program / "drive");
    output::notices::write_whatsapp(*y.s, cred, {token, "\\drive", "", "", ""});
  }

  print_year y{"vemo_proprn_year"};
  // Opened in the folder of y, so it must be declared after y.
  platform::credentials cred = platform::credentials::open(y.program);
  gst::print_outputs out;
  std::vector<std::string> pdfs, shown, titles, whatsapp;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<output::mail_fields> mails;
};

TEST_F(proprn_test, a_range_without_11_prints_two_and_says_so_once) {
  auto& f = open(10);
  EXPECT_EQ(f.windowTitle(), "Print Proforma");
  EXPECT_FALSE(f.ui().expxls->isVisible());
  type(f.ui().bno1, "12");
  // One answer is enough: number 11 is the single gap between 10 and 12, and the log below must
  // hold one message.
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
  // One number on each print: the prefix is the whole number.
  for (size_t i = 0; i < 2; ++i) {
    const std::string num = i ? "F12/2024-2025" : "F10/2024-2025";
    // The number must appear once as a text of its own, and the form F-10 or F-12 must not appear
    // beside it.
    EXPECT_EQ(std::count(printed[i].begin(), printed[i].end(), num), 1) << num;
    EXPECT_FALSE(holds(printed[i], i ? "F-12" : "F-10")) << num;
  }
  // The run ends with saleret on the last document printed, and the form closes.
  EXPECT_EQ(y.s->select("saleret").number("im_num"), dec("12"));
  EXPECT_FALSE(f.isVisible());
}

TEST_F(proprn_test, copies_five_and_six_read_extra_copy_and_the_ranges_are_checked) {
  auto& f = open(10);
  // A last number of 9 is below the first, 10: the form complains and puts the focus back on the
  // field.
  type(f.ui().bno1, "9");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Invalid Invoice Range");
  EXPECT_TRUE(f.ui().bno1->hasFocus());
  type(f.ui().bno1, "10");
  type(f.ui().prncop, "5");
  // From copy 5 to copy 4 is refused in the same way; from 5 to 6 is valid and gives two copies.
  type(f.ui().prncop1, "4");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Enter Valid Copy ");
  EXPECT_TRUE(f.ui().prncop1->hasFocus());
  type(f.ui().prncop1, "6");
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_TRUE(holds(printed[0], "EXTRA COPY"));
  EXPECT_TRUE(holds(printed[1], "EXTRA COPY"));
}

TEST_F(proprn_test, mail_attaches_a_pdf_per_copy_and_pdf_alone_writes_one) {
  {
    auto& f = open(12);
    f.ui().email->setChecked(true);
    // The first copy is left as the form offers it, and 3 as the last gives three files, numbered
    // in their names.
    type(f.ui().prncop1, "3");
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(pdfs, (std::vector<std::string>{xls("F12-(1).pdf"), xls("F12-(2).pdf"),
                                              xls("F12-(3).pdf")}));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "ram@example.in");
    // The attachments are the three paths in copy order, joined by commas without blanks.
    EXPECT_EQ(mails[0].attachments, pdfs[0] + "," + pdfs[1] + "," + pdfs[2]);
    EXPECT_EQ(mails[0].subject, "F-12 Dated 05/04/2024");
    EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
    const char* captions[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE"};
    for (size_t i = 0; i < pdfs.size(); ++i) {
      const std::string text = pdftotext(pdfs[i]);
      EXPECT_NE(text.find(captions[i]), std::string::npos) << i << text;
      EXPECT_NE(text.find("WHEAT"), std::string::npos);
      EXPECT_NE(text.find("1180.00"), std::string::npos);
    }
  }
  pdfs.clear();
  {
    ctx.output.pdfscr = true;  // the sale form's F4 does not skip the question here
    auto& f = open(12);
    EXPECT_FALSE(f.ui().pdf->isChecked());
    f.ui().pdf->setChecked(true);
    // Two copies are asked for, but a PDF without mail is one file with the first caption, under a
    // name without a copy number.
    type(f.ui().prncop1, "2");
    // The question comes before the file is written, so its answer is queued before the key.
    msg.answer(runtime::choice::yes);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(msg.log().back().text, "Are You Sure To Make PDF FIle of INVOICE ");
    EXPECT_EQ(pdfs, std::vector<std::string>{xls("F-12.pdf")});
    // The finished PDF is also handed to out.show.
    EXPECT_EQ(shown, pdfs);
    const std::string text = pdftotext(pdfs[0]);
    EXPECT_NE(text.find("ORIGINAL"), std::string::npos);
    EXPECT_EQ(text.find("DUPLICATE"), std::string::npos);
  }
  // Not confirmed: nothing written, the form stays.
  pdfs.clear();
  auto& f = open(12);
  f.ui().pdf->setChecked(true);
  msg.answer(runtime::choice::no);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(pdfs.empty());
  EXPECT_TRUE(f.isVisible());
}

TEST_F(proprn_test, whatsapp_copies_the_pdf_into_the_local_folder_and_needs_a_token) {
  {
    auto& f = open(10);
    f.ui().whatsapp->setChecked(true);
    // The refusal is shown as a message, which needs an answer here. No PDF may be left in the
    // xlsfile folder afterwards.
    msg.answer(runtime::choice::ok);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(whatsapp, std::vector<std::string>{"refused"});
    EXPECT_EQ(msg.log().back().text, output::notices::not_enabled);
    EXPECT_FALSE(std::filesystem::exists(xls("INV-F10-RAMTRADERS.pdf")));
  }
  whatsapp.clear();
  enable_whatsapp("TOKEN1");
  {
    auto& f = open(10);
    f.ui().whatsapp->setChecked(true);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    // The file name is built from the kind and number and the party's name without its blank.
    EXPECT_EQ(whatsapp, std::vector<std::string>{"9829011111|INV-F10-RAMTRADERS.pdf"});
    const auto copied = y.program / "drive" / "INV-F10-RAMTRADERS.pdf";
    ASSERT_TRUE(std::filesystem::exists(copied));
    EXPECT_NE(pdftotext(copied.string()).find("F10/2024-2025"), std::string::npos);
    // Sending takes the place of the screen preview.
    EXPECT_TRUE(previews.empty());
  }
  // With the PDF box too: the PDF, and nothing sent.
  whatsapp.clear();
  pdfs.clear();
  auto& f = open(10);
  f.ui().whatsapp->setChecked(true);
  f.ui().pdf->setChecked(true);
  // With both boxes ticked the PDF wins, so it is the PDF question that gets the answer.
  msg.answer(runtime::choice::yes);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(pdfs, std::vector<std::string>{xls("F-10.pdf")});
  EXPECT_TRUE(whatsapp.empty());
}

TEST_F(proprn_test, an_export_document_prints_the_commercial_then_the_custom_invoice) {
  doc(20, {{"im_sltype", value("EXP")}, {"im_net_amt", value(dec("590.40"))}});
  {
    auto& f = open(20);
    ASSERT_TRUE(f.ui().exp_inr->isVisible());
    f.ui().exp_inr->setChecked(true);
    f.ui().exp_customs->setChecked(true);
    f.ui().pdf->setChecked(true);
    msg.answer(runtime::choice::yes);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    // Both invoices go to the same file name, the commercial one first. The file read back is
    // therefore the customs invoice, written last.
    EXPECT_EQ(pdfs, (std::vector<std::string>{xls("export.pdf"), xls("export.pdf")}));
    EXPECT_NE(pdftotext(pdfs[1]).find("CUSTOMS INVOICE"), std::string::npos);
  }
  // The WhatsApp picture: ticked and Screen pressed at once; an export previews.
  ctx.output.sendwhat = true;
  auto& f = open(20);
  EXPECT_TRUE(f.ui().whatsapp->isChecked());
  // The key is handed to the program and not sent to a widget, so the form may close later; the
  // next line keeps running the event loop until it has.
  prog.keyboard(QKC(Qt::AltModifier, Qt::Key_S));
  QTRY_VERIFY(!f.isVisible());
  EXPECT_EQ(previews.size(), 1u);
  EXPECT_EQ(titles, std::vector<std::string>{"Print Proforma"});
  // An export document is previewed even with the box ticked, and no WhatsApp job is made.
  EXPECT_TRUE(whatsapp.empty());
  EXPECT_TRUE(ctx.output.sendwhat);  // only the WhatsApp form clears it
}

TEST_F(proprn_test, the_style_list_writes_the_style_for_every_gst_print) {
  std::string chosen = "8A";
  prog.forms().add_routine(setup::names::prnstyle,
                           [&](platform::program&, QWidget*) { return chosen; });
  auto& f = open(10);
  f.ui().style->click();
  auto& set = y.s->select("printset");
  // printset may stand on any record after the form has used it, so the test goes to the top
  // before reading the style.
  set.go_top();
  EXPECT_EQ(base::rtrim(set.get("gst_prn").text()), "8A");
  EXPECT_TRUE(f.ui().style->text().endsWith("Current Style is 8A"));
  // An empty choice is a list left without choosing: the stored style must stay 8A.
  chosen.clear();
  f.ui().style->click();
  set.go_top();
  EXPECT_EQ(base::rtrim(set.get("gst_prn").text()), "8A");
  // The invoice print takes it too.
  y.bill(5, {});
  // The style is stored once in printset, so invoice 5 is printed with the layout gstprn8A
  // although the style was chosen in the proforma form.
  EXPECT_EQ(y.print(5).layouts, std::vector<std::string>{"gstprn8A"});
}

}  // namespace
}  // namespace vemo::testing
