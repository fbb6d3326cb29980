/*
 * Runs a dialog that computes a year's interest, writes it as a schedule and posts vouchers on
 * request. Choosing a kind comes first: kind() stores it in cd_, turns on the output buttons and
 * has rates_shown() decide between one flat rate and a grid of accounts. The grid's rows read
 * accounts_ through a callback, so that vector and the row model must be refreshed together. run()
 * reads the fields once through options() and hands the same rows to the schedule and to both
 * postings.
 */
#include "ledger/books/forms/inttchart.h"

#include <QHeaderView>
#include <QTimer>
#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/intpost.h"
#include "ledger/books/names.h"
#include "ledger/books/recon.h"
#include "ledger/rows.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "ui_inttchart.h"

namespace vemo::ledger::books {

namespace {

// A field without a typed date gives an empty date, which as_on_left() then refuses.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}
bool yes(const QLineEdit* e) { return e->text().trimmed().toUpper() == "Y"; }
base::decimal number(const QLineEdit* e) {
  return base::decimal::val(e->text().trimmed().toStdString());
}

}  // namespace

inttchart::inttchart(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::inttchart>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  table::session& s = sv_.session;
  data::open_all(s, {"actmst", "vou_trn"});
  // These three may be absent and the form still opens, unlike the two tables above.
  for (const char* t : {"setup", "lock", "vou_mst"}) data::open_if_exists(s, t);
  u.ason->setValidator(new platform::field_entry(platform::field_kind::date, u.ason));
  for (QLineEdit* e : {u.intr, u.tdsr, u.serrt, u.edrt}) {
    e->setValidator(new platform::field_entry(platform::field_kind::number, e));
    e->setText("0.00");
  }
  for (QLineEdit* e : {u.pick, u.pint, u.tds, u.ptds}) {
    platform::upper_as_typed(e);
    e->setText("N");
    // The lambda takes e by value because the loop variable is gone when the field is left. Esc
    // skips the check, so a wrong letter does not hold the user in the dialog.
    field(e, {.valid = [this, e](Qt::Key) { return yes_no_left(e); }, .skip_valid_on_escape = true});
  }
  u.ason->setText(QString::fromStdString(as_on_default(base::date::today(), ctx().year).dmy()));
  field(u.ason, {.valid = [this](Qt::Key) { return as_on_left(); }, .skip_valid_on_escape = true});
  field(u.intr, {.valid = [this](Qt::Key) {
                   rates_shown();
                   return true;
                 },
                 .skip_valid_on_escape = true});
  table::area& act = data::open(s, "actmst");
  // The callback returns a reference to accounts_ itself, so refilling the vector changes what the
  // rows stand for without a new binding.
  rows_ = new platform::area_rows(act, [this]() -> const std::vector<uint32_t>& { return accounts_; },
                                  this);
  rows_->allow_edits(msg());
  grid_ = new platform::grid(u.grid_place);
  grid_->setObjectName("rates");
  u.grid_place_layout->addWidget(grid_);
  // Enter on the last account's rate goes on to "Post Intt.Voucher".
  auto last_rate = [this](int row, const QString&, Qt::Key k) {
    // With five accounts, row 4 gives 4 + 1 >= 5 and counts as the last. Backtab is left out so
    // that the user can still go backwards. The focus call waits for the event loop, so it runs
    // after the grid has finished with the key.
    if (row + 1 >= rows_->row_total() && k != no_key && k != Qt::Key_Backtab)
      QTimer::singleShot(0, this, [this] { ui_->pint->setFocus(Qt::TabFocusReason); });
    return true;
  };
  grid_->bind(rows_, {{"A/c Name", "am_name", true, 40, {}}, {"Intt%", "am_intt", true, 7, last_rate}});
  grid_->verticalHeader()->hide();
  // Entered after "Interest %".
  setTabOrder(u.intr, grid_);
  setTabOrder(grid_, u.pint);
  grid_->hide();
  on_click(u.capital, [this] { kind(1); });
  on_click(u.depositors, [this] { kind(2); });
  on_click(u.screen, [this] { run(1); });
  on_click(u.print, [this] { run(2); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.ason->setFocus();
}

inttchart::~inttchart() = default;

bool inttchart::as_on_left() {
  const base::date d = typed(ui_->ason);
  const auto& y = ctx().year;
  if (d.empty()) {
    msg().box("Enter Date", "", runtime::buttons::ok);
    return false;
  }
  // Both ends belong to the range: for a year from 1 April to 31 March, 31 March passes and the
  // next 1 April is refused.
  if (d < y.org_fdt || d > y.org_end) {
    msg().box("Data is out of financial Year", "", runtime::buttons::ok);
    return false;
  }
  return true;
}

bool inttchart::yes_no_left(QLineEdit* e) {
  const QString t = e->text().trimmed().toUpper();
  if (t != "Y" && t != "N") {
    msg().box("Y or N", "", runtime::buttons::ok);
    return false;
  }
  switches(e);
  return true;
}

void inttchart::switches(QLineEdit* left) {
  auto& u = *ui_;
  const bool y = yes(left);
  // Only these two fields control others; leaving pint or ptds changes nothing here. Y in pick
  // turns off all seven fields named below. N turns four of them on again, while tdsr, serrt and
  // edrt wait until tds is left with Y.
  if (left == u.pick) {
    for (QLineEdit* e : {u.intr, u.tds, u.ptds, u.pint}) e->setEnabled(!y);
    if (y)
      for (QLineEdit* e : {u.tdsr, u.serrt, u.edrt}) e->setEnabled(false);
  } else if (left == u.tds) {
    for (QLineEdit* e : {u.ptds, u.tdsr, u.serrt, u.edrt}) e->setEnabled(y);
  }
}

void inttchart::kind(int cd) {
  cd_ = cd;
  ui_->screen->setEnabled(true);
  ui_->print->setEnabled(true);
  rates_shown();
  ui_->pick->setFocus();
}

void inttchart::rates_shown() {
  // A flat rate other than zero makes rates per account pointless, and without a kind there are no
  // accounts to list.
  if (cd_ == 0 || !number(ui_->intr).is_zero()) {
    grid_->hide();
    return;
  }
  table::area& act = data::open(sv_.session, "actmst");
  // The walk below moves the record pointer with go(), so the area's place is kept for whoever
  // else uses actmst.
  const table::place_kept kept(act);
  std::vector<std::pair<std::string, uint32_t>> named;
  for_each_with_prefix(act, "act_type", cd_ == 2 ? deposit_nature : capital_nature,
                       [&](uint32_t r, const std::string&) {
                         act.go(r);
                         if (!act.deleted()) named.push_back({act.text("am_name"), r});
                       });
  // The walk follows the account type, not the name. Sorting pairs keeps each name with its record
  // number, and accounts of the same name stay in the order they were found.
  std::stable_sort(named.begin(), named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  accounts_.clear();
  for (const auto& n : named) accounts_.push_back(n.second);
  // Has to come after accounts_ is filled, since the model reads that vector.
  rows_->reload();
  grid_->show();
  // Column 1 is the rate, the column the user came to fill in.
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(0, 1));
}

chart_options inttchart::options() const {
  const auto& u = *ui_;
  chart_options o;
  o.dt = typed(u.ason);
  o.intr = number(u.intr);
  o.tds = yes(u.tds);
  o.tdsr = number(u.tdsr);
  o.serrt = number(u.serrt);
  o.edrt = number(u.edrt);
  o.pick = yes(u.pick);
  o.cd = cd_;
  o.first = ctx().year.org_fdt;
  o.tot_days = chart_days(ctx().year);
  return o;
}

void inttchart::run(int psf) {
  // The date is checked again here because a button can be reached without the date field having
  // passed its own check.
  if (cd_ == 0 || !as_on_left()) return;
  table::session& s = sv_.session;
  const chart_options o = options();
  const std::vector<chart_row> rows = chart_rows(s, o);
  const auto file = write_chart(ctx(), o, rows, psf == 1);
  // Posting depends on the two Y/N fields and not on the output, so the screen button posts as
  // well as the print button.
  if (yes(ui_->pint)) post_interest(s, ctx(), msg(), o, rows);
  if (yes(ui_->ptds)) post_tds(s, ctx(), msg(), o, rows);
  if (psf != 1) {
    send(prog(), sv_, file, 'P', this);
    return;
  }
  // The alias has to be free before a cursor of the same name is created, as an earlier run may
  // have left one open.
  if (s.used("cb")) s.close("cb");
  table::structure l;
  l.add("narr", 'C', 150);
  refill(s.create_cursor("cb", l), file);
  if (prog().forms().has(names::showdet)) prog().forms().open(names::showdet, this, 9);
}

}  // namespace vemo::ledger::books
