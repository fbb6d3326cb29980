#pragma once
// The report engine: runs a layout over a cursor into pages of drawing
// operations, painted by platform/forms/report_paint.h.
//
// The driving cursor is read from its first row in its current order and
// filter. Fields bind, in this order, to the caller's variables, `_PAGENO`,
// and then through the cursor's area to its columns and, as `alias.column`,
// to the current rows of the session's other open areas. Expressions are
// compiled once per run; a bad one throws table::table_error naming it.
// Totals are exact decimals.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/codepage.h"
#include "platform/report_layout.h"
#include "table/area.h"

class QWidget;

namespace vemo::platform {

struct report_op {
  enum class kind { text, page_text, line, box, picture };
  kind what = kind::text;
  double x = 0, y = 0, w = 0, h = 0;  // mm from the page's top left corner
  std::string text;                   // UTF-8; the pattern of page_text; the file of a picture
  layout_item::align alignment = layout_item::align::left;
  layout_font font;  // family and size filled in
};

struct report_page {
  std::vector<report_op> ops;
};

struct report_document {
  double width = 210, height = 297;  // mm, as the page lies
  std::vector<report_page> pages;
  // The texts of a page as they are painted, top to bottom: for tests and exports.
  std::vector<std::string> texts(size_t page) const;
  // Appends the pages of another run (the next copy or document).
  void append(const report_document& other);
};

// Width in mm of one line of UTF-8 text in a font (family and size filled in).
using text_measure = std::function<double(std::string_view utf8, const layout_font& font)>;
// The measure of runs whose input brings none. The painting layer sets its font
// metrics (platform/forms/report_paint); until then a character counts half the
// font size.
void set_text_measure(text_measure m);
const text_measure& default_text_measure();

// `utf8` in lines no wider than `width` by `measure`: broken at blanks (the blanks
// at a break are dropped), inside a word only where the word alone is wider, and at
// the line ends the text holds ("\n", "\r\n"). Never empty; "" gives one empty line.
std::vector<std::string> wrap_text(std::string_view utf8, double width,
                                   const std::function<double(std::string_view)>& measure);

struct report_input {
  table::area* cursor = nullptr;                     // the driving cursor
  std::map<std::string, table::value> variables;     // by name, case-insensitive
  // Of the tables' text; when unset, the driving cursor's own code page mark
  // (cp1252 for a cursor in memory or a table without a mark).
  std::optional<base::codepage> codepage;
  std::string picture_folder;                        // relative picture paths start here
  text_measure measure;                              // empty: default_text_measure()
};

// Lays the report out. The cursor is left at its end.
report_document run_report(const report_layout& layout, report_input& input);

// Copies `first` to `last` of one document, one run each with the variable
// `prncopy` set to the copy's caption: copies 1 to 4 take `captions` (the
// four copy captions of the print settings), later copies "EXTRA COPY".
report_document run_copies(const report_layout& layout, report_input& input, int first, int last,
                           const std::vector<std::string>& captions);
std::string copy_caption(int copy, const std::vector<std::string>& captions);

}  // namespace vemo::platform
