/*
 * Checks filling an existing workbook and writing a new one, with workbook_template also serving
 * as the reader for both. Templates are built with libxlsxwriter, filled by defined name or cell
 * reference, saved under another name and opened again. Because an xlsx file is a zip package,
 * parts() unpacks it so that template and result can be compared part by part. Where soffice is
 * installed, it reads the filled file as a second opinion.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/workbook.h"
#include "platform/workbook_fill.h"
#include "support/files.h"
#include "support/office.h"
#include "support/temp_folder.h"

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;

// Every part of a package: name -> content, in the package's order.
std::vector<std::pair<std::string, std::string>> parts(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  // A file that can't be opened as a zip gives an empty list.
  if (!z) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    // The size is that of the unpacked data, so a single read fills the buffer.
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    out.emplace_back(st.name, std::move(data));
  }
  // Closes the archive without writing; the names and contents were copied into out beforehand.
  zip_discard(z);
  return out;
}

class workbook : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = vemo::testing::fresh_folder("vemo_wb");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  // A template as a spreadsheet program leaves it: shared strings, styles, a
  // formula over a cell to fill, a second sheet with a blank in its name, names.
  std::string make_template() const {
    // libxlsxwriter counts rows and columns from 0, so (2, 1) below is B3, (4, 1) is B5 and (5, 3)
    // is D6.
    const auto path = file("template.xlsx");
    lxw_workbook* wb = workbook_new(path.c_str());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_worksheet* s1 = workbook_add_worksheet(wb, "Return");
    lxw_worksheet* s2 = workbook_add_worksheet(wb, "Annex A");
    worksheet_write_string(s1, 0, 0, "VAT RETURN", bold);
    worksheet_write_string(s1, 2, 0, "GSTIN", nullptr);
    worksheet_write_string(s1, 2, 1, "to be filled", bold);
    worksheet_write_number(s1, 4, 1, 1, nullptr);
    worksheet_write_formula(s1, 4, 3, "=B5*2", nullptr);
    worksheet_write_formula(s1, 5, 3, "=B5+1", nullptr);
    worksheet_write_string(s2, 0, 0, "Annexure", nullptr);
    worksheet_write_number(s2, 11, 2, 7, nullptr);
    workbook_define_name(wb, "GSTIN", "=Return!$B$3");
    workbook_define_name(wb, "TAXABLE", "=Return!$B$5");
    // D10 lies between the only rows written to Annex A, 1 and 12, so filling it has to insert a
    // row.
    workbook_define_name(wb, "ANNEXTOTAL", "='Annex A'!$D$10");
    // The file is written only here. EXPECT is used because ASSERT can't stand in a function that
    // returns a value.
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
  }

  fs::path dir_;
};

TEST_F(workbook, filling_changes_the_named_cells_and_copies_every_other_part) {
  const auto tpl = make_template();
  const auto before_tpl = parts(tpl);
  workbook_template t(tpl);
  EXPECT_EQ(t.value("GSTIN"), "to be filled");
  // The quotes are needed because the sheet name contains a blank.
  EXPECT_EQ(t.value("'Annex A'!C12"), "7");

  t.text("gstin", "07AAACB1234C1Z5");  // names are case-insensitive
  t.number("TAXABLE", "21.50");
  t.number("ANNEXTOTAL", "-1234.56");  // a cell in a row the sheet does not have yet
  t.text("Return!A2", " padded ");     // a row before an existing one
  t.number("D6", "3");                 // a formula cell of the first sheet takes the value
  // A refused name leaves the template usable; the save below still has to succeed.
  EXPECT_THROW(t.text("NONAME", "x"), std::runtime_error);
  EXPECT_THROW(t.text("Nosheet!A1", "x"), std::runtime_error);
  const auto out = file("filled.xlsx");
  t.save_as(out);

  EXPECT_EQ(parts(tpl), before_tpl);  // the template is left as it was
  const auto before = parts(tpl);
  const auto after = parts(out);
  ASSERT_EQ(before.size(), after.size());
  // The shared strings are not in this set, so filled texts have to be stored in the sheet parts
  // themselves.
  const std::set<std::string> rewritten = {"xl/workbook.xml", "xl/worksheets/sheet1.xml",
                                           "xl/worksheets/sheet2.xml"};
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].first);
    EXPECT_EQ(before[i].first, after[i].first);
    if (!rewritten.count(before[i].first)) {
      EXPECT_EQ(before[i].second, after[i].second);
    }
  }
  for (const auto& [name, data] : after) {
    if (name == "xl/workbook.xml") {
      // The formulas' saved results are out of date after filling: D5 is B5*2 and must now show
      // 43. This attribute makes the spreadsheet program recalculate on opening.
      EXPECT_NE(data.find("fullCalcOnLoad=\"1\""), std::string::npos) << data;
    }
  }

  workbook_template back(out);
  EXPECT_EQ(back.value("GSTIN"), "07AAACB1234C1Z5");
  // The digits are kept as they were passed in, including the trailing zero.
  EXPECT_EQ(back.value("Return!B5"), "21.50");
  EXPECT_EQ(back.value("'Annex A'!$D$10"), "-1234.56");
  EXPECT_EQ(back.value("A2"), " padded ");
  EXPECT_EQ(back.value("A1"), "VAT RETURN");
  EXPECT_EQ(back.value("Z99"), "");

  // An independent reader opens it with the filled values.
  using vemo::testing::office;
  // Skipping ends the test here, after all the checks that don't need the program.
  if (!office::installed()) GTEST_SKIP() << "soffice is not installed";
  office lo(dir_ / "lo");
  const auto read =
      lo.convert({"--convert-to", "csv", "--outdir", dir_.string(), out}, dir_ / "filled.csv");
  // A program that can't start says nothing about the workbook, so that case skips; a failure on
  // this file alone fails the test below.
  if (read == office::outcome::office_down)
    GTEST_SKIP() << "LibreOffice does not start here:\n" << lo.log();
  ASSERT_TRUE(read == office::outcome::converted)
      << "LibreOffice converts other files but not this workbook:\n"
      << lo.log();
  const std::string all = vemo::testing::file_bytes(dir_ / "filled.csv");
  EXPECT_NE(all.find("07AAACB1234C1Z5"), std::string::npos) << all;
  // Row 5 has an empty A, then B5 shown as a plain number without its trailing zero.
  EXPECT_NE(all.find("\n,21.5,"), std::string::npos) << all;
  // A6 to C6 are empty, hence three commas. Had the formula =B5+1 stayed in D6, 22.5 would stand
  // here.
  EXPECT_NE(all.find(",,,3"), std::string::npos) << all;  // D6 holds the value now
}

TEST_F(workbook, long_names_are_names_and_never_columns) {
  const auto path = file("names.xlsx");
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* s = workbook_add_worksheet(wb, "Return");
  worksheet_write_number(s, 0, 0, 1, nullptr);
  workbook_define_name(wb, "TAXABLEVALUE", "=Return!$C$4");
  // INVOICE1 is letters followed by a digit, like a cell reference, but no column has seven
  // letters: the last one is XFD.
  workbook_define_name(wb, "INVOICE1", "=Return!$A$2");
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  workbook_template t(path);
  t.number("TAXABLEVALUE", "12.50");
  t.text("invoice1", "GST/0001");
  EXPECT_EQ(t.value("C4"), "12.50");
  EXPECT_EQ(t.value("A2"), "GST/0001");
  // Not defined, and no cell reference either: refused by name, whatever its length.
  for (const char* bad : {"INVOICENUMBER", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "XFE1", "A1048577",
                          "A99999999999", "ZZZZZZZZZZZZZ99999999999999"}) {
    SCOPED_TRACE(bad);
    try {
      t.text(bad, "x");
      // Unlike FAIL, this doesn't leave the function, so the remaining names are still tried.
      ADD_FAILURE();
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Name " + std::string(bad) + " not found in " + path);
    }
  }
  t.text("XFD1048576", "last");  // the last cell of a sheet is still a cell
  EXPECT_EQ(t.value("XFD1048576"), "last");
}

TEST_F(workbook, a_template_that_is_missing_or_no_workbook_is_refused_by_name) {
  try {
    workbook_template t(file("none.xlsx"));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("none.xlsx does not exist"), std::string::npos);
  }
  std::ofstream(file("text.xlsx")) << "not a zip";
  // The file exists but is no zip package; the constructor itself refuses it.
  EXPECT_THROW(workbook_template(file("text.xlsx")), std::runtime_error);
}

TEST_F(workbook, writer_cells_read_back_and_xls_names_become_xlsx) {
  // Only the extension grows by a letter, in the case of the name, and a name already ending in
  // xlsx stays as it is.
  EXPECT_EQ(xlsx_name("\\xlsfile\\stock.xls"), "\\xlsfile\\stock.xlsx");
  EXPECT_EQ(xlsx_name("A.XLS"), "A.XLSX");
  EXPECT_EQ(xlsx_name("a.xlsx"), "a.xlsx");
  const auto path = file("out.xlsx");
  {
    workbook_writer w(path);
    const int s = w.add_sheet("Items");
    w.text(s, 0, 0, "Code", true);
    w.text(s, 1, 0, "Rs. \xe2\x82\xb9 item");
    w.number(s, 1, 1, "1234567.89", 2);
    w.number(s, 1, 2, "-0.50", 2);
    w.day(s, 1, 3, 2024, 4, 1);
    // The file must be closed before it is read back, since a writer dropped without this call
    // leaves none.
    w.close();
  }
  workbook_template r(path);
  EXPECT_EQ(r.value("A1"), "Code");
  EXPECT_EQ(r.value("A2"), "Rs. \xe2\x82\xb9 item");
  EXPECT_EQ(r.value("B2"), "1234567.89");
  // The writer stores a number and keeps its two decimals apart from it, so -0.50 reads back as
  // -0.5.
  EXPECT_EQ(r.value("C2"), "-0.5");
  EXPECT_EQ(r.value("D2"), "45383");  // 01/04/2024 as a day serial

  // A writer dropped without close() leaves no file behind.
  { workbook_writer w(file("dropped.xlsx")); }
  EXPECT_FALSE(fs::exists(file("dropped.xlsx")));
  // The constructor accepts a path in a folder that doesn't exist; the error comes from close().
  workbook_writer bad((dir_ / "no" / "such" / "x.xlsx").string());
  EXPECT_THROW(bad.close(), std::runtime_error);
}

}  // namespace
}  // namespace vemo::platform
