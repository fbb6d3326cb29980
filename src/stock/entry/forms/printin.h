#pragma once
// `printin` "Printing": one stock in/out entry through the layout `stkin` (or
// `stkin1`) to the preview, a PDF file or a printer. It is given the party and
// agent details the layout reads; its result is the serial of the entry it
// last found, on which it leaves `stkin` (0 when none was found).
#include <map>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class printin;
}

namespace vemo::stock {

// The variables of the print layouts, by name.
using print_vars = std::map<std::string, table::value>;

// ptynm, ptyad1, ptyad2, ptytown, ptystate, pgstin, padhaar, ppan and agtnm of
// an entry's party and agent; `shown_name` stands in for a party without account.
print_vars party_vars(table::session& s, const std::string& party, const std::string& shown_name,
                      const std::string& agent);

class printin : public platform::form {
  Q_OBJECT

 public:
  printin(platform::program& prog, table::session& s, print_vars vars, long& result,
          QWidget* parent = nullptr);
  ~printin() override;

  bool num_left(Qt::Key k);
  void screen();
  void print();
  // The laid-out entry, with the amounts split.
  platform::report_document document();
  Ui::printin& ui() { return *ui_; }

 private:
  table::session& s_;
  print_vars vars_;
  long& result_;
  std::unique_ptr<Ui::printin> ui_;
};

}  // namespace vemo::stock
