#pragma once
// A pop-up list of fixed choices: a title, the choices in order, one
// highlighted at the start. Enter takes the highlighted choice, Esc leaves
// without one. A choice may carry an access letter: a letter that one choice
// carries chooses it at once; a letter that several carry moves the highlight
// to the next of them. Modal.
#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace vemo::masters {

class choice_list : public platform::form {
  Q_OBJECT

 public:
  struct item {
    QString text;
    char key = 0;
  };
  choice_list(platform::program& prog, const QString& title, std::vector<item> items,
              int highlighted, QWidget* parent = nullptr);

  // Shows the list; the index chosen, or nullopt.
  std::optional<int> choose();

  // What the keys do.
  void letter(char c);
  void take();
  int highlighted() const { return list_->currentRow(); }
  std::optional<int> chosen() const { return chosen_; }

 private:
  std::vector<item> items_;
  QListWidget* list_;
  std::optional<int> chosen_;
};

}  // namespace vemo::masters
