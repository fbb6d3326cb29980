// The proforma print: the preview, copies 1 to 5 with their captions, the PDF
// read back, and the mail with its subject, also without "Make PDF"; the
// proforma's packing lists by output.
#include "vat/proforma/forms/print3.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/paths.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "output/names.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_print3.h"
#include "vat/proforma/forms/perpack.h"
#include "vat/proforma/perpost.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;

// Fixture of the proforma tests, which call screen() and print() directly instead of sending keys.
// The proforma is stored through perpost(), so the prints read what the real posting writes.
class print3_test : public vemo::testing::harness {
 protected:
  print3_test() {
    y.account("0001", "CASH IN HAND");
    // Only item 0012 gets a record; the second proforma line uses 0099 to stand for an item that
    // is gone.
    y.area("items").append(
        {{"item_code", "0012"}, {"item_desc", "TEA LEAF"}, {"item_unit", "KGS"}});
    // The five copies here become the preset last copy of the form, which is why print() gives
    // five runs without any typing.
    y.area("invsetup")
        .append({{"sl_code", "VT"},
                 {"tax_rt", value(decimal(5))},
                 {"prn_tax", "VAT"},
                 {"b_copies", value(decimal(5))}});
    y.printset({{"fst_copy", "ORIGINAL"},
                {"snd_copy", "DUPLICATE"},
                {"trd_copy", "TRIPLICATE"},
                {"frt_copy", "EXTRA"}});
    // The company's cash account must be the code the proforma is made out to. With no party name
    // on it, the print then says "CASH SALE" and not the account's own name.
    y.ctx.company.org_cc = "0001";
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Proforma 12 of 05/06/2015 to the cash account with no name.
    vat_proforma p;
    p.addmod = 1;
    p.header = {{"IM_VR", value("R")},
                {"IM_NUM", value(decimal(12))},
                {"IM_DATE", value(date(2015, 6, 5))},
                {"IM_CCODE", value("0001")},
                {"IM_SLTYPE", value("VT")},
                {"IM_BC", value("C")}};
    // The totals are set by hand, 200 + 10 = 210, and do not include the 1.50 of the second line.
    // The net amount of 210.00 expected in the PDF is this header figure.
    p.calc.grsamt = p.calc.ttamt = p.calc.txbamt = decimal(200);
    p.calc.tax = decimal(5);
    p.calc.taxamt = decimal(10);
    p.calc.netamt = decimal(210);
    // This work table holds the proforma's lines, so both must be in it before perpost() is
    // called.
    table::area& tmp = gst::create_vat_cursor(*y.s, gst::vat_layout::proforma);
    tmp.append({{"id_icode", "0012"},
                {"id_qty", value(decimal(2))},
                {"id_rate", value(decimal(100))},
                {"id_amt", value(decimal(200))},
                {"id_pklist", "2 CARTONS"}});
    // Item 0099 has no record. The name typed here must not turn up in the packing lists, but its
    // quantity still counts in their total.
    tmp.append({{"id_icode", "0099"},
                {"id_iname", "GONE ITEM"},
                {"id_qty", value(decimal::parse("1.5"))},
                {"id_rate", value(decimal(1))},
                {"id_amt", value(decimal::parse("1.5"))}});
    perpost(*y.s, ctx, p, &tmp);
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
  // The drive root is the only process-wide setting to clear here; the working folder is not
  // changed by this fixture.
  ~print3_test() override { base::set_drive_root({}); }

  static bool holds(const std::vector<std::string>& texts, const std::string& t) {
    for (const auto& x : texts)
      if (x.find(t) != std::string::npos) return true;
    return false;
  }

  gst::testing::sale_year y{"vat_print3"};
  gst::print_outputs out;
  std::vector<std::vector<std::string>> previews, printed;
  std::vector<std::string> pdfs, shown;
  std::vector<output::mail_fields> mails;
};

TEST_F(print3_test, screen_previews_and_print_prints_each_copy_with_its_caption) {
  {
    // The inner block ends the first form's life before the next one is built.
    print3 f(prog, *y.s, out);
    EXPECT_EQ(f.ui().num->text(), "12");  // the proforma saleret stands on
    EXPECT_EQ(f.ui().to->text(), "5");    // the sale type's copies
    f.screen();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(holds(previews[0], "CASH SALE"));
    EXPECT_TRUE(holds(previews[0], "TEA LEAF"));
    EXPECT_TRUE(holds(previews[0], "ORIGINAL"));
  }
  print3 f(prog, *y.s, out);
  f.print();
  ASSERT_EQ(printed.size(), 5u);
  // The fourth caption serves copy 5 as well.
  const char* want[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE", "EXTRA", "EXTRA"};
  for (size_t c = 0; c < 5; ++c) EXPECT_TRUE(holds(printed[c], want[c])) << c;
  // A number not stored.
  print3 g(prog, *y.s, out);
  // Only proforma 12 is stored, so 13 leads to the message, whose answer must be ready before
  // screen() is called.
  g.ui().num->setText("13");
  msg.answer(runtime::choice::ok);
  g.screen();
  EXPECT_EQ(msg.log().back().text, "Number Not Found");
}

TEST_F(print3_test, the_pdf_and_the_mail_also_without_make_pdf) {
  // The path is turned into a host path through the drive root, so this must come after the
  // constructor has set it.
  const std::string file = base::to_host("\\xlsfile\\performa.pdf").string();
  // Both passes tick mail, and the second leaves "Make PDF" off: file, subject and text must be
  // the same either way.
  for (bool make_pdf : {true, false}) {
    SCOPED_TRACE(make_pdf);
    print3 f(prog, *y.s, out);
    f.ui().pdf->setChecked(make_pdf);
    f.ui().email->setChecked(true);
    f.screen();
  }
  ASSERT_EQ(mails.size(), 2u);
  for (const auto& m : mails) {
    EXPECT_EQ(m.subject, "Performa No. 12 Dated 05/06/2015");
    EXPECT_EQ(m.attachments, file);
    EXPECT_EQ(m.text, "Open This file in ADOBE READER");
  }
  // The same file is written twice, so the text read below is that of the pass without "Make PDF".
  // Neither pass may open it for the user.
  EXPECT_EQ(pdfs, (std::vector<std::string>{file, file}));
  EXPECT_TRUE(shown.empty());
  const std::string text = vemo::testing::pdf_text(file);
  for (const char* t : {"PERFORMA INVOICE", "CASH SALE", "Performa No. : 12", "TEA LEAF",
                        "NET AMOUNT", "210.00", "SHREE STORES"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

TEST_F(print3_test, the_packing_lists_by_output) {
  const std::string file = base::to_host("\\xlsfile\\packpro.pdf").string();
  std::string chosen;
  int asked = 0;
  // Stands in for the output chooser: it counts its calls and puts the case's letter where
  // per_packing() looks for the choice. It captures by reference, so chosen has to be set before
  // each call.
  prog.forms().add_routine(gst::names::prnpdf, [&](platform::program& p, QWidget*) {
    ++asked;
    p.ctx().output.psf = chosen;
  });
  // The last row has "C", which prints nothing in the first row, and still expects a preview:
  // called from the list, per_packing() must not consult the choice at all.
  const struct {
    const char* name;
    const char* psf;
    bool from_list, on_proforma;
    size_t previews, pdfs, printed;
  } cases[] = {
      {"Close: nothing", "C", false, true, 0, 0, 0},
      {"Screen: previewed", "S", false, true, 1, 0, 0},
      {"PDF: written and shown", "D", false, true, 0, 1, 0},
      {"Print: to the printer", "P", false, true, 0, 0, 1},
      {"the empty page: nothing after the chooser", "S", false, false, 0, 0, 0},
      {"the list's: previewed without the chooser", "C", true, true, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    previews.clear();
    pdfs.clear();
    printed.clear();
    shown.clear();
    asked = 0;
    chosen = c.psf;
    table::area& sr = y.area("saleret");
    sr.go_top();
    // With a single proforma stored, one skip from the top goes past the last record, which makes
    // the empty page.
    if (!c.on_proforma) sr.skip();
    per_packing(prog, nullptr, *y.s, out, c.from_list);
    // The empty page also expects one call, so the chooser comes before the check for a proforma.
    EXPECT_EQ(asked, c.from_list ? 0 : 1);
    EXPECT_EQ(previews.size(), c.previews);
    EXPECT_EQ(pdfs.size(), c.pdfs);
    EXPECT_EQ(printed.size(), c.printed);
    // Each case fills at most one of the outputs, so the texts are taken from whichever one it was
    // and the checks below serve them all.
    std::vector<std::string> texts = !previews.empty()  ? previews[0]
                                     : !printed.empty() ? printed[0]
                                                        : std::vector<std::string>{};
    if (!pdfs.empty()) {
      EXPECT_EQ(pdfs[0], file);
      EXPECT_EQ(shown, std::vector<std::string>{file});
      texts = {vemo::testing::pdf_text(file)};
    }
    // Close and the empty page end here, as they leave nothing to read.
    if (texts.empty()) continue;
    // The cash party's name, the lines (an item gone leaves no name), the total.
    const std::vector<const char*> want =
        c.from_list
            ? std::vector<const char*>{"PACKING LIST", "CASH SALE", "TEA LEAF", "3.500"}
            : std::vector<const char*>{"PACKING LIST", "Performa No. 12", "CASH SALE", "TEA LEAF",
                                       "2 CARTONS",    "1.500",           "3.500"};
    // The total of 3.500 is 2 + 1.5, so the line of the missing item is counted although its name
    // is not printed.
    for (const char* w : want) EXPECT_TRUE(holds(texts, w)) << w;
    EXPECT_FALSE(holds(texts, "GONE ITEM"));
  }
}

}  // namespace
}  // namespace vemo::vat
