#pragma once
// `op_bal` "Opening Balance": every account of the year (the placeholder
// hidden) in name order with its opening balance under DEBIT or CREDIT, the two
// totals, their difference and the state line, taken again whenever the list
// becomes active. Enter opens `opform` for the highlighted account; "Print"
// runs the layout `opbal`; "EXIT" (also Esc) removes the filter and closes.
//
// `opform` "Opening Balance": the amount and side of the account on which
// `actmst` stands. Leaving the side box writes `am_obal` and `am_dc` and closes
// (a non-zero amount needs "D" or "C"); "Exit" (also Esc) writes nothing.
#include <memory>

#include "masters/opening_balances.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class op_bal;
class opform;
}  // namespace Ui

namespace vemo::masters {

// The list's one column "line", laid out by opening_line().
class opening_rows : public platform::area_rows {
  Q_OBJECT

 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
};

class op_bal : public platform::form {
  Q_OBJECT

 public:
  op_bal(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~op_bal() override;

  // The totals and the state line, the current account kept.
  void refresh();
  // The edit dialog for the highlighted account.
  void edit();
  void print();
  const opening_totals& totals() const { return totals_; }
  opening_rows& rows() { return *rows_; }
  Ui::op_bal& ui() { return *ui_; }

 protected:
  void changeEvent(QEvent* e) override;
  void done(int r) override;

 private:
  void row_changed(int row);

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::op_bal> ui_;
  opening_rows* rows_;
  opening_totals totals_;
};

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class opform : public platform::form {
  Q_OBJECT

 public:
  opform(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~opform() override;

  // Leaving the side box: writes and closes, or refuses.
  bool side_left(Qt::Key k);
  Ui::opform& ui() { return *ui_; }

 private:
  table::area& act_;
  uint32_t recno_ = 0;
  std::unique_ptr<Ui::opform> ui_;
};

}  // namespace vemo::masters
