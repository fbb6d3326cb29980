/*
 * Runs the repost dialog: checks the date range, notes how the parties are to be found and hands
 * both to `repost`. Two flags on the buttons keep the order of steps: a valid end date enables
 * "Self Billing", and "Repost" opens only after one of the two billing ways has been taken.
 * `pochoice_` carries that choice from the button to `run_repost`. The bills that the party check
 * or a refused repost reports go through `list_unmatched`.
 */
#include "vat/bills/forms/repost_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/settings.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_repost.h"
#include "vat/names.h"

namespace vemo::vat {

namespace {

// Text that is no date becomes the empty date, which `in_year` then refuses.
base::date date_in(const QLineEdit* e) {
  return platform::typed_date(e).value_or(base::date());
}

}  // namespace

repost_form::repost_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::repost>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.adjro->setValidator(new platform::field_entry(platform::field_kind::upper, u.adjro));
  u.adjro->setText("N");
  u.multi->setChecked(data::setting(s_, "printset", "mul_tax") == "Y");
  // Both stay off until the end date has passed its check, so a repost can't start on an unchecked
  // range.
  u.self->setEnabled(false);
  u.btnrepost->setEnabled(false);

  // Both ends of the year count as inside: with a year from 1 April to 31 March, either of those
  // days passes. The empty date is tested first and fails.
  auto in_year = [this](const QLineEdit* e) {
    const base::date d = date_in(e);
    return !d.empty() && !(d < ctx().year.org_fdt) && !(ctx().year.org_end < d);
  };
  field(u.from, {.valid =
                     [this, in_year, &u](Qt::Key) {
                       if (in_year(u.from)) return true;
                       msg().alert("Date is Out of Financial Year ");
                       return false;
                     },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this, in_year, &u](Qt::Key) {
                     if (!in_year(u.to)) {
                       msg().alert("Date is Out of Financial ");
                       return false;
                     }
                     if (date_in(u.to) < date_in(u.from)) {
                       msg().alert("Invalid Date Range ");
                       return false;
                     }
                     u.self->setEnabled(true);
                     // A range just entered needs a new choice of billing way, so an earlier pass
                     // of the party check doesn't carry over to it.
                     u.btnrepost->setEnabled(false);
                     return true;
                   },
               .skip_valid_on_escape = true});
  field(u.adjro, {.valid =
                      [this, &u](Qt::Key) {
                        const QString v = u.adjro->text().trimmed().toUpper();
                        if (v == "Y" || v == "N") return true;
                        msg().alert("Y or N");
                        return false;
                      },
                  .skip_valid_on_escape = true});
  on_click(u.self, [this] { self_billing(); });
  on_click(u.client, [this] { client_side(); });
  on_click(u.btnrepost, [this] { run_repost(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

repost_form::~repost_form() = default;

// Needs no party check, because the bills keep their own codes; "Repost" opens at once.
void repost_form::self_billing() {
  pochoice_ = 1;
  ui_->btnrepost->setEnabled(true);
}

void repost_form::list_unmatched(const std::vector<unmatched_bill>& bills) {
  // The cursor is filled before the form opens, since the form reads its rows while it is being
  // built. Where no such form is registered, the cursor is still filled.
  unmatch_cursor(s_, bills);
  if (prog().forms().has(names::unmatch)) prog().forms().open(names::unmatch, this);
}

void repost_form::client_side() {
  auto& u = *ui_;
  pochoice_ = 2;
  // Off before the check, so that unmatched bills, or an exception on the way, leave "Repost"
  // closed.
  u.btnrepost->setEnabled(false);
  const auto bills = repost_check(s_, date_in(u.from), date_in(u.to));
  if (!bills.empty()) {
    msg().alert(repost_mismatch, repost_correct);
    list_unmatched(bills);
    return;
  }
  u.btnrepost->setEnabled(true);
}

void repost_form::run_repost() {
  auto& u = *ui_;
  // Everything is read from the boxes at the click, so later edits of the ticks and dates count.
  repost_options o;
  o.from = date_in(u.from);
  o.to = date_in(u.to);
  o.ro_in_vat = u.adjro->text().trimmed().toUpper() == "Y";
  o.multi_tax = u.multi->isChecked();
  o.client_side = pochoice_ == 2;
  try {
    repost(s_, ctx(), o, [this](std::string_view m) { msg().wait(m); });
  } catch (const repost_refused& e) {
    // The wait message is taken down on each way out: here before the alert, below before the
    // exception goes on, and after a normal end.
    msg().wait_done();
    msg().alert(e.what(), e.second);
    list_unmatched(e.bills);
    return;
  } catch (...) {
    msg().wait_done();
    throw;
  }
  msg().wait_done();
}

}  // namespace vemo::vat
