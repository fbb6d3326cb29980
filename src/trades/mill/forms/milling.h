#pragma once
// `milling` "Milling Module", modal, on the record screen over milling: the
// entry number proposed and unique (also on Modify), the date in the open
// year, the party, item and type taken by code or from their lists, the type's
// five shares copied, and the out-turn worked out as the milled quantity and
// the shares are typed (outturn.h). Opens on the last entry in record order;
// Cancel shows it again.
#include <memory>

#include "trades/mill/forms/record_screen.h"
#include "trades/mill/outturn.h"

namespace Ui {
class milling;
}

namespace vemo::trades::mill {

class milling : public record_screen {
  Q_OBJECT
 public:
  milling(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~milling() override;
  Ui::milling& ui() { return *ui_; }

  bool number_left(Qt::Key key);
  bool date_left(Qt::Key key);
  void party_left();
  void item_left();
  void type_left();
  void milled_typed();
  void rate_typed(product p);
  void totalled();
  void print_list();

 protected:
  void fill() override;
  void propose() override;
  std::optional<uint32_t> pick() override;
  stored store() override;
  uint32_t after_cancel() const override;
  QWidget* first_field(platform::edit_mode m) const override;

 private:
  outturn boxes() const;
  void show(const outturn& o);
  uint32_t last_row() const;

  std::unique_ptr<Ui::milling> ui_;
  std::array<QLineEdit*, products> rates_{}, qtys_{};
  table::area& job_;
  table::area& items_;
  table::area& types_;
  long long proposed_ = 0;
};

}  // namespace vemo::trades::mill
