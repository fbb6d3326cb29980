#pragma once
// `agtmst` "Agent Matster": one agent of `agtmst` at a time, or in the member
// mode (`printset.qmc` "Y", heading "QMC MASTER ") a canteen member with the
// member fields. View mode: Add, Modify, Delete, Next, Prior, List and Exit;
// edit mode after Add or Modify: Save and Cancel. Add proposes the next code
// from the agent shown; Save of a new agent takes the code again under the
// append lock and tells when it changed. Delete is refused while a sales bill
// of any kind carries the agent: the bill is shown first, read-only.
// "List" opens `agtlist`, in the member mode `qmclist`; "Click for Link With
// Party" opens `agtlink`.
#include <memory>
#include <string>

#include "masters/forms/browse.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/name.h"
#include "table/session.h"

namespace Ui {
class agtmst;
}

namespace vemo::masters {

class agtmst : public platform::form {
  Q_OBJECT

 public:
  agtmst(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~agtmst() override;

  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void next();
  void prior();
  bool name_left(Qt::Key k);
  bool crdb_left(Qt::Key k);
  bool sr_left(Qt::Key k);
  void acpost_left(Qt::Key k);

  bool member_mode() const { return member_; }
  // 1 viewing and adding, 2 modifying.
  int agtchoice() const { return agtchoice_; }
  bool editing() const { return editing_; }
  Ui::agtmst& ui() { return *ui_; }

 private:
  void show_agent(bool with_account = true);
  void edit_mode(bool on);
  // The agent pick list `agentlst` over `agtmst` in name order.
  void pick(const std::string& start);

  table::session& s_;
  table::area& ag_;
  std::unique_ptr<Ui::agtmst> ui_;
  platform::binder fields_;
  record_header header_;
  bool member_ = false;
  bool editing_ = false;
  int agtchoice_ = 1;
};

}  // namespace vemo::masters
