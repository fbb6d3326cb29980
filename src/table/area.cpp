#include "table/area.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>
#include <thread>

#include "base/parts.h"
#include "base/text.h"
#include "table/codec.h"
#include "table/cursor.h"
#include "table/format/cdx.h"
#include "table/format/dbf.h"
#include "table/session.h"
#include "table/wait_hook.h"

namespace vemo::table {

namespace {

constexpr int foreign_base = 1 << 20;

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool is_memo(const field& f) { return f.type == 'M' || f.type == 'G' || f.type == 'W'; }

expr_type type_of(const field& f) {
  switch (f.type) {
    case 'C': case 'V': case 'Q': case '0': return {value::kind::text, f.len, 0};
    case 'M': case 'G': case 'W': return {value::kind::text, 0, 0};
    case 'D': return {value::kind::date, 8, 0};
    case 'T': return {value::kind::datetime, 8, 0};
    case 'L': return {value::kind::logical, 1, 0};
    default: return {value::kind::number, f.len, f.dec};
  }
}

// Releases a record lock taken for one write (none when a batch holds it).
class record_lock {
 public:
  record_lock(area& a, uint32_t recno) : s_(a.data()), recno_(recno) {
    if (!s_.exclusive() && !a.batch_holds(recno)) {
      a.lock_record(recno);
      held_ = true;
    }
  }
  ~record_lock() {
    if (held_) s_.unlock_record(recno_);
  }
  record_lock(const record_lock&) = delete;
  record_lock& operator=(const record_lock&) = delete;

 private:
  store& s_;
  uint32_t recno_;
  bool held_ = false;
};

// The header lock of one append or a run of them, taken before the tags are held
// (the order of locks); nothing when the store needs none or holds it already.
class header_for_append {
 public:
  explicit header_for_append(store& s) : s_(s), took_(s.begin_append()) {}
  ~header_for_append() {
    if (took_) s_.end_append();
  }
  header_for_append(const header_for_append&) = delete;
  header_for_append& operator=(const header_for_append&) = delete;

 private:
  store& s_;
  bool took_;
};

}  // namespace

bool condition::operator()(const area& a) const {
  if (fn_) return fn_(a);
  if (expr_) return expr_->test(a);
  return true;
}

// Makes another record the current one while keys are computed.
class area::row_guard {
 public:
  row_guard(area& a, uint32_t recno, const std::string& rec)
      : a_(a), rec_(std::move(a.rec_)), recno_(a.recno_), eof_(a.eof_) {
    a.rec_ = rec;
    a.recno_ = recno;
    a.eof_ = false;
  }
  ~row_guard() {
    a_.rec_ = std::move(rec_);
    a_.recno_ = recno_;
    a_.eof_ = eof_;
  }
  row_guard(const row_guard&) = delete;
  row_guard& operator=(const row_guard&) = delete;

 private:
  area& a_;
  std::string rec_;
  uint32_t recno_;
  bool eof_;
};

// The key changes an update_batch holds back: for each tag that takes them so, each
// row's key before and after the change, in the order the rows changed.
struct area::held_keys {
  struct change {
    uint32_t recno;
    std::optional<std::string> before, after;
  };
  struct of_order {
    order* o;
    std::vector<change> changes;
  };
  int depth = 0;
  bool wrote = false;  // a row was written under the batch
  std::set<uint32_t> locked;  // record locks the batches hold
  int file_locks = 0;         // batches holding the table's lock (every row)
  std::vector<of_order> orders;
  std::vector<change>& of(order& o) {
    for (of_order& h : orders)
      if (h.o == &o) return h.changes;
    orders.push_back({&o, {}});
    return orders.back().changes;
  }
};

area::area(std::string alias, std::unique_ptr<store> data, session* owner)
    : alias_(std::move(alias)), store_(std::move(data)), owner_(owner) {
  if (!store_) throw table_error("No table for alias " + alias_);
  blank_ = blank_record(store_->layout());
  go_top();
}

area::~area() {
  // Closing syncs table, memo and index in that order; a failure has no one to tell
  // here, so callers that must know flush() first (a session's close does).
  try {
    flush();
  } catch (const std::exception&) {
  }
}

void area::flush() {
  settle();
  store_->flush();
  for (auto& o : orders_) o->entries().flush();
}

bool area::exact() const { return owner_ && owner_->exact(); }

base::codepage area::codepage() const {
  const auto* file = dynamic_cast<const table_file*>(store_.get());
  const uint8_t mark = file ? file->code_page_mark() : default_code_page_mark;  // cursors: 1252
  return base::codepage_of_mark(mark).value_or(base::codepage::cp1252);
}
std::string area::path() const {
  const auto* file = dynamic_cast<const dbf_store*>(store_.get());
  return file ? file->path() : std::string();
}

bool area::on_disk() const {
  const auto* file = dynamic_cast<const dbf_store*>(store_.get());
  return file && &file->storage() == &disk();
}

retry_policy area::retry() const { return owner_ ? owner_->retry() : retry_policy{}; }

// ---------------------------------------------------------------- position

void area::load(uint32_t recno) {
  here_.reset();
  store_->load(recno, rec_);
  recno_ = recno;
  eof_ = false;
}

void area::to_eof() {
  here_.reset();
  rec_ = blank_;
  recno_ = rows_ + 1;
  eof_ = true;
}

bool area::visible() { return rec_[0] != '*' && (!filter_ || filter_(*this)); }

uint32_t area::reccount() {
  rows_ = store_->count();
  if (rows_ > tagged_) catch_up();
  return rows_;
}

// Rows that others appended to a shared table since the tags saw it go into the
// tags kept in memory; persistent tags are kept by every writer.
void area::catch_up() {
  std::string rec;
  if (orders_.empty()) tagged_ = rows_;
  for (uint32_t r = tagged_ + 1; r <= rows_; ++r) {
    bool loaded = false;
    for (auto& o : orders_) {
      if (o->entries().persistent()) continue;
      if (!loaded) {
        store_->load(r, rec);
        loaded = true;
      }
      retag(*o, r, std::nullopt, key_at(*o, r, rec));
    }
  }
  tagged_ = rows_;
}

// From entry e on, in the current order, the first visible row; eof when none.
bool area::seek_visible(std::optional<tag_entry> e) {
  for (; e; e = current_->next(*e)) {
    load(e->recno);
    here_ = *e;
    current_->confirm(*this, rec_, *e, [&] {
      load(e->recno);
      here_ = *e;
    });
    if (visible()) return true;
  }
  to_eof();
  return false;
}

// The current row's place in the current order: where movement in that order put
// it, else its key (also when the tag's FOR leaves it out).
std::optional<tag_entry> area::entry_here() {
  if (here_ && here_->recno == recno_) return here_;
  return tag_entry{current_->key_any(*this), recno_};
}

void area::go_top() {
  settle();
  reccount();
  bof_ = false;
  bool any = false;
  if (current_) {
    any = seek_visible(current_->first());
  } else {
    for (uint32_t r = 1; r <= rows_ && !any; ++r) {
      load(r);
      any = visible();
    }
    if (!any) to_eof();
  }
  bof_ = !any;
  moved();
}

void area::go_bottom() {
  settle();
  reccount();
  bool any = false;
  if (current_) {
    for (auto e = current_->last(); e && !any; e = current_->prev(*e)) {
      load(e->recno);
      here_ = *e;
      any = visible();
    }
  } else {
    for (uint32_t r = rows_; r >= 1 && !any; --r) {
      load(r);
      any = visible();
    }
  }
  if (!any) to_eof();
  bof_ = !any;
  moved();
}

void area::go(uint32_t recno) {
  if (recno > rows_) reccount();
  if (recno < 1 || recno > rows_)
    throw table_error("Record " + std::to_string(recno) + " is out of range in " + alias_);
  load(recno);
  bof_ = false;
  moved();
}

void area::skip_once(bool forward) {
  if (forward) {
    if (current_) {
      seek_visible(current_->next(*entry_here()));
      return;
    }
    for (uint32_t r = recno_ + 1;; ++r) {
      if (r > rows_ && r > reccount()) break;
      load(r);
      if (visible()) return;
    }
    to_eof();
    return;
  }
  // Backward: stay on the current row at bof when nothing visible precedes it.
  const bool was_eof = eof_;
  const uint32_t here = recno_;
  if (was_eof) reccount();
  if (current_) {
    for (auto e = was_eof ? current_->last() : current_->prev(*entry_here()); e;
         e = current_->prev(*e)) {
      load(e->recno);
      here_ = *e;
      current_->confirm(*this, rec_, *e, [&] {
        load(e->recno);
        here_ = *e;
      });
      if (visible()) return;
    }
  } else {
    for (uint32_t r = was_eof ? rows_ : here - 1; r >= 1; --r) {
      load(r);
      if (visible()) return;
    }
  }
  bof_ = true;
  if (was_eof)
    to_eof();
  else
    load(here);
}

void area::skip(long n) {
  settle();
  if (n == 0) {
    if (!eof_) load(recno_);
    return;
  }
  if (n > 0) {
    if (eof_) throw table_error("End of file encountered in " + alias_);
    bof_ = false;
    for (long i = 0; i < n && !eof_; ++i) skip_once(true);
  } else {
    if (bof_) throw table_error("Beginning of file encountered in " + alias_);
    for (long i = 0; i < -n && !bof_; ++i) skip_once(false);
  }
  moved();
}

uint32_t area::count_visible() {
  const uint32_t here = recno_;
  const bool was_eof = eof_, was_bof = bof_;
  uint32_t n = 0;
  bool saved_found = found_;
  {
    auto rel = std::move(relations_);
    relations_.clear();
    try {
      go_top();
      while (!eof_) {
        ++n;
        skip_once(true);
      }
    } catch (...) {
      relations_ = std::move(rel);
      throw;
    }
    relations_ = std::move(rel);
  }
  if (was_eof)
    to_eof();
  else
    load(here);
  bof_ = was_bof;
  found_ = saved_found;
  return n;
}

// ---------------------------------------------------------------- columns

const field& area::field_named(std::string_view name) const {
  int i = column(name);
  if (i < 0) throw table_error("Column " + std::string(name) + " is not found in " + alias_);
  return layout()[static_cast<size_t>(i)];
}

value area::get(std::string_view name) const {
  return get(static_cast<size_t>(&field_named(name) - layout().fields().data()));
}

value area::get(size_t index) const {
  const structure& s = layout();
  if (index >= s.size()) throw table_error("Column " + std::to_string(index + 1) + " is not in " + alias_);
  const field& f = s[index];
  if (is_memo(f)) return eof_ ? value(std::string()) : value(store_->memo_get(rec_, f));
  try {
    return decode(f, rec_, s);
  } catch (const damaged_column& e) {
    throw e.at(store_->name(), recno_);
  }
}

value area::column_or_null(std::string_view name) const {
  const int i = column(name);
  return i < 0 ? value() : get(static_cast<size_t>(i));
}

std::string area::text(std::string_view name, trimmed t) const {
  const value v = column_or_null(name);
  if (v.type() != value::kind::text) return {};
  switch (t) {
    case trimmed::both:
      return base::alltrim(v.text());
    case trimmed::right:
      return base::rtrim(v.text());
    case trimmed::none:
      break;
  }
  return v.text();
}

decimal area::number(std::string_view name) const {
  const value v = column_or_null(name);
  return v.type() == value::kind::number ? v.number() : decimal();
}

date area::day(std::string_view name) const {
  const value v = column_or_null(name);
  return v.type() == value::kind::date ? v.day() : date();
}

void area::put(std::string& rec, const field& f, const value& v) {
  if (is_memo(f))
    store_->memo_put(rec, f, v.text());
  else
    encode(f, rec, v, layout());
}

void area::replace(std::string_view name, const value& v) { replace({{std::string(name), v}}); }

void area::replace(size_t index, const value& v) {
  if (index >= layout().size())
    throw table_error("Column " + std::to_string(index + 1) + " is not in " + alias_);
  replace({{layout()[index].name, v}});
}

void area::replace(const changes& cols) {
  if (eof_) throw table_error("There is no current row in " + alias_ + " to write");
  std::vector<std::pair<const field*, const value*>> writes;
  for (const auto& [name, v] : cols) writes.emplace_back(&field_named(name), &v);
  // Memo texts last, so a refused value leaves no memo text behind.
  std::stable_partition(writes.begin(), writes.end(), [](auto& p) { return !is_memo(*p.first); });
  const uint32_t r = recno_;
  record_lock lock(*this, r);
  std::string old;
  store_->load(r, old);
  std::string rec = old;
  for (auto [f, v] : writes) {
    // An unchanged memo is not rewritten, so a replace that changes nothing writes nothing.
    if (is_memo(*f) && v->type() == value::kind::text && store_->memo_get(old, *f) == v->text())
      continue;
    put(rec, *f, *v);
  }
  if (rec != old) commit(r, old, rec);
  rec_ = std::move(rec);
  here_.reset();
}

void area::replace_rows(size_t col, std::span<const std::pair<uint32_t, value>> rows) {
  if (col >= layout().size())
    throw table_error("Column " + std::to_string(col + 1) + " is not in " + alias_);
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].first <= rows[i - 1].first)
      throw table_error("Rows to write out of order in " + alias_);
  const field& f = layout()[col];
  if (is_memo(f)) {
    for (const auto& [r, v] : rows) {
      go(r);
      replace(col, v);
    }
    return;
  }
  if (!rows.empty() && rows.back().first > rows_) reccount();
  // The system's record locks cost more the more one file holds at once: a run of
  // rows at a time.
  constexpr size_t run = 256;
  std::vector<std::string> olds, recs;
  for (size_t from = 0; from < rows.size(); from += run) {
    const size_t to = std::min(rows.size(), from + run);
    std::vector<uint32_t> recnos;
    recnos.reserve(to - from);
    for (size_t i = from; i < to; ++i) {
      if (rows[i].first < 1 || rows[i].first > rows_)
        throw table_error("Record " + std::to_string(rows[i].first) + " is out of range in " + alias_);
      recnos.push_back(rows[i].first);
    }
    const update_batch together(*this, std::move(recnos));
    olds.resize(to - from);
    recs.resize(to - from);
    for (size_t i = from; i < to; ++i) {
      store_->load(rows[i].first, olds[i - from]);
      recs[i - from] = olds[i - from];
      put(recs[i - from], f, rows[i].second);
    }
    // Each stretch of changed rows side by side in one write; a row its value leaves
    // as it was is not written.
    for (size_t i = from, j; i < to; i = j) {
      if (recs[i - from] == olds[i - from]) {
        j = i + 1;
        continue;
      }
      for (j = i + 1; j < to && rows[j].first == rows[j - 1].first + 1 &&
                      recs[j - from] != olds[j - from];)
        ++j;
      const std::span<const std::string> o(olds), n(recs);
      commit_rows(rows[i].first, o.subspan(i - from, j - i), n.subspan(i - from, j - i));
      if (!eof_ && recno_ >= rows[i].first && recno_ < rows[j - 1].first + 1) {
        rec_ = recs[recno_ - rows[i].first + (i - from)];
        here_.reset();
      }
    }
  }
}

void area::append_blank() { append({}); }

void area::append(const changes& cols) {
  std::vector<std::pair<const field*, const value*>> writes;
  writes.reserve(cols.size());
  for (const auto& [name, v] : cols) writes.emplace_back(&field_named(name), &v);
  std::stable_partition(writes.begin(), writes.end(), [](auto& p) { return !is_memo(*p.first); });
  std::string rec = std::move(spare_);
  rec.assign(blank_);
  for (auto [f, v] : writes) put(rec, *f, *v);
  add_record(std::move(rec));
}

void area::copy_record(const area& from, const std::vector<std::pair<size_t, size_t>>& columns,
                       std::string& rec) {
  if (from.eof_ || from.rec_.empty()) throw table_error("No row to copy from " + from.alias_);
  const auto& mine = layout().fields();
  const auto& theirs = from.layout().fields();
  const bool same_text = codepage() == from.codepage();
  auto alike = [&](const field& a, const field& b) {
    if (a.type != b.type || a.len != b.len || a.dec != b.dec || a.null_bit >= 0 ||
        b.null_bit >= 0 || a.len_bit >= 0 || b.len_bit >= 0)
      return false;
    return a.type == 'N' || a.type == 'F' || a.type == 'D' || a.type == 'L' ||
           (a.type == 'C' && same_text);
  };
  rec.assign(blank_);
  std::vector<std::pair<const field*, value>> memos;
  for (const auto& [i, j] : columns) {
    const field& f = mine.at(i);
    const field& g = theirs.at(j);
    if (alike(f, g) && size_t(g.offset + g.len) <= from.rec_.size())
      rec.replace(size_t(f.offset), size_t(f.len), from.rec_, size_t(g.offset), size_t(g.len));
    else if (is_memo(f))
      memos.emplace_back(&f, from.get(j));
    else
      put(rec, f, from.get(j));
  }
  for (const auto& [f, v] : memos) put(rec, *f, v);
}

void area::append_from(const area& from, const std::vector<std::pair<size_t, size_t>>& columns) {
  std::string rec = std::move(spare_);
  copy_record(from, columns, rec);
  add_record(std::move(rec));
}

void area::append_from(area& from, const std::vector<uint32_t>& rows,
                       const std::vector<std::pair<size_t, size_t>>& columns) {
  if (rows.empty()) return;
  const size_t len = blank_.size();
  // Records go to the store a block at a time; each row's keys then into the tags
  // (a key that reads another area sees `from` on the block's last row).
  const size_t per_block = std::max<size_t>(1, (size_t{256} << 10) / std::max<size_t>(len, 1));
  const header_for_append header(*store_);
  tag_hold hold(orders_);
  std::string block, rec;
  block.reserve(std::min(rows.size(), per_block) * len);
  for (size_t at = 0; at < rows.size();) {
    const size_t n = std::min(per_block, rows.size() - at);
    block.clear();
    for (size_t i = 0; i < n; ++i) {
      from.go(rows[at + i]);
      copy_record(from, columns, rec);
      block += rec;
    }
    add_block(block, n, rec);
    at += n;
  }
  on_last_appended(std::move(rec));
}

void area::append_record(std::string rec) {
  if (rec.size() != blank_.size())
    throw table_error("Record of the wrong length for " + alias_);
  add_record(std::move(rec));
}

void area::append_records(std::string_view recs) {
  const size_t len = blank_.size();
  if (len == 0 || recs.size() % len != 0)
    throw table_error("Record of the wrong length for " + alias_);
  const size_t n = recs.size() / len;
  if (n == 0) return;
  if (n > std::numeric_limits<uint32_t>::max()) throw table_error("Too many records for " + alias_);
  const header_for_append header(*store_);
  tag_hold hold(orders_);
  std::string rec;
  add_block(recs, n, rec);
  on_last_appended(std::move(rec));
}

void area::add_block(std::string_view block, size_t n, std::string& rec) {
  const size_t len = blank_.size();
  const uint32_t first = store_->add_many(block, static_cast<uint32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    rec.assign(block.substr(i * len, len));
    tag_added(first + static_cast<uint32_t>(i), rec);
  }
}

void area::on_last_appended(std::string rec) {
  spare_ = std::move(rec_);
  rec_ = std::move(rec);
  here_.reset();
  recno_ = rows_;
  eof_ = bof_ = false;
  moved();
}

void area::add_record(std::string rec) {
  const header_for_append header(*store_);
  tag_hold hold(orders_);
  tag_added(store_->add(rec), rec);  // the new row is the last
  on_last_appended(std::move(rec));
}

void area::tag_added(uint32_t r, const std::string& rec) {
  if (r > rows_ + 1) {  // rows appended elsewhere come first
    rows_ = r - 1;
    catch_up();
  }
  rows_ = tagged_ = r;
  if (held_ && held_->depth > 0) held_->wrote = true;
  // The new row's entries go in together where the stores can take them so.
  std::vector<tag_store*>& stores = new_stores_;
  std::vector<tag_entry>& entries = new_entries_;
  stores.clear();
  entries.clear();
  for (auto& o : orders_) {
    std::optional<std::string> key = key_at(*o, r, rec);
    if (!key) continue;
    if (o->def().unique) {
      retag(*o, r, std::nullopt, key);
      continue;
    }
    stores.push_back(&o->entries());
    entries.push_back({std::move(*key), r});
  }
  if (!stores.empty() && !stores[0]->insert_together(stores, entries)) {
    for (size_t i = 0; i < stores.size(); ++i) stores[i]->insert(entries[i]);
  }
}

void area::reserve(uint32_t rows) {
  if (auto* c = dynamic_cast<cursor_store*>(store_.get())) c->reserve(rows);
}

void area::insert_blank(uint32_t before) {
  auto* c = dynamic_cast<cursor_store*>(store_.get());
  if (!c) throw table_error("Rows can be inserted only into cursors, not into " + alias_);
  c->insert(before, blank_);
  reindex();
  go(before);
}

void area::delete_row() { mark_row('*', "delete"); }

void area::recall() { mark_row(' ', "recall"); }

void area::mark_row(char mark, const char* what) {
  if (eof_) throw table_error("There is no current row in " + alias_ + " to " + what);
  const uint32_t r = recno_;
  record_lock lock(*this, r);
  std::string old;
  store_->load(r, old);
  std::string rec = old;
  rec[0] = mark;
  commit(r, old, rec);
  rec_ = std::move(rec);
  here_.reset();
}

// A table file rebuilds its structural index with its rows and puts both in
// together: the tags kept there are opened again on the new index, the others built.
void area::rebuilt() {
  const auto in_file = std::find_if(orders_.begin(), orders_.end(),
                                    [](const auto& o) { return o->entries().persistent(); });
  rows_ = store_->count();
  if (in_file != orders_.end()) (*in_file)->entries().reopen(*this);
  for (auto& o : orders_)
    if (!o->entries().persistent()) build(*o, rows_);
  tagged_ = rows_;
  here_.reset();
}

void area::pack() {
  flush();  // the index on disk holds every tag the rewrite builds anew
  if (store_->pack()) rebuilt();  // nothing deleted: rows and orders stand as they are
  go_top();
}

void area::zap() {
  flush();
  store_->zap();
  rebuilt();
  go_top();
}

row area::scatter(bool memo) const {
  row r;
  for (size_t i = 0; i < layout().size(); ++i) {
    const field& f = layout()[i];
    if (is_memo(f) && !memo) continue;
    r[f.name] = get(i);
  }
  return r;
}

void area::gather(const row& values, bool memo) {
  changes cols;
  for (const auto& [name, v] : values) {
    int i = column(name);
    if (i < 0 || (is_memo(layout()[static_cast<size_t>(i)]) && !memo)) continue;
    cols.emplace_back(layout()[static_cast<size_t>(i)].name, v);
  }
  if (!cols.empty()) replace(cols);
}

// ---------------------------------------------------------------- scans

void area::scan(const std::function<void(area&)>& body, const condition& for_,
                const condition& while_, bool rest) {
  if (!rest && !while_) go_top();
  while (!eof_) {
    if (while_ && !while_(*this)) break;
    if (!for_ || for_(*this)) body(*this);
    if (eof_) break;
    // In record order with nothing held back to take in and no relation to
    // follow, the next row known to be there is what skip(1) reaches; the end, and
    // rows others appended, go through skip(1).
    if (!current_ && relations_.empty() && (!held_ || held_->orders.empty())) {
      bool next = false;
      while (recno_ < rows_) {
        load(recno_ + 1);
        bof_ = false;
        if ((next = visible())) break;
      }
      if (next) continue;
    }
    skip(1);
  }
}

bool area::locate(const condition& c) {
  for (go_top(); !eof_; skip(1))
    if (c(*this)) return true;
  return false;
}

// ---------------------------------------------------------------- orders

std::optional<std::string> area::key_at(order& o, uint32_t recno, const std::string& rec) {
  if (auto k = o.key_from_record(rec)) return k;
  row_guard g(*this, recno, rec);
  return o.key_of(*this);
}

void area::build(order& o, uint32_t rows) {
  std::vector<tag_entry> all;
  all.reserve(rows);
  std::string rec;
  for (uint32_t r = 1; r <= rows; ++r) {
    store_->load(r, rec);
    if (auto k = key_at(o, r, rec)) all.push_back({std::move(*k), r});
  }
  std::sort(all.begin(), all.end());
  if (o.def().unique)
    all.erase(std::unique(all.begin(), all.end(),
                          [](const tag_entry& a, const tag_entry& b) { return a.key == b.key; }),
              all.end());
  o.entries().load(std::move(all));
}

void area::retag(order& o, uint32_t recno, const std::optional<std::string>& before,
                 const std::optional<std::string>& after) {
  if (before == after) return;
  tag_store& t = o.entries();
  if (before && t.remove({*before, recno}) && o.def().unique) {
    // Another row with the same key now stands for it: the lowest record number.
    std::string rec;
    for (uint32_t r = 1; r <= rows_; ++r) {
      if (r == recno) continue;
      store_->load(r, rec);
      if (key_at(o, r, rec) == before) {
        t.insert({*before, r});
        break;
      }
    }
  }
  if (!after) return;
  if (o.def().unique) {
    auto e = t.lower_bound({*after, 0});
    if (e && e->key == *after) {
      if (e->recno < recno) return;
      t.remove(*e);
    }
  }
  t.insert({*after, recno});
}

bool area::held_back(const order& o) const {
  return held_ && held_->depth > 0 && !o.def().unique && !o.entries().unique_keys();
}

void area::commit(uint32_t recno, const std::string& old_rec, const std::string& rec) {
  commit_rows(recno, std::span(&old_rec, 1), std::span(&rec, 1));
}

void area::commit_rows(uint32_t first, std::span<const std::string> old_recs,
                       std::span<const std::string> recs) {
  const size_t n = recs.size(), k = orders_.size();
  if (n == 0) return;
  std::vector<std::optional<std::string>> before, after;  // row by row, each order's
  before.reserve(n * k);
  after.reserve(n * k);
  bool moved_any = false;
  for (size_t r = 0; r < n; ++r)
    for (auto& o : orders_) {
      before.push_back(key_at(*o, first + static_cast<uint32_t>(r), old_recs[r]));
      after.push_back(key_at(*o, first + static_cast<uint32_t>(r), recs[r]));
      // A change held back moves nothing in the tag now.
      moved_any |= before.back() != after.back() && !held_back(*o);
    }
  // Rows whose keys all stand leave the index as it is: only its lock is taken,
  // which keeps the rows from readers under a hold.
  tag_hold hold(orders_, moved_any);
  if (n == 1) {
    store_->save(first, recs[0]);
  } else {
    std::string block;
    block.reserve(n * blank_.size());
    for (const std::string& rec : recs) block += rec;
    store_->save_many(first, block, static_cast<uint32_t>(n));
  }
  if (held_ && held_->depth > 0) held_->wrote = true;
  for (size_t r = 0; r < n; ++r) {
    const uint32_t recno = first + static_cast<uint32_t>(r);
    for (size_t i = 0; i < k; ++i) {
      const size_t at = r * k + i;
      if (before[at] == after[at]) continue;
      order& o = *orders_[i];
      if (held_back(o)) {
        held_->of(o).push_back({recno, std::move(before[at]), std::move(after[at])});
        continue;
      }
      retag(o, recno, before[at], after[at]);
    }
  }
}

void area::settle() {
  if (!held_ || held_->orders.empty()) return;
  std::vector<held_keys::of_order> orders = std::move(held_->orders);
  held_->orders.clear();
  std::vector<std::pair<uint32_t, uint32_t>> by_row;  // (row, change), in the order made
  for (held_keys::of_order& h : orders) {
    std::vector<held_keys::change>& c = h.changes;
    by_row.resize(c.size());
    for (size_t i = 0; i < c.size(); ++i) by_row[i] = {c[i].recno, static_cast<uint32_t>(i)};
    if (!std::is_sorted(by_row.begin(), by_row.end())) std::sort(by_row.begin(), by_row.end());
    // Each row's key before its first change and after its last, where they differ.
    struct net {
      uint32_t recno;
      const std::optional<std::string>*before, *after;
    };
    std::vector<net> nets;
    nets.reserve(by_row.size());
    for (size_t i = 0; i < by_row.size();) {
      size_t last = i;
      while (last + 1 < by_row.size() && by_row[last + 1].first == by_row[i].first) ++last;
      const std::optional<std::string>& before = c[by_row[i].second].before;
      const std::optional<std::string>& after = c[by_row[last].second].after;
      if (before != after) nets.push_back({by_row[i].first, &before, &after});
      i = last + 1;
    }
    const size_t len = static_cast<size_t>(h.o->key_len());
    const auto fits = [len](const std::optional<std::string>* k) { return !*k || (*k)->size() == len; };
    // Every key of the tag's width: in sorted batches; else one by one.
    if (len == 0 || !std::all_of(nets.begin(), nets.end(),
                                 [&](const net& n) { return fits(n.before) && fits(n.after); })) {
      for (const net& n : nets) retag(*h.o, n.recno, *n.before, *n.after);
      continue;
    }
    key_batch out(h.o->key_len()), in(h.o->key_len());
    out.reserve(nets.size());
    in.reserve(nets.size());
    for (const net& n : nets) {
      if (*n.before) out.add(**n.before, n.recno);
      if (*n.after) in.add(**n.after, n.recno);
    }
    out.sort();
    in.sort();
    tag_store& t = h.o->entries();
    t.remove_sorted(out);
    t.insert_sorted(in);
  }
}

update_batch::update_batch(area& a, std::vector<uint32_t> rows)
    : a_(a), uncaught_(std::uncaught_exceptions()) {
  if (!a.held_) a.held_ = std::make_unique<area::held_keys>();
  if (!a.data().exclusive() && a.held_->file_locks == 0) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The runs of consecutive rows that no outer batch holds.
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (size_t i = 0, j; i < rows.size(); i = j) {
      j = i + 1;
      if (a.batch_holds(rows[i])) continue;  // an outer batch's
      while (j < rows.size() && rows[j] == rows[j - 1] + 1 && !a.batch_holds(rows[j])) ++j;
      runs.emplace_back(rows[i], rows[j - 1]);
    }
    try {
      // Many runs: the table's lock in their place when no other user holds a lock
      // in the table at this moment; else, as for fewer, a record lock for each run
      // (waiting for the table's lock would wait for a moment that may not come).
      if (runs.size() > max_lock_runs && a.store_->try_lock_file()) {
        file_locked_ = true;
        ++a.held_->file_locks;
      } else {
        // Each run in one lock first; a run that is busy, row by row with the
        // area's retry.
        locked_.reserve(runs.size());
        for (const auto& [first, last] : runs) {
          if (first != last && a.store_->try_lock_records(first, last)) {
            locked_.emplace_back(first, last);
          } else {
            for (uint32_t r = first;; ++r) {
              a.lock_record(r);
              locked_.emplace_back(r, r);
              a.held_->locked.insert(r);
              if (r == last) break;
            }
            continue;
          }
          for (uint32_t r = first;; ++r) {
            a.held_->locked.insert(r);
            if (r == last) break;
          }
        }
      }
    } catch (...) {
      unlock_rows();
      throw;
    }
  }
  try {
    for (const auto& o : a.orders_) {
      o->entries().begin_changed_rows();
      held_.push_back(&o->entries());
    }
  } catch (...) {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
      try {
        (*it)->end_changed_rows(true);  // nothing written yet
      } catch (...) {
        // The first failure is the one reported.
      }
    }
    unlock_rows();
    throw;
  }
  if (a.held_->depth++ == 0) a.held_->wrote = false;
}

void update_batch::unlock_rows() noexcept {
  if (file_locked_) {
    file_locked_ = false;
    if (--a_.held_->file_locks == 0) try {
        a_.data().unlock_file();
      } catch (...) {
        // Given back with the handle at the latest.
      }
  }
  for (const auto& [first, last] : locked_) {
    try {
      if (first == last)
        a_.data().unlock_record(first);
      else
        a_.data().unlock_records(first, last);
    } catch (...) {
      // Given back with the handle at the latest.
    }
    for (uint32_t r = first;; ++r) {
      a_.held_->locked.erase(r);
      if (r == last) break;
    }
  }
  locked_.clear();
}

update_batch::~update_batch() noexcept(false) {
  area::held_keys& h = *a_.held_;
  bool ok = std::uncaught_exceptions() == uncaught_;
  std::exception_ptr failed;
  if (--h.depth == 0) {
    try {
      a_.settle();
    } catch (...) {
      failed = std::current_exception();
      h.orders.clear();
      // Tags kept in memory are laid out again from the rows as written.
      for (auto& o : a_.orders_)
        if (!o->entries().persistent()) try {
            a_.build(*o, a_.rows_);
          } catch (...) {
            // Reported by the failure above.
          }
    }
  }
  // With no row written, nothing is left to mend.
  const bool fine = (ok && !failed) || !h.wrote;
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    try {
      (*it)->end_changed_rows(fine);
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
  }
  unlock_rows();
  if (failed && ok) std::rethrow_exception(failed);
}

append_hold::append_hold(area& a) : a_(a) {
  if (!a.data().exclusive() && !a.data().header_held()) {
    a.lock_header();
    took_ = true;
  }
  try {
    tags_.emplace(a.orders());
  } catch (...) {
    if (took_) a.data().unlock_header();
    throw;
  }
}

append_hold::~append_hold() noexcept(false) {
  struct give_back {
    area& a;
    bool took;
    ~give_back() {
      if (took) a.data().unlock_header();
    }
  } g{a_, took_};
  tags_.reset();
}

order& area::add_order(tag_def def, std::unique_ptr<tag_store> entries, bool build_it) {
  settle();
  auto o = std::make_unique<order>(std::move(def), *this, std::move(entries));
  reccount();  // the other tags first see every row
  if (build_it) build(*o, rows_);
  return install(std::move(o));
}

order& area::install(std::unique_ptr<order> o) {
  for (auto& have : orders_) {
    if (!iequal(have->name(), o->name())) continue;
    if (current_ == have.get()) {
      current_ = o.get();
      here_.reset();
    }
    have = std::move(o);
    return *have;
  }
  orders_.push_back(std::move(o));
  return *orders_.back();
}

namespace {
// The rows from which add_orders builds its tags side by side, and the most
// bytes of rows it copies out to do so.
constexpr uint32_t tags_apart_from = 1024;
constexpr size_t tags_apart_bytes = size_t{256} << 20;
}  // namespace

void area::add_orders(const std::vector<tag_def>& defs) {
  settle();
  std::vector<std::unique_ptr<order>> made;
  made.reserve(defs.size());
  for (const tag_def& d : defs) made.push_back(std::make_unique<order>(d, *this, nullptr));
  reccount();  // the other tags first see every row
  const uint32_t rows = rows_;
  // The rows read once, in record order, each of the record's length.
  const size_t len = blank_.size();
  std::string all;
  bool even = true;
  const bool apart =
      made.size() > 1 && rows >= tags_apart_from && len * rows <= tags_apart_bytes;
  if (apart) {
    all.reserve(len * rows);
    std::string rec;
    for (uint32_t r = 1; r <= rows && even; ++r) {
      store_->load(r, rec);
      even = rec.size() == len;
      all.append(rec);
    }
  }
  // Each tag of plain columns keyed from those bytes on a thread of its own (the
  // keys depend on nothing else); any other built the general way after.
  std::vector<char> plain(made.size(), 0);
  if (apart && even) {
    base::run_parts(made.size(), [&](size_t t) {
      order& o = *made[t];
      std::vector<tag_entry> entries;
      entries.reserve(rows);
      for (uint32_t r = 1; r <= rows; ++r) {
        auto k = o.key_from_record(std::string_view(all).substr((r - 1) * len, len));
        if (!k) return;
        entries.push_back({std::move(*k), r});
      }
      std::sort(entries.begin(), entries.end());
      if (o.def().unique)
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const tag_entry& a, const tag_entry& b) {
                                    return a.key == b.key;
                                  }),
                      entries.end());
      o.entries().load(std::move(entries));
      plain[t] = 1;
    });
  }
  all = std::string();
  for (size_t t = 0; t < made.size(); ++t) {
    if (!plain[t]) build(*made[t], rows);
    install(std::move(made[t]));
  }
}

order* area::find_order(std::string_view tag) {
  for (auto& o : orders_)
    if (iequal(o->name(), tag)) return o.get();
  return nullptr;
}

void area::set_order(std::string_view tag) {
  if (tag.empty()) {
    current_ = nullptr;
    here_.reset();
    return;
  }
  order* o = find_order(tag);
  if (!o) throw table_error("Tag " + std::string(tag) + " is not found in " + alias_);
  current_ = o;
  here_.reset();
}

void area::reindex() {
  if (held_) held_->orders.clear();  // every tag from the rows as they stand
  rows_ = store_->count();
  for (auto& o : orders_) build(*o, rows_);
  tagged_ = rows_;
}

bool area::seek(const value& key, bool near) {
  if (!current_) throw table_error("No index order is set in " + alias_);
  settle();
  const std::string k = current_->seek_key(key, exact());
  // A tag kept in the file holds the rows its writers appended (a row past the
  // count known here makes load() count again): the count is needed only for
  // tags kept in memory, which take in rows appended elsewhere, and at eof.
  const bool counted = !current_->entries().persistent();
  if (counted) reccount();
  bof_ = false;
  found_ = seek_visible(current_->position(k)) && order::matches(*entry_here(), k);
  if (!found_ && !near) to_eof();
  if (eof_ && !counted) {
    reccount();
    to_eof();
  }
  moved();
  return found_;
}

// ---------------------------------------------------------------- relations

void area::set_relation(std::string_view key_expr, std::string_view child) {
  if (!owner_) throw table_error("Relations need a session: " + alias_);
  area* c = owner_->find(child);
  if (!c) throw table_error("Alias " + std::string(child) + " is not found");
  if (!c->current_order())
    throw table_error("No index order is set in " + std::string(child) + " for the relation");
  relations_.push_back({expr::compile(key_expr, *this), std::string(child)});
  moved();
}

void area::moved() {
  for (const relation& r : relations_) {
    area* c = owner_->find(r.child);
    if (!c) continue;
    if (eof_) {
      c->reccount();
      c->to_eof();
      c->found_ = false;
      c->moved();
    } else {
      c->seek(r.key.eval(*this));
    }
  }
}

// ---------------------------------------------------------------- locks

namespace {

// Tries `take` under the retry policy; false when every attempt failed. A lock
// another user holds for a moment (an append) is caught soon: the first wait goes
// in steps of 1, 2, 4 ... ms, trying after each, the whole wait as the policy's.
template <typename F>
bool retried(const retry_policy& p, F take) {
  for (int i = 0;; ++i) {
    if (take()) return true;
    if (i + 1 >= p.attempts) return false;
    waiting();
    std::chrono::milliseconds left = p.delay;
    if (i == 0)
      for (std::chrono::milliseconds step{1}; left > step; step *= 2) {
        std::this_thread::sleep_for(step);
        left -= step;
        if (take()) return true;
      }
    std::this_thread::sleep_for(left);
  }
}

}  // namespace

void area::lock_record(uint32_t recno) {
  if (!retried(retry(), [&] { return store_->try_lock_record(recno); })) record_busy(recno);
}

void area::wait_record_free(uint32_t recno) {
  if (!retried(retry(), [&] { return store_->record_free(recno); })) record_busy(recno);
}

void area::record_busy(uint32_t recno) const {
  throw table_error("Record " + std::to_string(recno) + " of " + alias_ +
                    " is in use by another user");
}

bool area::batch_holds(uint32_t recno) const {
  return held_ && (held_->file_locks > 0 || held_->locked.count(recno) != 0);
}

void area::lock_header() {
  if (!retried(retry(), [&] { return store_->try_lock_header(); }))
    throw table_error("Table " + alias_ + " is in use by another user");
}

void area::lock_file() {
  if (!retried(retry(), [&] { return store_->try_lock_file(); }))
    throw table_error("Table " + alias_ + " is in use by another user");
}

// ---------------------------------------------------------------- expr_env

const area* area::other(std::string_view alias) const {
  return owner_ ? owner_->find(alias) : nullptr;
}

int area::bind(std::string_view alias, std::string_view name, expr_type* type) const {
  if (alias.empty() || iequal(alias, alias_)) {
    int i = column(name);
    if (i >= 0 && type) *type = type_of(layout()[static_cast<size_t>(i)]);
    return i;
  }
  const area* a = other(alias);
  if (!a) return -1;
  int h = a->bind({}, name, type);
  if (h < 0) return -1;
  foreign_.push_back({std::string(alias), a->layout()[static_cast<size_t>(h)].name, h});
  return foreign_base + static_cast<int>(foreign_.size()) - 1;
}

value area::get(int handle) const {
  if (handle < foreign_base) return get(static_cast<size_t>(handle));
  foreign& b = foreign_.at(static_cast<size_t>(handle - foreign_base));
  const area* a = other(b.alias);
  if (!a) throw table_error("Alias " + b.alias + " is not found");
  // The alias may have been reopened on another table since the binding.
  const auto& cols = a->layout();
  if (static_cast<size_t>(b.col) >= cols.size() || cols[static_cast<size_t>(b.col)].name != b.name) {
    b.col = a->column(b.name);
    if (b.col < 0) throw table_error("Column " + b.name + " is not found in " + b.alias);
  }
  return a->get(static_cast<size_t>(b.col));
}

long area::recno(std::string_view alias) const {
  if (alias.empty() || iequal(alias, alias_)) return recno_;
  const area* a = other(alias);
  if (!a) throw table_error("Alias " + std::string(alias) + " is not found");
  return a->recno_;
}

bool area::append_text(int handle, std::string& out) const {
  if (handle >= 0 && handle < foreign_base) {
    const field& f = layout()[static_cast<size_t>(handle)];
    if (f.type == 'C' && f.null_bit < 0) {
      out.append(rec_, static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
      return true;
    }
  }
  value v = get(handle);
  if (v.is_null()) return false;
  out += v.text();
  return true;
}

bool area::deleted(std::string_view alias) const {
  if (alias.empty() || iequal(alias, alias_)) return deleted();
  const area* a = other(alias);
  if (!a) throw table_error("Alias " + std::string(alias) + " is not found");
  return a->deleted();
}

read_hold::read_hold(area& a) {
  a.settle();
  try {
    for (const auto& o : a.orders()) {
      if (!o->entries().persistent()) continue;
      o->entries().begin_read();
      held_.push_back(&o->entries());
    }
  } catch (...) {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->end_read();
    throw;
  }
  if (held_.empty()) return;
  steady_ = &a.data();
  steady_->begin_steady();
}

read_hold::~read_hold() {
  if (steady_) steady_->end_steady();
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) (*it)->end_read();
}

}  // namespace vemo::table
