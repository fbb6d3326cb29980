#pragma once
// `purinfo2` "Purchase Calculation", the totals of a VAT purchase: opened by the
// entry form with the purchase (header values, save mode, serial) and its lines
// in `purtmp`. Opening drops the lines of quantity 0 and fills the rate table
// `taxcalc`, whose purchase amounts and taxes can be typed over (totals.h:
// rate_row_edited). "Save Only" posts the purchase (purpost2) and closes; a refused
// posting shows why and the form stays open. "Cancel" closes, saving nothing.
// Modal.
//
// The same form is `prinfo2` "Purchase Return Calculation", the totals of a debit
// note (its rules: totals_terms::debit_note): no agent, "Notes" for the note,
// packing closed when packing is taxable in the sale type setup, and "Print &
// Save", which posts (prpost2) and then opens the print `printpr2` on the return.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/purchases/prpost2.h"
#include "vat/purchases/purpost2.h"
#include "vat/purchases/totals.h"

namespace Ui {
class purinfo2;
}

namespace vemo::vat::purchases {

class purinfo2 : public platform::form {
  Q_OBJECT

 public:
  // `saved`: the serial the purchase was saved under (0 when not saved).
  purinfo2(platform::program& prog, table::session& s, const purchase_save& p, long& saved,
           QWidget* parent = nullptr);
  // A debit note's; `saved`: the number it was saved under (0 when not saved).
  purinfo2(platform::program& prog, table::session& s, const return_save& r, long& saved,
           QWidget* parent = nullptr);
  ~purinfo2() override;
  Ui::purinfo2& ui() { return *ui_; }
  const totals_fields& fields() const { return f_; }

  void save_only();
  void print_save();
  void cancel();
  void set_calculator(std::function<void()> start);

 private:
  void init(const table::row& h);
  bool post();
  void read_amounts();
  void show_amounts();
  void fill_rates();
  // A cell of the rate grid stored (`amount`: a purchase amount): the rows into
  // the totals (rate_row_edited).
  void rate_edited(int row, bool amount);
  void agent_left(const std::string& code);

  table::session& s_;
  purchase_save p_;
  return_save r_;
  bool debit_ = false;
  long& saved_;
  totals_terms terms_;
  totals_fields f_;
  decimal stored_ro_;
  // Rows typed over, and the special discount they left.
  bool typed_rows_ = false;
  bool refreshing_ = false;
  std::pair<decimal, decimal> typed_disc_;
  std::vector<line> lines_;
  std::unique_ptr<Ui::purinfo2> ui_;
  std::unique_ptr<platform::area_rows> rate_rows_;
  base::codepage cp_;  // of purmst
  // The amounts by the name of the purmst column each is stored in; the
  // transport, agent and narration by theirs. By hand: the agent's name.
  platform::binder amounts_, others_;
  std::function<void()> calculator_;
};

}  // namespace vemo::vat::purchases
