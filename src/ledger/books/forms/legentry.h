#pragma once
// `legentry` "Direct Entry Module": one cash or journal voucher after another
// against the statement's account (actcd), saved through ledger/books/legentry.h.
// The date is left only with Enter; accepting it shows the weekday, the cash up
// to that date and the number proposed, and enables Save. After a save the form
// is reset for the next entry; whenever Save loses the focus the statement of
// account that opened it (act_cash 1) runs to org_tdt again. Modeless.
#include <memory>
#include <string>

#include "ledger/books/legentry.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class legentry;
}

namespace vemo::ledger::books {

class legentry : public platform::form {
  Q_OBJECT

 public:
  legentry(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~legentry() override;

  Ui::legentry& ui() { return *ui_; }
  const entry_memory& memory() const { return memory_; }

  bool date_left(Qt::Key key);
  bool type_left();
  bool contra_left();
  bool narration_left();
  bool debit_left(Qt::Key key);
  bool credit_left();
  void save();
  void reset();
  // The statement that opened the form, run to org_tdt.
  void refresh_caller();

 private:
  base::date day() const;
  base::decimal amount(const class QLineEdit* e) const;
  void show_contra(bool on);

  table::session& s_;
  std::unique_ptr<Ui::legentry> ui_;
  entry_memory memory_;
  std::string newac_;
};

}  // namespace vemo::ledger::books
