#pragma once
// The VAT billing menu `vatbill` ("VAT FORM BILLING MODULE"): one modal panel of
// buttons, laid out as data. Its opening rules hide the TIN-only buttons, the
// "Pcs Wise Stock" button and the repost button, and rename the retail button.
// "C. Counter Sale" opens the counter memo form on the counter chosen from a
// pop-up when `counters` of printset is "Y", else the VAT cash bill; every other
// button prepares its document context and line cursor (vat/menu/steps.h) and
// opens its form by name, and is disabled until that form is built.
// "Z. Exit" (and Esc) closes the menu.
#include <memory>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/menu/steps.h"

namespace Ui {
class vatbill;
}

namespace vemo::vat {

class vatbill : public platform::form {
  Q_OBJECT

 public:
  vatbill(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatbill() override;

  Ui::vatbill& ui() const { return *ui_; }
  const menu_face& face() const { return face_; }

  // The counter-sale button: with counters on, the pop-up "Counter-I " /
  // "Counter-II " (Esc: nothing), then the counter form on the chosen counter's
  // last memo; otherwise the VAT cash bill (kind "C").
  void counter_sale();
  // The counter form on counter `kind` ("A" or "B").
  void open_counter(const std::string& kind);
  // A bill button: kind V, R, C, S or E, the series asked when series are on,
  // then `billing` on the last bill of the kind and series.
  void bill(const std::string& kind);
  // A sale-return button: kind S or L, then `billingr` on its last return.
  void sale_return(const std::string& kind);

 private:
  table::session& s_;
  std::unique_ptr<Ui::vatbill> ui_;
  menu_face face_;
};

}  // namespace vemo::vat
