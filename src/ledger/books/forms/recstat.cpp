/*
 * Runs the reconciliation statement for the account handed over at opening, as on the date in the
 * form. Both buttons go through run(), which checks the date, has rec_stat write a text file, and
 * then either prints that file or loads it into the cursor "cb" for the detail form.
 */
#include "ledger/books/forms/recstat.h"

#include "ledger/books/forms/report_out.h"
#include "ledger/books/recon.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "ui_recstat.h"

namespace vemo::ledger::books {

namespace {

// A date that cannot be read becomes an empty one, so as_on_refused gets to judge it.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

recstat::recstat(platform::program& prog, platform::services& sv, const names::recon_account& a,
                 QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::recstat>()), account_(a) {
  ui_->setupUi(this);
  auto& u = *ui_;
  // Uses actmst only if the session already has it; otherwise the name box is left as it is.
  if (table::area* act = sv_.session.find("actmst"))
    u.acname->setText(platform::shown(a.name, *act));
  u.ason->setValidator(new platform::field_entry(platform::field_kind::date, u.ason));
  u.ason->setText(QString::fromStdString(as_on_default(base::date::today(), ctx().year).dmy()));
  field(u.ason, {.valid = [this](Qt::Key) { return ason_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.ason->setFocus();
}

recstat::~recstat() = default;

bool recstat::ason_left() {
  const auto refusal = as_on_refused(typed(ui_->ason), ctx().year);
  if (!refusal) return true;
  msg().box(*refusal, "", runtime::buttons::ok);
  return false;
}

void recstat::run(int mode) {
  // Checked again here because Esc skips the field's own check.
  if (!ason_left()) return;
  table::session& s = sv_.session;
  const auto file = rec_stat(s, ctx(), mode, typed(ui_->ason), account_.code);
  if (mode == 2) {
    send(prog(), sv_, file, 'P', this);
    return;
  }
  table::structure l;
  l.add("narr", 'C', 96);
  l.add("vdt", 'D', 8);
  l.add("vtyp", 'C', 2);
  l.add("vno", 'N', 6);
  table::area& cb = s.create_cursor("cb", l);
  refill(cb, file);
  if (prog().forms().has(names::showdet)) {
    // The detail form is passed only the font size, so "cb" is made the current area before it
    // opens.
    s.select("cb");
    prog().forms().open(names::showdet, this, 12);
  }
}

}  // namespace vemo::ledger::books
