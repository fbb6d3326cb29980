#pragma once
// The bill-wise family's option form: the period ("From", "To"; checks 1),
// "Party" and "Item" All/Selective over the account and item lists (Alt+T
// marks), the member's group choice, and the mode buttons "Preview", "Export
// to Xls", "Export to PDF", each calling the member's program with the mode
// letter "P", "X" or "D" (layout of the program's name; \xlsfile\<file>.pdf or
// .xlsx). The form stays open; each run empties and fills the cursor again.
//
// claim2 adds "TD%" and "CD%" below (0.00 for any rate).
//
// Group choices: marks (grp_yn blanked, the group list for Alt+T; choice3 2),
// one group (the "Group Master" popup of "Selective", its name shown beside),
// or the buttons "Select Group" and "All" before which the party and item
// options and the run buttons stay hidden.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/frame/period.h"
#include "salesreports/sale/billitem.h"
#include "table/session.h"

namespace Ui {
class billwise;
}

namespace vemo::salesreports::sale {

enum class group_choice { marks, one, buttons };

// A member of the family.
struct billwise_member {
  std::string name;     // form and program; the layout
  std::string file;     // \xlsfile\<file>.pdf, .xls
  std::string caption;  // the window title
  group_choice groups = group_choice::marks;
  frame::defaults period = frame::defaults::B;
  std::vector<std::string> tables;  // opened on load after all are closed
  std::function<table::area&(table::session&)> make_cursor;
  // The program: the request (mode letter included) into the cursor; `progress`
  // is told each line's date.
  std::function<table::area&(table::session&, const billwise_request&,
                             const std::function<void(base::date)>&)>
      program;
  bool rates = false;  // the "TD%" and "CD%" fields
};

// The members built so far.
billwise_member billitem_member();
billwise_member salewgt_member();

class billwise_form : public platform::form {
  Q_OBJECT
 public:
  billwise_form(platform::program& prog, table::session& s, output::report_outputs out,
                billwise_member m, QWidget* parent = nullptr);
  ~billwise_form() override;
  Ui::billwise& ui() { return *ui_; }
  // A mode button: "P", "X" or "D".
  void run(char mode);

 private:
  void show_choices(bool on);
  table::session& s_;
  output::report_outputs out_;
  billwise_member m_;
  std::unique_ptr<Ui::billwise> ui_;
};

}  // namespace vemo::salesreports::sale
