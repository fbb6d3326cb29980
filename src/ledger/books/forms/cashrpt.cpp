/*
 * Takes a period, checks it against the open year and produces the cash in hand report for it. The
 * form puts the dates and the output kind into the shared context, and run_cbrpt reads them from
 * there, so they must be set before it is called. The report is written as a file, then copied
 * into the cursor cb for the viewer and passed on to the output step.
 */
#include "ledger/books/forms/cashrpt.h"

#include "data/open.h"
#include "ledger/books/cashrpt.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_cashrpt.h"

namespace vemo::ledger::books {

namespace {

// Text that is no date becomes a default base::date, so the checks and the run get a value in
// every case.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

table::area& make_cb(table::session& s, int width) {
  table::structure l;
  l.add("narr", 'C', width);
  return s.create_cursor("cb", l);
}

}  // namespace

cashrpt::cashrpt(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::cashrpt>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  table::session& s = sv_.session;
  // Has to come before the opens below, as it would close those tables too.
  s.close_all();
  data::set_order(data::open(s, "actmst"), "act_code");
  data::set_order(data::open(s, "vou_trn"), "acdtn");
  make_cb(s, 150);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  u.to->setText(QString::fromStdString(ctx().year.org_end.dmy()));
  // Escape skips the check, so a refused date does not keep the user from leaving the form.
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run('S'); });
  on_click(u.print, [this] { run('P'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

// Defined here because unique_ptr needs the complete Ui::cashrpt, which the header only declares.
cashrpt::~cashrpt() = default;

bool cashrpt::from_left() {
  const auto refusal = from_refused(typed(ui_->from), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

// The end is checked against the start as well as the year, so a later change of the start can
// make an accepted end fail; run() therefore asks again.
bool cashrpt::to_left() {
  const auto refusal = to_refused(typed(ui_->to), typed(ui_->from), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

// Both checks are repeated because Escape skips them on the fields. The first refusal shows its
// message and stops the run before the context changes.
void cashrpt::run(char psf) {
  if (!from_left() || !to_left()) return;
  auto& c = ctx();
  c.doc.fdt = typed(ui_->from);
  c.doc.tdt = typed(ui_->to);
  c.output.psf = std::string(1, psf);
  run_cbrpt(prog(), sv_, this);
  if (psf == 'S' && prog().forms().has(names::showdet)) {
    sv_.session.select("cb").go_top();
    prog().forms().open(names::showdet, this, 14);
  }
}

void run_cbrpt(platform::program& prog, platform::services& sv, QWidget* caller) {
  const auto& c = prog.ctx();
  // Anything but "P" is treated as "S", so a psf of "F" left by another form gives the screen
  // report.
  const cash_in_hand_options o{c.doc.fdt, c.doc.tdt, c.output.psf == "P" ? "P" : "S"};
  const auto file = cbrpt(sv.session, c, o);
  // cb is made anew at width 120, replacing the layout of 150 the constructor gave it. A reference
  // to the earlier cb must not be kept across this call.
  refill(make_cb(sv.session, 120), file);
  send(prog, sv, file, o.psf == "P" ? 'P' : 'S', caller);
}

}  // namespace vemo::ledger::books
