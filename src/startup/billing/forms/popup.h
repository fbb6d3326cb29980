#pragma once
// A pop-up list of choices: shown in the order given with the first highlighted;
// Enter or a double click chooses, Esc closes it without a choice. A choice whose
// target is not available is shown but cannot be chosen.
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"

class QListWidget;

namespace vemo::startup {

struct popup_choice {
  QString caption;
  std::string target;            // the registered form or routine it opens
  std::function<void()> before;  // run before the target opens (may be empty)
};

class popup_list : public platform::form {
  Q_OBJECT

 public:
  popup_list(platform::program& prog, const std::vector<popup_choice>& choices, QWidget* parent);
  QListWidget* list() const { return list_; }
  // The index chosen, or -1.
  int chosen() const { return chosen_; }

 private:
  void choose();
  QListWidget* list_;
  int chosen_ = -1;
};

// Shows the list modally over `caller`, then carries out the choice.
void pop_up(platform::program& prog, QWidget* caller, const std::vector<popup_choice>& choices);

}  // namespace vemo::startup
