#pragma once
// `tptsale` "Fill Transport Detail for Sale " and its twin `tptpur`: the period
// (From at org_fdt, To at org_tdt or org_end), the vouchers collected as the To
// date is left (added to those listed before), one grid row each with the
// transporter, G.R. number and date, Form 36, goods and quantity editable, the
// party below; "Exit & Save" (Esc) asks, then writes every row into every leg
// of its voucher. Modal.
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"
#include "vat/registers/transport.h"

namespace Ui {
class tptsale;
}

namespace vemo::vat::registers {

// The rows as the grid shows and edits them.
class transport_rows : public platform::row_model {
  Q_OBJECT
 public:
  explicit transport_rows(std::vector<transport_row>& rows, QObject* parent = nullptr)
      : row_model(parent), rows_(rows) {}
  int row_total() const override { return static_cast<int>(rows_.size()); }
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  std::vector<transport_row>& rows_;
};

class tptsale : public platform::form {
  Q_OBJECT
 public:
  tptsale(platform::program& prog, table::session& s, transport_side side,
          QWidget* parent = nullptr);
  ~tptsale() override;
  Ui::tptsale& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  // The Transport cell left with `text`: the pick list for "+", the master asked
  // for a new name. Returns whether the cell may be left.
  bool transport_left(int row, const QString& text);
  void show_party(int row);
  // Asks, and on OK writes the rows; closes either way.
  void exit_save();
  const std::vector<transport_row>& rows() const { return rows_; }

 private:
  bool refuse(const char* message);
  table::session& s_;
  transport_side side_;
  std::unique_ptr<Ui::tptsale> ui_;
  std::vector<transport_row> rows_, read_;  // as edited, as read
  std::unique_ptr<transport_rows> model_;
};

}  // namespace vemo::vat::registers
