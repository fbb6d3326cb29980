/*
 * Lets the user edit the depreciation rates of the fixed assets and starts the chart run. The
 * constructor opens the tables, presets the switches from the stored options and lays a grid over
 * the matching records of actmst. Screen and Print both go through run_once, which checks every
 * box again before it calls run_chart, so neither acts on an entry that fails its check.
 */
#include "ledger/finals/forms/fin_dep.h"

#include <QHeaderView>
#include <algorithm>

#include "base/text.h"
#include "ledger/finals/final_names.h"
#include "ledger/rows.h"
#include "output/forms/leaser.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_fin_dep.h"

namespace vemo::ledger::finals {

namespace {

constexpr const char* out_of_year = "Date is Out of Financial Year";
constexpr const char* y_or_n = "Enter Y or N";

base::date date_in(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
bool is_y(const QLineEdit* e) { return e->text().trimmed().toUpper() == "Y"; }

// The rate cells write through at once: a changed rate is in am_depr for the run.
class rate_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  bool set_text(int row, const QString& field, const QString& value) override {
    if (!area_rows::set_text(row, field, value)) return false;
    // Reached only when the base class has accepted the value, so a refused edit writes nothing.
    area().flush();
    return true;
  }
};

}  // namespace

fin_dep::fin_dep(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::fin_dep>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  // These three may be absent, whereas actmst is opened as a table the form needs, since the grid
  // lies over it.
  for (const char* t : {"setup", "vou_trn", "vou_mst"}) open_table_if_exists(s, t, table::disk());
  table::area& act = open_table(s, "actmst", table::disk());
  const options o = read_options(s);
  ctx().doc.preop = "Y";

  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  u.dt->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  field(u.dt, {.valid = [this](Qt::Key k) { return dt_left(k); }, .skip_valid_on_escape = true});
  // The two switches start as opposites: stored depreciation gives "Y" and "N", otherwise "N" and
  // "Y". After that each box is edited on its own.
  const bool calc = yes(o.pdep);
  u.depr->setText(calc ? "Y" : "N");
  u.actdep->setText(calc ? "N" : "Y");
  u.post->setText("N");
  for (QLineEdit* e : {u.depr, u.actdep, u.post}) {
    platform::upper_as_typed(e);
    field(e,
          {.valid = [this, e](Qt::Key k) { return yn_left(e, k); }, .skip_valid_on_escape = true});
  }

  // The fixed assets by name.
  std::vector<std::pair<std::string, uint32_t>> named;
  {
    // The scan clears the order and moves through the whole table; the guard restores the table's
    // place when this block ends.
    const table::place_kept kept(act, true);
    act.set_order("");
    act.scan([&](table::area& r) {
      // Type "0800" selects the fixed assets; a head with a blank code is left out.
      if (r.text("am_type") == "0800" && !base::rtrim(r.text("am_code")).empty())
        named.emplace_back(r.text("am_name"), r.recno());
    });
  }
  // Stable, so that assets with the same name stay in the order in which the scan met them.
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& n : named) asset_recnos_.push_back(n.second);
  // The model asks for this list through the function, so grid row 0 stands for the record number
  // in asset_recnos_[0], and the list's order is the order on screen.
  rows_ = new rate_rows(
      act, [this]() -> const std::vector<uint32_t>& { return asset_recnos_; }, this);
  rows_->allow_edits(msg());
  grid_ = new platform::grid(this);
  grid_->bind(rows_, {{"Code", "am_code", false, 6},
                      {"Asset Name", "am_name", false, 35},
                      {"Dep.%", "am_depr", true, 8}});
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Only the rate takes the focus.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            // Column 2 is "Dep.%". The move raises the signal once more, and the column test then
            // ends it.
            if (now.isValid() && now.column() != 2)
              grid_->setCurrentIndex(rows_->index(now.row(), 2));
          });
  u.grid_place->addWidget(grid_);
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 2));

  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.cancel, [this] { close(); });
  set_cancel(u.cancel);
  // Screen depends on the chart form being registered; Print does not.
  u.screen->setEnabled(prog.forms().has(names::depchart));
  u.dt->setFocus();
}

fin_dep::~fin_dep() = default;

bool fin_dep::dt_left(Qt::Key left_by) {
  // Escape must get out of the box even with a bad date, or Cancel could not be reached from it.
  if (left_by == Qt::Key_Escape) return true;
  const base::date d = date_in(ui_->dt);
  const auto& y = ctx().year;
  // Both ends count as inside: with org_fdt 1 April and org_end 31 March, those two days pass and
  // the following 1 April is refused. An empty date is refused as well.
  if (d.empty() || d < y.org_fdt || d > y.org_end) {
    msg().alert(out_of_year, "");
    return false;
  }
  return true;
}

bool fin_dep::yn_left(QLineEdit* box, Qt::Key left_by) {
  if (left_by == Qt::Key_Escape) return true;
  const QString t = box->text().trimmed().toUpper();
  if (t == "Y" || t == "N") return true;
  msg().alert(y_or_n, "");
  return false;
}

std::optional<chart_run> fin_dep::run_once(bool printer) {
  auto& u = *ui_;
  // Tab stands for an ordinary exit, so a value that was left with Escape is checked after all.
  if (!dt_left(Qt::Key_Tab)) {
    u.dt->setFocus();
    return std::nullopt;
  }
  for (QLineEdit* e : {u.depr, u.actdep, u.post})
    if (!yn_left(e, Qt::Key_Tab)) {
      // The first box that fails takes the focus, and nothing has been run yet.
      e->setFocus();
      return std::nullopt;
    }
  chart_switches sw;
  sw.dt = date_in(u.dt);
  sw.depr = is_y(u.depr);
  sw.actdep = is_y(u.actdep);
  sw.post = is_y(u.post);
  chart_run r = run_chart(sv_.session, ctx(), sw, printer);
  // A refusal by the run is only reported; the result still goes back to the caller. nullopt is
  // kept for a box that fails its check.
  if (!r.refused.empty()) msg().alert(r.refused, "");
  return r;
}

void fin_dep::screen() {
  const auto r = run_once(false);
  if (!r) return;
  // The chart gets the date from the run's result, not from the box.
  if (prog().forms().has(names::depchart)) prog().forms().open(names::depchart, this, r->dt);
  grid_->setFocus();
}

void fin_dep::print() {
  const auto r = run_once(true);
  // An empty file name means that the run wrote nothing to print.
  if (r && !r->file.empty()) output::print_report_file(prog(), r->file, this);
}

}  // namespace vemo::ledger::finals
