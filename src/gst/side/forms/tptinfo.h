#pragma once
// `tptinfo`, "Dispatch Information": the despatch, transport, e-way, e-invoice
// and shipping details of a saved bill, edited straight in its header row of
// `billmst` (gst/side/dispatch.h). Opened on the entry form's sale_bill, whose
// header record the caller filled from the row billmst stands on. A stored IRN
// is changed or cleared only by ADMINISTRATOR.
#include <memory>

#include "gst/sales/bill.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class tptinfo;
}

namespace vemo::gst::side {

class tptinfo : public platform::form {
  Q_OBJECT
 public:
  tptinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent = nullptr);
  ~tptinfo() override;
  Ui::tptinfo& ui() { return *ui_; }

  // Leaving the transport and agent fields; Save.
  void transport_left();
  void agent_left();
  void save();

 private:
  table::session& s_;
  sale_bill& bill_;
  std::unique_ptr<Ui::tptinfo> ui_;
  platform::binder fields_, direct_;
  bool has_bill_ = false;
};

}  // namespace vemo::gst::side
