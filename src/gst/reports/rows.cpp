/*
 * Looks up column positions once by name, then decodes single columns out of raw record bytes, so
 * long walks avoid a name search per row.
 */
#include "gst/reports/rows.h"

#include "table/store.h"

namespace vemo::gst {

raw_columns::raw_columns(const table::area& a, std::initializer_list<const char*> names)
    : layout_(a.layout()) {
  for (const char* n : names) cols_.push_back(a.column(n));
}

table::value raw_columns::get(const std::string& rec, size_t i) const {
  const int c = cols_.at(i);
  // Missing columns keep their place in cols_ as negative positions, so the caller's indexes stay
  // in step with its name list.
  if (c < 0) return table::value();
  return table::column_value(layout_[static_cast<size_t>(c)], rec, layout_);
}

std::string raw_columns::text(const std::string& rec, size_t i) const {
  const table::value v = get(rec, i);
  return v.type() == table::value::kind::text ? v.text() : std::string();
}

base::decimal raw_columns::number(const std::string& rec, size_t i) const {
  const table::value v = get(rec, i);
  return v.type() == table::value::kind::number ? v.number() : base::decimal();
}

base::date raw_columns::day(const std::string& rec, size_t i) const {
  const table::value v = get(rec, i);
  return v.type() == table::value::kind::date ? v.day() : base::date();
}

}  // namespace vemo::gst
