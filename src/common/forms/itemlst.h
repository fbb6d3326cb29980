#pragma once
// `itemlst` "ITEM LIST" and `itemlst1` "ITEM LIST1" (stock only): the modal
// item pick lists over `items`, opened with the caller's trimmed text. They
// return nothing: when they close, `items` stands on the chosen (Enter) or
// highlighted (Esc, "EXIT") item without a filter. Enter on the placeholder
// row or "Click Here for Create New Items" opens the item master `items`
// (registered by name, disabled while not) with `mas_add` false, and the list
// then stands on the item the master leaves current, in name order. Alt+T
// toggles `it_sel` and moves on. Opening in the sequential mode sets `preop`
// to "Y". When the company keeps stock, the stock and the name of an item
// below zero show in red.
#include <memory>
#include <string>

#include "common/forms/pick_form.h"

namespace Ui {
class itemlst;
}

namespace vemo::common {


// A list form: rows are painted by the grid model, not bound; the panel shows the highlighted row.
class itemlst : public pick_form {
  Q_OBJECT

 public:
  // `stock_only`: the list `itemlst1`.
  itemlst(platform::program& prog, table::session& s, const std::string& start_text,
          bool stock_only = false, QWidget* parent = nullptr);
  ~itemlst() override;

  void set_mode(bool random);

  Ui::itemlst& ui() { return *ui_; }
  // Whether grid row `row` shows in red.
  bool warns(int row) const;

 private:
  void details() override;

  bool stock_only_;
  std::unique_ptr<Ui::itemlst> ui_;
};

}  // namespace vemo::common
