#pragma once
// The quick entries `qccash` "Quick Cash Module" and `qcjrnl` "Quiclk Journal
// Module": a head account and a grid of rows over the menu's cursor `qctmp`,
// each row with a figure saved as a voucher of its own against the head
// account (quick.h of voucher entry holds the rules). "SAVE", or "+" typed in
// a row's first cell, saves every row; "Exit" (also Esc) asks first. Modeless.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "entry/quick.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class quick;
}

namespace vemo::entry {

class quick_form;

class quick_rows : public platform::area_rows {
  Q_OBJECT

 public:
  quick_rows(table::area& a, quick_form& f) : area_rows(a), f_(f) {}
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  quick_form& f_;
};

// A grid form: the lines are the cursor's rows, edited through the row model, not bound.
class quick_form : public platform::form {
  Q_OBJECT

 public:
  enum class kind { cash, journal };

  quick_form(platform::program& prog, table::session& s, kind k, base::date today,
             QWidget* parent = nullptr);
  ~quick_form() override;

  Ui::quick& ui() { return *ui_; }
  quick_rows& rows() { return *rows_; }
  const std::string& head() const { return head_; }

  // Leaving the head account box.
  bool head_left(Qt::Key left_by);
  // The Valid of a cell (what leaving it with `left_by` does before it is stored).
  bool valid(const QString& field, int row, const QString& text, Qt::Key left_by);
  // Stores a cell (after valid).
  bool store(int row, const QString& field, const QString& text);
  // "SAVE": false when refused or nothing was written.
  bool save();
  void leave();
  void ledger();

 private:
  void bind_columns();
  void restart();
  void show_totals();
  void show_date(base::date d);
  std::optional<std::pair<std::string, std::string>> look_up(const std::string& text,
                                                             bool by_short);
  std::string balance_text(const base::decimal& v) const;
  int column_of(const QString& field) const;

  table::session& s_;
  kind kind_;
  table::area& tmp_;
  base::date today_;
  // The cursors of the windows under this one, which leaving it keeps.
  std::vector<std::string> under_;
  std::unique_ptr<Ui::quick> ui_;
  std::unique_ptr<quick_rows> rows_;
  std::string head_;
  narration_rules rules_;
  narration_state narr_;
  base::date last_date_;
  // What valid decided for the cell being stored.
  std::optional<std::string> pending_text_;
  std::optional<std::pair<std::string, std::string>> pending_account_;
  bool saving_ = false;
};

}  // namespace vemo::entry
