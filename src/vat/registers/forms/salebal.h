#pragma once
// `salebal` "Sale A/c Wise" (label "Sale Balance List") and `purbal` "Purchase
// balance List" (label "Purchase Balance List"): the period (the quarter of
// stamp.vatqtr, any dates accepted), "Screen" and "Print" running the list,
// "Exit" (Esc) closing. Modal; stays open between runs.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/balance_list.h"

namespace Ui {
class salebal;
}

namespace vemo::vat::registers {

class salebal : public platform::form {
  Q_OBJECT
 public:
  salebal(platform::program& prog, table::session& s, register_kind kind,
          QWidget* parent = nullptr);
  ~salebal() override;
  Ui::salebal& ui() { return *ui_; }

  balance_request request(int psf) const;
  // 1 screen, 2 printer; returns the file written.
  std::string run(int psf);

 private:
  table::session& s_;
  register_kind kind_;
  std::unique_ptr<Ui::salebal> ui_;
};

}  // namespace vemo::vat::registers
