#pragma once
// The sub-menus of the accounting main form: master, dataentry, report, misc, tax
// and final. Each is a launcher: a button closes the open tables, opens those its
// target form works on (in an order, on a row, with a filter), builds the empty
// work cursors, adds a missing column where the menu does, and opens the target
// by name. A target nobody has registered leaves its button disabled; an inert
// button does nothing. "EXIT" (E, and Esc) closes the menu. No menu checks the
// user's rights.
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "startup/forms/services.h"

namespace vemo::startup {

// A button of a menu's .ui file (b_<object>, with its caption and access key) and
// what choosing it does.
struct menu_button {
  std::string object;
  platform::target target;  // form or routine opened, with its arguments; empty for inert
  std::function<void(table::session&, runtime::context&)> prepare;
};

struct menu_section {
  std::string heading;  // as in the .ui file
  std::vector<menu_button> buttons;
};

// The sections of a sub-menu by its name, in the order of its headings; empty for
// a name that is none.
std::vector<menu_section> menu_of(const std::string& name);
// The sub-menu names, as registered.
const std::vector<std::string>& submenu_names();

class submenu : public platform::form {
  Q_OBJECT

 public:
  submenu(platform::program& prog, services& sv, const std::string& name);

  const std::string& name() const { return name_; }
  // The menu's buttons in the order of its sections, "EXIT" last.
  const std::vector<QPushButton*>& buttons() const { return buttons_; }
  QPushButton* exit_button() const { return exit_; }
  // The heading labels' texts.
  QStringList headings() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  services& sv_;
  std::string name_;
  std::vector<QPushButton*> buttons_;
  QPushButton* exit_ = nullptr;
  bool fade_ = false;
  int opacity_ = 255;  // of the fade-in, out of 255
};

}  // namespace vemo::startup
