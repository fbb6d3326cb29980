#pragma once
// The billing main menu `invoice` ("Invoice Module"): the company panel, three
// links and a page frame of three pages of buttons ("Billing Module", "Reports",
// "Sheller"). Each button prepares the tables its form expects and opens the form
// by name; a button whose form is not registered is disabled.
//
// Load and Init run when the menu is made; every activation closes all tables and
// binds Ctrl+U (the update routine `invupdt`) and Ctrl+M (`misnum`), which the
// deactivation releases. Esc chooses the Exit button of the page shown.
#include <QString>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/menu_builder.h"
#include "startup/billing/forms/billing.h"

class QLabel;
class QPushButton;

namespace Ui {
class invoice;
}

namespace vemo::platform {
class label_button;
class page_frame;
}  // namespace vemo::platform

namespace vemo::startup {

// The version mark of this release.
inline constexpr const char* version_mark = "Vol. 2718";

class invoice : public platform::form {
  Q_OBJECT

 public:
  invoice(platform::program& prog, billing& b);
  ~invoice() override;

  // The steps of the menu, in the order the form runs them.
  void load();
  void init();
  // Closes the session's tables, unless a window opened over the menu is still
  // open (it works on them).
  void activate();
  void deactivate();
  // The update link: compares the running mark with the published one.
  void update_check();
  // The link "New in Vol.": the list of what recent versions added.
  void new_in_vol();

  Ui::invoice& ui() const { return *ui_; }
  platform::page_frame* pages() const { return pages_; }
  // 0 name, 1 tax line, 2 year, 3 phone, 4 inventory, 5 signatory (shown after the phone).
  QLabel* panel(int line) const { return panel_[line]; }
  platform::label_button* link(int i) const { return links_[i]; }  // update, GST, new
  bool keys_bound() const { return keys_bound_; }

 protected:
  bool event(QEvent* e) override;

 private:
  bool covered() const;
  // The buttons of the pages "Billing Module", "Reports" and "Sheller".
  std::vector<platform::menu_entry<Ui::invoice>> first_page();
  std::vector<platform::menu_entry<Ui::invoice>> reports_page();
  std::vector<platform::menu_entry<Ui::invoice>> sheller_page();
  // The Exit button of a page.
  QPushButton* exit_of(int page) const;
  void exit_menu(bool full);
  void sheller_indexing();
  void bind_keys();
  void release_keys();
  table::session& ses() const { return b_.sv.session; }

  billing& b_;
  std::unique_ptr<Ui::invoice> ui_;
  platform::page_frame* pages_ = nullptr;
  QLabel* panel_[6] = {};
  platform::label_button* links_[3] = {};
  bool keys_bound_ = false;
  bool closing_ = false;
};

}  // namespace vemo::startup
