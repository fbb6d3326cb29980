#pragma once
// The commodity forms over `trade`: the pick list `commlst` "Commodity List"
// over the caller's `tmpcomm` (commodities.h of the setups builds it), opened
// with a start text and leaving `tmpcomm` on the row current when it closes
// (Enter or "Exit", also Esc); "Add New Commodity" `addcomm`, opened from the
// list, which adds and renames commodities; and "Item Link With Commodity"
// `commlink`, the commodity of each item.
#include <QRadioButton>
#include <memory>
#include <optional>
#include <string>

#include "common/forms/pick_form.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class commlst;
class addcomm;
class commlink;
}  // namespace Ui

namespace vemo::setup {

class commlst : public common::pick_form {
  Q_OBJECT

 public:
  commlst(platform::program& prog, table::session& s, const std::string& start_text,
          QWidget* parent = nullptr);
  ~commlst() override;
  Ui::commlst& ui() { return *ui_; }

  // "Commodity" (true) or "Trade": the order kept in `stamp` and the program's
  // setting, the list opened again on an empty text.
  void set_order(bool by_commodity);
  // "Click for New Addition".
  void open_master() override;

 private:
  void reopen(const std::string& text);

  std::unique_ptr<Ui::commlst> ui_;
};

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class addcomm : public platform::form {
  Q_OBJECT

 public:
  addcomm(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~addcomm() override;
  Ui::addcomm& ui() { return *ui_; }

  void add();
  void edit();
  void save();
  // Leaving the trade code while adding: the trade list.
  void pick_trade();

 private:
  enum class state { idle, adding, editing };
  void set_state(state st);

  table::session& s_;
  std::unique_ptr<Ui::addcomm> ui_;
  std::vector<std::pair<std::string, std::string>> trades_;
  state state_ = state::idle;
  std::string editing_code_;
};

class commlink;

class commlink_rows : public platform::area_rows {
  Q_OBJECT

 public:
  commlink_rows(table::area& a, commlink& f);
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  commlink& f_;
};

// A grid form: the rows are edited through the row model, not bound.
class commlink : public platform::form {
  Q_OBJECT

 public:
  commlink(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~commlink() override;
  Ui::commlink& ui() { return *ui_; }
  commlink_rows& rows() { return *rows_; }

  // "ALL Group" and "Selective Group".
  void all_groups();
  void selective_group();
  // The Valid of a "Comm_Code" cell left with `left_by`.
  bool code_left(int row, const QString& text, Qt::Key left_by);

 private:
  void show_items();

  table::session& s_;
  table::area& items_;
  std::unique_ptr<Ui::commlink> ui_;
  std::unique_ptr<commlink_rows> rows_;
  std::string group_;  // the chosen group's code; empty: all
  std::optional<std::pair<std::string, std::string>> last_;  // the commodity stored last
  bool checking_ = false;
};

}  // namespace vemo::setup
