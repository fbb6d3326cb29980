#pragma once
// `counter` "Counter Sale": the cash memos of counter I (kind "A") or II ("B"),
// one at a time (orders/counter/ holds the rules and the posting `ctrpost`).
// Viewing: New, Modify, Next, Prior, First, Last, Print, Exit and List; entering:
// Print&Save, Save Only and Cancel; the label Find in both. Ctrl+D deletes the
// memo shown (`delctr`); F12 in a Code or Qty. cell opens the line's Rate. The
// lines are the rows of the cursor `counter`, shown in a grid whose cells run the
// line rules when left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orders/counter/ctrpost.h"
#include "orders/names.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class counter;
}

namespace vemo::orders::counter {

// Where the memo print and the list print go.
struct counter_outputs {
  std::function<void(const platform::report_document&, const std::string& title)> preview;
};

class counter_rows;

class counter : public platform::form {
  Q_OBJECT

 public:
  // The grid's columns.
  enum column { sn_col, tax_col, unit_col, code_col, name_col, qty_col, rate_col, amt_col };

  counter(platform::program& prog, table::session& s, const names::counter_open& open,
          counter_outputs out, QWidget* parent = nullptr);
  ~counter() override;

  void add();
  void modify();
  void next();
  void prior();
  void first();
  void last();
  // Print: the memo shown through ctrprn1 in the preview.
  void print();
  // Save Only, and Print&Save (the saved memo printed through ctrprn2 when
  // present, else ctrprn1).
  void save(bool print);
  void cancel();
  void find();
  void list();
  // Ctrl+D.
  void remove();
  // F12 in a Code or Qty. cell while entering.
  void change_rate();
  bool date_left(Qt::Key k);
  bool disc_left(Qt::Key k);
  // The cells of line `row` left by `k` with `text` typed.
  bool code_left(int row, const QString& text, Qt::Key k);
  bool qty_left(int row, const QString& text);
  bool rate_left(int row, const QString& text);

  // 0 viewing, 1 new, 2 modify (ctradd).
  int mode() const { return mode_; }
  const memo& shown() const { return memo_; }
  Ui::counter& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }

 private:
  void show_memo(long num);
  void show_header();
  // The date and Disc% typed, into the memo.
  void take_header();
  void entry_mode(bool on);
  // Line k as the cursor's row holds it.
  table::changes cells_of(size_t k) const;
  void to_cursor();
  void sync(int row, int col, bool focus);
  void sync_later(int row, int col, bool focus = true);
  void show_totals();
  void next_line(int row);
  memo_line& line_at(int row);
  bool refused_by_books();
  void print_memo(const char* variant);

  table::session& s_;
  std::string kind_, ctr_;
  counter_outputs out_;
  std::unique_ptr<Ui::counter> ui_;
  table::area& tmp_;
  platform::binder header_, totals_;
  counter_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  memo memo_;
  std::vector<std::string> old_;  // per line: the item whose tax rate and rate it holds
  int mode_ = 0;
};

}  // namespace vemo::orders::counter
