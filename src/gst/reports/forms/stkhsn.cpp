/*
 * Takes a period within the financial year, fills the cursor stk with stkhsn(), and shows it on
 * screen or writes it to a workbook or PDF. The constructor opens the source tables and makes stk
 * before any run. The three buttons share run(), which repeats both date checks, since a click may
 * come without a box having been left.
 */
#include "gst/reports/forms/stkhsn.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/reports/forms/report_dates.h"
#include "gst/reports/stkhsn.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "runtime/wait.h"
#include "ui_stkhsn.h"

namespace vemo::gst {

using table::value;

stkhsn_form::stkhsn_form(platform::program& prog, table::session& s, report_outputs out,
                         QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::stkhsn>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  data::open_all(s_, {"items", "billdata", "srdata", "purdata", "prdata"});
  // Follows close_all(), which would otherwise close the new cursor with the rest.
  create_stk(s_);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // The period starts out as the year so far: from the first day of the financial year to the day
  // today_within() gives for its end.
  show_date(u.from, ctx().year.org_fdt);
  show_date(u.to, today_within(ctx().year.org_end));
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  on_click(u.screen, [this] { run('S'); });
  on_click(u.excel, [this] { run('E'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
}

stkhsn_form::~stkhsn_form() = default;

bool stkhsn_form::from_left() {
  const auto d = typed_date(ui_->from);
  const auto& y = ctx().year;
  // The first rule that fails sets the text, so one message appears at most. A year without an end
  // date has no upper limit.
  const char* refusal = nullptr;
  if (!d || d->empty())
    refusal = "Enter Date ";
  else if (*d < y.org_fdt || (!y.org_end.empty() && y.org_end < *d))
    refusal = "Date is Out of Financial Year";
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool stkhsn_form::to_left() {
  const auto d = typed_date(ui_->to);
  const auto f = typed_date(ui_->from);
  const auto& y = ctx().year;
  const char* refusal = nullptr;
  if (!d || d->empty())
    refusal = "Enter Ending Date";
  else if (!y.org_end.empty() && y.org_end < *d)
    refusal = "Date is Out of Financial Year";
  else if (f && *d < *f)
    refusal = "Invalid Date Range ";
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

void stkhsn_form::run(char psf) {
  if (!from_left() || !to_left()) return;
  const base::date from = *typed_date(ui_->from), to = *typed_date(ui_->to);
  // Declared outside the block because the cursor is still needed after the wait message has
  // ended.
  table::area* stk = nullptr;
  {
    // The scope ends with this block, even on an exception, so the message does not stay up while
    // the report is shown or written.
    runtime::wait_scope wait(msg(), "Please Wait ........");
    stk = &stkhsn(s_, from, to);
  }
  // Called for the PDF and the preview alone, so a missing layout does not stop the workbook.
  auto report = [&] {
    const auto file = platform::find_layout(platform::layout_folder(), "stkhsn");
    if (!file) throw base::failure("Layout stkhsn not found");
    platform::report_input in;
    stk->go_top();
    in.cursor = stk;
    in.variables = {{"DT1", value(from)},
                    {"DT2", value(to)},
                    {"ORG_NAME", value(base::alltrim(ctx().company.org_name))}};
    return platform::run_report(platform::report_layout::load(*file), in);
  };
  auto xls_file = [](const char* name) {
    const auto path = base::to_host(std::string("\\xlsfile\\") + name);
    std::filesystem::create_directories(path.parent_path());
    return path.string();
  };
  if (psf == 'E') {
    const std::string file = xls_file("stkhsn.xlsx");
    stk->go_top();
    platform::write_cursor_xlsx(*stk, file, "stkhsn");
    if (out_.show) out_.show(file);
  } else if (psf == 'D') {
    const std::string file = xls_file("stkhsn.pdf");
    if (out_.pdf) out_.pdf(report(), file);
    if (out_.show) out_.show(file);
  } else if (out_.preview) {
    out_.preview(report(), "HSN Wise Sale-Purchase Value");
  }
  // Leaves the cursor on its first row after whichever output has read through it.
  stk->go_top();
}

}  // namespace vemo::gst
