#pragma once
// `exppack`, "Export Packing List": the packing rows of the bill billmst stands
// on, shown, edited in tmppack, imported from the bill's lines, saved and deleted
// (gst/side/packing.h); "Print" opens `packprn`, "Packing List Printing", which
// prints tmppack as it stands with the layout `expack` (`expack1` when present).
// Leaving "HSN" with printset `batch` "Y" opens `expbatch`, "Export Batch ", on
// the row: its batch, manufacture and expiry dates, the "*" list offering the
// batches sold of the bill's line at the same position as the row.
#include <memory>

#include "gst/side/forms/documents_forms.h"
#include "gst/side/packing.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class exppack;
class packprn;
class expbatch;
}  // namespace Ui

namespace vemo::gst::side {

class exppack : public platform::form {
  Q_OBJECT
 public:
  exppack(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~exppack() override;
  Ui::exppack& ui() { return *ui_; }
  platform::area_rows& rows() { return *rows_; }
  // False when there is no bill (the form is closed after "Invoice Not Found").
  bool has_bill() const { return bill_.num != 0; }
  void show_list();
  void edit();
  void save();
  void remove();
  void import_lines();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void totals();
  void set_mode(bool editing);
  void batch_of(int row);
  table::session& s_;
  std::unique_ptr<Ui::exppack> ui_;
  pack_bill bill_;
  std::unique_ptr<platform::area_rows> rows_;
};

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class expbatch : public platform::form {
  Q_OBJECT
 public:
  // On the current row of tmppack, for the bill billmst stands on.
  expbatch(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~expbatch() override;
  Ui::expbatch& ui() { return *ui_; }
  // "*" left: the list of the batches sold of the item; Enter fills the fields.
  void batch_left();
  // The three fields into the row; the dialog closes.
  void store_close();

 private:
  table::session& s_;
  std::unique_ptr<Ui::expbatch> ui_;
  pack_bill bill_;
  uint32_t row_ = 0;
  size_t position_ = 0;
};

class packprn : public platform::form {
  Q_OBJECT
 public:
  packprn(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent = nullptr);
  ~packprn() override;
  Ui::packprn& ui() { return *ui_; }
  // "P" printer, "S" screen, "D" PDF (\xlsfile\Packlist.pdf, then shown).
  void output(char how);

 private:
  table::session& s_;
  doc_outputs out_;
  std::unique_ptr<Ui::packprn> ui_;
};

}  // namespace vemo::gst::side
