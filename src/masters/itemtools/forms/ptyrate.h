#pragma once
// `ptyrate` "Party Rate Modification": the agreed terms of one party (under
// `kostel` of `printset`, one agent) for its items, edited as the lines of
// `tmppty` and written back by "Save&Exit" answered Yes (party_rates.h). The
// caller opens `actmst`, `items` and `pt_it_rt`; the form opens `agtmst` and
// `printset` itself. "Print" runs the layout `ptyrate` over the lines
// (prints.h): in the preview, or with "Printer Choice" ticked on the printer
// chosen in the printer dialog.
#include <memory>
#include <string>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class ptyrate;
}

namespace vemo::masters::itemtools {

// The lines of `tmppty` with their serial number; a Valid that wrote the
// line itself leaves nothing more to store.
class party_lines : public platform::area_rows {
  Q_OBJECT

 public:
  using area_rows::area_rows;
  QString text(int row, const QString& field) const override;
  bool set_text(int row, const QString& field, const QString& value) override;
  bool written = false;
};

class ptyrate : public platform::form {
  Q_OBJECT

 public:
  ptyrate(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~ptyrate() override;

  // Leaving "Party Code" (or "Agent Code").
  void code_left();
  // Leaving the "CODE" cell of `row` with `typed`.
  void item_left(int row, const QString& typed);
  // Leaving "ITEM_RATE" of `row`: the next line, a new one after the last.
  void rate_left(int row);
  void save_exit();
  void print();

  const std::string& code() const { return code_; }
  party_lines& lines() { return *lines_; }
  Ui::ptyrate& ui() { return *ui_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::ptyrate> ui_;
  party_lines* lines_ = nullptr;
  std::string code_, name_;  // the chosen party's, as stored
  bool kostel_ = false;
};

}  // namespace vemo::masters::itemtools
