#pragma once
// `sumbal` "Summary Balance": From, To, "Nil A/c", the balance side and an agent
// from the list give the agent's debtors and creditors (ledger/books/sumbal.h,
// the cursor `tmp`) in the grid with six totals. "Screen" shows them; "Print"
// copies the text report GP_TRL.<org_prn> through the raw-print layer (org_ptr
// "D") or previews the layout `sumbal`; "PDF" passes the report to the print
// choice of text reports (`leaser`). Modal and maximised.
#include <memory>

#include "ledger/books/sumbal.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class sumbal;
}

namespace vemo::ledger::books {

class sumbal_form : public platform::form {
  Q_OBJECT

 public:
  sumbal_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~sumbal_form() override;

  Ui::sumbal& ui() { return *ui_; }
  platform::grid& lines() { return *grid_; }
  const sumbal_totals& totals() const { return totals_; }

  bool from_left();
  bool to_left(Qt::Key key);
  bool nil_left();
  bool agent_left();
  // "S" screen, "P" print, "D" the print choice.
  void run_report(char psf);

 private:
  base::date typed(const class QLineEdit* e) const;
  void show_totals();

  table::session& s_;
  std::unique_ptr<Ui::sumbal> ui_;
  sumbal_totals totals_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::ledger::books
