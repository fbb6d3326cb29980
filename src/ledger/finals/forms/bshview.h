#pragma once
// `bshview` "Balance Sheet Module": the balance sheet or the trading, profit and
// loss and appropriation accounts of the run just made, two sides in one grid,
// with their totals and difference; Enter on an amount opens the statement of
// its account (or the list or chart of a summary row), the fixed assets' chart,
// and after each the engine is run again (ledger/finals/bshview.h).
#include <memory>
#include <string>
#include <vector>

#include "ledger/finals/bshview.h"
#include "ledger/finals/final_names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class bshview;
}

namespace vemo::ledger::finals {

class bshview : public platform::form {
  Q_OBJECT
 public:
  bshview(platform::program& prog, platform::services& sv, names::sheet_run sr,
          QWidget* parent = nullptr);
  ~bshview() override;
  Ui::bshview& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }
  platform::area_rows* model() const { return model_; }
  sheet_view view() const { return view_; }
  decimal bstk() const { return bstk_; }

  void show_view(sheet_view v);
  // Enter on grid row `row` in the left (true) or right "Amount" column.
  void enter(int row, bool left);
  void fixed_asset();
  // The debtors ("D") or creditors ("C") as on the date in the detail list.
  void party_list(const std::string& side);
  // The list of the accounts of nature `type` as on the date, then the recompute.
  void nature_list(const std::string& type, const std::string& nature_name);
  void recompute();
  void print();

 private:
  void statement(const std::string& code);
  void show_current();
  // The view's title: the balance sheet's, or the trading heading's.
  std::string title();

  platform::services& sv_;
  base::date bsdt_;
  decimal bstk_;
  std::unique_ptr<Ui::bshview> ui_;
  sheet_view view_ = sheet_view::balance_sheet;
  uint32_t rowno_ = 1;
  std::vector<bshdet_row> rows_;
  std::vector<uint32_t> shown_;
  platform::grid* grid_ = nullptr;
  platform::area_rows* model_ = nullptr;
};

}  // namespace vemo::ledger::finals
