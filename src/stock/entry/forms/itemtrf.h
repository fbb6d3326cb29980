#pragma once
// `itemtrf` "Item Transfer": the old and the new item code (each sought in
// items when left, else picked from the item list, the name shown beside it),
// the period within the financial year and the kinds of document; "Ok" runs the
// transfer (stock/entry/itemtrf.h), shows "Item Transfer Completed...." and
// closes; a refusal is shown and nothing changes. Closes all tables and opens
// items and grp_mst when it opens.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class itemtrf;
}

namespace vemo::stock {

class itemtrf : public platform::form {
  Q_OBJECT
 public:
  itemtrf(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~itemtrf() override;
  Ui::itemtrf& ui() { return *ui_; }

  // A code box left: the item of the typed code, or the one picked.
  bool code_left(bool old_code);
  bool from_left();
  bool to_left();
  void ok();

 private:
  table::session& s_;
  std::unique_ptr<Ui::itemtrf> ui_;
};

}  // namespace vemo::stock
