#include "platform/report_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/paths.h"
#include "platform/escp.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace vemo::platform {
namespace {

std::string fixture(const std::string& name) {
  return vemo::testing::file_bytes(std::filesystem::path(VEMO_FIXTURES) / "report_text" / name);
}

// A report of `pages` pages, each a bold heading and two lines, closed with the
// cash book's closing codes and a form feed.
std::string six_pages(const page_selection& sel, bool screen, int pages = 6) {
  const report_codes c = codes_for(printer_codes(), screen);
  text_report r(sel);
  for (int p = 1; p <= pages; ++p) {
    const int n = r.new_page();
    r.line(c.boldon + "PAGE " + (n < 10 ? "00" : "0") + std::to_string(n) + c.boldoff);
    r.set_lines(1);
    for (int i = 1; i <= 2; ++i) {
      r.line("line " + std::to_string(p) + "." + std::to_string(i));
      r.count();
    }
  }
  r.line(c.comp_off + c.eloff + c.nrl);
  r.form_feed();
  return r.bytes();
}

struct frame_case {
  const char* file;
  page_selection sel;
  bool screen = false;
  int pages = 6;
};

TEST(text_report, writes_the_selected_pages_byte_by_byte) {
  const frame_case cases[] = {
      // Screen output: no code, but the page breaks keep their form feeds.
      {"screen.prn", {}, true},
      {"printer.prn", {}},
      // Pages 4 and 5, headed 4 and 5; writing stops at page 6, closing codes too.
      {"skip_3_to_5.prn", {.skip_from = 3, .skip_to = 5}},
      {"skip_3.prn", {.skip_from = 3}},
      {"even.prn", {.parity = "E"}},
      // The closing codes after the unselected page 6 do not reach the file.
      {"odd.prn", {.parity = "O"}},
      {"odd.prn", {.parity = "b"}},  // only a capital B means both
      // The list wins over the parity, the numbers found anywhere in it.
      {"list_002_005.prn", {.parity = "E", .pages = "x002 and 005"}},
      {"list_002_005.prn", {.parity = "O", .pages = "002005"}},
      {"to_not_above_skip.prn", {.skip_from = 5, .skip_to = 3}},
      {"to_not_above_skip.prn", {.skip_from = 5, .skip_to = 5}},
      // A selection that finds nothing: the closing codes and a form feed.
      {"nothing.prn", {}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " parity " + c.sel.parity + " pages " + c.sel.pages);
    EXPECT_EQ(six_pages(c.sel, c.screen, c.pages), fixture(c.file));
  }
}

TEST(text_report, counts_pages_and_lines_whether_or_not_they_are_written) {
  text_report r({.skip_from = 1, .skip_to = 2});
  EXPECT_EQ(r.new_page(), 1);
  r.set_lines(10);
  r.count(40);
  EXPECT_TRUE(r.reached(50));
  EXPECT_FALSE(r.above(50));
  EXPECT_EQ(r.new_page(), 2);
  EXPECT_EQ(r.new_page(), 3);
  r.line("after the stop");
  EXPECT_EQ(r.page(), 3);
  EXPECT_TRUE(r.bytes().empty());
}

TEST(text_report, a_heading_without_its_form_feed_leaves_the_break_to_the_report) {
  text_report r;
  r.new_page(false);
  r.line("one");
  r.line("--- Continued to 2 Page ---");
  r.form_feed();
  r.new_page(false);
  r.line("two");
  EXPECT_EQ(r.bytes(), "\r\none\r\n--- Continued to 2 Page ---\f\r\ntwo");
}

TEST(text_report, saves_in_the_report_folder_and_rewrites_the_file) {
  const auto folder = vemo::testing::temp_path("vemo_report_folder");
  base::set_report_folder(folder / "user");
  const auto path = report_path("CASHBOOK", " PRN");
  EXPECT_EQ(path, folder / "user" / "CASHBOOK.PRN");
  text_report first;
  first.line("FIRST RUN, LONGER");
  first.save(path);
  text_report second;
  second.line("SECOND");
  second.save(path);
  EXPECT_EQ(vemo::testing::file_bytes(path), "\r\nSECOND");
  EXPECT_EQ(read_report_lines(path.string()), (std::vector<std::string>{"", "SECOND"}));
  base::set_report_folder({});
  std::filesystem::remove_all(folder);
}

TEST(text_report, keyed_lines_carry_their_keys_after_the_visible_width) {
  EXPECT_EQ(keyed("line 7", 12, "000107CV20240401"), "line 7      000107CV20240401");
  EXPECT_EQ(keyed("a line longer than twelve", 12, "K"), "a line longeK");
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

// Files past the reader's block: lines across its edges, one longer than a
// block, the end-of-file mark and a last line of form feeds.
TEST(text_report, reads_back_long_files_line_by_line) {
  std::vector<std::string> lines;
  for (int i = 0; lines.size() < 40000; ++i)
    lines.push_back(std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)));
  lines.insert(lines.begin() + 20000, std::string((size_t{1} << 20) + 5, 'L'));
  std::string body;
  for (const std::string& l : lines) body += l + "\r\n";
  struct case_ {
    const char* name;
    std::string tail;
    std::vector<std::string> more;  // the lines after `lines`
  };
  const std::vector<case_> cases = {
      {"form feed line", "\f", {}},
      {"no last break", "END", {"END"}},
      {"mark", "LAST\r\n\x1a" + std::string(3000000, 'x'), {"LAST"}},
      {"mark in a form feed line",
       "\f\f\x1a"
       "AFTER",
       {}},
  };
  const auto path = vemo::testing::temp_path("vemo_report_long").string() + ".prn";
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    vemo::testing::write_file(path, body + c.tail);
    std::vector<std::string> want = lines;
    want.insert(want.end(), c.more.begin(), c.more.end());
    size_t bound = 0;
    std::vector<std::string> got;
    each_report_line(
        path, [&got](std::string_view l) { got.emplace_back(l); },
        [&bound](size_t n) { bound = n; });
    EXPECT_GE(bound, got.size());
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    // The same bytes given in pieces, cut inside lines, between CR and LF,
    // right after a line break and in lines longer than a piece.
    const std::string all = body + c.tail;
    constexpr size_t piece = 61;
    std::vector<std::string> split;
    report_line_splitter pieces([&split](std::string_view l) { split.emplace_back(l); });
    for (size_t at = 0; at < all.size(); at += piece)
      pieces.feed(std::string_view(all).substr(at, piece));
    pieces.finish();
    EXPECT_TRUE(split == want);
  }
  std::filesystem::remove(path);
}

// The pieces come while the report is written (none of the bytes that the end
// of a skipping drops), each once and in order; joined, they are the file.
TEST(text_report, hands_its_bytes_on_in_pieces_as_written) {
  struct case_ {
    const char* name;
    page_selection sel;
    bool early;  // pieces before the report is done
  };
  const case_ cases[] = {
      {"all pages", {}, true},
      {"from page 3", {.skip_from = 2}, true},
      {"pages 3 and 4", {.skip_from = 2, .skip_to = 4}, true},
      {"even pages", {.parity = "E"}, true},
      {"skipping to the end", {.skip_from = 9}, false},
  };
  const auto path = vemo::testing::temp_path("vemo_report_pieces").string() + ".prn";
  const std::string long_line(size_t{1} << 20, 'x');
  for (const case_& c : cases) {
    SCOPED_TRACE(c.name);
    text_report r(c.sel);
    std::vector<std::string_view> pieces;
    r.hand_pieces([&pieces](std::string_view p) { pieces.push_back(p); });
    // More than a piece before the first page, which skipping drops.
    for (int i = 0; i < 5; ++i) r.line(long_line);
    for (int p = 1; p <= 5; ++p) {
      r.new_page();
      r.line("PAGE " + std::to_string(p));
      for (int i = 0; i < 3; ++i) r.line(long_line);
    }
    const size_t early = pieces.size();
    r.line("END");
    r.form_feed();
    r.hand_rest();
    r.save(path);
    EXPECT_EQ(early > 0, c.early);
    std::string joined;
    for (std::string_view p : pieces) joined.append(p);
    std::string file(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary)
        .read(file.data(), static_cast<std::streamsize>(file.size()));
    EXPECT_TRUE(joined == file);
  }
  std::filesystem::remove(path);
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

TEST(escp, the_double_width_of_so_ends_with_its_line_and_esc_w_does_not) {
  struct wide_case {
    const char* line;
    bool wide_next;
  };
  const wide_case cases[] = {
      {"\x0eTITLE\x12", false},     // SO closed with DC2, as the reports do
      {"\x1b\x0eTITLE", false},     // ESC SO
      {"\x1bW1TITLE", true},        // ESC W 1 holds until ESC W 0
      {"\x1bW1T\x0eX\x14", false},  // ended within the line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(escp::strip(c.line));
    escp::style st;
    auto title = escp::parse_line(c.line, st);
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(title.front().look.wide);
    auto body = escp::parse_line("body", st);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0].look.wide, c.wide_next);
  }
}

}  // namespace
}  // namespace vemo::platform
