// Text pages as an RTF document: a fixed-pitch font sized so that the column
// fit and the widest line fit the page,
// an exact line pitch, page breaks where the text pages break.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/print_text.h"

namespace vemo::platform {

namespace {

constexpr int twips_per_cm = 567;
constexpr int a4_w = 11906, a4_h = 16838;  // twips
// 283 twips are about half a centimetre.
constexpr int right_margin = 283, bottom_margin = 283;

// Backslash and braces are RTF syntax and get a backslash in front. Bytes from 0x80 become hex
// escapes, read in the code page the header names: 0xE9 is written \'e9.
void escape(std::string& out, std::string_view s) {
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += ch;
    } else if (c >= 0x80) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\'%02x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
}

}  // namespace

void write_text_rtf(std::string_view text, const outl_switches& sw, const std::string& rtf_path) {
  const int paper_w = sw.landscape ? a4_h : a4_w;
  const int paper_h = sw.landscape ? a4_w : a4_h;
  const int left = static_cast<int>(sw.left_cm * twips_per_cm);
  const int top = static_cast<int>(sw.top_cm * twips_per_cm);
  const int width = paper_w - left - right_margin;
  const int height = paper_h - top - bottom_margin;
  // Courier New advances 0.6 em: half points = twips / 10.
  const double char_w = static_cast<double>(width) / columns_across(paginate(text, 0), sw.fit);
  // Portrait without margins at 80 columns: 11623 / 80 is 145.3 twips a character, which gives 24
  // half points (12 pt). Rounding down keeps the widest line inside the page.
  int half_points = static_cast<int>(char_w / 0.6 / 10.0);
  int pitch = half_points * 12;  // 1.2 lines per em, in twips
  int lines = sw.lines;
  if (lines > 0) {
    // The given line count sets the pitch, and the font shrinks when it is taller than that. 72
    // lines on 16555 twips give pitch 229, so 24 half points (240 twips) drop to 22.
    pitch = height / lines;
    if (half_points * 10 > pitch) half_points = pitch / 10;
  } else {
    // With the 12 pt font of an 80 column page the pitch is 288 twips and 57 lines fit. The inner
    // max avoids a division by zero when the font size came out as 0.
    lines = std::max(1, height / std::max(pitch, 1));
  }
  half_points = std::max(half_points, 2);

  std::string out;
  out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\n";
  out += "\\paperw" + std::to_string(paper_w) + "\\paperh" + std::to_string(paper_h);
  out += "\\margl" + std::to_string(left) + "\\margr" + std::to_string(right_margin);
  out += "\\margt" + std::to_string(top) + "\\margb" + std::to_string(bottom_margin);
  if (sw.landscape) out += "\\landscape";
  // A negative \sl value makes the line pitch exact instead of a minimum.
  out += "\n\\pard\\plain\\f0\\fs" + std::to_string(half_points) + "\\sl-" + std::to_string(pitch) +
         "\\slmult0\n";
  bool first = true;
  // Paginated a second time: the first pass broke at form feeds only, to find the widest line,
  // because the line limit may depend on the font size derived from it.
  for (const auto& pg : paginate(text, lines)) {
    if (!first) out += "\\page\n";
    first = false;
    for (const auto& line : pg) {
      for (const auto& r : line) {
        const int scale = static_cast<int>(r.look.width() * 100 + 0.5);
        out += "{";
        // A blank ends the control words and is swallowed by the reader. Without control words it
        // would show as text, so it is added only when some were written.
        const size_t at = out.size();
        if (r.look.bold) out += "\\b";
        if (r.look.underline) out += "\\ul";
        if (scale != 100) out += "\\charscalex" + std::to_string(scale);
        if (out.size() != at) out += ' ';
        escape(out, r.text);
        out += "}";
      }
      out += "\\par\n";
    }
  }
  out += "}\n";
  std::ofstream f(rtf_path, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  // Closing flushes the buffer, so a full disk shows up in the test that follows.
  f.close();
  if (!f) throw std::runtime_error("Cannot write " + rtf_path);
}

}  // namespace vemo::platform
