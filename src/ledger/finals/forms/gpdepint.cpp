/*
 * Edits the rates of a given set of accounts directly in actmst and hands them back to a running
 * calculation. fill_information wraps the form in a callback: it shows the dialog over the
 * accounts it receives, then reads their rates from the table again and sets them in the books.
 */
#include "ledger/finals/forms/gpdepint.h"

#include "data/open.h"
#include "table/area.h"
#include "ui_gpdepint.h"

namespace vemo::ledger::finals {

gpdepint::gpdepint(platform::program& prog, table::session& s, std::vector<uint32_t> accounts,
                   QWidget* parent)
    : form(prog, parent), accounts_(std::move(accounts)), ui_(std::make_unique<Ui::gpdepint>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area& act = data::open(s, "actmst");
  // The model shows the records listed in accounts_, in that order, and not the whole table.
  rows_ = new platform::area_rows(
      act, [this]() -> const std::vector<uint32_t>& { return accounts_; }, this);
  rows_->allow_edits(msg());
  grid_ = new platform::grid(ui_->grid_place);
  ui_->grid_layout->addWidget(grid_);
  std::vector<platform::grid_column> columns{{"Code", "am_code", false, 5, {}},
                                             {"A/c Name", "am_name", false, 30, {}},
                                             {"NATURE", "am_natu", false, 20, {}},
                                             {"Dep/P.F", "am_depr", true, 8, {}},
                                             {"INTT%", "am_intt", true, 8, {}}};
  // Some tables have no am_gp; the column is then left out, as binding it would name a field that
  // is not there.
  if (act.column("am_gp") >= 0) columns.push_back({"GP.Ratio", "am_gp", true, 8, {}});
  grid_->bind(rows_, std::move(columns));
  grid_->fit_columns();
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
  // Column 3 is "Dep/P.F", the first one that can be edited.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 3));
  grid_->setFocus();
}

gpdepint::~gpdepint() = default;

// The returned function keeps references to prog and s, so both must outlive it.
rates_dialog fill_information(platform::program& prog, table::session& s, QWidget* caller) {
  return [&prog, &s, caller](final_books& b, const std::vector<const account*>& accounts) {
    std::vector<uint32_t> rows;
    for (const account* a : accounts) rows.push_back(a->recno);
    table::area& act = data::open(s, "actmst");
    // The dialog and the loop below both move actmst; the guard puts its place back for the
    // caller.
    const table::place_kept kept(act);
    {
      // The inner block destroys the dialog before the rates are read back.
      gpdepint d(prog, s, rows, caller);
      d.launch();
    }
    const bool gp = act.column("am_gp") >= 0;
    for (const account* a : accounts) {
      act.go(a->recno);
      // Without the am_gp column the account keeps the ratio it already had.
      b.set_rates(a->code, act.get("am_depr").number(), act.get("am_intt").number(),
                  gp ? act.get("am_gp").number() : a->gp);
    }
  };
}

}  // namespace vemo::ledger::finals
