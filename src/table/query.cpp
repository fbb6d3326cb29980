/*
 * Runs queries over open areas and stores their rows in a new cursor or an existing area. The
 * cursor builders settle which columns they take, scan their sources into memory, and only then
 * call create_cursor(). That order matters, because create_cursor() closes whatever area has the
 * target alias, and this may be a source. Rows travel as pairs of column name and value. lookup(),
 * has_key() and join() work through with_order(), which changes an area's order for one call;
 * has_key() and any() also go back to the row they started on.
 */
#include "table/query.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "table/codec.h"
#include "table/format/file.h"

namespace vemo::table {

namespace {

// Orders values of mixed kinds, as the maps below need. Different kinds sort by their place in the
// enum, so neither value is read. Two nulls compare equal and so fall into one group.
int compare(const value& a, const value& b) {
  if (a.type() != b.type()) return a.type() < b.type() ? -1 : 1;
  // Takes an int difference as well as the result of <=>, since both can be compared with a
  // literal 0.
  auto sign = [](auto c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
  switch (a.type()) {
    case value::kind::null: return 0;
    case value::kind::text: return sign(a.text().compare(b.text()));
    case value::kind::number: return sign(a.number() <=> b.number());
    case value::kind::date: return sign(a.day() <=> b.day());
    case value::kind::logical: return int(a.logical()) - int(b.logical());
    case value::kind::datetime:
      // The day decides first; msec counts only between stamps of the same day.
      if (a.stamp().jdn != b.stamp().jdn) return a.stamp().jdn < b.stamp().jdn ? -1 : 1;
      return sign(a.stamp().msec - b.stamp().msec);
  }
  return 0;
}

// The first column that differs decides: {1, 5} sorts before {2, 3}. If one key is a prefix of the
// other, the shorter comes first.
struct values_less {
  bool operator()(const std::vector<value>& a, const std::vector<value>& b) const {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (int c = compare(a[i], b[i]); c != 0) return c < 0;
    return a.size() < b.size();
  }
};

// A negative position from column() means the name is absent. It becomes an error here, so callers
// can index with the result unchecked.
int need(const area& a, std::string_view name) {
  int i = a.column(name);
  if (i < 0) throw table_error("Column " + std::string(name) + " is not found in " + a.alias());
  return i;
}

// Copies the definition without its offset, which belongs to the source's record. Rows are filled
// by name later, so two columns of one name could not be told apart.
void add_like(structure& s, const field& f) {
  if (s.find(f.name) >= 0) throw table_error("Column " + f.name + " is named twice");
  s.add(f.name, f.type, f.len, f.dec);
}

// An empty list stands for all columns in layout order. A repeated name passes here and is caught
// by add_like() when the layout is built.
std::vector<int> columns_of(const area& a, const std::vector<std::string>& names) {
  std::vector<int> out;
  if (names.empty())
    for (size_t i = 0; i < a.layout().size(); ++i) out.push_back(static_cast<int>(i));
  for (const std::string& n : names) out.push_back(need(a, n));
  return out;
}

structure layout_of(const area& a, const std::vector<int>& cols) {
  structure s;
  for (int c : cols) add_like(s, a.layout()[static_cast<size_t>(c)]);
  return s;
}

// Reads the row a stands on now, so it has to run inside the scan, before the area moves on.
changes row_of(const area& a, const std::vector<int>& cols) {
  changes r;
  r.reserve(cols.size());
  for (int c : cols) r.emplace_back(a.layout()[static_cast<size_t>(c)].name, a.get(static_cast<size_t>(c)));
  return r;
}

// Source and target columns of the same name.
std::vector<std::pair<int, std::string>> matched(const area& src, const structure& dst) {
  // Follows dst's column order. A dst column that src lacks gets no entry, so row_matched() leaves
  // it out of the row.
  std::vector<std::pair<int, std::string>> m;
  for (const field& f : dst.fields())
    if (int i = src.column(f.name); i >= 0) m.emplace_back(i, f.name);
  return m;
}

changes row_matched(const area& src, const std::vector<std::pair<int, std::string>>& m) {
  changes r;
  r.reserve(m.size());
  for (const auto& [i, name] : m) r.emplace_back(name, src.get(static_cast<size_t>(i)));
  return r;
}

area& finish(area& a) {
  a.go_top();
  return a;
}

}  // namespace

area& distinct(session& s, area& src, std::string_view into,
               const std::vector<std::string>& columns, const condition& where) {
  const std::vector<int> cols = columns_of(src, columns);
  structure out = layout_of(src, cols);
  // The map does both jobs: emplace() ignores a key already present, and iteration gives the keys
  // in ascending order. The bool carries no meaning.
  std::map<std::vector<value>, bool, values_less> seen;
  src.scan(
      [&](area& a) {
        std::vector<value> k;
        for (int c : cols) k.push_back(a.get(static_cast<size_t>(c)));
        seen.emplace(std::move(k), true);
      },
      where);
  // From here on src may be closed, so keys come from seen and names from out.
  area& dst = s.create_cursor(into, out);
  for (const auto& [k, unused] : seen) {
    changes r;
    for (size_t i = 0; i < cols.size(); ++i) r.emplace_back(out[i].name, k[i]);
    dst.append(r);
  }
  return finish(dst);
}

area& group_sum(session& s, area& src, std::string_view into, const std::vector<std::string>& by,
                const std::vector<std::string>& sums, const condition& where,
                const condition& having) {
  const std::vector<int> keys = columns_of(src, by);
  std::vector<int> adds;
  for (const std::string& n : sums) adds.push_back(need(src, n));
  // Without this check an empty `by` would group on all columns, as columns_of() reads an empty
  // list that way.
  if (by.empty()) throw table_error("Grouping needs at least one column");
  structure out = layout_of(src, keys);
  for (int c : adds) {
    const field& f = src.layout()[static_cast<size_t>(c)];
    if (f.type != 'N' && f.type != 'F' && f.type != 'I' && f.type != 'Y' && f.type != 'B')
      throw table_error("Column " + f.name + " of " + src.alias() + " cannot be summed");
    // Catches a column summed twice as well as one that is also a key.
    if (out.find(f.name) >= 0) throw table_error("Column " + f.name + " is named twice");
    out.add(f.name, 'N', 20, f.dec);
  }
  std::map<std::vector<value>, std::vector<decimal>, values_less> groups;
  src.scan(
      [&](area& a) {
        std::vector<value> k;
        for (int c : keys) k.push_back(a.get(static_cast<size_t>(c)));
        // A new key starts with adds.size() default decimals, one per summed column. For a known
        // key nothing is built and the existing totals go on.
        auto [it, fresh] = groups.try_emplace(std::move(k), adds.size());
        for (size_t i = 0; i < adds.size(); ++i)
          it->second[i] += a.get(static_cast<size_t>(adds[i])).number();
      },
      where);
  area& dst = s.create_cursor(into, out);
  bool dropped = false;
  for (const auto& [k, total] : groups) {
    changes r;
    for (size_t i = 0; i < keys.size(); ++i) r.emplace_back(out[i].name, k[i]);
    // Keys fill the first columns, so with two keys and one sum total[0] goes to out[2].
    for (size_t i = 0; i < adds.size(); ++i) r.emplace_back(out[keys.size() + i].name, total[i]);
    dst.append(r);
    // The test reads the row just added, so it relies on append() leaving dst there. An empty
    // `having` keeps the group.
    if (having && !having(dst)) {
      dst.delete_row();
      dropped = true;
    }
  }
  // Rows marked as deleted are removed in one pass at the end, and the pass is skipped if no group
  // was dropped.
  if (dropped) dst.pack();
  return finish(dst);
}

namespace {

// Runs f with `tag` as a's order, then puts the order back.
template <class F>
auto with_order(area& a, std::string_view tag, F f) {
  // A destructor puts the order back, so this also happens when f throws. It reads the old order's
  // name at that moment, so f must not remove that order from a.
  order* was = a.current_order();
  a.set_order(tag);
  struct restore {
    area& a;
    order* was;
    ~restore() { a.set_order(was ? std::string_view(was->name()) : std::string_view()); }
  } r{a, was};
  return f();
}

}  // namespace

bool lookup(area& a, std::string_view tag, const value& key) {
  // Only the order goes back; the row the seek reached stays current for the caller to read.
  return with_order(a, tag, [&] { return a.seek(key); });
}

namespace {

// Puts a back on row `here`, or at eof.
void back_to(area& a, uint32_t here, bool at_eof) {
  // An area at eof has no row to go to by number, so it is moved past its last row. If go_bottom()
  // already ends at eof, as with no visible rows, the skip is left out.
  if (!at_eof) return a.go(here);
  a.go_bottom();
  if (!a.eof()) a.skip(1);
}

}  // namespace

bool has_key(area& a, std::string_view tag, const value& key) {
  // Both are taken before the seek moves the area. lookup() has restored the caller's order when
  // back_to() runs, so "last row" means the last in that order.
  const uint32_t here = a.recno();
  const bool at_eof = a.eof();
  bool hit = lookup(a, tag, key);
  back_to(a, here, at_eof);
  return hit;
}

bool any(area& a, const condition& c) {
  const uint32_t here = a.recno();
  const bool at_eof = a.eof();
  bool hit = a.locate(c);
  back_to(a, here, at_eof);
  return hit;
}

area& join(session& s, std::string_view into, area& left, area& right, std::string_view right_tag,
           const std::function<value(const area&)>& key, const std::vector<std::string>& columns,
           bool keep_unmatched, const condition& where) {
  // Where one result column is read from. The pointer is used only before the cursor is created.
  struct pick {
    area* from;
    int col;
  };
  std::vector<pick> picks;
  structure out;
  auto iequal = [](std::string_view x, std::string_view y) {
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
             return std::toupper(static_cast<unsigned char>(p)) == std::toupper(static_cast<unsigned char>(q));
           });
  };
  for (const std::string& c : columns) {
    // "ord.id" splits at the first dot into alias ord and column id. The result column takes the
    // bare name, so asking for the id of both sides throws in add_like().
    auto dot = c.find('.');
    area* from = nullptr;
    std::string name = c;
    if (dot != std::string::npos) {
      std::string al = c.substr(0, dot);
      name = c.substr(dot + 1);
      if (iequal(al, left.alias())) from = &left;
      else if (iequal(al, right.alias())) from = &right;
      else throw table_error("Alias " + al + " is not part of the join");
    } else {
      // A bare name missing from both areas is reported by need() under right's alias.
      from = left.column(name) >= 0 ? &left : &right;
    }
    int i = need(*from, name);
    picks.push_back({from, i});
    add_like(out, from->layout()[static_cast<size_t>(i)]);
  }
  order* o = right.find_order(right_tag);
  if (!o) throw table_error("Tag " + std::string(right_tag) + " is not found in " + right.alias());
  std::vector<changes> rows;
  // Reads both areas at their current rows, so they must be positioned before the call.
  auto emit = [&] {
    changes r;
    for (size_t i = 0; i < picks.size(); ++i)
      r.emplace_back(out[i].name, picks[i].from->get(static_cast<size_t>(picks[i].col)));
    rows.push_back(std::move(r));
  };
  // right keeps the tag's order for the whole scan, because the inner loop needs rows of equal key
  // to follow one another.
  with_order(right, right_tag, [&] {
    left.scan(
        [&](area& l) {
          const value k = key(l);
          if (!right.seek(k)) {
            if (keep_unmatched) emit();
            return;
          }
          // The search key is built once per left row. The loop then starts at the row the seek
          // found and stops at the first entry that no longer matches, so three matches give three
          // rows.
          const std::string sk = o->seek_key(k, right.exact());
          while (!right.eof() && order::matches({o->key_any(right), right.recno()}, sk)) {
            emit();
            right.skip(1);
          }
        },
        where);
    return 0;
  });
  area& dst = s.create_cursor(into, out);
  for (const changes& r : rows) dst.append(r);
  return finish(dst);
}

area& union_all(session& s, std::string_view into, const structure& layout,
                const std::vector<area*>& sources) {
  std::vector<std::vector<changes>> rows;
  for (area* src : sources) {
    auto m = matched(*src, layout);
    // This reference is good for one pass only: the next emplace_back() may move the lists.
    auto& mine = rows.emplace_back();
    src->scan([&](area& a) { mine.push_back(row_matched(a, m)); });
  }
  area& dst = s.create_cursor(into, layout);
  for (const auto& part : rows)
    for (const changes& r : part) dst.append(r);
  return finish(dst);
}

area& copy_to_cursor(session& s, area& src, std::string_view into,
                     const std::vector<std::string>& columns, const condition& where) {
  const std::vector<int> cols = columns_of(src, columns);
  std::vector<changes> rows;
  src.scan([&](area& a) { rows.push_back(row_of(a, cols)); }, where);
  // layout_of() is an argument, so it reads src before create_cursor() can close it.
  area& dst = s.create_cursor(into, layout_of(src, cols));
  for (const changes& r : rows) dst.append(r);
  return finish(dst);
}

area& sort_into(session& s, area& src, std::string_view into, const tag_def& by,
                const std::vector<tag_def>& tags, const condition& where,
                const std::vector<std::string>& columns) {
  const std::vector<int> cols = columns_of(src, columns);
  // Serves only to compute sort keys. It is not added to src, whose own order still drives the
  // scan.
  order sorter(by, src, nullptr);
  std::vector<std::pair<tag_entry, changes>> rows;
  src.scan(
      [&](area& a) {
        // A row for which the definition yields no key is left out of the result.
        if (auto k = sorter.key_of(a)) rows.push_back({{std::move(*k), a.recno()}, row_of(a, cols)});
      },
      where);
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& x, const auto& y) {
    // Descending swaps the operands instead of reversing the sorted rows, so entries that compare
    // equal still keep their scan order.
    return by.descending ? y.first < x.first : x.first < y.first;
  });
  area& dst = s.create_cursor(into, layout_of(src, cols));
  for (const auto& r : rows) dst.append(r.second);
  for (const tag_def& t : tags) dst.add_order(t);
  // Selected before finish(), so that the cursor ends on the first row of this order.
  if (!tags.empty()) dst.set_order(tags.front().name);
  return finish(dst);
}

uint32_t append_from(area& dst, area& src, const condition& where) {
  auto m = matched(src, dst.layout());
  // Collected in full before the first append, so that a scan of the table being extended does not
  // meet its own new rows.
  std::vector<changes> rows;
  src.scan([&](area& a) { rows.push_back(row_matched(a, m)); }, where);
  for (const changes& r : rows) dst.append(r);
  return static_cast<uint32_t>(rows.size());
}

uint32_t append_sdf(area& dst, std::string_view text) {
  const structure& lay = dst.layout();
  // Refuses an unsuitable layout before a line is read, so nothing has been appended by then.
  for (const field& f : lay.fields())
    if (std::string_view("CNFDLMGW").find(f.type) == std::string_view::npos)
      throw table_error("Column " + f.name + " of " + dst.alias() +
                        " cannot be read from a text file");
  if (auto z = text.find('\x1a'); z != std::string_view::npos) text = text.substr(0, z);
  uint32_t n = 0, line_no = 0;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // An empty line at the very end is no row, but one in between is: "a\n\n" gives one row and
    // "a\n\nb" gives three.
    if (line.empty() && text.empty()) break;
    std::string rec = blank_record(lay);
    changes r;
    // Position in the line, kept apart from f.offset because memo columns take room in the record
    // but none in the line. With C(3), M, N(5) the two parts start at 0 and 3.
    size_t at = 0;
    try {
      for (const field& f : lay.fields()) {
        if (f.type == 'M' || f.type == 'G' || f.type == 'W') continue;
        // substr() throws if its start lies past the end, so a column beyond a short line gets an
        // empty part, padded with blanks below.
        std::string_view part = at < line.size() ? line.substr(at, f.len) : std::string_view();
        at += static_cast<size_t>(f.len);
        std::string bytes(part);
        bytes.resize(static_cast<size_t>(f.len), ' ');
        if (f.type == 'N' || f.type == 'F') {
          // Numbers may stand anywhere in their width.
          auto b = bytes.find_first_not_of(' ');
          // Right-aligns the number. For N(5) the part " 12" was padded to " 12  "; it is trimmed
          // to "12" and becomes "   12". A blank part trims to nothing and stays blank.
          std::string t = b == std::string::npos ? std::string() : bytes.substr(b);
          t.erase(t.find_last_not_of(' ') + 1);
          bytes = std::string(static_cast<size_t>(f.len) - t.size(), ' ') + t;
        }
        // decode() reads from a whole record, so the bytes first go to their place in it.
        rec.replace(static_cast<size_t>(f.offset), static_cast<size_t>(f.len), bytes);
        r.emplace_back(f.name, decode(f, rec, lay));
      }
      // Stands inside the try so that an error from append() also names the line.
      dst.append(r);
    } catch (const std::exception& e) {
      throw table_error("Line " + std::to_string(line_no) + " cannot be appended to " +
                        dst.alias() + ": " + e.what());
    }
    ++n;
  }
  return n;
}

uint32_t append_sdf(area& dst, filesystem& fs, const std::string& path) {
  auto f = fs.open(path, open_mode::read_only);
  std::string text(static_cast<size_t>(f->size()), '\0');
  // Cuts the text to the bytes really read, so that leftover zero bytes are not taken for data.
  text.resize(f->read_at(0, text.data(), text.size()));
  return append_sdf(dst, text);
}

}  // namespace vemo::table
