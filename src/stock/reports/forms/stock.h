#pragma once
// `stock` "Stock Report", the accounting stock sub-menu: "STOCK LIST" opens the
// options of the stock list on the stock tables and a new stk; the other
// buttons open the sub-menus `report`, `tax`, `dataentry`, `misc` and `stock`
// again; "STOCK UPDATE" does nothing; "EXIT" (Esc) closes. Full screen, modal;
// the title bar names the product, the company and the year.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class stock;
}

namespace vemo::stock::reports {

class stock_menu : public platform::form {
  Q_OBJECT
 public:
  stock_menu(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~stock_menu() override;
  Ui::stock& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::stock> ui_;
};

}  // namespace vemo::stock::reports
