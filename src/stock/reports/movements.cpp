#include "stock/reports/movements.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "base/parts.h"
#include "base/text.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "table/store.h"
#include "table/record_hold.h"

namespace vemo::stock::reports {

using base::decimal;

namespace {

// Room of many megabytes (the rows of a large table), on Linux in huge pages
// where the system gives them: its first touch faults a page in each 2 MiB, not
// in each 4 KiB.
#ifdef __linux__
constexpr size_t large_room = size_t{8} << 20;
constexpr size_t huge_page = size_t{2} << 20;
size_t room_size(size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }
#endif

void* take_room(size_t bytes) {
#ifdef __linux__
  if (bytes >= large_room) {
    const size_t size = room_size(bytes);
    void* m = ::mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    // Aligned to a huge page; the rest before and after given back.
    const uintptr_t at = reinterpret_cast<uintptr_t>(m);
    const uintptr_t start = (at + huge_page - 1) / huge_page * huge_page;
    if (start > at) ::munmap(m, start - at);
    if (const size_t after = huge_page - (start - at); after > 0)
      ::munmap(reinterpret_cast<void*>(start + size), after);
    ::madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
  }
#endif
  return ::operator new(bytes);
}

void give_room(void* p, size_t bytes) {
#ifdef __linux__
  if (bytes >= large_room) {
    ::munmap(p, room_size(bytes));
    return;
  }
#endif
  ::operator delete(p);
}

template <class T>
struct room_allocator {
  using value_type = T;
  room_allocator() = default;
  template <class U>
  room_allocator(const room_allocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(take_room(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { give_room(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const room_allocator<U>&) const {
    return true;
  }
};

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
  // `plain` (when given) tells whether the bytes were eight digits of a date or
  // blanks, read without the general way.
  base::date day(std::string_view rec, bool* plain = nullptr) const {
    if (plain) *plain = false;
    if (!f) return {};
    if (direct && f->type == 'D') {
      const std::string_view b = bytes(rec);
      if (b.size() == 8) {
        uint64_t w;
        std::memcpy(&w, b.data(), 8);
        if (w == 0x2020202020202020u) {
          if (plain) *plain = true;
          return {};
        }
        // Eight digits: each byte from '0' to '9'.
        const uint64_t high = 0xF0F0F0F0F0F0F0F0u, zeros = 0x3030303030303030u;
        if ((w & high) == zeros && ((w + 0x0606060606060606u) & high) == zeros) {
          // By month and day: the dates of a year each have a place of their own.
          const int m = (b[4] - '0') * 10 + (b[5] - '0'), d = (b[6] - '0') * 10 + (b[7] - '0');
          cache_entry& c = cache_[static_cast<size_t>(m * 32 + d) % cache_size];
          if (c.raw == w) {
            if (plain) *plain = true;
            return c.day;
          }
          if (auto parsed = base::date::parse_ymd(b)) {
            c = {w, *parsed};
            if (plain) *plain = true;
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

  // A row's columns as read once in record order, for a later take(): numbers
  // in units of their column's scale. `plain` is false when a number or the
  // type is not written plainly (such a row is taken from its bytes again).
  // Dates by their day numbers; `plain_day`: the movement date's bytes are
  // blanks or eight digits of a date, so that its day number orders as DTOS.
  // Small, since every row of the items asked has one.
  struct packed {
    int64_t qty = 0, amt = 0, free = 0, rate = 0;
    uint32_t recno = 0;
    int32_t slot = 0;
    int32_t date = 0, stkdt = 0, num = 0;
    bool plain = false, plain_day = false, inward = false, no = false, x = false;
    uint8_t type_len = 0;
    char type[6] = {};
    // The first 16 bytes of inward or outward and the narration, as two numbers
    // that order as the bytes (when a day's rows go by them).
    uint64_t head[2] = {};
  };

  // The first `n` bytes of inward or outward and the narration, side by side.
  void rest_of(std::string_view rec, char* out, size_t n) const {
    const size_t io_n = static_cast<size_t>(io.f->len);
    const size_t a = std::min(n, io_n);
    std::memcpy(out, rec.data() + io.f->offset, a);
    if (n > a) std::memcpy(out + a, rec.data() + nart.f->offset, n - a);
  }
  void head_of(std::string_view rec, uint64_t (&out)[2]) const {
    char h[16] = {};
    rest_of(rec, h, std::min<size_t>(static_cast<size_t>(io.f->len + nart.f->len), 16));
    std::memcpy(&out[0], h, 8);
    std::memcpy(&out[1], h + 8, 8);
    if constexpr (std::endian::native == std::endian::little) {
      out[0] = __builtin_bswap64(out[0]);
      out[1] = __builtin_bswap64(out[1]);
    }
  }

  // The units of a number column read plainly (0 without the column).
  static bool units(const column& c, std::string_view rec, int64_t& u) {
    if (!c.f) {
      u = 0;
      return true;
    }
    return c.direct && (c.f->type == 'N' || c.f->type == 'F') && c.plain_units(rec, u);
  }
  static decimal of_units(const column& c, int64_t u) {
    return c.f ? decimal::from_units(u, c.f->dec) : decimal();
  }

  // `heads`: the head of the row's rest of key too (its bytes in place).
  void pack(uint32_t r, std::string_view rec, const movement_needs& needs, bool heads,
            packed& p) const {
    p.recno = r;
    if (heads) head_of(rec, p.head);
    const long n = needs.num ? num.whole(rec) : 0;
    p.num = static_cast<int32_t>(n);
    p.date = static_cast<int32_t>(date.day(rec, &p.plain_day).jdn());
    p.stkdt = static_cast<int32_t>(stkdt.day(rec).jdn());
    p.inward = io.letter(rec) == 'I';
    p.no = sptag.is(rec, "NO");
    p.x = stktag.is(rec, "X");
    bool plain = p.num == n && units(qty, rec, p.qty) && units(amt, rec, p.amt) &&
                 (!needs.free || units(free, rec, p.free)) &&
                 (!needs.rate || units(rate, rec, p.rate));
    if (plain) {
      if (type.f && type.direct && type.f->type == 'C') {
        std::string_view b = type.bytes(rec);
        while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
        while (!b.empty() && b.front() == ' ') b.remove_prefix(1);
        plain = b.size() <= sizeof p.type;
        if (plain) {
          p.type_len = static_cast<uint8_t>(b.size());
          std::memcpy(p.type, b.data(), b.size());
        }
      } else {
        plain = !type.f;
        p.type_len = 0;
      }
    }
    p.plain = plain;
  }

  // The movement of a packed row; `rec` gives its bytes when it is not plain.
  template <class Bytes>
  void unpack(const packed& p, const movement_needs& needs, Bytes&& rec, movement& m) const {
    if (!p.plain) {
      take(p.recno, rec(p.recno), false, m, needs);
      return;
    }
    m.recno = p.recno;
    m.num = p.num;
    m.date = base::date::from_jdn(p.date);
    m.stkdt = base::date::from_jdn(p.stkdt);
    m.inward = p.inward;
    m.type.assign(p.type, p.type_len);
    m.no = p.no;
    m.x = p.x;
    m.qty = of_units(qty, p.qty);
    m.free = needs.free ? of_units(free, p.free) : decimal();
    m.rate = needs.rate ? of_units(rate, p.rate) : decimal();
    m.amt = of_units(amt, p.amt);
    // Left untouched when already empty: a movement is large, its texts apart.
    if (!m.nart.empty()) m.nart.clear();
    if (!m.idesc.empty()) m.idesc.clear();
    if (!m.vr.empty()) m.vr.clear();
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
    const table::record_hold held(mr, r);
    mr.go(r);
    if (mr.deleted() || !mr.day("mrt_stkdt").empty()) continue;
    mr.replace("mrt_stkdt", table::value(mr.day("mrt_date")));
  }
}

// Rows by day number, rows of one day by their places (each pair's second,
// rising in `rows` as given): counted into place where the days span little
// more than the rows, sorted otherwise.
void sort_by_day(std::vector<std::pair<int32_t, uint32_t>>& rows, std::vector<uint32_t>& counts) {
  if (rows.size() < 64) {
    std::sort(rows.begin(), rows.end());
    return;
  }
  int32_t lo = rows[0].first, hi = rows[0].first;
  for (const auto& r : rows) {
    lo = std::min(lo, r.first);
    hi = std::max(hi, r.first);
  }
  const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo) + 1;
  if (span > rows.size() * 4 + 1024) {
    std::sort(rows.begin(), rows.end());
    return;
  }
  counts.assign(span + 1, 0);
  for (const auto& r : rows) ++counts[static_cast<size_t>(r.first - lo) + 1];
  for (size_t d = 1; d <= span; ++d) counts[d] += counts[d - 1];
  std::vector<std::pair<int32_t, uint32_t>> out(rows.size());
  for (const auto& r : rows) out[counts[static_cast<size_t>(r.first - lo)]++] = r;
  rows.swap(out);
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
  std::vector<uint32_t> empty;  // rows read with an empty stock date
  {
    // One pass of the table reads the rows of the items asked, in record order,
    // into packed rows; each item's rows are then put in the order of the tag by
    // their keys, all under one read hold.
    table::read_hold hold(mr);
    const table::field& date_f = ledger::row_bytes::column_of(mr, "mrt_date");
    // The tag's key begins with the item and DTOS of the movement date (as the
    // catalogue gives it): rows of different days go by the date's bytes.
    const bool by_date =
        date_f.type == 'D' && date_f.len == 8 && keyed_from(tag, "MRT_ICODE+DTOS(MRT_DATE)");
    // Rows of one day in a tag keyed on inward or outward and the narration after
    // the date go by those columns' bytes, which are the rest of their keys.
    const table::field* io_f = nullptr;
    const table::field* nart_f = nullptr;
    if (by_date && c_->io.direct && c_->nart.direct && c_->io.f && c_->nart.f &&
        c_->io.f->type == 'C' && c_->nart.f->type == 'C' &&
        keyed_from(tag, "MRT_ICODE+DTOS(MRT_DATE)+MRT_IO+MRT_NART") &&
        ledger::row_bytes::column_of(mr, "mrt_icode").len == 4 &&
        tag.key_len() == 4 + 8 + c_->io.f->len + c_->nart.f->len) {
      io_f = c_->io.f;
      nart_f = c_->nart.f;
    }
    // The heads of the rows' rest of key read with the rest of the row, in place.
    const bool heads = io_f && needs.day_order;
    const size_t len = static_cast<size_t>(mr.layout().record_length());
    const uint32_t n = mr.reccount();
    const char* all = n && len ? table::rows_in_place(mr, 1, n) : nullptr;
    // The packed rows by their place: the rows of record order in parts, each
    // part's from its start (a part's room beyond its rows is left unused).
    std::vector<columns::packed> packed_here;
    struct free_room {
      size_t bytes = 0;
      void operator()(columns::packed* p) const { give_room(p, bytes); }
    };
    std::unique_ptr<columns::packed, free_room> packed_apart;
    const columns::packed* packed = nullptr;
    std::vector<std::pair<size_t, size_t>> parts;  // [from, to) of each part, in record order
    std::vector<std::vector<uint32_t>> counts_of;  // the rows of each part by slot
    std::vector<uint32_t> first(slots.size() + 1);
    const unsigned threads = base::pass_threads();
    if (all && threads > 1 && n >= base::rows_apart_from) {
      // The table's bytes lie in place: its rows packed in parts side by side,
      // each part on a thread of its own with its own copy of the columns (their
      // date cache is their own); the read hold stays with this thread.
      const uint32_t each = (n + threads - 1) / threads;
      const size_t count_of = (n + each - 1) / each;
      // Raw room: each part's thread makes its rows in it (their pages first
      // touched there too).
      static_assert(std::is_trivially_destructible_v<columns::packed>);
      const size_t room_bytes = sizeof(columns::packed) * n;
      packed_apart = std::unique_ptr<columns::packed, free_room>(
          static_cast<columns::packed*>(take_room(room_bytes)), free_room{room_bytes});
      columns::packed* room = packed_apart.get();
      std::vector<std::vector<uint32_t>> counts(count_of);
      std::vector<size_t> taken(count_of);
      auto pack_part = [&](size_t t) {
        const columns own = *c_;
        const uint32_t lo = static_cast<uint32_t>(t) * each + 1;
        const uint32_t hi = std::min(n, lo + each - 1);
        std::vector<uint32_t>& count = counts[t];
        count.assign(slots.size(), 0);
        columns::packed* out = room + (lo - 1);
        size_t got = 0;
        const char* p = all + size_t{lo - 1} * len;
        for (uint32_t r = lo; r <= hi; ++r, p += len) {
          if (*p == '*') continue;
          const std::string_view rec(p, len);
          const int k = slots(rec);
          if (k < 0) continue;
          columns::packed& q = *new (out + got++) columns::packed;
          q.slot = k;
          own.pack(r, rec, needs, heads, q);
          ++count[static_cast<size_t>(k)];
        }
        taken[t] = got;
      };
      base::run_parts(count_of, pack_part);
      for (size_t t = 0; t < count_of; ++t) {
        const size_t from = size_t{static_cast<uint32_t>(t) * each};
        parts.emplace_back(from, from + taken[t]);
        for (size_t k = 0; k < slots.size(); ++k) first[k + 1] += counts[t][k];
      }
      counts_of = std::move(counts);
      packed = room;
    } else {
      packed_here.reserve(n);
      table::for_each_row(mr, [&](uint32_t r, std::string_view rec) {
        const int k = slots(rec);
        if (k < 0) return;
        columns::packed& p = packed_here.emplace_back();
        p.slot = k;
        c_->pack(r, rec, needs, heads, p);
        ++first[static_cast<size_t>(k) + 1];
      });
      parts.emplace_back(0, packed_here.size());
      packed = packed_here.data();
    }
    size_t total = 0;
    for (const auto& [from, to] : parts) total += to - from;
    size_t most = 0;
    for (size_t k = 1; k < first.size(); ++k) {
      most = std::max<size_t>(most, first[k]);
      first[k] += first[k - 1];
    }
    // The packed rows of each slot together, in record order: each slice's from
    // the places the slices before it leave (the slices side by side on threads).
    std::vector<uint32_t> rows(total);
    {
      std::vector<std::vector<uint32_t>> at(parts.size());
      at[0].assign(first.begin(), first.end() - 1);
      for (size_t t = 1; t < parts.size(); ++t) {
        at[t] = at[t - 1];
        for (size_t k = 0; k < slots.size(); ++k) at[t][k] += counts_of[t - 1][k];
      }
      auto place_part = [&](size_t t) {
        std::vector<uint32_t>& here = at[t];
        for (size_t i = parts[t].first; i < parts[t].second; ++i)
          rows[here[static_cast<size_t>(packed[i].slot)]++] = static_cast<uint32_t>(i);
      };
      if (parts.size() > 1)
        base::run_parts(parts.size(), place_part);
      else
        place_part(0);
    }
    uint32_t count = 0;
    for (const auto& [from, to] : parts)
      if (to > from) count = packed[to - 1].recno;
    const char* base = all ? all : count ? table::rows_in_place(mr, 1, count) : nullptr;
    std::string rec;
    auto bytes = [&](uint32_t r) -> std::string_view {
      if (base) return {base + size_t{r - 1} * len, len};
      mr.data().load(r, rec);
      return rec;
    };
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
    // The first bytes of a row's key past the date, as numbers, and its place.
    struct head {
      uint64_t hi, lo;
      uint32_t at;
    };
    // What the giving of a run of slots works in, kept from slot to slot.
    struct work {
      explicit work(const columns& c) : cols(c) {}
      columns cols;  // a copy: its date cache is its own
      std::vector<movement, room_allocator<movement>> pool;
      std::vector<std::pair<std::string, uint32_t>> keyed;
      std::vector<std::pair<int32_t, uint32_t>> dated;
      std::vector<uint32_t> counts;
      std::vector<head> heads;
      std::string rest;
      std::vector<uint32_t> places, kept, empty;
    };
    // Slot k's rows in the order of the tag, into w.pool and given to fn. With
    // `bytes_only` (off this thread) a slot whose order needs the tag's own
    // reading is left: false.
    auto give = [&](size_t k, work& w, bool bytes_only) {
      const std::span<uint32_t> own(rows.data() + first[k], first[k + 1] - first[k]);
      bool keyed_all = true;
      // Rows of equal keys stand by record number, as in the tag.
      auto by_key = [&](std::span<uint32_t> part) {
        if (io_f) {
          // By the first 16 bytes of each row's key rest as two numbers, then the
          // rows of equal first bytes by their whole rest.
          const size_t wide = static_cast<size_t>(io_f->len + nart_f->len);
          w.heads.resize(part.size());
          for (uint32_t i = 0; i < part.size(); ++i) {
            const columns::packed& p = packed[part[i]];
            if (heads) {
              w.heads[i] = {p.head[0], p.head[1], i};
            } else {
              uint64_t h[2];
              w.cols.head_of(bytes(p.recno), h);
              w.heads[i] = {h[0], h[1], i};
            }
          }
          // The rows stand by record number: the place breaks ties.
          std::sort(w.heads.begin(), w.heads.end(), [](const head& x, const head& y) {
            if (x.hi != y.hi) return x.hi < y.hi;
            if (x.lo != y.lo) return x.lo < y.lo;
            return x.at < y.at;
          });
          if (wide > 16) {
            for (size_t i = 0, j; i < w.heads.size(); i = j) {
              for (j = i + 1; j < w.heads.size() && w.heads[j].hi == w.heads[i].hi &&
                              w.heads[j].lo == w.heads[i].lo;)
                ++j;
              if (j - i < 2) continue;
              w.rest.resize((j - i) * wide);
              for (size_t q = i; q < j; ++q)
                w.cols.rest_of(bytes(packed[part[w.heads[q].at]].recno),
                               w.rest.data() + (q - i) * wide, wide);
              w.places.resize(j - i);
              for (uint32_t q = 0; q < j - i; ++q) w.places[q] = q;
              std::sort(w.places.begin(), w.places.end(), [&](uint32_t x, uint32_t y) {
                const int c = std::memcmp(w.rest.data() + x * wide, w.rest.data() + y * wide, wide);
                return c != 0 ? c < 0 : w.heads[i + x].at < w.heads[i + y].at;
              });
              w.kept.resize(j - i);
              for (size_t q = 0; q < j - i; ++q) w.kept[q] = w.heads[i + w.places[q]].at;
              for (size_t q = 0; q < j - i; ++q) w.heads[i + q].at = w.kept[q];
            }
          }
          w.kept.assign(part.begin(), part.end());
          for (size_t i = 0; i < part.size(); ++i) part[i] = w.kept[w.heads[i].at];
          return true;
        }
        if (bytes_only) return false;
        w.keyed.clear();
        for (uint32_t i : part) {
          std::optional<std::string> key = tag.key_from_record(bytes(packed[i].recno));
          if (!key) return false;
          w.keyed.emplace_back(std::move(*key), i);
        }
        std::sort(w.keyed.begin(), w.keyed.end());
        for (size_t i = 0; i < part.size(); ++i) part[i] = w.keyed[i].second;
        return true;
      };
      if (own.size() > 1 && by_date) {
        // By the movement date first (the order of DTOS of a plainly written
        // date), then the rows of one day by their whole keys (when the order of
        // a day's rows is needed).
        w.dated.clear();
        for (size_t j = 0; j < own.size(); ++j) {
          const uint32_t i = own[j];
          if (j + 16 < own.size()) __builtin_prefetch(packed + own[j + 16]);
          if (!packed[i].plain_day) {
            keyed_all = false;
            break;
          }
          w.dated.emplace_back(packed[i].date, i);
        }
        if (keyed_all) {
          sort_by_day(w.dated, w.counts);
          for (size_t i = 0; i < own.size(); ++i) own[i] = w.dated[i].second;
          for (size_t i = 0, j; needs.day_order && keyed_all && i < own.size(); i = j) {
            for (j = i + 1; j < own.size() && w.dated[j].first == w.dated[i].first;) ++j;
            if (j - i > 1) keyed_all = by_key(own.subspan(i, j - i));
          }
        }
      } else if (own.size() > 1) {
        keyed_all = by_key(own);
      }
      if (!keyed_all && bytes_only) return false;
      auto& pool = w.pool;
      size_t n = 0;
      if (keyed_all) {
        // The packed rows of a large item lie far apart: each fetched ahead.
        constexpr size_t ahead = 16;
        for (size_t j = 0; j < own.size(); ++j) {
          if (j + ahead < own.size()) __builtin_prefetch(packed + own[j + ahead]);
          if (n == pool.size()) pool.emplace_back();
          w.cols.unpack(packed[own[j]], needs, bytes, pool[n++]);
        }
      } else {
        // A key not read from the bytes: the item's run of the tag.
        table::prefix_run(mr, tag, *prefix[k]).each([&](uint32_t r, std::string_view b) {
          if (n == pool.size()) pool.emplace_back();
          w.cols.take(r, b, false, pool[n++], needs);
        });
      }
      const std::span<movement> got(pool.data(), n);
      date_empty_stock_dates(got, w.empty);
      for (size_t i : askers[k]) fn(i, got);
      return true;
    };
    if (base && threads > 1 && total >= base::rows_apart_from) {
      // The slots handed out largest first, each to the next thread free (the
      // rows' bytes lie in place): a slot weighs its rows once for each code
      // that asks it, and the thread that takes the largest sets the pace. The
      // slots a thread leaves go here after.
      std::vector<uint32_t> order(slots.size());
      std::vector<uint64_t> weight(slots.size());
      for (size_t k = 0; k < slots.size(); ++k) {
        order[k] = static_cast<uint32_t>(k);
        weight[k] = uint64_t{first[k + 1] - first[k]} * (askers[k].size() + 1);
      }
      std::stable_sort(order.begin(), order.end(),
                       [&](uint32_t a, uint32_t b) { return weight[a] > weight[b]; });
      std::vector<std::unique_ptr<work>> works;
      for (size_t t = 0; t < threads; ++t) works.push_back(std::make_unique<work>(*c_));
      std::vector<std::vector<size_t>> left(threads);
      std::atomic<size_t> next{0};
      std::atomic<bool> failed{false};
      auto run = [&](size_t t) {
        work& w = *works[t];
        try {
          for (size_t i; !failed.load(std::memory_order_relaxed) &&
                         (i = next.fetch_add(1, std::memory_order_relaxed)) < order.size();) {
            const size_t k = order[i];
            if (w.pool.size() < first[k + 1] - first[k]) w.pool.reserve(first[k + 1] - first[k]);
            if (!give(k, w, true)) left[t].push_back(k);
          }
        } catch (...) {
          failed = true;
          throw;
        }
      };
      base::run_parts(threads, run);
      work& here = *works[0];
      for (size_t t = 0; t < threads; ++t)
        for (size_t k : left[t]) give(k, here, false);
      for (const auto& w : works) empty.insert(empty.end(), w->empty.begin(), w->empty.end());
      // Filled in record order, whichever thread read them.
      std::sort(empty.begin(), empty.end());
    } else {
      work here(*c_);
      here.pool.reserve(most);  // room for the item of most rows, taken once
      for (size_t k = 0; k < slots.size(); ++k) give(k, here, false);
      empty = std::move(here.empty);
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
