#pragma once
// `vatchl` "Vat Challan": the VAT deposit challan of the last row of `challan`,
// shown locked; "Click for Edit" unlocks it. Leaving an amount recomputes
// Net.Amt and its split, leaving Net.Amt the split. "MC 10%", "VAT 90%" and
// "CST" store the fields and choose the form; "Screen" and "Print" store them
// again (a challan goes out as shown) and run the printer: on a Windows
// printer (org_ptr "L") the challan's layout is previewed, otherwise Print
// sends the file to the raw print command and Screen shows it in the report
// viewer. "Exit" (Esc) stores nothing. Modal.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/challans/challan.h"
#include "vat/challans/chlprn.h"

namespace Ui {
class vatchl;
}

namespace vemo::vat::challans {

class vatchl : public platform::form {
  Q_OBJECT
 public:
  vatchl(platform::program& prog, table::session& s, output::report_outputs out,
         QWidget* parent = nullptr);
  ~vatchl() override;
  Ui::vatchl& ui() { return *ui_; }

  void edit();
  // After an amount box, after Net.Amt.
  void amounts_left();
  void net_left();
  // 1 MC 10 %, 2 VAT 90 %, 3 CST.
  void choose(int choice);
  // 1 Screen, 2 Print; the printer's result.
  chlprn_result run(int psf);
  int choice() const { return choice_; }
  // The fields as a challan (the row's own disp_no and surcharge).
  vat_challan shown() const;

 private:
  void show(const vat_challan& c);
  bool store();
  void preview(const chlprn_result& r);
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::vatchl> ui_;
  vat_challan row_;
  int choice_ = 0;
};

}  // namespace vemo::vat::challans
