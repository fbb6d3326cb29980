/*
 * Turns plain text with printer control codes into PDF and RTF files and checks each stage on the
 * way. A switch string is parsed into settings, the text is split into pages of lines made of
 * styled runs, and the widest line decides how many columns the page must hold. The writers take
 * the text with the parsed switches, and run_outl does the whole job from a text file on disk. The
 * PDF results are read back with the command line tools pdfinfo and pdftotext.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "platform/forms/application.h"
#include "platform/forms/print_text_paint.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vemo::platform {
namespace {

using target = outl_switches::target;

TEST(outl_switches, reads_every_switch_string_of_the_print_choice) {
  struct row {
    const char* text;
    target to;
    // A lines value of 0 means that no count was given; paginate() then breaks only at form feeds.
    int lines, fit;
    double left, top;
    bool land;
  };
  // Switch names ignore case, and unknown ones are skipped. Decimals may use a comma or a point,
  // so "left 1,5" is 1.5 cm. The line count may follow "line" after a slash, after a blank or
  // after "RTF/". The empty string shows the defaults: printer, fit 80, no margins, portrait.
  const row rows[] = {
      {"/Line/land/fit 80/top 0,0/s", target::printer, 0, 80, 0, 0, true},
      {"/line/72/fit 80/left 1,5/top 0,0/s", target::printer, 72, 80, 1.5, 0, false},
      {"/pdf/line/72/fit 80/land/top 0,0/s", target::pdf, 72, 80, 0, 0, true},
      {"/pdf/line/72/fit 80/left 1,5/top 0,0/s", target::pdf, 72, 80, 1.5, 0, false},
      {"/Line/RTF/72/land/fit 80/left 1,0/top 0,0/s", target::rtf, 72, 80, 1.0, 0, true},
      {"/Line/RTF/72/fit 80 top 1,0/s", target::rtf, 72, 80, 0, 1.0, false},  // no slash before top
      {"/PDF/line 60/fit 136/left 0.5/bogus/top", target::pdf, 60, 136, 0.5, 0, false},
      {"", target::printer, 0, 80, 0, 0, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const auto sw = parse_switches(r.text);
    EXPECT_EQ(sw.to, r.to);
    EXPECT_EQ(sw.lines, r.lines);
    EXPECT_EQ(sw.fit, r.fit);
    EXPECT_DOUBLE_EQ(sw.left_cm, r.left);
    EXPECT_DOUBLE_EQ(sw.top_cm, r.top);
    EXPECT_EQ(sw.landscape, r.land);
  }
  EXPECT_TRUE(parse_switches("/s").silent);
}

TEST(paginate, breaks_at_form_feeds_and_the_line_count) {
  auto pages = paginate("a\r\nb\r\nc\r\n\fd\r\n\f", 2);
  ASSERT_EQ(pages.size(), 3u);  // a b | c | d; the final form feed opens nothing
  EXPECT_EQ(pages[0].size(), 2u);
  // The indexes are page, line, and styled run within the line.
  EXPECT_EQ(pages[1][0][0].text, "c");
  EXPECT_EQ(pages[2][0][0].text, "d");

  EXPECT_EQ(paginate("x\r\ny\x1a garbage", 0).size(), 1u);
  // The last line counts although no line end closes it, so there are two lines, x and y.
  EXPECT_EQ(paginate("x\r\ny\x1a garbage", 0)[0].size(), 2u);
  ASSERT_EQ(paginate("", 0).size(), 1u);  // an empty file is one empty page
  // A full page followed by a form feed does not leave an empty page between.
  EXPECT_EQ(paginate("a\nb\n\fc\n", 2).size(), 2u);
  // An empty line is kept as a line.
  EXPECT_EQ(paginate("a\n\nb\n", 0)[0].size(), 3u);
}

class outl_files : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite, since Qt can't paint text without an
  // application object.
  static void SetUpTestSuite() { application::ensure(); }
  void SetUp() override { dir_ = vemo::testing::fresh_folder("vemo_outl"); }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

std::string run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  // A program that doesn't start or finish gives an empty string, so a search for expected text
  // then fails in the calling test.
  if (!p.waitForFinished(30000)) return {};
  return p.readAllStandardOutput().toStdString();
}

TEST_F(outl_files, pdf_holds_the_text_without_codes_on_its_pages) {
  std::string text;
  for (int page = 1; page <= 3; ++page) {
    text += "\x1bGPAGE " + std::to_string(page) + "\x1bH\r\n";
    // The literal is split after \x0f because the C of CONDENSED is a hex digit and would become
    // part of the escape.
    for (int i = 0; i < 10; ++i)
      text +=
          "\x0f"
          "CONDENSED ROW\x12 NORMAL " +
          std::to_string(i) + "\r\n";
    // Each page has only 11 lines, far below the 72 allowed, so the form feeds alone make the
    // three pages.
    text += "\f";
  }
  const auto pdf = (dir_ / "r.pdf").string();
  write_text_pdf(text, parse_switches("/pdf/line/72/fit 80/land/top 0,0/s"), pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const auto info = run("pdfinfo", {QString::fromStdString(pdf)});
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;  // landscape
  const auto back = run("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  EXPECT_NE(back.find("PAGE 3"), std::string::npos) << back;
  EXPECT_NE(back.find("CONDENSED ROW"), std::string::npos);
  EXPECT_NE(back.find("NORMAL 9"), std::string::npos);
  EXPECT_EQ(back.find('\x1b'), std::string::npos);

  EXPECT_THROW(write_text_pdf(text, {}, (dir_ / "missing" / "x.pdf").string()), std::runtime_error);
}

TEST_F(outl_files, rtf_pages_styles_and_escapes) {
  const auto rtf = (dir_ / "r.rtf").string();
  // The first line is a bold {B}, then a blank, a backslash and the byte 0xE9. The second is a
  // double-width W, and TWO stands on the next page.
  write_text_rtf("\x1bG{B}\x1bH \\\xe9\r\n\x0eW\x14\r\n\fTWO\r\n",
                 parse_switches("/Line/RTF/72/land/fit 80/left 1,0/top 0,0/s"), rtf);
  const std::string s = vemo::testing::file_bytes(rtf);
  EXPECT_EQ(s.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(s.find("\\landscape"), std::string::npos);
  // Sizes are in twips, 1440 to the inch: A4 with its long side across, and a left margin of 1 cm,
  // which is 567.
  EXPECT_NE(s.find("\\paperw16838\\paperh11906\\margl567"), std::string::npos);
  // Braces and backslashes have a meaning in RTF and must be escaped; the byte above 127 is
  // written as a hex escape.
  EXPECT_NE(s.find("{\\b \\{B\\}}{ \\\\\\'e9}\\par"), std::string::npos) << s;
  EXPECT_NE(s.find("{\\charscalex200 W}"), std::string::npos);
  EXPECT_NE(s.find("\\page\n{TWO}\\par"), std::string::npos);
  // A negative \sl sets an exact line height, which a reader may not enlarge to suit the font.
  EXPECT_NE(s.find("\\sl-"), std::string::npos);
}

TEST(columns_across, the_widest_line_wins_over_the_fit) {
  const std::string a100(100, 'A'), a90(90, 'A'), a136(136, 'A'), a50(50, 'A');
  struct row {
    std::string text;
    double want;
  };
  const row rows[] = {
      {"SHORT\r\n", 80},
      {"SHORT\r\n\fNEXT PAGE\r\n", 80},
      {"", 80},
      {a100 + "\r\n", 100},
      {"X\r\n" + a90 + "     \r\n", 90},  // trailing blanks print nothing
      {"\x0f" + a136 + "\x12\r\n", 80},   // 136 condensed characters fit as they are
      {"\x0e" + a50 + "\x14\r\n", 100},   // 50 double-width characters take 100
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_NEAR(columns_across(paginate(r.text, 0), 80), r.want, 1e-9);
  }
  // The fit is a lower bound: a short line doesn't reduce it, whether it is 80 or 136.
  EXPECT_NEAR(columns_across(paginate("SHORT\r\n", 0), 136), 136, 1e-9);
}

TEST_F(outl_files, a_line_wider_than_the_fit_is_printed_whole) {
  // 120 columns under "fit 80": the last word still lies on the page.
  const std::string wide = "BEGIN " + std::string(108, '-') + " FINAL";
  // The wide line is 6 + 108 + 6 = 120 characters.
  const std::string text = "NARROW\r\n" + wide + "\r\n";
  const auto pdf = (dir_ / "w.pdf").string();
  write_text_pdf(text, parse_switches("/pdf/line/72/fit 80/left 1,5/top 0,0/s"), pdf);
  const auto box = run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  const auto at = box.find(">FINAL<");
  ASSERT_NE(at, std::string::npos) << box;
  // pdftotext writes a word's box as attributes ahead of its text, so searching backwards from
  // FINAL finds that word's own right edge.
  const auto xmax = box.rfind("xMax=\"", at);
  ASSERT_NE(xmax, std::string::npos);
  EXPECT_LE(std::stod(box.substr(xmax + 6)), 595.0) << box;  // A4 portrait, in points

  // The RTF font shrinks to match: 120 columns give 16 half points where 80 give 22
  // (the 72-line pitch's cap).
  const auto rtf = (dir_ / "w.rtf").string();
  write_text_rtf(text, parse_switches("/Line/RTF/72/fit 80 top 1,0/s"), rtf);
  // \fs counts half points, so 16 is 8 pt. By width alone, 80 columns would allow about 16 x 120 /
  // 80 = 24, which the line pitch holds down to 22.
  EXPECT_NE(vemo::testing::file_bytes(rtf).find("\\fs16\\"), std::string::npos);
  write_text_rtf("NARROW\r\n", parse_switches("/Line/RTF/72/fit 80 top 1,0/s"), rtf);
  EXPECT_NE(vemo::testing::file_bytes(rtf).find("\\fs22\\"), std::string::npos);
}

TEST_F(outl_files, run_outl_writes_beside_the_text_file_and_names_a_missing_one) {
  const auto txt = (dir_ / "CASHBOOK.PRN").string();
  vemo::testing::write_file(txt, "CASH BOOK\r\n");
  // The result keeps the folder and base name of the text file; only the extension changes,
  // according to the target.
  EXPECT_EQ(run_outl("/pdf/line/72/fit 80/left 1,5/top 0,0/s", txt),
            (dir_ / "CASHBOOK.pdf").string());
  EXPECT_EQ(run_outl("/Line/RTF/72/fit 80 top 1,0/s", txt), (dir_ / "CASHBOOK.rtf").string());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "CASHBOOK.rtf"));
  try {
    run_outl("/pdf", (dir_ / "NONE.PRN").string());
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("NONE.PRN does not exist"), std::string::npos);
  }
}

}  // namespace
}  // namespace vemo::platform
