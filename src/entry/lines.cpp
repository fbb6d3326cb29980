/*
 * Keeps the position cur in step with the lines of a voucher in progress and recomputes its
 * totals; a deletion sums again at once, while inserting a blank line changes no total.
 */
#include "entry/lines.h"

namespace vemo::entry {

void state::sum() {
  ttdr = decimal();
  ttcr = decimal();
  for (const line& l : lines) {
    ttdr = ttdr + l.dr;
    ttcr = ttcr + l.cr;
  }
}

line& state::append(line l) {
  lines.push_back(std::move(l));
  cur = lines.size() - 1;
  return lines.back();
}

void state::insert_line() {
  if (cur > lines.size()) cur = lines.size();
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(cur), line{});
}

void state::delete_line() {
  if (cur < lines.size()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(cur));
  if (cur >= lines.size() && cur > 0) cur = lines.size() - 1;
  sum();
}

}  // namespace vemo::entry
