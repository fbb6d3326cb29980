#pragma once
// The type-ahead protocol of the grid pick lists, over one work area and its
// orders; no windows. A list is opened with a start text, then each typed
// character narrows the list (contains search) or moves the highlight (prefix
// seek); Backspace takes the last character back.
//
// Contains search: a row is admitted when the typed text, upper-cased and
// trimmed, occurs in the row's searched columns, each trimmed and joined
// without separators, or when it is the placeholder row. Columns are compared
// as stored. The area's filter is set to the same test while the list is open
// and removed by release(); the caller's order stays.
// Prefix seek: the name tag (or, for a text beginning with "*", the town tag
// with the rest of the text) is searched for the first row whose key begins
// with the text; none: the last row of the order (the first for an empty
// text). The opening seek positions near: the next greater key, else eof.
// Seeks compare by beginning whatever the session's exact setting holds.
//
// The list keeps a snapshot, taken in one pass over the rows at open() and at
// refresh(): which rows the area's filter admits, the searched texts and the
// keys of the orders it uses, so that typing and order changes read no rows.
// Rows others append later are tested from the area itself. It never copies
// rows: rows() are record numbers in the area's current order.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "table/area.h"

namespace vemo::common {

enum class search_mode { contains, prefix };
// "R" is the contains search; anything else the prefix seek.
search_mode mode_of(std::string_view setting);

struct picklist_def {
  std::string name_tag;  // prefix seek order
  std::string town_tag;  // "*" switches to this tag; empty: "*" is a plain character
  std::vector<std::string> start_columns;  // contains search of the start text
  std::vector<std::string> type_columns;   // of a typed character
  std::vector<std::string> back_columns;   // after Backspace
  // The placeholder row: `placeholder_test` holds for the trimmed text of
  // `placeholder_column`.
  std::string placeholder_column;
  std::function<bool(std::string_view)> placeholder_test;
  std::string mark_column;       // multi-select mark; empty: none
  bool blank_marks = true;       // open() blanks the marks of the admitted rows
  bool keep_start_text = false;  // prefix mode: typing extends the start text
  bool always_prefix = false;    // no contains search, whatever the mode
  // The rows the list admits at most. open() sets it as the area's filter in
  // place of the caller's and blanks only the marks of its rows; the contains
  // search admits its rows that hold the text, and the placeholder rows; an
  // empty text returns to it. After refresh() (a master cleared the filter)
  // every row shows until the next contains search. Empty: the caller's filter.
  std::function<bool(const table::area&)> base_filter;
  std::string open_tag;         // prefix seek at open(); empty: name_tag
  bool open_by_prefix = false;  // contains mode: open() seeks near by name, no filter
};

class picklist {
 public:
  // The area must outlive the list; the destructor removes a filter it set.
  picklist(table::area& a, picklist_def def, search_mode mode);
  ~picklist();
  picklist(const picklist&) = delete;
  picklist& operator=(const picklist&) = delete;

  void open(std::string_view start_text);
  void type(char c);
  void backspace();
  // Removes the filter (Enter, Esc, leaving for a master). The text stays.
  void release();
  // Takes the rows again (after a master wrote): no filter, name order, the
  // area's current row kept.
  void refresh();

  search_mode mode() const { return mode_; }
  const std::string& text() const { return text_; }  // as typed
  std::string shown_text() const;                    // upper case, for the search box
  std::string search_text() const;                   // upper case, trimmed

  // The rows the list shows, in order, and the highlighted one (-1: none).
  const std::vector<uint32_t>& rows() const { return shown_; }
  int current() const;
  // Makes row `i` of rows() current in the area.
  void highlight(int i);
  bool on_placeholder() const;

  // Alt+T: toggles the current row's mark and moves to the next row.
  // `advance` false keeps the highlight.
  void toggle_mark(bool advance = true);
  // Alt+A: marks every row shown.
  void mark_all();

  table::area& area() { return a_; }

 private:
  struct snapshot {
    std::vector<std::string> columns;
    std::vector<std::string> text;  // by record number - 1
    bool built = false;
  };
  void take_rows(bool blank_marks);
  static std::vector<uint32_t> in_order(std::vector<table::tag_entry>& keys, const table::order& o);
  void walk_order();
  void build(snapshot& s);
  std::string joined(const table::area& a, const std::vector<std::string>& cols) const;
  bool admits_late(const table::area& a) const;  // a row appended after the snapshot
  void contains(snapshot& s);
  void drop_filter();
  void show_all();
  void seek(bool near, bool town_drops_filter);
  void go_shown(int i);

  table::area& a_;
  picklist_def def_;
  search_mode mode_;
  std::string text_;
  uint32_t rows_ = 0;                                    // rows in the snapshot
  std::vector<char> live_;                               // not deleted, by record number - 1
  std::vector<char> holder_;                             // placeholder rows
  std::vector<char> view_;                               // rows the area's own filter admits
  std::map<std::string, std::vector<uint32_t>> sorted_;  // live rows by tag (upper case)
  std::vector<uint32_t> ordered_;  // rows in the current order that the filter admits
  std::vector<uint32_t> shown_;
  std::vector<int> pos_;        // index in shown_ by record number - 1, or -1
  std::vector<char> admitted_;  // the filter's answer by record number - 1
  std::vector<char> base_ok_;   // rows the base filter admits, by record number - 1
  bool unbased_ = false;        // refresh(): the base filter is off until a search
  bool base_set_ = false;       // the area's filter is the base filter
  const std::vector<std::string>* filter_cols_ = nullptr;
  std::string needle_;
  bool walked_ = false;
  bool filtered_ = false;
  snapshot start_, typed_, back_;
};

}  // namespace vemo::common
