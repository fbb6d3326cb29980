/*
 * Loads items and groups into memory in name order, runs per-item computations over their
 * movements, and writes the results to `stk`, to the items table and to the balance printout.
 * Groups hold pointers into the item vector, and an item's place in that vector also indexes its
 * figures and its pending value. Large reads and row builds are split over threads, each part
 * filling its own slots, so the order stays that of a serial run. The printout has a writer thread
 * of its own, fed by batches under a mutex, whose first failure is kept until `wait` rethrows it.
 */
#include "stock/reports/walk.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "base/parts.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"
#include "table/codec.h"
#include "table/key_scan.h"
#include "table/store.h"

namespace vemo::stock::reports {

using table::area;
using table::value;

// An item with a blank size keeps the separating space at the end of its name.
std::string item_entry::name() const { return base::alltrim(desc) + " " + base::alltrim(size); }

namespace {

// The items from which their read is split in parts.
constexpr size_t item_rows_apart_from = 4096;
// The rows of `stk` from which their records are made in parts.
constexpr size_t stk_rows_apart_from = 4096;

// A column the table lacks has a negative place and reads as empty, as does a value that is not
// text. `number` treats its columns alike, giving 0.
std::string text(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}
decimal number(const area& a, int col) {
  if (col < 0) return {};
  const value v = a.get(static_cast<size_t>(col));
  return v.type() == value::kind::number ? v.number() : decimal();
}

}  // namespace

item_walk::item_walk(table::session& s) : items_area_(data::open(s, "items")) {
  area& grp = data::open(s, "grp_mst");
  area& it = items_area_;
  it.clear_filter();
  // This order fixes the order of `items_`; the grouping below keeps it within each group.
  data::set_order(it, "item_desc");
  const int code = it.column("item_code"), desc = it.column("item_desc"),
            size = it.column("item_size"), shortnm = it.column("item_short"),
            grpcd = it.column("item_grpcd"), grpnm = it.column("item_grpnm"),
            rack = it.column("item_rack"), unit = it.column("item_unit"),
            rem = it.column("item_rem"), hsn = it.column("hsn"), show = it.column("showstk"),
            igst = it.column("igst"), min = it.column("item_min"), cval = it.column("item_cval"),
            oqty = it.column("item_oqty"), opval = it.column("item_opval"),
            rate4 = it.column("item_rate4"), rate = it.column("item_rate"),
            mrp = it.column("item_mrp"), pack = it.column("item_pack");
  grp.clear_filter();
  data::set_order(grp, "group_name");
  const int gcode = grp.column("group_code"), gname = grp.column("group_name");
  grp.scan([&](area& a) { groups_.push_back({text(a, gcode), text(a, gname), {}}); });
  // Each item's group, found as it is read: the place of its code among the
  // groups' codes, `known` for a code that names no group.
  std::unordered_map<std::string, uint32_t> code_place;
  // A repeated code is not inserted and does not advance the size, so places stay dense: codes A,
  // B, A give A 0, B 1 and `known` 2.
  for (const group_entry& g : groups_)
    code_place.emplace(g.code, static_cast<uint32_t>(code_place.size()));
  const uint32_t known = static_cast<uint32_t>(code_place.size());
  std::vector<uint32_t> code_of;  // by item place
  auto group_of = [&](const std::string& grpcd) {
    auto at = code_place.find(grpcd);
    return at == code_place.end() ? known : at->second;
  };
  // Both read paths fill an entry through this one list of columns, differing only in the two
  // readers they pass, so a new column is added once.
  auto take = [&](item_entry& e, uint32_t r, auto&& text, auto&& number) {
    e.recno = r;
    e.basis = {text(code),   number(oqty), number(opval), number(rate4),
               number(rate), number(mrp),  number(pack)};
    e.desc = text(desc);
    e.size = text(size);
    e.shortnm = text(shortnm);
    e.grpcd = text(grpcd);
    e.grpnm = text(grpnm);
    e.rack = text(rack);
    e.unit = text(unit);
    e.rem = text(rem);
    e.hsn = text(hsn);
    e.showstk = text(show);
    e.igst = number(igst);
    e.min = number(min);
    e.cval = number(cval);
  };
  table::order* by_name = it.current_order();
  // The byte path needs an ascending text order to run through and records that hold their whole
  // content. Memo text lies outside the record, so such a table takes the plain scan.
  if (by_name && !by_name->def().descending && by_name->key_kind() == value::kind::text &&
      !it.layout().has_memo()) {
    // The rows in the order's key, copied out in one pass, then read from their
    // bytes in parts side by side: text and number columns where plainly written,
    // anything else the general way.
    const table::structure& l = it.layout();
    std::vector<uint32_t> recnos;
    std::vector<size_t> starts;
    std::string bytes_of;
    recnos.reserve(it.reccount());
    starts.reserve(it.reccount() + 1);
    table::prefix_run(it, *by_name, std::string()).each([&](uint32_t r, std::string_view b) {
      if (bytes_of.empty()) bytes_of.reserve(b.size() * it.reccount());
      recnos.push_back(r);
      starts.push_back(bytes_of.size());
      bytes_of.append(b);
    });
    // The closing offset gives the last row an end like the others: three records of 40 bytes have
    // starts 0, 40, 80 and 120. `bytes_of` must not change from here on, as the parts read views
    // into it.
    starts.push_back(bytes_of.size());
    auto span_of = [&](size_t i) {
      return std::string_view(bytes_of).substr(starts[i], starts[i + 1] - starts[i]);
    };
    const std::string& table_name = it.data().name();
    auto read_row = [&](item_entry& e, uint32_t at, std::string_view rec) {
      auto general = [&](const table::field& f) {
        try {
          return table::column_value(f, std::string(rec), l);
        } catch (const table::damaged_column& err) {
          // The decoder knows only the column, so the table name and record number are added here
          // for the message.
          throw err.at(table_name, at);
        }
      };
      auto bytes = [&](const table::field& f, std::string_view& b) {
        // A column that may be null, or one reaching past the end of a short record, is refused
        // here and decoded the general way.
        if ((f.null_bit >= 0 && l.null_flags() >= 0) ||
            rec.size() < static_cast<size_t>(f.offset + f.len))
          return false;
        b = rec.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.len));
        return true;
      };
      auto text_of = [&](int col) {
        if (col < 0) return std::string();
        const table::field& f = l[static_cast<size_t>(col)];
        std::string_view b;
        if (f.type == 'C' && bytes(f, b)) return base::alltrim(b);
        const value v = general(f);
        return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
      };
      auto number_of = [&](int col) {
        if (col < 0) return decimal();
        const table::field& f = l[static_cast<size_t>(col)];
        std::string_view b;
        if ((f.type == 'N' || f.type == 'F') && bytes(f, b)) {
          try {
            const decimal d = base::from_field(b);
            // A number written with fewer decimals is brought to the column's own scale, so 12 in
            // a column of two decimals becomes 12.00. Bytes that do not parse fall through to the
            // general decoder.
            return d.scale() < f.dec ? d.rescale(f.dec) : d;
          } catch (const std::exception&) {
          }
        }
        const value v = general(f);
        return v.type() == value::kind::number ? v.number() : decimal();
      };
      take(e, at, text_of, number_of);
    };
    const size_t n = recnos.size();
    items_.resize(n);
    code_of.resize(n);
    // Each part gets at least 2048 rows: 10000 items make at most 4 parts, fewer if `pass_threads`
    // is lower.
    const size_t parts =
        n >= item_rows_apart_from ? std::min<size_t>(base::pass_threads(), n / 2048) : 1;
    // A damaged row fails the read as it would read alone: the first in name order.
    base::run_parts(parts, [&](size_t t) {
      // The bounds meet without gap or overlap: 10000 rows in 4 parts split at 2500, 5000 and
      // 7500. Each part writes only its own elements of the two presized vectors, so no lock is
      // needed.
      for (size_t i = n * t / parts, e = n * (t + 1) / parts; i < e; ++i)
      {
        read_row(items_[i], recnos[i], span_of(i));
        code_of[i] = group_of(items_[i].grpcd);
      }
    });
  } else {
    items_.reserve(it.reccount());
    it.scan([&](area& a) {
      item_entry& e = items_.emplace_back();
      take(e, a.recno(), [&](int col) { return text(a, col); },
           [&](int col) { return number(a, col); });
      code_of.push_back(group_of(e.grpcd));
    });
  }
  // The item places by their code's place, in name order within each code.
  std::vector<size_t> first(size_t{known} + 2);
  for (uint32_t c : code_of) ++first[c + 1];
  for (size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
  std::vector<size_t> by_code(code_of.size());
  {
    // The fill advances a copy, because `items_of` still needs the starts in `first`.
    std::vector<size_t> next(first.begin(), first.end() - 1);
    for (size_t i = 0; i < code_of.size(); ++i) by_code[next[code_of[i]]++] = i;
  }
  auto items_of = [&](size_t c) {
    std::vector<const item_entry*> out;
    out.reserve(first[c + 1] - first[c]);
    // These addresses hold only while `items_` is not resized, which is why groups get their items
    // after the read is complete.
    for (size_t k = first[c]; k < first[c + 1]; ++k) out.push_back(&items_[by_code[k]]);
    return out;
  };
  // A group code held twice lists its items under each.
  for (group_entry& g : groups_) g.items = items_of(code_place.at(g.code));
  // Items whose group code names no group: a group of their own, last.
  group_entry none{"", no_group_name, items_of(known)};
  if (!none.items.empty()) groups_.push_back(std::move(none));
  cval_.resize(items_.size());
}

// The result has a slot for every item, zero where none was wanted. `wanted` must point into
// `items`, since places are found by pointer difference.
std::vector<item_figures> item_walk::figures_of(
    movement_reader& reader, const std::vector<item_entry>& items,
    const std::vector<const item_entry*>& wanted, const movement_needs& needs,
    const std::function<item_figures(const item_entry&, std::span<const movement>)>& compute) {
  std::vector<item_figures> out(items.size());
  std::vector<bool> seen(items.size());
  std::vector<const item_entry*> each;
  std::vector<std::string> codes;
  for (const item_entry* it : wanted) {
    const size_t i = static_cast<size_t>(it - items.data());
    // An item can be wanted twice when two groups share a code; its rows are read and computed
    // once.
    if (seen[i]) continue;
    seen[i] = true;
    each.push_back(it);
    codes.push_back(it->basis.code);
  }
  // `k` is a place in `codes`, which runs parallel to `each`, not a place in `items`.
  reader.read_each(codes, needs, [&](size_t k, std::span<const movement> rows) {
    out[static_cast<size_t>(each[k] - items.data())] = compute(*each[k], rows);
  });
  return out;
}

void item_walk::store_values() {
  area& it = items_area_;
  const int col = it.column("item_cval");
  if (col < 0) return;
  std::vector<std::pair<uint32_t, value>> changed;
  for (const item_entry& e : items_) {
    const std::optional<decimal>& at = cval_[index_of(e)];
    // An item that was given no value keeps what its row holds, which differs from being given 0.
    if (!at) continue;
    const decimal v = base::round(*at, 2);
    // Only rows whose rounded value differs from the one read at construction are written: 12.344
    // against a stored 12.34 is left alone.
    if (v != e.cval) changed.emplace_back(e.recno, value(v));
  }
  if (changed.empty()) return;
  // The items come in name order, so the changes are put in record order before the table takes
  // them.
  std::sort(changed.begin(), changed.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  it.replace_rows(static_cast<size_t>(col), changed);
}

// Needs `stk` open, since its layout serves as the pattern. The orders, the current order's name
// and the layout are copied out before a new cursor takes the name.
stk_fill::stk_fill(table::session& s) : s_(s) {
  table::area* stk = s.find("stk");
  if (!stk) throw table::table_error("The cursor stk is not open");
  for (const auto& o : stk->orders()) tags_.push_back(o->def());
  order_ = stk->current_order() ? stk->current_order()->name() : std::string();
  table::structure layout = stk->layout();
  // Tags kept up row by row cost a sorted insert each: built once at the end.
  stk_ = &s.create_cursor("stk", std::move(layout));
}

stk_fill::~stk_fill() {
  if (done_) return;
  // An exception leaving a destructor during unwinding would end the program, so a failure here is
  // dropped. Callers who need to know of it call `finish` themselves.
  try {
    finish();
  } catch (const std::exception&) {
  }
}

table::area& stk_fill::finish() {
  if (!done_) {
    // Set before the orders are built, so that if building throws, the destructor does not try
    // again. A later call only returns to the first row.
    done_ = true;
    stk_->add_orders(tags_);
    if (!order_.empty()) stk_->set_order(order_);
  }
  stk_->go_top();
  return *stk_;
}

void append_stk(area& stk, const table::changes& row) { stk.append(ledger::known(stk, row)); }

// Column places are resolved once for all rows. A name `stk` lacks is kept as a null field, so its
// value is accepted and ignored, and values still match names by position. One memo column sends
// every row through `append_stk`.
stk_rows::stk_rows(area& stk, std::initializer_list<std::string_view> names) : stk_(stk) {
  const table::structure& l = stk.layout();
  for (std::string_view n : names) {
    names_.emplace_back(n);
    const int at = stk.column(n);
    const table::field* f = at < 0 ? nullptr : &l[static_cast<size_t>(at)];
    if (f && table::is_memo_type(f->type)) memo_ = true;
    cols_.push_back(f);
  }
  blank_ = table::blank_record(l);
}

void stk_rows::append(std::initializer_list<value> values) {
  append(std::span<const value>(values.begin(), values.size()));
}

void stk_rows::append(std::span<const value> values) {
  if (values.size() != cols_.size())
    throw table::table_error("A row for " + stk_.alias() + " of the wrong number of columns");
  if (memo_) {
    table::changes row;
    size_t i = 0;
    for (const value& v : values) row.emplace_back(names_[i++], v);
    append_stk(stk_, row);
    return;
  }
  std::string rec;
  record(values, rec);
  stk_.append_record(std::move(rec));
}

// Starts from a blank record, so unnamed columns and null values stay blank. It changes only
// `rec`, which lets parts share one `stk_rows` while each brings its own buffer.
void stk_rows::record(std::span<const value> values, std::string& rec) const {
  if (values.size() != cols_.size())
    throw table::table_error("A row for " + stk_.alias() + " of the wrong number of columns");
  // The record's bytes written here, each column as the table writes it.
  rec.assign(blank_);
  const table::structure& l = stk_.layout();
  size_t i = 0;
  for (const value& v : values) {
    const table::field* f = cols_[i++];
    if (f && !v.is_null()) table::encode(*f, rec, v, l);
  }
}

// With no target set the row is appended at once; otherwise its bytes go to the slot `append_each`
// chose. Every row needs exactly one call: in a split run a second would overwrite the first, and
// none would leave a record of spaces.
void stk_rows::row_out::values(std::initializer_list<value> values) {
  const std::span<const value> all(values.begin(), values.size());
  if (!at_) {
    rows_.append(all);
    return;
  }
  rows_.record(all, rec_);
  std::copy(rec_.begin(), rec_.end(), at_);
}

// In a split run `row` is called from several threads and out of order, so it must not change
// shared state. 5000 rows make at most 4 parts.
void stk_rows::append_each(size_t count, const std::function<void(size_t, row_out&)>& row) {
  const size_t parts = memo_ || count < stk_rows_apart_from
                           ? 1
                           : std::min<size_t>(base::pass_threads(), count / 1024);
  if (parts <= 1) {
    row_out out(*this);
    for (size_t i = 0; i < count; ++i) row(i, out);
    return;
  }
  // The records made in parts side by side into one block, then appended at
  // once; a row that fails fails the run as the first such row would alone.
  const size_t len = blank_.size();
  std::string recs(count * len, ' ');
  base::run_parts(parts, [&](size_t t) {
    row_out out(*this);
    for (size_t i = count * t / parts, e = count * (t + 1) / parts; i < e; ++i) {
      // Rows have one fixed length, so row `i` starts at `i * len` and the block ends up in row
      // order whichever part finishes first.
      out.at_ = recs.data() + i * len;
      row(i, out);
    }
  });
  stk_.append_records(recs);
}

// The thread starts in the body, when the mutex, the condition and the queues already exist.
// Without a thread, `hand_over` writes on the caller's side.
stkbal_lines::stkbal_lines(stkbal& prn) : prn_(prn) {
  try {
    writer_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {  // no thread to be had: written at each hand-over
  }
}

// Batches already handed over are still written before the join, but lines left in `pending_` are
// not, and a stored failure is not raised. Destroying a joinable thread would end the program,
// hence the join.
stkbal_lines::~stkbal_lines() {
  if (!writer_.joinable()) return;
  {
    const std::lock_guard<std::mutex> hold(m_);
    ended_ = true;
  }
  cv_.notify_one();
  writer_.join();
}

void stkbal_lines::item(const group_entry& g, const item_entry& it, const decimal& rate,
                        const decimal& balance, const decimal& value) {
  // The group and item are kept by address, so both must live until the writer is through. Batches
  // of 512 keep the locking rare.
  pending_.push_back({&g, &it, rate, balance, value});
  if (pending_.size() >= 512) hand_over(false);
}

void stkbal_lines::group_done() {
  // A line without an item marks the end of a group, keeping it in sequence with the item lines.
  pending_.push_back({});
  hand_over(false);
}

void stkbal_lines::done() { hand_over(true); }

void stkbal_lines::hand_over(bool last) {
  if (!writer_.joinable()) {
    if (!failed_) {
      try {
        write(pending_);
      } catch (...) {
        failed_ = std::current_exception();
      }
    }
    pending_.clear();
    return;
  }
  {
    const std::lock_guard<std::mutex> hold(m_);
    // If the writer has taken the last batch, the vectors are swapped without copying; otherwise
    // the lines go after those waiting, so print order holds.
    if (ready_.empty())
      ready_.swap(pending_);
    else
      ready_.insert(ready_.end(), pending_.begin(), pending_.end());
    // Once set the flag stays set, so calling `done` and then `wait` does no harm.
    ended_ = ended_ || last;
  }
  pending_.clear();
  cv_.notify_one();
}

void stkbal_lines::write(const std::vector<line>& batch) {
  for (const line& l : batch) {
    if (l.item)
      prn_.item(l.group->name, l.item->name(), l.rate, l.balance, l.value, l.item->basis.code);
    else
      prn_.group_done();
  }
}

void stkbal_lines::run() {
  std::vector<line> batch;
  for (;;) {
    bool last = false;
    {
      std::unique_lock<std::mutex> hold(m_);
      cv_.wait(hold, [&] { return !ready_.empty() || ended_; });
      batch.clear();
      batch.swap(ready_);
      // Read under the same lock as the batch, so when the end is seen, the batch holds everything
      // handed over before it. Writing then goes on unlocked, and the caller can queue more
      // meanwhile.
      last = ended_;
    }
    // After a failure the loop goes on emptying the queue without writing, so the thread still
    // reaches its end and can be joined.
    if (!failed_) {
      try {
        write(batch);
      } catch (...) {
        failed_ = std::current_exception();  // the rest is not written
      }
    }
    if (last) return;
  }
}

void stkbal_lines::wait() {
  if (writer_.joinable()) {
    hand_over(true);
    writer_.join();
  }
  // Read after the join, when the writer can no longer touch it. The exchange clears it, so a
  // second `wait` does not throw the same failure again.
  if (failed_) std::rethrow_exception(std::exchange(failed_, nullptr));
}

}  // namespace vemo::stock::reports
