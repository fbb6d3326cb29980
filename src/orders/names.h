#pragma once
// The names of challans, orders and counter sale that other subsystems open, with
// their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::orders::names {

using platform::name;

// The counter memo form: the kind letter ("A" counter I, "B" counter II), the
// number of the memo to show (0: none) and the counter letter of its heading.
struct counter_open {
  std::string kind;
  long num = 0;
  std::string ctr;
};
inline constexpr name<counter_open> counter{"counter"};
// The memo list and the find of a counter, opened by the counter form with its
// kind letter; the find leaves billmst on the memo found.
inline constexpr name<std::string> ctrlist{"ctrlist"}, ctrfind{"ctrfind"};

// --- registered elsewhere (or not yet built)
inline constexpr name<> porad{"porad"}, sorder{"sorder"};

}  // namespace vemo::orders::names
