#pragma once
// `zoom` "ZOOM IN BALANCE": the balance list of a period (ledger/finals/zoomrep.h)
// in a grid over the cursor `zoom` with its totals; narrowed to a town or a state
// through the picker `search1`; Enter on a row opens the account's statement
// (`actdet`, by name); "Print" previews the layout zoomprn for org_ptr "L", else
// prints the text report raw; "PDF File" hands the text report to the print
// choice. Type-ahead by name (setkey) while the grid has the focus, so the
// boxes keep their keys. Only the credit column takes the focus, and no figure
// can be overtyped. Modal, so that no other form closes the tables under the
// list; Esc is "EXIT".
#include <memory>
#include <string>

#include "common/forms/setkey.h"
#include "ledger/finals/zoomprn.h"
#include "ledger/finals/zoomrep.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class zoom;
}

namespace vemo::ledger::finals {

class zoom : public platform::form {
  Q_OBJECT
 public:
  // Makes the empty cursor `zoom`; the opener leaves actmst and vou_trn open.
  zoom(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~zoom() override;
  Ui::zoom& ui() { return *ui_; }
  platform::grid* rows() const { return grid_; }
  platform::area_rows* model() const { return model_; }

  bool from_left();
  bool to_left();
  bool answer_left(QLineEdit* box);
  // "DEBITORS" (1), "CREDITORS" (2), "GENERAL" (3), "ALL" (4).
  void build(int choice);
  // "Filter City Wise" (am_town into stn) and "Filter State Wise" (am_state into state).
  void filter(bool by_state);
  // Enter on the grid's current row.
  void enter();
  void print();
  void pdf_file();
  const zoom_options& options() const { return o_; }
  const zoom_totals& totals() const { return totals_; }
  const std::string& place() const { return place_; }
  common::incremental_seek& type_ahead() { return seek_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void read_fields();
  void shown();
  zoom_print print_options() const;

  platform::services& sv_;
  std::unique_ptr<Ui::zoom> ui_;
  platform::grid* grid_;
  platform::area_rows* model_;
  common::incremental_seek seek_;
  zoom_options o_;
  zoom_totals totals_;
  std::string place_;
};

}  // namespace vemo::ledger::finals
