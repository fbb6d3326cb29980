#include "stock/lists/lines.h"

#include <functional>

#include "base/text.h"
#include "ledger/rows.h"
#include "table/store.h"

namespace vemo::stock::lists {

using table::value;

line_columns::line_columns(const table::area& a, const std::vector<std::string>& names)
    : layout_(a.layout()) {
  for (const std::string& n : names) cols_.push_back(a.column(n));
}

value line_columns::get(const std::string& rec, size_t i) const {
  const int c = cols_.at(i);
  if (c < 0) return value();
  return table::column_value(layout_[static_cast<size_t>(c)], rec, layout_);
}

std::string line_columns::text(const std::string& rec, size_t i) const {
  const value v = get(rec, i);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

base::decimal line_columns::number(const std::string& rec, size_t i) const {
  const value v = get(rec, i);
  return v.type() == value::kind::number ? v.number() : base::decimal();
}

base::date line_columns::day(const std::string& rec, size_t i) const {
  const value v = get(rec, i);
  return v.type() == value::kind::date ? v.day() : base::date();
}

char line_columns::first(const std::string& rec, size_t i) const {
  const int c = cols_.at(i);
  if (c < 0) return ' ';
  const auto at = static_cast<size_t>(layout_[static_cast<size_t>(c)].offset);
  return at < rec.size() ? rec[at] : ' ';
}

period_lines::period_lines(table::area& lines, const std::vector<std::string>& columns,
                           std::string tag, std::string_view date)
    : a_(lines), cols_(lines, columns), tag_(std::move(tag)), date_col_(lines.column(date)) {
  ledger::tag_of(a_, tag_);
}

void period_lines::run(std::string_view code, base::date from, base::date to,
                       const std::function<void(const line&)>& fn) {
  const std::string key = base::padr(base::alltrim(code), 4);
  if (base::alltrim(key).empty()) return;
  const table::structure& l = a_.layout();
  bool done = false;
  line ln;
  ln.rec = &rec_;
  ln.cols = &cols_;
  ledger::prefix_run(a_, tag_, key).each([&](uint32_t r, std::string_view bytes) {
    if (done) return;
    rec_.assign(bytes);
    base::date d;
    if (date_col_ >= 0) {
      const value v = table::column_value(l[static_cast<size_t>(date_col_)], rec_, l);
      if (v.type() == value::kind::date) d = v.day();
    }
    if (!from.empty() && (d.empty() || d < from)) return;
    if (!to.empty() && !d.empty() && to < d) {
      done = true;  // the key runs by date: the rest lie later
      return;
    }
    ln.recno = r;
    ln.date = d;
    fn(ln);
  });
}

}  // namespace vemo::stock::lists
