#include "platform/escp.h"

namespace vemo::platform::escp {

double style::width() const {
  double w = condensed ? 10.0 / 17.0 : elite ? 10.0 / 12.0 : 1.0;
  return wide ? w * 2 : w;
}

namespace {

constexpr char esc = 0x1b;

bool on_arg(char c) { return c == 1 || c == '1'; }

// Applies the code starting at line[i] to state; returns the bytes it takes.
// `one_line` tells whether the double width in force is SO's, which ends with
// the line.
size_t apply(std::string_view line, size_t i, style& state, bool& one_line) {
  const char c = line[i];
  switch (c) {
    case 0x0f:
      state.condensed = true;
      return 1;
    case 0x12:
      state.condensed = false;
      return 1;
    case 0x0e:
      state.wide = true;
      one_line = true;
      return 1;
    case 0x14:
      state.wide = false;
      one_line = false;
      return 1;
    case esc:
      break;
    default:
      return 1;  // any other control byte is dropped
  }
  if (i + 1 >= line.size()) return 1;
  const char k = line[i + 1];
  switch (k) {
    case 'G':
    case 'E':
      state.bold = true;
      return 2;
    case 'H':
    case 'F':
      state.bold = false;
      return 2;
    case 'M':
      state.elite = true;
      return 2;
    case 'P':
      state.elite = false;
      return 2;
    case 'g':
      state.elite = false;
      return 2;
    case 0x0f:
      state.condensed = true;
      return 2;
    case 0x0e:
      state.wide = true;
      one_line = true;
      return 2;
    case 0x10:
    case 0x14:
      state.wide = false;
      one_line = false;
      return 2;
    case '@':
      state = style{};
      return 2;
    case '-':
      if (i + 2 < line.size()) state.underline = on_arg(line[i + 2]);
      return i + 2 < line.size() ? 3 : 2;
    case 'W':
      if (i + 2 < line.size()) state.wide = on_arg(line[i + 2]), one_line = false;
      return i + 2 < line.size() ? 3 : 2;
    // Codes with one argument byte that change nothing shown here.
    case '!':
    case '3':
    case 'A':
    case 'C':
    case 'J':
    case 'Q':
    case 'l':
    case 'x':
    case 'k':
      return i + 2 < line.size() ? 3 : 2;
    default:
      return 2;
  }
}

bool printable(unsigned char c) { return c >= 0x20 && c != 0x7f; }

}  // namespace

std::vector<run> parse_line(std::string_view line, style& state) {
  std::vector<run> out;
  bool one_line = false;
  size_t i = 0;
  while (i < line.size()) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (printable(c) || c == '\t') {
      if (out.empty() || !(out.back().look == state)) out.push_back({{}, state});
      out.back().text += c == '\t' ? ' ' : static_cast<char>(c);
      ++i;
    } else {
      i += apply(line, i, state, one_line);
    }
  }
  if (one_line) state.wide = false;
  return out;
}

std::string strip(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  style ignored;
  bool one_line = false;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (printable(c) || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      out += static_cast<char>(c);
      ++i;
    } else {
      i += apply(text, i, ignored, one_line);
    }
  }
  return out;
}

}  // namespace vemo::platform::escp
