#pragma once
// `actadm`, the account master "(ACCOUNT MASTER)": shows one account of
// `actmst` at a time and moves through the table in its current order; Add
// proposes the next code, Modify and Delete choose the account in the account
// pick list; Save writes the row, its search key and the audit row and, with
// `mas_add` false, closes leaving `actmst` on the saved account in code order.
// Modes: view, add (mchoice 1), modify (mchoice 2). Leaving the short name in
// add or modify mode opens the natures chooser; in add mode Save is enabled
// once a nature is chosen.
//
// Loading builds the lists of the field checks (actadm_lists.h). The caller
// opens `actmst` and positions it. The form opens `setup`,
// `vou_trn` and `setup2` by name when they are not open and exist.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/area.h"
#include "table/session.h"

namespace Ui {
class actadm;
}

namespace vemo::masters {

class actadm : public platform::form {
  Q_OBJECT

 public:
  enum class mode { view, add, modify };

  actadm(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~actadm() override;

  // The buttons' and fields' actions, for the form and for tests.
  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void top();
  void last();
  void next();
  void prior();
  // Leaving the short name: the natures chooser (add and modify mode).
  void short_left();
  // Leaving the title: the shortcuts, and the title list for an empty title in add mode.
  void title_left();

  mode state() const { return mode_; }
  int mchoice() const { return mchoice_; }
  Ui::actadm& ui() { return *ui_; }
  // Working copies: the nature and the other-information columns.
  table::row& work() { return work_; }
  void set_nature(std::string_view code);

 private:
  void show_current();
  void fill_fields(bool signed_opening);
  void set_buttons(mode m);
  void enable_fields(mode m);
  void blank_work();

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::actadm> ui_;
  platform::binder fields_;
  table::row work_;
  mode mode_ = mode::view;
  int mchoice_ = 0;
  bool sec_serv_ = false;
  bool dubai_ = false;
};

}  // namespace vemo::masters
