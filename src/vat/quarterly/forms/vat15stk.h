#pragma once
// Work-sheet 7 ("Worksheet-7", maximised): the rows by rate of the cursor kept
// by the return form (worksheet7.h), the typed figures and their derived
// columns, the sheet's totals; "Save & Close", "Close", "Get From Save Data",
// "Print" (the layout vatstk previewed) and "PDF" (\xlsfile\W_sheet7.pdf).
#include <QLineEdit>
#include <array>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"
#include "vat/quarterly/forms/prints.h"
#include "vat/quarterly/worksheet7.h"

namespace Ui {
class vat15stk;
}

namespace vemo::vat::quarterly {

class vat15stk : public platform::form {
  Q_OBJECT

 public:
  // `rows` (vatstk) stay the caller's while the return form is open.
  vat15stk(platform::program& prog, table::session& s, std::vector<stock_row>& rows, int quarter,
           QWidget* parent = nullptr);
  ~vat15stk() override;
  Ui::vat15stk& ui() const { return *ui_; }
  platform::grid* list() const { return list_; }
  void set_outputs(return_outputs out) { out_ = std::move(out); }
  void save_close();
  void get_saved();
  void print(bool pdf);
  void show_totals();

 private:
  table::session& s_;
  std::unique_ptr<Ui::vat15stk> ui_;
  std::vector<stock_row>& rows_;
  int quarter_;
  platform::grid* list_ = nullptr;
  std::unique_ptr<platform::row_model> model_;
  std::array<QLineEdit*, 12> totals_{};
  return_outputs out_ = platform_return_outputs();
};

}  // namespace vemo::vat::quarterly
