#pragma once
// `ctrfind` "Find Invoice": an "Invoice No." box for a memo of the counter's
// kind. A number found leaves billmst on its memo and closes the dialog; one not
// found says "Invoice Not Found", leaves billmst on the counter's last memo and
// keeps the box. Esc, 0 and "Close" search nothing. The counter form then shows
// the memo billmst stands on.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class ctrfind;
}

namespace vemo::orders::counter {

class ctrfind : public platform::form {
  Q_OBJECT

 public:
  ctrfind(platform::program& prog, table::session& s, std::string kind, QWidget* parent = nullptr);
  ~ctrfind() override;

  Ui::ctrfind& ui() { return *ui_; }
  // Leaving the box: false keeps the focus in it.
  bool number_left();

 private:
  table::session& s_;
  std::string kind_;
  std::unique_ptr<Ui::ctrfind> ui_;
};

}  // namespace vemo::orders::counter
