#pragma once
// Report layouts: small declarative JSON files under layouts/, one schema for all.
//
// {
//   "page": {"size": "A4", "landscape": false, "margin": [10, 10, 10, 10]},  // mm: left top right
//   bottom "font": {"family": "DejaVu Sans", "size": 9},                            // points
//   "title":       {"height": 20, "items": [...]},   // once, on the first page
//   "page_header": {"height": 10, "items": [...]},   // top of every page
//   "groups": [{"key": "GRP", "header": {...}, "footer": {...}, "new_page": false}],  // outermost
//   first "detail":      {"height": 5, "items": [...]},    // once per row of the cursor "summary":
//   {"height": 10, "items": [...]},   // once, after the last row "page_footer": {"height": 8,
//   "items": [...]}     // bottom of every page
// }
// A band may have "print_if": a logical expression; false leaves the band out.
//
// Items are placed in mm from the band's top left corner ("x", "y", "w", "h"),
// and are one of:
//   {"text": "Item"}                 fixed text
//   {"field": "ITEM_DESC"}           an xBase expression over the report cursor,
//                                    `alias.column` of another open table, or a variable
//   {"sum": "AMT"} / {"count": ""}   total over the rows of the band's scope: the group
//                                    in a group footer, the page in the page footer, the
//                                    rows so far elsewhere; a count's expression, when
//                                    given, is the condition of the rows counted; "scope": "report"
//                                    or "page" chooses
//   {"page": "Page {n} of {N}"}      page number and page count
//   {"line": true}, {"box": true}    a line (along the longer side) or a rectangle
//   {"picture": "expr"} / {"file": "tools/logo.png"}  a picture (a QR code, a logo);
//                                    a missing file draws nothing
// with optional "align" ("left", "right", "center"), "font" ({"size", "bold",
// "italic", "family"}), "dec" (decimals of numbers), "indian" (true: Indian
// digit grouping), "blank_zero" (true: a zero is left blank), "print_if".
// Text, fields and totals with a width wrap at blanks (a word wider
// than the item is broken; line ends in the text are kept) into lines of 1.2 times
// the font size, as many as "h" holds (at least one). With "stretch": true the item
// grows to hold every line: the band grows with it, the items below it in the band
// move down, and a band taller than the page goes on over the following pages,
// line by line. "wrap": false keeps the text on one line.
// Text values are shown right-trimmed; dates as dd/mm/yyyy; logicals as Y or N.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::platform {

struct layout_font {
  std::string family;  // empty: the layout's
  double size = 0;     // 0: the layout's
  bool bold = false;
  bool italic = false;
};

struct layout_item {
  enum class kind { text, field, sum, count, page, line, box, picture, file };
  kind what = kind::text;
  std::string source;  // the text, expression, page pattern or file
  double x = 0, y = 0, w = 0, h = 0;
  enum class align { left, right, center } alignment = align::left;
  layout_font font;
  std::optional<int> dec;
  bool indian = false;
  bool blank_zero = false;
  std::string print_if;
  std::string scope;  // of a total: "report", "page", or empty for the band's own
  bool wrap = true;
  bool stretch = false;
};

struct layout_band {
  bool present = false;
  double height = 0;
  std::string print_if;
  std::vector<layout_item> items;
};

struct layout_group {
  std::string key;
  bool new_page = false;
  layout_band header, footer;
};

struct report_layout {
  std::string name;
  std::string size = "A4";
  bool landscape = false;
  double margin[4] = {10, 10, 10, 10};  // left top right bottom, mm
  layout_font font{"DejaVu Sans", 9, false, false};
  layout_band title, page_header, detail, summary, page_footer;
  std::vector<layout_group> groups;

  // Throws std::runtime_error("Layout <name>: ...") on bad JSON or a bad item.
  static report_layout parse(std::string_view json, std::string name);
  // Reads a layout file; throws std::runtime_error naming it when missing or bad.
  static report_layout load(const std::string& path);
};

// Where the layouts are: `layouts` of the program folder when it has one (an
// installation's own or changed layouts), otherwise the layouts installed with the
// program.
std::string layout_folder();

// The layouts installed with the program, set once at start-up before other threads
// run (the program gives `layouts` beside its executable). Until set, or set empty:
// `layouts` beside the running program on Linux, the program folder's elsewhere.
void set_installed_layouts(const std::filesystem::path& folder);

// The file of layout `name` in `folder` (case-insensitive, ".json" added):
// `variant` when given and present replaces `name`. nullopt when neither is there.
std::optional<std::string> find_layout(const std::string& folder, std::string_view name,
                                       std::string_view variant = {});

}  // namespace vemo::platform
