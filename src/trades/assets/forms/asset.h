#pragma once
// The asset entry screen "Asset Stock" on the mill's record screen: one entry
// of `asset` at a time, opened on the last row in record order. The machine
// type is taken by item code or from the item list, the vendor by account
// code or from the account list (its address and town kept with it); Save
// refuses an "In/Out" other than "I" or "O". "List" opens `asslist`, "Stock"
// `asstock`.
#include <memory>

#include "trades/assets/register.h"
#include "trades/mill/forms/record_screen.h"

namespace Ui {
class asset;
}

namespace vemo::trades::assets {

class asset : public mill::record_screen {
  Q_OBJECT
 public:
  asset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~asset() override;
  Ui::asset& ui() { return *ui_; }

  bool date_left(Qt::Key key);
  void item_left();
  void vendor_left();
  bool type_left(Qt::Key key);
  void open_list();
  void open_stock();

 protected:
  void fill() override;
  void propose() override;
  std::optional<uint32_t> pick() override;
  mill::stored store() override;
  QWidget* first_field(platform::edit_mode) const override;
  const char* delete_question() const override { return "Are You Sure to Delete "; }
  bool after_delete_prior() const override { return true; }
  void erase(uint32_t recno) override;

 private:
  std::unique_ptr<Ui::asset> ui_;
  table::area& items_;
  table::area& act_;
  vendor vendor_;  // the vendor taken, or the one stored with the entry
  long long proposed_ = 0;
};

}  // namespace vemo::trades::assets
