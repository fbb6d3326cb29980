/*
 * Runs two profit dialogs that share one pattern: the constructor resets the shared report
 * variables and opens the tables, the clicks store an agent or a group there, and run() turns them
 * into a request whose result table goes to send_report. An empty agent or group code stands for
 * no restriction. The agent report is only previewed, while the item report also goes to PDF or a
 * workbook.
 */
#include "salesreports/analysis/forms/profit.h"

#include "base/text.h"
#include "data/open.h"
#include "output/forms/report_dates.h"
#include "output/forms/report_road.h"
#include "platform/forms/table_text.h"
#include "runtime/wait.h"
#include "salesreports/analysis/profit.h"
#include "salesreports/frame/forms/option_part.h"
#include "salesreports/sale/forms/group_pick.h"
#include "ui_itmpf.h"
#include "ui_pfrep.h"

namespace vemo::salesreports::analysis {

using frame::checks;

pfrep_form::pfrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                       QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::pfrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  // Fresh variables keep an agent or period of an earlier report out of this one.
  ctx().report = runtime::report_vars{};
  for (const char* t : {"billmst", "billdata", "items", "agtmst"}) data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  on_click(u.selective, [this] { pick_agent(); });
  // Clearing the code is what selects all agents, since run() passes agtcd on as it stands; the
  // label only shows it.
  on_click(u.all, [this] {
    ctx().report.agtcd.clear();
    ctx().report.agtnm.clear();
    ui_->agtname->setText("ALL AGENT");
  });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

pfrep_form::~pfrep_form() = default;

// Scans agtmst into two parallel lists, trimmed names and record numbers, so that the name chosen
// in the popup leads back to its record. Without a choice, the agent already stored stays.
void pfrep_form::pick_agent() {
  table::area* a = data::open_if_exists(s_, "agtmst");
  if (!a) return;
  data::set_order(*a, "agt_name");
  std::vector<std::string> names;
  std::vector<uint32_t> rows;
  a->scan([&](table::area& x) {
    names.push_back(base::alltrim(x.text("agt_name")));
    rows.push_back(x.recno());
  });
  const auto chosen = frame::pick_value(*this, "Agent Master", names, *a);
  if (!chosen) return;
  // The popup gives back a text, not a position, so the first equal name wins: if entries 2 and 5
  // read the same, the code of entry 2 is taken.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == *chosen) {
      // The scan has moved through the table, so the record must be fetched again before its
      // agt_code is read.
      a->go(rows[i]);
      ctx().report.agtcd = base::alltrim(a->text("agt_code"));
      ctx().report.agtnm = names[i];
      ui_->agtname->setText(platform::shown(names[i], *a));
      return;
    }
}

void pfrep_form::run() {
  auto& u = *ui_;
  const auto from = output::typed_date(u.from), to = output::typed_date(u.to);
  runtime::report_vars& v = ctx().report;
  // A box without a readable date falls back to base::date() instead of stopping the run, so two
  // blank boxes give a period of that single day.
  v.dt = from ? *from : base::date();
  v.dt1 = to ? *to : base::date();
  table::area& list = pfrep_report(s_, {v.dt, v.dt1, v.agtcd});
  output::send_report(output::report_to::preview, list, ctx(), out_,
                      {"pfrep", "pfrep.pdf", "pfrep.xls", "profit Report", "pfrep"});
}

itmpf_form::itmpf_form(platform::program& prog, table::session& s, output::report_outputs out,
                       QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::itmpf>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  s_.close_all();
  ctx().report = runtime::report_vars{};
  for (const char* t : {"actmst", "items", "grp_mst", "billdata", "srdata", "purdata", "printset",
                        "srmst", "mr_trn", "invsetup"})
    data::open_if_exists(s_, t);
  frame::show_period(*this, frame::defaults::A, u.from, u.to);
  for (QRadioButton* b : {u.grp1, u.last, u.screen}) b->setChecked(true);
  frame::period_fields(*this, checks::v4, u.from, u.to);
  on_click(u.grp2, [this] {
    // A popup left without a choice empties the code and name, and the request then equals that of
    // "All Group".
    const auto g = sale::pick_group(*this, s_);
    ctx().report.grpcd = g ? g->code : std::string();
    ctx().report.grpnm = g ? g->name : std::string();
    ui_->grpname->setText(platform::shown(ctx().report.grpnm, data::open(s_, "grp_mst")));
  });
  on_click(u.grp1, [this] {
    ctx().report.grpcd.clear();
    ctx().report.grpnm.clear();
    ui_->grpname->clear();
  });
  on_click(u.preview, [this] { run(); });
  on_click(u.close, [this] { close(); });
  set_cancel(u.close);
}

itmpf_form::~itmpf_form() = default;

void itmpf_form::run() {
  auto& u = *ui_;
  // Nothing in this method writes v.dt or v.dt1, so take_period must come first: the request below
  // reads the period from the report variables.
  if (!frame::take_period(*this, checks::v4, u.from, u.to)) return;
  runtime::report_vars& v = ctx().report;
  // The stored group counts only while grp2 is checked. The last field is true for the average
  // rate and false for the last rate, the choice set at opening.
  itmpf_request r{v.dt, v.dt1, u.grp2->isChecked() ? v.grpcd : std::string(),
                  u.average->isChecked()};
  // A pointer carries the result out of the block, whose end closes the wait message before any
  // output starts.
  table::area* list = nullptr;
  {
    runtime::wait_scope wait(msg(), "Item : ");
    list = &itmpf_report(s_, r, [this](const std::string& n) { msg().wait("Item : " + n); });
  }
  // PDF is tested first, then Excel, and whatever remains is the preview.
  const output::report_to to = u.pdf->isChecked()     ? output::report_to::pdf
                               : u.excel->isChecked() ? output::report_to::workbook
                                                      : output::report_to::preview;
  output::send_report(
      to, *list, ctx(), out_,
      {"itmpf", "ITEM_PF.pdf", "ITEM_PF.xls", "Item Wise Profit  Purchase Rate", "itmpf"});
}

}  // namespace vemo::salesreports::analysis
