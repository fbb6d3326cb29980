#pragma once
// `detail` "Detail of Challan": the simple sale bills of the kind for a period
// (vat/simplesale/saleprn.h fills `tmpsale1`), of every party with the bills
// lacking a sale voucher listed, or of one party; filtered by driver, printed
// through the layout `tmpsale1`; Enter on "Net Amount" leaves billmst on that
// bill, any other close on the kind's last bill. Changes no table.
#include <memory>
#include <string>
#include <vector>

#include "output/forms/report_outputs.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/simplesale/saleprn.h"

namespace Ui {
class detail;
}

namespace vemo::vat {

class detail : public platform::form {
  Q_OBJECT

 public:
  detail(platform::program& prog, table::session& s, output::report_outputs out,
         QWidget* parent = nullptr);
  ~detail() override;

  Ui::detail& ui() { return *ui_; }
  void all_party();
  void select_party();
  void print_list();
  void filter_chalak();
  // Enter on a row's "Net Amount": billmst on its bill, the form closed.
  void choose();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void done(int r) override;

 private:
  bool dates_ok();
  void refresh();
  void show_totals(const simplesale::list_totals& t);

  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::detail> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  std::vector<uint32_t> order_;  // tmpsale1's rows, highest bill number first
  bool chosen_ = false;
};

}  // namespace vemo::vat
