// The text road: a three-page report byte by byte for the screen and the
// printer, and where its pages break under each paging option.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/paths.h"
#include "salesreports/frame/text_road.h"
#include "support/folder.h"

namespace vemo::salesreports::frame {
namespace {

// Seven amounts under a heading of three lines, a running total carried over.
struct fixture_report {
  text_codes c;
  // Printed by the C/F and B/F callbacks at the moment a page breaks, so it must hold exactly the
  // items already written.
  int total = 0;
  // Its callbacks capture this, so a fixture_report must stay where it was built until run() has
  // finished.
  text_writer w;
  explicit fixture_report(bool screen, platform::paging p = {6},
                          platform::closing_feed f = platform::closing_feed::always)
      : c(codes_of(screen)),
        w({"SALEREP", "", 40, 11, p, f},
          [this](platform::text_report& o) {
            o.line(c.nrl + c.boldon + "ABC TRADERS" + c.boldoff);
            o.line(c.comp_on + "SALE REPORT PAGE " + std::to_string(o.page()) + c.comp_off);
            o.line("----------");
            // Sets the line count to the heading's three lines. With a limit of 6 that leaves room
            // for three items on page 1, and for two once a counted B/F is added.
            o.set_lines(3);
          },
          [this](platform::text_report& o) { o.line("TOTAL C/F " + std::to_string(total)); },
          [this](platform::text_report& o) { o.line("TOTAL B/F " + std::to_string(total)); }) {}
  std::string run(runtime::context& ctx) {
    w.begin();
    for (int i = 1; i <= 7; ++i) {
      w.detail("ITEM " + std::to_string(i));
      // Added after detail(), because the break comes inside the call that brings the next item.
      // Item 4 finds 1 + 2 + 3 = 6 to carry over; adding first would print 10.
      total += i;
    }
    const auto file = w.finish(ctx);
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

class text_road_test : public ::testing::Test {
 protected:
  text_road_test() : dir(vemo::testing::fresh_folder("text_road")) {
    base::set_report_folder(dir);
    // The blank at the end must not reach the file name, which is expected to be SALEREP.TXT.
    ctx.company.org_prn = "TXT ";
    ctx.year.org_ptr = "L";
  }
  // Undoes the folder setting, which would otherwise stay in force for later tests.
  ~text_road_test() override { base::set_report_folder({}); }
  std::filesystem::path dir;
  runtime::context ctx;
};

TEST_F(text_road_test, three_pages_byte_by_byte_on_the_screen_and_the_printer) {
  // Limit 6 reached: page 1 holds items 1-3; C/F, form feed, heading, B/F
  // (counted) leave room for two items a page.
  const std::string screen =
      "\r\nABC TRADERS\r\nSALE REPORT PAGE 1\r\n----------"
      "\r\nITEM 1\r\nITEM 2\r\nITEM 3"
      "\r\nTOTAL C/F 6\f"
      "\r\nABC TRADERS\r\nSALE REPORT PAGE 2\r\n----------"
      "\r\nTOTAL B/F 6\r\nITEM 4\r\nITEM 5"
      "\r\nTOTAL C/F 15\f"
      "\r\nABC TRADERS\r\nSALE REPORT PAGE 3\r\n----------"
      "\r\nTOTAL B/F 15\r\nITEM 6\r\nITEM 7\f";
  EXPECT_EQ(fixture_report(true).run(ctx), screen);
  EXPECT_TRUE(std::filesystem::exists(dir / "SALEREP.TXT"));

  // The control codes appear in the first two heading lines alone; the dashes, items and totals
  // are the same bytes as on the screen.
  auto printed = [](int page) {
    return std::string("\r\n\x1bP\x12\x1bG" "ABC TRADERS\x1bH\r\n\x0f" "SALE REPORT PAGE ") +
           std::to_string(page) + "\x12\r\n----------";
  };
  const std::string printer = printed(1) +
                              "\r\nITEM 1\r\nITEM 2\r\nITEM 3\r\nTOTAL C/F 6\f" + printed(2) +
                              "\r\nTOTAL B/F 6\r\nITEM 4\r\nITEM 5\r\nTOTAL C/F 15\f" +
                              printed(3) + "\r\nTOTAL B/F 15\r\nITEM 6\r\nITEM 7\f";
  EXPECT_EQ(fixture_report(false).run(ctx), printer);
}

TEST_F(text_road_test, the_paging_options_move_the_breaks) {
  // The items of each page, read back from the screen file.
  auto items_by_page = [&](platform::paging p) {
    std::vector<std::string> out(1);
    std::string bytes = fixture_report(true, p).run(ctx);
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l, '\n');) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      // A form feed is followed by the next page's line break, so it ends up last on its line once
      // the carriage return is gone. The final feed has no line break after it and is found the
      // same way.
      const bool feed = !l.empty() && l.back() == '\f';
      if (feed) l.pop_back();
      if (l.rfind("ITEM ", 0) == 0) out.back() += l.substr(5);
      if (feed) out.emplace_back();
    }
    // The closing form feed opens one page too many, which is dropped here.
    if (out.back().empty()) out.pop_back();
    return out;
  };
  struct {
    // The values are limit, above, cf_counted and bf_counted. With above set, a page breaks after
    // passing 6 and not on reaching it: 3 heading lines and 4 items make 7.
    platform::paging p;
    std::vector<std::string> pages;
  } cases[] = {
      {{6, false, true, true}, {"123", "45", "67"}},
      {{6, false, true, false}, {"123", "456", "7"}},  // B/F not counted
      {{6, true, true, true}, {"1234", "567"}},        // above the limit
      // A heading and B/F that fill the page still let one line through.
      {{4, false, true, true}, {"1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(items_by_page(c.p), c.pages)
        << c.p.limit << c.p.above << c.p.cf_counted << c.p.bf_counted;
}

// The always and never cases are paired with the printer kind that would give the opposite result
// under not_windows_printer, so they show that the kind is not consulted there.
TEST_F(text_road_test, the_closing_form_feed_by_the_printer_kind) {
  using platform::closing_feed;
  struct {
    closing_feed f;
    const char* org_ptr;
    bool feed;
  } cases[] = {{closing_feed::always, "L", true},
               {closing_feed::never, "D", false},
               {closing_feed::not_windows_printer, "L", false},
               {closing_feed::not_windows_printer, "D", true}};
  for (const auto& c : cases) {
    ctx.year.org_ptr = c.org_ptr;
    const std::string bytes = fixture_report(true, {6}, c.f).run(ctx);
    EXPECT_EQ(bytes.back() == '\f', c.feed) << c.org_ptr;
  }
}

}  // namespace
}  // namespace vemo::salesreports::frame
