/*
 * Runs four month-wise sale reports from one form, with kind_ deciding which option groups are
 * visible, which tables are opened and which choices count. Each selective button opens a pick
 * whose result goes into the shared report variables, into members of the form, or, for monlist,
 * into marks in grp_mst. run() checks the period, copies the choices that apply to the kind into a
 * request, and sends the resulting table to the one chosen output.
 */
#include "salesreports/sale/forms/monthly.h"

#include <set>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "salesreports/frame/forms/option_part.h"
#include "stock/lists/forms/list_part.h"
#include "ui_monthly.h"

namespace vemo::salesreports::sale {

using frame::checks;

namespace {

// The text serves both as window title and as report title. The final return covers a value
// outside the four named kinds.
const char* title_of(monthly k) {
  switch (k) {
    case monthly::monlisti:
      return "Month Wise Item wise Amount ";
    case monthly::monpamt:
      return "Month Wise Party Wise Amount Wise Sale";
    case monthly::monlist:
      return "Month Wise Item Wise Sale";
    case monthly::monpqty:
      return "Month Wise Party Wise Qty Wise Sale";
  }
  return "";
}

}  // namespace

monthly_form::monthly_form(platform::program& prog, table::session& s, output::report_outputs out,
                           monthly kind, QWidget* parent)
    : form(prog, parent),
      s_(s),
      out_(std::move(out)),
      kind_(kind),
      ui_(std::make_unique<Ui::monthly>()) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle(title_of(kind_));
  auto& u = *ui_;
  s_.close_all();
  ctx().report = runtime::report_vars{};
  for (const char* t : {"grp_mst", "items", "billmst", "billdata", "agtmst"})
    data::open_if_exists(s_, t);
  // The two party reports also need actmst, the source of the sub groups and beats offered by
  // their picks.
  const bool party = kind_ == monthly::monpamt || kind_ == monthly::monpqty;
  if (party) data::open_if_exists(s_, "actmst");
  u.group->setTitle(kind_ == monthly::monpqty ? "Item Group" : "Group");
  u.group->setVisible(kind_ != monthly::monpamt);
  frame::show_period(*this, frame::defaults::C, u.from, u.to);
  u.grp1->setChecked(true);
  u.agt1->setChecked(true);
  u.out1->setChecked(true);
  u.grpname->hide();
  u.subgroup->setVisible(party);
  u.beat->setVisible(party);
  u.sub1->setChecked(true);
  u.beat1->setChecked(true);
  u.subname->hide();
  u.beatname->hide();
  // The name label was hidden above; for this kind it starts visible with a placeholder, until a
  // pick replaces it or the all-groups button hides it.
  if (kind_ == monthly::monpqty) {
    u.grpname->setText("Group");
    u.grpname->show();
  }
  if (kind_ == monthly::monpamt) u.agtname->setText("All Agent");
  field(u.from, {.valid = [this](Qt::Key) { return frame::from_left(*this, checks::v2, ui_->from); },
                 .skip_valid_on_escape = true});
  field(u.to, {.valid =
                   [this](Qt::Key) {
                     return frame::to_left(*this, checks::v2, ui_->from, ui_->to);
                   },
               .skip_valid_on_escape = true});
  on_click(u.grp2, [this] { selective_group(); });
  on_click(u.grp1, [this] {
    // The item group of monpqty is held apart because its sub group uses the shared grpcd and
    // grpnm. With one store for both, clearing or choosing one would overwrite the other.
    if (kind_ == monthly::monpqty) {
      itmgrp_.clear();
      itmgrpnm_.clear();
    } else {
      ctx().report.grpcd.clear();
      ctx().report.grpnm.clear();
    }
    ui_->grpname->hide();
  });
  on_click(u.sub2, [this] { selective_sub_group(); });
  on_click(u.sub1, [this] {
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    ui_->subname->hide();
  });
  on_click(u.beat2, [this] { selective_beat(); });
  on_click(u.beat1, [this] {
    beat_ = 0;
    ui_->beatname->hide();
  });
  on_click(u.agt2, [this] {
    table::area& a = data::open(s_, "agtmst");
    data::set_order(a, "agt_name");
    // The first agent by name is the result if the agent list form is not registered; an empty
    // table gives an empty code and name.
    a.go_top();
    if (this->prog().forms().has(common::names::agentlst))
      this->prog().forms().open(common::names::agentlst, this, std::string());
    ctx().report.agtcd = a.eof() ? std::string() : base::alltrim(a.text("agt_code"));
    ctx().report.agtnm = a.eof() ? std::string() : base::alltrim(a.text("agt_name"));
    ui_->agtname->setText(QString::fromStdString(ctx().report.agtnm));
  });
  on_click(u.agt1, [this] {
    ctx().report.agtcd.clear();
    ctx().report.agtnm.clear();
    if (kind_ == monthly::monlisti) ui_->agtname->setText("All Agent");
    if (kind_ == monthly::monpamt) ui_->agtname->setText("ALL AGENT ");
  });
  on_click(u.print, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

monthly_form::~monthly_form() = default;

// For monlist the result is a set of marks in the table; the other kinds get one code and name.
// There a cancelled pick empties the earlier choice and hides the label, unlike the sub group and
// beat picks.
void monthly_form::selective_group() {
  table::area& g = data::open(s_, "grp_mst");
  if (kind_ == monthly::monlist) {
    // Several groups, marked in sel with Space; the one highlighted at the close too.
    if (g.column("sel") < 0) return;
    // Must come before the filter is cleared and the order changed, so that it takes the table's
    // place as it was.
    table::place_kept kept(g);
    g.clear_filter();
    // Old marks are wiped with the filter off, so hidden rows cannot keep a mark from an earlier
    // pick and slip into the report.
    g.scan([](table::area& x) { x.replace("sel", table::value("")); });
    data::set_order(g, "group_name");
    frame::mark_popup(
        *this, "Group Master [Press Spacebar for Multiselect ]", g,
        [](table::area& x) {
          return platform::shown(base::padr(base::alltrim(x.text("group_name")), 30), x);
        },
        true);
    return;
  }
  const auto chosen = stock::lists::choose_group(*this, s_);
  const std::string code = chosen ? chosen->code : std::string();
  const std::string name = chosen ? chosen->name : std::string();
  if (kind_ == monthly::monpqty) {
    itmgrp_ = code;
    itmgrpnm_ = name;
  } else {
    ctx().report.grpcd = code;
    ctx().report.grpnm = name;
  }
  ui_->grpname->setText(QString::fromStdString(name));
  ui_->grpname->setVisible(chosen.has_value());
}

// Collects the distinct, non-blank sub groups found in the party table; the set sorts them and
// drops duplicates. Without the am_grp column the list is empty.
void monthly_form::selective_sub_group() {
  std::set<std::string> groups;
  table::area& a = data::open(s_, "actmst");
  {
    // The inner block ends this guard before the pop-up opens, so the scan does not leave the
    // table unfiltered and moved.
    table::place_kept kept(a);
    a.clear_filter();
    if (a.column("am_grp") >= 0)
      a.scan([&](table::area& x) {
        const std::string g = base::alltrim(x.text("am_grp"));
        if (!g.empty()) groups.insert(g);
      });
  }
  const auto g =
      frame::pick_value(*this, "List of Sub Group ", {groups.begin(), groups.end()}, a);
  if (!g) return;  // escaped: the group chosen before stays
  // A sub group has no code, only a name, so any code left from before is cleared to keep the pair
  // consistent.
  ctx().report.grpcd.clear();
  ctx().report.grpnm = *g;
  ui_->subname->setText(platform::shown(ctx().report.grpnm, a));
  ui_->subname->show();
}

// Beats are gathered as numbers, so 2 is listed before 10, where text order would put 10 first.
// Zero and non-numeric values are left out, which lets beat_ = 0 mean that none is chosen.
void monthly_form::selective_beat() {
  std::set<long long> beats;
  table::area& a = data::open(s_, "actmst");
  {
    table::place_kept kept(a);
    a.clear_filter();
    if (a.column("am_beat") >= 0)
      a.scan([&](table::area& x) {
        const table::value v = x.get("am_beat");
        if (v.type() == table::value::kind::number && !v.number().is_zero())
          beats.insert(v.number().to_ll());
      });
  }
  std::vector<std::string> shown;
  for (long long b : beats) shown.push_back(std::to_string(b));
  const auto b = frame::pick_value(*this, "Party  Beat", shown, a);
  if (!b) return;  // escaped: the beat chosen before stays
  // The text parses back without loss of format because the list was made with std::to_string.
  beat_ = std::stol(*b);
  ui_->beatname->setText(QString::fromStdString("BEAT NO. " + base::padl(std::to_string(beat_), 10)));
  ui_->beatname->show();
}

void monthly_form::run() {
  auto& u = *ui_;
  // The checks on leaving a field can be skipped with Escape, so they are repeated before the
  // dates are dereferenced.
  if (!frame::from_left(*this, checks::v2, u.from) ||
      !frame::to_left(*this, checks::v2, u.from, u.to))
    return;
  runtime::report_vars& v = ctx().report;
  v.dt = *output::typed_date(u.from);
  v.dt1 = *output::typed_date(u.to);
  monthly_request r;
  r.kind = kind_;
  r.dt = v.dt;
  r.dt1 = v.dt1;
  const bool selective = u.grp2->isChecked();
  // For monlist no code is passed: the flag says that the marks in sel decide which groups count.
  r.marked = kind_ == monthly::monlist && selective;
  if (kind_ == monthly::monlisti && selective) r.grpcd = v.grpcd;
  if (kind_ == monthly::monpqty && selective) r.grpcd = itmgrp_;
  // The kind is tested as well as the button, so sub group and beat reach the request for the
  // party reports alone. The sub group travels by name.
  if (u.sub2->isChecked() && (kind_ == monthly::monpamt || kind_ == monthly::monpqty)) {
    r.sub_group = true;
    r.grpnm = v.grpnm;
  }
  if (u.beat2->isChecked() && (kind_ == monthly::monpamt || kind_ == monthly::monpqty)) {
    r.by_beat = true;
    r.beat = beat_;
  }
  r.agtcd = u.agt2->isChecked() ? v.agtcd : std::string();
  table::area& list = monthly_sale(s_, r);
  // Preview is the fallback when neither PDF nor Excel is selected.
  const output::report_to to = u.out2->isChecked()   ? output::report_to::pdf
                               : u.out3->isChecked() ? output::report_to::workbook
                                                     : output::report_to::preview;
  // All four kinds share the same output file names, so a later export uses the same names as an
  // earlier one; the layout and title still follow the kind.
  output::send_report(to, list, ctx(), out_,
                      {monthly_name(kind_), "Monlist.pdf", "Monlist.xls", title_of(kind_), "Monlist"});
}

}  // namespace vemo::salesreports::sale
