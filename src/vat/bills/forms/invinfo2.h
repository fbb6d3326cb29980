#pragma once
// `invinfo2` "Multi Tax Invoice Calculation": the second step of saving a VAT
// sale bill whose lines carry their own rate. It groups the lines of
// `tmpbill` by rate into the cursor `taxcalc` (shown), takes the special
// discount, surcharge, charges and a short set of despatch details
// (vat/bills/invinfo2.h), and "Print&Save" or "Save Only" store the bill
// through `invpost2`: a refused or failed save shows its message and leaves
// the form open with its values; "Print&Save" opens `print2` (by name, when
// registered) only after the bill is stored. "Back to Invoice" sets `savebtn`
// "N"; "Exit" closes at once and leaves it "Y".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gst/sales/gstpost1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/bills/bill.h"
#include "vat/bills/invinfo2.h"

class QLineEdit;

namespace Ui {
class invinfo2;
}

namespace vemo::vat {

class invinfo2 : public platform::form {
  Q_OBJECT

 public:
  // Works on `bill`, the bill it gives back; `tmpbill`, billmst (on the bill
  // being changed) and the masters are open in `s`.
  invinfo2(platform::program& prog, table::session& s, vat_bill& bill, QWidget* parent = nullptr);
  ~invinfo2() override;

  Ui::invinfo2& ui() { return *ui_; }
  const invinfo2_record& record() const { return o_.record; }

  void set_calculator(std::function<void()> start) { calculator_ = std::move(start); }
  void set_hooks(gst::post_hooks hooks) { hooks_ = std::move(hooks); }

  void print_save();
  void save_only();
  void exit_form();
  void back_to_invoice();
  void calculator();

 private:
  enum class leave { charge, schg, disc1, dis1amt };
  struct number_field {
    QLineEdit* edit;
    base::decimal invinfo_record::*member;
    const char* column;
    int decimals;
  };
  struct text_field {
    QLineEdit* edit;
    std::string invinfo_record::*member;
    const char* column;
  };
  struct date_field {
    QLineEdit* edit;
    base::date invinfo_record::*member;
    const char* column;
  };

  void bind_fields();
  void opened();
  void fill_rates();
  void show_fields();
  void take_fields();
  void left(leave what);
  bool save();

  table::session& s_;
  vat_bill& bill_;
  std::unique_ptr<Ui::invinfo2> ui_;
  invinfo2_opening o_;
  std::vector<number_field> numbers_;
  std::vector<text_field> texts_;
  std::vector<date_field> dates_;
  platform::binder fields_;
  base::codepage cp_;
  std::unique_ptr<platform::area_rows> rate_rows_;
  std::function<void()> calculator_;
  gst::post_hooks hooks_;
};

}  // namespace vemo::vat
