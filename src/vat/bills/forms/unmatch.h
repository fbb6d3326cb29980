#pragma once
// `unmatch` "Um-Match Account Found ": the bills of the cursor `tmp` (date,
// kind, number, party, TIN, town), read-only; "Print" previews the layout
// `unmatch` over them.
#include <memory>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class unmatch;
}

namespace vemo::vat {

class unmatch : public platform::form {
  Q_OBJECT

 public:
  unmatch(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
  ~unmatch() override;

  Ui::unmatch& ui() { return *ui_; }
  void print();

 private:
  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::unmatch> ui_;
  std::unique_ptr<platform::area_rows> rows_;
};

}  // namespace vemo::vat
