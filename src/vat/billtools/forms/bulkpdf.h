#pragma once
// `bulkpdf` "Bulk Invoice PDF" of the VAT sale list: a range of bill numbers
// (proposed from the list's last row to its first), the copy and whether the
// party's name goes into the file names; "PDF" runs `bulkinv`, or `bulkinv2`
// when printset's mul_tax is not "N", and closes.
#include <memory>

#include "gst/list/exports.h"
#include "gst/print/print_data.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class bulkpdf;
}

namespace vemo::vat::billtools {

class bulkpdf : public platform::form {
  Q_OBJECT
 public:
  bulkpdf(platform::program& prog, table::session& s, gst::print_rules rules, gst::pdf_writer pdf,
          QWidget* parent = nullptr);
  ~bulkpdf() override;
  Ui::bulkpdf& ui() { return *ui_; }
  int copy() const;
  void make_pdfs();

 private:
  table::session& s_;
  gst::print_rules rules_;
  gst::pdf_writer pdf_;
  std::unique_ptr<Ui::bulkpdf> ui_;
};

}  // namespace vemo::vat::billtools
