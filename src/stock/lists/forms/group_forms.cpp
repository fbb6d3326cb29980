/*
 * Collects the options for three stock lists, builds the chosen list and sends it out. Each
 * constructor closes the session's tables, opens its own, blanks the shared report variables and
 * fills the boxes with starting dates. The date checks serve twice: as the test on leaving a box
 * and as the gate at the top of run(). Past that gate, run() copies the entries into the context's
 * report variables, builds the list from them and hands the resulting table to send_list.
 */
#include "stock/lists/forms/group_forms.h"

#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/registry.h"
#include "runtime/wait.h"
#include "stock/lists/forms/list_part.h"
#include "stock/lists/group_lists.h"
#include "stock/names.h"
#include "ui_grpmlstk.h"
#include "ui_stkgpit.h"
#include "ui_stkgpit1.h"

namespace vemo::stock::lists {

namespace {

constexpr const char* in_progress = "Please Wait ..... Report in Progress .......... ";

// The edit box is made the validator's parent, so Qt deletes the two together.
void date_box(QLineEdit* e, base::date d) {
  e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  output::show_date(e, d);
}

// Preview falls through to "P", the same letter blank_report_vars starts with. grpmlstk_form does
// not use this mapping and sets letters of its own.
const char* psf_of(report_to to) {
  return to == report_to::pdf ? "D" : to == report_to::workbook ? "X" : "P";
}


}  // namespace

// The variables live in the shared context, so without this a form would start with the dates and
// group left by the previous report. The value 1 for both choices agrees with the first radio
// buttons that stkgpit_form checks when it opens. The forms in level_forms.cpp rely on it too.
void blank_report_vars(runtime::context& ctx) {
  runtime::report_vars& r = ctx.report;
  r.dt = r.dt1 = base::date();
  r.choice1 = r.choice2 = 1;
  r.grpcd.clear();
  r.grpnm.clear();
  ctx.output.psf = "P";
}

// --- stkgpit ---------------------------------------------------------------

stkgpit_form::stkgpit_form(platform::program& prog, table::session& s,
                           output::report_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkgpit>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // Has to come before the opens below, since it closes every table in the session, including
  // those a caller was using.
  s_.close_all();
  data::set_order(data::open(s_, "items"), "item_desc");
  // The order matters beyond this form: grpsetup sets none itself and shows the groups in the
  // order left here.
  data::set_order(data::open(s_, "grp_mst"), "group_name");
  data::open(s_, "mr_trn");
  create_tmpstk(s_, false);
  blank_report_vars(ctx());
  date_box(u.ason, output::today_within(ctx().year.org_end));
  u.grp1->setChecked(true);
  u.val1->setChecked(true);
  // Escape skips the check, so the user can leave the form without first completing a bad date.
  // That is one reason run() checks the date again.
  field(u.ason, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective(); });
  on_click(u.grp1, [this] { all_groups(*this, ui_->grpname); });
  link(u.setup, names::grpsetup);
  on_click(u.preview, [this] { run(report_to::preview); });
  on_click(u.pdf, [this] { run(report_to::pdf); });
  on_click(u.excel, [this] { run(report_to::workbook); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stkgpit_form::~stkgpit_form() = default;

// The && keeps *d from being read when entered_date gives no date. A false result holds the user
// in the box, or stops run().
bool stkgpit_form::date_left() {
  const auto d = entered_date(*this, ui_->ason);
  return d && in_year(*this, *d);
}

void stkgpit_form::selective() { pick_group(*this, s_, ui_->grp1, ui_->grpname); }

void stkgpit_form::run(report_to to) {
  if (!date_left()) return;
  auto& u = *ui_;
  runtime::report_vars& r = ctx().report;
  // The dereference depends on date_left() having just passed.
  r.dt = *output::typed_date(u.ason);
  r.choice1 = u.grp2->isChecked() ? 2 : 1;
  // Turns the checked button into a number from 1 to 4: val3 sits at index 2, so choice2 becomes
  // 3. If none were checked, choice2 would keep its earlier value.
  const QRadioButton* vals[] = {u.val1, u.val2, u.val3, u.val4};
  for (int i = 0; i < 4; ++i)
    if (vals[i]->isChecked()) r.choice2 = i + 1;
  ctx().output.psf = psf_of(to);
  table::area* list = nullptr;
  {
    // The inner block ends the wait message before send_list puts up any output. The list is
    // therefore held by a pointer declared outside it.
    runtime::wait_scope wait(msg(), in_progress);
    // Under "All" an empty string goes in place of the group, even if grpcd still holds a code
    // from an earlier pick.
    list = &stkgpit(s_, {r.dt, r.choice1 == 2 ? r.grpcd : std::string(), r.choice2});
  }
  send_list(*this, to, *list, out_,
            {"tmpstk", "StkGrp.pdf", "StkGrp.xls", "Group Wise Stock", "StkGrp"});
}

// --- stkgpit1 --------------------------------------------------------------

stkgpit1_form::stkgpit1_form(platform::program& prog, table::session& s,
                             output::report_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkgpit1>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::set_order(data::open(s_, "items"), "item_desc");
  data::set_order(data::open(s_, "grp_mst"), "group_name");
  data::open_all(s_, {"mr_trn", "billdata", "srdata"});
  create_tmpstk(s_, true);
  blank_report_vars(ctx());
  date_box(u.from, ctx().year.org_fdt);
  date_box(u.to, output::today_within(ctx().year.org_end));
  u.grp1->setChecked(true);
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective(); });
  on_click(u.grp1, [this] { all_groups(*this, ui_->grpname); });
  on_click(u.preview, [this] { run(report_to::preview); });
  on_click(u.pdf, [this] { run(report_to::pdf); });
  on_click(u.excel, [this] { run(report_to::workbook); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

stkgpit1_form::~stkgpit1_form() = default;

bool stkgpit1_form::from_left() {
  const auto d = entered_date(*this, ui_->from);
  return d && in_year(*this, *d, "Date out of Range");
}

// Tests the order of the dates, not the year. With a from date of 10 June, 9 June is refused and
// 10 June passes, as a one-day period is allowed. If the from box holds no usable date, the
// comparison is skipped.
bool stkgpit1_form::to_left() {
  const auto d = entered_date(*this, ui_->to);
  if (!d) return false;
  const auto f = output::typed_date(ui_->from);
  if (f && !f->empty() && *d < *f) {
    msg().box("Invalid Date Range", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

void stkgpit1_form::selective() { pick_group(*this, s_, ui_->grp1, ui_->grpname); }

void stkgpit1_form::run(report_to to) {
  // The || stops at the first failure, so a bad from date is reported without the to date being
  // checked as well.
  if (!from_left() || !to_left()) return;
  auto& u = *ui_;
  runtime::report_vars& r = ctx().report;
  r.dt = *output::typed_date(u.from);
  r.dt1 = *output::typed_date(u.to);
  r.choice1 = u.grp2->isChecked() ? 2 : 1;
  // This form offers no rate to choose, so the variable is held at 1.
  r.choice2 = 1;
  ctx().output.psf = psf_of(to);
  table::area* list = nullptr;
  {
    // Scoped as in stkgpit_form::run, so the message is gone before the output starts.
    runtime::wait_scope wait(msg(), in_progress);
    list = &stkgpit1(s_, {r.dt, r.dt1, r.choice1 == 2 ? r.grpcd : std::string()});
  }
  send_list(*this, to, *list, out_,
            {"tmpstk1", "SaleGrp.pdf", "SaleGrp.xls", "Group Wise Item Wise Mrp Wise List",
             "SaleGrp"});
}

// --- grpmlstk --------------------------------------------------------------

grpmlstk_form::grpmlstk_form(platform::program& prog, table::session& s,
                             output::report_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::grpmlstk>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"items", "grp_mst", "mr_trn"});
  blank_report_vars(ctx());
  date_box(u.ason, output::today_within(ctx().year.org_end));
  field(u.ason, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  // Leaves items in name order on its first row, the same state itemxcol sets up in its own
  // constructor.
  link(u.colset, names::itemxcol, [this] {
    table::area& it = data::open(s_, "items");
    data::set_order(it, "item_desc");
    it.go_top();
  });
  on_click(u.preview, [this] { run(report_to::preview); });
  on_click(u.pdf, [this] { run(report_to::pdf); });
  on_click(u.excel, [this] { run(report_to::workbook); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

grpmlstk_form::~grpmlstk_form() = default;

bool grpmlstk_form::date_left() {
  const auto d = entered_date(*this, ui_->ason);
  return d && in_year(*this, *d);
}

void grpmlstk_form::run(report_to to) {
  if (!date_left()) return;
  // The as-on date goes into dt1 here, whereas stkgpit_form puts its own into dt; a layout has to
  // read the matching variable.
  ctx().report.dt1 = *output::typed_date(ui_->ason);
  // Gives "D" for pdf, "E" for a workbook and "S" for preview, where psf_of would give "D", "X"
  // and "P".
  ctx().output.psf = to == report_to::pdf ? "D" : to == report_to::workbook ? "E" : "S";
  table::area& list = grpmlstk(s_, ctx().report.dt1);
  send_list(*this, to, list, out_,
            {"grpmlstk", "grpmlstk.pdf", "GRPMLSTK.xls",
             "Group Wise ML Wise Ice Creame Stock Report", "grpmlstk"});
}

}  // namespace vemo::stock::lists
