#pragma once
// `exppack`, "Export Packing List": the packing rows of the bill billmst stands
// on, shown, edited in tmppack, imported from the bill's lines, saved and deleted
// (gst/side/packing.h); "Print" opens `packprn`, "Packing List Printing", which
// prints tmppack as it stands with the layout `expack` (`expack1` when present).
#include <memory>

#include "gst/side/forms/documents_forms.h"
#include "gst/side/packing.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class exppack;
class packprn;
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
  table::session& s_;
  std::unique_ptr<Ui::exppack> ui_;
  pack_bill bill_;
  std::unique_ptr<platform::area_rows> rows_;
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
