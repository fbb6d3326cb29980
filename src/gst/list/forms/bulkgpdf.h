#pragma once
// `bulkgpdf` "Bulk GST Invoice PDF": asks a range of bill numbers and a copy and
// writes one invoice PDF per bill of the range that the sale list `salelst`
// shows (gst/list/exports.h), into \xlsfile\INVOICE\.
#include <memory>

#include "gst/list/exports.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class bulkgpdf;
}

namespace vemo::gst {

class bulkgpdf : public platform::form {
  Q_OBJECT
 public:
  bulkgpdf(platform::program& prog, table::session& s, pdf_writer pdf, QWidget* parent = nullptr);
  ~bulkgpdf() override;
  Ui::bulkgpdf& ui() { return *ui_; }
  int copy() const;
  void make_pdfs();

 private:
  table::session& s_;
  std::unique_ptr<Ui::bulkgpdf> ui_;
  pdf_writer pdf_;
};

}  // namespace vemo::gst
