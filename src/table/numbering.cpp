/*
 * Works out the next number of a series and appends the row that carries it. Both entry points
 * resolve the column and go through highest(), which reads either the whole table or the entries
 * of one tag and moves the area as it goes. propose_number takes no lock, so its result is only a
 * forecast; next_number counts again inside an append_hold and appends before letting go.
 */
#include "table/numbering.h"

#include <algorithm>
#include <limits>

namespace vemo::table {

namespace {

// Text goes through decimal::val and a number is taken directly; a value of another kind, null
// among them, throws.
long long read_number(const area& a, int col) {
  value v = a.get(static_cast<size_t>(col));
  if (v.type() == value::kind::number) return v.number().to_ll();
  if (v.type() == value::kind::text) return decimal::val(v.text()).to_ll();
  throw table_error("Column " + a.layout()[static_cast<size_t>(col)].name + " of " + a.alias() +
                    " holds no number");
}

// The highest number so far; 0 when no row is in scope. Moves the area.
long long highest(area& a, int col, const number_scope& scope) {
  auto number = [&](const area& x) {
    return scope.number_of ? scope.number_of(x) : read_number(x, col);
  };
  auto counts = [&](const area& x) { return !x.deleted() && scope.in_scope(x); };
  const uint32_t rows = a.reccount();
  if (scope.tag.empty()) {
    // The first counted row replaces the 0 whatever its sign, so rows holding -5 and -3 give -3,
    // not 0.
    long long top = 0;
    bool any = false;
    for (uint32_t r = 1; r <= rows; ++r) {
      a.go(r);
      if (!counts(a)) continue;
      long long n = number(a);
      top = any ? std::max(top, n) : n;
      any = true;
    }
    return top;
  }
  order* o = a.find_order(scope.tag);
  if (!o) throw table_error("Tag " + scope.tag + " is not found in " + a.alias());
  const std::string k = scope.prefix.is_null() ? std::string() : o->seek_key(scope.prefix, false);
  std::string top = k;
  // With a key width of 4 the prefix AB becomes AB and two 0xFF bytes, an upper bound for the keys
  // that begin with AB.
  top.resize(static_cast<size_t>(o->key_len()), '\xff');
  const tag_store& t = o->entries();
  const bool down = !o->def().descending;
  for (auto e = down ? t.before({top, std::numeric_limits<uint32_t>::max()}) : t.lower_bound({k, 0});
       e && order::matches(*e, k); e = down ? t.before(*e) : t.after(*e)) {
    // The row count was read before the walk, so an entry past it is passed over rather than gone
    // to.
    if (e->recno > rows) continue;
    a.go(e->recno);
    if (counts(a)) return number(a);
  }
  return 0;
}

}  // namespace

long long propose_number(area& a, std::string_view column, const number_scope& scope) {
  int col = a.column(column);
  if (col < 0) throw table_error("Column " + std::string(column) + " is not found in " + a.alias());
  return highest(a, col, scope) + 1;
}

number_taken next_number(area& a, std::string_view column, const number_scope& scope,
                         const changes& values, long long proposed) {
  const int col = a.column(column);
  if (col < 0) throw table_error("Column " + std::string(column) + " is not found in " + a.alias());
  const field& f = a.layout()[static_cast<size_t>(col)];
  if (f.type != 'N' && f.type != 'F' && f.type != 'C')
    throw table_error("Column " + f.name + " of " + a.alias() + " cannot hold a number");
  // The header lock, then the tags (the order of locks in area.h): the number and
  // its row go in under one hold, so no other writer sees the tags between them.
  const append_hold hold(a);
  const long long n = highest(a, col, scope) + 1;
  changes row = values;
  // A value the caller gave for the number's column is dropped, compared by column index, so the
  // row names that column once.
  row.erase(std::remove_if(row.begin(), row.end(),
                           [&](const auto& c) { return a.column(c.first) == col; }),
            row.end());
  if (f.type == 'C') {
    // Tested before the append: 1000 for a column of width 3 throws and no row is written.
    std::string digits = std::to_string(n);
    if (digits.size() > static_cast<size_t>(f.len))
      throw table_error("Number " + digits + " does not fit column " + f.name);
    row.emplace_back(f.name, std::string(static_cast<size_t>(f.len) - digits.size(), ' ') + digits);
  } else {
    row.emplace_back(f.name, value(n));
  }
  a.append(row);
  // With 17 proposed and 18 taken, changed is true; a proposal of 0 never reports a change.
  return {n, proposed != 0 && proposed != n};
}

}  // namespace vemo::table
