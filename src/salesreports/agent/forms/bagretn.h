#pragma once
// `bagretn` "Bag Return" (modal): the rows of table bagretn one at a time in
// entry order, opened on the last. Browse (Add, Edit, Next, Prior, Delete,
// Exit) and entry (Save, Exit); the agent, party and item taken by code or from
// their lists when the code is empty or unknown. Save checks again what leaving
// the fields checks and names the field; a new row opens the SMS form "B" when
// the setup's autosms is "Y", and "Send Sms" opens it for the row shown.
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "salesreports/agent/bagretn.h"
#include "table/session.h"

namespace Ui {
class bagretn;
}

namespace vemo::salesreports::agent {

class bagretn_form : public platform::form {
  Q_OBJECT
 public:
  bagretn_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~bagretn_form() override;
  Ui::bagretn& ui() { return *ui_; }

  // 0 browsing, 1 adding, 2 editing.
  int bagch() const { return bagch_; }
  // The row shown; 0 when the table has none.
  uint32_t shown() const { return shown_; }

  void add();
  void edit();
  void next();
  void prior();
  void remove();
  bool save();
  void cancel();
  void send_sms();

  bool date_left();
  void agent_left();
  void party_left();
  void item_left();

 private:
  void show_row(uint32_t recno);
  void browse(bool on);
  bag_return typed() const;

  table::session& s_;
  table::area& bag_;
  std::unique_ptr<Ui::bagretn> ui_;
  platform::binder fields_;
  int bagch_ = 0;
  uint32_t shown_ = 0;
};

}  // namespace vemo::salesreports::agent
