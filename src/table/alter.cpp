/*
 * Changes the structure of a table file by rewriting it under a new layout. The public functions
 * check the request, build the new field list with a parallel list of column plans, and pass both
 * to apply(), which converts the records and decides which index tags survive. Tag expressions are
 * handled twice: as text, to find or rename the columns they name, and by compiling them against
 * the new layout. What comes back from a change is one message for each tag dropped. The functions
 * at the end open, create and copy table files.
 */
#include "table/alter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "table/codec.h"
#include "table/format/dbf.h"

namespace vemo::table {

namespace {

// How one column of the new layout gets its content. make or memo wins over from; with none of
// them set, nothing is written to the column.
struct column_plan {
  int from = -1;  // column of the old layout carried over, -1 for none
  // Overrides: the new column's value, or its memo text.
  std::function<value(uint32_t recno, const std::string& old)> make;
  std::function<std::string(uint32_t recno, const std::string& old)> memo;
};

// The column's place in the layout. A column of type '0' is reported as missing, so the null flags
// cannot be changed, removed or renamed by name.
int column(dbf_store& t, std::string_view name) {
  int i = t.layout().find(name);
  if (i < 0 || t.layout()[static_cast<size_t>(i)].type == '0')
    throw table_error("Column " + std::string(name) + " does not exist in table " + t.name());
  return i;
}

// Every table_file is a dbf_store; the structure changes work on its file.
dbf_store& file_of(table_file& t) {
  auto* dbf = dynamic_cast<dbf_store*>(&t);
  if (!dbf) throw table_error("Table " + t.name() + " is not a table file");
  return *dbf;
}

// Called before anything is changed, since the whole file is rewritten and no one else may have it
// open meanwhile.
void need_exclusive(dbf_store& t) {
  if (!t.exclusive()) throw table_error("Changing the structure needs table " + t.name() + " opened exclusively");
}

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool name_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Calls at(pos, len) for every place where expression text names a column of the
// table `table` (bare, or as table.name / table->name): not inside literals, not a
// function's name, an alias, a variable or an operator such as .AND.
template <class F>
void column_names(std::string_view text, std::string_view table, F at) {
  const size_t n = text.size();
  // The name that ends at `end`, and where it starts.
  auto word_before = [&](size_t end, size_t& start) {
    // Walks back from `end` over name characters; an empty result means that no name stands there.
    start = end;
    while (start > 0 && name_char(text[start - 1])) --start;
    return text.substr(start, end - start);
  };
  // Each turn passes one literal, number, name or other character, so i always moves forward.
  for (size_t i = 0; i < n;) {
    const char c = text[i];
    const char close = c == '\'' ? '\'' : c == '"' ? '"' : c == '[' ? ']' : c == '{' ? '}' : 0;
    if (close) {
      const size_t e = text.find(close, i + 1);
      // A literal that is never closed takes up the rest of the text.
      i = e == std::string_view::npos ? n : e + 1;
      continue;
    }
    // A number such as 12.50 goes by as one piece, so its point is not taken for the one between
    // alias and name.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < n && (name_char(text[i]) || text[i] == '.')) ++i;
      continue;
    }
    if (!name_char(c)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && name_char(text[j])) ++j;
    // Taken for a column until one of the tests below rules it out.
    bool column = true;
    size_t k = j;
    while (k < n && text[k] == ' ') ++k;
    if (k < n && text[k] == '(') column = false;  // a function
    if (text.substr(j, 2) == "->") column = false;  // an alias
    if (j < n && text[j] == '.') {
      size_t e = j + 1;
      while (e < n && name_char(text[e])) ++e;
      // In "items.code" the word items is an alias and is ruled out. In "qty.AND.rate" a second
      // point follows AND, so qty remains a column.
      if (e > j + 1 && !(e < n && text[e] == '.')) column = false;  // alias.name, not name.AND.
    }
    if (column && i > 0 && text[i - 1] == '.') {
      size_t start = 0;
      // For a name after a point, the word before that point decides. "items.code" counts only
      // when items is this table; in "qty.AND.rate" the word AND has a point before it as well, so
      // rate stands as a bare column.
      const std::string_view before = word_before(i - 1, start);
      if (before.empty())
        column = false;  // .T., .AND. and the like
      else if (!(start > 0 && text[start - 1] == '.'))  // after an operator such as .AND.
        column = iequal(before, table);
    } else if (column && i >= 2 && text.substr(i - 2, 2) == "->") {
      size_t start = 0;
      column = iequal(word_before(i - 2, start), table);
    }
    if (column) at(i, j - i);
    i = j;
  }
}

bool names_column(std::string_view text, std::string_view table, std::string_view col) {
  bool found = false;
  column_names(text, table, [&](size_t at, size_t len) { found = found || iequal(text.substr(at, len), col); });
  return found;
}

// Copies the text piece by piece, with `done` marking how far it has been copied. With code
// renamed to icode, "UPPER(code)+code" becomes "UPPER(icode)+icode"; literals and columns of other
// tables stay as they are.
std::string renamed(const std::string& text, std::string_view table, std::string_view from, std::string_view to) {
  std::string out;
  size_t done = 0;
  column_names(text, table, [&](size_t at, size_t len) {
    if (!iequal(std::string_view(text).substr(at, len), from)) return;
    out.append(text, done, at - done);
    out += to;
    done = at + len;
  });
  return out + text.substr(done);
}

// The columns of a layout as an expression sees them, for checking a tag's
// expressions over a new structure.
class layout_env final : public expr_env {
 public:
  layout_env(const structure& s, std::string table) : s_(s), table_(std::move(table)) {}
  // Gives the place and type of a column, or -1 when the alias is another table's, the name is
  // unknown or the type cannot be used in a key.
  int bind(std::string_view alias, std::string_view name, expr_type* type) const override {
    if (!alias.empty() && !iequal(alias, table_)) return -1;
    const int i = s_.find(name);
    if (i < 0) return -1;
    const field& f = s_[static_cast<size_t>(i)];
    switch (f.type) {
      case 'C': case 'V': case 'Q': *type = {value::kind::text, f.len, 0}; break;
      case 'M': case 'G': case 'W': case '0': return -1;
      case 'D': *type = {value::kind::date, 8, 0}; break;
      case 'T': *type = {value::kind::datetime, 8, 0}; break;
      case 'L': *type = {value::kind::logical, 1, 0}; break;
      default: *type = {value::kind::number, f.len, f.dec}; break;
    }
    return i;
  }
  // Compiling needs only the types from bind(), so this and the two methods below return fixed
  // values.
  value get(int) const override { return value(); }
  long recno(std::string_view) const override { return 0; }
  bool deleted(std::string_view) const override { return false; }

 private:
  const structure& s_;
  std::string table_;
};

// Whether a tag's key (and FOR condition) can be built over the layout.
bool fits(const tag_def& d, const structure& s, const std::string& table) {
  layout_env env(s, table);
  try {
    const expr key = expr::compile(d.key, env);
    const expr_type& t = key.type();
    // Text counts its own length, a logical 1 and the other kinds 8; the key must then lie between
    // 1 and 240 bytes.
    const int len = t.kind == value::kind::text ? t.len : t.kind == value::kind::logical ? 1 : 8;
    if (t.kind == value::kind::null || len < 1 || len > 240) return false;
    if (!d.for_expr.empty() && expr::compile(d.for_expr, env).type().kind != value::kind::logical) return false;
    return true;
  } catch (const table_error&) {
    return false;
  }
}

// The messages for tags that a structure change dropped.
std::vector<std::string> dropped_messages(const std::vector<std::string>& tags, const std::string& table,
                                          const std::string& why) {
  std::vector<std::string> out;
  for (const std::string& tag : tags)
    out.push_back("Tag " + tag + " of table " + table + " was removed: " + why);
  return out;
}

using retag_fn = std::function<bool(tag_def&)>;

// Carries out a change. fields and cols must be of the same length and order, as cols[i] tells how
// fields[i] is filled. An optional retag may edit a tag or refuse it.
std::vector<std::string> apply(dbf_store& t, std::vector<field> fields, std::vector<column_plan> cols,
                               retag_fn retag = {}) {
  const structure ol = t.layout();
  const structure nl(std::move(fields));
  // With null flags on either side the plain byte copy below is ruled out, because the bytes of a
  // column do not show whether it is null.
  const bool nulls = ol.null_flags() >= 0 || nl.null_flags() >= 0;
  dbf_store::rewrite_plan plan;
  plan.layout = nl;
  plan.fill = [&](uint32_t r, const std::string& old, std::string& rec) {
    for (size_t c = 0; c < nl.size(); ++c) {
      const field& dst = nl[c];
      const column_plan& p = cols[c];
      // Memo texts come through plan.memo, and the null flags are no column to fill by themselves.
      if (is_memo_type(dst.type) || dst.type == '0') continue;
      try {
        if (p.make) {
          value v = p.make(r, old);
          // A null writes nothing, so the column keeps what rec held on entry.
          if (!v.is_null()) encode(dst, rec, v, nl);
        } else if (p.from >= 0) {
          const field& src = ol[static_cast<size_t>(p.from)];
          if (!nulls && src.type == dst.type && src.len == dst.len && src.dec == dst.dec) {
            // The stored form is the same on both sides, so the bytes are copied; only the offset
            // may differ.
            std::memcpy(rec.data() + dst.offset, old.data() + src.offset, static_cast<size_t>(dst.len));
          } else {
            value v = decode(src, old, ol);
            // A null is encoded only where the new column has a bit to hold it.
            if (!v.is_null() || dst.null_bit >= 0) encode(dst, rec, v, nl);
          }
        }
      } catch (const table_error& e) {
        // Adds the record number and table name, as the encoding error alone would not tell which
        // row failed.
        throw table_error("Record " + std::to_string(r) + " of table " + t.name() + ": " + e.what());
      }
    }
  };
  plan.memo = [&](size_t c, uint32_t r, const std::string& old) -> std::string {
    const column_plan& p = cols[c];
    if (p.memo) return p.memo(r, old);
    if (p.from >= 0) return t.memo_get(r, old, ol[static_cast<size_t>(p.from)]);
    return {};
  };
  const std::string table = t.name();
  // retag goes first, so that fits() compiles the key as already rewritten.
  plan.retag = [&](tag_def& d) { return (!retag || retag(d)) && fits(d, nl, table); };
  return t.rewrite(plan);
}

// The starting plan in which each column is carried over from its own place; callers then insert,
// erase or override entries along with the fields.
std::vector<column_plan> carried(const structure& s) {
  std::vector<column_plan> cols(s.size());
  for (size_t i = 0; i < s.size(); ++i) cols[i].from = static_cast<int>(i);
  return cols;
}

std::string rtrim(std::string s) {
  // For text of blanks only the search gives npos, and npos + 1 is 0, so everything is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// STR(): right-aligned in `len`, with fewer decimals when the number does not fit.
std::string str(const field& to, const decimal& n, int dec) {
  for (int d = dec; d >= 0; --d) {
    try {
      return base::to_field(n, to.len, d);
    } catch (const base::decimal_overflow&) {
    }
  }
  throw table_error("Numeric overflow: " + n.str() + " does not fit column " + to.name + " C(" +
                    std::to_string(to.len) + ")");
}

// The value of the old column in the new column's kind, or null for a blank.
value convert(const value& v, const field& from, const field& to) {
  if (v.is_null()) return v;
  switch (to.type) {
    case 'C': case 'V': case 'M':
      switch (v.type()) {
        // Blanks that padded a fixed column are not carried into the memo.
        case value::kind::text: return to.type == 'M' ? value(rtrim(v.text())) : v;
        case value::kind::number: return value(str(to, v.number(), from.dec));
        case value::kind::date: return value(v.day().empty() ? std::string() : v.day().dmy());
        case value::kind::logical: return value(v.logical() ? "T" : "F");
        default: return value();
      }
    case 'N': case 'F': case 'I': case 'Y': case 'B':
      if (v.type() == value::kind::number) return v;
      if (v.type() == value::kind::text) return value(decimal::val(v.text()));
      return value();
    case 'D':
      if (v.type() == value::kind::date) return v;
      // A day number of 0 stands for no date and becomes the empty date.
      if (v.type() == value::kind::datetime) return value(v.stamp().jdn ? date::from_jdn(v.stamp().jdn) : date());
      if (v.type() == value::kind::text) {
        std::string s = rtrim(v.text());
        s.erase(0, s.find_first_not_of(' '));
        // Day-month-year is tried first, so text that both forms accept is read that way.
        if (auto d = date::parse_dmy(s)) return value(*d);
        if (auto d = date::parse_ymd(s)) return value(*d);
      }
      return value();
    case 'T':
      if (v.type() == value::kind::datetime) return v;
      // The time part becomes 0.
      if (v.type() == value::kind::date) return value(datetime{v.day().jdn(), 0});
      return value();
    case 'L':
      if (v.type() == value::kind::logical) return v;
      if (v.type() == value::kind::text) {
        std::string s = v.text();
        size_t i = s.find_first_not_of(' ');
        // Only the first character that is not blank counts: " yes" is true, while "no" and blank
        // text are false.
        return value(i != std::string::npos && std::strchr("TtYy", s[i]) != nullptr);
      }
      return value();
    default:
      return value();
  }
}

}  // namespace

std::vector<std::string> add_column(table_file& file, const field& col, const value& initial) {
  dbf_store& t = file_of(file);
  need_exclusive(t);
  const field nf = checked_column(col, t.format());
  if (t.layout().find(nf.name) >= 0)
    throw table_error("Column " + nf.name + " already exists in table " + t.name());
  std::vector<field> fields = t.layout().fields();
  std::vector<column_plan> cols = carried(t.layout());
  // The new column goes in front of the null flags when there are any, and at the end otherwise.
  // The same place is used for the plan below, to keep the two lists in step.
  const size_t at = t.layout().null_flags() >= 0 ? static_cast<size_t>(t.layout().null_flags()) : fields.size();
  fields.insert(fields.begin() + static_cast<long>(at), nf);
  column_plan p;
  if (is_memo_type(nf.type)) {
    if (!initial.is_null() && initial.type() != value::kind::text)
      throw table_error("Memo column " + nf.name + " takes text");
    std::string text = initial.is_null() ? std::string() : initial.text();
    p.memo = [text](uint32_t, const std::string&) { return text; };
  } else if (!initial.is_null()) {
    // A trial encoding into a one-column record, made before the table is touched, so a bad
    // initial value fails without a rewrite having begun.
    structure probe(std::vector<field>{nf});
    std::string rec = blank_record(probe);
    encode(probe[0], rec, initial, probe);  // a value that does not fit fails here
    p.make = [initial](uint32_t, const std::string&) { return initial; };
  }
  cols.insert(cols.begin() + static_cast<long>(at), p);
  return dropped_messages(apply(t, std::move(fields), std::move(cols)), t.name(),
                          "its key no longer fits the table's columns");
}

std::vector<std::string> change_column(table_file& file, std::string_view name, char type, int len, int dec) {
  dbf_store& t = file_of(file);
  need_exclusive(t);
  const size_t i = static_cast<size_t>(column(t, name));
  const field old = t.layout()[i];
  field want = old;
  want.type = type;
  want.len = len;
  want.dec = dec;
  const field nf = checked_column(want, t.format());
  // Nothing differs, so the rewrite is spared and no tag is dropped.
  if (nf.type == old.type && nf.len == old.len && nf.dec == old.dec) return {};
  std::vector<field> fields = t.layout().fields();
  fields[i] = nf;
  // The column keeps its old flags whatever checked_column returned.
  fields[i].flags = old.flags;
  std::vector<column_plan> cols = carried(t.layout());
  const structure ol = t.layout();
  const bool old_memo = is_memo_type(old.type);
  // Reads the old value whichever way it is stored. It holds t by reference, which is enough
  // because apply() finishes before this function returns.
  auto old_value = [&t, ol, old, old_memo](uint32_t r, const std::string& rec) {
    return old_memo ? value(t.memo_get(r, rec, old)) : decode(old, rec, ol);
  };
  if (is_memo_type(nf.type)) {
    // From one memo type to another no override is set, and the text is carried over as it is.
    if (!old_memo)
      cols[i].memo = [old_value, old, nf](uint32_t r, const std::string& rec) {
        value v = convert(old_value(r, rec), old, nf);
        return v.is_null() ? std::string() : v.text();
      };
  } else {
    cols[i].make = [old_value, old, nf](uint32_t r, const std::string& rec) {
      return convert(old_value(r, rec), old, nf);
    };
  }
  return dropped_messages(apply(t, std::move(fields), std::move(cols)), t.name(),
                          "its key cannot be made from column " + nf.name + " of type " + std::string(1, nf.type));
}

std::vector<std::string> remove_column(table_file& file, std::string_view name) {
  dbf_store& t = file_of(file);
  need_exclusive(t);
  const size_t i = static_cast<size_t>(column(t, name));
  std::vector<field> fields = t.layout().fields();
  std::vector<column_plan> cols = carried(t.layout());
  // Both lists lose the same entry; erased from one only, the later columns would be filled from
  // their neighbours.
  fields.erase(fields.begin() + static_cast<long>(i));
  cols.erase(cols.begin() + static_cast<long>(i));
  // Null flags left on their own do not count as a column. The lists are copies, so the table is
  // still unchanged when this throws.
  if (fields.empty() || (fields.size() == 1 && fields[0].type == '0'))
    throw table_error("The last column of table " + t.name() + " cannot be removed");
  const std::string col = t.layout()[i].name;
  const std::string table = t.name();
  // A tag goes when either its key or its FOR condition names the column.
  auto keep = [&](tag_def& d) { return !names_column(d.key, table, col) && !names_column(d.for_expr, table, col); };
  return dropped_messages(apply(t, std::move(fields), std::move(cols), keep), table,
                          "its key names the removed column " + col);
}

std::vector<std::string> rename_column(table_file& file, std::string_view name, std::string_view new_name) {
  dbf_store& t = file_of(file);
  need_exclusive(t);
  const size_t i = static_cast<size_t>(column(t, name));
  const int other = t.layout().find(new_name);
  // Finding the column itself is no clash, so a new name that still leads to the same column is
  // let through.
  if (other >= 0 && static_cast<size_t>(other) != i)
    throw table_error("Column " + std::string(new_name) + " already exists in table " + t.name());
  std::vector<field> fields = t.layout().fields();
  field probe;
  probe.name = std::string(new_name);
  // The other settings only have to pass the check; just the name is under test.
  probe.len = 1;
  checked_column(probe, t.format());  // the name's rules
  fields[i].name = probe.name;
  const std::string was = t.layout()[i].name;
  const std::string table = t.name();
  auto rewrite = [&](tag_def& d) {
    d.key = renamed(d.key, table, was, probe.name);
    d.for_expr = renamed(d.for_expr, table, was, probe.name);
    // No tag is refused here: with the names replaced, fits() alone decides.
    return true;
  };
  return dropped_messages(apply(t, std::move(fields), carried(t.layout()), rewrite), table,
                          "its key no longer fits the table's columns");
}

uint32_t copy_table(table_file& from, filesystem& fs, const std::string& path, table_format format,
                    const std::function<bool(uint32_t)>& keep) {
  return file_of(from).copy_to(fs, path, format, keep);
}

std::unique_ptr<table_file> open_table_file(filesystem& fs, const std::string& path, bool exclusive,
                                            bool read_only) {
  // Callers see only the table_file interface; the object behind it is a dbf_store, which
  // file_of() relies on.
  return dbf_store::open(fs, path, exclusive, read_only);
}

std::unique_ptr<table_file> create_table(filesystem& fs, const std::string& path,
                                         const structure& layout, table_format format) {
  return dbf_store::create(fs, path, layout, format);
}

std::unique_ptr<table_file> create_table(const std::string& path, const structure& layout,
                                         table_format format) {
  // The same creation on the disk file system, for callers that have no other at hand.
  return create_table(disk(), path, layout, format);
}

}  // namespace vemo::table
