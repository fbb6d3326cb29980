#pragma once
// `delay` "Delay in Payment": one account's settlements against its bills with
// the interest on the late days (ledger/books/delay.h). "Screen" previews the
// text DELAY.<org_prn> through the layout rep1 over cb, "PDF" writes it to
// \xlsfile\DelayPay.pdf, "Excel" writes cb to \xlsfile\DelayPay.xlsx. The
// outputs wait for an account; neither dates nor numbers are checked. Modal.
#include <memory>
#include <string>

#include "ledger/books/delay.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class delay;
}

namespace vemo::ledger::books {

class delay : public platform::form {
  Q_OBJECT
 public:
  // Closes every table and opens actmst, vou_trn, setup and vou_mst.
  delay(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~delay() override;
  Ui::delay& ui() { return *ui_; }

  // Leaving "A/c": the account list on the typed name; its account is taken.
  bool account_left();
  delay_options options() const;
  const std::string& account() const { return actcd_; }
  // psf 1 preview, 2 PDF, 3 workbook.
  void run(int psf);
  // The report, written and read into cb, run through rep1.
  platform::report_document document();

  // The document last previewed or exported.
  const platform::report_document& previewed() const { return doc_; }

 private:
  platform::report_document doc_;
  table::session& s_;
  std::unique_ptr<Ui::delay> ui_;
  std::string actcd_, actname_;
};

}  // namespace vemo::ledger::books
