#pragma once
// `gstsetup`, "GST Setup": the GST tax rows of `vatsetup` in a grid, edited in
// place while "Click for Add/Edit" is ticked, with "Add New", "Delete" and "EXIT"
// (also Esc), which runs the clean-up of gstsetup.h. Modal and maximised; the
// table is filtered to the GST rows while it is open.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstsetup;
}

namespace vemo::setup {

class gstsetup;

// The grid's rows: the cells whose rules decide something write through them.
class gst_rows : public platform::area_rows {
  Q_OBJECT

 public:
  gst_rows(table::area& a, gstsetup& f) : area_rows(a), f_(f) {}
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  gstsetup& f_;
};

// A grid form: the rows are edited through the row model, not bound.
class gstsetup : public platform::form {
  Q_OBJECT

 public:
  gstsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~gstsetup() override;

  Ui::gstsetup& ui() { return *ui_; }
  table::session& session() { return s_; }
  gst_rows& rows() { return *rows_; }

  // "Click for Add/Edit".
  void set_editing(bool on);
  // "Add New", "Delete", "EXIT".
  void add_new();
  void remove();
  void leave();

  // The account a typed code names: by the tag act_code, else the account the
  // pick list `actlst` leaves current; nullopt when none.
  std::optional<std::pair<std::string, std::string>> account(const std::string& typed);
  // The cell rules that refuse (the message shown), for the grid's Valid.
  bool valid(const QString& field, const QString& text, Qt::Key left_by);
  // The heading lines for the current row.
  void show_current();

 private:
  void bind_columns();

  table::session& s_;
  table::area& vat_;
  std::unique_ptr<Ui::gstsetup> ui_;
  std::unique_ptr<gst_rows> rows_;
  bool editing_ = false;
};

}  // namespace vemo::setup
