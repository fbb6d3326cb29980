/*
 * Collects an account, a period, a rate and a date basis, and has the interest ledger written for
 * them. Output stays off until account_left() has stored an account code in actcd_ and one of the
 * two basis buttons is checked; enable() is called after either changes. run() copies the period
 * and output choice into the shared context, writes the file through printx(), loads it into cb
 * and then shows or prints it.
 */
#include "ledger/books/forms/inttlgr.h"

#include "data/open.h"
#include "ledger/books/forms/account_pick.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_inttlgr.h"

namespace vemo::ledger::books {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

inttlgr::inttlgr(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::inttlgr>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  data::open_all(sv_.session, {"actmst", "vou_trn"});
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.intt->setValidator(new platform::field_entry(platform::field_kind::number, u.intt));
  platform::upper_as_typed(u.acname);
  const auto& y = ctx().year;
  u.from->setText(QString::fromStdString(y.org_fdt.dmy()));
  // The period ends at the earlier of the two dates: with org_tdt at 30 April and org_end at 31
  // March, the field starts at 31 March.
  u.to->setText(QString::fromStdString((y.org_tdt > y.org_end ? y.org_end : y.org_tdt).dmy()));
  u.intt->setText("0.00");
  field(u.acname, {.valid = [this](Qt::Key) { return account_left(); }, .skip_valid_on_escape = true});
  on_click(u.vdate, [this] { enable(); });
  on_click(u.cdate, [this] { enable(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

inttlgr::~inttlgr() = default;

void inttlgr::enable() {
  // Both conditions are tested each time, so the account and the basis may be chosen in either
  // order.
  const bool ready = !actcd_.empty() && (ui_->vdate->isChecked() || ui_->cdate->isChecked());
  ui_->screen->setEnabled(ready);
  ui_->print->setEnabled(ready);
}

bool inttlgr::account_left() {
  // A pick that returns nothing leaves the earlier code in actcd_. Leaving the field is accepted
  // either way; a missing account only keeps the buttons off.
  if (const auto a = pick_account(*this, sv_.session, ui_->acname, ui_->bal)) actcd_ = a->code;
  enable();
  return true;
}

inttlgr_options inttlgr::options() const {
  const auto& u = *ui_;
  inttlgr_options o;
  o.from = typed(u.from);
  o.to = typed(u.to);
  o.rate = base::decimal::val(u.intt->text().trimmed().toStdString());
  // One flag is enough for two buttons: false stands for the voucher date.
  o.cleared = u.cdate->isChecked();
  return o;
}

void inttlgr::run(int psf) {
  if (actcd_.empty()) return;
  auto& c = ctx();
  const inttlgr_options o = options();
  // The context is filled before printx() because it is passed along with the options and has to
  // describe the same period.
  c.doc.fdt = o.from;
  c.doc.tdt = o.to;
  c.output.psf = std::to_string(psf);
  const auto file = printx(sv_.session, c, actcd_, o);
  table::session& s = sv_.session;
  // Frees the alias for create_cursor(), since the cursor of the previous run is still open while
  // the form stays up.
  if (s.used("cb")) s.close("cb");
  table::structure l;
  l.add("narr", 'C', 150);
  refill(s.create_cursor("cb", l), file);
  if (psf == 1) {
    if (prog().forms().has(names::cbdisplay)) prog().forms().open(names::cbdisplay, this);
    return;
  }
  send(prog(), sv_, file, 'P', this);
}

}  // namespace vemo::ledger::books
