#pragma once
// The text report writer: what every plain-text report repeats.
//
// Body lines are paged at a fixed count; the heading is written at the top of
// every page; when a page is full and more body follows, the carried-forward
// lines close it, a form feed follows, and the next page opens with the heading
// and the brought-forward lines. The callbacks are asked when the line that
// opens the next page is handed in, before it is written: add a line's amounts
// to the totals after line() returns, and the carried figures are those of the
// lines above the break.
//
// Printer control codes go into the text only for a printer: code() gives the
// code for a printer and an empty string for the screen. For the screen a line
// may carry drill-down keys behind its visible text, padded to `width`.
// Lines end with CR LF. Nothing is written to disk before save().
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::platform {

struct text_report_setup {
  int page_lines = 56;          // body lines per page
  bool printer = false;         // written for a printer: codes and the final form feed
  bool final_form_feed = true;  // form feed after the last page (printer only)
  int width = 0;                // visible width of a screen line that carries keys
};

class text_report {
 public:
  // Lines for page `page` (1-based).
  using lines_fn = std::function<std::vector<std::string>(int page)>;

  explicit text_report(text_report_setup setup);

  void heading(lines_fn f) { heading_ = std::move(f); }
  void carried(lines_fn carried_forward, lines_fn brought_forward) {
    cf_ = std::move(carried_forward);
    bf_ = std::move(brought_forward);
  }

  bool printer() const { return setup_.printer; }
  std::string code(std::string_view c) const {
    return setup_.printer ? std::string(c) : std::string();
  }

  // One body line.
  void line(std::string_view text);
  // A body line with drill-down keys: on the screen the text is padded (or cut)
  // to `width` and the keys follow; for a printer the keys are left out.
  void line(std::string_view text, std::string_view keys);
  // Starts a new page now (no carried-forward lines) unless the page is empty.
  void new_page();

  int page() const { return page_; }
  int lines_on_page() const { return body_; }

  // Closes the report and returns its text; the heading of page 1 is written
  // even for a report without body lines.
  const std::string& finish();
  // finish() and write the text to `path`; throws std::runtime_error naming the file.
  void save(const std::string& path);

 private:
  void open_page();
  void put(std::string_view text);
  void put_all(const lines_fn& f, int page);

  text_report_setup setup_;
  lines_fn heading_, cf_, bf_;
  std::string text_;
  int page_ = 0;  // 0 until the first page is opened
  int body_ = 0;
  bool finished_ = false;
};

// Reads a text report back for the screen: lines without their line ends,
// printer codes and form feeds removed, and without the end-of-file mark.
std::vector<std::string> read_report_lines(const std::string& path);

}  // namespace vemo::platform
