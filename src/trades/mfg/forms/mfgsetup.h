#pragma once
// `mfgsetup` "Mfg. Item Composition Setup": a manufactured item chosen from the
// item list, its batch quantity and unit, and a grid of the components used
// for one batch. "F3 Save" replaces the item's composition whole; "Cancel"
// (Esc) asks before closing; "Check List" shows the items that have one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"
#include "trades/mfg/composition.h"

namespace Ui {
class mfgsetup;
}

namespace vemo::trades::mfg {

// The components being edited (the grid's rows).
class parts_rows : public platform::row_model {
  Q_OBJECT
 public:
  using row_model::row_model;
  std::vector<component> parts;
  std::optional<std::string> taken;  // the code a Valid took for the cell being left

  int row_total() const override { return static_cast<int>(parts.size()); }
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
};

class mfgsetup : public platform::form {
  Q_OBJECT
 public:
  mfgsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~mfgsetup() override;
  Ui::mfgsetup& ui() { return *ui_; }
  platform::grid* grid() const;
  const std::vector<component>& parts() const { return rows_->parts; }

  bool item_left(Qt::Key key);
  bool qty_left(Qt::Key key);
  bool code_left(int row, const QString& text, Qt::Key key);
  bool unit_left(int row, Qt::Key key);
  // True when stored.
  bool save();
  void cancel();
  void check_list();
  // As at opening.
  void empty();

 private:
  std::unique_ptr<Ui::mfgsetup> ui_;
  table::session& s_;
  table::area& items_;
  parts_rows* rows_;
  QMetaObject::Connection focus_;
};

}  // namespace vemo::trades::mfg
