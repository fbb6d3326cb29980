#pragma once
// `gstinfo1` "Invoice Calculation": the second screen of a GST sale bill. It
// totals the lines of `tmpbill` (deleting those without a quantity), takes the
// charges with their GST, TCS and the round-off, the despatch, payment,
// export, hundi and scheme details, and keeps them in the bill's totals record,
// which the posting reads. "Print&Save" and "Save Only" post the bill through
// the registered `gstpost1` (disabled while it is not registered) and close,
// then hand a new bill to the e-invoice or e-way bill step and (Print&Save) to
// the print form, each opened by name when registered. "Back to Invoice" sets
// `savebtn` "N"; "Exit without Save" leaves it "Y". Nothing but the empty lines
// is written before a save.
#include <QKeyCombination>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gst/sales/bill.h"
#include "gst/sales/totals_calc.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class gstinfo1;
}

namespace vemo::gst {

// What the form is opened for. The defaults are a sale bill's, posted through
// gstpost1; a document that posts nothing (a proforma) brings its own title,
// header table and store, and none of the bill's extras.
struct totals_options {
  const char* title = nullptr;         // the window title; null keeps the form's
  const char* export_title = nullptr;  // the export box's title; null keeps the form's
  const char* documents = "billmst";   // the table whose current row is the stored document
  // NCCD, the extra cess, the scheme claim, UPI, the export shipping box, the
  // ticket's and reverse charge's taxes, the credit limit, the sale type's
  // posting accounts and the e-document steps. Without them a charge's GST is
  // taken on the whole charge to whole rupees, and a new document's transport
  // comes from the party or its latest document of the kind (by imccode).
  bool bill_extras = true;
  // Stores the bill in place of the posting; false keeps the form open.
  std::function<bool(sale_bill&)> store;
  // Print&Save's print once stored, in place of the invoice print.
  std::function<void(QWidget* caller)> print;
};

class gstinfo1 : public platform::form {
  Q_OBJECT

 public:
  // Works on `bill`, the bill it gives back (opened by name, a copy of the entry
  // form's); `tmpbill` and the masters are open in `s`.
  gstinfo1(platform::program& prog, table::session& s, sale_bill& bill, totals_options opt = {},
           QWidget* parent = nullptr);
  ~gstinfo1() override;

  Ui::gstinfo1& ui() { return *ui_; }
  // The figures as the fields hold them.
  sale_totals figures();
  bool saves_enabled() const { return saves_enabled_; }

  // The calculator program of the "Calculator" link.
  void set_calculator(std::function<void()> start) { calculator_ = std::move(start); }

  // The first charge or round-off of the bill whose account the sale type
  // lacks (the posting refuses the bill for it): the sale type's column and
  // what it is; empty when none.
  struct missing_account {
    std::string column, what;
  };
  std::optional<missing_account> account_missing() const;
  // F2: the sale type's setup on that account, then the sale type read again.
  void set_up_account();

  // Buttons and links.
  void print_save();
  void save_only();
  void exit_without_save();
  void back_to_invoice();
  void farmer();
  void calculator();

  // What leaving a field does; false keeps the focus.
  bool charge_rate_left(bool packing);
  void recalculate();
  void tcs_rate_left();
  void nccd_left();
  void export_left();
  void transporter_entered();
  void vehicle_left();
  void claim_left();
  void account_left(bool ship_to);
  bool hundi_left();
  bool hundi_number_left();

 protected:
  void done(int r) override;

 private:
  // The fields, each bound to the billmst column its figure is stored in;
  // `loaded`: read from the stored bill by load_stored().
  struct number_field {
    QLineEdit* edit;
    base::decimal sale_totals::*member;
    const char* column;
    int decimals;
    bool loaded = true;
  };
  struct text_field {
    QLineEdit* edit;
    std::string sale_totals::*member;
    const char* column;
    bool loaded = true;
  };
  struct date_field {
    QLineEdit* edit;
    base::date sale_totals::*member;
    const char* column;
  };

  void bind_fields();
  void open_bill();
  void load_stored();
  void defaults_for_party();
  void document_defaults(table::area& act, const std::string& party);
  void apply_labels();
  void credit_limit();
  table::row figures_row() const;
  void show_figures();
  void show_missing_account();
  void take_fields();
  void save(bool print);
  void route(bool print);
  void give_back_ctrl_c();
  table::value stored(const char* column) const;
  std::string text_setting(const char* column) const;
  bool setting(const char* column) const { return text_setting(column) == "Y"; }
  std::string sale_type(const char* column) const;

  table::session& s_;
  sale_bill& bill_;
  totals_options opt_;
  sale_totals t_;
  totals_rules rules_;
  std::unique_ptr<Ui::gstinfo1> ui_;
  std::vector<number_field> numbers_;
  std::vector<text_field> texts_;
  std::vector<date_field> dates_;
  platform::binder fields_;
  base::codepage cp_;
  bool saves_enabled_ = false;
  bool tamvel_ = false, hundi_ = false;
  std::function<void()> calculator_;
  platform::hot_keys::action ctrl_c_;  // the entry form's, given back on closing
};

}  // namespace vemo::gst
