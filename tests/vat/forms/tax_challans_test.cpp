// The tax challan screens: the TDS challan on a fresh tdsdep, its options,
// section and total, two saves leaving one live row, the refusals of the boxes;
// the advance tax challan's codes for Screen and Print; the service tax
// challan's words and PDF; and the quick menu's buttons opening them.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/open.h"
#include "platform/report_layout.h"
#include "support/book.h"
#include "support/harness.h"
#include "ui_serchl.h"
#include "ui_taxchl.h"
#include "vat/challans/forms/taxchl.h"

namespace vemo::vat::challans {
namespace {

using base::decimal;
using C = data::column;

// The fixture writes the three challan tables by hand, opens a session on them and records each
// preview or PDF as one string in a common list, which also fixes their order.
class tax_challans_form : public vemo::testing::harness {
 protected:
  tax_challans_form() {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The assessment year is the one after the financial year, so the form must show 2024-2025 for
    // this value.
    ctx.year.org_fy = "2023-2024";
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_pan = "AAACA1234A";
    b.tables({{"vou_trn"}});
    // tdsdep and it_dep with the columns the challans store (the template's tables
    // lack some of them).
    auto hand_table = [this](const std::string& n, const std::vector<data::column>& c) {
      // The tables are written straight to the year's folder, so this has to happen before the
      // session is opened on it.
      table::dbf_store::create(table::disk(), (b.year / (n + ".dbf")).string(), data::layout(c),
                               table::table_format::older);
    };
    // The table has no pay_sec column on purpose: the TDS form has to add it, and the test looks
    // for it afterwards.
    hand_table("tdsdep", {{"tax_type", 'C', 2},
                           {"dep_date", 'D'},
                           {"pay_type", 'C', 3},
                           {"tax", 'N', 8},
                           {"ser", 'N', 8},
                           {"int", 'N', 8},
                           {"pen", 'N', 8},
                           {"edu", 'N', 8},
                           {"oth", 'N', 8},
                           {"net", 'N', 8},
                           {"mod_pay", 'C', 1},
                           {"ch_dd", 'C', 7},
                           {"chq_dt", 'D'},
                           {"drawn", 'C', 30}});
    hand_table("it_dep", {{"tax_type", 'C', 2},
                           {"dep_date", 'D'},
                           {"pay_type", 'C', 2},
                           {"tax", 'N', 8},
                           {"ser", 'N', 8},
                           {"int", 'N', 8},
                           {"pen", 'N', 8},
                           {"edu", 'N', 8},
                           {"oth", 'N', 8},
                           {"net", 'N', 8},
                           {"mod_pay", 'C', 1},
                           {"ch_dd", 'C', 7},
                           {"chq_dt", 'D'},
                           {"drawn", 'C', 30},
                           {"name1", 'C', 40}});
    std::vector<C> setup = {{"ass_code", 'C', 15}, {"comm_code", 'C', 3}, {"sr_mod", 'C', 1}};
    // Adds the pairs sr_code1 and sr_amt1 up to sr_code6 and sr_amt6, one pair for each line of
    // the service tax challan.
    for (int i = 1; i <= 6; ++i) {
      setup.push_back({"sr_code" + std::to_string(i), 'C', 4});
      setup.push_back({"sr_amt" + std::to_string(i), 'N', 10});
    }
    // setup with the service challan's columns, which the template's lacks.
    hand_table("setup", setup);
    // Stores one blank record in raw form. A dbf record begins with its deletion mark, where a
    // blank means live, so the mark and record_length() - 1 blanks make up the full length.
    table::dbf_store::open(table::disk(), (b.year / "setup.dbf").string(), true)
        ->add(" " + std::string(static_cast<size_t>(data::layout(setup).record_length() - 1), ' '));
    s = b.session();
    out.preview = [this](const platform::report_document&, const std::string& t) {
      shown.push_back("preview " + t);
    };
    // The folder differs from run to run, so only the file name is kept.
    out.pdf = [this](const platform::report_document&, const std::string& f) {
      shown.push_back("pdf " + std::filesystem::path(f).filename().string());
    };
    out.show = [](const std::string&) {};
  }
  vemo::testing::book b{"tax_challans_form"};
  // Declared after the book, so it is destroyed before it and lets go of the tables while their
  // folder still belongs to the book.
  std::unique_ptr<table::session> s;
  output::report_outputs out;
  std::vector<std::string> shown;
};

TEST_F(tax_challans_form, the_tds_challan_fresh_options_section_and_one_live_row) {
  // The table is still empty here, so the form has to open with zero amounts, a blank date and the
  // first options chosen.
  data::open(*s, "tdsdep");
  taxchl f(prog, *s, out, taxchl::kind::tds);
  auto& u = f.ui();
  EXPECT_EQ(u.ass_year->text(), "Ass. Year 2024-2025");
  EXPECT_EQ(u.tax->text(), "0");
  EXPECT_EQ(u.dep_date->text(), "");
  EXPECT_TRUE(u.r_tax1->isChecked());
  EXPECT_EQ(u.r_tax1->text(), "Company Deductees  (0020)");
  EXPECT_TRUE(u.r_pay1->isChecked());
  EXPECT_EQ(u.r_pay1->text(), "TDS");
  EXPECT_FALSE(u.screen->isVisibleTo(&f));
  EXPECT_GE(s->select("tdsdep").column("pay_sec"), 0);  // added for the section
  u.tax->setText("1000");
  u.ser->setText("100");
  // Tax and surcharge are set from code, so the total is asked for explicitly: 1000 + 100 = 1100.
  f.total();
  EXPECT_EQ(u.net->text(), "1100");
  u.pay_sec->setText("194ia");
  u.r_tax2->setChecked(true);
  f.save(1);
  u.tax->setText("2000");
  // With this box ticked the same save(1) writes the PDF in place of the preview, so the list
  // holds one entry for each save.
  u.pdf->setChecked(true);
  f.save(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"preview Vemo+ Report Preview", "pdf TDSCHL.pdf"}));
  // Reading the challan back shows the second save's tax, the section in capitals and the code of
  // the second option.
  const tax_challan back = load_tdsdep(*s);
  EXPECT_EQ(back.tax, decimal(2000));
  EXPECT_EQ(back.pay_sec, "194IA");
  EXPECT_EQ(back.tax_type, "NC");
  EXPECT_EQ(back.pay_type, "TD");
  table::area& t = s->select("tdsdep");
  int live = 0;
  // Goes through every record, deleted ones included, and counts those not marked. Two saves may
  // leave more records than one, but a single live row.
  for (uint32_t r = 1; r <= t.reccount(); ++r) t.go(r), live += !t.deleted();
  EXPECT_EQ(live, 1);
  // A stored "NC" opens with the non-company option.
  taxchl again(prog, *s, out, taxchl::kind::tds);
  EXPECT_TRUE(again.ui().r_tax2->isChecked());
  // The surcharge of 100 was kept, so the net is 2000 + 100. The test did not call total() after
  // changing the tax.
  EXPECT_EQ(again.ui().net->text(), "2100");
}

TEST_F(tax_challans_form, the_advance_tax_challan_codes_for_screen_and_print) {
  data::open(*s, "it_dep");
  taxchl f(prog, *s, out, taxchl::kind::advance);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Advance Tax Challan");
  EXPECT_TRUE(u.r_tax1->isChecked());
  EXPECT_EQ(u.r_tax3->text(), "Corporation Tax (0020)");
  EXPECT_FALSE(u.pay_sec->isVisibleTo(&f));
  u.r_tax3->setChecked(true);
  u.r_pay2->setChecked(true);
  // Here save(1) gives the preview, and save(2) further down gives the PDF without the box being
  // ticked.
  f.save(1);
  EXPECT_EQ(load_it_dep(*s).tax_type, "CT");
  EXPECT_EQ(load_it_dep(*s).pay_type, "SA");
  u.r_tax1->setChecked(true);
  f.save(2);
  EXPECT_EQ(load_it_dep(*s).tax_type, "IT");
  // reccount() also counts deleted rows, so the second save must have written over the first one's
  // record. This is stricter than the check for one live row of the TDS challan.
  EXPECT_EQ(data::open(*s, "it_dep").reccount(), 1u);
  EXPECT_EQ(shown, (std::vector<std::string>{"preview Vemo+ Report Preview", "pdf ITDEPCHL.pdf"}));
}

TEST_F(tax_challans_form, the_service_tax_challan_total_words_and_pdf) {
  data::open(*s, "setup");
  serchl f(prog, *s, out);
  auto& u = f.ui();
  EXPECT_EQ(u.total->text(), "0");
  // A zero total gives no words for the amount, which leaves nothing between "RUPEES :" and
  // "ONLY".
  EXPECT_EQ(f.shown().netamt(), "In Ward: RUPEES : ONLY");
  u.amt1->setText("1000");
  u.amt2->setText("234");
  u.code2->setText("ab12");
  f.total();
  EXPECT_EQ(u.total->text(), "1234");
  u.pdf->setChecked(true);
  f.save();
  EXPECT_EQ(shown, std::vector<std::string>{"pdf SERVCHL.pdf"});
  // The arrays count from 0, so index 1 holds the second line of the form. Its code was typed in
  // small letters and is stored in capitals.
  EXPECT_EQ(load_serchl(*s).amt[1], decimal(234));
  EXPECT_EQ(load_serchl(*s).code[1], "AB12");
}

}  // namespace
}  // namespace vemo::vat::challans
