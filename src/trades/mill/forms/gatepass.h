#pragma once
// The gate pass screens on the record screen: `gatein` "Gate Pass In-ward"
// over gatein and `gateout` "Gate Pass Out-Ward" over gateout. The number is
// proposed and unique in its table (fixed on Modify), the date in the open
// year, the party and the item taken by code or from their lists, the net
// weight gross less truck; inward the shortage net less actual received,
// outward the C.A. number and levy mark instead. "Print List" opens the
// table's list, "Print" the print of one pass.
#include <memory>

#include "trades/mill/forms/record_screen.h"

namespace Ui {
class gatepass;
}

namespace vemo::trades::mill {

class gatepass : public record_screen {
  Q_OBJECT
 public:
  gatepass(platform::program& prog, table::session& s, bool outward, QWidget* parent = nullptr);
  ~gatepass() override;
  Ui::gatepass& ui() { return *ui_; }
  bool outward() const { return out_; }

  bool number_left(Qt::Key key);
  bool date_left(Qt::Key key);
  void party_left();
  void item_left();
  // Net weight from gross and truck, shortage from net and actual received.
  void weighed();
  void print_list();
  void print();

 protected:
  void fill() override;
  void propose() override;
  std::optional<uint32_t> pick() override;
  stored store() override;
  QWidget* first_field(platform::edit_mode m) const override;

 private:
  const numbered& table_of() const { return out_ ? gate_out : gate_in; }

  std::unique_ptr<Ui::gatepass> ui_;
  bool out_;
  table::area& job_;
  table::area& items_;
  long long proposed_ = 0;
};

}  // namespace vemo::trades::mill
