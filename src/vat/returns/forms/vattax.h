#pragma once
// The VAT return launcher `vattax` ("VAT RETURN "): the quarter of the open year
// and its dates, three switches, then the forms menu (Ok) or the quarter
// information (Edit Info); "LOCK RETURN" freezes the period's voucher lines into
// lockvat. It works on the tables its openers left open (actmst, vou_trn, setup,
// stamp, vatsetup, vat15) and sets the return's context (ctx.vat) for the forms
// and programs it opens. Entering the quarter box, and leaving it with a quarter,
// puts the quarter's dates into From and To and makes its vat15 row current,
// appending it when missing. It runs the return check with "S" and "P" when it
// opens, when that is registered.
#include <QLineEdit>
#include <memory>

#include "base/date.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/returns/quarter.h"

namespace Ui {
class vattax;
}

namespace vemo::vat {

class vattax : public platform::form {
  Q_OBJECT

 public:
  vattax(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vattax() override;

  Ui::vattax& ui() const { return *ui_; }

  // The quarter box entered, or left with a quarter 1-4: its dates and its row.
  void choose_quarter();
  // The Valid of each box (false keeps the focus there).
  bool quarter_left();
  bool from_left();
  bool to_left();
  bool switch_left(QLineEdit* box, const char* refusal);

  void ok();
  void edit_info();
  void lock();

 private:
  int quarter() const;
  // Refuses with a message box and false when the box does not hold a date.
  bool typed(QLineEdit* box, base::date& out) const;
  void refuse(const std::string& message) const;
  void take_context();

  table::session& s_;
  std::unique_ptr<Ui::vattax> ui_;
};

}  // namespace vemo::vat
