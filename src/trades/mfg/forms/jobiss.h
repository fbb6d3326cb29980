#pragma once
// `jobiss` "Job Issue Detail", the row dialog of a job-work receipt line: the
// number and date of the issue challan, read from the current row of the
// challan's line cursor `tmpsale` and written into it on leaving the date box
// or on "Close" (Esc too), which also close the dialog. No check is made that
// such an issue challan exists.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class jobiss;
}

namespace vemo::trades::mfg {

class jobiss : public platform::form {
  Q_OBJECT
 public:
  jobiss(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~jobiss() override;
  Ui::jobiss& ui() { return *ui_; }
  // Both values into the line; the dialog closed.
  void write_and_close();

 private:
  std::unique_ptr<Ui::jobiss> ui_;
  table::session& s_;
  bool written_ = false;
};

}  // namespace vemo::trades::mfg
