// gstdnote's Print and the note tools: the HSN check, the stickers, the HSN
// summary, the voucher print and the QR picture, each opened by name on the note
// shown with the kind, the number box and the IRN box.
#include <QLineEdit>
#include <QPushButton>

#include "data/schema/schema.h"
#include "gst/names.h"
#include "gst/notes/forms/gstdnote.h"
#include "ui_gstdnote.h"

namespace vemo::gst::notes {

debit_shown gstdnote::shown() const {
  return {note_.kind, ui_->num->text().trimmed().toStdString(), typed(ui_->irn)};
}

void gstdnote::tool_actions() {
  auto& u = *ui_;
  on_click(u.btnprint, [this] { print_note(); });
  for (const auto& [b, n] : {std::pair{static_cast<QAbstractButton*>(u.chkhsn), names::debhsn},
                             std::pair{static_cast<QAbstractButton*>(u.btnbarcode), names::debbar},
                             std::pair{static_cast<QAbstractButton*>(u.hsnsum), names::pdebsum},
                             std::pair{static_cast<QAbstractButton*>(u.prnvou), names::debvou},
                             std::pair{static_cast<QAbstractButton*>(u.qrcode), names::debqr}}) {
    const auto to = n;
    b->setEnabled(prog().forms().has(to));
    on_click(b, [this, to] {
      if (!prog().forms().has(to)) return;
      prog().forms().open(to, this, shown());
      s_.select("prmst");
    });
  }
}

void gstdnote::print_note() {
  if (note_.addmod != 0 || !found_ || !prog().forms().has(names::debprn)) return;
  s_.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  const long num = ctx().doc.num;
  prog().forms().open(names::debprn, this);
  init(num);
}

}  // namespace vemo::gst::notes
