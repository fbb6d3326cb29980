/*
 * Turns a period and an optional party into one of the mill's lists and sends it to a preview, a
 * PDF or a workbook. The member given at construction fixes the caption, heading, list and layout,
 * so one dialog class serves them all. The date boxes, the party choice and `pcode_` are read
 * together by `request()`, from which the list cursor is built. Both date checks must pass before
 * a run builds anything.
 */
#include "trades/mill/forms/mill_list.h"

#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/field_entry.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "trades/mill/forms/masters.h"
#include "ui_mill_list.h"

namespace vemo::trades::mill {

mill_list::mill_list(platform::program& prog, table::session& s, member m,
                     output::report_outputs out, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::mill_list>()),
      s_(s),
      m_(m),
      out_(std::move(out)) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  setWindowTitle(member_of(m).caption);
  u.heading->setText(member_of(m).heading);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const runtime::year_vars& y = ctx().year;
  output::show_date(u.from, y.org_fdt);
  output::show_date(u.to, output::today_within(y.org_end));
  u.all->setChecked(true);
  field(u.from,
        {.valid = [this](Qt::Key k) { return from_left(k); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key k) { return to_left(k); }, .skip_valid_on_escape = true});
  on_click(u.all, [this] { all_parties(); });
  on_click(u.selective, [this] { selective(); });
  on_click(u.preview, [this] { run('P'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.excel, [this] { run('X'); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

mill_list::~mill_list() = default;

bool mill_list::from_left(Qt::Key) {
  const auto d = output::typed_date(ui_->from);
  // No value means the text is not a date, and the cursor simply stays; an empty date is a value
  // of its own and gets the alert below.
  if (!d) return false;
  const runtime::year_vars& y = ctx().year;
  if (d->empty()) {
    msg().alert("Enter Starting Date", "");
    return false;
  }
  // Both ends are inclusive: the first and the last day of the open year pass.
  if (*d < y.org_fdt || y.org_end < *d) {
    msg().alert("Invalid Date Range", "");
    return false;
  }
  return true;
}

bool mill_list::to_left(Qt::Key) {
  const auto d = output::typed_date(ui_->to);
  if (!d) return false;
  const runtime::year_vars& y = ctx().year;
  if (d->empty()) {
    msg().alert("Enter End Date", "");
    return false;
  }
  const auto from = output::typed_date(ui_->from);
  // Equal dates pass and give a one-day period. An unreadable or empty start is left to its own
  // check. As `from_left()` does not compare the two dates, a start later moved past the end is
  // caught when `run()` repeats this check.
  if (*d < y.org_fdt || y.org_end < *d || (from && !from->empty() && *d < *from)) {
    msg().alert("Invalid Date Range", "");
    return false;
  }
  return true;
}

void mill_list::all_parties() { pcode_.clear(); }

void mill_list::selective() {
  table::area& job = data::open(s_, "job_mst");
  data::set_order(job, "jobcode");
  // Leaving the list without a choice keeps the party taken before. If there was none, the request
  // carries an empty code, the same as for "All Party".
  if (auto r = pick_party(*this, job)) {
    job.go(*r);
    pcode_ = job.text("job_code", table::trimmed::right);
  }
}

// The button decides, not `pcode_` alone, so a leftover code has no effect under "All Party".
// Unreadable dates become empty ones, which a run does not meet because it checks first.
list_request mill_list::request() const {
  return {output::typed_date(ui_->from).value_or(base::date()),
          output::typed_date(ui_->to).value_or(base::date()),
          ui_->selective->isChecked() ? pcode_ : std::string()};
}

void mill_list::run(char mode) {
  // A click on a button leaves no field by a key: the dates are checked here.
  if (!from_left(no_key) || !to_left(no_key)) return;
  const list_member& w = member_of(m_);
  table::area& list = build_list(s_, m_, request());
  // The workbook is written straight from the cursor, so this branch comes before the layout
  // lookup and works without a layout file.
  if (mode == 'X') {
    const std::string file = base::to_host(list_workbook(m_)).string();
    // Creates the folder if needed; an existing one is no error. It must be there before the file
    // is written.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    platform::write_cursor_xlsx(list, file);
    list.go_top();
    if (out_.show) out_.show(file);
    return;
  }
  const auto path = platform::find_layout(platform::layout_folder(), w.name);
  if (!path)
    throw base::failure(std::string("The report layout ") + w.name +
                        " is not in the layouts folder");
  platform::report_input in;
  list.go_top();
  in.cursor = &list;
  const list_request q = request();
  in.variables = {{"ORG_NAME", table::value(base::alltrim(ctx().company.org_name))},
                  {"HEADING", table::value(std::string(w.heading))},
                  {"FDT", table::value(q.from)},
                  {"TDT", table::value(q.to)}};
  const platform::report_document doc =
      platform::run_report(platform::report_layout::load(*path), in);
  // Puts the cursor back on its first row after the report has run over it.
  list.go_top();
  if (mode == 'D') {
    const std::string file = base::to_host(list_pdf(m_)).string();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The file has to be written before it is shown. An output that was not supplied is passed
    // over.
    if (out_.pdf) out_.pdf(doc, file);
    if (out_.show) out_.show(file);
    return;
  }
  if (out_.preview) out_.preview(doc, w.heading);
}

}  // namespace vemo::trades::mill
