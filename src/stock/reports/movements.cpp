#include "stock/reports/movements.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::stock::reports {

using base::decimal;

namespace {

// The count of leading blanks of p[0, n), eight bytes a step.
int skip_blanks(const char* p, int n) {
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      w ^= 0x2020202020202020u;
      if (w != 0) return i + std::countr_zero(w) / 8;
    }
  }
  while (i < n && p[i] == ' ') ++i;
  return i;
}

// A column read from the record bytes, the general way when it may hold a null.
struct column {
  const table::field* f = nullptr;
  const table::structure* l = nullptr;
  bool direct = false;
  column(const table::area& a, std::string_view name) : l(&a.layout()) {
    const int at = a.column(name);
    if (at < 0) return;
    f = &(*l)[static_cast<size_t>(at)];
    direct = f->null_bit < 0 || l->null_flags() < 0;
  }
  std::string_view bytes(std::string_view rec) const {
    if (!f || rec.size() < static_cast<size_t>(f->offset + f->len)) return {};
    return rec.substr(static_cast<size_t>(f->offset), static_cast<size_t>(f->len));
  }
  table::value general(std::string_view rec) const {
    return table::column_value(*f, std::string(rec), *l);
  }
  decimal number(std::string_view rec) const {
    if (!f) return {};
    if (direct && (f->type == 'N' || f->type == 'F')) {
      int64_t u;
      if (plain_units(rec, u)) return decimal::from_units(u, f->dec);
      const std::string_view b = bytes(rec);
      if (!b.empty()) {
        try {
          return base::from_field(b);
        } catch (const std::exception&) {
        }
      }
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::number ? v.number() : decimal();
  }
  // A whole number (the digits before the point).
  long whole(std::string_view rec) const {
    int64_t u;
    if (f && direct && f->type == 'N' && f->dec == 0 && plain_units(rec, u))
      return static_cast<long>(u);
    return static_cast<long>(number(rec).to_ll());
  }
  // The value in units of the column's scale when written plainly (leading
  // blanks, an optional '-', digits and the point in its place).
  bool plain_units(std::string_view rec, int64_t& out) const {
    if (f->len > 18 || rec.size() < static_cast<size_t>(f->offset + f->len)) return false;
    const char* p = rec.data() + f->offset;
    const int n = f->len;
    const int point = f->dec > 0 ? n - f->dec - 1 : n;
    int i = skip_blanks(p, n);
    if (i == n) {
      out = 0;
      return true;
    }
    const bool minus = p[i] == '-';
    if (minus) ++i;
    if (i > point || (i == point && f->dec == 0)) return false;
    uint64_t m = 0;
    for (; i < point; ++i) {
      const unsigned d = static_cast<unsigned char>(p[i]) - unsigned{'0'};
      if (d > 9) return false;
      m = m * 10 + d;
    }
    if (point < n) {
      if (p[point] != '.') return false;
      for (i = point + 1; i < n; ++i) {
        const unsigned d = static_cast<unsigned char>(p[i]) - unsigned{'0'};
        if (d > 9) return false;
        m = m * 10 + d;
      }
    }
    out = minus ? -static_cast<int64_t>(m) : static_cast<int64_t>(m);
    return true;
  }
  // As text(), into `out`.
  void text_into(std::string_view rec, std::string& out) const {
    if (f && direct && f->type == 'C') {
      std::string_view b = bytes(rec);
      // Trailing blanks eight at a time (a narration is mostly blanks).
      while (b.size() >= 8) {
        uint64_t w;
        std::memcpy(&w, b.data() + b.size() - 8, 8);
        if (w != 0x2020202020202020u) break;
        b.remove_suffix(8);
      }
      while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
      while (!b.empty() && b.front() == ' ') b.remove_prefix(1);
      out.assign(b);
      return;
    }
    out = text(rec);
  }
  std::string text(std::string_view rec) const {
    if (!f) return {};
    if (direct && f->type == 'C') return base::alltrim(bytes(rec));
    const table::value v = general(rec);
    return v.type() == table::value::kind::text ? base::alltrim(v.text()) : std::string();
  }
  base::date day(std::string_view rec) const {
    if (!f) return {};
    if (direct && f->type == 'D') {
      const std::string_view b = bytes(rec);
      if (b.size() == 8) {
        uint64_t w;
        std::memcpy(&w, b.data(), 8);
        if (w == 0x2020202020202020u) return {};
        // Eight digits: each byte from '0' to '9'.
        const uint64_t high = 0xF0F0F0F0F0F0F0F0u, zeros = 0x3030303030303030u;
        if ((w & high) == zeros && ((w + 0x0606060606060606u) & high) == zeros) {
          // By month and day: the dates of a year each have a place of their own.
          const int m = (b[4] - '0') * 10 + (b[5] - '0'), d = (b[6] - '0') * 10 + (b[7] - '0');
          cache_entry& c = cache_[static_cast<size_t>(m * 32 + d) % cache_size];
          if (c.raw == w) return c.day;
          if (auto parsed = base::date::parse_ymd(b)) {
            c = {w, *parsed};
            return *parsed;
          }
        }
      }
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::date ? v.day() : base::date();
  }
  // Dates repeat over a run: the last few parsed, by their bytes (0 for none:
  // digits never are).
  struct cache_entry {
    uint64_t raw = 0;
    base::date day;
  };
  static constexpr size_t cache_size = 512;
  mutable std::vector<cache_entry> cache_ = std::vector<cache_entry>(cache_size);
  // One letter, any case.
  char letter(std::string_view rec) const {
    if (direct && f && f->type == 'C' && f->len == 1) {
      const std::string_view b = bytes(rec);
      if (b.size() == 1) return b[0] >= 'a' && b[0] <= 'z' ? static_cast<char>(b[0] - 32) : b[0];
    }
    const std::string t = text(rec);
    return t.size() == 1 ? base::upper(t)[0] : '\0';
  }
  // Whether a text column holds exactly `t` (trailing blanks ignored).
  bool is(std::string_view rec, std::string_view t) const {
    if (!f) return t.empty();
    if (direct && f->type == 'C') {
      std::string_view b = bytes(rec);
      while (!b.empty() && (b.back() == ' ' || b.back() == '\0')) b.remove_suffix(1);
      while (!b.empty() && b.front() == ' ') b.remove_prefix(1);
      return b == t;
    }
    return text(rec) == t;
  }
};

}  // namespace

struct movement_reader::columns {
  column num, date, stkdt, io, type, sptag, stktag, qty, free, rate, amt, nart, idesc, vr;
  bool has_stkdt;
  explicit columns(const table::area& mr)
      : num(mr, "mrt_num"),
        date(mr, "mrt_date"),
        stkdt(mr, "mrt_stkdt"),
        io(mr, "mrt_io"),
        type(mr, "mrt_type"),
        sptag(mr, "mrt_sptag"),
        stktag(mr, "mrt_stktag"),
        qty(mr, "mrt_qty"),
        free(mr, "mrt_free"),
        rate(mr, "mrt_rate"),
        amt(mr, "mrt_amt"),
        nart(mr, "mrt_nart"),
        idesc(mr, "mrt_idesc"),
        vr(mr, "mrt_vr"),
        has_stkdt(mr.column("mrt_stkdt") >= 0) {
    if (!io.f || !qty.f)
      throw table::table_error("Table " + mr.alias() + " lacks the column mrt_io or mrt_qty");
  }

  void take(uint32_t r, std::string_view rec, bool texts, movement& m,
            const movement_needs& needs = {}) const {
    m.recno = r;
    m.num = needs.num ? num.whole(rec) : 0;
    m.date = date.day(rec);
    m.stkdt = stkdt.day(rec);
    m.inward = io.letter(rec) == 'I';
    type.text_into(rec, m.type);
    m.no = sptag.is(rec, "NO");
    m.x = stktag.is(rec, "X");
    m.qty = qty.number(rec);
    m.free = needs.free ? free.number(rec) : decimal();
    m.rate = needs.rate ? rate.number(rec) : decimal();
    m.amt = amt.number(rec);
    if (texts) {
      nart.text_into(rec, m.nart);
      idesc.text_into(rec, m.idesc);
      vr.text_into(rec, m.vr);
    } else {
      m.nart.clear();
      m.idesc.clear();
      m.vr.clear();
    }
  }

  // The rows into `out`, whose movements (and the room of their texts) are
  // taken again from run to run.
  void read_run(table::area& mr, const std::string& prefix, key order, bool texts,
                std::vector<movement>& out) const {
    size_t n = 0;
    ledger::prefix_run(mr, order == key::date ? "mrticdt" : "mrticst", prefix)
        .each([&](uint32_t r, std::string_view rec) {
          if (n == out.size()) out.emplace_back();
          take(r, rec, texts, out[n++]);
        });
    out.resize(n);
  }
};

namespace {

// Rows read with an empty stock date take their movement date, in memory; their
// record numbers are gathered in `empty`.
void date_empty_stock_dates(std::span<movement> rows, std::vector<uint32_t>& empty) {
  for (movement& m : rows)
    if (m.stkdt.empty() && !m.date.empty()) {
      empty.push_back(m.recno);
      m.stkdt = m.date;
    }
}

// The lasting fill: each row of `empty` whose stock date is still empty gets its
// movement date, under the row's record lock.
void fill_stock_dates(table::area& mr, const std::vector<uint32_t>& empty) {
  table::place_kept kept(mr);
  for (uint32_t r : empty) {
    mr.lock_record(r);
    struct unlock {
      table::area& a;
      uint32_t r;
      ~unlock() {
        if (!a.data().exclusive()) a.data().unlock_record(r);
      }
    } held{mr, r};
    mr.go(r);
    if (mr.deleted() || !mr.day("mrt_stkdt").empty()) continue;
    mr.replace("mrt_stkdt", table::value(mr.day("mrt_date")));
  }
}

std::string prefix_of(std::string_view code) { return base::padr(base::alltrim(code), 4); }

// Whether the key of tag `o` begins with `start` (upper case, without blanks).
bool keyed_from(const table::order& o, std::string_view start) {
  std::string k;
  for (char c : o.def().key)
    if (c != ' ') k.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  return (!o.def().key_fn || o.def().key_fn_is_key) && o.def().for_expr.empty() &&
         k.rfind(start, 0) == 0;
}

// A date's bytes that are its DTOS key too: eight digits, or blanks.
bool plain_day(std::string_view d) {
  if (d.size() != 8) return false;
  if (d == "        ") return true;
  for (char c : d)
    if (c < '0' || c > '9') return false;
  return base::date::parse_ymd(d).has_value();
}

}  // namespace

movement_reader::movement_reader(table::area& mr_trn) : mr_(mr_trn) {}
movement_reader::~movement_reader() = default;

std::vector<movement> item_movements(table::area& mr, std::string_view code, key order,
                                     bool texts) {
  std::vector<movement> rows;
  item_movements(mr, code, order, texts, rows);
  return rows;
}

void item_movements(table::area& mr, std::string_view code, key order, bool texts,
                    std::vector<movement>& rows) {
  movement_reader(mr).read(code, order, texts, rows);
}

void movement_reader::read(std::string_view code, key order, bool texts,
                           std::vector<movement>& rows) {
  table::area& mr = mr_;
  const std::string prefix = prefix_of(code);
  if (base::alltrim(prefix).empty()) {
    rows.clear();
    return;
  }
  if (!c_) c_ = std::make_unique<columns>(mr);
  c_->read_run(mr, prefix, order, texts, rows);
  std::vector<uint32_t> empty;
  date_empty_stock_dates(rows, empty);
  if (empty.empty() || !c_->has_stkdt) return;
  fill_stock_dates(mr, empty);
  // By stock date the filled rows now stand elsewhere in the key: read again.
  if (order == key::stock_date) c_->read_run(mr, prefix, order, texts, rows);
}

void movement_reader::read_each(const std::vector<std::string>& codes, const movement_needs& needs,
                                const std::function<void(size_t, std::span<const movement>)>& fn) {
  table::area& mr = mr_;
  std::vector<std::string> wanted;
  std::vector<size_t> asked;  // the place in `codes` of each of `wanted`
  wanted.reserve(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    std::string prefix = prefix_of(codes[i]);
    if (base::alltrim(prefix).empty()) {
      fn(i, {});
    } else {
      wanted.push_back(std::move(prefix));
      asked.push_back(i);
    }
  }
  if (wanted.empty()) return;
  if (!c_) c_ = std::make_unique<columns>(mr);
  table::order& tag = ledger::tag_of(mr, "mrticdt");
  const ledger::row_bytes::code_slots slots(ledger::row_bytes::column_of(mr, "mrt_icode"), wanted);
  // The rows of one item at a time, in movements kept from item to item.
  std::vector<movement> pool;
  std::vector<uint32_t> empty;
  {
    // One pass of the table gives each item its rows (by record number); each
    // item's rows are then put in the order of the tag by their keys and read in
    // place, all under one read hold.
    table::read_hold hold(mr);
    std::vector<uint32_t> first(slots.size() + 1), rows;
    std::vector<int32_t> slot_of_row;
    table::for_each_row(mr, [&](uint32_t r, std::string_view rec) {
      const int k = slots(rec);
      if (k < 0) return;
      if (slot_of_row.size() < r) slot_of_row.resize(r, -1);
      slot_of_row[r - 1] = k;
      ++first[static_cast<size_t>(k) + 1];
    });
    for (size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
    rows.resize(first.back());
    {
      std::vector<uint32_t> at(first.begin(), first.end() - 1);
      for (uint32_t r = 1; r <= slot_of_row.size(); ++r)
        if (const int k = slot_of_row[r - 1]; k >= 0) rows[at[static_cast<size_t>(k)]++] = r;
    }
    std::vector<int32_t>().swap(slot_of_row);
    const size_t len = static_cast<size_t>(mr.layout().record_length());
    const uint32_t count = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
    const char* base = count ? table::rows_in_place(mr, 1, count) : nullptr;
    std::string rec;
    auto bytes = [&](uint32_t r) -> std::string_view {
      if (base) return {base + size_t{r - 1} * len, len};
      mr.data().load(r, rec);
      return rec;
    };
    std::vector<std::pair<std::string, uint32_t>> keyed;
    std::vector<std::pair<uint64_t, uint64_t>> dated;
    // The tag's key begins with the item and DTOS of the movement date (as the
    // catalogue gives it): rows of different days go by the date's bytes.
    const table::field& date_f = ledger::row_bytes::column_of(mr, "mrt_date");
    const size_t date_at = static_cast<size_t>(date_f.offset);
    const bool by_date = date_f.type == 'D' && date_f.len == 8 &&
                         keyed_from(tag, "MRT_ICODE+DTOS(MRT_DATE)");
    // Each slot's rows go to every code of it (a code asked twice).
    std::vector<std::vector<size_t>> askers(slots.size());
    std::vector<const std::string*> prefix(slots.size());
    for (size_t j = 0; j < wanted.size(); ++j) {
      const int k = slots.of(j);
      if (k < 0) {
        fn(asked[j], {});  // wider than the column: no row holds it
        continue;
      }
      askers[static_cast<size_t>(k)].push_back(asked[j]);
      prefix[static_cast<size_t>(k)] = &wanted[j];
    }
    for (size_t k = 0; k < slots.size(); ++k) {
      const std::span<uint32_t> own(rows.data() + first[k], first[k + 1] - first[k]);
      bool keyed_all = true;
      // Rows of equal keys stand by record number, as in the tag.
      auto by_key = [&](std::span<uint32_t> part) {
        keyed.clear();
        for (uint32_t r : part) {
          std::optional<std::string> key = tag.key_from_record(bytes(r));
          if (!key) return false;
          keyed.emplace_back(std::move(*key), r);
        }
        std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < part.size(); ++i) part[i] = keyed[i].second;
        return true;
      };
      if (own.size() > 1 && by_date) {
        // By the movement date's bytes first (what DTOS gives of a plainly
        // written date), then the rows of one day by their whole keys.
        dated.clear();
        for (uint32_t r : own) {
          const std::string_view d = bytes(r).substr(date_at, 8);
          if (!plain_day(d)) {
            keyed_all = false;
            break;
          }
          uint64_t v = 0;
          for (char c : d) v = v << 8 | static_cast<unsigned char>(c);
          dated.emplace_back(v, r);
        }
        if (keyed_all) {
          std::sort(dated.begin(), dated.end());
          for (size_t i = 0; i < own.size(); ++i) own[i] = static_cast<uint32_t>(dated[i].second);
          for (size_t i = 0, j; keyed_all && i < own.size(); i = j) {
            for (j = i + 1; j < own.size() && dated[j].first == dated[i].first;) ++j;
            if (j - i > 1) keyed_all = by_key(own.subspan(i, j - i));
          }
        }
      } else if (own.size() > 1) {
        keyed_all = by_key(own);
      }
      size_t n = 0;
      auto take = [&](uint32_t r, std::string_view b) {
        if (n == pool.size()) pool.emplace_back();
        c_->take(r, b, false, pool[n++], needs);
      };
      if (keyed_all) {
        for (uint32_t r : own) take(r, bytes(r));
      } else {
        // A key not read from the bytes: the item's run of the tag.
        table::prefix_run(mr, tag, *prefix[k]).each(take);
      }
      const std::span<movement> got(pool.data(), n);
      date_empty_stock_dates(got, empty);
      for (size_t i : askers[k]) fn(i, got);
    }
  }
  if (!empty.empty() && c_->has_stkdt) fill_stock_dates(mr, empty);
}

std::vector<const movement*> by_date_and_number(std::span<const movement> rows) {
  std::vector<const movement*> out;
  out.reserve(rows.size());
  for (const movement& m : rows) out.push_back(&m);
  // Rows equal on both keys stand as they were written.
  std::sort(out.begin(), out.end(), [](const movement* a, const movement* b) {
    if (a->date != b->date) return a->date < b->date;
    if (a->num != b->num) return a->num < b->num;
    return a->recno < b->recno;
  });
  return out;
}

}  // namespace vemo::stock::reports
