#pragma once
// The sub-menus of the accounting main form: master, dataentry, report, misc, tax
// and final. Each is a launcher: a button closes the open tables, opens those its
// target form works on (in an order, on a row, with a filter), builds the empty
// work cursors, adds a missing column where the menu does, and opens the target
// by name. A target nobody has registered leaves its button disabled; an inert
// button does nothing. "EXIT" (E, and Esc) closes the menu. No menu checks the
// user's rights.
#include <QAbstractButton>
#include <QLabel>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/menu_builder.h"
#include "startup/forms/services.h"

namespace vemo::startup {

// The sub-menu names, as registered.
const std::vector<std::string>& submenu_names();

class submenu : public platform::form {
  Q_OBJECT

 public:
  submenu(platform::program& prog, services& sv, const std::string& name);

  const std::string& name() const { return name_; }
  // The menu's buttons in the order of its sections, "EXIT" last.
  const std::vector<QAbstractButton*>& buttons() const { return buttons_; }
  QAbstractButton* exit_button() const { return exit_; }
  // The heading labels' texts.
  QStringList headings() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Lays out the .ui file `Ui` (headings heading_1.., buttons b_<object>, b_exit).
  template <class Ui>
  void build(const std::vector<platform::menu_section<Ui>>& sections);

  services& sv_;
  std::string name_;
  std::vector<QAbstractButton*> buttons_;
  std::vector<QLabel*> headings_;
  QAbstractButton* exit_ = nullptr;
  bool fade_ = false;
  int opacity_ = 255;  // of the fade-in, out of 255
};

}  // namespace vemo::startup
