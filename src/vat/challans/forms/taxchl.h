#pragma once
// The twin challan screens: `tdschl` "TDS Challan" (tdsdep; the tax head and
// TDS/TCS, the section and its chart, (200) or (400), "Print Preview" with
// "Create PDF") and `itdepchl` "Advance Tax Challan" (it_dep; the tax head
// and six kinds of payment, "Screen" and "Print"). The stored challan fills the
// boxes; leaving an amount, the Name or the Section box recomputes Total; a
// payment mode other than C, Q or D and an amount wider than its column are
// refused when left. A print button stores the challan and prints it through
// the layout `tdschl` or `itdepchl`: previewed, or written as PDF in the export folder
// and shown. Modal; stays open.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/challans/tax_challans.h"

namespace Ui {
class taxchl;
class serchl;
}  // namespace Ui

namespace vemo::vat::challans {

class taxchl : public platform::form {
  Q_OBJECT
 public:
  enum class kind { tds, advance };
  taxchl(platform::program& prog, table::session& s, output::report_outputs out, kind k,
         QWidget* parent = nullptr);
  ~taxchl() override;
  Ui::taxchl& ui() { return *ui_; }

  void total();
  // The challan as the boxes and options hold it.
  tax_challan shown() const;
  // tdschl: "Print Preview" (psf 1); itdepchl: 1 Screen, 2 Print.
  void save(int psf);
  void chart();
  int printed() const { return printed_; }

 private:
  void print(int psf, const tax_challan& c);
  table::session& s_;
  output::report_outputs out_;
  kind kind_;
  std::unique_ptr<Ui::taxchl> ui_;
  int printed_ = 0;
};

// `serchl` "Service Tax Challan": the six heads "0 0 4 4" + four digits and
// their amounts, the total ("TOAL"), the payment particulars; "Print/Preview"
// stores them into setup and previews the layout `serchl`, or writes
// \xlsfile\SERVCHL.pdf when "Create PDF" is ticked. Modal; stays open.
class serchl : public platform::form {
  Q_OBJECT
 public:
  serchl(platform::program& prog, table::session& s, output::report_outputs out,
         QWidget* parent = nullptr);
  ~serchl() override;
  Ui::serchl& ui() { return *ui_; }
  void total();
  service_challan shown() const;
  void save();

 private:
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::serchl> ui_;
};

}  // namespace vemo::vat::challans
