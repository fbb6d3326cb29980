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

#include "common/forms/pick_form.h"

namespace Ui {
class grplist;
class agentlst;
}  // namespace Ui

namespace vemo::common {

class grplist : public pick_form {
  Q_OBJECT

 public:
  grplist(platform::program& prog, table::session& s, const std::string& start_text,
          QWidget* parent = nullptr);
  ~grplist() override;
  Ui::grplist& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::grplist> ui_;
};

class agentlst : public pick_form {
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
