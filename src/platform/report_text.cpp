/*
 * Builds a plain-text report in memory and reads one back as lines. Text enters through line() and
 * put(), which both end in write(), where the switches set by new_page() decide whether it is
 * kept. Kept bytes gather in chunks that serve a hand-on function, save() and bytes(). For
 * reading, each_report_line() pushes a file's blocks through a splitter, which needs its feed()
 * calls in order and then finish() to release the last line.
 */
#include "platform/report_text.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "platform/escp.h"

namespace vemo::platform {

// The underline strings give their length, 3, because one ends in a zero byte that a plain literal
// conversion would cut off.
report_codes printer_codes() {
  // Built, not assigned: GCC 12 sees false overlaps in assignments of literals at -O3.
  return report_codes{.nrl = "\x1bP\x12",
                      .boldon = "\x1bG",
                      .boldoff = "\x1bH",
                      .doubon = "\x0e",
                      .douboff = "\x12",
                      .comp_on = "\x0f",
                      .comp_off = "\x12",
                      .normal = "\x12",
                      .elon = "\x1bM",
                      .eloff = "\x1bP",
                      .ulineon = std::string("\x1b-\x01", 3),
                      .ulineoff = std::string("\x1b-\x00", 3)};
}

// skip_ reads sel_, not the moved-from argument, so sel_ has to stay declared before skip_.
text_report::text_report(page_selection sel) : sel_(std::move(sel)), skip_(sel_.skip_from) {}

namespace {
constexpr size_t chunk = size_t{4} << 20;
}

void text_report::write(std::string_view text) {
  if (!on_ || stopped_) return;
  // A chunk is closed before it would overflow, so a text is never split between two; one longer
  // than 4 MiB gets a chunk of its own. The test on out_ keeps empty chunks out of full_, which
  // last() relies on.
  if (out_.size() + text.size() > chunk && !out_.empty()) {
    full_.push_back(std::move(out_));
    out_ = std::string();
    out_.reserve(std::max(chunk, text.size()));
    hand_full();
  }
  out_.append(text);
}

// Skipped pages drop the bytes written so far, so nothing goes before the skipping ends.
void text_report::hand_full() {
  if (!hand_ || skip_ != 0) return;
  while (handed_ < full_.size()) hand_(full_[handed_++]);
}

void text_report::hand_rest() {
  if (!hand_) return;
  if (!out_.empty()) {
    full_.push_back(std::move(out_));
    out_ = std::string();
  }
  while (handed_ < full_.size()) hand_(full_[handed_++]);
}

// Joins the chunks into out_ and empties full_, so a second call without writes between copies
// nothing. The reference shows later writes and may lose its content when write() closes the
// chunk.
const std::string& text_report::bytes() const {
  if (!full_.empty()) {
    size_t n = out_.size();
    for (const std::string& c : full_) n += c.size();
    std::string all;
    all.reserve(n);
    for (const std::string& c : full_) all.append(c);
    all.append(out_);
    full_.clear();
    out_ = std::move(all);
  }
  return out_;
}

char text_report::last() const {
  if (!out_.empty()) return out_.back();
  return full_.empty() ? '\0' : full_.back().back();
}

void text_report::line(std::string_view text) {
  // Counted even when write() drops the text, so break_page() moves the line counter alike on
  // pages left out.
  ++written_;
  write("\r\n");
  write(text);
}

// The order matters: the heading sets the line counter, so brought-forward lines must be counted
// after it. If it sets 8 and bf calls line() twice, the counter ends at 10. Text added with put()
// does not count.
bool text_report::break_page(const paging& p, const std::function<void()>& cf,
                             const std::function<void()>& heading,
                             const std::function<void()>& bf) {
  if (!full(p)) return false;
  auto block = [this](const std::function<void()>& f, bool counted) {
    if (!f) return;
    const int before = written_;
    f();
    if (counted) count(written_ - before);
  };
  block(cf, p.cf_counted);
  if (heading) heading();
  block(bf, p.bf_counted);
  return true;
}

void text_report::close(closing_feed c, std::string_view org_ptr) {
  if (c == closing_feed::always ||
      (c == closing_feed::not_windows_printer && base::alltrim(org_ptr) != "L"))
    form_feed();
}

void text_report::put(std::string_view text) { write(text); }

int text_report::new_page(bool feed) {
  ++page_;
  if (sel_.skip_to != 0 && page_ > sel_.skip_to) stopped_ = true;
  if (skip_ != 0) on_ = false;
  // Written before parity and page list are applied, so the feed follows the previous page's
  // state. With odd pages only, page 2 still writes the feed that ends page 1, and page 3 adds
  // none, leaving one feed between them.
  if (skip_ == 0 && page_ > 1 && feed) write("\f");
  // With skip_from 3, page 4 arrives here with skip_ still 3: it gets no form feed, the buffers
  // are emptied and the output begins with its heading.
  if (skip_ != 0 && page_ > skip_) {
    skip_ = 0;
    full_.clear();
    handed_ = 0;
    out_.clear();
    on_ = true;
  }
  if (sel_.parity != "B") {
    const bool even = page_ % 2 == 0;
    on_ = sel_.parity == "E" ? even : !even;
  }
  if (!base::alltrim(sel_.pages).empty())
    on_ = sel_.pages.find(base::padl(std::to_string(page_ % 1000), 3, '0')) != std::string::npos;
  return page_;
}

void text_report::save(const std::filesystem::path& path) const {
  std::error_code ec;
  // A failure to make the folder is not reported here; it shows when the file cannot be opened.
  // Closing before the final test flushes the stream, so a late write error is caught too.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& c : full_) out.write(c.data(), static_cast<std::streamsize>(c.size()));
  out.write(out_.data(), static_cast<std::streamsize>(out_.size()));
  out.close();
  if (!out) throw std::runtime_error("Cannot write report file " + path.string());
}

std::string keyed(std::string_view text, int width, std::string_view keys) {
  std::string s = base::padr(text, width);
  s.append(keys);
  return s;
}

std::filesystem::path report_path(std::string_view stem, std::string_view extension) {
  return base::report_folder() / (std::string(stem) + "." + base::alltrim(extension));
}

void report_line_splitter::give(std::string_view l, bool last) {
  if (stop_) return;
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  if (last && !l.empty() && l.find_first_not_of('\f') == std::string_view::npos) {
    stop_ = true;
    return;
  }
  // A plain line (no control byte, so no form feed or CR either) stands as it is.
  unsigned bad = 0;
  // Read as unsigned char so that bytes from 0x80 up, such as accented letters, do not turn
  // negative and count as control bytes.
  for (unsigned char c : l)
    bad |= static_cast<unsigned>(c < 0x20) | static_cast<unsigned>(c == 0x7f);
  if (bad == 0) {
    fn_(l);
  } else {
    shown_ = escp::strip(l);
    std::erase(shown_, '\f');
    std::erase(shown_, '\r');
    fn_(shown_);
  }
}

// Holds back the newest line, since only later bytes show whether it is the last. Fed "ab\r" and
// then "\ncd", it keeps "ab\r", gives "ab" on the second call and holds "cd".
void report_line_splitter::feed(std::string_view bytes) {
  if (ended_ || stop_) return;
  if (const void* mark = std::memchr(bytes.data(), '\x1a', bytes.size())) {
    bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(mark) - bytes.data()));
    ended_ = true;
  }
  if (bytes.empty()) return;
  // A line is the last one when nothing follows its break, so the break that
  // ends the bytes so far is held with its line.
  size_t start = 0;
  if (!held_.empty()) {
    if (held_.back() == '\n') {
      give(std::string_view(held_).substr(0, held_.size() - 1), false);
    } else {
      const size_t end = bytes.find('\n');
      if (end == std::string_view::npos || end + 1 == bytes.size()) {
        held_.append(bytes);
        return;
      }
      held_.append(bytes.substr(0, end));
      give(held_, false);
      start = end + 1;
    }
    held_.clear();
  }
  for (;;) {
    const size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos || end + 1 == bytes.size()) {
      held_.assign(bytes.substr(start));
      return;
    }
    give(bytes.substr(start, end - start), false);
    start = end + 1;
  }
}

// A final break opens no further line: "a\r\n" gives just "a". With nothing held, no line is given
// at all.
void report_line_splitter::finish() {
  if (held_.empty()) return;
  std::string_view l(held_);
  if (l.back() == '\n') l.remove_suffix(1);
  give(l, true);
  held_.clear();
}

void each_report_line(const std::string& path, const std::function<void(std::string_view)>& fn,
                      const std::function<void(size_t)>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("File " + path + " does not exist !");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  report_line_splitter split(fn);
  // An empty file, or one whose size cannot be found, is read whole; clear() is needed because a
  // failed seek blocks reading.
  if (size <= 0 || !in) {
    in.clear();
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    const std::string_view text = std::string_view(all).substr(0, all.find('\x1a'));
    if (lines) lines(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    split.feed(text);
    split.finish();
    return;
  }
  // A file of known size goes through a block that stays in the cache: with
  // `lines`, a first pass finds its end (the end-of-file mark or the last byte)
  // and counts its lines; then the lines.
  constexpr size_t block = size_t{1} << 20;
  std::vector<char> buf(block);
  size_t total = static_cast<size_t>(size);
  // For "a\nb" followed by the mark, this pass announces 2 lines and sets total to 3, so the
  // second pass stops before the mark. "a\n" also announces 2 but gives one, hence an upper bound.
  if (lines) {
    size_t breaks = 0;
    total = 0;
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(block));
      const size_t got = static_cast<size_t>(in.gcount());
      if (got == 0) break;
      const char* mark = static_cast<const char*>(std::memchr(buf.data(), '\x1a', got));
      const size_t n = mark ? static_cast<size_t>(mark - buf.data()) : got;
      breaks += static_cast<size_t>(std::count(buf.data(), buf.data() + n, '\n'));
      total += n;
      if (mark) break;
    }
    lines(breaks + 1);
    // Reaching the end sets the fail state, which would make the seek back fail.
    in.clear();
    in.seekg(0, std::ios::beg);
  }
  // No more than the first pass saw; a file cut short since ends where it ends.
  for (size_t read = 0; read < total;) {
    in.read(buf.data(), static_cast<std::streamsize>(std::min(block, total - read)));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    split.feed(std::string_view(buf.data(), got));
    read += got;
  }
  split.finish();
}

std::vector<std::string> read_report_lines(const std::string& path) {
  std::vector<std::string> out;
  each_report_line(
      path, [&out](std::string_view l) { out.emplace_back(l); },
      [&out](size_t n) { out.reserve(n); });
  return out;
}

}  // namespace vemo::platform
