#pragma once
// `stkrep2` "Stock Ledger", the options of the stock ledger: the period ("Enter
// Date" for an empty box, "Invalid Date" for an end before the start; Esc skips
// the tests), all groups or the one picked from grp_mst, all items or the one
// picked from items (the pickers leave those rows current, where the report
// takes them); "Screen" and "Print" run the ledger (`show_ledger`) and the form
// stays open. It leaves preop as the program holds it. Expects items, grp_mst
// and mr_trn open (the callers' tables).
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stkrep2;
}

namespace vemo::stock::reports {

class stkrep2_form : public platform::form {
  Q_OBJECT
 public:
  stkrep2_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  ~stkrep2_form() override;
  Ui::stkrep2& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  void selective_group();
  void selective_item();
  // "Screen" (false) or "Print" (true).
  void run_ledger(bool printer);

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::stkrep2> ui_;
};

// The stock ledger run from the context (ledger_options_of) and sent on: for
// the screen into `cb` (narr, vno, vdt, vtyp, bal) and the viewer showdet at
// size 11; for a Windows printer into `cb` and the layout srep1 in preview; for
// any other printer the file copied raw through the raw print command.
void show_ledger(platform::program& prog, table::session& s, const output::report_outputs& out,
                 QWidget* caller);

// The cursor `cb` of a text report of 106 columns with the stock ledger's keys,
// refilled from `file`, on its first row.
table::area& ledger_cb(table::session& s, const std::filesystem::path& file);

}  // namespace vemo::stock::reports
