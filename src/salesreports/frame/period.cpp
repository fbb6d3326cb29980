/*
 * Supplies a report's opening dates and judges the two date boxes as the user leaves them. Both
 * parts are switches over a variant chosen by the report, and both measure against the same year
 * variables, where an empty org_end means the year has no upper limit. A check returns nothing
 * when the date may stand, otherwise the first message that applies, so the order of the tests
 * within a variant decides what the user reads.
 */
#include "salesreports/frame/period.h"

namespace vemo::salesreports::frame {

using base::date;

namespace {

// Both ends of the year count as inside. The callers deal with an empty date before its result
// matters.
bool outside(date d, const runtime::year_vars& y) {
  return d < y.org_fdt || (!y.org_end.empty() && y.org_end < d);
}
date capped(date today, const runtime::year_vars& y) {
  return !y.org_end.empty() && y.org_end < today ? y.org_end : today;
}

}  // namespace

period default_period(defaults v, const runtime::year_vars& y, date today) {
  const bool later = !y.org_end.empty() && y.org_end < today;
  switch (v) {
    case defaults::A:
      return {y.org_fdt, capped(today, y)};
    case defaults::B:
      return {y.org_fdt, y.org_tdt};
    case defaults::C:
      return {y.org_fdt, y.org_end};
    case defaults::D:
      return later ? period{y.org_end, y.org_end} : period{today, today};
    case defaults::E:
      // Unlike A, a year already over collapses to its last day: with org_end 31 March and today
      // 10 May, A runs from org_fdt to 31 March, E from 31 March to 31 March.
      return later ? period{y.org_end, y.org_end} : period{y.org_fdt, today};
  }
  return {};
}

std::optional<date_message> check_from(checks v, date from, const runtime::year_vars& y,
                                       const wording& w) {
  switch (v) {
    case checks::v1:
      if (from.empty()) return date_message{"Enter Date"};
      break;
    case checks::v2:
      if (from.empty()) return date_message{"Enter Starting Date"};
      if (outside(from, y)) return date_message{w.out_of_year};
      break;
    case checks::v3:
      if (from.empty()) return date_message{"Enter Starting Date"};
      break;
    case checks::v4:
      if (!from.empty() && outside(from, y)) return date_message{w.out_of_year, false};
      break;
    case checks::v5:
      if (from.empty() || outside(from, y)) return date_message{w.out_of_year};
      break;
  }
  return std::nullopt;
}

std::optional<date_message> check_to(checks v, date from, date to, const runtime::year_vars& y,
                                     const wording& w) {
  // False when either box is empty, so a half-filled period is never called reversed.
  const bool before = !from.empty() && !to.empty() && to < from;
  switch (v) {
    case checks::v1:
      if (to.empty()) return date_message{"Enter Date"};
      if (before) return date_message{"Invalid Date Range"};
      break;
    case checks::v2:
      if (to.empty() || outside(to, y)) return date_message{w.out_of_year};
      if (before) return date_message{"End Date Invalid"};
      break;
    case checks::v3:
      if (before) return date_message{"End Date Invalid"};
      break;
    case checks::v4:
      // The reversed range refuses and so goes first; the year test after it only warns.
      if (before) return date_message{"Invalid Date Range"};
      if (!to.empty() && outside(to, y)) return date_message{w.out_of_year, false};
      break;
    case checks::v5:
      if (to.empty() || outside(to, y)) return date_message{w.out_of_year};
      if (before) return date_message{"Invalid Date Range"};
      break;
  }
  return std::nullopt;
}

}  // namespace vemo::salesreports::frame
