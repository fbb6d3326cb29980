#pragma once
// `chldet`, "Challan Detail": the challans of the challan list (tmpsale1, kind
// ctx.doc.vr) printed with their lines or as an item summary through the cursor
// `chldet` (gst/side/challans.h) and the layout `chldet` (`chldet1` when
// present), previewed or written to \xlsfile\chldet.pdf. `findinvp`, "Find
// Challan": a purchase order of the kind ctx.doc.vr found in pomst by number;
// ctx.doc.num takes the number found, or the last order's when none is found.
#include <memory>

#include "gst/side/forms/documents_forms.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class chldet;
class findinvp;
}  // namespace Ui

namespace vemo::gst::side {

class chldet : public platform::form {
  Q_OBJECT
 public:
  chldet(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent = nullptr);
  ~chldet() override;
  Ui::chldet& ui() { return *ui_; }
  void preview();

 private:
  table::session& s_;
  doc_outputs out_;
  std::unique_ptr<Ui::chldet> ui_;
};

class findinvp : public platform::form {
  Q_OBJECT
 public:
  findinvp(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findinvp() override;
  Ui::findinvp& ui() { return *ui_; }
  // The look-up of the number left; false keeps the focus (not found).
  bool number_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::findinvp> ui_;
};

}  // namespace vemo::gst::side
