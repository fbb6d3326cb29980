#pragma once
// The text report frame: what every plain-text report shares. A report writes
// only its own lines; the frame gives the file's shape, the page and line
// counters, the page selection and the control-code strings.
//
// File shape: each line is written as CR LF followed by its text, so the file
// begins with an empty line and ends without a line break. A form feed is
// written directly after a page's last line, in every mode.
//
// Pages: new_page() raises the page number and applies the page selection; the
// report writes its heading lines and sets the line counter to its heading
// value. The break test is the report's own (reached(50), above(58)), and so are
// its carried and brought forward blocks or continuation line.
//
// Page selection, at every new_page():
//  - `skip_to` not 0 and the page above it: writing stops for the rest of the run;
//  - while `skip_from` is not 0 the page is not written; the first page above it
//    ends the skipping and starts the file afresh;
//  - with `skip_from` 0 and the page above 1 the form feed of the heading is
//    written (it reaches the file only while writing is on);
//  - parity "E" writes the even pages only, any other value but "B" the odd ones;
//  - a page list that is not blank writes the pages whose number as three digits
//    (007) occurs in it, whatever the parity.
// Counters and totals run on whether or not a page is written.
//
// Nothing reaches the disk before save(), which rewrites the file.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::platform {

// The control-code strings of a report. For the screen every one is empty,
// unless a report writes a code there too.
struct report_codes {
  std::string nrl;                // back to normal pica print
  std::string boldon, boldoff;    // bold
  std::string doubon, douboff;    // double width
  std::string comp_on, comp_off;  // condensed
  std::string normal;             // cancel condensed
  std::string elon, eloff;        // elite / pica
  std::string ulineon, ulineoff;  // underline
};

// The ESC/P strings of printed and file output: double width SO / DC2.
report_codes printer_codes();
// `printed` for a printer or a file, all empty for the screen.
inline report_codes codes_for(const report_codes& printed, bool screen) {
  return screen ? report_codes{} : printed;
}

struct page_selection {
  int skip_from = 0;         // "SKIP PAGE FROM"
  int skip_to = 0;           // "TO"
  std::string parity = "B";  // "PAGE EVEN/ODD"
  std::string pages;         // "SPECIFY PAGE NO"
};

// The paging of a report that carries its totals over a page break: the
// page limit, tested as reached (counter >= limit) or above (counter > limit);
// whether the carried-forward and the brought-forward lines count on the line
// counter.
struct paging {
  int limit = 60;
  bool above = false;
  bool cf_counted = true;
  bool bf_counted = true;
};

// The form feed after a report's last line: always, never, or only when the
// printer is not a Windows printer (`org_ptr` not "L").
enum class closing_feed { always, never, not_windows_printer };

class text_report {
 public:
  explicit text_report(page_selection sel = {});

  // A new line: CR LF, then `text`.
  void line(std::string_view text);
  // `text` on the current line, without a line break.
  void put(std::string_view text);
  // A form feed right after the last line written.
  void form_feed() { put("\f"); }

  // A page begins: the page number is raised and the selection applied; with
  // `feed`, the heading's form feed is written from the second page on.
  // Returns the page number.
  int new_page(bool feed = true);
  int page() const { return page_; }

  // The line counter.
  int lines() const { return lno_; }
  void set_lines(int n) { lno_ = n; }
  void count(int n = 1) { lno_ += n; }
  bool reached(int n) const { return lno_ >= n; }
  bool above(int n) const { return lno_ > n; }

  // Whether the page is full by `p`.
  bool full(const paging& p) const { return p.above ? above(p.limit) : reached(p.limit); }
  // Before a detail line: when the page is full, `cf` writes the carried
  // forward lines, `heading` begins the next page (new_page() and its heading,
  // setting the counter), `bf` writes the brought-forward lines; each line of
  // cf and bf counts when `p` says so. Either may be empty. Returns whether the
  // page broke.
  bool break_page(const paging& p, const std::function<void()>& cf,
                  const std::function<void()>& heading, const std::function<void()>& bf);
  // The closing form feed by `c`, for the printer kind `org_ptr`.
  void close(closing_feed c, std::string_view org_ptr);
  // The lines written so far (line() calls).
  int lines_written() const { return written_; }

  // What the file holds so far.
  const std::string& bytes() const;
  // The last byte written, 0 when nothing is.
  char last() const;
  // Writes the file anew (its folder made when missing); throws std::runtime_error
  // naming the file when it cannot be written.
  void save(const std::filesystem::path& path) const;

  // Hands the bytes on while the report is written: each piece once, in order,
  // as soon as it can no longer be dropped by the page selection. A piece stays
  // valid while the report lives and bytes() is not called.
  void hand_pieces(std::function<void(std::string_view)> fn) { hand_ = std::move(fn); }
  // Hands what is not handed yet, once the report is done.
  void hand_rest();

 private:
  void write(std::string_view text);
  void hand_full();

  page_selection sel_;
  int skip_;
  // The bytes in chunks, so that a long report is never copied to grow: the
  // full ones, then the one being filled (bytes() joins them). A deque, so that
  // a chunk handed on never moves.
  mutable std::deque<std::string> full_;
  mutable std::string out_;
  std::function<void(std::string_view)> hand_;
  size_t handed_ = 0;  // the chunks of full_ handed on
  int page_ = 0;
  int lno_ = 0;
  int written_ = 0;
  bool on_ = true;
  bool stopped_ = false;
};

// A screen line that carries keys for its viewer: `text` cut or padded to the
// line's visible width, then the keys.
std::string keyed(std::string_view text, int width, std::string_view keys);

// The report file `stem`.`extension` (extension trimmed) in the user's report
// folder (base::report_folder()).
std::filesystem::path report_path(std::string_view stem, std::string_view extension);

// Reads a text report back for the screen: one line per line break, without
// line ends, printer codes, form feeds and the end-of-file mark; a last line of
// nothing but form feeds is left out.
std::vector<std::string> read_report_lines(const std::string& path);

// The same lines from a report's bytes given in pieces, cut anywhere: fn is
// called for each line (valid during the call) once the bytes after its line
// break are seen, or at finish(). Bytes from the end-of-file mark on are passed over.
class report_line_splitter {
 public:
  explicit report_line_splitter(std::function<void(std::string_view)> fn) : fn_(std::move(fn)) {}
  void feed(std::string_view bytes);
  // The end of the bytes: the last line.
  void finish();

 private:
  void give(std::string_view l, bool last);

  std::function<void(std::string_view)> fn_;
  // What follows the last line given: a line begun, or the last line seen with its break.
  std::string held_;
  std::string shown_;
  bool ended_ = false;  // the end-of-file mark met
  bool stop_ = false;
};
// The same, line by line: `lines(n)` first with an upper bound of the count
// (when given), then fn for each line (valid during the call).
void each_report_line(const std::string& path, const std::function<void(std::string_view)>& fn,
                      const std::function<void(size_t)>& lines = {});

}  // namespace vemo::platform
