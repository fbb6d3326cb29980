#pragma once
// `itemlgr` "Item Ledger" over the cursor tmprep2 (stkrep4.h): the first row's
// item, the period, the grid with zero shown blank (but in "Particulars"), in
// red at 12 points when the calling grid's stk row is below zero; the full
// particulars of the row in view beside "Narration"; Enter on a movement opens
// its voucher by name (not on the opening row nor on a stock entry's row); a
// click on the item's name opens the item master on the stk row's item; Print,
// PDF (\xlsfile\itemlgr.pdf) and Excel (\xlsfile\itemlgr.xlsx) from the first row.
#include <memory>
#include <vector>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "stock/reports/stkrep4.h"
#include "table/session.h"

namespace Ui {
class itemlgr;
}

namespace vemo::platform {
class grid;
}

namespace vemo::stock::reports {

class stock_rows;

class itemlgr : public platform::form {
  Q_OBJECT
 public:
  itemlgr(platform::program& prog, table::session& s, output::report_outputs out,
          QWidget* parent = nullptr);
  ~itemlgr() override;
  Ui::itemlgr& ui() { return *ui_; }
  platform::grid& rows() { return *grid_; }

  void open_voucher();
  void open_item();
  void print(char how);  // 'P' preview, 'D' PDF, 'E' workbook

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::itemlgr> ui_;
  std::vector<uint32_t> all_;
  stock_rows* model_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::stock::reports
