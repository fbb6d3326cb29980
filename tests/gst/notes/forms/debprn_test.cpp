// The purchase-side note print and the note form's tools, driven by keys: the
// routes of Screen with the PDFs read back, the copies of Print, the HSN check,
// the QR picture, and the road from a saved note through Print, the HSN summary,
// the stickers and the voucher print.
#include "gst/notes/forms/debprn.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "base/failure.h"
#include "base/paths.h"
#include "common/names.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/notes/debit_books.h"
#include "gst/notes/forms/debit_tools_forms.h"
#include "gst/notes/forms/gstdnote.h"
#include "masters/itemtools/forms/barcode.h"
#include "masters/names.h"
#include "output/forms/psf.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_debprn.h"
#include "ui_gstdnote.h"

namespace vemo::gst::notes {
namespace {

using QKC = QKeyCombination;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

// Posts debit note 1 and credit note 1, then opens the note form and its tools over them. The
// outputs and the neighbouring forms are replaced by recorders: runs keeps the order of what was
// produced, while pages, mails, vouchers and alerts keep the contents for the checks.
class debprn_test : public vemo::testing::harness {
 protected:
  debprn_test() {
    b.ctx.company.org_code = "ABC";
    // Copied after org_code is set, so the forms see "ABC" too; the QR picture's folder is named
    // by it.
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    ctx.doc.showdet = 1;
    // Drive root and program folder are settings of the whole process, so the destructor has to
    // put them back for the tests that follow.
    base::set_drive_root(b.program);
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The two captions are what the printed copies are told apart by. With barcode at "Y" the
    // sticker button is visible on the note form.
    b.printset({{"fst_copy", "ORIGINAL"}, {"snd_copy", "DUPLICATE"}, {"barcode", "Y"}});
    // locate leaves party 0100 as the current record, and the replace below writes to that record.
    // The address comes back as the mail's recipient.
    b.area("actmst").locate([](const table::area& a) { return a.text("am_code") == "0100"; });
    b.area("actmst").replace({{"am_email", "supplier@example.com"}});
    for (const char* k : {"D", "C"}) {
      purchase_note n = b.make(k, 1, "PSR", {{"0010", "10", "100"}, {"0011", "5", "100"}});
      EXPECT_TRUE(b.post(n));
    }
    // This output does its real work as well as being recorded, because the tests read the text
    // back out of the file. The file name alone is logged, since the folder differs with the test
    // books.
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
    // Records the request to show a file without starting a viewer.
    out.show = [this](const std::string& f) {
      runs.push_back("show:" + std::filesystem::path(f).filename().string());
    };
    table::session& s = *b.s;
    // The outputs are filled in before they are handed over here, so the tools' forms use the
    // recorders above.
    register_debit_tools(prog, s, out);
    prog.forms().add_form(names::gstdnote, [&s](platform::program& p, const long& num) {
      return new gstdnote(p, s, num);
    });
    prog.forms().add_routine(output::names::sendmail,
                             [this](platform::program&, QWidget*, const output::mail_fields& m) {
                               // Stands in for the mail composer: the fields are kept and nothing
                               // is sent.
                               runs.push_back("mail");
                               mails.push_back(m);
                             });
    prog.forms().add_form(output::names::psf,
                          [](platform::program& p, const int& start, int& choice) {
                            // The choice starts at the value the caller passed, so the caller has
                            // a defined value even if the form changes nothing.
                            choice = start;
                            return new output::psf(p, choice);
                          });
    prog.forms().add_form(masters::names::barcode, [&s](platform::program& p) {
      return new masters::itemtools::barcode(p, s);
    });
    prog.forms().add_routine(entry::names::vouprn1,
                             [this](platform::program&, QWidget*,
                                    const entry::names::voucher_key& k) { vouchers.push_back(k); });
    prog.forms().add_routine(common::names::err, [this](platform::program&, QWidget*) {
      // The HSN check leaves its findings as rows of the alert table; they are read at the moment
      // the alert form would have opened.
      b.s->select("alert").scan(
          [&](table::area& a) { alerts.push_back(base::rtrim(a.text("note"))); });
    });
  }
  ~debprn_test() override {
    base::set_drive_root({});
    base::set_program_folder(std::filesystem::current_path());
  }

  // Opens note 1 of the kind given, "D" or "C". The kind in ctx.doc.vr and the purtmp table in
  // that kind's layout are both set up before the form is built, as the form works on them from
  // the start.
  std::unique_ptr<gstdnote> note_form(const char* kind) {
    ctx.doc.vr = kind;
    gst::create_purtmp(
        *b.s, *kind == 'D' ? gst::purchase_layout::debit_note : gst::purchase_layout::credit_note);
    auto f = std::make_unique<gstdnote>(prog, *b.s, 1);
    show(*f);
    return f;
  }
  std::filesystem::path xls(const std::string& name) const { return b.program / "xlsfile" / name; }
  // Space ticks a check box and presses a button, so one helper serves both. The events are
  // processed before returning, so that what the key set off has run when the caller looks.
  static void space(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key_Space);
    QCoreApplication::processEvents();
  }
  // Joins the messages shown since the last call with ";" and clears the log, so a test can
  // compare one step's messages exactly and an empty result means none appeared.
  std::string said() {
    std::string all;
    for (const auto& m : msg.log()) all += (all.empty() ? "" : ";") + m.text;
    msg.clear();
    return all;
  }

  debit_books b{"vemo_debprn"};
  print_outputs out;
  strings runs, alerts;
  std::vector<std::vector<std::string>> pages;
  std::vector<output::mail_fields> mails;
  std::vector<entry::names::voucher_key> vouchers;
};

// True when one of the texts contains the words, so a caption is found even inside a longer
// printed text.
bool has(const std::vector<std::string>& texts, const std::string& what) {
  for (const auto& t : texts)
    if (t.find(what) != std::string::npos) return true;
  return false;
}

TEST_F(debprn_test, screen_alone_previews_the_note) {
  auto f = note_form("D");
  auto* d = new debprn(prog, *b.s, out);
  show(*d);
  EXPECT_EQ(d->windowTitle(), "GST DEBIT NOTE (PURCHASE)");
  EXPECT_EQ(d->ui().heading->text(), "Debit Note Print");
  EXPECT_EQ(d->ui().num->text(), "1");
  EXPECT_FALSE(d->ui().kind->isEnabled());
  EXPECT_FALSE(d->ui().num->isEnabled());
  EXPECT_EQ(d->ui().prncop1->text(), "1");
  // The form has to fit a 1366 wide screen; the larger of hint and minimum is taken because a
  // minimum size can exceed the hint.
  const QSize size = d->sizeHint().expandedTo(d->minimumSize());
  EXPECT_LE(size.width(), 1366);
  EXPECT_LE(size.height(), 728);
  press(*d, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(runs, (strings{"preview"}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(has(pages[0], "ORIGINAL"));
  EXPECT_TRUE(has(pages[0], "RICE"));
  EXPECT_FALSE(d->isVisible());
  // Printing must leave purtmp alone, since the note form behind is still showing these two lines.
  EXPECT_EQ(b.s->select("purtmp").reccount(), 2u);  // the form's lines as they were
}

// With both boxes ticked the PDF is made once, attached to the mail and not shown: there is no
// "show:" entry, unlike the run with the PDF box alone.
TEST_F(debprn_test, pdf_and_mail_together_give_one_pdf_unshown_and_the_composer) {
  auto f = note_form("D");
  auto* d = new debprn(prog, *b.s, out);
  show(*d);
  d->ui().pdf->setChecked(true);
  d->ui().email->setChecked(true);
  press(*d, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(runs, (strings{"pdf:PDN NO D-1.pdf", "mail"}));
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].to, "supplier@example.com");
  // The attachment is the full path, the same file that is read back below.
  EXPECT_EQ(mails[0].attachments, xls("PDN NO D-1.pdf").string());
  EXPECT_EQ(mails[0].subject, "DN NO D-1 Dated 10/10/2025");
  EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
  const std::string text = vemo::testing::pdf_text(xls("PDN NO D-1.pdf"));
  EXPECT_NE(text.find("DEBIT NOTE (PURCHASE)"), std::string::npos) << text;
  EXPECT_NE(text.find("NET AMOUNT"), std::string::npos) << text;
  EXPECT_NE(text.find("ORIGINAL"), std::string::npos) << text;
}

// The file name starts with "PDN NO" for both kinds and the letter before the number tells them
// apart: D-1 and C-1. The title inside the PDF does follow the kind.
TEST_F(debprn_test, a_credit_note_keeps_the_debit_notes_file_name) {
  auto f = note_form("C");
  auto* d = new debprn(prog, *b.s, out);
  show(*d);
  EXPECT_EQ(d->windowTitle(), "GST CREDIT NOTE (PURCHASE)");
  EXPECT_EQ(d->ui().heading->text(), "CREDIT NOTE PRINT");
  d->ui().pdf->setChecked(true);
  press(*d, QKC(Qt::AltModifier, Qt::Key_S));
  EXPECT_EQ(runs, (strings{"pdf:PDN NO C-1.pdf", "show:PDN NO C-1.pdf"}));
  const std::string text = vemo::testing::pdf_text(xls("PDN NO C-1.pdf"));
  EXPECT_NE(text.find("CREDIT NOTE (PURCHASE)"), std::string::npos) << text;
}

// The range runs from the "Copy" box (prncop) to the "To" box (prncop1). Raising "To" to 2 prints
// copies 1 and 2, each as its own document with its own caption.
TEST_F(debprn_test, print_gives_a_caption_per_copy_and_copy_above_to_prints_nothing) {
  auto f = note_form("D");
  auto* d = new debprn(prog, *b.s, out);
  show(*d);
  d->ui().prncop1->setText("2");
  press(*d, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(runs, (strings{"print", "print"}));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(has(pages[0], "ORIGINAL"));
  EXPECT_TRUE(has(pages[1], "DUPLICATE"));
  EXPECT_FALSE(d->isVisible());
  runs.clear();
  auto* e = new debprn(prog, *b.s, out);
  show(*e);
  // Copy 3 with "To" still at 1 is an empty range: nothing is printed, no message is expected, and
  // the form closes.
  e->ui().prncop->setText("3");
  press(*e, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(e->isVisible());
  // Leaving "To" below "Copy" is refused there.
  auto* g = new debprn(prog, *b.s, out);
  show(*g);
  // Here the same kind of empty range, 2 to 1, is met by leaving the "To" box with Enter instead
  // of pressing Alt+P, and that check keeps the cursor in the box.
  g->ui().prncop->setText("2");
  g->ui().prncop1->setFocus();
  msg.answer(runtime::choice::ok);
  QTest::keyClick(g->ui().prncop1, Qt::Key_Return);
  EXPECT_EQ(said(), "Enter Valid Copy ");
  EXPECT_EQ(QApplication::focusWidget(), g->ui().prncop1);
}

TEST_F(debprn_test, the_hsn_check_lists_wrong_codes_and_the_blank_line) {
  table::area& codes = b.area("hsn_sac");
  codes.append({{"hsn_code", "1006"}});
  // Closed again so that the check has to open the code list itself; the tests below then see that
  // it also closes it.
  b.s->close("hsn_sac");
  auto f = note_form("D");
  ASSERT_TRUE(f->ui().chkhsn->isEnabled());
  msg.answer(runtime::choice::ok);
  space(f->ui().chkhsn);
  EXPECT_EQ(said(), "All HSN OK");
  EXPECT_FALSE(b.s->used("hsn_sac"));
  table::area& tmp = b.s->select("purtmp");
  tmp.go_top();
  tmp.skip();
  // The second line's code is changed to one missing from hsn_sac, and a blank line follows it.
  // Both are reported, the blank one with an empty code and no item name.
  tmp.replace({{"id_hsn", "9999"}});
  tmp.append_blank();
  space(f->ui().chkhsn);
  EXPECT_EQ(alerts, (strings{"Wrong HSN : 9999         - OIL", "Wrong HSN :              -"}));
  // The check walks through all lines but has to end on the first one, not at the end of the
  // table.
  EXPECT_EQ(b.s->select("purtmp").recno(), 1u);
  EXPECT_FALSE(b.s->used("hsn_sac"));
}

// Goes through the three outcomes of the QR button: no IRN, picture written, and a failure while
// writing. The last two share one stub, switched by fail.
TEST_F(debprn_test, the_qr_picture_of_the_irn_box) {
  std::vector<std::string> drawn;
  bool fail = false;
  prog.forms().add_routine(names::qrpng, [&](platform::program&, QWidget*, const names::qr_job& j) {
    // Throwing before the file is opened leaves no half-written picture for the checks at the end.
    if (fail) throw base::failure("The QR picture " + j.file.string() + " cannot be written");
    drawn.push_back(j.text + "|" + std::to_string(j.pixels));
    std::ofstream(j.file, std::ios::binary) << j.text;
  });
  auto f = note_form("D");
  const auto png = b.program / "tools" / "QRCODE" / "ABC" / "2025" / "D1.png";
  msg.answer(runtime::choice::ok);
  space(f->ui().qrcode);
  EXPECT_EQ(said(), "E-INVOICE IRN Empty");
  EXPECT_FALSE(std::filesystem::exists(png));
  // The blanks around the IRN are there to be trimmed: the stub receives "IRN-OF-D1", with a size
  // of 150 pixels.
  f->ui().irn->setText(" IRN-OF-D1 ");
  msg.answer(runtime::choice::ok);
  space(f->ui().qrcode);
  EXPECT_EQ(said(), "QR-Code Generated.....");
  EXPECT_EQ(drawn, (strings{"IRN-OF-D1|150"}));
  EXPECT_TRUE(std::filesystem::exists(png));
  // Removed so that the failing run starts without a picture and the folder can be checked for
  // leftovers.
  std::filesystem::remove(png);
  fail = true;
  msg.answer(runtime::choice::ok);
  space(f->ui().qrcode);
  const std::string failed = said();
  EXPECT_NE(failed.find("D1.png cannot be written"), std::string::npos) << failed;
  // A failure must replace the success message, not come in addition to it.
  EXPECT_EQ(failed.find("QR-Code Generated"), std::string::npos) << failed;
  EXPECT_TRUE(std::filesystem::is_empty(png.parent_path()));
}

// Walks one saved note through its tools in a row on the same open form, so a tool that left the
// tables or the form in a bad state would upset the next one.
TEST_F(debprn_test, the_road_from_a_saved_note) {
  auto f = note_form("D");
  auto& u = f->ui();
  // Print, "Make PDF" ticked, Screen.
  bool printed = false;
  // The handler is set before the key is pressed, because the press does not return until the
  // modal form closes. An ASSERT inside it leaves just the lambda, so printed shows afterwards
  // whether the handler got past it.
  vemo::testing::when_modal([&](QWidget* w) {
    auto* d = qobject_cast<debprn*>(w);
    ASSERT_NE(d, nullptr);
    printed = true;
    space(d->ui().pdf);
    EXPECT_TRUE(d->ui().pdf->isChecked());
    press(*d, QKC(Qt::AltModifier, Qt::Key_S));
  });
  press(*f, QKC(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(printed);
  EXPECT_EQ(runs, (strings{"pdf:PDN NO D-1.pdf", "show:PDN NO D-1.pdf"}));
  EXPECT_TRUE(std::filesystem::exists(xls("PDN NO D-1.pdf")));
  // The HSN summary as PDF.
  runs.clear();
  vemo::testing::when_modal([&](QWidget* w) {
    ASSERT_NE(qobject_cast<output::psf*>(w), nullptr);
    press(*w, QKC(Qt::AltModifier, Qt::Key_D));
  });
  // The button opens the choice form, where Alt+D picks the PDF; the file is named pdebsum.pdf
  // whatever the note's number.
  space(u.hsnsum);
  EXPECT_EQ(runs, (strings{"pdf:pdebsum.pdf", "show:pdebsum.pdf"}));
  const std::string text = vemo::testing::pdf_text(xls("pdebsum.pdf"));
  EXPECT_NE(text.find("1006"), std::string::npos) << text;
  // The stickers: one row per line.
  int rows = -1;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* bar = qobject_cast<masters::itemtools::barcode*>(w);
    ASSERT_NE(bar, nullptr);
    // Read while the form is open and before Esc closes it. The start value -1 would remain if the
    // handler never came this far.
    rows = bar->rows().row_total();
    press(*w, Qt::Key_Escape);
  });
  ASSERT_TRUE(u.btnbarcode->isVisible());
  press(*f, QKC(Qt::AltModifier, Qt::Key_B));
  EXPECT_EQ(rows, 2);
  // The voucher print on the note's voucher.
  space(u.prnvou);
  ASSERT_EQ(vouchers.size(), 1u);
  // The expected number and day come from the stored voucher itself, so the test does not depend
  // on how voucher numbers are given out.
  const auto v = debit_voucher(*b.s, "D", 1);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(vouchers[0].type, "DN");
  EXPECT_EQ(vouchers[0].number, v->no);
  EXPECT_EQ(vouchers[0].day, v->day);
}

}  // namespace
}  // namespace vemo::gst::notes
