#pragma once
// `grplist` "Group List" over `grp_mst` and `agentlst` "Army List" over
// `agtmst`: modal pick lists opened with the caller's text, leaving the table
// on the chosen (Enter) or highlighted (Esc, "EXIT") row without a filter.
// The group list seeks the beginning of the group name; Alt+T toggles
// `grp_yn` and stays on the row; "Click Here for Create New Group" opens the
// group master `group`. The agent list opens standing near the start text by
// name, narrows by text in the registration number and name (the row "0000"
// always shown) and stands on the first row; Alt+T toggles `agt_yn` and moves
// on; Enter on "0000" and "Click Here for Create New Member" open the agent
// master `agtmst` with `mas_add` false. Forms opened by name are disabled
// while not registered.
#include <memory>
#include <string>

#include "common/forms/type_ahead.h"
#include "common/picklist.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/name.h"
#include "table/session.h"

namespace Ui {
class grplist;
class agentlst;
}  // namespace Ui

namespace vemo::platform {
class area_rows;
}  // namespace vemo::platform

namespace vemo::common {

// What the two lists share: the protocol over one table, the grid and the keys.
class master_list : public platform::form {
  Q_OBJECT

 public:
  ~master_list() override;

  void kp(char c);
  void rk();
  void enter();
  void leave();  // Esc, "EXIT"
  void open_master();
  void sel_item();

  picklist& list() { return *list_; }
  bool keys_bound() const { return keys_.bound(); }

 protected:
  master_list(platform::program& prog, table::session& s, const char* table, picklist_def def,
              search_mode mode, const platform::name<>& master, bool advance, QWidget* parent);
  void start(const std::string& text, platform::grid* grid, QLineEdit* search,
             QAbstractButton* create, QAbstractButton* exit,
             std::vector<platform::grid_column> columns);

 private:
  void show_text();
  void follow();

  table::session& s_;
  table::area& a_;
  std::string alias_;
  std::string mark_;
  std::unique_ptr<picklist> list_;
  std::unique_ptr<platform::area_rows> model_;
  platform::grid* grid_ = nullptr;
  QLineEdit* search_ = nullptr;
  platform::name<> master_;
  bool advance_;
  type_ahead keys_;
};

class grplist : public master_list {
  Q_OBJECT

 public:
  grplist(platform::program& prog, table::session& s, const std::string& start_text,
          QWidget* parent = nullptr);
  ~grplist() override;
  Ui::grplist& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::grplist> ui_;
};

class agentlst : public master_list {
  Q_OBJECT

 public:
  agentlst(platform::program& prog, table::session& s, const std::string& start_text,
           QWidget* parent = nullptr);
  ~agentlst() override;
  Ui::agentlst& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::agentlst> ui_;
};

}  // namespace vemo::common
