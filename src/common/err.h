#pragma once
// `err`, the error list "Error Form": the rows of the message-list cursor
// `alert` (column `note`) from the first, read-only, under "ERROR ALERT".
// It neither creates, empties nor closes the cursor, and leaves it selected.
// "Print" and "PDF" run the layout `errprn` over `alert` from its first row
// through the routine registered as `errprn` (arguments: "preview", or "pdf"
// and the file `\xlsfile\errprn.pdf`); while nothing is registered under
// that name both buttons are disabled.
#include <memory>
#include <vector>

#include "common/area_model.h"
#include "platform/form.h"
#include "table/session.h"

namespace Ui {
class err;
}

namespace vemo::common {

inline constexpr const char* errprn_pdf = "\\xlsfile\\errprn.pdf";

class err : public platform::form {
  Q_OBJECT

 public:
  // Throws table_error when the cursor `alert` is not open.
  err(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~err() override;

  Ui::err& ui() { return *ui_; }
  area_model& rows() { return *model_; }

 private:
  void output(const char* how);

  table::session& s_;
  table::area& alert_;
  std::unique_ptr<Ui::err> ui_;
  std::vector<uint32_t> rows_;
  std::unique_ptr<area_model> model_;
};

}  // namespace vemo::common
