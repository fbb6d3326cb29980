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

}  // namespace vemo::entry
