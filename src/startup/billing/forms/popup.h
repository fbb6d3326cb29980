#pragma once
// A pop-up list of choices that open registered forms: shown in the order given
// with the first highlighted; Enter or a double click chooses, Esc closes it
// without a choice. A choice whose target is not available is shown but cannot
// be chosen.
#include <string>
#include <vector>

#include "platform/forms/choice_list.h"

namespace vemo::startup {

struct popup_choice {
  QString caption;
  std::string target;            // the registered form or routine it opens
  std::function<void()> before;  // run before the target opens (may be empty)
};

// The list's choices: enabled while their target is registered.
std::vector<platform::choice> popup_items(platform::program& prog,
                                          const std::vector<popup_choice>& choices);

// Shows the list modally under `caller`, then carries out the choice.
void pop_up(platform::program& prog, QWidget* caller, const std::vector<popup_choice>& choices);

}  // namespace vemo::startup
