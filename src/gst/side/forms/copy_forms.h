#pragma once
// `copyinv`, "Copy Invoice": the lines of an earlier bill, proforma invoice,
// sale order or quotation copied into tmpbill (gst/side/copy.h), run when the
// bill number is left; the series box serves the look-up only. `chlimport`,
// "List of Challan": the marks "Y"/"N" of the pending challans in tmpchl.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class copyinv;
class chlimport;
}  // namespace Ui

namespace vemo::gst::side {

class copyinv : public platform::form {
  Q_OBJECT
 public:
  copyinv(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~copyinv() override;
  Ui::copyinv& ui() { return *ui_; }
  // The copy of the bill number left; false keeps the focus (nothing found).
  bool number_left();

 private:
  table::session& s_;
  std::unique_ptr<Ui::copyinv> ui_;
};

class chlimport : public platform::form {
  Q_OBJECT
 public:
  // `party`: the party name of the calling entry form, for the heading.
  chlimport(platform::program& prog, table::session& s, const std::string& party,
            QWidget* parent = nullptr);
  ~chlimport() override;
  Ui::chlimport& ui() { return *ui_; }
  platform::area_rows& rows() { return *rows_; }

 private:
  std::unique_ptr<Ui::chlimport> ui_;
  std::unique_ptr<platform::area_rows> rows_;
};

}  // namespace vemo::gst::side
