/*
 * Takes the date, the list kind and the same-page answer, has trial_dc write the list of debtors
 * or creditors, and sends the result to the screen or the printer. choose stores the kind in o_
 * and unlocks the two output buttons; run fills the rest of o_ from the boxes and copies the date
 * and output mode into the shared context.
 */
#include "ledger/finals/forms/drcr.h"

#include "ledger/finals/zoom_names.h"
#include "output/forms/leaser.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_drcr.h"

namespace vemo::ledger::finals {

namespace {

// An entry that does not read as a date comes back as the empty date.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

drcr::drcr(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::drcr>()) {
  setModal(true);
  ui_->setupUi(this);
  auto& u = *ui_;
  u.ason->setValidator(new platform::field_entry(platform::field_kind::date, u.ason));
  u.same->setValidator(new platform::field_entry(platform::field_kind::upper, u.same));
  u.ason->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  u.same->setText("Y");
  // Zero means that no kind is chosen yet; run returns at once on it.
  o_.dc = 0;
  for (QWidget* w : {static_cast<QWidget*>(u.same), static_cast<QWidget*>(u.screen),
                     static_cast<QWidget*>(u.print)})
    w->setEnabled(false);
  field(u.same, {.valid = [this](Qt::Key) { return same_left(); }, .skip_valid_on_escape = true});
  on_click(u.debtors, [this] { choose(1); });
  on_click(u.creditors, [this] { choose(2); });
  on_click(u.both, [this] { choose(3); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
  u.ason->setFocus();
}

drcr::~drcr() = default;

void drcr::choose(int dc) {
  auto& u = *ui_;
  o_.dc = dc;
  u.screen->setEnabled(true);
  u.print->setEnabled(true);
  // The answer matters to the user only for kind 3, but the text of the disabled box still goes to
  // the list for kinds 1 and 2.
  u.same->setEnabled(dc == 3);
  if (dc == 3)
    u.same->setFocus();
  else
    u.screen->setFocus();
}

bool drcr::same_left() {
  const QString a = ui_->same->text().trimmed().toUpper();
  if (a == "Y" || a == "N") return true;
  msg().box("Y or N", "", runtime::buttons::ok);
  return false;
}

void drcr::run(int psf) {
  // The answer is checked again here because Escape leaves the box without a check.
  if (o_.dc == 0 || !same_left()) return;
  auto& c = ctx();
  o_.psf = psf;
  o_.tdt = c.doc.tdt = typed(ui_->ason);
  o_.nxt = ui_->same->text().trimmed().toUpper().toStdString();
  c.output.psf = std::to_string(psf);
  if (psf == 1) c.doc.fdt = c.year.org_fdt;
  // The guarded pointer is null once the user has closed that display, and the delete then does
  // nothing.
  delete shown_.data();  // its cursor vattmp1 goes with the tables the list closes
  const auto path = trial_dc(sv_.session, c, o_);
  if (psf == 2) {
    output::print_report_file(prog(), path.string(), this);
    return;
  }
  c.output.fnt = 15;
  if (prog().forms().has(names::display)) {
    sv_.session.select("vattmp1");
    shown_ = prog().forms().open(names::display, this);
  }
}

}  // namespace vemo::ledger::finals
