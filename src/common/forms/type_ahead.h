#pragma once
// The type-ahead keys of the pick lists as program-wide hot keys: ok() binds
// the search characters to `kp` and Backspace to `rk`, ko() releases them and
// Enter. Bound, they reach the list whatever window has the focus, so a list
// releases them before it opens a form the user types in and binds them again
// when that form closes. Lower-case letters fold onto the capitals.
//
// Search characters: A-Z, 0-9, space and - / < > \ : ( ) [ ] ! @ * & # . , ? =
// No other key is bound.
#include <functional>
#include <string_view>

#include "platform/forms/program.h"

namespace vemo::common {

class type_ahead {
 public:
  type_ahead(platform::program& prog, std::function<void(char)> kp, std::function<void()> rk);
  ~type_ahead();
  type_ahead(const type_ahead&) = delete;
  type_ahead& operator=(const type_ahead&) = delete;

  void ok();
  void ko();
  bool bound() const { return bound_; }

  static bool search_character(char c);

 private:
  platform::program& prog_;
  std::function<void(char)> kp_;
  std::function<void()> rk_;
  bool bound_ = false;
};

}  // namespace vemo::common
