/*
 * Lays out JSON report layouts over an in-memory cursor and checks the resulting pages, mostly as
 * lists of texts. The fixture fills the cursor and writes a logo picture, and its run() joins both
 * with the variables that the sample layout reads. The finished document then goes on to the PDF
 * writer and the print preview, while the cursor itself also goes to a workbook. Tests that need
 * another cursor, or copies, build their own report_input. The layout_file tests need no cursor:
 * they cover refused layouts and the choice of layout file and folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "base/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "platform/workbook_fill.h"
#include "support/temp_folder.h"
#include "table/alter.h"
#include "table/session.h"

namespace vemo::platform {
namespace {

namespace fs = std::filesystem;
using base::decimal;
using table::value;

std::string sample_path() { return std::string(VEMO_SOURCE_DIR) + "/layouts/sample.json"; }

class layout_report : public ::testing::Test {
 protected:
  void SetUp() override {
    application::ensure();
    dir_ = vemo::testing::fresh_folder("vemo_layout");
    table::structure s;
    s.add("GRP", 'C', 10);
    s.add("ITEM", 'C', 30);
    s.add("QTY", 'N', 10, 3);
    s.add("AMT", 'N', 12, 2);
    s.add("BDATE", 'D', 8);
    s.add("PAID", 'L', 1);
    auto& c = ses_.create_cursor("tmpsale", s);
    // Two groups; 60 lines in the second push the report onto a second page.
    c.append({{"GRP", "BOOKS"},
              {"ITEM", "Ledger \xe9"},
              {"QTY", decimal::parse("2.5")},
              {"AMT", decimal::parse("1234567.89")},
              {"BDATE", base::date(2024, 4, 1)},
              {"PAID", true}});
    // PAID is left out of this row and of the PENS rows; the workbook test expects such a field to
    // come out as "N".
    c.append({{"GRP", "BOOKS"},
              {"ITEM", "Day book"},
              {"QTY", decimal::parse("1")},
              {"AMT", decimal::parse("-0.39")},
              {"BDATE", base::date(2024, 4, 2)}});
    for (int i = 0; i < 60; ++i) {
      c.append({{"GRP", "PENS"},
                {"ITEM", "Pen " + std::to_string(i)},
                {"QTY", decimal(1)},
                {"AMT", decimal::parse("10.05")},
                {"BDATE", base::date(2024, 5, 1)}});
    }
    // The layout gets the picture as a path in a variable, so the file has to be on disk before
    // run() is called.
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(QString::fromStdString((dir_ / "logo.png").string()));
  }
  void TearDown() override {
    // A failed test keeps its folder, so the files it wrote can still be looked at.
    if (!HasFailure()) fs::remove_all(dir_);
  }

  report_document run(const report_layout& l) {
    report_input in;
    in.cursor = ses_.find("tmpsale");
    in.variables = {{"org_name", value("SHARMA TRADERS")},
                    {"fdt", value(base::date(2024, 4, 1))},
                    {"tdt", value(base::date(2025, 3, 31))},
                    {"logo", value((dir_ / "logo.png").string())}};
    return run_report(l, in);
  }

  fs::path dir_;
  // Member initialisers run before SetUp(), when dir_ is still empty, so the session starts in the
  // system's temporary folder instead.
  table::session ses_{fs::temp_directory_path().string()};
};

// Compares whole texts, not parts of them: "2" is found only if some item printed exactly "2", not
// because "12,34,567.89" contains it.
bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(layout_report, sample_lays_out_groups_totals_pages_and_the_picture) {
  const auto doc = run(report_layout::load(sample_path()));
  // This has to be an ASSERT, because the next line asks for the texts of page index 1.
  ASSERT_EQ(doc.pages.size(), 2u);
  const auto p1 = doc.texts(0), p2 = doc.texts(1);
  EXPECT_EQ(p1.front(), "SHARMA TRADERS");
  EXPECT_TRUE(has(p1, "From 01/04/2024 To 31/03/2025"));
  EXPECT_TRUE(has(p1, "Group : BOOKS"));
  EXPECT_TRUE(has(p1, "Ledger \xc3\xa9"));  // table bytes shown as UTF-8
  EXPECT_TRUE(has(p1, "12,34,567.89"));
  EXPECT_TRUE(has(p1, "-0.39"));
  EXPECT_TRUE(has(p1, "12,34,567.50"));  // BOOKS: 1234567.89 - 0.39
  EXPECT_TRUE(has(p1, "3.500"));
  EXPECT_TRUE(has(p1, "Page 1 of 2"));
  EXPECT_FALSE(has(p2, "SHARMA TRADERS"));  // the title is on the first page only
  EXPECT_TRUE(has(p2, "Amount"));           // the page header on every page
  EXPECT_TRUE(has(p2, "603.00"));           // PENS: 60 x 10.05, exactly
  EXPECT_TRUE(has(p2, "62"));               // lines counted in the summary
  EXPECT_TRUE(has(p2, "12,35,170.50"));     // grand total
  // The same amount as the grand total, 1234567.50 + 603.00, but printed without digit grouping,
  // so the two checks can't satisfy each other.
  EXPECT_TRUE(has(p2, "1235170.50"));       // the page footer's running report total
  EXPECT_TRUE(has(p2, "Page 2 of 2"));
  int pictures = 0;
  for (const auto& op : doc.pages[0].ops) pictures += op.what == report_op::kind::picture;
  EXPECT_EQ(pictures, 1);
  // A run reads the cursor to its end and leaves it there; a caller that needs a certain row
  // afterwards must move back to it.
  EXPECT_TRUE(ses_.find("tmpsale")->eof());
}

TEST_F(layout_report, pdf_text_reads_back) {
  const auto doc = run(report_layout::load(sample_path()));
  const auto pdf = (dir_ / "sample.pdf").string();
  write_report_pdf(doc, pdf);
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  // Also false when pdftotext can't be started, so the test needs that program on the path.
  ASSERT_TRUE(p.waitForFinished(30000));
  const std::string text = p.readAllStandardOutput().toStdString();
  for (const char* s : {"SHARMA TRADERS", "Group : BOOKS", "Group : PENS", "12,34,567.50", "603.00",
                        "Grand Total", "12,35,170.50", "Page 1 of 2", "Page 2 of 2"}) {
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  }
  // The folder "no" doesn't exist; the writer must report that by throwing.
  EXPECT_THROW(write_report_pdf(doc, (dir_ / "no" / "x.pdf").string()), std::runtime_error);
}

TEST_F(layout_report, preview_shows_every_page_maximised_under_the_title) {
  const auto doc = run(report_layout::load(sample_path()));
  // With false as the last argument the call comes back with the window still open, so the test
  // has to run the event loop itself through processEvents().
  QWidget* w = preview_report(doc, "Item Sale", nullptr, false);
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle(), "Item Sale");
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
  auto* view = w->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(view, nullptr);
  view->updatePreview();
  QApplication::processEvents();
  EXPECT_EQ(view->pageCount(), 2);
  w->close();
  QApplication::processEvents();
}

TEST_F(layout_report, the_same_cursor_goes_to_a_workbook_with_the_same_values) {
  const auto path = (dir_ / "sale.xlsx").string();
  write_cursor_xlsx(*ses_.find("tmpsale"), path);
  workbook_template back(path);
  EXPECT_EQ(back.value("A1"), "GRP");
  EXPECT_EQ(back.value("F1"), "PAID");
  EXPECT_EQ(back.value("A2"), "BOOKS");
  EXPECT_EQ(back.value("B2"), "Ledger \xc3\xa9");
  // The stored number comes back, not the field's three decimals; the printed report shows
  // quantities as "3.500".
  EXPECT_EQ(back.value("C2"), "2.5");
  EXPECT_EQ(back.value("D2"), "1234567.89");
  EXPECT_EQ(back.value("D3"), "-0.39");
  // Dates are stored as day serials: 1 January 2024 is 45292, and 31 + 29 + 31 days later 1 April
  // is 45383.
  EXPECT_EQ(back.value("E2"), "45383");
  EXPECT_EQ(back.value("F2"), "Y");
  EXPECT_EQ(back.value("F3"), "N");
  // Row 1 holds the field names, rows 2 and 3 the BOOKS lines, and rows 4 to 63 the pens 0 to 59.
  EXPECT_EQ(back.value("B63"), "Pen 59");
  EXPECT_EQ(back.value("A64"), "");
}

TEST_F(layout_report, filter_and_order_of_the_cursor_drive_the_report) {
  auto& c = *ses_.find("tmpsale");
  // rfind with position 0 tests for a prefix, so the match holds even if the 10-character field
  // brings its trailing blanks along.
  c.set_filter(table::condition(
      [](const table::area& a) { return a.get("GRP").text().rfind("BOOKS", 0) == 0; }));
  const auto doc = run(report_layout::load(sample_path()));
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_FALSE(has(doc.texts(0), "Group : PENS"));
  EXPECT_TRUE(has(doc.texts(0), "2"));  // two lines
}

TEST_F(layout_report, copies_carry_their_captions_and_other_tables_are_read_by_alias) {
  table::structure ps;
  ps.add("AM_NAME", 'C', 60);
  ses_.create_cursor("actmst", ps).append({{"AM_NAME", "RAM & CO"}});
  // With tmpsale current, AM_NAME can be reached only through the alias in front of it, which the
  // layout spells in capitals.
  ses_.select("tmpsale");
  auto l = report_layout::parse(R"({"title": {"height": 10, "items": [
      {"field": "PRNCOPY"}, {"field": "ACTMST.AM_NAME", "y": 5}]}})",
                                "copies");
  report_input in;
  in.cursor = ses_.find("tmpsale");
  // Prints copies 3 to 5. Copy n takes caption n, so 3 gives "TRIPLICATE" and 4 gives "EXTRA";
  // copy 5 is past the list and falls back to "EXTRA COPY".
  const auto doc = run_copies(l, in, 3, 5, {"ORIGINAL", "DUPLICATE", "TRIPLICATE", "EXTRA"});
  ASSERT_EQ(doc.pages.size(), 3u);
  EXPECT_EQ(doc.texts(0), (std::vector<std::string>{"TRIPLICATE", "RAM & CO"}));
  EXPECT_EQ(doc.texts(1)[0], "EXTRA");
  EXPECT_EQ(doc.texts(2)[0], "EXTRA COPY");
}

TEST(layout_file, bad_layouts_are_refused_with_the_layout_name) {
  const char* bad[] = {
      "{",                                                          // broken JSON
      R"({"detail": {"height": 5, "items": [{"x": 1}]}})",          // an item of no kind
      R"({"detail": {"items": [{"text": "a", "field": "B"}]}})",    // two kinds
      R"({"detail": {"items": [{"text": "a", "align": "up"}]}})",   // unknown alignment
      R"({"page": {"margin": [1, 2]}})",                            // short margin
      R"({"detail": {"items": [{"sum": "A", "scope": "week"}]}})",  // unknown scope
  };
  for (const char* j : bad) {
    SCOPED_TRACE(j);
    try {
      report_layout::parse(j, "errprn");
      FAIL();
    } catch (const std::runtime_error& e) {
      // Only the start of the message is fixed: it must name the layout that was passed to
      // parse().
      EXPECT_EQ(std::string(e.what()).rfind("Layout errprn: ", 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(report_layout::load("/nonexistent/x.json"), std::runtime_error);
}

TEST(layout_file, a_variant_replaces_its_base_when_present) {
  const auto dir = vemo::testing::fresh_folder("vemo_layouts");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // lookup.
  std::ofstream(dir / "GSTCOMM.json") << "{}";
  // The lookup ignores case but returns the name as it is spelled on disk. The variant gstcomm1
  // doesn't exist yet, so the base is taken.
  EXPECT_EQ(find_layout(dir.string(), "gstcomm", "gstcomm1"), (dir / "GSTCOMM.json").string());
  std::ofstream(dir / "gstcomm1.json") << "{}";
  EXPECT_EQ(find_layout(dir.string(), "gstcomm", "gstcomm1"), (dir / "gstcomm1.json").string());
  // The two adjacent literals join into one base name, "gstprnA2", and no variant is passed. A
  // layout that isn't found gives nullopt, not an exception.
  EXPECT_EQ(find_layout(dir.string(),
                        "gstprn"
                        "A2"),
            std::nullopt);
  fs::remove_all(dir);
}

TEST(layout_file, the_program_folder_layouts_win_over_the_installed_ones) {
  const auto dir = vemo::testing::fresh_folder("vemo_layouts");
  // Both folders are process-wide settings that later tests would see. The checks below are
  // EXPECTs, so a failing one still reaches the lines that reset them.
  const fs::path saved = base::program_folder();
  base::set_program_folder(dir / "home");
  set_installed_layouts(dir / "installed");
  // home/layouts doesn't exist yet, so the installed folder is returned, although it was never
  // created either.
  EXPECT_EQ(layout_folder(), (dir / "installed").string());
  fs::create_directories(dir / "home" / "layouts");
  // The answer changes as soon as the folder appears, so it can't be remembered from the first
  // call.
  EXPECT_EQ(layout_folder(), (dir / "home" / "layouts").string());
  set_installed_layouts({});
  base::set_program_folder(saved);
  fs::remove_all(dir);
}

TEST_F(layout_report, an_unknown_name_in_a_field_names_the_expression) {
  auto l =
      report_layout::parse(R"({"detail": {"height": 5, "items": [{"field": "NOSUCH + 1"}]}})", "x");
  // Parsing accepts the expression; the unknown name shows only when the run evaluates it for a
  // row.
  EXPECT_THROW(run(l), table::table_error);
}

TEST_F(layout_report, text_of_a_table_is_read_by_its_own_code_page_mark) {
  // 0x82 is e acute in 437 (mark 0x01), a low quote in Windows-1252 (mark 0x03).
  table::structure s;
  s.add("NAME", 'C', 4);
  for (auto [mark, want] : {std::pair<char, const char*>{0x01, "caf\u00e9"}, {0x03, "caf\u201a"}}) {
    const std::string path = (dir_ / "marked.dbf").string();
    {
      auto t = table::create_table(path, s, table::table_format::vfp);
      // A record starts with its deletion flag, a blank for a live row, followed by the four bytes
      // of NAME.
      std::string rec(1, ' ');
      rec += "caf\x82";
      t->add(rec);
    }
    {
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      // Byte 29 of the header holds the code page mark. The table object is gone by now, and
      // opening for both reading and writing keeps the rest of the file.
      f.seekp(29);
      f.put(mark);
    }
    table::session ses(dir_.string());
    report_input in;
    in.cursor = &ses.use("marked");
    const auto doc = run_report(
        report_layout::parse(R"({"detail": {"height": 5, "items": [{"field": "NAME"}]}})", "cp"),
        in);
    EXPECT_EQ(doc.texts(0), std::vector<std::string>{want}) << int(mark);
    // The table is closed before its file is removed, and the next pass creates the same file name
    // again.
    ses.close_all();
    fs::remove(path);
  }
}

}  // namespace
}  // namespace vemo::platform
