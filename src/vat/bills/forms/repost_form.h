#pragma once
// `repost` "Repost Invoice": the date range, "Adjust R/off In VAT", "Multi Tax
// Billing", and the two ways of finding the parties: "Self Billing" (the
// bills' own codes) enables "Repost"; "Client Side Billing" runs the party
// check and enables it only when every bill of the range matched, else lists
// the bills in `unmatch`. "Repost" runs the repost (vat/bills/repost.h) on the
// dates in the boxes; a refused repost names its first problem and lists the
// bills.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/bills/repost.h"

namespace Ui {
class repost;
}

namespace vemo::vat {

class repost_form : public platform::form {
  Q_OBJECT

 public:
  repost_form(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~repost_form() override;

  Ui::repost& ui() { return *ui_; }
  int pochoice() const { return pochoice_; }
  void self_billing();
  void client_side();
  void run_repost();

 private:
  void list_unmatched(const std::vector<unmatched_bill>& bills);

  table::session& s_;
  std::unique_ptr<Ui::repost> ui_;
  int pochoice_ = 1;
};

}  // namespace vemo::vat
