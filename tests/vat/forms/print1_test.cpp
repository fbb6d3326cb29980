// The single-tax bill print driven by keys on a fixture year: ranges, copies with
// their captions and input-tax lines, the cash party, PDF names, mail, WhatsApp,
// export bills, clubbing, the styles and the text bill printers.
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <fstream>

#include "../../gst/print_year.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "setup/names.h"
#include "support/harness.h"
#include "ui_print1.h"
#include "vat/bills/forms/print1.h"
#include "vat/bills/forms/text_printer.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;

// holds() looks for these as substrings, so the escaped quote marks are part of what the bill has
// to show, and a line without them would fail the match.
const std::string credit_line =
    "\"INPUT TAX CREDIT IS AVAILABLE TO A TAXABLE PERSON AGAINST THIS COPY ONLY\"";
const std::string no_credit_line = "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";

// Fixture of the single-tax tests. Output goes through the four callbacks in out, which record
// what they are given, so a test presses a key and then counts and reads the vectors. Bill 12 is
// left out on purpose: a range over 10 to 14 meets a hole.
class print1_test : public harness {
 protected:
  // The order matters in places: the document kind and company name go into y.ctx before it is
  // assigned to ctx, and the sale type and settings are stored before a form opens.
  print1_test() : harness("vemo_print1") {
    y.ctx.doc.vr = "V";
    y.ctx.doc.invsr = " ";
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    // xls() expects the PDFs in xlsfile under y.program, so the drive root has to point at that
    // same folder.
    base::set_drive_root(y.program);
    // The text printers are looked for under the working folder: the program's.
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    y.settings({{"prnstyle", value("1")},
                {"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")},
                {"trd_copy", value("TRIPLICATE")},
                {"frt_copy", value("QUADRUPLICATE")}});
    // The bills name this sale type in im_sltype. Its 5 % agrees with the tax stored on them: 5 %
    // of 1000.00 is 50.00.
    y.sale_type("VT", {{"tax_rt", value(dec("5"))}, {"prn_tax", value("VAT")}});
    for (int n : {10, 11, 13, 14}) bill("V", n, {});
    // The file is really written before its name is recorded, because one test reads the PDF back
    // with pdftotext.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    // The document is reduced to its texts at once, so the vector owns plain strings and needs
    // nothing from the document after the call.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
  }
  // Working folder, drive root and printer runner are process-wide and would leak into the next
  // test. The runner matters most: its lambda captures locals of a test body that has already
  // ended. This body runs before the members are destroyed, so the process has left y.program by
  // the time y goes.
  ~print1_test() override {
    std::filesystem::current_path(old_cwd);
    base::set_drive_root({});
    vat::set_printer_runner({});
  }

  // A stored bill with one line of 1000.00 and VAT 50.00.
  void bill(const char* kind, int n, table::changes more, const char* qty = "4",
            const char* amt = "1000.00") {
    // The header amounts are fixed. The qty and amt parameters reach only the bill line, so a
    // caller passing other figures gets a header that still says 1000.00, 50.00 and 1050.00.
    table::changes h = {{"im_vr", value(kind)},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, 5))},
                        {"im_ccode", value("P001")},
                        {"im_sltype", value("VT")},
                        {"im_bc", value("B")},
                        {"im_grs_amt", value(dec("1000.00"))},
                        {"im_txb_amt", value(dec("1000.00"))},
                        {"im_taxamt", value(dec("50.00"))},
                        {"im_tax", value(dec("5"))},
                        {"im_net_amt", value(dec("1050.00"))}};
    // Overrides go after the defaults, so a field can be given twice. Bill 20 carries im_ccode as
    // P001 and then 0001, and its test counts on the later value holding.
    for (auto& c : more) h.push_back(c);
    y.s->select("billmst").append(h);
    line(kind, n, qty, amt);
  }
  // Call it again with the same number to give a bill a further line. The rate is fixed at 250, so
  // pass figures that agree with it: 4 gives 1000.00 and 2 gives 500.00.
  void line(const char* kind, int n, const char* qty, const char* amt) {
    y.s->select("billdata").append({{"id_vr", value(kind)},
                                    {"id_num", value(n)},
                                    {"id_date", value(base::date(2024, 4, 5))},
                                    {"id_icode", value("I001")},
                                    {"id_ccode", value("P001")},
                                    {"id_qty", value(dec(qty))},
                                    {"id_rate", value(dec("250"))},
                                    {"id_amt", value(dec(amt))}});
  }
  // The bill is found before the form is built, and the tests then type only the end of a range,
  // counting on the form to start from that bill. They also read isVisible() through the returned
  // reference after the form has closed, so closing must not delete it.
  vat::print1& open(const char* kind, int n) {
    ctx.doc.vr = kind;
    EXPECT_TRUE(gst::go_bill(*y.s, kind, " ", n));
    auto* f = new vat::print1(prog, *y.s, out);
    show(*f);
    return *f;
  }
  // Selecting everything first makes the keys replace the value the form has put there; otherwise
  // "14" would be added to it. Key clicks also pass through the field's own input handling, which
  // setText() would skip.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // A substring match in any one text is enough. It says nothing about position or count, and a
  // short number such as "V-1" would also match "V-10".
  static bool holds(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
      if (t.find(what) != std::string::npos) return true;
    return false;
  }
  // The "-" argument sends the text to standard output. If the tool cannot be started the result
  // is an empty string, so the caller's searches fail instead of this function.
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }
  std::string xls(const std::string& name) { return (y.program / "xlsfile" / name).string(); }
  std::filesystem::path old_cwd;
  // The tests set the style before open(), so the form already finds it when it is built.
  void style(const char* s) { y.settings({{"prnstyle", value(s)}}); }

  print_year y{"vemo_print1_year"};
  gst::print_outputs out;
  // Files written and files opened for the user are recorded apart, so a test can tell a PDF that
  // was only mailed from one that was also shown.
  std::vector<std::string> pdfs, shown;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<output::mail_fields> mails;
};

// The range covers five numbers and four are stored: number 12 costs one message, and the run goes
// on with 13 and 14. The answer is set before the key, as the message comes up while press() is
// running.
TEST_F(print1_test, a_range_with_a_missing_bill_says_so_once_and_prints_the_others) {
  auto& f = open("V", 10);
  type(f.ui().bno1, "14");
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 4u);
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
  const char* numbers[] = {"V-10", "V-11", "V-13", "V-14"};
  // Matching by index also fixes the order: the bills must come out by rising number.
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(holds(printed[i], numbers[i])) << numbers[i];
  EXPECT_FALSE(f.isVisible());
}

TEST_F(print1_test, copies_carry_their_captions_and_input_tax_lines) {
  struct copies_case {
    const char* from;
    const char* to;
    std::vector<std::pair<std::string, std::string>> runs;
  };
  // Copies 2 to 5 make four runs. Four captions are configured, so the fifth copy falls back to
  // "EXTRA COPY". Only copy 1 carries the credit line; the later ones carry the refusal.
  for (const auto& c : std::vector<copies_case>{
           {"2", "5",
            {{"DUPLICATE", no_credit_line},
             {"TRIPLICATE", no_credit_line},
             {"QUADRUPLICATE", no_credit_line},
             {"EXTRA COPY", no_credit_line}}},
           {"1", "1", {{"ORIGINAL", credit_line}}}}) {
    SCOPED_TRACE(c.from);
    printed.clear();
    auto& f = open("V", 10);
    type(f.ui().prncop1, c.to);
    type(f.ui().prncop, c.from);
    press(f, QKC(Qt::AltModifier, Qt::Key_P));
    // An ASSERT, not an EXPECT, since the loop below indexes printed by the expected count.
    ASSERT_EQ(printed.size(), c.runs.size());
    for (size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_TRUE(holds(printed[i], c.runs[i].first)) << i;
      EXPECT_TRUE(holds(printed[i], c.runs[i].second)) << i;
    }
  }
}

// A copy range of 3 to 4 still gives one preview on Screen, and its caption is that of copy 3.
TEST_F(print1_test, screen_shows_one_preview_from_the_first_copy) {
  auto& f = open("V", 10);
  type(f.ui().prncop1, "4");
  type(f.ui().prncop, "3");
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "TRIPLICATE"));
  EXPECT_TRUE(holds(previews[0], "NET AMOUNT"));
  EXPECT_TRUE(holds(previews[0], "RAM TRADERS"));
  EXPECT_FALSE(f.isVisible());
}

// The bill is on account 0001 with an address but no party name, so the print has to supply "CASH
// SALE" itself and still take the address from the bill.
TEST_F(print1_test, a_cash_bill_without_a_typed_name_is_a_cash_sale_at_the_typed_address) {
  bill("V", 20, {{"im_ccode", value("0001")}, {"im_ptyad1", value("STATION ROAD")},
                 {"im_bc", value("C")}});
  auto& f = open("V", 20);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "CASH SALE"));
  EXPECT_TRUE(holds(previews[0], "STATION ROAD"));
}

TEST_F(print1_test, make_pdf_names_a_file_per_bill_for_the_simple_styles) {
  bill("V", 15, {});
  struct pdf_case {
    const char* style;
    std::string file;
  };
  // Styles 1, 5, 6 and 7 put kind and number into the file name; P2 and T1 write to the one fixed
  // name, which the next bill would overwrite.
  for (const auto& c : std::vector<pdf_case>{{"1", "invoice-V-15.pdf"},
                                             {"5", "invoice-V-15.pdf"},
                                             {"6", "invoice-V-15.pdf"},
                                             {"7", "invoice-V-15.pdf"},
                                             {"P2", "invoice.pdf"},
                                             {"T1", "invoice.pdf"}}) {
    SCOPED_TRACE(c.style);
    style(c.style);
    pdfs.clear();
    auto& f = open("V", 15);
    f.ui().pdf->setChecked(true);
    msg.answer(runtime::choice::yes);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0], xls(c.file));
    // Unlike pdfs, shown is not cleared between the cases, so only its last entry belongs to this
    // one.
    EXPECT_EQ(shown.back(), xls(c.file));
  }
  // The first four cases write the same file in turn, so the text read here is the one style 7
  // left.
  const std::string text = pdftotext(xls("invoice-V-15.pdf"));
  EXPECT_NE(text.find("1050.00"), std::string::npos) << text;
  EXPECT_NE(text.find("ONE THOUSAND FIFTY ONLY"), std::string::npos) << text;
}

// With mail ticked, style 1 writes the fixed name invoice.pdf instead of a name per bill, and the
// file is attached without being shown.
TEST_F(print1_test, email_takes_the_mail_road_and_whatsapp_only_sends) {
  auto& f = open("V", 10);
  f.ui().pdf->setChecked(true);
  f.ui().email->setChecked(true);
  msg.answer(runtime::choice::yes);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].attachments, xls("invoice.pdf"));
  EXPECT_EQ(mails[0].subject, "Invoice-V-10 Dated 05/04/2024");
  EXPECT_EQ(mails[0].to, "ram@example.in");
  EXPECT_TRUE(shown.empty());

  std::vector<output::notices::whatest_job> jobs;
  prog.forms().add_routine(output::names::whatest,
                           [&](platform::program&, QWidget*, const output::notices::whatest_job& j) {
                             jobs.push_back(j);
                           });
  pdfs.clear();
  auto& g = open("V", 10);
  g.ui().whatsapp->setChecked(true);
  g.ui().pdf->setChecked(true);
  msg.answer(runtime::choice::yes);
  press(g, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(jobs.size(), 1u);
  // The prefix joins kind and number without a dash, V10, where the mail subject has V-10.
  EXPECT_EQ(jobs[0].prefix, "INV-V10");
  EXPECT_TRUE(pdfs.empty());
  // previews is not cleared in this test, so this covers both key presses: neither the mail nor
  // the WhatsApp run may preview.
  EXPECT_TRUE(previews.empty());
}

// The range 1 to 2 still gives one document per key press. Screen leaves the form open for an
// export bill, which lets the same form take all three keys. The proforma wording belongs to the
// Alt+E press alone: the Alt+P after it reads "EXPORT INVOICE" again.
TEST_F(print1_test, export_bills_give_their_first_bill_and_the_proforma_wording_once) {
  ctx.doc.vr = "E";
  for (int n : {1, 2}) bill("E", n, {});
  auto& f = open("E", 1);
  EXPECT_TRUE(f.ui().proforma->isVisible());
  type(f.ui().bno1, "2");
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "EXPORT INVOICE"));
  EXPECT_TRUE(f.isVisible());
  press(f, QKC(Qt::AltModifier, Qt::Key_E));
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_TRUE(holds(previews[1], "PROFORMA INVOICE"));
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(holds(printed[0], "EXPORT INVOICE"));
  EXPECT_FALSE(holds(printed[0], credit_line));
}

// Two lines of the same item and rate become one: 4 + 2 = 6 and 1000.00 + 500.00 = 1500. The tax
// must be worked out from that sum, 5 % of 1500 = 75, since the stored header still says 50.00.
TEST_F(print1_test, club_qty_prints_equal_lines_as_one_with_the_tax_of_the_sum) {
  y.settings({{"club_qty", value("Y")}});
  bill("V", 30, {});
  line("V", 30, "2", "500.00");
  auto& f = open("V", 30);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  table::area& tmp = y.s->select("tmpbill");
  ASSERT_EQ(tmp.reccount(), 1u);
  tmp.go_top();
  EXPECT_EQ(tmp.number("id_qty"), dec("6"));
  EXPECT_EQ(tmp.number("id_amt"), dec("1500"));
  EXPECT_EQ(tmp.number("id_taxamt"), dec("75"));
}

// Style 2 belongs to the multi-tax form, so neither Screen nor Print may produce anything here.
TEST_F(print1_test, a_multi_tax_style_produces_nothing_and_a_chosen_style_stays) {
  style("2");
  auto& f = open("V", 10);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_TRUE(previews.empty());
  auto& g = open("V", 10);
  press(g, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(printed.empty());

  prog.forms().add_routine(setup::names::prnstyle,
                           [](platform::program&, QWidget*) { return std::string("HF"); });
  auto& h = open("V", 10);
  h.ui().style->click();
  EXPECT_EQ(h.ui().style->text().toStdString(),
            "Click To Change Print Style Current Style is HF");
  press(h, QKC(Qt::AltModifier, Qt::Key_C));
  // The style is read back from the settings table, not from the button, so a choice that changed
  // only the caption would fail.
  table::area& set = y.s->select("printset");
  set.go_top();
  EXPECT_EQ(set.text("prnstyle"), "HF");
}

TEST_F(print1_test, the_text_printers_get_their_arguments_and_show_their_bill) {
  std::vector<std::pair<QString, QStringList>> runs;
  // The double also does the printer program's visible work: it leaves CHALLAN.PRN in the working
  // folder, from which the form fills the viewbill table.
  vat::set_printer_runner([&](const QString& p, const QStringList& a) {
    runs.push_back({p, a});
    std::ofstream(std::filesystem::current_path() / "CHALLAN.PRN") << "BILL V-10\r\nNET 1050.00\r\n";
  });
  const auto tools = std::filesystem::current_path() / "tools";
  // The first half needs the printer program to be absent: the form must name it in a message,
  // start nothing and stay usable for the second press.
  std::filesystem::remove_all(tools);
  style("PL");
  auto& f = open("V", 10);
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_NE(msg.log()[0].text.find("vbillprt"), std::string::npos);
  EXPECT_TRUE(runs.empty());

  std::filesystem::create_directories(tools);
  std::ofstream(tools / "vbillprt") << "#!/bin/sh\nexit 0\n";  // present; the runner double records it
  bool viewed = false;
  prog.forms().add_routine(output::names::viewbill, [&](platform::program&, QWidget*) {
    viewed = true;
  });
  type(f.ui().prncop1, "2");
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].first.toStdString(), (tools / "vbillprt").string());
  // The arguments are bill number, kind, S for Screen, first copy and last copy.
  EXPECT_EQ(runs[0].second, (QStringList{"10", "V", "S", "1", "2"}));
  EXPECT_TRUE(viewed);
  table::area& view = y.s->select("viewbill");
  view.go_top();
  // One line of the file becomes one record, with its line ending removed.
  EXPECT_EQ(view.text("view"), "BILL V-10");
  EXPECT_TRUE(f.isVisible());
  std::filesystem::remove_all(tools);
  std::filesystem::remove(std::filesystem::current_path() / "CHALLAN.PRN");
}

}  // namespace
}  // namespace vemo::testing
