#pragma once
// The voucher print dialogs: vouprn on a given voucher (read-only key) and
// vouprn1 (the key may be changed); Print, Pre-View or a PDF of the layout the
// settings choose. The quick print of voucher entry previews the half-page
// layout at once.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ledger/voucher.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace vemo::entry {

class vouprn : public platform::form {
  Q_OBJECT

 public:
  vouprn(platform::program& prog, table::session& s, const ledger::voucher_key& k, bool editable,
         QWidget* parent = nullptr);

  QLineEdit *num, *type, *date, *stock;
  QCheckBox *full_page, *printer_choice, *make_pdf;
  QPushButton *print, *preview, *close;

  // The document of the voucher in the fields, by the layout the settings choose.
  platform::report_document document();

 private:
  ledger::voucher_key key() const;

  table::session& s_;
};

// The quick print: the voucher shown, with its stock rows, in the half-page layout.
platform::report_document quick_document(table::session& s, const runtime::context& ctx,
                                         const ledger::voucher_key& k);

}  // namespace vemo::entry
