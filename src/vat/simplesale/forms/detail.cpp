/*
 * Runs a dialog that lists the bills of a date range for all parties or one, shows their totals,
 * prints or filters the list and lets the user pick a bill. The work table tmpsale1 holds the
 * list: the party buttons fill it, the chalak filter narrows it, and refresh then rebuilds the
 * record order that the grid reads. The pick is handed back as the current record of the bills
 * table, not as a value: choose leaves it on the picked bill, and closing without a pick moves it
 * to the last one.
 */
#include "vat/simplesale/forms/detail.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "output/forms/report_road.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_detail.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {

namespace {

using base::decimal;
using table::area;
using table::value;

QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
// Text that does not read as a date gives the empty date, which refresh and dates_ok test for.
base::date date_in(const QLineEdit* e) {
  return platform::typed_date(e).value_or(base::date());
}
QString shown_date(base::date d) { return d.empty() ? QString() : QString::fromStdString(d.dmy()); }

// The zero-based place of "Net Amount" in the column list that refresh binds; the two must change
// together.
constexpr int net_column = 7;

}  // namespace

detail::detail(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::detail>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  // tmpsale1 must exist before the refresh at the end of the constructor selects it.
  simplesale::create_tmpsale1(s_);
  u.grid->installEventFilter(this);
  on_click(u.allparty, [this] { all_party(); });
  on_click(u.selparty, [this] { select_party(); });
  on_click(u.print, [this] { print_list(); });
  on_click(u.filter, [this] { filter_chalak(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  refresh();
}

detail::~detail() = default;

void detail::refresh() {
  auto& u = *ui_;
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  // Only a blank or unreadable date is replaced, by that of the first or last bill, so a range the
  // user typed survives each refresh.
  if (u.from->text().trimmed().isEmpty() || date_in(u.from).empty()) {
    bm.go_top();
    u.from->setText(bm.eof() ? QString() : shown_date(bm.day("im_date")));
  }
  bm.go_bottom();
  if ((u.to->text().trimmed().isEmpty() || date_in(u.to).empty()) && !bm.eof())
    u.to->setText(shown_date(bm.day("im_date")));
  area& c = s_.select("tmpsale1");
  // The grid shows the bills in descending number.
  c.set_order("bno");
  // The grid reads order_ through the reference returned below, so the list is complete before the
  // rows are built. Walking back from the bottom gives the descending order, and the eof test ends
  // the loop at once when there are no rows.
  order_.clear();
  for (c.go_bottom(); !c.eof() && !c.bof(); c.skip(-1)) order_.push_back(c.recno());
  c.go_top();
  rows_ = std::make_unique<platform::area_rows>(
      c, [this]() -> const std::vector<uint32_t>& { return order_; });
  u.grid->bind(rows_.get(), {{"Date", "date"},
                             {"Bill No.", "bno"},
                             {"B/C", "bc"},
                             {"Party", "pname"},
                             {"Chalak", "chlno"},
                             {"Amount", "amt"},
                             {"Cartage", "adv"},
                             {"Net Amount", "net"}});
  u.grid->setFocus(Qt::OtherFocusReason);
  // The cursor starts in the net column because Enter picks a bill only there.
  if (rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, net_column));
}

bool detail::dates_ok() {
  auto& u = *ui_;
  if (date_in(u.from).empty() || date_in(u.to).empty()) {
    msg().box("Enter Date", {}, runtime::buttons::ok);
    u.from->setFocus();
    return false;
  }
  // Equal dates pass, so a single day is a valid range.
  if (date_in(u.to) < date_in(u.from)) {
    msg().box("Invalid Date Range", {}, runtime::buttons::ok);
    u.to->setFocus();
    return false;
  }
  return true;
}

void detail::show_totals(const simplesale::list_totals& t) {
  auto& u = *ui_;
  u.totamt->setText(amount(t.amt));
  u.totadv->setText(amount(t.adv));
  u.totnet->setText(amount(t.net));
}

void detail::all_party() {
  if (!dates_ok()) return;
  // The empty last argument stands for no party, where select_party passes a code.
  const auto t =
      simplesale::fill_list(s_, ctx(), ctx().doc.vr, date_in(ui_->from), date_in(ui_->to), {});
  const std::vector<std::string> lines = simplesale::not_posted(s_);
  if (!lines.empty()) {
    std::vector<platform::choice> rows;
    for (const std::string& l : lines) rows.push_back({QString::fromStdString(l)});
    platform::choice_list list(prog(), "Not Post in Accounts Books", rows, 0, this);
    // The list only informs: its result is not used, and the totals and the grid follow whatever
    // the user does in it.
    list.choose();
  }
  show_totals(t);
  refresh();
}

void detail::select_party() {
  if (!dates_ok() || !prog().forms().has(common::names::actlst)) return;
  area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  // The party list gives its choice as the current record of actmst, and eof after it means none
  // was chosen. The table is moved off eof first, so an old eof is not taken for that answer, and
  // its code order is set again before either way out.
  act.go_top();
  prog().forms().open(common::names::actlst, this, std::string());
  data::set_order(act, "act_code");
  if (act.eof()) return;
  const auto t = simplesale::fill_list(s_, ctx(), ctx().doc.vr, date_in(ui_->from),
                                       date_in(ui_->to), base::alltrim(act.text("am_code")));
  show_totals(t);
  refresh();
}

void detail::print_list() {
  if (!prog().forms().has(output::names::actpsf)) return;
  const std::string psf = prog().forms().open(output::names::actpsf, this, std::string("X"));
  if (psf != "S" && psf != "D" && psf != "E") return;
  area& c = s_.select("tmpsale1");
  // The report starts from ascending bill number, the reverse of the order shown in the grid.
  c.set_order("bno");
  const output::report_to to = psf == "S"   ? output::report_to::preview
                               : psf == "D" ? output::report_to::pdf
                                            : output::report_to::workbook;
  output::send_report(to, c, ctx(), out_,
                      {"tmpsale1", "saleList.pdf", "salelist.xls", "Detail of Challan"});
  refresh();
}

void detail::filter_chalak() {
  const std::vector<std::string> names = simplesale::drivers(s_);
  if (names.empty()) return;
  std::vector<platform::choice> rows;
  for (const std::string& n : names) rows.push_back({QString::fromStdString(n)});
  platform::choice_list list(prog(), " Chalak ", rows, 0, this);
  const auto chosen = list.choose();
  if (!chosen) return;
  const std::string name = names[size_t(*chosen)];
  // The filter holds its own copy of the name, since the table goes on using it after this method
  // has returned.
  s_.select("tmpsale1").set_filter([name](const area& r) {
    return base::alltrim(r.text("chlno")) == name;
  });
  // order_ still lists the records from before the filter, so it has to be rebuilt.
  refresh();
}

void detail::choose() {
  if (!rows_ || !ui_->grid->currentIndex().isValid()) return;
  const value v = rows_->value_at(ui_->grid->currentIndex().row(), "bno");
  if (v.type() != value::kind::number) return;
  area& bm = simplesale::bills(s_, ctx().doc.vr);
  // The loop stops on the matching bill to leave the table there for the caller. If no number
  // matches, chosen_ stays false and done moves to the last bill.
  for (bm.go_top(); !bm.eof(); bm.skip())
    if (bm.number("im_num") == v.number()) {
      chosen_ = true;
      break;
    }
  accept();
}

void detail::done(int r) {
  // In Qt both accept and reject end in done, so this one place covers every button and key that
  // closes the dialog.
  if (!chosen_) simplesale::bills(s_, ctx().doc.vr).go_bottom();
  form::done(r);
}

bool detail::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
        ui_->grid->currentIndex().column() == net_column) {
      choose();
      // Reporting the key as handled keeps the grid from acting on Enter as well; in other columns
      // the key goes on as usual.
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

}  // namespace vemo::vat
