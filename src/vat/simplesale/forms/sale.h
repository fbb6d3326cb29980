#pragma once
// `sale` ("SALE"), the simple tax-free sale bill of the VAT billing menu: the
// kind's bills (kind "R", retail invoices of the bill form among them) shown,
// stepped, added, changed and deleted; lines in `tmpsale` on one grid; the save
// and delete through vat/simplesale/sale.h. The menu leaves billmst limited to
// the kind on its last bill and `tmpsale` empty in the tax-free layout.
#include <functional>
#include <memory>
#include <string>

#include "base/date.h"
#include "gst/sales/forms/lines_model.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/simplesale/sale.h"

namespace Ui {
class sale;
}

namespace vemo::vat {

class sale_form : public platform::form {
  Q_OBJECT

 public:
  sale_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~sale_form() override;

  // Shows the bill billmst stands on, in the viewing state.
  void show_bill();
  void add();
  void modify();
  void delete_bill();
  void prior();
  void next();
  // Returns whether the bill was saved (or, with quantity 0, dropped or removed).
  bool save();
  void cancel_entry();
  void print_bill();
  void detail();
  void find();
  void exit_form();

  bool dt_left(Qt::Key by);
  bool num_left(Qt::Key by);
  bool pcode_left(Qt::Key by);
  bool bc_left(Qt::Key by);
  bool cartage_left(Qt::Key by);

  Ui::sale& ui() { return *ui_; }
  int slchoice() const { return slchoice_; }
  gst::lines_model* lines() { return rows_.get(); }
  void set_today(std::function<base::date()> t) { today_ = std::move(t); }

 private:
  void wire();
  void bind_grid();
  void set_state(int slchoice);
  void show_totals();
  bool cell_left(int col, int row, const QString& text, Qt::Key by);
  std::string typed(const class QLineEdit* e) const;
  table::area& tmpsale();

  table::session& s_;
  std::unique_ptr<Ui::sale> ui_;
  std::unique_ptr<gst::lines_model> rows_;
  std::function<base::date()> today_;
  int slchoice_ = 0;   // 0 viewing, 1 adding, 2 modifying
  table::row stored_;  // the shown bill's row
  ledger::shown_row shown_;
  bool exact_before_ = false;
};

}  // namespace vemo::vat
