#pragma once
// `cformr` "Sale Form Received" and its twin `cformp` "Purchase Form": the
// form-bearing lines of the open year, pending, received or both, for all
// parties or one, in a grid whose "Sale Form" cell is written into the line as
// it is left; the party of the current line below. After the first list
// "Received" and "Both" stay disabled. Modal.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/form_track.h"

namespace Ui {
class cform;
}

namespace vemo::vat::registers {

// The listed lines of vou_trn; an edited number goes through record_form.
class form_rows : public platform::area_rows {
  Q_OBJECT
 public:
  form_rows(table::session& s, table::area& vou, std::vector<uint32_t> rows, QObject* parent);
  bool set_text(int row, const QString& field, const QString& value) override;

 private:
  table::session& s_;
  std::vector<uint32_t> rows_;
};

class cform : public platform::form {
  Q_OBJECT
 public:
  cform(platform::program& prog, table::session& s, form_side side, QWidget* parent = nullptr);
  ~cform() override;
  Ui::cform& ui() { return *ui_; }

  bool letter_left();
  void all();
  void selective();
  // Lists the lines of the status and shows the grid.
  void list(form_status status);
  // The party label of the grid's row.
  void show_party(int row);
  const std::vector<form_line>& lines() const { return lines_; }

 private:
  table::session& s_;
  form_side side_;
  std::unique_ptr<Ui::cform> ui_;
  std::string actcd_;
  std::vector<form_line> lines_;
  std::unique_ptr<form_rows> rows_;
};

}  // namespace vemo::vat::registers
