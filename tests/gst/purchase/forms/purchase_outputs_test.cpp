// The purchase list, its credit-days report, the purchase print and the entry
// form's tools as forms: captions, the not-posted popup, the item toggle, the
// party listing, the PDFs read back, the copies and the mail's values.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../list_books.h"
#include "base/paths.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/purchase/forms/gpurlist.h"
#include "gst/purchase/forms/purchase_print_forms.h"
#include "gst/purchase/forms/register_purchase.h"
#include "masters/names.h"
#include "output/names.h"
#include "platform/credentials.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_crdays.h"
#include "ui_gprintp2.h"
#include "ui_gpurlist.h"

namespace vemo::gst::purchase {
namespace {

using base::date;
using base::decimal;
using table::area;
using table::value;

// Runs the forms on the tables of list_books and swaps the outputs for recorders, so a test can
// count and read what was previewed, printed, shown or mailed. Only the PDF output still writes a
// real file.
class purchase_outputs_test : public testing::harness {
 protected:
  purchase_outputs_test() : harness("vemo_purout") {
    ctx = books.ctx;
    // The drive root decides where the forms write; xls() builds the same path below
    // books.program. It outlives the fixture, which is why the destructor clears it.
    base::set_drive_root(books.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The path is recorded after the file is written, so a test can open pdfs.back() at once.
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    // One entry per preview, with the texts of all its pages joined, so the size of previews
    // counts calls and not pages.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      std::string all;
      for (size_t p = 0; p < d.pages.size(); ++p)
        for (const auto& t : d.texts(p)) all += t + "\n";
      previews.push_back(all);
    };
    // One entry per printed document, holding the texts of its first page only.
    out.print = [this](const platform::report_document& d, bool) {
      std::string all;
      for (const auto& t : d.texts(0)) all += t + "\n";
      printed.push_back(all);
    };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
    // The report date is fixed at 11/07/2024, so the default date and the day counts do not change
    // with the day of the run.
    prog.forms().add_form(names::crdays, [this](platform::program& p) {
      return new crdays(p, *s, out, date(2024, 7, 11));
    });
  }
  ~purchase_outputs_test() override { base::set_drive_root({}); }

  std::string xls(const std::string& name) const {
    return (books.program / "xlsfile" / name).string();
  }
  static bool holds(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
  }
  // Three purchases of the year, C3 without its voucher.
  void three() {
    // The amounts add up to 630.00. B2 alone has a last date, 05/09/2024, which the list shows as
    // its ITC claim.
    books.add(*s, {1, date(2024, 5, 1), "A1", "0100", "G", "105.00"});
    books.add(*s,
              {2, date(2024, 6, 1), "B2", "0200", "G", "210.00", true, "B", {}, date(2024, 9, 5)});
    books.add(*s, {3, date(2024, 7, 1), "C3", "0200", "G", "315.00", false});
    // The only item line, and it belongs to A1: 2 at 50 is 100. The item detail and the HSN
    // summary draw on it.
    books.add_line(*s, {1, date(2024, 5, 1), "A1"}, {"0010", "2", "50", "100"});
  }

  // Declared before the session, which is made from it: members are built in this order and
  // destroyed in reverse, so the session goes first.
  testing::list_books books{"vemo_purout_books"};
  std::unique_ptr<table::session> s = books.session();
  print_outputs out;
  std::vector<std::string> pdfs, previews, printed, shown;
  std::vector<output::mail_fields> mails;
};

// Opening: the period of the kind, the full listing newest first with its
// totals, the not-posted popup (Esc keeps the list), the ITC legend.
TEST_F(purchase_outputs_test, list_opens_with_the_full_listing_and_the_popup) {
  three();
  std::vector<QString> popup;
  // Set before the list is shown, because the popup is modal and needs someone to read and close
  // it.
  testing::when_modal([&](QWidget* w) {
    auto* pop = qobject_cast<platform::choice_list*>(w);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->windowTitle(), "Not Post in Accounts Books");
    for (int i = 0; i < pop->list()->count(); ++i) popup.push_back(pop->list()->item(i)->text());
    QTest::keyClick(pop->list(), Qt::Key_Escape);
  });
  auto* f = new gpurlist(prog, *s, out);
  show(*f);
  // The popup may come only when events are processed, so the loop runs them until the callback
  // has read its rows, at most 100 rounds.
  for (int i = 0; i < 100 && popup.empty(); ++i) QCoreApplication::processEvents();
  auto& u = f->ui();
  ASSERT_EQ(popup.size(), 1u);
  EXPECT_TRUE(popup[0].startsWith("C3              |01/07/2024|OTHER MILLS"))
      << popup[0].toStdString();
  EXPECT_EQ(f->windowTitle(), "GST PURCHASE LIST");
  EXPECT_EQ(u.heading->text(), "Purchase List");
  EXPECT_FALSE(u.legend->isHidden());
  // The period runs from the date of the first purchase, A1, to that of the last, C3.
  EXPECT_EQ(u.from->text(), "01/05/2024");
  EXPECT_EQ(u.to->text(), "01/07/2024");
  EXPECT_EQ(u.tdocs->text(), "3");
  EXPECT_EQ(u.tnet->text(), "630.00");
  EXPECT_EQ(u.tagst->text(), "0.30");
  auto* m = u.grid->model();
  EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), "PARTY NAME ");
  EXPECT_EQ(m->index(0, 4).data().toString().trimmed(), "C3");
  // The ITC row on purple but its Doc.No.; the cursor only in Net Amount.
  EXPECT_TRUE(m->index(1, 4).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(m->index(0, 4).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(u.grid->currentIndex().column(), 13);
  // Whatever column is chosen, the cursor goes back to column 13 but keeps the new row, so the
  // notice is now that of B2.
  u.grid->setCurrentIndex(m->index(1, 2));
  EXPECT_EQ(u.grid->currentIndex().column(), 13);
  EXPECT_EQ(u.notice->text(), "ITC CLAIM OF THIS INVOICE 05/09/2024");

  // The item toggle reruns the full listing without the popup.
  u.detail->click();
  EXPECT_EQ(u.detail->text(), "Off ITEM DETAIL");
  EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(),
            "PARTY NAME              QTY          RATE");
  // Three purchases and the one item line make 4 rows. The item row is not counted as a document,
  // and it comes last because A1 is the oldest and its item follows it.
  EXPECT_EQ(m->rowCount(), 4);
  EXPECT_EQ(u.tdocs->text(), "3");
  EXPECT_TRUE(u.grid->model()->index(3, 6).data().toString().startsWith("RICE"));
  delete f;
}

// "Print List" after a party listing asks the party before and after printing,
// prints oldest first, and writes purlist.pdf; the list then stays on screen.
TEST_F(purchase_outputs_test, print_list_as_pdf_after_a_party_listing) {
  three();
  // Number 4 is dated between numbers 2 and 3, so a listing by date (B2, D4, C3) differs from one
  // by number (B2, C3, D4).
  books.add(*s, {4, date(2024, 6, 15), "D4", "0200", "G", "50.00"});
  int asked = 0;
  // Stands in for the account picker: it counts the calls and leaves actmst on party 0200, which
  // the list then takes as the choice.
  prog.forms().add_routine(
      common::names::actlst, [&](platform::program&, QWidget*, const std::string&) {
        ++asked;
        area& act = s->select("actmst");
        act.locate([](const area& a) { return base::alltrim(a.get("am_code").text()) == "0200"; });
      });
  auto* f = new gpurlist(prog, *s, out);
  auto& u = f->ui();
  u.btnparty->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(u.tdocs->text(), "3");
  u.chkpdf->setChecked(true);
  u.btnlist->click();
  // One call from the party button, one before printing and one after.
  EXPECT_EQ(asked, 3);
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0], xls("purlist.pdf"));
  const std::string text = testing::pdf_text(pdfs[0]);
  EXPECT_TRUE(holds(text, "Purchase List From 01/05/2024 To 01/07/2024")) << text;
  const size_t b2 = text.find("B2"), d4 = text.find("D4"), c3 = text.find("C3");
  EXPECT_TRUE(b2 < d4 && d4 < c3) << text;
  EXPECT_FALSE(holds(text, "A1"));
  EXPECT_EQ(previews.size(), 1u);
  // The period is still the full one, from A1 to C3, although the printed party has nothing before
  // 1 June.
  EXPECT_EQ(ctx.doc.fdt, date(2024, 5, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 7, 1));
  EXPECT_EQ(u.grid->model()->index(0, 4).data().toString().trimmed(), "C3");  // newest first again
  delete f;
}

// The order list: its captions, no legend, no popup, no posted marks.
TEST_F(purchase_outputs_test, order_list_captions) {
  // The kind must be set before the form is built, since the captions and the rows are checked
  // straight after the constructor.
  ctx.doc.vr = "O";
  // The order has no voucher either, yet not_posted stays empty: orders are not checked for
  // posting.
  books.add(*s, {9, date(2024, 5, 1), "PO9", "0100", "O", "10", false});
  auto* f = new gpurlist(prog, *s, out);
  EXPECT_EQ(f->windowTitle(), "PURCHASE ORDER LIST");
  EXPECT_EQ(f->ui().heading->text(), "Purchase Order List");
  EXPECT_TRUE(f->ui().legend->isHidden());
  EXPECT_TRUE(f->result().not_posted.empty());
  EXPECT_EQ(f->ui().tdocs->text(), "1");
  delete f;
}

// "Day Wise List": an empty date refused, then the report by the bill date as PDF,
// and as a workbook; "Close" gives the list its rows back.
TEST_F(purchase_outputs_test, credit_days_report) {
  // The two dates give different ages on 11/07/2024: 20 days from the bill date, 21 June, but 10
  // from the entry date, 1 July.
  books.add(*s, {1, date(2024, 7, 1), "X1", "0100", "G", "100", true, "B", date(2024, 6, 21)});
  books.add(*s, {2, date(2024, 7, 2), "CASH", "0100", "G", "100", true, "C"});
  auto* list = new gpurlist(prog, *s, out);
  std::string report;
  testing::when_modal([&](QWidget* w) {
    auto* c = qobject_cast<crdays*>(w);
    ASSERT_TRUE(c);
    auto& u = c->ui();
    EXPECT_EQ(u.date->text(), "11/07/2024");
    EXPECT_TRUE(u.feeding->isChecked());
    u.date->clear();
    // Called directly with the date empty. It must end in the alert and write nothing, which the
    // later count of one PDF confirms.
    c->view();
    EXPECT_EQ(msg.alerts().back(), "Enter Date....");
    u.date->setText("11/07/2024");
    u.billdate->setChecked(true);
    u.pdf->setChecked(true);
    u.btnview->click();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(pdfs[0], xls("crdays.pdf"));
    report = testing::pdf_text(pdfs[0]);
    u.excel->setChecked(true);
    u.btnview->click();
    EXPECT_TRUE(std::filesystem::exists(xls("crdays.xlsx")));
    // One preview for the PDF and one for the workbook; the refused call added none.
    EXPECT_EQ(previews.size(), 2u);
    u.btnclose->click();
  });
  // Blocks until the callback has clicked Close, so the report text is complete when it is checked
  // below.
  list->ui().btnday->click();
  EXPECT_TRUE(holds(report, "Credit Day Wise List as on 11/07/2024") &&
              holds(report, "(With Bill Date)"))
      << report;
  EXPECT_TRUE(holds(report, "X1")) << report;
  EXPECT_FALSE(holds(report, "CASH")) << report;
  EXPECT_TRUE(holds(report, "-10")) << report;
  // Both purchases are in the list again, including CASH, which the report left out.
  EXPECT_EQ(s->select("salelst").count_visible(), 2u);
  delete list;
}

// Adds one purchase to print: its header in purmst and a single line, 3 at 333 = 999.00 with 5%
// tax, in purtmp.
class purchase_print_form_test : public purchase_outputs_test {
 protected:
  purchase_print_form_test() {
    books.make("purmst");  // empty again
    books.rows(*s, "purmst",
               {{{"im_vr", value("G")},
                 {"im_pno", value(5)},
                 {"im_date", value(date(2024, 6, 7))},
                 {"im_pbdt", value(date(2024, 6, 5))},
                 {"im_bno", value("SB/99")},
                 {"im_ccode", value("0100")},
                 {"im_grs_amt", value(decimal::parse("999.00"))},
                 {"im_disc1", value(decimal::parse("2.5"))},
                 {"im_dis1amt", value(decimal::parse("24.98"))},
                 {"im_dis2amt", value(decimal::parse("4.00"))},
                 {"im_net_amt", value(decimal::parse("1018.00"))}}});
    // The print form works on the current purchase, so purmst must stand on its only row before a
    // form is opened.
    data::open(*s, "purmst").go_top();
    area& tmp = create_purtmp(*s, purchase_layout::purchase);
    tmp.append({{"id_iname", value("RICE")},
                {"id_qty", value(decimal(3))},
                {"id_rate", value(decimal(333))},
                {"id_amt", value(decimal::parse("999.00"))},
                {"id_ptax", value(decimal(5))}});
  }
  // The form is made with new and nothing here deletes it; each caller ends with delete on the
  // address of the reference.
  gprintp2& open() {
    auto* f = new gprintp2(prog, *s, out);
    show(*f);
    return *f;
  }
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
};

// Copies 1-3, 2-5 and 4-4 with their captions; "LESS DISCOUNT" on paper.
TEST_F(purchase_print_form_test, copies_with_their_captions) {
  struct tcase {
    const char *copy, *to;
    std::vector<std::string> captions;
  };
  for (const tcase& t :
       std::vector<tcase>{{"1", "3", {"ORIGINAL COPY", "SECOND COPY", "THIRD COPY"}},
                          {"2", "5", {"SECOND COPY", "THIRD COPY", "THIRD COPY", "THIRD COPY"}},
                          {"4", "4", {""}}}) {
    printed.clear();
    gprintp2& f = open();
    EXPECT_EQ(f.ui().bno->text(), "SB/99");
    type(f.ui().copy, t.copy);
    type(f.ui().to, t.to);
    f.ui().print->click();
    ASSERT_EQ(printed.size(), t.captions.size()) << t.copy;
    for (size_t i = 0; i < printed.size(); ++i) {
      // Checks all three captions on each sheet: the expected one must be there and the other two
      // must not. The empty caption of copy 4 matches none of them.
      for (const char* c : {"ORIGINAL COPY", "SECOND COPY", "THIRD COPY"})
        EXPECT_EQ(holds(printed[i], c), t.captions[i] == c) << t.copy << " " << i;
      EXPECT_TRUE(holds(printed[i], "LESS DISCOUNT")) << printed[i];
    }
    delete &f;
  }
}

// "To" below "Copy" refused; "Copy" raised above an accepted "To": Print prints
// nothing, Screen takes "Copy" alone.
TEST_F(purchase_print_form_test, copy_above_to) {
  gprintp2& f = open();
  auto& u = f.ui();
  type(u.copy, "3");
  type(u.to, "2");
  // The answer is queued first, because to_left() puts up its message before it returns.
  msg.answer(runtime::choice::ok);
  EXPECT_FALSE(f.to_left());
  EXPECT_EQ(msg.log().back().text, "Enter Valid Copy ");
  type(u.to, "4");
  EXPECT_TRUE(f.to_left());
  type(u.copy, "5");
  u.print->click();
  EXPECT_TRUE(printed.empty());
  type(u.copy, "2");
  u.screen->click();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "SECOND COPY"));
  // On screen the label is the bare DISCOUNT; the LESS in front of it belongs to the printed
  // sheets.
  EXPECT_TRUE(holds(previews[0], "DISCOUNT"));
  EXPECT_FALSE(holds(previews[0], "LESS DISCOUNT"));
  delete &f;
}

// "Make PDF": purchase.pdf (PURCHASE.pdf once gpurprn2 is present) read back with
// the rate row 974.00 / 48.70 and "DISCOUNT"; both boxes: mailed, not previewed.
TEST_F(purchase_print_form_test, pdf_and_mail) {
  gprintp2& f = open();
  auto& u = f.ui();
  u.pdf->setChecked(true);
  u.screen->click();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0], xls("purchase.pdf"));
  const std::string text = testing::pdf_text(pdfs[0]);
  // The taxable value and its tax: 5% of 974.00 is 48.70.
  EXPECT_TRUE(holds(text, "974.00")) << text;
  EXPECT_TRUE(holds(text, "48.70")) << text;
  EXPECT_TRUE(holds(text, "ORIGINAL COPY")) << text;
  EXPECT_TRUE(holds(text, "SUPPLIER CO")) << text;
  EXPECT_TRUE(holds(text, "ONE THOUSAND EIGHTEEN ONLY")) << text;
  EXPECT_EQ(previews.size(), 1u);

  // The PDF box is still ticked from the first run, so both boxes are now on. The count of
  // previews stays at 1 because the mail takes the place of the preview.
  u.email->setChecked(true);
  u.screen->click();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(previews.size(), 1u);
  EXPECT_EQ(mails[0].to, "sup@example.com");
  EXPECT_EQ(mails[0].attachments, xls("purchase.pdf"));
  // The date in the subject is the purchase date, 7 June, not the supplier's bill date of 5 June,
  // and the bill number is padded with blanks.
  EXPECT_EQ(mails[0].subject, "P.VNO SB/99            Dated 07/06/2024");
  EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
  delete &f;

  // The second layout, when present, wins.
  const auto local = books.program / "layouts";
  // This folder takes the place of the installed layouts, so the standard ones are copied next to
  // gpurprn2. The fixture's constructor points back to the source layouts for the next test.
  std::filesystem::create_directories(local);
  for (const char* n : {"gpurprn1.json", "gpurlist.json", "crdays.json", "billsump.json"})
    std::filesystem::copy_file(std::string(VEMO_SOURCE_DIR "/layouts/") + n, local / n);
  std::filesystem::copy_file(VEMO_SOURCE_DIR "/layouts/optional/gpurprn2.json",
                             local / "gpurprn2.json");
  platform::set_installed_layouts(local.string());
  base::set_program_folder(books.program);  // its layouts, not a folder beside the run's
  gprintp2& g = open();
  g.ui().pdf->setChecked(true);
  g.ui().screen->click();
  // Cleared here because the fixture's destructor resets the drive root but not the program
  // folder.
  base::set_program_folder({});
  EXPECT_EQ(pdfs.back(), xls("PURCHASE.pdf"));
  EXPECT_TRUE(holds(testing::pdf_text(pdfs.back()), "Doc.No. 5"));
  delete &g;
}

TEST_F(purchase_print_form_test, order_captions) {
  ctx.doc.vr = "O";
  gprintp2& f = open();
  EXPECT_EQ(f.windowTitle(), "PURCHASE ORDER");
  // The heading ends in a blank, the window title does not.
  EXPECT_EQ(f.ui().heading->text(), "PURCHASE ORDER ");
  EXPECT_EQ(f.ui().lblbno->text(), "ORDER NO");
  delete &f;
}

// The tools by name: the HSN summary as billsump.pdf (choice 2), the heads
// check's "ALL OK", the stickers handed to the sticker form.
TEST_F(purchase_outputs_test, tools_by_name) {
  three();
  const auto key_dir = testing::fresh_folder("vemo_purout_key");
  auto cred = platform::credentials::open(key_dir);
  platform::services sv(*s, cred);
  register_purchase_outputs(prog, sv);
  // Answers the output question with 2, for which the summary is written as a PDF.
  prog.forms().add_routine(output::names::psf,
                           [](platform::program&, QWidget*, const int&) { return 2; });
  uint32_t stickers = 0;
  prog.forms().add_routine(masters::names::barcode, [&](platform::program&, QWidget*) {
    stickers = s->select("barstk").reccount();
  });
  area& pm = data::open(*s, "purmst");
  // The summary is for the current purchase, here A1, the one with an item line.
  pm.go_top();
  prog.forms().open(names::billsump, nullptr);
  // The registration's outputs write the file itself.
  const std::string text = testing::pdf_text(xls("billsump.pdf"));
  EXPECT_TRUE(holds(text, "HSN SUMMARY")) << text;
  EXPECT_TRUE(holds(text, "1006")) << text;
  EXPECT_TRUE(holds(text, "Bill No. A1")) << text;

  msg.answer(runtime::choice::ok);
  prog.forms().open(names::chkothcol, nullptr);
  EXPECT_EQ(msg.log().back().text, "ALL OK");

  area& tmp = create_purtmp(*s, purchase_layout::purchase);
  // A quantity of 2 still gives one record in barstk: the stickers are handed over as one row per
  // line, not one per piece.
  tmp.append({{"id_icode", value("0010")}, {"id_qty", value(decimal(2))}});
  // Makes purmst the current area again after purtmp was created, so the tool starts from the
  // purchase.
  s->select("purmst");
  prog.forms().open(names::purbarcode, nullptr);
  EXPECT_EQ(stickers, 1u);
  std::filesystem::remove_all(key_dir);
}

}  // namespace
}  // namespace vemo::gst::purchase
