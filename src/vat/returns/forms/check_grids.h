#pragma once
// The grids the return programs open over what they filled: `vaterr` ("Vat Tax
// Error") over errvat, the bills whose tax in the books is not the tax the form
// requires; `vatdet` and `vatdet24` over a customer's (cusdet) or a supplier's
// (prdet) bills. All read-only; only the tax column takes the cursor, and Enter
// there opens the voucher of the row's vno (nothing on a row without one).
// `filltin` ("Fill Tin No.") lists actmst in its order with the TIN editable,
// each TIN written into its account at once, under the record lock.
#include <memory>
#include <string>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class checkgrid;
class filltin;
}  // namespace Ui

namespace vemo::vat {

class check_grid : public platform::form {
  Q_OBJECT

 public:
  enum class list { errvat, cusdet, prdet };
  check_grid(platform::program& prog, table::session& s, list l, const QString& heading,
             QWidget* parent = nullptr);
  ~check_grid() override;

  Ui::checkgrid& ui() const { return *ui_; }
  platform::grid* grid() const { return grid_; }
  // Enter on the current row: its voucher, when it has a number.
  void enter();

  // The heading of vaterr for a form number; of vatdet and vatdet24 for a party.
  static QString error_heading(int form);
  static QString party_heading(const std::string& party);

 private:
  table::session& s_;
  list list_;
  std::unique_ptr<Ui::checkgrid> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  platform::grid* grid_ = nullptr;
  int tax_column_ = 0;
};

class filltin : public platform::form {
  Q_OBJECT

 public:
  filltin(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~filltin() override;

  Ui::filltin& ui() const { return *ui_; }
  platform::grid* grid() const { return grid_; }

 private:
  std::unique_ptr<Ui::filltin> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  platform::grid* grid_ = nullptr;
};

}  // namespace vemo::vat
