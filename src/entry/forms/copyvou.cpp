/*
 * Copies the voucher held by a voucher entry form to a typed date and stays open for the next
 * copy. The constructor settles the type once and checks whether copying is allowed. Leaving the
 * date field runs date_left, which alone enables Save, and write then makes the copy, shows it in
 * the entry form and empties the fields.
 */
#include "entry/forms/copyvou.h"

#include <QGridLayout>

#include "base/text.h"
#include "entry/copyvou.h"
#include "entry/forms/voucher.h"
#include "platform/forms/date_box.h"

namespace vemo::entry {
namespace {

// Indexed by dow() - 1, so a dow() of 1 is Sunday and 7 is Saturday.
const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

}  // namespace

copyvou::copyvou(platform::program& prog, table::session& s, voucher& from, QWidget* parent)
    : form(prog, parent), s_(s), from_(from) {
  setModal(true);
  setWindowTitle("Copy Voucher");
  auto* lay = new QGridLayout(this);
  date = new QLineEdit(this);
  platform::make_date_box(date);
  type = new QLabel(this);
  num = new QLabel("0", this);
  weekday = new QLabel(this);
  save = new QPushButton("&Save", this);
  exit = new QPushButton("E&xit", this);
  lay->addWidget(new QLabel("New Date", this), 0, 0);
  lay->addWidget(date, 0, 1);
  lay->addWidget(weekday, 0, 2);
  lay->addWidget(new QLabel("Type", this), 1, 0);
  lay->addWidget(type, 1, 1);
  lay->addWidget(new QLabel("Num", this), 2, 0);
  lay->addWidget(num, 2, 1);
  lay->addWidget(save, 3, 0);
  lay->addWidget(exit, 3, 2);
  save->setEnabled(false);
  set_cancel(exit);
  on_click(exit, [this] { reject(); });
  on_click(save, [this] { write(); });

  voucher_entry& e = from_.entry();
  // In view mode the type is that of the voucher on display; otherwise it is the one-character
  // type of the lines being entered.
  const std::string shown =
      e.current_mode() == mode::view ? e.shown().type : std::string(1, e.lines().typ);
  type_ = copy_type(shown);
  type->setText(QString::fromStdString(type_));
  if (const std::string why = copy_refusal(shown, e.lines()); !why.empty()) {
    msg().alert(why, "");
    usable_ = false;
  }
  field(date, {.valid = [this](Qt::Key) { return date_left(); },
               .when =
                   [this] {
                     // Entering the date withdraws Save, so a changed date has to pass date_left
                     // before it can be written.
                     save->setEnabled(false);
                     return true;
                   },
               .skip_valid_on_escape = true});
}

bool copyvou::date_left() {
  const auto d = platform::typed_date(date);
  // Both ends of the year are accepted; an unreadable date gets the same message as one outside
  // it.
  if (!d || *d < ctx().year.org_fdt || *d > ctx().year.org_end) {
    msg().alert(out_of_year, "");
    return false;
  }
  weekday->setText(weekdays[d->dow() - 1]);
  ledger::postings p(s_, ctx());
  // The number is a proposal for display; write does not pass it to copy_voucher.
  num->setText(QString::number(p.propose(*d)));
  save->setEnabled(true);
  return true;
}

void copyvou::write() {
  const auto d = platform::typed_date(date);
  if (!d) return;
  const save_result r = copy_voucher(s_, ctx(), msg(), type_, from_.entry().lines(), *d);
  // Any other result leaves the date and Save as they are, so the user can try again.
  if (r.what != saved::written) return;
  from_.show_voucher(r.key);
  date->clear();
  weekday->clear();
  num->setText("0");
  save->setEnabled(false);
  date->setFocus();
}

}  // namespace vemo::entry
