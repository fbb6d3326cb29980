#pragma once
// The text road of the sales reports, through the text report frame: the
// file (the report's stem, a point and org_prn trimmed, or a fixed name) in
// the report folder, the printer codes for the printer only, and the page
// breaks of the frame's paging options (the limit reached or above, the
// carried and brought-forward lines counted or not) with the closing form
// feed by org_ptr. A report writes its heading and its own lines.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/report_text.h"
#include "runtime/context.h"

namespace vemo::salesreports::frame {

struct text_road {
  std::string stem;        // "AGTSALE": AGTSALE.<org_prn>
  std::string fixed_name;  // "SPL_DISC.PRN": the file's name as it stands
  int width = 136;         // the viewer's line (narr) width
  int font = 11;           // the viewer's font size
  platform::paging paging;
  platform::closing_feed closing = platform::closing_feed::always;
};

// The printer codes of the sales reports: those of the text report frame
// (double width off DC2 or, with `dc4`, DC4), double size ESC w 1 / ESC w 0 and
// one-eighth-inch line spacing ESC 0 / back ESC 2. All empty for the screen.
struct text_codes : platform::report_codes {
  std::string dsize_on, dsize_off;  // double size
  std::string eighth, sixth;        // line spacing 1/8", back to 1/6"
};
text_codes codes_of(bool screen, bool dc4 = false);

// The report file of the road in the report folder.
std::filesystem::path text_file(const text_road& r, const runtime::context& ctx);

// A report on the road: `heading` writes a page's heading (after new_page())
// and sets the counter; `cf` and `bf` the carried and brought-forward lines.
class text_writer {
 public:
  text_writer(text_road road, std::function<void(platform::text_report&)> heading,
              std::function<void(platform::text_report&)> cf = {},
              std::function<void(platform::text_report&)> bf = {});
  // The first page's heading.
  void begin();
  // A detail line, after the page break when the page is full; counted.
  void detail(std::string_view text);
  // The closing form feed by org_ptr; the file written; its path.
  std::filesystem::path finish(const runtime::context& ctx);
  platform::text_report& out() { return out_; }

 private:
  text_road road_;
  std::function<void(platform::text_report&)> heading_, cf_, bf_;
  platform::text_report out_;
};

}  // namespace vemo::salesreports::frame
