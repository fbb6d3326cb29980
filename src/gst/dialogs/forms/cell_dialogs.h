#pragma once
// What the cells of the sale form's line grid open by name, in the order of
// the cells' procedures and each under its switch, on row `recno` of the line
// cursor. A name not registered is skipped. The caller positions `invsetup` on
// the bill's sale type first and calculates the line afterwards (netcalc).
#include <QWidget>
#include <cstdint>
#include <string>

#include "base/decimal.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/sales/bill.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::gst::dialogs {

struct cell_env {
  platform::program& prog;
  QWidget* caller;
  table::session& s;
  table::area& lines;
  uint32_t recno;
  const sale_bill& bill;
};

// Leaving the Size/Detail cell: srnform ("**"), notepad (`add_narr`), sawsize
// (`sawsize`, `plywood` or `sawsize2`, left with Enter), desc2 (`footwear`),
// batch, vehinfo (`vehicle`), zvocalc (`zvo`, `tobrane`, `salvond`; its result
// applied), glass, textile.
void detail_cell(const cell_env& e, bool by_enter);
// Leaving the HSN cell: sbatch (`batch2`).
void hsn_cell(const cell_env& e);
// Leaving the quantity cell: exprate (export bill), extcess (item's `extcess`,
// else the extra cess cleared when the item has no cess per tonne), nccdcalc,
// forcurs (a foreign price; then the rate from it), disc (`miskor`, `gluto`,
// `item_disc`), manualtax (`manual_tax`), margform (sale type's `margin_yn`).
void quantity_cell(const cell_env& e);
// After the line calculation of the quantity cell: pklist (sale type's
// `pack_list`, any kind but P).
void quantity_cell_after(const cell_env& e);
// Right after the item of a line is taken: calcrt1 when the line's rate is 0
// and the item's `pack_rate` is "Y".
void item_taken(const cell_env& e);

// The bill's currency (`im_curr`, `im_currs` of the header) for exprate.
currency bill_currency(table::session& s, const sale_bill& b);

// "=" in the quantity (or rate) cell: the calculator `calc`; its value when
// it is not 0 and the cell (`cell`) holds 0, else nullopt.
std::optional<decimal> calc_for(platform::program& prog, QWidget* caller, const decimal& cell);

// The grids of earlier sale and purchase rates beside the line grid, and the
// average purchase caption, over the cursors of gst/dialogs/earlier_rates.h.
class earlier_grids {
 public:
  earlier_grids(table::session& s, QWidget* parent);
  platform::grid* sales() const { return sales_; }
  platform::grid* purchases() const { return purchases_; }
  // Fills and shows them for the line's item, as the item lookup of the Code
  // cell does; the rate of the newest sale is taken when `pick_lrate` is on and
  // the line's amount is 0. `caption` gets the average purchase rate.
  void show_for(table::area& line, const std::string& pcode, bool adding,
                const std::string& last_year, QWidget* caption);
  void hide();

 private:
  table::session& s_;
  platform::grid* sales_;
  platform::grid* purchases_;
  std::unique_ptr<platform::area_rows> sale_rows_, pur_rows_;
};

}  // namespace vemo::gst::dialogs
