/*
 * Shows a table area as an editable grid inside a modal form. Each constructor opens its area,
 * moves to the first row, wraps the area in a locked_rows model and binds the columns to a grid,
 * so typed values reach the table through the model's set_text. The form owns the model, while the
 * grid belongs to its Qt parent.
 */
#include "stock/lists/forms/grid_forms.h"

#include "data/open.h"
#include "stock/lists/forms/list_part.h"
#include "ui_grpsetup.h"
#include "ui_itemxcol.h"

namespace vemo::stock::lists {

namespace {

// exl_col as typed, in capitals.
class column_rows : public locked_rows {
 public:
  using locked_rows::locked_rows;
  // Upper-cases before the base class stores the value, so "ab" is written as "AB". It does so for
  // whichever field is passed; exl_col is the one itemxcol leaves open to typing.
  bool set_text(int row, const QString& field, const QString& value) override {
    return locked_rows::set_text(row, field, value.toUpper());
  }
};

}  // namespace

grpsetup::grpsetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::grpsetup>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area& grp = data::open(s, "grp_mst");
  grp.go_top();
  model_ = std::make_unique<locked_rows>(grp, msg());
  model_->set_trim(platform::area_rows::trim::both);
  grid_ = new platform::grid(this);
  grid_->bind(model_.get(), {{"Code", "group_code", false, 6},
                             {"Group Name", "group_name", false, 40},
                             {"Disc %", "disc_per", true, 8}});
  ui_->rows_layout->insertWidget(0, grid_);
  // Columns count from 0, so 2 is "Disc %", the third one bound. An empty table has no cell to
  // select.
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, 2));
  grid_->setFocus();
  on_click(ui_->save, [this] { close(); });
  set_cancel(ui_->save);
}

// Defined here because the header only forward-declares Ui::grpsetup and locked_rows, and
// unique_ptr needs the complete types to delete them.
grpsetup::~grpsetup() = default;

itemxcol::itemxcol(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::itemxcol>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area& it = data::open(s, "items");
  // Sets its own order, so the grid reads the same whichever order the calling form had been
  // using.
  data::set_order(it, "item_desc");
  it.go_top();
  model_ = std::make_unique<column_rows>(it, msg());
  grid_ = new platform::grid(this);
  grid_->bind(model_.get(), {{"Item Description", "item_desc", false, 40},
                             {"Size", "item_size", false, 10},
                             {"Col.", "exl_col", true, 4}});
  ui_->rows_layout->insertWidget(0, grid_);
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, 2));
  grid_->setFocus();
  on_click(ui_->save, [this] { close(); });
  set_cancel(ui_->save);
}

itemxcol::~itemxcol() = default;

}  // namespace vemo::stock::lists
