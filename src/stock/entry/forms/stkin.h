#pragma once
// `stkin` "Stock Inward Challan": one stock in/out entry at a time (stock/entry/
// stkin.h holds its rules). View mode: Add, Edit, Next, Prior, Delete, Print,
// List and Exit; entry mode: Save and the second Exit. The lines are the rows of
// the cursor `tmpstk`, shown in a grid whose cells run the line rules when left.
#include <memory>
#include <string>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "stock/entry/stkin.h"
#include "table/session.h"

namespace Ui {
class stkin;
}

namespace vemo::stock {

class stkin : public platform::form {
  Q_OBJECT

 public:
  stkin(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~stkin() override;

  void add();
  void edit();
  void next();
  void prior();
  void remove();
  void save();
  void exit_entry();
  // Print: the entry through `printin`, then the entry it left shown. List:
  // `inlist`, then the entry chosen there shown.
  void print();
  void list();
  bool serial_left(Qt::Key k);
  bool date_left(Qt::Key k);
  bool chl_left(Qt::Key k);
  bool agent_left(Qt::Key k);
  bool party_left(Qt::Key k);
  // The cells of line `row` left with `text` typed.
  bool code_left(int row, const QString& text);
  bool inward_left(int row, const QString& text);
  bool outward_left(int row, const QString& text);
  bool rate_left(int row, const QString& text);

  // 0 viewing, 1 adding, 2 editing (stkbtn).
  int mode() const { return mode_; }
  const entry::stock_entry& shown() const { return entry_; }
  Ui::stkin& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }

 private:
  void show_entry(long num);
  void entry_mode(bool on);
  void to_cursor();
  // The cursor brought to the lines in place (after the grid has stored the
  // cell being left), the editor then opened on (row, col) when rows came in
  // or `focus` asks.
  void sync(int row, int col, bool focus = false);
  void sync_later(int row, int col, bool focus = false);
  void show_totals();
  void show_stock(const entry::item_facts& it);
  entry::line& line_at(int row);
  void take_header();

  table::session& s_;
  std::unique_ptr<Ui::stkin> ui_;
  table::area& tmp_;
  platform::area_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  entry::stock_entry entry_;
  int mode_ = 0;
  long proposed_ = 0;
};

}  // namespace vemo::stock
