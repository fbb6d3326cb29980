/*
 * Fills the cursor `eway` with sale bills of one date and lets the user correct them in a grid.
 * The constructor empties the cursor and binds it to the grid. Leaving the date box checks the
 * date, and get_list then offers that day's bills and adds the picked one as a row. An edited cell
 * passes through bulk_rows to cell_stored before it is written, so a typed "+" can be swapped for
 * a choice from a list.
 */
#include "edocs/eway/forms/bulkeway.h"

#include <QVBoxLayout>

#include "base/text.h"
#include "edocs/eway/bulk.h"
#include "gst/menu/cursors.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/grid.h"
#include "platform/forms/table_text.h"
#include "ui_bulkeway.h"

namespace vemo::edocs {

namespace {

// The rows of `eway`; a stored cell goes through the form first.
class bulk_rows : public platform::area_rows {
 public:
  bulk_rows(table::area& a, bulkeway& f) : area_rows(a, &f), f_(f) {}
  // cell_stored may write a second cell of the same row through this method. The nested call ends
  // at once, because only "pos" and "tptnm" open a list.
  bool set_text(int row, const QString& field, const QString& value) override {
    return area_rows::set_text(row, field, f_.cell_stored(row, field, value));
  }

 private:
  bulkeway& f_;
};

}  // namespace

bulkeway::bulkeway(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::bulkeway>()), s_(s) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  if (!s_.find("tpt_mast") && s_.exists("tpt_mast")) s_.use("tpt_mast");
  table::area& e = s_.find("eway") ? *s_.find("eway") : gst::create_bulk_eway(s_);
  // A cursor already in the session is used again, so it is emptied here, or bills picked earlier
  // would show up in the new list.
  e.zap();
  if (table::area* t = s_.find("tmpbill")) t->zap();
  base::date today = base::date::today();
  const auto& y = ctx().year;
  // The opening date is today, but no later than the year's end: with a year ending 31-03-2024, a
  // form opened on 10-05-2024 starts at 31-03-2024.
  if (!y.org_end.empty() && y.org_end < today) today = y.org_end;
  u.dated->setText(QString::fromStdString(today.dmy()));

  grid_ = new platform::grid(u.gridhost);
  auto* host = new QVBoxLayout(u.gridhost);
  host->setContentsMargins(0, 0, 0, 0);
  host->addWidget(grid_);
  rows_ = new bulk_rows(e, *this);
  rows_->allow_edits(msg());
  // An empty message from bulk_pin_check means the PIN is accepted; otherwise the message is shown
  // and the edit refused.
  auto pin = [this](int, const QString& t, Qt::Key) {
    const std::string m = bulk_pin_check(t.toStdString());
    if (m.empty()) return true;
    msg().alert(m);
    return false;
  };
  grid_->bind(rows_, {{"Inv.Sr. (G-U-P-B)", "vr", false, 6, {}},
                      {"Sub. Series", "sr", false, 5, {}},
                      {"Num", "num", false, 6, {}},
                      {"Date", "numdt", false, 10, {}},
                      {"Inv.Amt.", "invamt", false, 12, {}},
                      {"Party", "pname", false, 28, {}},
                      {"P.O.S.", "pos", true, 20, {}},
                      {"Pin Code", "pin", true, 7, pin},
                      {"Tpt.Name", "tptnm", true, 20, {}},
                      {"Tpt.GSTIN", "tptgstin", true, 15, {}},
                      {"Vehicle", "veh", true, 10, {}},
                      {"K.M.", "km", true, 5, {}}});
  field(u.dated, {.valid = [this](Qt::Key k) { return date_left(k); },
                  .skip_valid_on_escape = true});
  on_click(u.get_list, [this] { get_list(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  platform::make_date_box(u.dated);
  u.dated->setFocus();
}

bulkeway::~bulkeway() = default;

// Both ends of the financial year are allowed dates, and an end that is not set is not checked. A
// missing or unreadable date is refused before it is compared.
bool bulkeway::date_left(Qt::Key) {
  const auto d = platform::typed_date(ui_->dated);
  if (!d || d->empty()) {
    msg().alert("Enter Date of Invoice ");
    return false;
  }
  const auto& y = ctx().year;
  if ((!y.org_fdt.empty() && *d < y.org_fdt) || (!y.org_end.empty() && y.org_end < *d)) {
    msg().alert("Date is Out of Financial Year");
    return false;
  }
  return true;
}

void bulkeway::get_list() {
  const auto d = platform::typed_date(ui_->dated);
  if (!d) return;
  const std::vector<bulk_bill> bills = bills_of_day(s_, *d);
  if (bills.empty()) return;
  table::area& b = *s_.find("billmst");
  std::vector<platform::choice> rows;
  rows.reserve(bills.size());
  // The rows keep the order of `bills`, so the picked index leads straight back to the bill and
  // its record number.
  for (const auto& x : bills) rows.push_back({platform::shown(x.line, b)});
  platform::choice_list list(prog(), "Invoice List ", rows, 0, this);
  std::optional<int> pick = list.choose();
  if (!pick) return;
  const std::string refused = add_bulk_bill(s_, bills[size_t(*pick)].recno);
  if (!refused.empty()) msg().alert(refused);
  // Reloaded after a refusal as well as after an added bill.
  rows_->reload();
  grid_->setFocus();
}

QString bulkeway::cell_stored(int row, const QString& field, const QString& text) {
  if (text.trimmed() != "+") return text;
  if (field == "pos") {
    const auto& states = bulk_states();
    std::vector<platform::choice> rows;
    for (const auto& r : states) rows.push_back({QString::fromStdString(r)});
    platform::choice_list list(prog(), "List of  State (if Not In List Press Escape)", rows, 0,
                               this);
    if (auto pick = list.choose()) return QString::fromStdString(base::upper(states[size_t(*pick)]));
    return text;
  }
  if (field == "tptnm") {
    const auto found = transporters(s_);
    table::area& tpt = *s_.find("tpt_mast");
    std::vector<platform::choice> rows;
    for (const auto& [n, g] : found) rows.push_back({platform::shown(n + " " + g, tpt)});
    platform::choice_list list(prog(), "Transport Name ", rows, 0, this);
    if (auto pick = list.choose()) {
      // The GSTIN goes into its own cell here, while the name is returned for the caller to store
      // in the cell being edited.
      rows_->set_text(row, "tptgstin", platform::shown(found[size_t(*pick)].second, tpt));
      return platform::shown(found[size_t(*pick)].first, tpt);
    }
  }
  return text;
}

}  // namespace vemo::edocs
