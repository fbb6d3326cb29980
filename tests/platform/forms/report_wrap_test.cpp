// Layout text that wraps within its width and stretches its band.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/forms/application.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "table/session.h"

namespace vemo::platform {
namespace {

using table::value;

// One millimetre a character, so that widths read as character counts.
double per_char(std::string_view s) {
  double n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(wrap_text, breaks_at_blanks_inside_long_words_and_at_line_ends) {
  struct row {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {"", 10, {""}},
      {"SHORT", 10, {"SHORT"}},
      {"ABC DEF GHI", 7, {"ABC DEF", "GHI"}},
      {"ABC DEF GHI", 6, {"ABC", "DEF", "GHI"}},
      {"AB    CD", 4, {"AB", "CD"}},              // the blanks at a break go
      {"  AB CD", 5, {"  AB", "CD"}},             // leading blanks stay
      {"ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},  // a word wider than the item is cut
      {"X ABCDEFGHIJ Y", 4, {"X", "ABCD", "EFGH", "IJ Y"}},
      {"A\nB", 10, {"A", "B"}},
      {"A\r\n\r\nB\r\n", 10, {"A", "", "B", ""}},
      {"\xe2\x82\xb9\xe2\x82\xb9\xe2\x82\xb9", 2, {"\xe2\x82\xb9\xe2\x82\xb9", "\xe2\x82\xb9"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(wrap_text(r.text, r.width, per_char), r.lines);
  }
}

class wrap_report : public ::testing::Test {
 protected:
  void SetUp() override {
    table::structure s;
    s.add("NOTE", 'C', 254);
    s.add("AMT", 'N', 12, 2);
    cur_ = &ses_.create_cursor("alert", s);
  }

  report_document run(std::string_view json) { return run(report_layout::parse(json, "t"), true); }
  report_document run(const report_layout& l, bool fixed_measure) {
    report_input in;
    in.cursor = cur_;
    if (fixed_measure)
      in.measure = [](std::string_view s, const layout_font&) { return per_char(s); };
    return run_report(l, in);
  }

  // Words of `text`, blank-separated.
  static std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + " ";
    return all;
  }

  table::session ses_{std::filesystem::temp_directory_path().string()};
  table::area* cur_ = nullptr;
};

// 9-point lines are 1.2 x 9 pt = 3.81 mm apart.
constexpr double line_mm = 9 * 1.2 * 25.4 / 72;

std::string note(int words_count) {
  std::string s;
  for (int i = 0; i < words_count; ++i) s += (i ? " WORD" : "WORD") + std::to_string(i);
  return s;
}

TEST_F(wrap_report, a_stretching_item_grows_its_band_and_moves_what_follows) {
  const std::string text = note(20);  // 20 words of 5 or 6 characters: 119 characters
  cur_->append({{"NOTE", text}, {"AMT", base::decimal(5)}});
  cur_->append({{"NOTE", "SECOND"}});
  const auto doc = run(R"({"page": {"margin": [10, 10, 10, 10]},
    "detail": {"height": 10, "items": [
      {"field": "NOTE", "x": 0, "y": 0, "w": 40, "h": 5, "stretch": true},
      {"field": "AMT", "x": 50, "y": 0, "w": 20, "h": 5, "dec": 2},
      {"text": "BELOW", "x": 0, "y": 5, "w": 40, "h": 5}]}})");
  ASSERT_EQ(doc.pages.size(), 1u);
  const auto& ops = doc.pages[0].ops;
  std::vector<const report_op*> lines, below, amt;
  for (const auto& op : ops) {
    if (op.text == "BELOW")
      below.push_back(&op);
    else if (op.x > 50)
      amt.push_back(&op);
    else
      lines.push_back(&op);
  }
  // 119 characters in lines of at most 40: four lines, every word kept, in order.
  std::vector<std::string> first_row;
  for (const auto* op : lines)
    if (op->text != "SECOND") first_row.push_back(op->text);
  ASSERT_EQ(first_row.size(), 4u);
  EXPECT_EQ(words(joined(first_row)), words(text));
  for (size_t i = 0; i < first_row.size(); ++i) {
    EXPECT_LE(per_char(first_row[i]), 40);
    EXPECT_NEAR(lines[i]->y, 10 + static_cast<double>(i) * line_mm, 1e-6);
  }
  // The amount beside stays; what stood below the note moves down by the growth.
  ASSERT_EQ(amt.size(), 2u);
  EXPECT_EQ(amt[0]->text, "5.00");
  EXPECT_NEAR(amt[0]->y, 10, 1e-6);
  const double growth = 4 * line_mm - 5;
  ASSERT_EQ(below.size(), 2u);
  EXPECT_NEAR(below[0]->y, 10 + 5 + growth, 1e-6);
  // The next row starts below the stretched band.
  EXPECT_NEAR(lines.back()->y, 10 + 10 + growth, 1e-6);
  EXPECT_EQ(lines.back()->text, "SECOND");
  EXPECT_NEAR(below[1]->y, 10 + 10 + growth + 5, 1e-6);
}

TEST_F(wrap_report, an_item_below_two_stretching_ones_moves_by_both) {
  cur_->append({{"NOTE", "AAAA BBBB CCCC"}});
  const auto doc = run(R"({"page": {"margin": [0, 0, 0, 0]},
    "detail": {"height": 15, "items": [
      {"field": "NOTE", "x": 0, "y": 0, "w": 4, "h": 4, "stretch": true},
      {"field": "NOTE", "x": 0, "y": 5, "w": 9, "h": 4, "stretch": true},
      {"text": "LAST", "x": 0, "y": 10, "w": 9, "h": 4}]},
    "summary": {"height": 5, "items": [{"text": "END", "x": 0, "y": 0, "w": 9, "h": 4}]}})");
  std::map<std::string, std::vector<double>> at;
  for (const auto& op : doc.pages.at(0).ops) at[op.text].push_back(op.y);
  const double g1 = 3 * line_mm - 4, g2 = 2 * line_mm - 4;  // three lines, then two
  EXPECT_EQ(at["CCCC"].size(), 2u);
  EXPECT_NEAR(at["AAAA BBBB"].at(0), 5 + g1, 1e-6);
  EXPECT_NEAR(at["LAST"].at(0), 10 + g1 + g2, 1e-6);
  EXPECT_NEAR(at["END"].at(0), 15 + g1 + g2, 1e-6);
}

TEST_F(wrap_report, without_stretch_the_lines_that_fit_the_height_are_shown) {
  cur_->append({{"NOTE", note(20)}, {"AMT", base::decimal::parse("123456789.50")}});
  const auto doc = run(R"({"detail": {"height": 10, "items": [
      {"field": "NOTE", "x": 0, "y": 0, "w": 40, "h": 8},
      {"field": "NOTE", "x": 0, "y": 0, "w": 40, "h": 2, "wrap": false},
      {"field": "AMT", "x": 0, "y": 0, "w": 5, "h": 2, "indian": true, "dec": 2}]}})");
  const auto texts = doc.texts(0);
  ASSERT_EQ(texts.size(), 4u);
  // Two lines fit 8 mm; the unwrapped item and the number stay whole on one line.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), note(20)), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "12,34,56,789.50"), 1);
  EXPECT_EQ(std::count_if(
                texts.begin(), texts.end(),
                [](const std::string& t) { return t.rfind("WORD0 ", 0) == 0 && t != note(20); }),
            1);
}

TEST_F(wrap_report, stretched_bands_honour_page_breaks_and_may_span_pages) {
  const char* layout = R"({"page": {"margin": [10, 10, 10, 10]},
    "page_header": {"height": 6, "items": [{"text": "HEAD", "x": 0, "y": 0, "w": 40, "h": 5}]},
    "detail": {"height": 5, "items": [
      {"field": "NOTE", "x": 0, "y": 0, "w": WIDTH, "h": 5, "stretch": true}]},
    "page_footer": {"height": 6, "items": [{"text": "FOOT", "x": 0, "y": 0, "w": 40, "h": 5}]},
    "summary": {"height": 5, "items": [{"count": "", "x": 0, "y": 0, "w": 40, "h": 5}]}})";
  // Body lines of every page, checked to stand between the header and the footer.
  const auto body = [](const report_document& doc) {
    std::vector<std::string> all;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
      SCOPED_TRACE(p);
      const auto texts = doc.texts(p);
      EXPECT_EQ(texts.front(), "HEAD");
      EXPECT_EQ(texts.back(), "FOOT");
      for (const auto& op : doc.pages[p].ops) {
        if (op.text == "HEAD" || op.text == "FOOT") continue;
        EXPECT_GE(op.y, 10 + 6 - 1e-6);
        EXPECT_LE(op.y + op.h, 297 - 10 - 6 + 1e-6);  // above the page footer
        all.push_back(op.text);
      }
    }
    return all;
  };
  const auto with_width = [&](const char* w) {
    const std::string_view l = layout;
    const size_t at = l.find("WIDTH");
    return std::string(l.substr(0, at)).append(w).append(l.substr(at + 5));
  };

  // 30 rows of 7 lines each (about 27 mm): bands are never cut by a page break.
  const std::string text = note(36);
  for (int i = 0; i < 30; ++i) cur_->append({{"NOTE", text}});
  auto doc = run(with_width("40"));
  EXPECT_GE(doc.pages.size(), 4u);
  auto all = body(doc);
  EXPECT_EQ(all.back(), "30");  // the summary after the last line
  all.pop_back();
  std::vector<std::string> want;
  for (int i = 0; i < 30; ++i)
    for (auto& w : words(text)) want.push_back(w);
  EXPECT_EQ(words(joined(all)), want);  // every row whole, in order
  for (size_t p = 0; p < doc.pages.size(); ++p) {
    // Each page holds whole rows: a multiple of a row's 7 lines (+ the summary).
    const size_t n = doc.texts(p).size() - 2 - (p + 1 == doc.pages.size() ? 1 : 0);
    EXPECT_EQ(n % 7, 0u) << p;
  }

  // One note taller than a page (127 lines of 2) goes on over the next pages.
  cur_->zap();
  cur_->append({{"NOTE", std::string(254, 'X')}});
  doc = run(with_width("2"));
  EXPECT_EQ(doc.pages.size(), 2u);
  all = body(doc);
  EXPECT_EQ(all.back(), "1");
  all.pop_back();
  EXPECT_EQ(joined(all), [] {
    std::string s;
    for (int i = 0; i < 127; ++i) s += "XX ";
    return s;
  }());
}

TEST_F(wrap_report, the_error_list_prints_its_notes_whole) {
  application::ensure();  // the painting layer's font metrics measure the lines
  const std::string text =
      std::string(
          "Bill No. GST/0012 dated 05/04/2024 of M/S. RAMESH KUMAR & SONS, LUDHIANA: the party's "
          "GSTIN 03AAPFU0939F1ZV does not match its state code; taxable value 1,23,456.78 differs "
          "from the items' total 1,23,465.78 and it is carried to the list")
          .substr(0, 200);
  cur_->append({{"NOTE", text}});
  const auto doc =
      run(report_layout::load(std::string(VEMO_SOURCE_DIR) + "/layouts/errprn.json"), false);
  std::vector<std::string> body;
  for (const auto& t : doc.texts(0))
    if (t != "ERROR ALERT" && t.rfind("Page ", 0) != 0 && t != "1" && t != "rows")
      body.push_back(t);
  EXPECT_GT(body.size(), 1u);
  EXPECT_EQ(words(joined(body)), words(text));
}

}  // namespace
}  // namespace vemo::platform
