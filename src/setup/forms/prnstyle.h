#pragma once
// `prnstyle`, "invoice Print Style List": the styles of the cursor `bstyle` that
// the caller made (styles.h), read-only under "Style" and "Description". Enter
// takes the row's code into `stl`; "Close", also Esc, leaves `stl` empty. Modal.
#include <memory>
#include <string>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class prnstyle;
}

namespace vemo::setup {

class prnstyle : public platform::form {
  Q_OBJECT

 public:
  // Throws table_error when the cursor `bstyle` is not open.
  prnstyle(platform::program& prog, table::session& s, std::string& stl, QWidget* parent = nullptr);
  ~prnstyle() override;

  Ui::prnstyle& ui() { return *ui_; }
  // Enter on a row.
  void take(int row);

 private:
  table::area& bstyle_;
  std::string& stl_;
  std::unique_ptr<Ui::prnstyle> ui_;
  std::unique_ptr<platform::area_rows> rows_;
};

}  // namespace vemo::setup
