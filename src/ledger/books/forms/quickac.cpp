/*
 * Goes from a picked account straight to its ledger. Once shown, the form opens the account list
 * by itself, closes, and opens actdet for the chosen code from the start of the year to the date
 * quick_end() gives. Escape or no record ends it without a ledger.
 */
#include "ledger/books/forms/quickac.h"

#include <QTimer>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/names.h"
#include "ledger/books/quickac.h"
#include "platform/forms/table_text.h"
#include "ui_quickac.h"

namespace vemo::ledger::books {

quickac::quickac(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::quickac>()) {
  ui_->setupUi(this);
  setModal(true);
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  ctx().doc.fdt = ctx().year.org_fdt;
  ctx().doc.tdt = ctx().year.org_tdt;
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  ui_->accode->setFocus();
}

quickac::~quickac() = default;

// A show event can come more than once, so started_ limits the choice to the first. The zero timer
// puts it off until the event loop runs again, after this event is finished.
void quickac::showEvent(QShowEvent* e) {
  form::showEvent(e);
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, [this] { run([this] { choose(); }); });
}

void quickac::choose() {
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, std::string());
  // The list can be left with Esc while actmst still stands on a record, so end of file alone
  // would not reveal a cancelled choice.
  const bool escaped = prog().last_key().key() == Qt::Key_Escape;
  if (escaped || act.eof()) {
    ui_->accode->clear();
    ui_->acname->clear();
    accode_.clear();
  } else {
    accode_ = base::alltrim(act.get("am_code").text());
    ui_->accode->setText(QString::fromStdString(accode_));
    ui_->acname->setText(platform::shown(base::alltrim(act.get("am_name").text()), act));
  }
  // This form is closed before the ledger opens, so the ledger gets the parent as its owner
  // instead of a dialog that is gone from the screen.
  QWidget* over = parentWidget();
  accept();
  if (accode_.empty() || !prog().forms().has(names::actdet)) return;
  const base::date to = quick_end(s_, base::date::today(), ctx().year.org_end);
  prog().forms().open(names::actdet, over, {accode_, ctx().year.org_fdt, to});
}

}  // namespace vemo::ledger::books
