#pragma once
// `invinfo1` "Invoice Calculation": the second step of saving a single-tax or
// export VAT sale bill. It totals the lines of `tmpbill` (deleting those
// without a quantity), takes the bill discounts, charges, duty and cesses, VAT,
// surcharge, TCS, the despatch and hundi details into the bill's calculation
// record (vat/bills/invinfo.h), and "Print&Save" or "Save Only" store the bill
// through `invpost1`: a refused or failed save shows its message and leaves the
// form open with its values; "Print&Save" opens `print1` (by name, when
// registered) only after the bill is stored. "Back to Invoice" sets `savebtn`
// "N"; "Exit without Save" leaves it "Y".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gst/sales/gstpost1.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/bills/bill.h"
#include "vat/bills/invinfo.h"

class QLineEdit;

namespace Ui {
class invinfo1;
}

namespace vemo::vat {

class invinfo1 : public platform::form {
  Q_OBJECT

 public:
  // Works on `bill`, the bill it gives back; `tmpbill`, billmst (on the bill
  // being changed) and the masters are open in `s`.
  invinfo1(platform::program& prog, table::session& s, vat_bill& bill, QWidget* parent = nullptr);
  ~invinfo1() override;

  Ui::invinfo1& ui() { return *ui_; }
  const invinfo_record& record() const { return r_; }
  bool saves_enabled() const { return saves_enabled_; }

  void set_calculator(std::function<void()> start) { calculator_ = std::move(start); }
  void set_hooks(gst::post_hooks hooks) { hooks_ = std::move(hooks); }

  // Buttons and links.
  void print_save();
  void save_only();
  virtual void exit_without_save();
  void back_to_invoice();
  void farmer();
  void calculator();

  // What leaving a field does; false keeps the focus.
  void left(calc_field f);
  bool hundi_left();
  bool hundi_number_left();
  void chapter_left();
  void transport_left();

 protected:
  // The form without its opening, for a totals form of another document over
  // the same fields (the sale return's): it opens its record, shapes and shows
  // the fields itself.
  struct deferred {};
  invinfo1(platform::program& prog, table::session& s, vat_bill& bill, deferred,
           QWidget* parent = nullptr);
  // What leaving a field recomputes; the record is r_.
  virtual void recalc(calc_field f);
  // Stores bill_ (bill_.calc holds the fields); a refusal throws base::failure.
  virtual void post();
  // The print "Print&Save" opens once the document is stored.
  virtual std::string_view print_name() const;

  void show_fields();
  void take_fields();

  table::session& s_;
  vat_bill& bill_;
  std::unique_ptr<Ui::invinfo1> ui_;
  invinfo_record r_;
  invinfo_settings set_;
  invinfo_shape shape_;
  base::codepage cp_;
  bool saves_enabled_ = true;

 private:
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
  void shape();
  table::row fields_row() const;
  bool save();

  std::vector<number_field> numbers_;
  std::vector<text_field> texts_;
  std::vector<date_field> dates_;
  platform::binder fields_;
  std::function<void()> calculator_;
  gst::post_hooks hooks_;
};

}  // namespace vemo::vat
