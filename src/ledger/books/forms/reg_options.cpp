/*
 * Collects the period and choices for a sale or purchase register and opens the register program
 * with them. One class serves both: kind decides the captions and which program runs. The same two
 * date checks serve the fields as they are left and the run itself, and the program opens only
 * when both pass.
 */
#include "ledger/books/forms/reg_options.h"

#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_reg_options.h"

namespace vemo::ledger::books {

namespace {

constexpr const char* out_of_year = "Date is Out of Financial Year";

base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
// Both end days count as inside the year.
bool outside(const base::date& d, const runtime::year_vars& y) {
  return d < y.org_fdt || y.org_end < d;
}

}  // namespace

std::optional<std::string> from_date_refused(const base::date& from, const runtime::year_vars& y) {
  if (from.empty()) return "Enter Starting Date";
  if (outside(from, y)) return out_of_year;
  return std::nullopt;
}

// The checks go from empty to outside the year to reversed, so the comparison with the starting
// date only meets a usable ending date. Equal dates pass, which allows a register of a single day.
std::optional<std::string> to_date_refused(const base::date& from, const base::date& to,
                                           const runtime::year_vars& y) {
  if (to.empty()) return "Enter Ending Date";
  if (outside(to, y)) return out_of_year;
  if (to < from) return "Ending Date Must be Greater then or equal to Starting Date";
  return std::nullopt;
}

reg_options::reg_options(platform::program& prog, kind k, QWidget* parent)
    : form(prog, parent), k_(k), ui_(std::make_unique<Ui::reg_options>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  // Only the sale captions are set here; a purchase form keeps the texts of its ui layout.
  if (k_ == kind::sale) {
    setWindowTitle("Sale Register");
    u.heading->setText("Sale Register");
    u.vat->setText("VAT-SALE");
    u.other->setText("OTHER SALE");
  }
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  u.to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run_register(1); });
  on_click(u.print, [this] { run_register(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  // The buttons stay disabled while the program is not registered, which is why run_register opens
  // it without asking again.
  const auto program = k_ == kind::sale ? names::sbrep : names::pbrep;
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(u.screen), static_cast<QAbstractButton*>(u.print)})
    b->setEnabled(prog.forms().has(program));
  u.from->setFocus();
}

reg_options::~reg_options() = default;

bool reg_options::from_left() {
  const auto refusal = from_date_refused(typed(ui_->from), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

bool reg_options::to_left() {
  const auto refusal = to_date_refused(typed(ui_->from), typed(ui_->to), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

names::register_run reg_options::values(int psf) const {
  const auto& u = *ui_;
  names::register_run r;
  r.fdt = typed(u.from);
  r.tdt = typed(u.to);
  r.dlb = u.dealer->isChecked() ? 1 : u.non_dealer->isChecked() ? 2 : 3;
  r.vo = u.other->isChecked() ? 2 : 1;
  r.psf = psf;
  return r;
}

// Both dates are checked again, because Esc leaves a field unchecked and a later change of the
// starting date can put the ending date before it. Focus goes to the first date refused.
void reg_options::run_register(int psf) {
  if (!from_left()) {
    ui_->from->setFocus();
    return;
  }
  if (!to_left()) {
    ui_->to->setFocus();
    return;
  }
  auto& doc = ctx().doc;
  const names::register_run r = values(psf);
  // The period is placed in the shared document variables before the program opens, besides being
  // passed in r.
  doc.fdt = r.fdt;
  doc.tdt = r.tdt;
  prog().forms().open(k_ == kind::sale ? names::sbrep : names::pbrep, this, r);
}

}  // namespace vemo::ledger::books
