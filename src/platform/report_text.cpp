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

text_report::text_report(page_selection sel) : sel_(std::move(sel)), skip_(sel_.skip_from) {}

namespace {
constexpr size_t chunk = size_t{4} << 20;
}

void text_report::write(std::string_view text) {
  if (!on_ || stopped_) return;
  if (out_.size() + text.size() > chunk && !out_.empty()) {
    full_.push_back(std::move(out_));
    out_ = std::string();
    out_.reserve(std::max(chunk, text.size()));
  }
  out_.append(text);
}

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
  ++written_;
  write("\r\n");
  write(text);
}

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
  if (skip_ == 0 && page_ > 1 && feed) write("\f");
  if (skip_ != 0 && page_ > skip_) {
    skip_ = 0;
    full_.clear();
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

namespace {

// One line of the file as the screen takes it; `last` when it ends the file.
void report_line(std::string_view l, bool last, std::string& shown,
                 const std::function<void(std::string_view)>& fn, bool& stop) {
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  if (last && !l.empty() && l.find_first_not_of('\f') == std::string_view::npos) {
    stop = true;
    return;
  }
  // A plain line (no control byte, so no form feed or CR either) stands as it is.
  unsigned bad = 0;
  for (unsigned char c : l)
    bad |= static_cast<unsigned>(c < 0x20) | static_cast<unsigned>(c == 0x7f);
  if (bad == 0) {
    fn(l);
  } else {
    shown = escp::strip(l);
    std::erase(shown, '\f');
    std::erase(shown, '\r');
    fn(shown);
  }
}

// The lines of `all` (the whole text, up to its end-of-file mark).
void each_line_of(std::string_view all, const std::function<void(std::string_view)>& fn) {
  std::string shown;
  bool stop = false;
  size_t start = 0;
  while (start < all.size() && !stop) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    report_line(all.substr(start, end - start), end >= all.size() - 1, shown, fn, stop);
    start = end + 1;
  }
}

}  // namespace

void each_report_line(const std::string& path, const std::function<void(std::string_view)>& fn,
                      const std::function<void(size_t)>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("File " + path + " does not exist !");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size <= 0 || !in) {
    in.clear();
    std::stringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    if (auto eof = all.find('\x1a'); eof != std::string::npos) all.resize(eof);
    if (lines) lines(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    each_line_of(all, fn);
    return;
  }
  // A file of known size goes through a block that stays in the cache: a first
  // pass finds its end (the end-of-file mark or the last byte) and counts its
  // lines, the second gives them.
  constexpr size_t block = size_t{1} << 20;
  std::vector<char> buf(block);
  size_t total = 0, breaks = 0;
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
  if (lines) lines(breaks + 1);
  in.clear();
  in.seekg(0, std::ios::beg);
  std::string shown;
  bool stop = false;
  size_t pos = 0;   // the file offset of buf[0]
  size_t have = 0;  // the bytes held in buf
  while (!stop && pos + have < total) {
    // More of the file after the start of a line held in the buffer.
    if (buf.size() - have < block) buf.resize(have + block);
    const size_t want = std::min(block, total - pos - have);
    in.read(buf.data() + have, static_cast<std::streamsize>(want));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got == 0) break;
    have += got;
    const bool all_read = pos + have >= total;
    const std::string_view held(buf.data(), have);
    size_t start = 0;
    while (start < have && !stop) {
      const size_t end = held.find('\n', start);
      if (end == std::string_view::npos && !all_read) break;
      const size_t e = end == std::string_view::npos ? have : end;
      report_line(held.substr(start, e - start), pos + e >= total - 1, shown, fn, stop);
      start = e + 1;
    }
    if (start >= have) {
      pos += have;
      have = 0;
    } else {
      std::memmove(buf.data(), buf.data() + start, have - start);
      pos += start;
      have -= start;
    }
  }
  // A file cut short while read: what the buffer holds is its last line.
  if (!stop && have > 0) report_line(std::string_view(buf.data(), have), true, shown, fn, stop);
}

std::vector<std::string> read_report_lines(const std::string& path) {
  std::vector<std::string> out;
  each_report_line(
      path, [&out](std::string_view l) { out.emplace_back(l); },
      [&out](size_t n) { out.reserve(n); });
  return out;
}

}  // namespace vemo::platform
