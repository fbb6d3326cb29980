/*
 * Moves a document's lines between a stored line table and a working cursor, pairing columns by
 * name. Text too long for its column, or a number too wide or too precise, raises table_error
 * instead of being cut or rounded. load_lines empties the cursor, walks one document's rows into
 * it and completes each from the item table; save_lines goes the other way, laying the document's
 * keys over each row. Areas that are walked or looked up get their order and row back through
 * position_keeper.
 */
#include "gst/lines.h"

#include <stdexcept>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/open.h"

namespace vemo::gst {

namespace {

using table::area;
using table::field;
using table::table_error;
using table::value;

// Gives the column as error messages show it: "qty N(10,3)", or "code C(20)" when there are no
// decimals.
std::string describe(const field& f) {
  std::string s = f.name + " " + f.type + "(" + std::to_string(f.len);
  if (f.dec) s += "," + std::to_string(f.dec);
  return s + ")";
}

const field& field_of(const area& a, std::string_view name) {
  const int i = a.column(name);
  if (i < 0) throw table_error("Column " + std::string(name) + " is not in " + a.alias());
  return a.layout()[static_cast<size_t>(i)];
}

// A number with more decimals than its column: a fitting width still loses them.
bool more_decimals(const field& f, const value& v) {
  // 12.345 against two decimals rounds to a different number and counts as too precise; 12.5
  // rounds to itself and does not.
  return (f.type == 'N' || f.type == 'F') && v.type() == value::kind::number &&
         base::round(v.number(), f.dec) != v.number();
}

void check(const area& a, const field& f, const value& v) {
  if (!fits(f, v))
    throw table_error(more_decimals(f, v)
                          ? "The value " + v.number().str() + " has more decimals than column " +
                                describe(f) + " of " + a.alias() + " and is not rounded"
                          : "The value is wider than column " + describe(f) + " of " + a.alias() +
                                " and is not cut");
}

// Checks the whole set before handing it back, so put() throws on a bad value before any column of
// the row is written.
table::changes checked(const area& a, const table::changes& cols) {
  for (const auto& [name, v] : cols) check(a, field_of(a, name), v);
  return cols;
}

// Puts an area back in the order and on the row it had.
class position_keeper {
 public:
  explicit position_keeper(area& a)
      : a_(a),
        tag_(a.current_order() ? a.current_order()->name() : std::string()),
        recno_(a.recno()),
        eof_(a.eof()) {}
  ~position_keeper() {
    try {
      // The order goes back before the row; an empty tag stands for an area that had no current
      // order.
      a_.set_order(tag_);
      if (!eof_) {
        a_.go(recno_);
      } else {
        // Past the end there is no record to go to, so the last row is found and stepped over. An
        // empty area is already at its end after go_bottom, hence the test before skip.
        a_.go_bottom();
        if (!a_.eof()) a_.skip(1);
      }
    } catch (const table_error&) {
      // The area stays where the walk left it.
    }
  }
  position_keeper(const position_keeper&) = delete;
  position_keeper& operator=(const position_keeper&) = delete;

 private:
  area& a_;
  std::string tag_;
  uint32_t recno_;
  bool eof_;
};

// Seeks a code column's tag with the code padded to the column, so "AB" finds
// only "AB  ".
bool seek_code(area& a, std::string_view tag, std::string_view column, const std::string& code) {
  data::set_order(a, tag);
  const int w = a.layout().width(column);
  std::string key = code;
  // Only shorter codes are padded; one longer than the column is sought as it is.
  if (static_cast<int>(key.size()) < w) key.resize(static_cast<size_t>(w), ' ');
  return a.seek(value(key));
}

void set_if(area& cursor, table::changes& out, std::string_view to, const area& from,
            std::string_view column) {
  if (cursor.column(to) >= 0 && from.column(column) >= 0)
    out.emplace_back(std::string(to), from.get(column));
}

void fill_items(area& cursor, const line_items& fill) {
  table::changes out;
  const std::string code =
      cursor.column("id_icode") >= 0 ? base::alltrim(cursor.get("id_icode").text()) : std::string();
  // The trimmed code is kept in oldcd, or in tmpicode when the cursor has no oldcd; with neither
  // column it is not stored.
  const char* code_col = cursor.column("oldcd") >= 0 ? "oldcd" : "tmpicode";
  if (cursor.column(code_col) >= 0) out.emplace_back(code_col, value(code));
  if (fill.items) {
    area& items = *fill.items;
    position_keeper keep(items);
    const bool found = !code.empty() && seek_code(items, "item_code", "item_code", code);
    if (found) {
      const std::string desc = base::alltrim(items.get("item_desc").text());
      // A name "." prints the line's own name.
      if (!(fill.print && desc == ".")) set_if(cursor, out, "id_iname", items, "item_desc");
    } else if (!fill.keep_name && cursor.column("id_iname") >= 0) {
      // An item that is not found blanks the line's name, unless keep_name asks for the name
      // already on the line to stay.
      out.emplace_back("id_iname", value(std::string()));
    }
    if (found && fill.print) {
      set_if(cursor, out, "mrp", items, "item_mrp");
      set_if(cursor, out, "id_short", items, "item_short");
      set_if(cursor, out, "id_author", items, "item_auth");
      if (fill.groups && items.column("item_grpcd") >= 0) {
        const std::string grp = base::alltrim(items.get("item_grpcd").text());
        position_keeper keep_groups(*fill.groups);
        if (!grp.empty() && seek_code(*fill.groups, "group_code", "group_code", grp))
          set_if(cursor, out, "id_grpnm", *fill.groups, "group_name");
      }
    }
  }
  if (!out.empty()) put(cursor, out);
}

}  // namespace

// Null fits anywhere, and a value whose kind differs from the column's type passes, as only
// length, width and decimals are judged here.
bool fits(const field& f, const value& v) {
  if (v.is_null()) return true;
  switch (f.type) {
    case 'C':
    case 'V':
    case 'Q': {
      if (v.type() != value::kind::text) return true;
      const std::string& s = v.text();
      size_t n = s.size();
      // Trailing spaces beyond a fixed-width column don't count: "AB   " fits C(3), while "ABCD"
      // does not. V and Q columns get no such allowance.
      if (f.type == 'C')
        while (n > static_cast<size_t>(f.len) && s[n - 1] == ' ') --n;
      return n <= static_cast<size_t>(f.len);
    }
    case 'N':
    case 'F': {
      if (v.type() != value::kind::number) return true;
      if (more_decimals(f, v)) return false;
      try {
        // A number fits when its formatted text is exactly the column's width; an overflow while
        // formatting means it does not.
        return base::to_field(v.number(), f.len, f.dec).size() == static_cast<size_t>(f.len);
      } catch (const base::decimal_overflow&) {
        return false;
      }
    }
    default:
      return true;
  }
}

void put(area& a, const table::changes& cols) { a.replace(checked(a, cols)); }

// Pairs column positions once, so a walk over many rows needn't look names up again. The pairs
// hold only for areas laid out like these two.
shared_columns::shared_columns(const area& from, const area& to) {
  const table::structure& fl = from.layout();
  for (size_t i = 0; i < fl.size(); ++i) {
    if (fl[i].type == '0') continue;  // _NullFlags
    const int j = to.column(fl[i].name);
    if (j >= 0) cols_.emplace_back(i, static_cast<size_t>(j));
  }
}

table::changes shared_columns::values(const area& from, const area& to) const {
  table::changes out;
  out.reserve(cols_.size());
  for (const auto& [i, j] : cols_) {
    value v = from.get(i);
    if (v.is_null()) continue;  // stays blank
    const field& t = to.layout()[j];
    check(to, t, v);
    out.emplace_back(t.name, std::move(v));
  }
  return out;
}

table::changes shared_values(const area& from, const area& to) {
  return shared_columns(from, to).values(from, to);
}

void copy_row(const area& from, area& to) { to.replace(shared_values(from, to)); }

void append_row(const area& from, area& to) { to.append(shared_values(from, to)); }

int load_lines(area& lines, const document_lines& doc, area& cursor, const line_items& fill,
               const std::function<void(area&)>& each) {
  // Emptied before the seek, so a document without lines leaves an empty cursor and returns 0.
  cursor.zap();
  int n = 0;
  position_keeper keep(lines);
  data::set_order(lines, doc.tag);
  if (!lines.seek(doc.key)) return 0;
  // `same` ends the walk at the first row of another document, whereas `take` only passes over a
  // row: of three lines with the second refused, two are loaded. Without `same` the walk runs to
  // the end of the table.
  for (; !lines.eof() && (!doc.same || doc.same(lines)); lines.skip()) {
    if (doc.take && !doc.take(lines)) continue;
    append_row(lines, cursor);
    // Completes the row just appended, before `each` runs, so the callback sees the item's values.
    fill_items(cursor, fill);
    if (each) each(cursor);
    ++n;
  }
  return n;
}

int reload_lines(area& lines, const document_lines& doc, area& cursor, area& items, area* groups) {
  line_items fill;
  fill.items = &items;
  fill.groups = groups;
  fill.keep_name = true;
  fill.print = true;
  return load_lines(lines, doc, cursor, fill);
}

int save_lines(area& cursor, area& lines, const table::changes& keys,
               const table::condition& keep) {
  // Rows are gathered first and appended after the scan, so a value that doesn't fit throws before
  // anything is added to `lines`.
  std::vector<table::changes> rows;
  {
    position_keeper here(cursor);
    // Keys are checked once here, even when no row is kept, because the overlay below doesn't
    // check them again.
    checked(lines, keys);
    const shared_columns shared(cursor, lines);
    cursor.scan(
        [&](area& c) {
          table::changes row = shared.values(c, lines);
          for (const auto& k : keys) {
            bool replaced = false;
            for (auto& r : row)
              if (table::same_name(r.first, k.first)) {
                r.second = k.second;
                replaced = true;
              }
            // A key the row lacks is added: a row of no 5, qty 2 with keys no 9, vr 1 becomes no
            // 9, qty 2, vr 1. This also covers a shared column that was null in the cursor, since
            // values() leaves nulls out.
            if (!replaced) row.push_back(k);
          }
          rows.push_back(std::move(row));
        },
        keep);
  }
  for (const auto& r : rows) lines.append(r);
  return static_cast<int>(rows.size());
}

}  // namespace vemo::gst
