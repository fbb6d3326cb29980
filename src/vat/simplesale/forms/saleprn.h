#pragma once
// `saleprn` "Print Bill": the simple sale bill "Bill From" through the layout
// `saleprn` (vat/simplesale/saleprn.h gives its values), to the preview, to the
// printer for the copies "Copy From" to "To", to \xlsfile\inv-<kind>-<number>.pdf,
// or as a PDF handed to the WhatsApp form. Opens on the bill billmst stands on;
// changes no table.
#include <memory>
#include <optional>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class saleprn;
}

namespace vemo::vat {

class saleprn : public platform::form {
  Q_OBJECT

 public:
  saleprn(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
  ~saleprn() override;

  Ui::saleprn& ui() { return *ui_; }
  void screen();
  void print();

 private:
  // The layout's document of bill "Bill From"; nullopt when it is missing (told).
  std::optional<platform::report_document> document(table::row* values = nullptr);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::saleprn> ui_;
};

}  // namespace vemo::vat
