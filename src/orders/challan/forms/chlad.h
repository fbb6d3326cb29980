#pragma once
// `chlad`: the challans of the kind in `vr` (C of the vat side; G delivery, J goods
// sent for job work, R goods received back), one at a time, over `chlmst` (limited
// to the kind by the menu) and the line cursor `tmpsale`. Viewing: Add, Modify,
// Delete, Prior, Next, Find, Print, Exit; entering: Save and Cancel. The grid's
// cells run the line rules of orders/challan/line_rules.h when left; the store is
// orders/challan/store.h.
#include <QLineEdit>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledger/document.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class chlad;
}

namespace vemo::gst::dialogs {
class earlier_grids;
}

namespace vemo::orders::challan {

class chlad_rows;

class chlad : public platform::form {
  Q_OBJECT

 public:
  enum column {
    sr_col,
    code_col,
    name_col,
    hsn_col,
    detail_col,
    tax_col,
    qty_col,
    unit_col,
    rate_col,
    disc_col,
    amt_col
  };

  chlad(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~chlad() override;

  void add();
  void modify();
  void save();
  void cancel();
  void remove();
  void prior();
  void next();
  void find();
  void print();
  // Bar Code: the challan's lines as sticker rows for `barcode`.
  void bar_code();
  // Ctrl+C in the CODE cell while adding.
  void copy();

  bool num_left(Qt::Key k);
  bool date_left(Qt::Key k);
  bool party_left(Qt::Key k);
  bool gst_left(Qt::Key k);
  bool note_left();
  bool list_left(QLineEdit* box, const std::vector<std::string>& from);
  bool pos_left();
  bool code_left(int row, const QString& text, Qt::Key k);
  bool detail_left(int row, Qt::Key k);
  bool unit_left(int row, const QString& text);
  bool figure_left(int row, int col, const QString& text);

  // 0 viewing, 1 add, 2 modify (slchoice).
  int mode() const { return mode_; }
  long shown() const { return num_; }
  Ui::chlad& ui() { return *ui_; }
  platform::grid* lines_grid() const { return grid_; }
  gst::dialogs::earlier_grids& earlier() const { return *earlier_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The display step on the challan chlmst stands on.
  void display();
  void show_totals();
  void entry(int mode);
  table::changes boxes() const;
  void after_commit(int row, std::function<void()> fn);
  void edit_at(int row, int col);
  std::optional<int> choose(const std::string& title, const std::vector<std::string>& from,
                            int highlighted);
  bool within() const;

  table::session& s_;
  std::string kind_;
  std::unique_ptr<Ui::chlad> ui_;
  table::area& tmp_;
  platform::binder header_;
  chlad_rows* rows_ = nullptr;
  platform::grid* grid_ = nullptr;
  std::unique_ptr<gst::dialogs::earlier_grids> earlier_;
  std::string entered_code_;  // the CODE cell's code when entered
  long num_ = 0;
  ledger::shown_row shown_;  // the stored header shown, checked by a modify or delete
  int mode_ = 0;
};

}  // namespace vemo::orders::challan
