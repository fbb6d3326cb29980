#pragma once
// `bulkdel` "Delete invoice in bulk": the bills of the kind and series
// (ctx.doc.vr, ctx.doc.invsr) numbered "Invoice From" to "To", which start at the
// lowest and highest numbers the sale list shows, deleted by vat/bills/delete.h
// once "Delete All" is typed and the question answered. `used` runs after Yes
// (the deletion done) or No, when the form closes; Exit closes without it.
#include <functional>
#include <memory>

#include "platform/forms/form.h"
#include "table/file.h"
#include "table/session.h"

namespace Ui {
class bulkdel;
}

namespace vemo::vat {

class bulkdel : public platform::form {
  Q_OBJECT

 public:
  bulkdel(platform::program& prog, table::session& s, std::function<void()> used,
          table::filesystem& fs = table::disk(), QWidget* parent = nullptr);
  ~bulkdel() override;

  Ui::bulkdel& ui() { return *ui_; }
  // Leaving the confirmation box: Delete on exactly for "Delete All".
  bool confirm_left();
  void delete_bills();

 private:
  table::session& s_;
  std::unique_ptr<Ui::bulkdel> ui_;
  std::function<void()> used_;
  table::filesystem& fs_;
};

}  // namespace vemo::vat
