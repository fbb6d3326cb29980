#pragma once
// `gcrtpt`, "Dispatch Information": the transport, dispatch, e-way and e-invoice
// numbers of a saved sale-side note, edited straight in its row of `srmst`
// (gst/notes/dispatch.h). Opened on row `at` of srmst (the note the entry form
// shows); Save writes only the screen's columns. A stored IRN or acknowledgement
// number is changed or cleared only by ADMINISTRATOR.
#include <memory>

#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gcrtpt;
}

namespace vemo::gst::notes {

class gcrtpt : public platform::form {
  Q_OBJECT
 public:
  gcrtpt(platform::program& prog, table::session& s, uint32_t at, QWidget* parent = nullptr);
  ~gcrtpt() override;
  Ui::gcrtpt& ui() { return *ui_; }

  // Leaving the transport ("+": the transporter list) and agent boxes; Save.
  void transport_left();
  void agent_left();
  void save();

 private:
  table::session& s_;
  uint32_t at_;
  std::unique_ptr<Ui::gcrtpt> ui_;
  platform::binder fields_;
};

}  // namespace vemo::gst::notes
