#pragma once
// ESC/P printer control codes as text reports write them, and their reading
// back: a line becomes runs of text with the print style in force.
//
// Reading is lenient: a code that is not listed below is skipped with its
// argument byte where it has one, other control bytes are dropped, and the
// style carries over from line to line as on the printer, but for the double
// width of SO and ESC SO, which the printer ends at the line's end (DC2 after
// it ends only condensed print).
#include <string>
#include <string_view>
#include <vector>

namespace vemo::platform::escp {

inline constexpr std::string_view bold_on = "\x1bG";
inline constexpr std::string_view bold_off = "\x1bH";
inline constexpr std::string_view condensed_on = "\x0f";
inline constexpr std::string_view condensed_off = "\x12";
inline constexpr std::string_view elite = "\x1bM";
inline constexpr std::string_view pica = "\x1bP";
inline constexpr std::string_view normal = "\x1bP\x12";
inline constexpr std::string_view underline_on = "\x1b-\x01";
inline constexpr std::string_view underline_off = "\x1b-\x00";
inline constexpr std::string_view wide_on = "\x0e";
inline constexpr std::string_view wide_off = "\x14";

struct style {
  bool bold = false;
  bool condensed = false;  // about 17 characters per inch
  bool elite = false;      // 12 characters per inch
  bool underline = false;
  bool wide = false;  // double width
  bool operator==(const style&) const = default;
  // Width of one character relative to pica (10 per inch).
  double width() const;
};

struct run {
  std::string text;  // printable bytes only
  style look;
};

// Splits one line (without its line end) into runs; `state` is the style in
// force before the line and is left as it stands after it.
std::vector<run> parse_line(std::string_view line, style& state);

// The text without any control code: what the screen version shows.
std::string strip(std::string_view text);

}  // namespace vemo::platform::escp
