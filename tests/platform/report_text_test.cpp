#include "platform/report_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/escp.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vemo::platform {
namespace {

int count(const std::string& s, std::string_view what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
  return n;
}

// A ledger-like report: 50 lines of 10 rupees each, 20 lines a page; totals in paise.
std::string ledger(text_report_setup setup) {
  text_report r(setup);
  long long total = 0;
  r.heading([&](int page) {
    return std::vector<std::string>{r.code(escp::bold_on) + "LEDGER" + r.code(escp::bold_off) +
                                    "  Page " + std::to_string(page)};
  });
  r.carried([&](int) { return std::vector<std::string>{"C/F " + std::to_string(total)}; },
            [&](int) { return std::vector<std::string>{"B/F " + std::to_string(total)}; });
  for (int i = 1; i <= 50; ++i) {
    r.line("line " + std::to_string(i), "000" + std::to_string(100 + i) + "CV20240401");
    total += 1000;
  }
  r.line("TOTAL " + std::to_string(total));
  return r.finish();
}

TEST(text_report, pages_carry_and_bring_forward_the_totals_so_far) {
  const auto s = ledger({.page_lines = 20, .printer = false, .width = 12});
  EXPECT_EQ(count(s, "\f"), 2);
  EXPECT_EQ(count(s, "LEDGER  Page "), 3);
  // Page 1 ends after line 20 with 20 x 1000 paise; page 2 starts with the same figure.
  EXPECT_NE(s.find("C/F 20000\r\n\fLEDGER  Page 2\r\nB/F 20000\r\nline 21"), std::string::npos);
  EXPECT_NE(s.find("C/F 40000\r\n\fLEDGER  Page 3\r\nB/F 40000\r\n"), std::string::npos);
  EXPECT_EQ(s.find("C/F 50000"), std::string::npos);  // no carried line after the last page
  // Screen lines carry their keys behind the padded text, and no codes.
  EXPECT_NE(s.find("line 7      000107CV20240401\r\n"), std::string::npos);
  EXPECT_EQ(s.find('\x1b'), std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 13), "TOTAL 50000\r\n");
}

TEST(text_report, printer_version_has_codes_no_keys_and_a_final_form_feed) {
  const auto s = ledger({.page_lines = 20, .printer = true, .width = 12});
  EXPECT_EQ(count(s, "\f"), 3);
  EXPECT_EQ(s.back(), '\f');
  EXPECT_NE(s.find("\x1bGLEDGER\x1bH  Page 1"), std::string::npos);
  EXPECT_NE(s.find("line 7\r\n"), std::string::npos);
  EXPECT_EQ(s.find("CV2024"), std::string::npos);

  const auto without = ledger({.page_lines = 20, .printer = true, .final_form_feed = false});
  EXPECT_EQ(count(without, "\f"), 2);
}

TEST(text_report, a_full_last_page_opens_no_empty_page) {
  text_report r({.page_lines = 2});
  r.heading([](int p) { return std::vector<std::string>{"H" + std::to_string(p)}; });
  r.carried([](int) { return std::vector<std::string>{"CF"}; },
            [](int) { return std::vector<std::string>{"BF"}; });
  r.line("a");
  r.line("b");
  r.new_page();  // forced break: no carried line
  r.new_page();  // empty page: nothing
  r.line("c");
  EXPECT_EQ(r.finish(), "H1\r\na\r\nb\r\n\fH2\r\nBF\r\nc\r\n");

  text_report empty({});
  empty.heading([](int) { return std::vector<std::string>{"TITLE"}; });
  EXPECT_EQ(empty.finish(), "TITLE\r\n");
}

TEST(text_report, reads_back_for_the_screen_without_codes_and_form_feeds) {
  const auto path = vemo::testing::temp_path("vemo_report_text").string() + ".prn";
  vemo::testing::write_file(path,
                            "\x1bGHEAD\x1bH\r\n\x0f"
                            "body\x12\r\n\r\n\fPAGE 2\r\n\f\x1a");
  EXPECT_EQ(read_report_lines(path), (std::vector<std::string>{"HEAD", "body", "", "PAGE 2"}));
  std::filesystem::remove(path);
  EXPECT_THROW(read_report_lines(path), std::runtime_error);
}

TEST(escp, runs_follow_the_codes_and_the_style_carries_over_lines) {
  escp::style st;
  auto runs = escp::parse_line(
      "A\x1bG"
      "B\x1bH\x0f"
      "C\x12\x0e"
      "D\x14\x1b-\x01"
      "E\x1b-0F\x1bMG\x1bPH\x07",
      st);
  ASSERT_EQ(runs.size(), 8u);
  EXPECT_EQ(runs[0].text, "A");
  EXPECT_TRUE(runs[1].look.bold);
  EXPECT_TRUE(runs[2].look.condensed);
  EXPECT_DOUBLE_EQ(runs[2].look.width(), 10.0 / 17.0);
  EXPECT_TRUE(runs[3].look.wide);
  EXPECT_TRUE(runs[4].look.underline);
  EXPECT_EQ(runs[5].look, escp::style{});
  EXPECT_TRUE(runs[6].look.elite);
  EXPECT_EQ(runs[7].text, "H");  // the bell is dropped

  escp::style carried;
  escp::parse_line("\x1bGX", carried);
  auto next = escp::parse_line("Y\x1b", carried);  // a code cut at the line end
  ASSERT_EQ(next.size(), 1u);
  EXPECT_TRUE(next[0].look.bold);

  EXPECT_EQ(escp::strip("\x1b@\x1bP\x12"
                        "A\x1b-\x01"
                        "B\x1bW1"
                        "C\r\n\f"),
            "ABC\r\n\f");
  // Double width through ESC SO / ESC DLE.
  escp::style w;
  auto wide = escp::parse_line("\x1b\x0eW\x1b\x10N", w);
  ASSERT_EQ(wide.size(), 2u);
  EXPECT_TRUE(wide[0].look.wide);
  EXPECT_FALSE(wide[1].look.wide);
}

}  // namespace
}  // namespace vemo::platform
