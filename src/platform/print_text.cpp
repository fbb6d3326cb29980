/*
 * Turns the switch string into an outl_switches and cuts a report text into pages of styled runs.
 * parse_switches() reads lower-cased words one after another and lets a switch take the word
 * behind it only when that is a number. paginate() walks the text line by line with one running
 * escp::style and opens pages at form feeds and at the line limit. columns_across() measures those
 * pages, so it needs the result of paginate() first.
 */
#include "platform/print_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vemo::platform {

namespace {

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '/' || std::isspace(static_cast<unsigned char>(c))) {
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// Takes digits, commas and points with at least one digit among them. A sign is refused, so "-5"
// is skipped like an unknown word.
bool is_number(const std::string& w) {
  if (w.empty()) return false;
  bool digit = false;
  for (char c : w) {
    if (std::isdigit(static_cast<unsigned char>(c)))
      digit = true;
    else if (c != ',' && c != '.')
      return false;
  }
  return digit;
}

double number(std::string w) {
  for (char& c : w)
    if (c == ',') c = '.';
  return std::strtod(w.c_str(), nullptr);
}

}  // namespace

outl_switches parse_switches(std::string_view text) {
  outl_switches sw;
  const auto w = words(text);
  // Advances `i` only when the next word is a number. In "line pdf" the count stays as it was and
  // pdf is still read as a switch.
  auto next_number = [&](size_t& i, double& out) {
    if (i + 1 < w.size() && is_number(w[i + 1])) out = number(w[++i]);
  };
  for (size_t i = 0; i < w.size(); ++i) {
    const auto& k = w[i];
    double v = 0;
    if (k == "pdf")
      sw.to = outl_switches::target::pdf;
    else if (k == "rtf")
      sw.to = outl_switches::target::rtf;
    else if (k == "land")
      sw.landscape = true;
    else if (k == "s")
      sw.silent = true;
    else if (k == "line") {
      v = sw.lines;
      next_number(i, v);
      sw.lines = static_cast<int>(v);
    } else if (k == "fit") {
      v = sw.fit;
      next_number(i, v);
      // The fit is the lower bound of columns_across(), by which the RTF writer divides, so a
      // value below 1 is ignored.
      if (v >= 1) sw.fit = static_cast<int>(v);
    } else if (k == "left") {
      next_number(i, sw.left_cm);
    } else if (k == "top") {
      next_number(i, sw.top_cm);
    } else if (is_number(k)) {
      sw.lines = static_cast<int>(number(k));
    }
  }
  if (sw.lines < 0) sw.lines = 0;
  return sw;
}

std::vector<text_page> paginate(std::string_view text, int lines) {
  if (auto eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
  std::vector<text_page> pages(1);
  // One style serves all the parse_line() calls, across line ends and page breaks, rather than a
  // new one for each line.
  escp::style state;
  bool fresh = true;  // the current page has nothing yet and may be dropped at the end
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    start = end + 1;
    // Form feeds inside the line start new pages before the text that follows them.
    size_t ff;
    while ((ff = l.find('\f')) != std::string_view::npos) {
      auto before = l.substr(0, ff);
      if (!before.empty() && before != "\r") {
        pages.back().push_back(escp::parse_line(before, state));
      }
      pages.emplace_back();
      fresh = true;
      l = l.substr(ff + 1);
    }
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    // Reached for "a\f": nothing follows the form feed, so no empty line is stored and `fresh`
    // stays true for the check after the loop.
    if (end == text.size() && l.empty()) break;  // nothing after the last line end
    // The new page opens only when a further line arrives, so 60 lines at a limit of 60 make one
    // page, not two.
    if (lines > 0 && static_cast<int>(pages.back().size()) >= lines) pages.emplace_back();
    pages.back().push_back(escp::parse_line(l, state));
    fresh = false;
  }
  // At least one page is left, so an empty text gives a single empty page.
  if (fresh && pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

double columns_across(const std::vector<text_page>& pages, int fit) {
  double widest = fit;
  for (const auto& pg : pages) {
    for (const auto& line : pg) {
      double w = 0, inked = 0;
      for (const auto& r : line) {
        // `w` counts blanks but `inked` stops after the last other character. Runs "ab " at width
        // 1 and "c " at width 2 give inked 5 and w 7.
        const size_t last = r.text.find_last_not_of(' ');
        if (last != std::string::npos) inked = w + r.look.width() * static_cast<double>(last + 1);
        w += r.look.width() * static_cast<double>(r.text.size());
      }
      widest = std::max(widest, inked);
    }
  }
  return widest;
}

std::string outl_output_path(const std::string& text_file, outl_switches::target to) {
  std::filesystem::path p(text_file);
  p.replace_extension(to == outl_switches::target::rtf ? ".rtf" : ".pdf");
  return p.string();
}

}  // namespace vemo::platform
