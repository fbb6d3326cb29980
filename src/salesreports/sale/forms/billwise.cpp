/*
 * One dialog serves a family of reports, and a billwise_member record supplies what differs:
 * tables, cursor, default period, group choice and the program to run. The constructor opens the
 * tables, builds the cursor and wires only the controls that the member's group choice uses.
 * Clicks on the group controls leave their result in ctx().report, where run() picks it up. run()
 * turns those variables and the checked options into a request, calls the program and sends its
 * cursor to the output chosen by the mode letter.
 */
#include "salesreports/sale/forms/billwise.h"

#include <chrono>

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "salesreports/frame/forms/option_part.h"
#include "stock/lists/forms/list_part.h"
#include "ui_billwise.h"

namespace vemo::salesreports::sale {

using frame::checks;

namespace {

const std::vector<std::string> sale_tables = {"items", "grp_mst", "actmst", "billdata",
                                              "billmst"};

}  // namespace

// The values are positional and must follow the field order of billwise_member; rates is left out
// and stays false. Both lambdas spell out their reference return type, because deduction would
// drop the reference and yield a copy of the area.
billwise_member billitem_member() {
  return {"billitem",
          "billitem",
          "Bill Wise Item Wise Sale Report",
          group_choice::marks,
          frame::defaults::B,
          sale_tables,
          [](table::session& s) -> table::area& { return create_billitem(s, billwise::billitem); },
          [](table::session& s, const billwise_request& r,
             const std::function<void(base::date)>& p) -> table::area& {
            return billwise_report(s, billwise::billitem, r, p);
          }};
}

// Unlike billitem, this member uses the group buttons, so the form keeps its other options hidden
// until a group or all groups is chosen.
billwise_member salewgt_member() {
  return {"salewgt",
          "salewgt",
          "Bill Wise Weight-Wise Sale",
          group_choice::buttons,
          frame::defaults::B,
          sale_tables,
          [](table::session& s) -> table::area& { return create_billitem(s, billwise::salewgt); },
          [](table::session& s, const billwise_request& r,
             const std::function<void(base::date)>& p) -> table::area& {
            return billwise_report(s, billwise::salewgt, r, p);
          }};
}

// The argument m has been moved from by the time the body runs, so everything below reads m_.
billwise_form::billwise_form(platform::program& prog, table::session& s,
                             output::report_outputs out, billwise_member m, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      m_(std::move(m)),
      ui_(std::make_unique<Ui::billwise>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle(QString::fromStdString(m_.caption));
  auto& u = *ui_;
  // Closing comes first: done later, it would also close the member's tables and the cursor made
  // below.
  s_.close_all();
  ctx().report = runtime::report_vars{};
  for (const std::string& t : m_.tables) data::open_if_exists(s_, t);
  m_.make_cursor(s_);
  frame::show_period(*this, m_.period, u.from, u.to);
  // Checked before the click handlers are attached, so setting the defaults runs none of them.
  for (QRadioButton* b : {u.pty1, u.item1, u.grp1}) b->setChecked(true);
  u.grpname->clear();
  u.group_shown->clear();
  u.rates->setVisible(m_.rates);
  for (QLineEdit* e : {u.td1, u.cd1}) e->setText("0.00");
  field(u.from, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v1, ui_->from); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this](Qt::Key) {
                     return frame::to_left(*this, checks::v1, ui_->from, ui_->to);
                   },
               .skip_valid_on_escape = true});
  on_click(u.pty2, [this] { frame::mark_parties(*this, s_); });
  on_click(u.item2, [this] { frame::mark_items(*this, s_, nullptr, true); });
  runtime::report_vars& r = ctx().report;
  // Each case hides the controls that belong to the other group choices and wires its own.
  switch (m_.groups) {
    case group_choice::marks:
      u.group_buttons->hide();
      on_click(u.grp1, [this] {
        ctx().report.grpcd.clear();
        ctx().report.grpnm.clear();
        ctx().report.choice3 = 1;
      });
      // Here the selection lies in the marks set on the group list, not in a single code, so grpcd
      // and grpnm are emptied and choice3 tells the program to go by the marks.
      on_click(u.grp2, [this] {
        frame::mark_groups(*this, s_, nullptr);
        ctx().report.grpcd.clear();
        ctx().report.grpnm.clear();
        ctx().report.choice3 = 2;
      });
      break;
    case group_choice::one:
      u.group_buttons->hide();
      u.group_marks_label->hide();
      on_click(u.grp1, [this] { stock::lists::all_groups(*this, ui_->grpname); });
      on_click(u.grp2,
               [this] { stock::lists::pick_group(*this, s_, ui_->grp1, ui_->grpname); });
      break;
    case group_choice::buttons:
      u.group->hide();
      u.group_marks_label->hide();
      show_choices(false);
      on_click(u.select_group, [this] {
        const auto g = stock::lists::choose_group(*this, s_);
        // A cancelled popup changes nothing: the options stay hidden if no group was chosen
        // before, and an earlier group stays in force.
        if (!g) return;
        ctx().report.grpcd = g->code;
        ctx().report.grpnm = g->name;
        ui_->group_shown->setText(platform::shown(g->name, data::open(s_, "grp_mst")));
        show_choices(true);
      });
      on_click(u.all_group, [this] {
        ctx().report.grpcd.clear();
        ctx().report.grpnm.clear();
        ui_->group_shown->setText("ALL GROUP");
        show_choices(true);
      });
      break;
  }
  r.grpcd.clear();
  r.grpnm.clear();
  on_click(u.preview, [this] { run('P'); });
  on_click(u.xls, [this] { run('X'); });
  on_click(u.pdf, [this] { run('D'); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

// Defined here, where ui_billwise.h makes Ui::billwise complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
billwise_form::~billwise_form() = default;

// The casts give the list one element type, which the differing widget classes would not deduce.
// Focus moves only when showing, as a hidden widget cannot take it.
void billwise_form::show_choices(bool on) {
  auto& u = *ui_;
  for (QWidget* w : {static_cast<QWidget*>(u.party), static_cast<QWidget*>(u.item),
                     static_cast<QWidget*>(u.marks_label), static_cast<QWidget*>(u.runs)})
    w->setVisible(on);
  if (on) u.pty1->setFocus();
}

void billwise_form::run(char mode) {
  auto& u = *ui_;
  if (!frame::from_left(*this, checks::v1, u.from) ||
      !frame::to_left(*this, checks::v1, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  // The optional dates are dereferenced without a test, so both checks above must stay ahead of
  // this.
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  v.choice1 = u.pty2->isChecked() ? 2 : 1;
  v.choice2 = u.item2->isChecked() ? 2 : 1;
  // Other group choices have no such pair of options to read, so choice3 keeps the value already
  // in the report variables.
  if (m_.groups == group_choice::marks) v.choice3 = u.grp2->isChecked() ? 2 : 1;
  billwise_request r;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  r.grpcd = v.grpcd;
  r.grpnm = v.grpnm;
  r.mode = mode;
  r.choice1 = v.choice1;
  r.choice2 = v.choice2;
  r.choice3 = v.choice3;
  // Typed rates are rounded to two places, so 2.456 is passed as 2.46. Without the rate fields the
  // request keeps its own defaults.
  if (m_.rates) {
    for (auto [e, to] : {std::pair{u.td1, &r.td1}, {u.cd1, &r.cd1}})
      *to = base::round(base::decimal::val(e->text().toStdString()), 2);
  }
  // A blank company value leaves the request's default for cash in place.
  if (!base::alltrim(ctx().company.org_cc).empty()) r.cash = base::alltrim(ctx().company.org_cc);
  table::area* list = nullptr;
  {
    runtime::wait_scope wait(msg(), "Please Wait ");
    // The line's date as the progress, redrawn at most ten times a second.
    auto shown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    // shown starts a second in the past so that the first line's date appears at once. With lines
    // arriving at 0, 40 and 120 ms, the message changes at 0 and 120. The callback refers to
    // locals of this block, so the program may call it only while it runs.
    list = &m_.program(s_, r, [this, &shown](base::date d) {
      const auto now = std::chrono::steady_clock::now();
      if (now - shown < std::chrono::milliseconds(100)) return;
      shown = now;
      msg().wait("Please Wait " + d.dmy());
    });
  }
  // A letter other than D or X falls through to the preview.
  const output::report_to to = mode == 'D'   ? output::report_to::pdf
                               : mode == 'X' ? output::report_to::workbook
                                             : output::report_to::preview;
  output::send_report(to, *list, ctx(), out_,
                      {m_.name, m_.file + ".pdf", m_.file + ".xls", m_.caption, m_.file});
}

}  // namespace vemo::salesreports::sale
