/*
 * Runs the month-wise, minimum-level and item-wise lists from option forms with a single print
 * action. The output comes from radio buttons read at print time, and the group code from the
 * shared report variables, through chosen() and group_of(). Date checks here mostly inform:
 * print() does not repeat them, and a box without a readable date goes to the list as a blank
 * date. One class, itmpf1_form, serves two lists, told apart by a flag fixed at construction.
 */
#include "stock/lists/forms/level_forms.h"

#include <QEvent>

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "stock/lists/forms/group_forms.h"
#include "stock/lists/forms/list_part.h"
#include "stock/lists/item_amounts.h"
#include "stock/lists/level_lists.h"
#include "ui_itmpf1.h"
#include "ui_minstk.h"
#include "ui_stkmon.h"

namespace vemo::stock::lists {

namespace {

void date_box(QLineEdit* e, base::date d) {
  e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(e, d);
}

// Preview is the fallback when neither button is checked, which is why the out1 button is never
// passed in.
report_to chosen(QRadioButton* pdf, QRadioButton* excel) {
  return pdf->isChecked() ? report_to::pdf
         : excel->isChecked() ? report_to::workbook
                              : report_to::preview;
}


// The radio button decides, not the stored code: with "All" checked the result is empty whatever
// grpcd holds.
std::string group_of(platform::form& f, QRadioButton* selective) {
  return selective->isChecked() ? f.ctx().report.grpcd : std::string();
}

}  // namespace

// --- stkmon ----------------------------------------------------------------

stkmon_form::stkmon_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkmon>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"grp_mst", "items", "mr_trn"});
  blank_report_vars(ctx());
  u.grp1->setChecked(true);
  u.out1->setChecked(true);
  // "All" is checked at the start, so there is no group name to show. selective() brings the label
  // back and the grp1 handler hides it again.
  u.grpname->hide();
  on_click(u.grp2, [this] { selective(); });
  on_click(u.grp1, [this] {
    all_groups(*this, ui_->grpname);
    ui_->grpname->hide();
  });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stkmon_form::~stkmon_form() = default;

void stkmon_form::selective() {
  pick_group(*this, s_, ui_->grp1, ui_->grpname);
  // Read after pick_group returns, because that call is given the "All" button too; the label
  // shows only if "Selective" is still checked by then.
  ui_->grpname->setVisible(ui_->grp2->isChecked());
}

void stkmon_form::print() {
  auto& u = *ui_;
  // A pointer, so that the list found inside the block can still be used once the wait message has
  // ended.
  table::area* list = nullptr;
  {
    runtime::wait_scope wait(msg(), "ITEM ");
    list = &stkmon(s_, group_of(*this, u.grp2));
  }
  send_list(*this, chosen(u.out2, u.out3), *list, out_,
            {"stkmon", "stkmon.pdf", "Stkmon.xls", "Month Wise Item wise Amount", "stkmon"});
}

// --- minstk ----------------------------------------------------------------

minstk_form::minstk_form(platform::program& prog, table::session& s, output::report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::minstk>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"mr_trn", "items", "grp_mst"});
  blank_report_vars(ctx());
  date_box(u.ason, output::today_within(ctx().year.org_end));
  u.grp1->setChecked(true);
  u.out1->setChecked(true);
  // The check hangs on entering the box, not on leaving it, and returns true whatever the date, so
  // entry is never refused.
  field(u.ason, {.when =
                     [this] {
                       date_entered();
                       return true;
                     }});
  on_click(u.grp2, [this] { selective(); });
  on_click(u.grp1, [this] { all_groups(*this, ui_->grpname); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

minstk_form::~minstk_form() = default;

// An unreadable or empty date passes without a message. The result of in_year is dropped because
// the date is kept either way.
void minstk_form::date_entered() {
  const auto d = output::typed_date(ui_->ason);
  if (d && !d->empty()) in_year(*this, *d);
}

void minstk_form::selective() { pick_group(*this, s_, ui_->grp1, ui_->grpname); }

void minstk_form::print() {
  auto& u = *ui_;
  const auto d = output::typed_date(u.ason);
  // An unreadable date becomes base::date(), the same blank value the form started with, and the
  // list still runs.
  ctx().report.dt1 = d ? *d : base::date();
  table::area& list = minstk(s_, ctx().report.dt1, group_of(*this, u.grp2));
  send_list(*this, chosen(u.out2, u.out3), list, out_,
            {"minstk", "minstk.pdf", "minstk.xls", "Minium Level Item List", "minstk"});
}

// --- itmpf1 and pcsstk -----------------------------------------------------

itmpf1_form::itmpf1_form(platform::program& prog, table::session& s, output::report_outputs out,
                         bool pieces, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      pieces_(pieces),
      ui_(std::make_unique<Ui::itmpf1>()) {
  ui_->setupUi(this);
  setModal(true);
  // The layout is shared by both lists, so the title has to be replaced in code for the
  // pieces-wise one.
  if (pieces_) setWindowTitle("Item Wise  PCS Wise Stock");
  auto& u = *ui_;
  s_.close_all();
  // Both modes open this same set, whichever list will be run.
  for (const char* t : {"actmst", "printset", "billmst", "srmst", "billdata", "items", "srdata",
                        "prdata", "mr_trn", "invsetup", "grp_mst", "purdata"})
    data::open_if_exists(s_, t);
  blank_report_vars(ctx());
  date_box(u.from, ctx().year.org_fdt);
  date_box(u.to, output::today_within(ctx().year.org_end));
  u.grp1->setChecked(true);
  u.out1->setChecked(true);
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective(); });
  on_click(u.grp1, [this] { all_groups(*this, ui_->grpname); });
  on_click(u.print, [this] { print(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmpf1_form::~itmpf1_form() = default;

// Returns true in every case, so an out-of-year from date can be left standing and print() will
// use it.
bool itmpf1_form::from_left() {
  const auto d = output::typed_date(ui_->from);
  if (d && !d->empty()) in_year(*this, *d);
  return true;
}

// Refuses one case only: a to date inside the year but before the from date, such as 30 June
// against 1 July. An empty, unreadable or out-of-year date returns true first, so the order test
// never adds a second message to the year check's.
bool itmpf1_form::to_left() {
  const auto d = output::typed_date(ui_->to);
  if (!d || d->empty()) return true;
  if (!in_year(*this, *d)) return true;
  const auto f = output::typed_date(ui_->from);
  if (f && !f->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void itmpf1_form::selective() { pick_group(*this, s_, ui_->grp1, ui_->grpname); }

void itmpf1_form::print() {
  auto& u = *ui_;
  runtime::report_vars& r = ctx().report;
  const auto f = output::typed_date(u.from), t = output::typed_date(u.to);
  r.dt = f ? *f : base::date();
  r.dt1 = t ? *t : base::date();
  // Built from the report variables just set, so the list and anything reading the context
  // afterwards work from the same period.
  const amounts_request req{r.dt, r.dt1, group_of(*this, u.grp2)};
  table::area& list = pieces_ ? pcsstk(s_, req) : itmpf1(s_, req);
  // Read after the list is built; the choice of output has no effect on its contents.
  const report_to to = chosen(u.out2, u.out3);
  if (pieces_)
    send_list(*this, to, list, out_,
              {"pcsstk", "pcsstk.pdf", "pcsstk.xls", "Item Wise  PCS Wise Stock", "pcsstk"});
  else
    send_list(*this, to, list, out_,
              {"itmpf1", "ITEM_PF1.pdf", "ITEM_PF1.xls", "Item Wise Sale and Purchase Amt",
               "ITEM_PF1"});
}

}  // namespace vemo::stock::lists
