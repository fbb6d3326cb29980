/*
 * Turns rows into index keys, keeps the sorted entries in memory, and walks or holds the tags of a
 * work area. An order compiles its key once and, where the expression is simple enough, also notes
 * which record bytes make up the key, so that key_from_record and record_gives can skip
 * evaluation. Stores sort ascending whatever the tag says; the order turns the direction round
 * when it walks or seeks. A tag_hold brackets a change over several stores, and its destructor
 * tells them whether the change succeeded.
 */
#include "table/order.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "base/date.h"

#include "table/area.h"
#include "table/format/cdx.h"
#include "table/format/key.h"

namespace vemo::table {

namespace {

// Every lookup is a binary search, so v_ must stay sorted by key bytes, then record number, and
// free of duplicates after each change.
class memory_store : public tag_store {
 public:
  // Taken as given, without sorting or a check: the caller must keep to the order that the
  // searches rely on.
  void load(std::vector<tag_entry> sorted) override { v_ = std::move(sorted); }
  void insert(const tag_entry& e) override {
    auto it = std::lower_bound(v_.begin(), v_.end(), e);
    if (it != v_.end() && *it == e) return;
    v_.insert(it, e);
  }
  bool remove(const tag_entry& e) override {
    auto it = std::lower_bound(v_.begin(), v_.end(), e);
    if (it == v_.end() || !(*it == e)) return false;
    v_.erase(it);
    return true;
  }
  void remove_sorted(const key_batch& sorted) override {
    // An empty batch leaves here too, so entry 0 exists for the pass below.
    if (sorted.size() < few) {
      tag_store::remove_sorted(sorted);
      return;
    }
    // One pass from the first entry removed, the others moved down over the gaps.
    auto out = std::lower_bound(v_.begin(), v_.end(), entry(sorted, 0));
    size_t j = 0;
    // j stays at the first batch entry not below the current one; batch entries that the store
    // lacks are stepped over without effect.
    for (auto it = out; it != v_.end(); ++it) {
      while (j < sorted.size() && below(sorted, j, *it)) ++j;
      if (j < sorted.size() && same(sorted, j, *it)) {
        ++j;
        continue;
      }
      // Until the first gap both iterators are the same, and a string must not be moved onto
      // itself.
      if (out != it) *out = std::move(*it);
      ++out;
    }
    v_.erase(out, v_.end());
  }
  void insert_sorted(const key_batch& sorted) override {
    if (sorted.size() < few) {
      tag_store::insert_sorted(sorted);
      return;
    }
    // Indexes of the batch entries that are really new. They are gathered before v_ grows, so the
    // room added is exact and the searches see only the old sorted entries.
    std::vector<size_t> fresh;
    fresh.reserve(sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
      // lower_bound asks whether the stored entry sorts before batch entry k, which holds when k
      // is neither below it nor the same.
      auto it = std::lower_bound(v_.begin(), v_.end(), i, [&](const tag_entry& e, size_t k) {
        return !below(sorted, k, e) && !same(sorted, k, e);
      });
      if (it != v_.end() && same(sorted, i, *it)) continue;
      // In a sorted batch equal entries are neighbours, so a comparison with the last one kept
      // finds a repeat.
      if (!fresh.empty() && sorted.key(fresh.back()) == sorted.key(i) &&
          sorted.recno(fresh.back()) == sorted.recno(i))
        continue;
      fresh.push_back(i);
    }
    // Merged from the back into the room added at the end.
    size_t old = v_.size();
    v_.resize(old + fresh.size());
    size_t to = v_.size();
    // The write position is always old + k, so no old entry is overwritten before it has moved.
    // With old entries A, D and new ones B, C, the steps place D, C, B, and A already stands
    // right. When the old ones run out first, the rest of the new ones fill the front.
    for (size_t k = fresh.size(); k > 0;) {
      if (old > 0 && below(sorted, fresh[k - 1], v_[old - 1])) {
        v_[--to] = std::move(v_[--old]);
      } else {
        v_[--to] = entry(sorted, fresh[--k]);
      }
    }
  }
  size_t size() const override { return v_.size(); }
  std::optional<tag_entry> lower_bound(const tag_entry& e) const override {
    return at(std::lower_bound(v_.begin(), v_.end(), e));
  }
  std::optional<tag_entry> after(const tag_entry& e) const override {
    // The search is by value, so a walk goes on correctly even when e itself has been removed in
    // between.
    return at(std::upper_bound(v_.begin(), v_.end(), e));
  }
  std::optional<tag_entry> before(const tag_entry& e) const override {
    auto it = std::lower_bound(v_.begin(), v_.end(), e);
    if (it == v_.begin()) return std::nullopt;
    return *--it;
  }
  std::optional<tag_entry> first() const override { return at(v_.begin()); }
  std::optional<tag_entry> last() const override {
    if (v_.empty()) return std::nullopt;
    return v_.back();
  }

 private:
  std::optional<tag_entry> at(std::vector<tag_entry>::const_iterator it) const {
    if (it == v_.end()) return std::nullopt;
    return *it;
  }
  static tag_entry entry(const key_batch& b, size_t i) { return {std::string(b.key(i)), b.recno(i)}; }
  // Entry i of b sorts before e, or is e.
  static bool below(const key_batch& b, size_t i, const tag_entry& e) {
    // Strictly before: an equal entry gives false and is left to same(). The order must agree with
    // the one of tag_entry, by which v_ is sorted.
    const int c = b.key(i).compare(e.key);
    return c < 0 || (c == 0 && b.recno(i) < e.recno);
  }
  static bool same(const key_batch& b, size_t i, const tag_entry& e) {
    return b.recno(i) == e.recno && b.key(i) == e.key;
  }
  static constexpr size_t few = 8;  // fewer go one by one
  std::vector<tag_entry> v_;
};

// Null falls into the default width of 8, so the order's constructor has to refuse that kind by
// itself.
int width_of(value::kind k, int text_len) {
  switch (k) {
    case value::kind::text: return text_len;
    case value::kind::logical: return 1;
    default: return 8;
  }
}

const char* kind_name(value::kind k) {
  switch (k) {
    case value::kind::text: return "text";
    case value::kind::number: return "a number";
    case value::kind::date: return "a date";
    case value::kind::logical: return "logical";
    case value::kind::datetime: return "a datetime";
    default: return "null";
  }
}

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string upper_of(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool is_name(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A number at the field's width and `dec` decimals as STR writes it: blanks, an
// optional minus (not before zero) and digits without a leading zero (a lone 0
// before the point), then the point and `dec` digits.
bool canonical_number(std::string_view b, int dec) {
  // For width 8 and 2 decimals, three blanks and 12.50 pass: the digits start at 3 and the point
  // stands at 5. A field of blanks only is refused, so its key is evaluated instead.
  size_t i = b.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const bool minus = b[i] == '-';
  if (minus) ++i;
  // This may wrap round when b is shorter than its decimals need; the next line tests the size
  // before it uses the position.
  const size_t whole = dec > 0 ? b.size() - static_cast<size_t>(dec) - 1 : b.size();
  if (dec > 0 && (b.size() < static_cast<size_t>(dec) + 2 || b[whole] != '.')) return false;
  // Refuses a missing whole part (.50) and a leading zero (05.00), but lets 0.50 through, where
  // the zero stands right before the point.
  if (i >= whole || (b[i] == '0' && i + 1 != whole)) return false;
  bool zero = true;
  for (size_t k = i; k < b.size(); ++k) {
    if (k == whole) continue;
    if (b[k] < '0' || b[k] > '9') return false;
    zero = zero && b[k] == '0';
  }
  // A minus before nothing but zeros, as in -0.00, is refused, since its bytes would differ from
  // those of the key for zero.
  return !(minus && zero);
}

}  // namespace

void tag_store::remove_sorted(const key_batch& sorted) {
  for (size_t i = 0; i < sorted.size(); ++i) remove({std::string(sorted.key(i)), sorted.recno(i)});
}

void tag_store::insert_sorted(const key_batch& sorted) {
  for (size_t i = 0; i < sorted.size(); ++i) insert({std::string(sorted.key(i)), sorted.recno(i)});
}

std::unique_ptr<tag_store> memory_tags() { return std::make_unique<memory_store>(); }

order::order(tag_def def, const area& a, std::unique_ptr<tag_store> entries)
    : def_(std::move(def)), entries_(entries ? std::move(entries) : memory_tags()) {
  // A C++ key has no expression to take a type from, so the definition must state its kind and,
  // for text, its width.
  if (def_.key_fn) {
    kind_ = def_.key_kind;
    key_len_ = width_of(kind_, def_.key_len);
  } else {
    key_ = expr::compile(def_.key, a);
    kind_ = key_->type().kind;
    key_len_ = width_of(kind_, key_->type().len);
  }
  // A C++ condition wins: with for_fn set, for_expr is not even compiled.
  if (!def_.for_fn && !def_.for_expr.empty()) for_ = expr::compile(def_.for_expr, a);
  if (kind_ == value::kind::null || key_len_ <= 0)
    throw table_error("Key of tag " + def_.name + " has no width");
  // Reading straight from the record needs a key text that really describes the key, hence
  // key_fn_is_key when a function computes it. A tag with a condition is left out, because raw
  // bytes alone cannot tell whether the condition holds.
  if ((!def_.key_fn || def_.key_fn_is_key) && !def_.key.empty() && !def_.for_fn &&
      def_.for_expr.empty() && kind_ == value::kind::text) {
    // The key's terms, split at each + (no term holds one).
    const structure& l = a.layout();
    std::vector<raw_part> parts;
    int width = 0;
    // Quotes, brackets or a minus would make the split at + unreliable, so such a key is always
    // evaluated.
    bool ok = def_.key.find_first_of("\"'[]-") == std::string::npos;
    std::string_view rest = def_.key;
    while (ok) {
      const size_t plus = rest.find('+');
      // Blanks go (the key compiled, so none stands inside a name).
      std::string term;
      for (char c : upper_of(rest.substr(0, plus)))
        if (c != ' ' && c != '\t') term += c;
      std::string arg, size;
      char form = 'C';
      int dec = 0;
      if (term.starts_with("DTOS(") && term.ends_with(")")) {
        form = 'D';
        arg = term.substr(5, term.size() - 6);
      } else if (term.starts_with("STR(") && term.ends_with(")")) {
        form = 'N';
        // STR(QTY,8,2) gives the column QTY, the size 8 and 2 decimals; STR(QTY,8) keeps 0
        // decimals. Decimals that are not a single digit become -1, which is meant to match no
        // column.
        std::string_view in = std::string_view(term).substr(4, term.size() - 5);
        const size_t comma = in.find(',');
        arg = std::string(in.substr(0, comma));
        size = comma == std::string_view::npos ? "" : std::string(in.substr(comma + 1));
        if (const size_t d = size.find(','); d != std::string::npos) {
          const std::string places = size.substr(d + 1);
          size.resize(d);
          dec = places.size() == 1 && places[0] >= '0' && places[0] <= '9' ? places[0] - '0' : -1;
        }
      } else {
        arg = term;
      }
      // A nested call such as UPPER(NAME) is no plain name, so it finds no column and ends the
      // attempt.
      const int at = is_name(arg) ? l.find(arg) : -1;
      const field* f = at >= 0 ? &l[static_cast<size_t>(at)] : nullptr;
      // The column's bytes must already be what the function would return: not nullable, of the
      // matching type, and for STR with the very width and decimals of the field. STR(QTY,10) over
      // a field of width 8 is therefore evaluated. Fewer than 4 digits also keep stoi within
      // range.
      ok = f && f->null_bit < 0 && f->type == form &&
           (form != 'N' || (f->dec == dec && !size.empty() &&
                            size.find_first_not_of("0123456789") == std::string::npos &&
                            size.size() < 4 && std::stoi(size) == f->len)) &&
           (form != 'D' || f->len == 8);
      if (!ok) break;
      parts.push_back({f->offset, f->len, form, dec});
      width += f->len;
      if (plus == std::string_view::npos) break;
      rest = rest.substr(plus + 1);
    }
    // An empty raw_ is the sign that the key must be evaluated, so the parts are stored only when
    // all terms passed and their widths add up to the key width.
    if (ok && width == key_len_) raw_ = std::move(parts);
  }
}

namespace {
// The key bytes of one column read straight from its bytes b: b itself, or blanks
// for a date of NULs; nullopt where the column holds what a key cannot be read
// straight from.
std::optional<std::string_view> straight_part(char form, int dec, std::string_view b) {
  // Static, because the view returned may point into it after the call ends.
  static constexpr std::string_view blank_date = "        ";
  switch (form) {
    case 'D':
      if (b.find_first_not_of(' ') == std::string_view::npos) break;
      if (b.find_first_not_of('\0') == std::string_view::npos) return blank_date.substr(0, b.size());
      // Blanks among the digits are refused separately; a date wholly blank has already left the
      // switch and is its own key.
      if (!base::date::parse_ymd(b) || b.find(' ') != std::string_view::npos) return std::nullopt;
      break;
    case 'N':
      if (!canonical_number(b, dec)) return std::nullopt;
      break;
    default:
      break;
  }
  return b;
}
}  // namespace

std::optional<std::string> order::key_from_record(std::string_view rec) const {
  if (raw_.empty()) return std::nullopt;
  std::string k;
  k.reserve(static_cast<size_t>(key_len_));
  for (const raw_part& p : raw_) {
    // A record too short for the column gives nullopt rather than a read past its end.
    if (static_cast<size_t>(p.offset + p.len) > rec.size()) return std::nullopt;
    const std::string_view b(rec.data() + p.offset, static_cast<size_t>(p.len));
    const std::optional<std::string_view> piece = straight_part(p.form, p.dec, b);
    if (!piece) return std::nullopt;
    k.append(*piece);
  }
  return k;
}

std::optional<std::string> order::key_of(const area& a) const {
  if (def_.for_fn ? !def_.for_fn(a) : for_ && !for_->test(a)) return std::nullopt;
  return key_any(a);
}

// The kind is checked for each row, as a C++ key may return another one; since kind_ is never
// null, a null value throws here.
std::string order::key_any(const area& a) const {
  value v = def_.key_fn ? def_.key_fn(a) : key_->eval(a);
  if (v.type() != kind_)
    throw table_error("Key of tag " + def_.name + " is not " + kind_name(kind_));
  return encode_key(v, key_len_);
}

std::string order::seek_key(const value& v, bool exact) const {
  if (v.type() != kind_)
    throw table_error("Key of tag " + def_.name + " is " + kind_name(kind_) + ", the value sought is not");
  if (kind_ != value::kind::text) return encode_key(v, key_len_);
  std::string k = v.text();
  // With key width 5, AB is padded to 5 bytes and ABCDE with two blanks after it is cut to 5.
  // ABCDEFG keeps its 7 bytes, so matches() finds no entry for it instead of wrongly accepting
  // ABCDE.
  if (exact) {
    if (k.size() < static_cast<size_t>(key_len_)) k.resize(key_len_, ' ');
    // Trailing blanks beyond the key width do not prevent a match.
    size_t end = k.find_last_not_of(' ');
    size_t keep = std::max<size_t>(key_len_, end == std::string::npos ? 0 : end + 1);
    k.resize(keep);
  }
  return k;
}

std::optional<bool> order::record_gives(std::string_view rec, std::string_view key) const {
  if (raw_.empty() || key.size() != static_cast<size_t>(key_len_)) return std::nullopt;
  // Every column is read as key_from_record reads it before any is compared.
  size_t at = 0;
  bool same = true;
  for (const raw_part& p : raw_) {
    if (static_cast<size_t>(p.offset + p.len) > rec.size()) return std::nullopt;
    const std::string_view b(rec.data() + p.offset, static_cast<size_t>(p.len));
    const std::optional<std::string_view> piece = straight_part(p.form, p.dec, b);
    if (!piece) return std::nullopt;
    // A difference does not end the loop: a later column that cannot be read straight must still
    // turn the answer into nullopt, not false.
    same = same && *piece == key.substr(at, b.size());
    at += b.size();
  }
  return same;
}

void order::confirm(const area& a, const std::string& rec, const tag_entry& e,
                    const std::function<void()>& reload) {
  // Only a store that other programs can write to is checked; an in-memory one returns at once.
  if (!entries_->persistent()) return;
  auto gives = [&] {
    if (std::optional<bool> g = record_gives(rec, e.key)) return *g;
    // The slower way evaluates the condition too, so a row that no longer meets it counts as not
    // giving e.
    std::optional<std::string> k = key_of(a);
    return k && *k == e.key;
  };
  if (gives()) return;
  // The lambda holds rec by reference, so after reload() has read the row again the second
  // comparison works on the new bytes.
  entries_->mismatch(e, def_.name, [&] {
    reload();
    return gives();
  });
}

std::optional<tag_entry> order::first() const {
  return def_.descending ? entries_->last() : entries_->first();
}
std::optional<tag_entry> order::last() const {
  return def_.descending ? entries_->first() : entries_->last();
}
std::optional<tag_entry> order::next(const tag_entry& e) const {
  return def_.descending ? entries_->before(e) : entries_->after(e);
}
std::optional<tag_entry> order::prev(const tag_entry& e) const {
  return def_.descending ? entries_->after(e) : entries_->before(e);
}

// The number of exceptions in flight is noted at the start, so that the destructor can tell a new
// one from one already under way.
tag_hold::tag_hold(const std::vector<std::unique_ptr<order>>& orders, hold_for what)
    : what_(what), uncaught_(std::uncaught_exceptions()) {
  try {
    for (const auto& o : orders) {
      switch (what) {
        case hold_for::row:
          o->entries().begin_row();
          break;
        case hold_for::still_row:
          o->entries().begin_still_row();
          break;
        case hold_for::new_rows:
          o->entries().begin_new_rows();
          break;
      }
      // Listed only after its begin call returned, so a store whose begin threw is not ended.
      held_.push_back(&o->entries());
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the stores already
    // begun are ended here, last first and as failed.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
      try {
        end(**it, false);
      } catch (...) {
        // The first failure is the one reported.
      }
    }
    throw;
  }
}

// Both kinds of row hold end with end_row; new rows need their own end, where a store may put in
// the entries it held back.
void tag_hold::end(tag_store& t, bool ok) const {
  if (what_ == hold_for::new_rows) {
    t.end_new_rows(ok);
  } else {
    t.end_row(ok);
  }
}

tag_hold::~tag_hold() noexcept(false) {
  // Comparing counts, not just testing for an exception, keeps the answer right when the hold is
  // made while an earlier exception is unwinding the stack.
  const bool ok = std::uncaught_exceptions() == uncaught_;
  std::exception_ptr failed;
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    try {
      end(**it, ok);
    } catch (...) {
      // One store's failure does not keep the others from being ended; the first is kept for the
      // caller.
      if (!failed) failed = std::current_exception();
    }
  }
  // Thrown only when no new exception is leaving the scope, since a second one during unwinding
  // would end the program. The destructor is noexcept(false) for this throw.
  if (failed && ok) std::rethrow_exception(failed);
}

std::optional<tag_entry> order::position(const std::string& k) const {
  // Record number 0 sorts before real rows, so the search lands on the first entry with the key.
  if (!def_.descending) return entries_->lower_bound({k, 0});
  std::string top = k;
  // For a key width of 4 and k AB, the bound is AB and two 0xFF bytes with the highest record
  // number. The entry before it is the last one starting with AB or, when there is none, the
  // nearest lower key, which comes next in a descending tag.
  if (top.size() < static_cast<size_t>(key_len_)) top.resize(key_len_, '\xff');
  // The highest entry whose key, cut to k's length, is not above k.
  return entries_->before({top, std::numeric_limits<uint32_t>::max()});
}

}  // namespace vemo::table
