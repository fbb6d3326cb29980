#pragma once
// The two dialogs of the asset entry screen, modal, staying open for further
// runs: `asslist` "Asset List" (the entries of "From".."To", every machine type
// or one from the item list, every serial or one from the "Machine Serial
// List") and `asstock` "Asset Stock List" (the machines in stock "AS ON" a
// date, every type or one). "Print Preview" runs the layout of the dialog's
// name over the cursor `asslist`.
#include <memory>
#include <optional>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class asset_report;
}

namespace vemo::trades::assets {

class asset_report : public platform::form {
  Q_OBJECT
 public:
  asset_report(platform::program& prog, table::session& s, bool stock, output::report_outputs out,
               QWidget* parent = nullptr);
  ~asset_report() override;
  Ui::asset_report& ui() { return *ui_; }

  bool from_left(Qt::Key key);
  bool to_left(Qt::Key key);
  void choose_item();
  void choose_serial();
  void run();

 private:
  std::unique_ptr<Ui::asset_report> ui_;
  table::session& s_;
  bool stock_;
  output::report_outputs out_;
  std::optional<std::string> icode_, serial_;
};

}  // namespace vemo::trades::assets
