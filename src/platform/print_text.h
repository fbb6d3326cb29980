#pragma once
// Text reports on paper, PDF and RTF: what the `vemoutl` utility does with a
// text file and its switch string.
//
// Switches are read leniently: words separated by slashes or blanks, letters
// in any case, unknown words ignored, numbers with a decimal comma or point.
//   pdf / rtf       write a PDF or RTF document (neither: print)
//   line [n] / n    n lines on each page (also broken at form feeds)
//   fit n           n pica columns across the printable width, or more when a
//                   line is wider: the widest line always fits the page
//   left x, top x   left and top margins in centimetres ("1,5")
//   land            landscape
//   s               silent (no questions)
// ESC/P codes in the text are rendered (bold, underline, condensed, elite,
// double width) and never printed as characters. Text bytes are Windows-1252.
#include <string>
#include <string_view>
#include <vector>

#include "platform/escp.h"

namespace vemo::platform {

struct outl_switches {
  enum class target { printer, pdf, rtf };
  target to = target::printer;
  int lines = 0;  // lines per page; 0: as many as the page holds
  int fit = 80;
  double left_cm = 0;
  double top_cm = 0;
  bool landscape = false;
  bool silent = false;
};

outl_switches parse_switches(std::string_view text);

// A text file as pages of styled lines.
using text_line = std::vector<escp::run>;
using text_page = std::vector<text_line>;
// Breaks at form feeds and after `lines` lines (0: form feeds only). A final
// form feed opens no empty page; CR and the end-of-file mark are dropped.
std::vector<text_page> paginate(std::string_view text, int lines);

// Pica columns across the page: `fit`, or the width of the widest line (its
// trailing blanks left out, condensed and wide characters at their own width)
// when that is more.
double columns_across(const std::vector<text_page>& pages, int fit);

// Where the utility writes its output: the text file's name with ".pdf" or ".rtf".
std::string outl_output_path(const std::string& text_file, outl_switches::target to);

// Throws std::runtime_error naming the file when it cannot be written.
void write_text_rtf(std::string_view text, const outl_switches& sw, const std::string& rtf_path);

}  // namespace vemo::platform
