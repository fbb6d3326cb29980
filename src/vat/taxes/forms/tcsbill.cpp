/*
 * Takes an amount and a net or without-tax choice, has tcsbill() build the rows and previews them.
 * Building the form closes every table open in the session and then opens the two named here, so
 * it must not be built while another screen still relies on its own open tables.
 */
#include "vat/taxes/forms/tcsbill.h"

#include "data/open.h"
#include "output/forms/report_road.h"
#include "platform/forms/field_entry.h"
#include "ui_tcsbill.h"
#include "vat/taxes/tcsbill.h"

namespace vemo::vat::taxes {

tcsbill_form::tcsbill_form(platform::program& prog, table::session& s, output::report_outputs out,
                           QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::tcsbill>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"billmst", "actmst"});
  u.amount->setValidator(new platform::field_entry(platform::field_kind::number, u.amount));
  u.amount->setText("5000000.00");
  u.net->setChecked(true);
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

tcsbill_form::~tcsbill_form() = default;

void tcsbill_form::run() {
  const base::decimal amount = base::decimal::val(ui_->amount->text().trimmed().toStdString());
  if (amount.is_zero()) {
    msg().box("Enter Amount", "", runtime::buttons::ok);
    ui_->amount->setFocus();
    return;
  }
  // The same amount goes to the selection and to the layout as FNDAMT, so the two cannot differ.
  table::area& c = tcsbill(s_, {amount, ui_->net->isChecked()});
  output::send_report(output::report_to::preview, c, ctx(), out_,
                      {"tcssale", "tcssale.pdf", "tcssale.xls", windowTitle().toStdString(),
                       "tcssale"},
                      {{"FNDAMT", table::value(amount)}});
}

}  // namespace vemo::vat::taxes
