/*
 * Writes a screen's values into its table and reports the outcome in `stored`. For additions the
 * number or code is checked, drawn again if needed and appended within one append_hold, so the
 * check still stands when the row is written. A refusal returns before any write, with recno left
 * at 0.
 */
#include "trades/mill/store.h"

#include <algorithm>

#include "base/decimal.h"
#include "base/text.h"

namespace vemo::trades::mill {

using table::area;

namespace {

// Drops a column the caller may have filled, so that the value decided here is the only one
// written. `column` must be given in lower case, as only the other side is lowered.
table::changes without(table::changes values, const char* column) {
  values.erase(std::remove_if(values.begin(), values.end(),
                              [&](const auto& c) { return base::lower(c.first) == column; }),
               values.end());
  return values;
}

}  // namespace

stored store_numbered(area& a, const numbered& t, uint32_t recno, long long proposed,
                      long long typed, const table::changes& values, const std::string& taken) {
  table::changes row = without(values, t.column);
  stored out;
  const table::append_hold hold(a);
  long long n = typed;
  bool kept = false;  // Modify leaving the number as it was
  if (recno != 0) {
    a.go(recno);
    // An unchanged number skips the duplicate check, so an entry can be edited even where another
    // row carries the same number.
    kept = a.number(t.column).to_ll() == typed;
  }
  if (!kept && row_of_number(a, t, n, recno)) {
    // Proposed 12, typed 12 and taken draws a new number; proposed 12, typed 15 and taken is
    // refused. Modify never draws, so a clash there is always refused.
    if (recno != 0 || typed != proposed) {
      out.refused = taken;
      return out;
    }
    n = next_number(a, t);
    out.redrawn = true;
  }
  row.emplace_back(t.column, table::value(n));
  if (recno == 0) {
    a.append(row);
  } else {
    // row_of_number does not promise to leave the area on this row.
    a.go(recno);
    a.replace(row);
  }
  out.recno = a.recno();
  out.number = n;
  return out;
}

stored store_party(area& job_mst, uint32_t recno, const std::string& proposed,
                   const table::changes& values) {
  table::changes row = without(values, "job_code");
  stored out;
  if (recno != 0) {
    job_mst.go(recno);
    job_mst.replace(row);
    out.recno = recno;
    out.number = base::decimal::val(job_mst.text("job_code")).to_ll();
    return out;
  }
  const table::append_hold hold(job_mst);
  long long n = base::decimal::val(proposed).to_ll();
  // An empty proposal is treated like a taken one.
  if (proposed.empty() || party_row(job_mst, proposed)) {
    n = next_party_number(job_mst);
    out.redrawn = true;
  }
  // With "9999" on file the next number is 10000, so the party is refused even if lower codes are
  // free.
  if (n > last_party_code) {
    out.refused = "Party code can be at most " + party_code(last_party_code);
    return out;
  }
  row.emplace_back("job_code", table::value(party_code(n)));
  job_mst.append(row);
  out.recno = job_mst.recno();
  out.number = n;
  return out;
}

// The values are written as given, and only an append needs the hold. `number` stays 0, as a type
// has none.
stored store_type(area& jobsetup, uint32_t recno, const table::changes& values) {
  stored out;
  if (recno != 0) {
    jobsetup.go(recno);
    jobsetup.replace(values);
  } else {
    const table::append_hold hold(jobsetup);
    jobsetup.append(values);
  }
  out.recno = jobsetup.recno();
  return out;
}

}  // namespace vemo::trades::mill
