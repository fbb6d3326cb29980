#pragma once
// What the modal pick lists share: a type-ahead list over one table shown in a
// grid, the search text above it, Enter to choose, Esc or "EXIT" to leave,
// Alt+T to toggle the row's mark, and the placeholder row or the create
// button opening the table's master form (registered by name, disabled while
// not) with `mas_add` false. Closing leaves the table without the list's
// filter: on the chosen row after Enter, at eof after Esc or "EXIT" (the
// marks of a multi-select list stay).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/type_ahead.h"
#include "common/picklist.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/name.h"
#include "table/session.h"

class QLineEdit;
class QRadioButton;

namespace vemo::platform {
class area_rows;
}  // namespace vemo::platform

namespace vemo::common {

class pick_form : public platform::form {
  Q_OBJECT

 public:
  ~pick_form() override;

  // What the keys and buttons do, for the form and for tests.
  void kp(char c);
  void rk();
  void enter();
  void leave();  // Esc, "EXIT"
  virtual void open_master();
  void sel_item();  // Alt+T

  picklist& list() { return *list_; }
  bool keys_bound() const { return keys_.bound(); }
  QString column_header(int c) const;
  QString cell(int row, int c) const;

 protected:
  // How a list differs from the others.
  struct settings {
    const char* table;
    platform::name<> master;
    bool advance = true;  // Alt+T moves on to the next row
    // Without its master registered, Enter on the placeholder row takes the
    // table's rows afresh; otherwise it does nothing.
    bool refresh_without_master = true;
  };

  pick_form(platform::program& prog, table::session& s, settings how, QWidget* parent);

  // The list over the table, opened with `text`.
  void open_list(picklist_def def, search_mode mode, const std::string& text);
  // The grid's rows: the list's.
  std::function<const std::vector<uint32_t>&()> rows();
  // The grid over `model`, the highlight kept on `name_column`, and the
  // common buttons and keys.
  void start(std::unique_ptr<platform::area_rows> model, platform::grid* grid, QLineEdit* search,
             QAbstractButton* create, QAbstractButton* exit,
             std::vector<platform::grid_column> columns, int name_column);
  // The search-mode buttons: the mode is kept in `stamp` column `field` and
  // in `kept`, and takes effect the next time the list opens.
  void mode_buttons(QRadioButton* random, QRadioButton* sequential, const char* field,
                    std::string& kept);
  // Keeps the search mode in `stamp` column `field` and in `kept`.
  void keep_mode(bool random, const char* field, std::string& kept);
  // Binds the type-ahead keys and shows the start text and highlight.
  void ready();

  // Runs `f` with the keys and the list's filter released, then takes the
  // table's rows afresh, also when `f` throws.
  void suspend_and(const std::function<void()>& f);
  void follow();  // grid highlight from the area
  // The panel beside the grid from the area's current row.
  virtual void details() {}

  table::session& s_;
  table::area& a_;
  std::unique_ptr<picklist> list_;
  std::unique_ptr<platform::area_rows> model_;

 private:
  void show_text();
  void resume();

  settings how_;
  std::string alias_;
  std::string mark_;
  platform::grid* grid_ = nullptr;
  QLineEdit* search_ = nullptr;
  int name_column_ = 0;
  type_ahead keys_;
};

}  // namespace vemo::common
