/*
 * Prepares and runs the transporter report. The buttons fill q_ step by step: cho for list or
 * report, ch_sa for one transporter (1) or all (2), and tpt for the name. run() adds the period,
 * the TDS percentage and the output, stores the percentage in setup, then has tptrep1 write the
 * file for show_report. q_ lives as long as the screen, so choices carry over from run to run.
 */
#include "vat/registers/forms/tptrep.h"

#include "base/failure.h"
#include "base/text.h"
#include "ledger/rows.h"
#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "ui_tptrep.h"
#include "vat/bills/invinfo.h"
#include "vat/registers/forms/report_show.h"
#include "vat/taxes/forms/tds_forms.h"
#include "vat/taxes/tds.h"

namespace vemo::vat::registers {

tptrep::tptrep(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::tptrep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const auto& y = ctx().year;
  output::show_date(u.from, y.org_fdt);
  // The earlier of the two dates is shown: with org_tdt 30 April and org_end 31 March it is 31
  // March. An empty org_end sets no limit.
  output::show_date(u.to, !y.org_end.empty() && y.org_tdt > y.org_end ? y.org_end : y.org_tdt);
  period_ = std::make_unique<taxes::tds_period>(*this, u.from, u.to);
  u.tds->setValidator(new platform::field_entry(platform::field_kind::number, u.tds));
  table::area& setup = ledger::open_table(s_, "setup", table::disk());
  setup.go_top();
  // A negative column number means setup has no tds_rt field; run() makes the same test before
  // storing.
  if (setup.column("tds_rt") >= 0 && !setup.eof())
    u.tds->setText(QString::fromStdString(setup.number("tds_rt").str(2)));
  u.tds->setEnabled(false);
  on_click(u.list, [this] { choose(1); });
  on_click(u.report, [this] { choose(2); });
  on_click(u.all, [this] {
    q_.ch_sa = 2;
    ui_->chosen->clear();
  });
  on_click(u.selective, [this] { selective(); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

tptrep::~tptrep() = default;

void tptrep::choose(int cho) {
  q_.cho = cho;
  ui_->tds->setEnabled(cho == 2);
}

void tptrep::selective() {
  const std::vector<std::string> names = period_transporters(s_, period_->from(), period_->to());
  std::vector<platform::choice> entries;
  for (const std::string& n : names) entries.push_back({QString::fromStdString(n)});
  platform::choice_list list(prog(), transport_title, entries, 0, this);
  const std::optional<std::string> name = platform::taken(list.choose(), names);
  if (!name) {
    // Escaped: the transporter chosen before stays; with none, all of them.
    if (q_.ch_sa != 1) {
      // The click has already moved the radio button to selective, so it is put back. In Qt
      // setChecked does not emit clicked, hence ch_sa is set by hand.
      ui_->all->setChecked(true);
      q_.ch_sa = 2;
    }
    return;
  }
  q_.tpt = *name;
  q_.ch_sa = 1;
  ui_->chosen->setText(QString::fromStdString(q_.tpt));
}

std::string tptrep::run(int psf) {
  // Both dates are checked again at each run, and the To date only if From passes.
  if (!period_->from_left() || !period_->to_left()) return {};
  q_.psf = psf;
  q_.fdt = period_->from();
  q_.tdt = period_->to();
  q_.tdsrt = base::decimal::val(ui_->tds->text().toStdString());
  std::string file;
  // Storing comes first, so a failed save stops the report. If tptrep1 fails instead, the
  // percentage just stored stays. The stored value is rounded to 2 places, 1.256 becoming 1.26,
  // but q_.tdsrt is not rounded here.
  try {
    if (ledger::open_table(s_, "setup", table::disk()).column("tds_rt") >= 0)
      taxes::store_setup(s_, {{"tds_rt", table::value(base::round(q_.tdsrt, 2))}},
                         "The TDS % was not saved; setup is as it was before.");
    file = tptrep1(s_, ctx(), q_);
  } catch (const std::exception& e) {
    msg().box(e.what(), {}, runtime::buttons::ok);
    return {};
  }
  show_report(prog(), s_, file, psf, {tpt_width, false, 1}, this);
  return file;
}

}  // namespace vemo::vat::registers
