#pragma once
// `claimrep` "Claim Report": the period (defaults B, checks 1), the group
// taken from the group pick list on leaving "Group", "Trade%"; "Screen" (in
// REPORT VIEWER) and "Print", enabled once a group is taken, write
// CLAIMREP.<org_prn>. Opens no tables: its caller opens them. Modal.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class claimrep;
}

namespace vemo::salesreports::analysis {

class claimrep_form : public platform::form {
  Q_OBJECT
 public:
  claimrep_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~claimrep_form() override;
  Ui::claimrep& ui() { return *ui_; }
  void run(bool screen);

 private:
  void take_group();
  table::session& s_;
  std::unique_ptr<Ui::claimrep> ui_;
  std::string grp_;
};

// The tables the claim report reads, as its caller opens them.
void open_claim_tables(table::session& s);

}  // namespace vemo::salesreports::analysis
