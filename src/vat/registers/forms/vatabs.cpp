/*
 * Runs a modal dialog that takes two dates and produces the abstract for them, on screen or
 * printer. The constructor fills both fields from the financial year in the context, then binds a
 * check to each field and a run to each output button. A run reads the fields afresh into a
 * request, copies it into the shared context, has the report file written and then shows it.
 */
#include "vat/registers/forms/vatabs.h"

#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "ui_vatabs.h"
#include "vat/registers/forms/report_show.h"

namespace vemo::vat::registers {

namespace {

// Text that yields no date becomes an empty date, which both field checks refuse.
base::date typed(const QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

vatabs::vatabs(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vatabs>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(u.from, ctx().year.org_fdt);
  output::show_date(u.to, ctx().year.org_end);
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

vatabs::~vatabs() = default;

bool vatabs::refuse(const char* message) {
  msg().box(message, {}, runtime::buttons::ok);
  return false;
}

bool vatabs::from_left() {
  const base::date d = typed(ui_->from);
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) return refuse("Date out of Financial Year");
  return true;
}

// The year limits are tested before the order of the dates. From equal to To passes, so a one-day
// period is accepted.
bool vatabs::to_left() {
  const base::date d = typed(ui_->to);
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) return refuse("Date out of Financial Year");
  if (d < typed(ui_->from)) return refuse("Invalid Date Range");
  return true;
}

abstract_request vatabs::request(int psf) const { return {typed(ui_->from), typed(ui_->to), psf}; }

std::string vatabs::run(int psf) {
  const abstract_request q = request(psf);
  auto& c = ctx();
  // The context gets the period and output number before vatabs1 is called with it, and still
  // holds them after the run.
  c.doc.fdt = q.fdt;
  c.doc.tdt = q.tdt;
  c.output.psf = std::to_string(psf);
  const std::string file = vatabs1(s_, c, q);
  show_report(prog(), s_, file, psf, {140, false, 1}, this);
  return file;
}

}  // namespace vemo::vat::registers
