#pragma once
// `group`, the item group master "GROUP MASTER": shows one group of `grp_mst`
// at a time and moves through it in its current order. Add proposes the next
// code; Modify and Delete choose the group in the list "Group Master" (by
// name); Save writes the name and, when `group_post` of `printset` is "P", the
// two posting accounts, which are chosen by code or through the account list.
// The group's HSN code and rates are neither shown nor changed. The caller
// opens `grp_mst`; the form opens `actmst`, `printset` and `stamp` when they
// are not open and exist, and leaves `grp_mst` on the group last shown.
#include <memory>
#include <string>

#include "masters/forms/browse.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class group;
}

namespace vemo::masters {

class group : public platform::form {
  Q_OBJECT

 public:
  enum class mode { view, add, modify };

  group(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~group() override;

  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void next();
  void prior();
  // Leaving an account code field (`registered`: "Regd. Post Sale").
  void account_left(bool registered);

  mode state() const { return mode_; }
  Ui::group& ui() { return *ui_; }

 private:
  void show_current();
  void set_buttons(mode m);
  void show_accounts(bool shown);
  bool choose_group();
  QString account_name(const std::string& code);

  table::session& s_;
  table::area& grp_;
  std::unique_ptr<Ui::group> ui_;
  platform::binder fields_;
  record_header header_;
  mode mode_ = mode::view;
  bool post_ = false;
};

}  // namespace vemo::masters
