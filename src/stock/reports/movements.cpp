#include "stock/reports/movements.h"

#include <algorithm>

#include "base/text.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::stock::reports {

using base::decimal;

namespace {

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
  // The value in units of the column's scale when written plainly (leading
  // blanks, an optional '-', digits and the point in its place).
  bool plain_units(std::string_view rec, int64_t& out) const {
    if (f->len > 18 || rec.size() < static_cast<size_t>(f->offset + f->len)) return false;
    const char* p = rec.data() + f->offset;
    const int n = f->len;
    const int point = f->dec > 0 ? n - f->dec - 1 : n;
    int i = 0;
    while (i < n && p[i] == ' ') ++i;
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
        if (b == "        ") return {};
        int v[8];
        bool digits = true;
        for (int i = 0; i < 8; ++i) {
          v[i] = b[static_cast<size_t>(i)] - '0';
          digits = digits && v[i] >= 0 && v[i] <= 9;
        }
        if (digits) {
          const int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], m = v[4] * 10 + v[5],
                    d = v[6] * 10 + v[7];
          const cache_entry& c = cache_[static_cast<size_t>(((y * 13 + m) * 32 + d) % cache_size)];
          if (c.y == y && c.m == m && c.d == d) return c.day;
          if (auto parsed = base::date::parse_ymd(b)) {
            cache_[static_cast<size_t>(((y * 13 + m) * 32 + d) % cache_size)] = {y, m, d, *parsed};
            return *parsed;
          }
        }
      }
    }
    const table::value v = general(rec);
    return v.type() == table::value::kind::date ? v.day() : base::date();
  }
  // Dates repeat over a run: the last few parsed, by day.
  struct cache_entry {
    int y = 0, m = 0, d = 0;
    base::date day;
  };
  static constexpr int cache_size = 512;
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

void read_run(table::area& mr, const std::string& prefix, key order, bool texts,
              std::vector<movement>& out) {
  const column num(mr, "mrt_num"), date(mr, "mrt_date"), stkdt(mr, "mrt_stkdt"), io(mr, "mrt_io"),
      type(mr, "mrt_type"), sptag(mr, "mrt_sptag"), stktag(mr, "mrt_stktag"), qty(mr, "mrt_qty"),
      free(mr, "mrt_free"), rate(mr, "mrt_rate"), amt(mr, "mrt_amt"), nart(mr, "mrt_nart"),
      idesc(mr, "mrt_idesc"), vr(mr, "mrt_vr");
  if (!io.f || !qty.f)
    throw table::table_error("Table " + mr.alias() + " lacks the column mrt_io or mrt_qty");
  ledger::prefix_run(mr, order == key::date ? "mrticdt" : "mrticst", prefix)
      .each([&](uint32_t r, std::string_view rec) {
        movement m;
        m.recno = r;
        m.num = num.number(rec).to_ll();
        m.date = date.day(rec);
        m.stkdt = stkdt.day(rec);
        m.inward = io.letter(rec) == 'I';
        m.type = type.text(rec);
        m.no = sptag.is(rec, "NO");
        m.x = stktag.is(rec, "X");
        m.qty = qty.number(rec);
        m.free = free.number(rec);
        m.rate = rate.number(rec);
        m.amt = amt.number(rec);
        if (texts) {
          m.nart = nart.text(rec);
          m.idesc = idesc.text(rec);
          m.vr = vr.text(rec);
        }
        out.push_back(std::move(m));
      });
}

}  // namespace

std::vector<movement> item_movements(table::area& mr, std::string_view code, key order,
                                     bool texts) {
  std::vector<movement> rows;
  item_movements(mr, code, order, texts, rows);
  return rows;
}

void item_movements(table::area& mr, std::string_view code, key order, bool texts,
                    std::vector<movement>& rows) {
  rows.clear();
  const std::string prefix = base::padr(base::alltrim(code), 4);
  if (base::alltrim(prefix).empty()) return;
  read_run(mr, prefix, order, texts, rows);
  std::vector<uint32_t> empty;
  for (movement& m : rows)
    if (m.stkdt.empty() && !m.date.empty()) {
      empty.push_back(m.recno);
      m.stkdt = m.date;
    }
  if (empty.empty() || mr.column("mrt_stkdt") < 0) return;
  {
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
  // By stock date the filled rows now stand elsewhere in the key: read again.
  if (order == key::stock_date) {
    rows.clear();
    read_run(mr, prefix, order, texts, rows);
  }
}

std::vector<const movement*> by_date_and_number(const std::vector<movement>& rows) {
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
