#pragma once
// The purchase list's credit-days form `crdays` "Credit Day Wise List" over
// `salelst` (gst/purchase/credit_days.h) to preview, "\xlsfile\crdays.pdf" or
// "\xlsfile\crdays.xlsx" through the layout `crdays`; and the purchase print
// `gprintp2` of the document purmst stands on (gst/purchase/purchase_print.h):
// one copy on screen, as PDF or mailed, or copies to the printer. Both modal.
#include <memory>
#include <optional>

#include "base/date.h"
#include "gst/print/forms/gprint1.h"
#include "gst/purchase/purchase_print.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class crdays;
class gprintp2;
}  // namespace Ui

namespace vemo::gst::purchase {

class crdays : public platform::form {
  Q_OBJECT

 public:
  // `today`: where the report date starts.
  crdays(platform::program& prog, table::session& s, print_outputs out, base::date today,
         QWidget* parent = nullptr);
  ~crdays() override;
  Ui::crdays& ui() { return *ui_; }

  void view();
  void close_form();
  bool date_left();

 private:
  std::optional<base::date> typed() const;
  table::session& s_;
  std::unique_ptr<Ui::crdays> ui_;
  print_outputs out_;
};

class gprintp2 : public platform::form {
  Q_OBJECT

 public:
  gprintp2(platform::program& prog, table::session& s, print_outputs out,
           QWidget* parent = nullptr);
  ~gprintp2() override;
  Ui::gprintp2& ui() { return *ui_; }

  void screen();
  void print();
  bool to_left();

 private:
  platform::report_document run(const purchase_print& p, const std::string& caption);
  table::session& s_;
  std::unique_ptr<Ui::gprintp2> ui_;
  print_outputs out_;
};

}  // namespace vemo::gst::purchase
