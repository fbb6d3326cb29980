#pragma once
// `soprint` "Sale Order Printing": the order somst stands on (or the number typed)
// to the preview, a PDF, the mail composer or the printer in a range of copies,
// through the layout soprn1 when present, else soprn (orders/saleorder/print.h).
#include <memory>
#include <optional>

#include "gst/print/forms/gprint1.h"
#include "orders/saleorder/print.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class soprint;
}

namespace vemo::orders::saleorder {

class soprint : public platform::form {
  Q_OBJECT
 public:
  soprint(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
  ~soprint() override;
  Ui::soprint& ui() { return *ui_; }

  void screen();
  void print();
  bool copy_left();
  bool to_left();

 private:
  std::optional<order_print> prepared(print_to to);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::soprint> ui_;
};

}  // namespace vemo::orders::saleorder
