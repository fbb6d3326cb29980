// The credit-note prints rprint1 and rprint2 on a fixture year: a kind L note
// printed as a kind S note, clubbing by printset in rprint1 and always in
// rprint2, the cash note without a balance and "Last Bal" as balance plus net,
// the text printers reached before the look-up, a missing note, mail then PDF
// then preview (read back from the PDF), and "To" proposed 0 printing nothing.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "../../gst/print_year.h"
#include "gst/menu/cursors.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_print1.h"
#include "vat/bills/forms/text_printer.h"
#include "vat/salereturns/forms/rprint.h"
#include "vat/salereturns/sale_return.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;

// Tests of the two credit-note print forms, from the stored note to what leaves the program. The
// fixture writes notes with equal lines and replaces each outlet (PDF, preview, printer, mail,
// text printer) by a routine that records what it was given. open() goes to a note and shows the
// form, a key press starts the output, and the tests then read the recorded texts and the work
// table tmpbill. Settings, the working directory, the drive root and the printer runner outlast a
// single form, so they are set again or restored where needed.
class rprint_test : public harness {
 protected:
  rprint_test() : harness("vemo_rprint") {
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    data::open_all(*y.s, {"srmst", "srdata"});
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    // The starting settings: print style 1, captions for two copies, and no clubbing of equal
    // lines. A later y.settings call changes the fields it names and the rest stay as they are
    // here.
    y.settings({{"prnstyle", value("1")},
                {"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")},
                {"club_qty", value("N")}});
    y.sale_type("VT", {{"tax_rt", value(dec("4"))}, {"prn_tax", value("VAT")}});
    // Number 5 exists under both S and L, so a form that ignored the kind would print the wrong
    // note's number.
    for (const char* kind : {"S", "L"}) note(kind, 5, "P001");
    note("S", 6, "0001", {{"im_pty", value("RAMESH")}});
    // The note's own credit to the party: 100.00 - 1040.00.
    y.s->select("vou_trn").append({{"vou_acode", value("P001")},
                                   {"vou_dc", value("C")},
                                   {"vou_amt", value(dec("1040"))},
                                   {"vou_date", value(base::date(2024, 4, 5))}});
    // The PDF is really written, so that its text can be read back, and its path is kept. Just the
    // file's name goes into done, as the folder differs from run to run.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      done.push_back("pdf " + std::filesystem::path(f).filename().string());
      pdfs.push_back(f);
    };
    // Keeps the texts of the first page alone; the title goes into done to show its place among
    // the other outputs.
    out.preview = [this](const platform::report_document& d, const std::string& title) {
      done.push_back("preview " + title);
      previews.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.show = [](const std::string&) {};
    // Takes the place of the mail form: the fields are kept and nothing is sent.
    prog.forms().add_routine(output::names::sendmail,
                             [this](platform::program&, QWidget*, const output::mail_fields& m) {
                               done.push_back("mail " + m.subject);
                               mails.push_back(m);
                             });
    // The working directory belongs to the whole process, so the old one is kept for the
    // destructor. Files written under a relative name now land in the test's own folder.
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(y.program);
  }
  // Puts back what the process shares before y is destroyed. The printer runner must go too: the
  // one set in a test refers to that test's local variables, which no longer exist by now.
  ~rprint_test() override {
    std::filesystem::current_path(old_cwd);
    base::set_drive_root({});
    vat::set_printer_runner({});
  }

  // A stored note of 1000.00 (two equal lines of 2 x 250.00 at 4 %), VAT 40.00.
  void note(const char* kind, int n, const char* party, table::changes more = {}) {
    table::changes h = {{"im_vr", value(kind)},
                        {"im_num", value(n)},
                        {"im_date", value(base::date(2024, 4, 5))},
                        {"im_ccode", value(party)},
                        {"im_sltype", value("VT")},
                        {"im_bc", value("B")},
                        {"im_grs_amt", value(dec("1000.00"))},
                        {"im_txb_amt", value(dec("1000.00"))},
                        {"im_tax", value(dec("4"))},
                        {"im_taxamt", value(dec("40.00"))},
                        {"im_net_amt", value(dec("1040.00"))}};
    h.insert(h.end(), more.begin(), more.end());
    y.s->select("srmst").append(h);
    // The two lines are equal in item, rate and tax, so they can be merged: clubbed they read
    // 4|1000.00, apart 2|500.00 twice.
    for (int i = 0; i < 2; ++i)
      y.s->select("srdata").append({{"id_vr", value(kind)},
                                    {"id_num", value(n)},
                                    {"id_date", value(base::date(2024, 4, 5))},
                                    {"id_icode", value("I001")},
                                    {"id_ccode", value(party)},
                                    {"id_qty", value(dec("2"))},
                                    {"id_rate", value(dec("250"))},
                                    {"id_amt", value(dec("500.00"))},
                                    {"id_tax", value(dec("4"))}});
  }
  // Goes to the note and shows a print form on it, multi choosing rprint2. The form is made with
  // new because it has to outlive this function. The look-up is checked with EXPECT_TRUE, since
  // the ASSERT macros return without a value and cannot stand in a function that returns one.
  vat::rprint& open(const char* kind, int n, bool multi) {
    ctx.doc.vr = kind;
    EXPECT_TRUE(gst::go_bill(*y.s, kind, " ", n, vat::return_docs()));
    // The caller leaves invsetup on the note's sale type.
    y.s->select("invsetup").locate([](const table::area& a) { return a.text("sl_code") == "VT"; });
    auto* f = new vat::rprint(prog, *y.s, out, multi);
    show(*f);
    return *f;
  }
  // The form proposes a number in the field, so the text is selected first and the typed keys
  // replace it.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  static std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const auto& t : texts) all += t + "\n";
    return all;
  }
  // Reads the lines as the last print left them in tmpbill, as quantity and amount, which is
  // enough to tell merged lines from separate ones.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    y.s->select("tmpbill").scan([&](table::area& a) {
      out.push_back(a.number("id_qty").str(0) + "|" + a.number("id_amt").str(2));
    });
    return out;
  }
  // Builds a totals line as printed: the label filled to 21 characters, then the amount set right
  // in 11. "VAT  4.00%" with "40.00" gives the label, 11 spaces, 6 more and the amount, 32
  // characters in all.
  static std::string amt(const std::string& label, const char* amount) {
    return base::padr(label, 21) + base::padl(amount, 11);
  }

  print_year y{"vemo_rprint_year"};
  std::filesystem::path old_cwd;
  gst::print_outputs out;
  // done is one common record of PDFs, previews and mails, which is what lets a test check their
  // order.
  std::vector<std::string> pdfs, done;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<output::mail_fields> mails;
};

TEST_F(rprint_test, credit_notes_through_both_forms) {
  // One print: the note to open, the form, the settings that differ from the usual, and what must
  // and must not be found afterwards.
  struct note_case {
    const char* name;
    const char* kind;
    int number;
    bool multi;
    table::changes settings;
    std::vector<std::string> lines;  // tmpbill after the print
    std::vector<std::string> holds;  // in the preview
    std::vector<std::string> lacks;
  };
  // Each form has its own wording of this remark, and the search compares it letter for letter.
  const std::string single_flag = "\"THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";
  const std::string multi_flag = "\"THIS COPY DOSE NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX\"";
  // In the balance cases the party stands at 940.00 Cr with the note posted. Adding the net of
  // 1040.00 back gives 100.00 Dr, the balance before the note, which rprint1 prints as "Last Bal";
  // rprint2 prints the present balance alone.
  const std::vector<note_case> cases = {
      {"rprint1 keeps equal lines apart without club_qty",
       "S",
       5,
       false,
       {},
       {"2|500.00", "2|500.00"},
       {"CREDIT NOTE", "Cr.No. S-5", "ORIGINAL", single_flag, amt("TOTAL    ", "1000.00"),
        amt("VAT  4.00%", "40.00"), amt("NET AMOUNT ", "1040.00"), "RAM TRADERS"},
       {"Last Bal"}},
      {"an L note prints as an S note",
       "L",
       5,
       false,
       {},
       {"2|500.00", "2|500.00"},
       {"Cr.No. L-5", single_flag, amt("NET AMOUNT ", "1040.00")},
       {}},
      {"rprint2 always merges them, with its rate table",
       "S",
       5,
       true,
       {{"prnstyle", value("2")}},
       {"4|1000.00"},
       {"CREDIT NOTE", multi_flag, amt("TOTAL    ", "1000.00"), amt("Tax Amount ", "40.00"),
        "Sale Amount   Tax%   Tax Amount", "      1000.00  4.00        40.00"},
       {}},
      {"a party's note: Last Bal is its balance plus the net",
       "S",
       5,
       false,
       {{"lgrbal", value("Y")}},
       {"2|500.00", "2|500.00"},
       {"Last Bal 100.00 Dr", "NET  Bal 940.00 Cr"},
       {}},
      {"the cash note shows its typed name and no balance",
       "S",
       6,
       false,
       {{"lgrbal", value("Y")}},
       {"2|500.00", "2|500.00"},
       {"RAMESH"},
       {"Last Bal", "NET  Bal"}},
      {"rprint2's balance line",
       "S",
       5,
       true,
       {{"prnstyle", value("2")}, {"lgrbal", value("Y")}},
       {"4|1000.00"},
       {"Ledger Bal 940.00 Cr"},
       {"Last Bal"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings stay in force from one case to the next, so style and balance go back to their
    // usual values before the case's own are applied. Without this, "Last Bal" would carry over
    // into cases that must not show it.
    y.settings({{"prnstyle", value("1")}, {"lgrbal", value("N")}});
    y.settings(c.settings);
    previews.clear();
    auto& f = open(c.kind, c.number, c.multi);
    EXPECT_EQ(f.windowTitle(), c.multi ? "Multi Tax Credit Note Print" : "Credit Note Print");
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    // An ASSERT, because previews[0] is read below and must exist.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(lines(), c.lines);
    // The texts are joined with line breaks, so an expected piece has to lie within a single
    // printed text.
    const std::string text = joined(previews[0]);
    for (const auto& h : c.holds) EXPECT_NE(text.find(h), std::string::npos) << h << "\n" << text;
    for (const auto& l : c.lacks) EXPECT_EQ(text.find(l), std::string::npos) << l;
    EXPECT_TRUE(msg.log().empty());
  }
}

TEST_F(rprint_test, text_printers_missing_notes_mail_pdf_and_no_copies) {
  // PL and P1 reach their printer with a number that has no note; style 1 says so.
  std::vector<std::string> runs;
  // Records the program's name without its folder, followed by its arguments, and starts nothing.
  vat::set_printer_runner([&](const QString& p, const QStringList& a) {
    runs.push_back(std::filesystem::path(p.toStdString()).filename().string() + " " +
                   a.join(" ").toStdString());
  });
  const auto tools = y.program / "tools";
  std::filesystem::create_directories(tools);
  // Files under the three text printers' names, holding just a line break; the runner above keeps
  // them from being started.
  for (const char* p : {"vbillret", "vbillpp", "vbillpr2"}) std::ofstream(tools / p) << "\n";
  struct printer_case {
    bool multi;
    const char* style;
    bool screen;
    const char* number;
    const char* run;  // empty: "Invoice Not Found"
  };
  // The third argument is S for the screen and P for the printer. Style PL differs by form:
  // rprint1 hands number 99 straight to vbillret, while rprint2 looks the note up first, so 99
  // ends in the message and 5 reaches vbillpr2.
  const printer_case cases[] = {{false, "PL", true, "99", "vbillret 99 S S 1 1"},
                                {true, "P1", false, "99", "vbillpp 99 S P 1 1"},
                                {true, "PL", true, "99", ""},
                                {true, "PL", false, "5", "vbillpr2 5 S P 1 1"},
                                {false, "1", false, "99", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.style) + (c.multi ? " rprint2" : " rprint1"));
    y.settings({{"prnstyle", value(c.style)}});
    runs.clear();
    msg.clear();
    // The form is opened on the existing note 5 and the case's number typed over it, since open()
    // itself expects the note to be found.
    auto& f = open("S", 5, c.multi);
    type(f.ui().bno, c.number);
    // A reply is set just where a message is expected, so none is left over for a later case.
    if (!*c.run) msg.answer(runtime::choice::ok);
    press(f, QKC(Qt::AltModifier, c.screen ? Qt::Key_S : Qt::Key_P));
    if (*c.run) {
      EXPECT_EQ(runs, std::vector<std::string>{c.run});
      EXPECT_TRUE(msg.log().empty());
    } else {
      EXPECT_TRUE(runs.empty());
      ASSERT_EQ(msg.log().size(), 1u);
      EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
    }
    EXPECT_TRUE(f.isVisible());  // open for another number
    f.close();
  }

  // Email and Make PDF: the mail first, then the same file again and its preview.
  y.settings({{"prnstyle", value("1")}});
  {
    // With both boxes ticked the PDF is made twice under one name: once for the mail to carry and
    // once for Make PDF, followed by the preview.
    auto& f = open("L", 5, false);
    f.ui().email->setChecked(true);
    f.ui().pdf->setChecked(true);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    // done is not cleared in this test, so these four entries also show that the printer cases
    // above made no PDF, preview or mail.
    EXPECT_EQ(done,
              (std::vector<std::string>{"pdf invret1.pdf", "mail Invoice L-5 Dated 05/04/2024",
                                        "pdf invret1.pdf", "preview Credit Note Print"}));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "ram@example.in");
    // Reads the first PDF back as text, which checks the file itself and not just the document
    // given to the writer; the net appears in figures and in words.
    const std::string pdf = pdf_text(pdfs.at(0));
    EXPECT_NE(pdf.find("1040.00"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Rupees ONE THOUSAND FORTY ONLY"), std::string::npos) << pdf;
  }

  // b_copies proposes "To": each copy with its caption and the remark; 0 prints none.
  table::area& types = y.s->select("invsetup");
  // The record pointer stays on VT, so the replace in the loop changes that sale type. open()
  // locates the same row again, and the form reads the new b_copies from it.
  types.locate([](const table::area& a) { return a.text("sl_code") == "VT"; });
  for (int copies : {2, 0}) {
    SCOPED_TRACE(copies);
    printed.clear();
    types.replace({{"b_copies", value(copies)}});
    auto& f = open("S", 5, false);
    // The proposed "To" is the number of copies: 2 prints copies 1 and 2, and 0 leaves nothing to
    // print.
    EXPECT_EQ(f.ui().prncop1->text(), QString::number(copies));
    press(f, QKC(Qt::AltModifier, Qt::Key_P));
    // An ASSERT, as the loop below reads printed[c] for each copy and must not run past the end.
    ASSERT_EQ(printed.size(), static_cast<size_t>(copies));
    // These are the fst_copy and snd_copy settings of the fixture, in the order the copies are
    // printed.
    const char* captions[] = {"ORIGINAL", "DUPLICATE"};
    for (int c = 0; c < copies; ++c) {
      const std::string text = joined(printed[c]);
      EXPECT_NE(text.find(captions[c]), std::string::npos) << text;
      EXPECT_NE(text.find("\"THIS COPY DOES NOT ENTITLE"), std::string::npos);
    }
    // The form closes after printing even when "To" was 0 and no copy came out, unlike the missing
    // note above, which keeps it open.
    EXPECT_FALSE(f.isVisible());
  }
}

}  // namespace
}  // namespace vemo::testing
