/*
 * Collects the conditions for a list of open bills, for receivables or payables according to
 * side_, and turns them into a report or reminder letters. choose() remembers a party or a town,
 * and options() combines it with the fields as they stand. screen() and letter() both call list()
 * first, so tmpdr is filled afresh from the current fields before it is used.
 */
#include "ledger/books/forms/payrec.h"

#include <set>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/books/forms/bills_out.h"
#include "ledger/books/names.h"
#include "ledger/books/recon.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "ui_payrec.h"

namespace vemo::ledger::books {

namespace {

// An unreadable or empty date becomes a default base::date, so callers need no separate case for
// it.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

}  // namespace

payrec::payrec(platform::program& prog, table::session& s, bills_side side, QWidget* parent)
    : form(prog, parent), s_(s), side_(side), ui_(std::make_unique<Ui::payrec>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  const bool rec = side == bills_side::receivable;
  const QString title = rec ? QStringLiteral("Payment Receivable") : QStringLiteral("Payment Payable");
  setWindowTitle(title);
  u.heading->setText(title);
  u.letter->setVisible(rec);
  data::open_all(s_, {"vou_trn", "actmst"});
  // rem_ltr is needed for the letters alone, and their button is hidden on the payables side.
  if (rec) open_rem_ltr(s_);
  u.ason->setValidator(new platform::field_entry(platform::field_kind::date, u.ason));
  u.days->setValidator(new platform::field_entry(platform::field_kind::number, u.days));
  u.ason->setText(QString::fromStdString(as_on_default(base::date::today(), ctx().year).dmy()));
  u.days->setText("0");
  on_click(u.selective, [this] { choose(); });
  on_click(u.screen, [this] { screen(); });
  on_click(u.letter, [this] { letter(); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  u.ason->setFocus();
}

payrec::~payrec() = default;

void payrec::choose() {
  auto& u = *ui_;
  table::area& act = data::open(s_, "actmst");
  if (u.partywise->isChecked()) {
    data::set_order(act, "act_name");
    // The account list is narrowed to the types 0602 and 1004 by a filter on the shared actmst
    // area. It is cleared again below, because the area stays open and later scans must see the
    // whole master.
    act.set_filter([](const table::area& a) {
      const std::string t = base::alltrim(a.get("am_type").text());
      return t == "0602" || t == "1004";
    });
    act.go_top();
    if (prog().forms().has(names::actlst)) prog().forms().open(names::actlst, this, std::string());
    // The list hands its choice back as the current record of actmst. At end of file nothing was
    // chosen, and the earlier party stays in force.
    if (!act.eof()) {
      actcd_ = act.text("am_code");
      actnm_ = act.text("am_name", table::trimmed::right);
      ctx().doc.actcd = actcd_;
      u.choice->setText(platform::shown(actnm_, act));
    }
    act.clear_filter();
    return;
  }
  // The distinct towns and states of the whole master.
  std::set<std::pair<std::string, std::string>> towns;
  // am_state may be absent from the table; the column lookup is then negative and the state stays
  // blank.
  const bool states = act.column("am_state") >= 0;
  act.scan([&](table::area& a) {
    const std::string town = a.text("am_town", table::trimmed::none);
    if (base::alltrim(town).empty()) return;
    // The set orders and merges by town and state together, so one town name under two states
    // gives two rows, while repeats of the same pair give one.
    towns.insert({town, states ? a.text("am_state", table::trimmed::none) : std::string()});
  });
  if (towns.empty()) return;
  table::structure l;
  l.add("city", 'C', act.layout()[size_t(act.column("am_town"))].len);
  l.add("state", 'C', 35);
  // A cursor left from an earlier choice is closed before one of the same name is created.
  if (s_.used("citytmp")) s_.close("citytmp");
  table::area& c = s_.create_cursor("citytmp", l);
  for (const auto& [town, state] : towns)
    c.append({{"city", table::value(town)}, {"state", table::value(state)}});
  c.go_top();
  s_.select("citytmp");
  if (prog().forms().has(common::names::search1))
    prog().forms().open(common::names::search1, this,
                        common::search_args{"city + ' | ' + ALLTRIM(state)", ""});
  table::area& back = s_.select("citytmp");
  if (back.eof()) return;
  // Kept with its padding, at the width taken from am_town; only the text shown is trimmed.
  citynm_ = back.text("city", table::trimmed::none);
  u.choice->setText(platform::shown(base::rtrim(citynm_), back));
}

payrec_options payrec::options() const {
  const auto& u = *ui_;
  payrec_options o;
  o.side = side_;
  o.as_on = typed(u.ason);
  o.year_first = ctx().year.org_fdt;
  o.days = u.days->text().trimmed().toInt();
  o.city_wise = u.citywise->isChecked();
  o.selective = u.selective->isChecked();
  // Party and town are both passed on, even if chosen before the user switched modes; city_wise
  // and selective tell which of them is meant.
  o.actcd = actcd_;
  o.citynm = citynm_;
  return o;
}

void payrec::list() {
  const payrec_options o = options();
  // The as-on date also becomes the end of the shared document period.
  ctx().doc.tdt = o.as_on;
  fill_tmpdr(s_, open_bills(s_, o));
}

void payrec::screen() {
  list();
  const bool rec = side_ == bills_side::receivable;
  const payrec_options o = options();
  doc_ = bills_document(s_, ctx(), rec ? "pay_rec" : "payable", o, actnm_);
  platform::preview_report(doc_, rec ? "Payment Receivable" : "Payment Payable", this);
}

// The list comes first because ltr_head receives just the date and the days; the bills themselves
// reach it through tmpdr.
void payrec::letter() {
  list();
  const payrec_options o = options();
  if (prog().forms().has(names::ltr_head))
    prog().forms().open(names::ltr_head, this, names::letter_run{o.as_on, o.days});
}

}  // namespace vemo::ledger::books
