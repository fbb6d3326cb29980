/*
 * Lets the user pick a closing date, then writes or removes the closing of the books through
 * close_books and reopen_books. Leaving the date box runs day_left, which enables both buttons
 * once the date lies inside the year. Proceed checks the date again before using it, while remove
 * passes no date at all. A base::failure from either call ends as an alert and leaves the form
 * open.
 */
#include "ledger/finals/forms/bclosed.h"

#include "base/failure.h"
#include "ledger/finals/bclosed.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_bclosed.h"

namespace vemo::ledger::finals {

namespace {

base::date date_in(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

bclosed::bclosed(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::bclosed>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.day->setValidator(new platform::field_entry(platform::field_kind::date, u.day));
  u.day->setText(QString::fromStdString(ctx().year.org_end.dmy()));
  field(u.day, {.valid = [this](Qt::Key k) { return day_left(k); }, .skip_valid_on_escape = true});
  u.proceed->setEnabled(false);
  u.remove->setEnabled(false);
  on_click(u.proceed, [this] { proceed(); });
  on_click(u.remove, [this] { remove(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.day->setFocus();
}

bclosed::~bclosed() = default;

// The first and last days of the year are both accepted; text that is no date arrives as an empty
// date and is refused. Escape passes without enabling the buttons.
bool bclosed::day_left(Qt::Key left_by) {
  if (left_by == Qt::Key_Escape) return true;
  const base::date d = date_in(ui_->day);
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) {
    msg().alert(out_of_year, "");
    return false;
  }
  ui_->proceed->setEnabled(true);
  ui_->remove->setEnabled(true);
  return true;
}

void bclosed::proceed() {
  // The buttons stay enabled after the first good date, so a later bad edit is caught here.
  if (!day_left(Qt::Key_Tab)) return;
  try {
    const closing_outcome o = close_books(sv_.session, ctx(), date_in(ui_->day));
    if (!o.stopped.empty()) {
      msg().alert(o.stopped, "");
      return;
    }
    for (const std::string& w : o.warnings) msg().alert(w, "");
    msg().notice(closed_done);
  } catch (const base::failure& e) {
    msg().alert(e.what(), "");
  }
}

void bclosed::remove() {
  msg().notice(deleting);
  try {
    reopen_books(sv_.session, ctx());
    msg().notice(deleted_done);
  } catch (const base::failure& e) {
    msg().alert(e.what(), "");
  }
}

}  // namespace vemo::ledger::finals
