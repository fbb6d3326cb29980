// The invoice print form driven by keys: ranges, copies and their captions,
// PDF file names, the F4 path, mail and the style change.
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "../print_year.h"
#include "gst/print/forms/gprint1.h"
#include "gst/print/layouts.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "setup/names.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_gprint1.h"

namespace vemo::testing {
namespace {

using QKC = QKeyCombination;

// Runs the print form against replaced outputs: the callbacks in out record what the form sends
// instead of printing it or showing it on screen, and the mail routine records the fields of each
// mail. PDF files are really written, because tests read their text back. The vectors grow over a
// whole test, so one that prints more than once must clear them between runs to see a single run.
class gprint1_test : public harness {
 protected:
  gprint1_test() : harness("vemo_gprint1") {
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
    // From here on tests change ctx and not y.ctx; pdfscr and the company details are set on it
    // before the form is opened.
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    y.settings({{"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")},
                {"trd_copy", value("TRIPLICATE")},
                {"frt_copy", value("QUADRUPLICATE")}});
    // Number 12 is missing, which gives the range tests their gap; the mail test adds a bill 12 of
    // its own. The net 1180.00 is 1000.00 plus 9 percent twice.
    for (int n : {10, 11, 13, 14}) {
      y.bill(n, {{"im_net_amt", value(dec("1180.00"))}});
      y.gst_line(n, "4", "1000.00", "9");
    }
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document& d, bool) { printed.push_back(d.texts(0)); };
    out.show = [this](const std::string& f) { shown.push_back(f); };
    // Registered before any form is opened, since the form enables its mail box only when this
    // routine is there.
    prog.forms().add_routine(
        output::names::sendmail,
        [this](platform::program&, QWidget*, const output::mail_fields& m) { mails.push_back(m); });
  }
  // The drive root is set through a free function and outlives the fixture, so it is reset here;
  // otherwise the next test would start with this one's folder.
  ~gprint1_test() override { base::set_drive_root({}); }

  // The form on bill `n`, shown.
  gst::gprint1& open(int n) {
    EXPECT_TRUE(gst::go_bill(*y.s, "G", " ", n));
    auto* f = new gst::gprint1(prog, *y.s, out);
    show(*f);
    return *f;
  }
  // Selecting everything first makes the keys replace the value the form filled in. No Return is
  // sent, so the entry is left only when the test moves on or presses a key itself.
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // True when one of the texts contains what as a part, so a number such as G-10 is found inside a
  // longer printed text.
  static bool holds(const std::vector<std::string>& texts, const std::string& what) {
    for (const auto& t : texts)
      if (t.find(what) != std::string::npos) return true;
    return false;
  }
  // Runs the external pdftotext tool; the "-" sends the text to standard output, and the wait ends
  // after 30 seconds at most. If the tool cannot start, the result is empty and checks that look
  // for a word fail.
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }
  // The expected path of an output file. It is built on the same folder that was set as the drive
  // root, so the two have to change together.
  std::string xls(const std::string& name) { return (y.program / "xlsfile" / name).string(); }

  print_year y{"vemo_gprint1_year"};
  gst::print_outputs out;
  std::vector<std::string> pdfs, shown;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<output::mail_fields> mails;
};

TEST_F(gprint1_test, a_range_with_a_missing_bill_says_so_once_and_prints_the_others) {
  auto& f = open(10);
  type(f.ui().bno1, "14");
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  // The range 10 to 14 holds five numbers and four bills. The gap at 12 costs one message and does
  // not stop the run: 13 and 14 still print.
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
  for (const char* n : {"G-10", "G-11", "G-13", "G-14"}) {
    bool found = false;
    for (const auto& page : printed) found = found || holds(page, n);
    EXPECT_TRUE(found) << n;
  }
  EXPECT_FALSE(f.isVisible());
}

TEST_F(gprint1_test, copies_three_to_six_carry_their_captions) {
  auto& f = open(10);
  type(f.ui().prncop, "3");
  type(f.ui().prncop1, "6");
  press(f, QKC(Qt::AltModifier, Qt::Key_P));
  ASSERT_EQ(printed.size(), 4u);
  // One print is made for each copy from 3 to 6. Copies 3 and 4 take the captions set in trd_copy
  // and frt_copy; there is no setting past the fourth, so 5 and 6 both fall back to the same text.
  const char* captions[] = {"TRIPLICATE", "QUADRUPLICATE", "EXTRA COPY", "EXTRA COPY"};
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(holds(printed[i], captions[i])) << i;
}

TEST_F(gprint1_test, a_range_or_copies_the_wrong_way_round_are_refused_on_leaving) {
  auto& f = open(10);
  // The range starts at the opened bill, 10, so an end of 9 is below it. The refusal keeps the
  // focus in the box until the value is put right.
  type(f.ui().bno1, "9");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Invalid Invoice Range");
  EXPECT_TRUE(f.ui().bno1->hasFocus());
  // Equal ends are a valid range of one bill, so the form lets the entry go on to the copies,
  // where 3 to 2 is refused in the same way.
  type(f.ui().bno1, "10");
  type(f.ui().prncop, "3");
  type(f.ui().prncop1, "2");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Enter Valid Copy ");
  EXPECT_TRUE(f.ui().prncop1->hasFocus());
}

TEST_F(gprint1_test, pdf_after_the_question_and_pdf_files_per_copy_for_mail) {
  // The net 2360.00 is 2000.00 plus 9 percent twice; both amounts are looked for in the files
  // further down.
  y.bill(12, {{"im_net_amt", value(dec("2360.00"))}});
  y.gst_line(12, "8", "2000.00", "9");
  {
    auto& f = open(12);
    f.ui().pdf->setChecked(true);
    msg.answer(runtime::choice::yes);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(msg.log().at(0).text, "Are You Sure To Make PDF FIle of INVOICE ");
    EXPECT_EQ(pdfs, std::vector<std::string>{xls("inv-G-12.pdf")});
    EXPECT_EQ(shown, pdfs);
  }
  // Emptied so that the list holds just the mail run's files. It must then stay filled until the
  // loop after this block has read them.
  pdfs.clear();
  {
    auto& f = open(12);
    f.ui().email->setChecked(true);
    // The first copy is left as the form sets it, and copies 1 to 2 give two files. No reply is
    // set up, because mailing asks no question. The names also differ from the single PDF: the
    // copy number is added and the dash after G is dropped.
    type(f.ui().prncop1, "2");
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    EXPECT_EQ(pdfs, (std::vector<std::string>{xls("inv-G12-(1).pdf"), xls("inv-G12-(2).pdf")}));
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, "ram@example.in");
    EXPECT_EQ(mails[0].attachments, pdfs[0] + "," + pdfs[1]);
    EXPECT_EQ(mails[0].subject, "Invoice G-12 Dated 05/04/2024");
    EXPECT_EQ(mails[0].text, "Open This file in ADOBE READER");
  }
  const char* captions[] = {"ORIGINAL", "DUPLICATE"};
  // The files are in copy order, so file 0 must carry the first caption and file 1 the second,
  // while the amounts and the item appear in both.
  for (size_t i = 0; i < pdfs.size(); ++i) {
    const std::string text = pdftotext(pdfs[i]);
    EXPECT_NE(text.find("2000.00"), std::string::npos);
    EXPECT_NE(text.find("2360.00"), std::string::npos) << text;
    EXPECT_NE(text.find("WHEAT"), std::string::npos);
    EXPECT_NE(text.find(captions[i]), std::string::npos);
  }
}

TEST_F(gprint1_test, f4_writes_the_pdf_without_the_question) {
  // The flag has to be set before the form opens, because the PDF box is expected to be ticked
  // already at that point.
  ctx.output.pdfscr = true;
  auto& f = open(11);
  EXPECT_TRUE(f.ui().pdf->isChecked());
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  // No question; the file's path is said.
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, "PDF File : " + xls("inv-G-11.pdf"));
  EXPECT_EQ(pdfs, std::vector<std::string>{xls("inv-G-11.pdf")});
  EXPECT_NE(pdftotext(pdfs[0]).find("1180.00"), std::string::npos);
  // The flag serves one run: the form clears it, so a later print that wants this path must set it
  // again.
  EXPECT_FALSE(ctx.output.pdfscr);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(gprint1_test, the_pdf_numbers_lines_from_one_with_the_whole_hsn_and_headings_that_fit) {
  y.bill(15, {{"im_net_amt", value(dec("236.00"))}});
  y.gst_line(15, "1", "100.00", "9", {{"id_hsn", value("85176290")}});
  y.gst_line(15, "1", "100.00", "9", {{"id_hsn", value("84713010")}});
  ctx.output.pdfscr = true;
  auto& f = open(15);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string text = pdftotext(pdfs[0]);
  for (const char* want : {"85176290", "84713010", "SGST%", "CGST%", "Sr."})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // The serials stand alone on their lines: 1 and 2, no 0.
  std::vector<std::string> lines;
  // Cuts the text at line feeds. A last line without one runs to the end of the text, and at then
  // becomes size + 1, which ends the loop.
  for (size_t at = 0, nl; at < text.size(); at = nl + 1) {
    nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(at, nl - at));
  }
  // Whole lines are compared, since a plain search for 1 would also succeed inside 100.00.
  auto has = [&](const char* l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("1")) << text;
  EXPECT_TRUE(has("2")) << text;
  EXPECT_FALSE(has("0")) << text;
}

// Each heading of the line table, and an eight-digit HSN, fits its column in
// the painted font.
TEST_F(gprint1_test, the_line_headings_and_the_hsn_fit_their_columns) {
  const platform::report_layout l = gst::invoice_layout(VEMO_SOURCE_DIR "/layouts", "gstprn1");
  const platform::text_measure& measure = platform::default_text_measure();
  // An item without a font family or size of its own takes the layout's, so the text is measured
  // with the values that apply to it.
  auto fits = [&](const platform::layout_item& it, const std::string& text) {
    platform::layout_font f = it.font;
    if (f.family.empty()) f.family = l.font.family;
    if (f.size == 0) f.size = l.font.size;
    return measure(text, f) <= it.w;
  };
  for (const auto& it : l.page_header.items) {
    if (it.what == platform::layout_item::kind::text) {
      EXPECT_TRUE(fits(it, it.source)) << it.source;
    }
    // A heading chosen by the bill: each of its texts.
    if (it.what == platform::layout_item::kind::field)
      for (size_t at = it.source.find('\''); at != std::string::npos;) {
        const size_t end = it.source.find('\'', at + 1);
        // An opening quote without a partner ends the scan. Without this, end + 1 would wrap round
        // to 0, and the search would start again at the first quote and never finish.
        if (end == std::string::npos) break;
        const std::string caption = it.source.substr(at + 1, end - at - 1);
        EXPECT_TRUE(fits(it, caption)) << caption;
        // Going on after the closing quote keeps the pairs in step; otherwise the text between two
        // captions would be measured as a caption.
        at = it.source.find('\'', end + 1);
      }
  }
  for (const auto& it : l.detail.items) {
    if (it.source == "ID_HSN") {
      EXPECT_TRUE(fits(it, "85176290"));
    }
  }
}

// An inter-state bill with freight: IGST in the line columns, the ship-to name
// whole, the words of the bill's whole GST and the place of supply; a bill
// supplied within the state prints no place of supply.
TEST_F(gprint1_test, an_inter_state_bill_prints_igst_ship_to_tax_words_and_place_of_supply) {
  ctx.company.org_gstin = "27AAAAA0000A1Z5";
  ctx.company.org_state = "MAHARASHTRA";
  y.s->select("actmst").append({{"am_code", value("P002")},
                                {"am_name", value("BANGALORE ELECTRICALS AND HARDWARE")},
                                {"am_town", value("BANGALORE")},
                                {"am_gstin", value("29BBBBB0000B1Z5")}});
  struct case_t {
    int number;
    const char* pos;
    bool place_printed;
  };
  // Both bills charge IGST and differ only in the place of supply. 29 is not the company's state,
  // so bill 21 prints it; 27 is, so bill 22 does not.
  for (const case_t& c : {case_t{21, "29-KARNATAKA", true}, case_t{22, "27-MAHARASHTRA", false}}) {
    SCOPED_TRACE(c.number);
    // The amounts fit together: 2 x 1374.14 = 2748.28, of which 18 percent is 494.69; freight
    // 500.00 adds 90.00 tax. 2748.28 + 494.69 + 500.00 + 90.00 gives the net 3832.97.
    y.bill(c.number, {{"im_sltype", value("IGS")},
                      {"im_supcd", value("P002")},
                      {"im_pos", value(c.pos)},
                      {"im_igstamt", value(dec("494.69"))},
                      {"im_frtamt", value(dec("500.00"))},
                      {"frt_gstrt", value(dec("18"))},
                      {"frt_gsttax", value(dec("90.00"))},
                      {"im_net_amt", value(dec("3832.97"))}});
    y.line(c.number, {{"id_qty", value(dec("2"))},
                      {"id_rate", value(dec("1374.14"))},
                      {"id_amt", value(dec("2748.28"))},
                      {"id_taxable", value(dec("2748.28"))},
                      {"id_igstrt", value(dec("18"))},
                      {"id_igstamt", value(dec("494.69"))}});
    pdfs.clear();
    // Set on each pass, because the form clears the flag after a run.
    ctx.output.pdfscr = true;
    auto& f = open(c.number);
    press(f, QKC(Qt::AltModifier, Qt::Key_S));
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string text = pdf_text(pdfs[0]);
    std::string item_line, heading;
    for (size_t at = 0, nl; at < text.size(); at = nl + 1) {
      nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      const std::string l = text.substr(at, nl - at);
      if (l.find("WHEAT") != std::string::npos) item_line = l;
      if (l.find("Description") != std::string::npos) heading = l;
    }
    EXPECT_NE(heading.find("IGST%"), std::string::npos) << heading;
    EXPECT_EQ(heading.find("SGST"), std::string::npos) << heading;
    EXPECT_EQ(heading.find("CGST"), std::string::npos) << heading;
    EXPECT_NE(item_line.find("18.00"), std::string::npos) << item_line;
    EXPECT_NE(item_line.find("494.69"), std::string::npos) << item_line;
    // Looked for word by word, so the name may be broken over several lines of its column and
    // still count as whole.
    for (const char* word : {"BANGALORE", "ELECTRICALS", "HARDWARE"})
      EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
    // The words cover the tax on the goods and on the freight, 494.69 + 90.00 = 584.69, not the
    // item line's tax alone.
    EXPECT_NE(text.find("Tax: Rupees FIVE HUNDRED EIGHTY FOUR & PAISE SIXTY NINE"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Place of Supply") != std::string::npos, c.place_printed) << text;
    EXPECT_EQ(text.find("29-KARNATAKA") != std::string::npos, c.place_printed) << text;
  }
}

TEST_F(gprint1_test, the_style_change_is_stored) {
  std::string chosen = "8A";
  // The routine keeps a reference to chosen, so changing the variable changes what the next click
  // returns. It must not be called after this test has ended.
  prog.forms().add_routine(setup::names::prnstyle,
                           [&](platform::program&, QWidget*) { return chosen; });
  auto& f = open(10);
  f.ui().style->click();
  auto& set = y.s->select("printset");
  set.go_top();
  EXPECT_EQ(base::rtrim(set.get("gst_prn").text()), "8A");
  EXPECT_TRUE(f.ui().style->text().endsWith("Current Style is 8A"));
  chosen.clear();  // closed without a choice
  f.ui().style->click();
  set.go_top();
  // An empty answer means no choice was made, and the stored style must survive it.
  EXPECT_EQ(base::rtrim(set.get("gst_prn").text()), "8A");
  // The stored style chooses the layout.
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  // With no output box ticked, Alt+S makes one preview.
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "WHEAT"));
}

TEST_F(gprint1_test, an_export_bill_writes_the_commercial_then_the_customs_invoice) {
  y.bill(20, {{"im_sltype", value("EXP")}, {"im_net_amt", value(dec("590.40"))}});
  y.line(20, {{"id_taxable", value(dec("500.40"))},
              {"id_amt", value(dec("500.40"))},
              {"id_igstrt", value(dec("18"))}});
  y.s->select("invsetup").locate([](const table::area& a) {
    return base::rtrim(a.get("sl_code").text()) == "EXP";
  });
  auto& f = open(20);
  ASSERT_TRUE(f.ui().exp_inr->isVisible());
  f.ui().exp_inr->setChecked(true);
  f.ui().exp_customs->setChecked(true);
  f.ui().pdf->setChecked(true);
  msg.answer(runtime::choice::yes);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  // Both invoices go to the same path, the commercial one first, so the customs invoice replaces
  // it and is the one that can be read back afterwards.
  EXPECT_EQ(pdfs, (std::vector<std::string>{xls("export.pdf"), xls("export.pdf")}));
  const std::string text = pdftotext(pdfs[1]);
  EXPECT_NE(text.find("CUSTOMS INVOICE"), std::string::npos);
  EXPECT_NE(text.find("500.40"), std::string::npos);
}

TEST_F(gprint1_test, whatsapp_runs_once_per_bill_of_the_range_with_its_own_file) {
  std::vector<std::string> files;
  // The routine below writes into this folder itself, so the folder has to exist first.
  std::filesystem::create_directories(y.program / "xlsfile");
  prog.forms().add_routine(output::names::whatsapp, [&](platform::program&, QWidget*,
                                                        const output::notices::whatsapp_job& j) {
    files.push_back(j.prefix + "|" + j.party);
    j.write_pdf(xls(j.prefix + ".pdf"));
  });
  auto& f = open(10);
  type(f.ui().bno1, "13");
  ASSERT_TRUE(f.ui().whatsapp->isEnabled());
  f.ui().whatsapp->setChecked(true);
  msg.answer(runtime::choice::ok);
  press(f, QKC(Qt::AltModifier, Qt::Key_S));
  // Of the range 10 to 13, bill 12 is missing: three jobs run in bill order, and the gap takes the
  // one reply set up above.
  EXPECT_EQ(files, (std::vector<std::string>{"INV-G10|P001", "INV-G11|P001",
                                             "INV-G13|P001"}));
  // write_pdf is called once for each job and must draw that job's bill. The middle file is read
  // to show that it holds neither the first nor the last bill of the range.
  EXPECT_NE(pdftotext(xls("INV-G11.pdf")).find("G-11"), std::string::npos);
  EXPECT_TRUE(previews.empty());
}

TEST_F(gprint1_test, targets_not_built_leave_their_boxes_off) {
  // The routines are removed before the form opens; a target without one leaves its box visible
  // but disabled, whereas expxls is not shown at all.
  prog.forms().remove(output::names::whatsapp);
  prog.forms().remove(output::names::sendmail);
  auto& f = open(10);
  EXPECT_FALSE(f.ui().email->isEnabled());
  EXPECT_FALSE(f.ui().whatsapp->isEnabled());
  EXPECT_FALSE(f.ui().expxls->isVisible());
}

}  // namespace
}  // namespace vemo::testing
