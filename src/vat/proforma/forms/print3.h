#pragma once
// `print3` "Performa Invoice Print": the proforma of "Num" rebuilt by
// vat/proforma/perprint.h for the layout `performa` (`performa1` when present),
// shown in the preview, printed for the copies "Copy" to "To", written as PDF
// to \xlsfile\performa.pdf, or written and handed to the mail composer. Opens on
// the proforma saleret stands on; changes no table.
#include <memory>
#include <optional>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class print3;
}

namespace vemo::vat {

class print3 : public platform::form {
  Q_OBJECT

 public:
  print3(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~print3() override;

  Ui::print3& ui() { return *ui_; }
  void screen();
  void print();

 private:
  // The layout's document for the proforma of "Num" and copy `n`; nullopt when
  // "Num" is 0 or not found (told).
  std::optional<platform::report_document> document(int n, table::row* values = nullptr);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::print3> ui_;
};

}  // namespace vemo::vat
