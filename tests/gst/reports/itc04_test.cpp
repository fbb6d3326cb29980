// The ITC-04 return filled from job-work challans into a copy of a small macro
// workbook of ours, read back cell by cell; untouched members stay byte for byte.
#include "gst/reports/itc04.h"

#include <gtest/gtest.h>

#include "../print_year.h"
#include "base/failure.h"
#include "platform/workbook_fill.h"
#include "workbook_read.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
namespace fs = std::filesystem;

// Makes ITC-04 workbooks from a few job-work challans and compares their cells as text. The
// constructor copies the template into the program folder, where make_itc04 looks for it, and adds
// challans through challan() and chline(). Lines of J challans are expected in Table 4 and lines
// of R challans in Table 5A, both from row 7 down. The remaining tests check the period dates, the
// unit names and the folder names on which the output depends.
struct itc04_test : ::testing::Test {
  print_year y{"gst_itc04"};
  const std::string tpl = VEMO_FIXTURES "/itc04/ITC04.xlsm";

  itc04_test() {
    base::set_drive_root(y.program);
    fs::copy_file(tpl, y.program / "ITC04.xlsm");
    y.ctx.company.org_name = "ABC TRADERS";
    y.ctx.company.org_gstin = "08AAAAA0000A1Z5";
    // A party without a GSTIN, for which column B must stay blank.
    y.s->select("actmst").append({{"am_code", value("P002")}, {"am_name", value("NO GSTIN")}});
    // The place of supply has the 08 that begins the company's GSTIN, so this challan counts as
    // within the state. Its lines include one item twice and one, I999, whose description comes
    // out blank.
    challan("J", 15, {2024, 10, 10}, "P001", "08-Rajasthan", "", {});
    chline("J", 15, "I001", "12.5", "kg", "1000", "5");
    chline("J", 15, "I999", "3", "LTR", "60", "18");
    chline("J", 15, "I001", "1", "KG", "80", "5");
    challan("J", 16, {2024, 11, 5}, "P002", "27-Maharashtra", "", {});
    chline("J", 16, "I001", "2", "ltr.", "10", "12");
    challan("J", 17, {2025, 1, 15}, "P001", "", "", {});
    chline("J", 17, "I001", "4", "MM", "40", "0.25");
    challan("J", 18, {2024, 9, 30}, "P001", "08-Rajasthan", "", {});  // outside Oct-Mar
    chline("J", 18, "I001", "9", "KG", "90", "5");
    challan("R", 3, {2024, 10, 20}, "P001", "08-Rajasthan", "JW/77", {2024, 10, 18});
    // The last two values name the challan the goods went out on, 15 of 10/10/2024. Table 5A
    // prints that number, not the return's own 3.
    chline("R", 3, "I001", "12", "PCS.", "0", "0", 15, {2024, 10, 10});
  }
  ~itc04_test() { base::set_drive_root({}); }

  void challan(const char* vr, int num, base::date d, const char* party, const char* pos,
               const char* pbno, base::date pbdt) {
    table::area& h = data::open(*y.s, "chlmst");
    table::changes c = {{"im_vr", value(vr)},     {"im_num", value(num)},
                        {"im_date", value(d)},    {"im_ccode", value(party)},
                        {"im_pos", value(pos)},   {"im_tog", value("INPUTS")},
                        {"im_pbno", value(pbno)}, {"im_pbdt", value(pbdt)}};
    // The note column goes by one of two names. A negative column number means the first is
    // absent, so the text goes into the other.
    c.emplace_back(h.column("im_note") >= 0 ? "im_note" : "im_not", value("DYEING"));
    h.append(c);
  }
  void chline(const char* vr, int num, const char* item, const char* qty, const char* unit,
              const char* amt, const char* tax, int job = 0, base::date job_dt = {}) {
    data::open(*y.s, "chldata")
        .append({{"id_vr", value(vr)},
                 {"id_num", value(num)},
                 {"id_icode", value(item)},
                 {"id_qty", value(dec(qty))},
                 {"id_unit", value(unit)},
                 {"id_amt", value(dec(amt))},
                 {"id_tax", value(dec(tax))},
                 {"job_no", value(job)},
                 {"job_dt", value(job_dt)}});
  }
  // The cells B to P of a row.
  static std::string row(const platform::workbook_template& t, const std::string& sheet, int r,
                         char last) {
    // Each cell ends in a bar, blank or not, so an empty row from B to P reads as 15 bars and one
    // from B to N as 13. The letter is counted up as a character, which limits this to
    // single-letter columns.
    std::string out;
    for (char c = 'B'; c <= last; ++c) out += t.value(sheet + c + std::to_string(r)) + "|";
    return out;
  }
};

TEST_F(itc04_test, second_half_fills_home_and_both_tables) {
  // October to March takes in challans 15, 16 and 17 and the return. Challan 18, dated 30/09/2024,
  // misses it by one day.
  const fs::path out = make_itc04(*y.s, y.ctx, itc04_period::half2);
  EXPECT_EQ(out, y.program / "GST-EFILE" / "ABC TRADERS" / "2024-2025" / "Oct-Mar" / "ITC04.xlsm");
  platform::workbook_template t(out.string());
  EXPECT_EQ(t.value("Home!B5"), "08AAAAA0000A1Z5");
  EXPECT_EQ(t.value("Home!F5"), "FY2024_25");
  EXPECT_EQ(t.value("Home!H5"), "Oct-Mar");
  // The description reaches the cell at its full width of 50, trailing spaces included.
  const std::string wheat = base::padr("WHEAT", 50);
  const std::string t4 = "'Table 4'!";
  // Every line a row; within the state the rate halved into M and N.
  EXPECT_EQ(row(t, t4, 7, 'P'),
            "08AAAAA0000A1Z5|08-Rajasthan|Non SEZ|J15/2024-2025|10-10-2024|"
            "INPUTS|" +
                wheat + "|KILOGRAMS|     12.50|     1000.00||" + " 2.500| 2.500||ADD|");
  EXPECT_EQ(row(t, t4, 8, 'P'),
            "08AAAAA0000A1Z5|08-Rajasthan|Non SEZ|J15/2024-2025|10-10-2024|"
            "INPUTS||LITRES|      3.00|       60.00|| 9.000| 9.000||ADD|");
  // The second I001 line of challan 15 keeps a row of its own and is not added to the first.
  EXPECT_EQ(t.value(t4 + "J9"), "      1.00");
  // Another state: no GSTIN, the whole rate in L.
  EXPECT_EQ(row(t, t4, 10, 'P'), "|27-Maharashtra|Non SEZ|J16/2024-2025|05-11-2024|INPUTS|" +
                                     wheat + "|LITRES|      2.00|       10.00|12.000||||ADD|");
  // A blank place of supply counts as another state; January from the second year.
  EXPECT_EQ(row(t, t4, 11, 'P'), "08AAAAA0000A1Z5||Non SEZ|J17/2024-2025|15-01-2025|INPUTS|" +
                                     wheat + "|MILLITRE|      4.00|       40.00| 0.250||||ADD|");
  // Three lines of challan 15 and one each of 16 and 17 fill rows 7 to 11, so row 12 is empty.
  EXPECT_EQ(row(t, t4, 12, 'P'), std::string(15, '|'));
  const std::string t5 = "'Table 5A'!";
  EXPECT_EQ(row(t, t5, 7, 'N'),
            "08AAAAA0000A1Z5|08-Rajasthan|J15/2024-2025|10-10-2024|JW/77|"
            "18-10-2024|DYEING|" +
                wheat + "|PIECES|     12.00|||ADD|");
  EXPECT_EQ(row(t, t5, 8, 'N'), std::string(13, '|'));

  // Every member the fill leaves alone, the macros among them, byte for byte.
  std::vector<std::string> kept;
  // The sheets and workbook.xml are skipped because the fill changes them. Everything else is
  // compared with the template.
  for (const auto& m : zip_members(tpl))
    if (m.find("worksheets/sheet") == std::string::npos && m != "xl/workbook.xml") {
      kept.push_back(m);
      EXPECT_EQ(zip_member(out.string(), m), zip_member(tpl, m)) << m;
    }
  // Guards against a loop that matched nothing and so passed without comparing.
  EXPECT_EQ(kept.size(), 7u);
  // This flag makes the spreadsheet program recalculate all formulas on opening, so results that
  // depend on the filled cells are renewed.
  EXPECT_NE(zip_member(out.string(), "xl/workbook.xml").find("fullCalcOnLoad=\"1\""),
            std::string::npos);
}

TEST_F(itc04_test, quarter_four_and_numbers_before_april_2019) {
  // Only challan 17 of 15/01/2025 lies in this quarter. The return is from October, so Table 5A
  // has no rows.
  const fs::path q4 = make_itc04(*y.s, y.ctx, itc04_period::qtr4);
  platform::workbook_template t(q4.string());
  EXPECT_EQ(t.value("Home!H5"), "Jan-Mar");
  EXPECT_EQ(t.value("'Table 4'!E7"), "J17/2024-2025");
  EXPECT_EQ(t.value("'Table 4'!E8"), "");
  EXPECT_EQ(t.value("'Table 5A'!B7"), "");

  // A year before 01/04/2019: bare challan numbers.
  y.ctx.year.org_fy = "2018-2019";
  challan("J", 4, {2018, 5, 2}, "P001", "08-Rajasthan", "", {});
  chline("J", 4, "I001", "1", "KG", "10", "5");
  challan("R", 5, {2018, 6, 2}, "P001", "08-Rajasthan", "77", {2018, 6, 1});
  chline("R", 5, "I001", "1", "KG", "0", "0", 4, {2018, 5, 2});
  platform::workbook_template old(make_itc04(*y.s, y.ctx, itc04_period::qtr1).string());
  EXPECT_EQ(old.value("Home!F5"), "FY2018_19");
  // A bare 4, without the J and the year seen in J17/2024-2025. Table 5A shows the same 4, the
  // challan the goods went out on, not the return's 5.
  EXPECT_EQ(old.value("'Table 4'!E7"), "4");
  EXPECT_EQ(old.value("'Table 5A'!D7"), "4");
}

// Needs no tables: the period and the year text are enough. For 2024-2025 the fourth quarter
// starts on 1 January 2025, while the half-year from October runs across both calendar years.
TEST(itc04_dates, periods_take_january_to_march_from_the_second_year) {
  struct c {
    itc04_period p;
    const char* text;
    base::date from, to;
  } cases[] = {{itc04_period::qtr1, "Apr-Jun", {2024, 4, 1}, {2024, 6, 30}},
               {itc04_period::qtr2, "Jul-Sep", {2024, 7, 1}, {2024, 9, 30}},
               {itc04_period::qtr3, "Oct-Dec", {2024, 10, 1}, {2024, 12, 31}},
               {itc04_period::qtr4, "Jan-Mar", {2025, 1, 1}, {2025, 3, 31}},
               {itc04_period::half1, "Apr-Sep", {2024, 4, 1}, {2024, 9, 30}},
               {itc04_period::half2, "Oct-Mar", {2024, 10, 1}, {2025, 3, 31}},
               {itc04_period::yearly, "Apr-Mar", {2024, 4, 1}, {2025, 3, 31}}};
  for (const auto& k : cases) {
    const itc04_span s = itc04_dates(k.p, "2024-2025");
    EXPECT_EQ(s.text, k.text);
    EXPECT_EQ(s.from, k.from) << k.text;
    EXPECT_EQ(s.to, k.to) << k.text;
  }
}

TEST(itc04_unit, unit_codes_to_the_return_names) {
  // Case, outer spaces and a closing dot make no difference to the lookup. ctn comes back merely
  // in capitals, and an empty code stays empty.
  for (auto [code, name] : {std::pair{"LTR", "LITRES"},
                            {"ltr.", "LITRES"},
                            {" MM ", "MILLITRE"},
                            {"KGS", "KILOGRAMS"},
                            {"BND", "BUNDLES"},
                            {"PCS.", "PIECES"},
                            {"QNTL", "QUINTAL"},
                            {"SFT", "SQUARE FEET"},
                            {"UNT", "UNITS"},
                            {"OTHR", "OTHERS"},
                            {"box", "BOX"},
                            {"ctn", "CTN"},
                            {"", ""}})
    EXPECT_EQ(itc04_unit(code), name) << code;
}

TEST_F(itc04_test, missing_template_and_company_names_that_cannot_be_folders) {
  fs::remove(y.program / "ITC04.xlsm");
  try {
    make_itc04(*y.s, y.ctx, itc04_period::half1);
    // Reached only when nothing was thrown. The try block is there because the wording of the
    // message is checked too.
    ADD_FAILURE() << "no failure";
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), "ITC04.xlsm not found in the program folder");
  }
  // The failure comes before any output folder is made.
  EXPECT_FALSE(fs::exists(y.program / "GST-EFILE"));
  // Characters that a file name cannot hold become underscores one for one, so the slash, the
  // colon and the star give three.
  EXPECT_EQ(efile_folder_name("A/B:C*"), "A_B_C_");
  // These have no usable form and are refused, not altered: dots alone name the current or parent
  // folder, a blank names nothing, and CON is a reserved device name on Windows.
  for (const char* bad : {"..", " . ", "", "CON"})
    EXPECT_THROW(efile_folder_name(bad), base::failure) << bad;
  y.ctx.company.org_name = "..";
  // The company name is one level of the output path, so the same refusal must come through here.
  EXPECT_THROW(efile_folder(y.ctx, "Apr-Sep"), base::failure);
}

}  // namespace
}  // namespace vemo::gst
