#pragma once
// The period of every sales report's option form: the five default periods and
// the five ways of checking the two date boxes, as tables. A report names its
// variants and may word the year check its own way.
#include <optional>
#include <string>

#include "base/date.h"
#include "runtime/year.h"

namespace vemo::salesreports::frame {

struct period {
  base::date from, to;
};

// A org_fdt to today (org_end when later); B org_fdt to org_tdt; C org_fdt to
// org_end; D today to today; E org_fdt to today (D and E: both org_end when
// today is later).
enum class defaults { A, B, C, D, E };
period default_period(defaults v, const runtime::year_vars& y, base::date today);

// A refusal (the focus stays) or a warning (the focus goes) with its message.
struct date_message {
  std::string text;
  bool blocking = true;
};

enum class checks { v1 = 1, v2, v3, v4, v5 };

// The year check's wording: "Date is Out of Financial Year" unless a report
// names another.
struct wording {
  std::string out_of_year = "Date is Out of Financial Year";
};

// The check of the From box left with `from` (the empty date for an empty box).
std::optional<date_message> check_from(checks v, base::date from, const runtime::year_vars& y,
                                       const wording& w = {});
// The check of the To box left with `to`, the From box holding `from`.
std::optional<date_message> check_to(checks v, base::date from, base::date to,
                                     const runtime::year_vars& y, const wording& w = {});

}  // namespace vemo::salesreports::frame
