/*
 * Makes text exactly `width` long: "AB" at width 4 gains two blanks.
 */
#include "vat/taxes/reading.h"

namespace vemo::vat::taxes {

std::string padded(const std::string& text, int width) {
  std::string t = text.substr(0, static_cast<size_t>(width));
  t.resize(static_cast<size_t>(width), ' ');
  return t;
}

}  // namespace vemo::vat::taxes
