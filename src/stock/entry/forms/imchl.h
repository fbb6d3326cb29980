#pragma once
// `imchl` "Import Stock From Challan": a delivery challan of the folder
// printset.othpath taken as inward lines of the stock entry (its party stays).
// The result is the challan imported, none after Exit or a challan number 0.
#include <memory>
#include <optional>

#include "platform/forms/form.h"
#include "stock/entry/stkin.h"
#include "table/session.h"

namespace Ui {
class imchl;
}

namespace vemo::stock {

class imchl : public platform::form {
  Q_OBJECT

 public:
  imchl(platform::program& prog, table::session& s, std::optional<entry::challan>& result,
        QWidget* parent = nullptr);
  ~imchl() override;

  bool chlno_left(Qt::Key k);
  void import();
  Ui::imchl& ui() { return *ui_; }

 private:
  table::session& s_;
  std::optional<entry::challan>& result_;
  std::optional<entry::challan> found_;
  std::unique_ptr<Ui::imchl> ui_;
  std::string folder_;
};

}  // namespace vemo::stock
