// The documents printed from the invoice form, read back from their PDFs.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "entry/names.h"
#include "gst/menu/cursors.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/names.h"
#include "gst/sales/sale_year.h"
#include "gst/side/documents.h"
#include "gst/side/forms/hundiltr.h"
#include "gst/side/forms/register_side.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "runtime/scripted_messages.h"
#include "startup/names.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_hundiltr.h"

namespace vemo::gst::side {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::pdf_text;

// Prints the documents of the invoice form and checks the text of the resulting PDFs. The fixture
// gives register_side two outputs: preview writes a PDF named after the title and keeps its text
// in shown, pdf writes to the path asked for and keeps that path in written. Tests store data with
// bill and line, choose the current bill with stand_on, then open a form by name; the HSN tests
// also call hsn_summary and wrong_hsn directly. Both lists grow through a test, so their indexes
// follow the order of printing.
decimal d(const char* s) { return decimal::parse(s); }

class documents : public ::testing::Test {
 protected:
  documents() {
    platform::application::ensure();
    // The layouts are taken from the source tree, so the expected texts depend on the files there.
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Paths such as \xlsfile are looked up under this root. It outlives the fixture, which is why
    // the destructor sets it back.
    base::set_drive_root(y.program);
    y.ctx.company.org_name = "ABC TRADERS";
    // The two outputs capture this and fill the fixture's own lists, and the fixture outlives
    // prog, to which they are registered.
    doc_outputs out;
    // Every document is written to a PDF of its title and read back.
    out.preview = [this](const platform::report_document& doc, const std::string& title) {
      const std::string f = (y.program / (title + ".pdf")).string();
      platform::write_report_pdf(doc, f);
      shown.push_back(pdf_text(f));
    };
    out.pdf = [this](const platform::report_document& doc, const std::string& f) {
      platform::write_report_pdf(doc, f);
      written.push_back(f);
    };
    register_side(prog, *y.s, std::move(out));
    y.account("0100", "LOCAL DEALER", {{"am_town", "LUDHIANA"}, {"am_email", "ld@example.in"}});
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "BLUE PEN"}, {"hsn", "9608"}});
    y.sale_type("GS", "G", "S");
    create_tmpbill(*y.s, sale_layout::tax_invoice, 3);
  }
  ~documents() override {
    vemo::testing::close_top_levels();
    base::set_drive_root({});  // the next test's paths are its own
  }
  // The default amount 1234.50 is the one that the letters are expected to print in figures and in
  // words.
  void bill(long num, const table::changes& more = {}) {
    table::changes c = {
        {"im_ccode", "0100"}, {"im_sltype", "GS"}, {"im_net_amt", value(d("1234.50"))}};
    c.insert(c.end(), more.begin(), more.end());
    y.bill("G", num, date(2024, 8, 5), c);
  }
  // Columns in more are added after the defaults, so a column can occur twice; the packing list
  // test passes its own id_icode this way and counts on the later value.
  void line(long num, const char* hsn, const table::changes& more) {
    table::changes c = {{"id_vr", "G"},
                        {"id_sr", " "},
                        {"id_num", value(static_cast<long long>(num))},
                        {"id_icode", "0012"},
                        {"id_hsn", hsn}};
    c.insert(c.end(), more.begin(), more.end());
    y.area("billdata").append(c);
  }
  // Finds the bill by its number alone, so the bills of one test need different numbers.
  void stand_on(long num) {
    table::area& bm = y.area("billmst");
    bm.locate(
        [num](const table::area& a) { return a.get("im_num").number() == decimal(int(num)); });
  }

  testing::sale_year y{"gst_side_docs"};
  runtime::scripted_messages msg;
  platform::program prog{y.ctx, msg};
  // Left as constructed: the names and amounts expected below come from the bill that billmst
  // stands on.
  sale_bill sb;
  std::vector<std::string> shown, written;
};

TEST_F(documents, hsn_summary_rows_freight_and_shared_cess) {
  bill(1, {{"frt_gstrt", value(d("18"))},
           {"frt_gsttax", value(d("18"))},
           {"im_frtamt", value(d("100"))}});
  // One HSN and rates, two cess rates: one row with the first rate and both amounts.
  line(1, "9608",
       {{"id_qty", value(d("2"))},
        {"id_taxable", value(d("1000"))},
        {"id_agstrt", value(d("1"))},
        {"id_agstamt", value(d("10"))}});
  line(1, "9608",
       {{"id_qty", value(d("3"))},
        {"id_taxable", value(d("500"))},
        {"id_agstrt", value(d("2"))},
        {"id_agstamt", value(d("10"))}});
  line(1, "", {{"id_qty", value(d("1"))}, {"id_taxable", value(d("7.25"))}});  // HSN from the item
  stand_on(1);
  layout_values v;
  // Besides the rows, the call fills v with values for the layout, such as the party name checked
  // below.
  table::area& sum = hsn_summary(*y.s, y.ctx, v);
  struct row {
    std::string hsn, qty, amt, agrt, agamt, sgrt, igrt;
  };
  std::vector<row> rows;
  // normalized drops trailing zeros, so the texts compare equal whatever number of decimals the
  // cursor keeps.
  for (sum.go_top(); !sum.eof(); sum.skip())
    rows.push_back(
        {base::alltrim(sum.get("it_hsn").text()), sum.get("qty").number().normalized().str(),
         sum.get("amt").number().normalized().str(), sum.get("agrt").number().normalized().str(),
         sum.get("agamt").number().normalized().str(), sum.get("sgrt").number().normalized().str(),
         sum.get("igrt").number().normalized().str()});
  ASSERT_EQ(rows.size(), 2u);
  // The line without an HSN takes 9608 from its item and joins the others: 2 + 3 + 1 = 6 pieces
  // and 1000 + 500 + 7.25 = 1507.25. The cess amounts add up to 20, while the rate stays at the
  // first line's 1.
  EXPECT_EQ(rows[0].qty, "6");
  EXPECT_EQ(rows[0].amt, "1507.25");
  EXPECT_EQ(rows[0].agrt, "1");
  EXPECT_EQ(rows[0].agamt, "20");
  // No SGST or IGST on the lines: the freight row has its amount and no rates.
  EXPECT_EQ(rows[1].hsn, "996791");
  // The freight of 100 comes from im_frtamt of the bill, not from a line.
  EXPECT_EQ(rows[1].amt, "100");
  EXPECT_EQ(rows[1].sgrt, "0");
  EXPECT_EQ(rows[1].igrt, "0");
  EXPECT_EQ(base::alltrim(v["AM_NAMES"].text()), "LOCAL DEALER");

  prog.forms().open(names::billsum, nullptr, sb);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("996791"), std::string::npos);
  EXPECT_NE(shown[0].find("1507.25"), std::string::npos);
}

TEST_F(documents, forwarding_letter_in_words_and_form21_without_lines) {
  bill(7);
  stand_on(7);
  prog.forms().open(names::forltr, nullptr, sb);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("LOCAL DEALER"), std::string::npos);
  EXPECT_NE(shown[0].find("1,234.50"), std::string::npos);
  // Put in capitals before the search, so the case used in the letter does not matter.
  EXPECT_NE(base::upper(shown[0]).find("ONE THOUSAND TWO HUNDRED THIRTY FOUR & PAISE FIFTY"),
            std::string::npos)
      << shown[0];

  // FORM-21 over the line cursor: with the detail off it holds no line.
  y.s->find("tmpbill")->zap();
  // The answer must be waiting, as the form asks its question while it opens. The first run has no
  // line and the answer No, and prints no Qty; the second has one line and the answer Yes, and
  // prints SCOOTER.
  msg.answer(runtime::choice::no);
  prog.forms().open(names::form21, nullptr, sb);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].find("FORM-21"), std::string::npos);
  EXPECT_EQ(shown[1].find("Qty"), std::string::npos);
  y.s->find("tmpbill")->append({{"id_iname", "SCOOTER"}, {"id_qty", value(d("1"))}});
  msg.answer(runtime::choice::yes);
  prog.forms().open(names::form21, nullptr, sb);
  EXPECT_NE(shown[2].find("SCOOTER"), std::string::npos);
}

TEST_F(documents, print_voucher_on_the_sale_voucher_or_zero) {
  std::vector<startup::names::voucher_key> opened;
  // Stands in for the voucher print and records the key it is handed, so the test sees which
  // voucher was chosen.
  prog.forms().add_routine(entry::names::vouprn1,
                           [&](platform::program&, QWidget*, const startup::names::voucher_key& k) {
                             opened.push_back(k);
                           });
  bill(3);
  bill(4);
  table::area& vt = y.area("vou_trn");
  // Bill number 33 is stored first on purpose: bill 3 must match its whole number and take voucher
  // 9, not voucher 8 because 33 begins with a 3.
  vt.append({{"vou_type", "SL"},
             {"vou_abc", "G"},
             {"vou_sr", " "},
             {"vou_bno", "33"},
             {"vou_no", value(d("8"))},
             {"vou_date", date(2024, 8, 5)}});
  vt.append({{"vou_type", "SL"},
             {"vou_abc", "G"},
             {"vou_sr", " "},
             {"vou_bno", "3"},
             {"vou_no", value(d("9"))},
             {"vou_date", date(2024, 8, 5)}});
  stand_on(3);
  prog.forms().open(names::prnvou, nullptr, sb);
  stand_on(4);
  prog.forms().open(names::prnvou, nullptr, sb);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].number, 9);
  EXPECT_EQ(opened[0].day, date(2024, 8, 5));
  EXPECT_EQ(opened[0].type, "SL");
  // Bill 4 has no voucher; the print still opens, with number 0 and an empty day.
  EXPECT_EQ(opened[1].number, 0);
  EXPECT_TRUE(opened[1].day.empty());
}

TEST_F(documents, hundi_and_bank_letters_of_a_bill_through_the_bank) {
  bill(5, {{"im_hndyn", "Y"}, {"im_hundi", value(d("77"))}});
  bill(6);
  // Bill 6 has no im_hndyn, so the form opens on a bill that it must refuse.
  stand_on(6);
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<hundiltr*>(w);
    ASSERT_TRUE(f);
    auto& u = f->ui();
    EXPECT_EQ(u.num->text(), "6");  // the bill billmst stands on
    u.hundi->click();
    EXPECT_EQ(msg.alerts().back(), "This Invoice not Thru. Bank ");
    // No bill 9 is stored, which gives the second refusal.
    u.num->setText("9");
    u.bank->click();
    EXPECT_EQ(msg.alerts().back(), "Invoice Not Found");
    u.num->setText("5");
    // Bill 5 is marked Y, so each button prints one letter: the hundi is shown[0], the bank letter
    // shown[1].
    u.hundi->click();
    u.bank->click();
    EXPECT_TRUE(f->isVisible());  // open for the other letter
    u.close->click();
  });
  prog.forms().open(names::hundiltr, nullptr);
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& text : shown) {
    EXPECT_NE(text.find("1,234.50"), std::string::npos) << text;
    EXPECT_NE(text.find("ONE THOUSAND TWO HUNDRED THIRTY FOUR & PAISE FIFTY"), std::string::npos);
  }
  EXPECT_NE(shown[0].find("HUNDI"), std::string::npos);
  EXPECT_NE(shown[1].find("Kindly collect"), std::string::npos);
}

// The packing list of a bill other than export: the bill's lines in tmpbill, the
// output chosen in the print choice, the PDF \xlsfile\packprn.pdf read back.
TEST_F(documents, packing_list_of_the_bills_lines_to_pdf) {
  prog.forms().add_form(names::prnpdf, [](platform::program& p) { return new prnpdf(p); });
  bill(8);
  bill(9);
  // The printed name comes from the item, BLUE PEN, and not from the name kept on the line.
  line(8, "9608", {{"id_iname", "OLD NAME"}, {"id_qty", value(d("5"))}});
  // A line of another bill between the two of bill 8: the total has to be 5 + 3 = 8.000, and
  // 40.000 must not appear.
  line(9, "9608", {{"id_qty", value(d("40"))}});
  line(8, "9608", {{"id_icode", "0099"}, {"id_iname", "GONE"}, {"id_qty", value(d("3"))}});
  stand_on(8);
  // The print choice's button by its access key: Screen, PDF, Close.
  auto choose = [&](char key) {
    vemo::testing::when_modal([key](QWidget* w) { QTest::keyClick(w, key, Qt::AltModifier); });
    prog.forms().open(names::packlist, nullptr);
  };
  choose('c');
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(written.empty());
  // Close leaves the line cursor empty; after PDF it holds the bill's two lines.
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 0u);
  choose('p');
  ASSERT_EQ(written.size(), 1u);
  // The path hangs on the drive root set by the fixture, which is y.program.
  EXPECT_EQ(std::filesystem::path(written[0]), y.program / "xlsfile" / "packprn.pdf");
  const std::string text = pdf_text(written[0]);
  EXPECT_NE(text.find("BLUE PEN"), std::string::npos) << text;
  EXPECT_EQ(text.find("OLD NAME"), std::string::npos);
  EXPECT_EQ(text.find("GONE"), std::string::npos);  // the item is missing: blank
  EXPECT_NE(text.find("8.000"), std::string::npos);  // the total quantity
  EXPECT_EQ(text.find("40.000"), std::string::npos);
  EXPECT_EQ(y.s->find("tmpbill")->reccount(), 2u);
  choose('s');
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("PACKING LIST"), std::string::npos);
  // No bill shown: nothing printed.
  table::area& bm = y.area("billmst");
  bm.go_bottom();
  // One step past the last record, so billmst stands on no bill.
  bm.skip();
  choose('s');
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(documents, hsn_check_of_the_lines) {
  table::area& tmp = *y.s->find("tmpbill");
  tmp.append({{"id_hsn", "9608"}, {"id_iname", "BLUE PEN"}});
  // A line with no HSN at all, to see that a blank code is reported as well.
  tmp.append_blank();
  tmp.append({{"id_hsn", "1234"}, {"id_iname", "ODD ONE"}});
  // With no codes in hsn_sac there is nothing to compare with, and the check throws instead of
  // calling each line wrong.
  EXPECT_THROW(wrong_hsn(*y.s), base::failure);  // "HSN List Empty"
  y.area("hsn_sac").append({{"hsn_code", "9608"}});
  const auto rows = wrong_hsn(*y.s);
  // The code is printed at the full width of its column, so the expected texts are padded to that
  // width.
  const std::string blanks(tmp.layout().width("id_hsn"), ' ');
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Wrong HSN : " + blanks + " - ",
                      "Wrong HSN : " + base::padr("1234", int(blanks.size())) + " - ODD ONE"}));
  // No lines, hence no wrong ones: the form reports that all are OK. Its message needs the answer
  // queued next.
  tmp.zap();
  msg.answer(runtime::choice::ok);
  prog.forms().open(names::chkhsn, nullptr, sb);
  EXPECT_EQ(msg.log().back().text, "All HSN OK");
}

}  // namespace
}  // namespace vemo::gst::side
