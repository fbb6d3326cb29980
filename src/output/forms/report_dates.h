#pragma once
// The date boxes of the report screens: what a box holds, and the default
// of "today, or the year's last day when today lies after it".
#include <QLineEdit>
#include <optional>

#include "base/date.h"
#include "platform/forms/date_box.h"

namespace vemo::output {

// The typed date: the empty date for an empty box, nullopt when not a date.
inline std::optional<base::date> typed_date(const QLineEdit* e) { return platform::typed_date(e); }

inline base::date today_within(const base::date& org_end) {
  const base::date t = base::date::today();
  return !org_end.empty() && org_end < t ? org_end : t;
}

// What refuses a period's boxes as they are left, or nullptr: "Enter Date" for an
// empty box or one that holds no date, `backwards` when the second date lies
// before the first.
inline const char* from_refusal(const QLineEdit* from) {
  const auto d = typed_date(from);
  return d && !d->empty() ? nullptr : "Enter Date";
}

inline const char* to_refusal(const QLineEdit* from, const QLineEdit* to, const char* backwards) {
  const auto d = typed_date(to);
  if (!d || d->empty()) return "Enter Date";
  const auto f = typed_date(from);
  return f && !f->empty() && *d < *f ? backwards : nullptr;
}

inline void show_date(QLineEdit* e, const base::date& d) {
  e->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

}  // namespace vemo::output
