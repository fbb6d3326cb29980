#pragma once
// `billrec` "Cash Receipts Bill Wise": cash received against many sale bills, a
// row a bill, saved as one lot (ledger/receipts/lots.h); `reclot` "Receipt Lot
// Print" lists a lot, or every lot, of a date through the layout reclist.
#include <memory>
#include <string>
#include <vector>

#include "ledger/receipts/forms/outputs.h"
#include "ledger/receipts/lots.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class billrec;
class reclot;
}  // namespace Ui

namespace vemo::ledger::receipts {

class lot_rows;

class billrec : public platform::form {
  Q_OBJECT
 public:
  // Closes every table and opens those of the receipts and the bills.
  billrec(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~billrec() override;
  Ui::billrec& ui() { return *ui_; }
  const std::vector<lot_row>& rows() const { return rows_; }
  platform::grid* grid() const;

  bool date_left();
  void narration_switch(bool on);
  void last_year_switch(bool on);
  // The cells' Valid, by grid row.
  bool series_left(int row, const QString& text, Qt::Key key);
  bool bill_left(int row, const QString& text);
  bool amount_left(int row, const QString& text, Qt::Key key);
  void save();
  void print_lot();
  void ask_close();
  void start();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void show_total();
  void entered(const QModelIndex& at);

  platform::services& sv_;
  std::unique_ptr<Ui::billrec> ui_;
  std::vector<lot_row> rows_;
  std::unique_ptr<lot_rows> model_;
  last_year ly_;
  std::string last_vr_;
  bool closing_ = false;
};

class reclot : public platform::form {
  Q_OBJECT
 public:
  reclot(platform::program& prog, platform::services& sv, receipt_outputs out,
         QWidget* parent = nullptr);
  ~reclot() override;
  Ui::reclot& ui() { return *ui_; }
  // 'S' preview, 'D' PDF.
  void run(char output);

 private:
  platform::services& sv_;
  receipt_outputs out_;
  std::unique_ptr<Ui::reclot> ui_;
};

}  // namespace vemo::ledger::receipts
