#pragma once
// The pop-up choice list: a title, the choices in order, one highlighted at
// the start. Enter takes the highlighted choice, Esc leaves without one; a
// choice that is not enabled shows but cannot be taken. A choice may carry an
// access letter, shown underlined in its text as on a button: a letter that one
// choice carries takes it at once; a letter that several carry moves the
// highlight to the next of them; in a list without access letters, letters
// move the highlight by type-ahead. Modal.
//
// pop_under() shows it as a pop-up menu under a control instead: no frame, a
// double click takes a choice, and letters go to the list's own type-ahead.
#include <QListWidget>
#include <optional>
#include <vector>

#include "platform/forms/form.h"

namespace vemo::platform {

struct choice {
  QString text;
  char key = 0;  // access letter; 0: none
  bool enabled = true;
};

// The value of `values` at the index a list returned; nullopt when the list
// was left by Esc (nothing chosen, the caller's field stays as it was).
template <class T>
std::optional<T> taken(std::optional<int> at, const std::vector<T>& values) {
  if (!at || *at < 0 || static_cast<size_t>(*at) >= values.size()) return std::nullopt;
  return values[static_cast<size_t>(*at)];
}

class choice_list : public form {
  Q_OBJECT

 public:
  choice_list(program& prog, const QString& title, std::vector<choice> choices, int highlighted,
              QWidget* parent = nullptr);
  ~choice_list() override;

  // Shows the list; the index taken, or nullopt.
  std::optional<int> choose();
  // A letter takes the highlighted choice and is typed into the control that
  // has the focus once the list is gone: a list that opens on leaving a field
  // does not swallow what is typed after it (the arrows and Enter choose).
  void pass_on_other_letters() { pass_on_ = true; }
  // Shows it as a pop-up under `caller` (when given); the index taken, or nullopt.
  std::optional<int> pop_under(QWidget* caller);

  // What the keys do.
  void letter(char c);
  void take();
  int highlighted() const { return list_->currentRow(); }
  // The text shown for choice `row` with its access letter marked by '&' as a
  // button's caption is ("&Sales"); empty for a choice without one.
  QString marked(int row) const;
  std::optional<int> chosen() const { return chosen_; }
  QListWidget* list() const { return list_; }

 private:
  std::vector<choice> choices_;
  QListWidget* list_;
  std::optional<int> chosen_;
  bool pass_on_ = false;
  QKeyCombination last_letter_;
  std::optional<QKeyCombination> passed_;
  QString passed_text_;
};

}  // namespace vemo::platform
