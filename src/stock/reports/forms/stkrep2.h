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
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "stock/reports/stkrep2.h"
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

// The stock ledger for the screen: STKLGR2.PRN written (stkrep2) and the
// cursor `cb` of its lines, 106 columns and the keys, made anew as the viewer's
// load of the file would make it, on its first row. The records are made on a
// second thread while the text is written.
table::area& ledger_cb(table::session& s, const ledger_options& o,
                       const std::function<void(std::string_view)>& progress = {});

}  // namespace vemo::stock::reports
