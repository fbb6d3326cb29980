// The note print dialog driven by keys: the routes of Screen and their order,
// the PDFs read back, the mail and WhatsApp values, the copies of Print.
#include "support/template_cache.h"
#include "gst/notes/forms/crprint.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "gst/notes/header.h"
#include "gst/notes/note_books.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "table/alter.h"
#include "ui_crprint.h"

namespace vemo::gst::notes {
namespace {

using QKC = QKeyCombination;
using strings = std::vector<std::string>;
using testing::note_books;

// The outputs and the mail and WhatsApp routines are replaced by recorders that add a word to
// runs, so a test can compare the order of the steps as one list.
class crprint_test : public vemo::testing::harness {
 protected:
  crprint_test() {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.vr = "C";
    // The drive root is set for the whole process; the destructor clears it so that later tests do
    // not inherit this folder.
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    b.printset({{"fst_copy", "ORIGINAL"}, {"snd_copy", "DUPLICATE"}, {"lgrbal", "Y"}});
    // Replace writes to the current record, so the party must be located first. The mail and
    // WhatsApp tests expect this address and number.
    b.area("actmst").locate([](const table::area& a) { return a.text("am_code") == "0100"; });
    b.area("actmst").replace({{"am_email", "abc@example.com"}, {"am_mobile", "98765 43210"}});
    // Credit and debit notes are numbered separately, so both are number 1.
    for (const char* k : {"C", "D"}) {
      sale_note n = b.make(k, 1, "NTX", {{"0010", "10", "500", "18", "90"}});
      b.post(n);
    }
    // PDFs are really written, because tests read them back; preview, print and show only record,
    // and the first two keep the text of the page.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      runs.push_back("pdf:" + std::filesystem::path(f).filename().string());
    };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      runs.push_back("preview");
      pages.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document& d, bool) {
      runs.push_back("print");
      pages.push_back(d.texts(0));
    };
    out.show = [this](const std::string& f) {
      runs.push_back("show:" + std::filesystem::path(f).filename().string());
    };
    prog.forms().add_routine(output::names::sendmail,
                             [this](platform::program&, QWidget*, const output::mail_fields& m) {
                               runs.push_back("mail");
                               mails.push_back(m);
                             });
    prog.forms().add_routine(
        output::names::whatsapp,
        [this](platform::program&, QWidget*, const output::notices::whatsapp_job& j) {
          // The word is recorded before the real preparation runs, so the PDF it makes comes after
          // it in runs. When no target is returned, as without a token, targets stays empty.
          runs.push_back("whatsapp");
          const auto t = output::notices::prepare_whatsapp(*b.s, msg, cred, j);
          if (t) targets.push_back(t->tomob + "|" + t->flnm);
        });
  }
  ~crprint_test() override { base::set_drive_root({}); }

  crprint& open(const char* kind) {
    ctx.doc.vr = kind;
    // The dialog takes its number from the current srmst record, so the record is set before the
    // dialog is made.
    b.s->select("srmst").go(find_note(*b.s, kind, 1));
    auto* f = new crprint(prog, *b.s, out);
    show(*f);
    return *f;
  }
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    // The pdftotext program must be installed. If it cannot start, the result is empty and the
    // text checks fail.
    p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }
  std::string xls(const std::string& name) { return (b.program / "xlsfile" / name).string(); }
  void enable_whatsapp(const std::string& token) {
    // One test calls this twice, and copy_file fails when the target already exists, so the table
    // is copied only the first time.
    if (!b.s->exists("stamp"))
      std::filesystem::copy_file(vemo::testing::top_template() / "stamp.dbf", b.year / "stamp.dbf");
    const auto local = b.program / "drive";
    std::filesystem::create_directories(local);
    // The folder is given relative to the drive root, which is the program folder here, so it is
    // the directory created just above. An empty token leaves WhatsApp not enabled.
    output::notices::write_whatsapp(*b.s, cred, {token, "\\drive", "", "", ""});
  }

  note_books b{"vemo_crprint"};
  // Members are built in the order declared, so this must stay below b, whose folder it opens.
  platform::credentials cred = platform::credentials::open(b.program);
  print_outputs out;
  strings runs, targets;
  std::vector<std::vector<std::string>> pages;
  std::vector<output::mail_fields> mails;
};

// With no box ticked, Alt+S goes straight to the preview, writes no PDF and closes the dialog.
TEST_F(crprint_test, screen_alone_previews_the_note) {
  auto& f = open("C");
  EXPECT_EQ(f.windowTitle(), "GST Credit Note Print");
  EXPECT_EQ(f.ui().num->text(), "1");
  EXPECT_FALSE(f.ui().kind->isEnabled());
  EXPECT_LE(f.sizeHint().width(), 1366);
  EXPECT_LE(f.sizeHint().height(), 728);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(runs, (strings{"preview"}));
  bool copy = false;
  for (const auto& t : pages.at(0)) copy = copy || t.find("ORIGINAL") != std::string::npos;
  EXPECT_TRUE(copy);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(crprint_test, mail_pdf_and_whatsapp_run_in_that_order) {
  enable_whatsapp("tok");
  auto& f = open("C");
  for (QCheckBox* c : {f.ui().pdf, f.ui().email, f.ui().whatsapp}) c->setChecked(true);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  // The mail makes its own PDF first, and the PDF route writes the same file again before showing
  // it. WhatsApp comes last and uses a name that also carries the party.
  EXPECT_EQ(runs, (strings{"pdf:CDNOTE-C1.pdf", "mail", "pdf:CDNOTE-C1.pdf", "show:CDNOTE-C1.pdf",
                           "whatsapp", "pdf:CDNOTE-C1-ABCTRADERS.pdf"}));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "abc@example.com");
  EXPECT_EQ(mails[0].attachments, xls("CDNOTE-C1.pdf"));
  EXPECT_EQ(mails[0].subject, "Invoice C-1 Dated 10/06/2024");
  EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
  EXPECT_EQ(targets, (strings{"98765 43210|CDNOTE-C1-ABCTRADERS.pdf"}));
  EXPECT_TRUE(std::filesystem::exists(b.program / "drive" / "CDNOTE-C1-ABCTRADERS.pdf"));
  // The tax of 90 is printed as halves, hence 45.00 for SGST beside the net of 590.00.
  const std::string text = pdftotext(xls("CDNOTE-C1.pdf"));
  for (const char* s : {"CREDIT NOTE", "ABC TRADERS", "RICE", "NET AMOUNT", "590.00",
                        "SGST AMT :", "45.00", "ORIGINAL"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_TRUE(f.isVisible());  // WhatsApp leaves the dialog open
}

TEST_F(crprint_test, whatsapp_without_token_says_so_and_stays_open) {
  enable_whatsapp("");
  auto& f = open("D");
  EXPECT_EQ(f.windowTitle(), "GST Debit Note Print");
  f.ui().whatsapp->setChecked(true);
  // The answer is prepared before the key press, because the message comes up while the key is
  // being handled.
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(msg.log().back().text, output::notices::not_enabled);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(targets.empty());
  // The token is read at each press, so the same open dialog succeeds once it has been set.
  enable_whatsapp("tok");
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(targets, (strings{"98765 43210|DNOTE-D1-ABCTRADERS.pdf"}));
  EXPECT_NE(pdftotext(xls("DNOTE-D1-ABCTRADERS.pdf")).find("DEBIT NOTE"), std::string::npos);
}

TEST_F(crprint_test, print_copies_and_refusals) {
  auto& f = open("C");
  // A missing number says so and stays open; an empty one does nothing.
  f.ui().num->setText("99");
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
  EXPECT_TRUE(f.isVisible());
  f.ui().num->setText("");
  // The log length is kept so that the silent case can be told from one that repeats the message.
  const size_t said = msg.log().size();
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(msg.log().size(), said);
  f.ui().num->setText("1");
  // Raising the upper copy number to 2 prints copies 1 and 2, each under its own title from the
  // print setup.
  f.ui().prncop1->setText("2");
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(pages.size(), 2u);
  auto holds = [](const std::vector<std::string>& p, const char* w) {
    for (const auto& t : p)
      if (t.find(w) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(holds(pages[0], "ORIGINAL"));
  EXPECT_TRUE(holds(pages[1], "DUPLICATE"));
  EXPECT_FALSE(f.isVisible());
}

// A range from 3 to 2 holds no copy. It is not refused with a message: the dialog closes as after
// a normal print.
TEST_F(crprint_test, copy_above_to_prints_nothing) {
  auto& f = open("C");
  f.ui().prncop->setText("3");
  f.ui().prncop1->setText("2");
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(pages.empty());
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace vemo::gst::notes
