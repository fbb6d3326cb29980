#pragma once
// `payrec` "Payment Receivable" and `payable` "Payment Payable": the open bills
// as on a date (ledger/books/payrec.h), limited by age and to one party or town,
// previewed through the layout pay_rec or payable. "Reminder Letter" (the
// receivables only) makes the same list and opens `ltr_head`. Modal.
#include <memory>
#include <string>

#include "ledger/books/payrec.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class payrec;
}

namespace vemo::ledger::books {

class payrec : public platform::form {
  Q_OBJECT
 public:
  payrec(platform::program& prog, table::session& s, bills_side side, QWidget* parent = nullptr);
  ~payrec() override;
  Ui::payrec& ui() { return *ui_; }

  // "Selective": the party from the account list, or the town from search1.
  void choose();
  // The list into tmpdr, as the fields stand; its options.
  void list();
  payrec_options options() const;
  // "Screen/Print" and "Reminder Letter".
  void screen();
  void letter();

  // The document last previewed or exported.
  const platform::report_document& previewed() const { return doc_; }

 private:
  platform::report_document doc_;
  table::session& s_;
  bills_side side_;
  std::unique_ptr<Ui::payrec> ui_;
  std::string actcd_, actnm_, citynm_;
};

}  // namespace vemo::ledger::books
