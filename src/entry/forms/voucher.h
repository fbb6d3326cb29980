#pragma once
// `voucher`, the voucher entry form "VOUCHER FEEDING MODULE" over one
// entry::voucher_entry of its own: the header fields date, type and number,
// the grid of lines with the cell rules of the Code, Particulars, Debit and
// Credit cells, the modes and their buttons, the hot keys and the labels that
// open other forms by name. A label or button whose target is not registered
// is disabled. Opened with a voucher key it shows that voucher; with number 0
// the header added last.
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

#include "base/date.h"
#include "entry/linedlg.h"
#include "entry/names.h"
#include "entry/voucher_entry.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/session.h"

namespace Ui {
class voucher;
}

namespace vemo::entry {

class lines_grid;

// The lines of an entry as the grid shows them (amounts with the mask
// 99,99,99,99,999.99, blank for 0). The cells' Valid store what is typed, so
// storing the text only tells the view.
class lines_model : public platform::row_model {
 public:
  explicit lines_model(voucher_entry& e) : e_(e) {}
  int row_total() const override { return static_cast<int>(e_.lines().lines.size()); }
  QString text(int row, const QString& field) const override;
  bool set_text(int, const QString&, const QString&) override { return true; }
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool open = false;  // the grid takes input

 private:
  voucher_entry& e_;
};

class voucher : public platform::form {
  Q_OBJECT

 public:
  // The grid's columns.
  enum column { c_code, c_name, c_desc, c_dr, c_cr };

  // `calculator`: the program and arguments "Calculator" starts (none disables it).
  voucher(platform::program& prog, table::session& s, const names::voucher_key& k, base::date today,
          QStringList calculator = {}, QWidget* parent = nullptr);
  ~voucher() override;

  Ui::voucher& ui() { return *ui_; }
  voucher_entry& entry() { return entry_; }
  lines_model& rows() { return *rows_; }
  platform::grid& lines_view();

  void add();
  void modify();
  void remove();
  void save();
  void cancel();
  void top();
  void last();
  void next();
  void prior();
  void insert_line();  // F4
  void delete_row();   // F9
  void ledger();       // F7: the statement of the current line's account
  // Shows a saved voucher in view (after a copy of it was written).
  void show_voucher(const ledger::voucher_key& k);
  // What the stock dialog and the commodity split open on (voucher_dialogs.cpp).
  const stock_value& stock_to_match() const { return stock_; }
  const decimal& slamt() const { return slamt_; }

 protected:
  // "-" and "+" typed in the date field move a filled date a day back or forward.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class lines_grid;
  bool date_left(Qt::Key k);
  bool type_left(Qt::Key k);
  bool code_left(int row, const QString& text);
  bool desc_left(int row, const QString& text, Qt::Key k);
  bool amount_left(int row, const QString& text, bool debit);
  // After a cell's edit closed: the grid shows the lines and the cursor moves on.
  void after_edit(bool moved_by_key);
  void begin_entry();
  void after_save(mode was);
  void sync();
  void show_totals();
  void show_account_line();
  void show_last_voucher();
  void open_statement(const std::string& code, base::date to);
  void bind_entry_keys(bool on);
  bool prog_has_statements() const;
  // The line dialogs (voucher_dialogs.cpp): hooks of the line procedures, the
  // bill information as Particulars is entered, the dialogs after a narration,
  // and the stock dialog before a save.
  void attach_dialogs();
  void particulars_entered(int row);
  void narration_dialogs();
  void stock_dialog();
  void drop_work_cursors();  // itmtmp, incl and tmpcomm1 start empty for each voucher

  table::session& s_;
  std::unique_ptr<Ui::voucher> ui_;
  // The type and number of the voucher shown. By hand: the date, which shows
  // its blank mask when empty, moves with + and - and is cleared when refused.
  platform::binder header_;
  voucher_entry entry_;
  lines_model* rows_ = nullptr;
  lines_grid* grid_ = nullptr;
  std::optional<std::pair<int, int>> next_cell_;  // where the cursor goes after an edit
  bool in_cell_ = false;                          // a cell's Valid runs
  bool closing_ = false;                          // the destructor runs: no cell is stored
  std::optional<mode> pending_save_;              // saved from a cell in this mode
  std::optional<ledger::voucher_key> printed_;    // a new voucher for the print dialog
  stock_value stock_;
  decimal slamt_;
};

}  // namespace vemo::entry
