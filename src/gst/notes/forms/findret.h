#pragma once
// `findret` "Find Credit Note": takes a note number of the caller's kind (`vr`) and
// puts `srmst` on that note, sets `num` and closes; a number not found shows
// "Invoice Not Found", puts `srmst` on the kind's last note, `num` to its number,
// and stays open. 0 does nothing; Close (or Esc) closes it.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class findret;
}

namespace vemo::gst::notes {

class findret : public platform::form {
  Q_OBJECT

 public:
  findret(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findret() override;

  Ui::findret& ui() { return *ui_; }

  // Leaving the number box.
  bool number_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::findret> ui_;
};

}  // namespace vemo::gst::notes
