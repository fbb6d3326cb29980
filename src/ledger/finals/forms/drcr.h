#pragma once
// `drcr` "DR/CR List": the as-on date and the list kind ("Debitors",
// "Creditors", "Both" with "Dr/Cr List on Same Page"); "Screen" writes the list
// (ledger/finals/drcr_list.h) and shows it in "Display Report" at font size 15,
// "Print" prints it. Both wait for a list kind; both read the same-page answer.
// It opens no tables (the list does). Modal, so that no other form closes the
// tables under its list; a list still shown is closed before the next run. Esc
// is "Cancel".
#include <QPointer>
#include <memory>

#include "ledger/finals/drcr_list.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class drcr;
}

namespace vemo::ledger::finals {

class drcr : public platform::form {
  Q_OBJECT
 public:
  drcr(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~drcr() override;
  Ui::drcr& ui() { return *ui_; }

  // 1 "Debitors", 2 "Creditors", 3 "Both".
  void choose(int dc);
  bool same_left();
  // 1 "Screen", 2 "Print".
  void run(int psf);
  const drcr_options& options() const { return o_; }

 private:
  platform::services& sv_;
  std::unique_ptr<Ui::drcr> ui_;
  drcr_options o_;
  QPointer<QWidget> shown_;  // the "Display Report" of the last Screen
};

}  // namespace vemo::ledger::finals
