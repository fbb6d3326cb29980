#pragma once
// `vatsetup`, "VAT SETUP MODULE": the VAT tax rows of `vatsetup` in a grid with
// the views "All", "Sale" and "Purc", edited in place while "Click for
// Add/Edit" is ticked, with "Add New", "Delete" and "EXIT" (also Esc), which
// runs the clean-up and link warnings of vatsetup.h. Modal and maximised.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "setup/vatsetup.h"
#include "table/session.h"

namespace Ui {
class vatsetup;
}

namespace vemo::setup {

class vatsetup;

class vat_rows : public platform::area_rows {
  Q_OBJECT

 public:
  vat_rows(table::area& a, vatsetup& f) : area_rows(a), f_(f) {}
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  vatsetup& f_;
};

// A grid form: the rows are edited through the row model, not bound.
class vatsetup : public platform::form {
  Q_OBJECT

 public:
  vatsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatsetup() override;

  Ui::vatsetup& ui() { return *ui_; }
  table::session& session() { return s_; }
  vat_rows& rows() { return *rows_; }

  void set_view(vat_view v);
  void set_editing(bool on);
  void add_new();
  void remove();
  void leave();

  std::optional<std::pair<std::string, std::string>> account(const std::string& typed);
  bool valid(const QString& field, const QString& text, Qt::Key left_by);
  // The commodity cell's look-up (Enter) into the current row.
  void commodity(const std::string& code);
  // The key that ended the last edit (the commodity cell acts on Enter only).
  bool left_by_enter() const { return by_enter_; }
  void show_current();

 private:
  void bind_columns();

  table::session& s_;
  table::area& vat_;
  std::unique_ptr<Ui::vatsetup> ui_;
  std::unique_ptr<vat_rows> rows_;
  vat_view view_ = vat_view::all;
  bool editing_ = false;
  bool by_enter_ = false;
};

}  // namespace vemo::setup
