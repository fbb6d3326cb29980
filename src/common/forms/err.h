#pragma once
// `err`, the error list "Error Form": the rows of the message-list cursor
// `alert` (column `note`) from the first, read-only, under "ERROR ALERT".
// It neither creates, empties nor closes the cursor, and leaves it selected.
// "Print" runs the layout `errprn` (layouts/ of the program folder) over
// `alert` from its first row into the report preview, from which the user
// prints; "PDF" writes it as `\xlsfile\errprn.pdf`, replacing an earlier file,
// and shows it in the preview.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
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
  platform::area_rows& rows() { return *model_; }

  // "Print" and "PDF".
  void print() { output(false); }
  void pdf() { output(true); }

 private:
  // The report of `errprn` over `alert`; `pdf` also writes the file, then the preview.
  void output(bool pdf);

  table::session& s_;
  table::area& alert_;
  std::unique_ptr<Ui::err> ui_;
  std::unique_ptr<platform::area_rows> model_;
};

}  // namespace vemo::common
