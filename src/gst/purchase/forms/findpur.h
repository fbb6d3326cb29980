#pragma once
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class findpur;
}

namespace vemo::gst::purchase {

// `findpur` "Find Invoice ": puts `purmst` on a document of the kind ctx.doc.vr
// found by its bill number (a list "List of Purchase" when several contain the
// text); "Invoice Not Found" leaves purmst on its last row and the form open.
class findpur : public platform::form {
  Q_OBJECT
 public:
  findpur(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findpur() override;
  Ui::findpur& ui() { return *ui_; }
  bool bno_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::findpur> ui_;
};

}  // namespace vemo::gst::purchase
