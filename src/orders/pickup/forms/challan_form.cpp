/*
 * Turns the dialog's fields into the report's choices, has the cursors built and sends one of them
 * to the output the user picks. Both output buttons go through write_report, which runs challan()
 * over whatever chosen() reads at that moment, so item_report then finds a new cb and list_bills a
 * new tmpbi. The agent lives in agtcd_ between select_agent and chosen, and clearing it is the
 * work of the "all agents" button. Since the cursors are made anew by each run, an area reference
 * to them must be taken after write_report, not before.
 */
#include "orders/pickup/forms/challan_form.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <filesystem>
#include <vector>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "gst/side/forms/documents_forms.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/report_text.h"
#include "platform/report_xlsx.h"
#include "ui_challan.h"

namespace vemo::orders::pickup {

namespace {

// Shown by to_left when the upper number is below the lower one.
constexpr const char* invalid_range = "Invalid Invoice Range";
constexpr const char* out_of_year = "Date is out of Financial Yar";

std::optional<base::date> typed_date(const QLineEdit* e) {
  return platform::typed_date(e);
}

void show_date(QLineEdit* e, const base::date& d) {
  e->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

// Today, or the year's last day when today is later.
base::date capped_today(const runtime::context& ctx) {
  // With a year ending 31-03-2024 and today in June 2024 the result is 31-03-2024; without a year
  // end set it is plain today.
  const base::date today = base::date::today();
  return !ctx.year.org_end.empty() && ctx.year.org_end < today ? ctx.year.org_end : today;
}

// Maps the path to this machine and makes its folder first, since the writers are handed only a
// file name. An existing folder is no error; one that cannot be made throws.
std::string host(const char* path) {
  const auto p = base::to_host(path);
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

// The area selected when the scope began is selected again at its end.
class kept_selection {
 public:
  // The alias is kept rather than the area, so that an area closed in the meantime can be noticed.
  // With nothing selected the alias stays empty and nothing is restored.
  explicit kept_selection(table::session& s) : s_(s) {
    if (table::area* a = s.current_or_none()) alias_ = a->alias();
  }
  ~kept_selection() {
    // Runs on every way out of the scope, a thrown error included. An alias that is no longer open
    // is passed over.
    if (!alias_.empty() && s_.find(alias_)) s_.select(alias_);
  }
  kept_selection(const kept_selection&) = delete;
  kept_selection& operator=(const kept_selection&) = delete;

 private:
  table::session& s_;
  std::string alias_;
};

}  // namespace

style older_bill_style(const runtime::context& ctx) {
  style st;
  st.lines_per_item = 1;
  st.time_line = true;
  st.leave_billmst = true;
  // Copied when the style is built: a later change of ctx.doc.invsr does not reach a form already
  // opened with it.
  st.invsr = ctx.doc.invsr;
  return st;
}

challan_form::challan_form(platform::program& prog, table::session& s, gst::print_outputs out,
                           QWidget* parent)
    : challan_form(prog, s, std::move(out), pickup::style{}, parent) {}

challan_form::challan_form(platform::program& prog, table::session& s, gst::print_outputs out,
                           pickup::style st, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      style_(std::move(st)),
      ui_(std::make_unique<Ui::challan>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  const runtime::context& c = ctx();
  u.kind->setText(QString::fromStdString(base::rtrim(c.doc.vr)));
  u.series->setValidator(new platform::field_entry(platform::field_kind::upper, u.series));
  u.series->setText(QString::fromStdString(base::alltrim(c.doc.invsr)));
  // Both numbers start at 0, a range that to_left accepts.
  for (QLineEdit* e : {u.frombno, u.tobno}) {
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
    e->setText("0");
  }
  u.bdate->setValidator(new platform::field_entry(platform::field_kind::date, u.bdate));
  // The date of the bill billmst stands on, or the year's last day after it.
  base::date day;
  // Without billmst open, or with it past its last row, the day stays empty and the box is shown
  // blank.
  if (table::area* bm = s_.find("billmst"); bm && !bm->eof()) day = bm->day("im_date");
  if (!c.year.org_end.empty() && c.year.org_end < base::date::today()) day = c.year.org_end;
  show_date(u.bdate, day);
  field(u.tobno, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.bdate, {.valid = [this](Qt::Key) { return date_left(); }, .skip_valid_on_escape = true});
  // Bound to clicked, not toggled: a click on the button already chosen opens the list again, so
  // another agent can be picked, and a change made by code opens nothing.
  on(u.selagt, &QRadioButton::clicked, [this](bool) { select_agent(); });
  // toggled also fires when the button goes off and when code sets it; only the switch to "on"
  // drops the agent, so select_agent can rely on setChecked to do the clearing.
  on(u.allagt, &QRadioButton::toggled, [this](bool on) {
    if (!on) return;
    agtcd_.clear();
    ui_->agtname->clear();
  });
  on(u.billwise, &QRadioButton::toggled, [this](bool on) {
    if (on) bill_wise(true);
  });
  on(u.datewise, &QRadioButton::toggled, [this](bool on) {
    if (on) bill_wise(false);
  });
  on_click(u.report, [this] { item_report(); });
  on_click(u.bills, [this] { list_bills(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.series->setFocus();
}

challan_form::~challan_form() = default;

bool challan_form::to_left() {
  // Equal numbers pass, so 5 to 5 asks for one bill and 10 to 9 is refused. Text that is no
  // number, a blank box included, counts as 0.
  if (ui_->tobno->text().trimmed().toLong() < ui_->frombno->text().trimmed().toLong()) {
    msg().box(invalid_range, {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

bool challan_form::date_left() {
  const auto d = typed_date(ui_->bdate);
  // A blank date is let through, while text that gives no date at all falls to the refusal below.
  if (d && d->empty()) return true;
  // The missing date has to be tested first, as the comparisons read its value. The first and last
  // day of the year both pass.
  if (!d || *d < ctx().year.org_fdt || ctx().year.org_end < *d) {
    msg().box(out_of_year, {}, runtime::buttons::ok);
    return false;
  }
  return true;
}

void challan_form::bill_wise(bool on) {
  // Either choice sets the date again, over whatever was typed; the box is then open only for
  // "Date Wise", where the date selects the bills.
  show_date(ui_->bdate, capped_today(ctx()));
  ui_->bdate->setEnabled(!on);
}

void challan_form::select_agent() {
  table::area& agt = data::open(s_, "agtmst");
  // Keeps agtmst's place for the caller while the order is changed and the rows are walked below.
  table::place_kept kept(agt, true);
  data::set_order(agt, "agt_code");
  std::vector<platform::choice> names;
  std::vector<std::pair<std::string, std::string>> codes;
  for (agt.go_top(); !agt.eof(); agt.skip()) {
    const std::string name = base::alltrim(agt.text("agt_name"));
    // Names and codes grow in the same pass, one entry each per row, so the index the list gives
    // back fits both.
    names.push_back({platform::shown(name, agt)});
    codes.emplace_back(agt.text("agt_code"), name);
  }
  platform::choice_list pick(prog(), "Agent Master", names, 0, this);
  const auto k = pick.choose();
  if (!k) {
    // A list left without a choice keeps the agent picked earlier. With none picked, "all agents"
    // is set again, so the form never stays on a single agent without a code through this path.
    if (agtcd_.empty()) ui_->allagt->setChecked(true);
    return;
  }
  agtcd_ = codes[static_cast<size_t>(*k)].first;
  ui_->agtname->setText(platform::shown(codes[static_cast<size_t>(*k)].second, agt));
}

choices challan_form::chosen() const {
  const auto& u = *ui_;
  choices c;
  // The kind is read from the context, not from its box, so text in that box has no effect on the
  // report.
  c.vr = base::rtrim(ctx().doc.vr);
  c.srs = base::alltrim(u.series->text().toStdString());
  c.vfr = u.frombno->text().trimmed().toLong();
  c.vto = u.tobno->text().trimmed().toLong();
  // A text that is no date becomes the empty date here instead of an error.
  c.bdt = typed_date(u.bdate).value_or(base::date());
  c.cho2 = u.billwise->isChecked() ? 1 : 2;
  c.cho3 = u.itemwise->isChecked() ? 2 : 1;
  // The code counts only while the single agent button is on; otherwise the empty string asks for
  // every agent.
  c.pagtcd = u.selagt->isChecked() ? agtcd_ : std::string();
  return c;
}

void challan_form::write_report(bool bills) {
  const runtime::context& c = ctx();
  // Date and time are taken at each run, so a second report from the same open form carries its
  // own time.
  const heading h{c.company.org_name,  c.company.org_add1,
                  c.company.org_add2,  c.company.org_add3,
                  base::date::today(), QTime::currentTime().toString("hh:mm:ss").toStdString()};
  challan(s_, chosen(), h, bills, platform::report_path("CHALLAN", "PRN"), style_);
}

void challan_form::item_report() {
  const kept_selection kept(s_);
  // Asked before the report is written. Without that form registered the answer is 0: the file and
  // the cursors are still made, and nothing is shown.
  const int psf = prog().forms().has(output::names::prnpsf)
                      ? prog().forms().open(output::names::prnpsf, this, 0)
                      : 0;
  write_report(false);
  table::area& cb = s_.select("cb");
  if (psf == 1 && out_.preview) {
    out_.preview(gst::side::run_layout(ctx(), "srep4", "", cb, {}), "ITEM PICKUP REPORT");
  } else if (psf == 2 && out_.pdf) {
    const auto doc = gst::side::run_layout(ctx(), "srep4", "", cb, {});
    const std::string path = host("\\xlsfile\\pickup.pdf");
    out_.pdf(doc, path);
    if (out_.show) out_.show(path);
  } else if (psf == 3) {
    const std::string path = host("\\xlsfile\\pickup.xlsx");
    platform::write_cursor_xlsx(cb, path, "Sheet1", platform::codepage_of(cb));
    // Back to the first row after the export has read the cursor.
    cb.go_top();
    if (out_.show) out_.show(path);
  } else if (psf == 4 && prog().forms().has(output::names::viewbill)) {
    // The viewer is given no cursor here: challan() has already loaded viewbill.
    prog().forms().open(output::names::viewbill, this);
  }
}

void challan_form::list_bills() {
  const kept_selection kept(s_);
  // Written before the print options are asked, so "CHALLAN.PRN" is new even when no output is
  // chosen.
  write_report(true);
  const int psf = prog().forms().has(output::names::prnpsf)
                      ? prog().forms().open(output::names::prnpsf, this, 0)
                      : 0;
  table::area& tmpbi = s_.select("tmpbi");
  // The layout gets the kind as the variable VR, since tmpbi's rows carry only number and series.
  const gst::side::layout_values v = {{"VR", table::value(base::rtrim(ctx().doc.vr))}};
  if (psf == 1 && out_.preview) {
    out_.preview(gst::side::run_layout(ctx(), "tmpbi", "", tmpbi, v), "List of Bills");
  } else if (psf == 2 && out_.pdf) {
    const auto doc = gst::side::run_layout(ctx(), "tmpbi", "", tmpbi, v);
    // The same path as in item_report, so the two reports share one file name.
    const std::string path = host("\\xlsfile\\pickup.pdf");
    out_.pdf(doc, path);
    if (out_.show) out_.show(path);
  } else if (psf == 3) {
    const std::string path = host("\\xlsfile\\pickup.xlsx");
    platform::write_cursor_xlsx(tmpbi, path, "Sheet1", platform::codepage_of(tmpbi));
    tmpbi.go_top();
    if (out_.show) out_.show(path);
  }
}

}  // namespace vemo::orders::pickup
