// billing's header fields: what each checks and fills when it is left.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/sales/header.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/forms/billing.h"
#include "vat/salereturns/header.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

// The value is rounded before it is formatted, so the text holds the rounded figure; 12.346 shows
// as 12.35.
QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

// Indexed by dow() - 1: 1 reads Sun and 7 reads Sat. An empty date has no entry here, so dt_left
// tests for it before indexing.
const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

// toLong turns blank or non-numeric text into 0, so the checks below also receive 0 for such
// input.
bool billing::num_left(Qt::Key) {
  if (returns())
    return return_number_ok(s_, msg(), bill_.sale.kind, ui_->num->text().trimmed().toLong());
  header_env e = env();
  return number_ok(e, ui_->num->text().trimmed().toLong());
}

// Text that is no date becomes the empty date, and the check decides whether that may stand. The
// weekday is written only after acceptance, so a refused date leaves the old one showing.
bool billing::dt_left(Qt::Key) {
  auto& u = *ui_;
  const base::date d =
      platform::typed_date(u.dt).value_or(base::date());
  if (returns()) {
    if (!return_date_ok(s_, ctx(), msg(), d)) return false;
    u.day->setText(d.empty() ? QString() : weekdays[d.dow() - 1]);
    return true;
  }
  header_env e = env();
  date_reset r;
  if (!vat::date_ok(e, d, u.num->text().trimmed().toLong(), party_taken_, &r)) return false;
  u.day->setText(d.empty() ? QString() : weekdays[d.dow() - 1]);
  // date_ok only reports in `r` what must be reset; the fields change here, once the date has been
  // accepted.
  if (r.reset) reset_for_date(r);
  return true;
}

// Takes back the totals, transport fields and tax rate, and starts the rate list from the one in
// `r` with no list discount. The party fields and the lines are not touched.
void billing::reset_for_date(const date_reset& r) {
  auto& u = *ui_;
  if (r.cash_memo) u.bc->setText("C");
  for (QLineEdit* e : {u.sale, u.tax, u.netamt, u.qty, u.amt, u.qtax}) e->setText(amount(decimal()));
  for (QLineEdit* e : {u.tpt, u.grno, u.grdt, u.taxrt}) e->clear();
  u.lst->setText(QString::number(r.rate_list));
  u.lstdisc->setText("0");
}

// A code that is found goes straight to the fill at the end. An unknown code, or a GST type after
// its message, leaves `t` empty and so leads to the choice list.
bool billing::sltype_left() {
  auto& u = *ui_;
  std::optional<sale_type> t = vat::find_sale_type(s_, typed(u.sltype));
  if (t && t->gst) {
    msg().box(gst_type_on_vat_bill, "", runtime::buttons::ok, runtime::icon::stop);
    t.reset();
  }
  if (!t) {
    const std::vector<sale_type> list =
        vat::offered_types(s_, returns() ? std::string() : bill_.sale.kind);
    if (list.empty()) {
      msg().box(no_vat_sale_type, "", runtime::buttons::ok, runtime::icon::stop);
      return false;
    }
    area& inv = data::open(s_, "invsetup");
    std::vector<platform::choice> rows;
    // Rows are added in the order of `list`, so the chosen index serves both: the third row
    // returns 2 and takes list[2].
    for (const auto& x : list) rows.push_back({platform::shown(x.code + "   " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    // Esc chooses nothing: the field stays as it was.
    const auto chosen = pick.choose();
    if (!chosen) return false;
    t = list[size_t(*chosen)];
    inv.go(t->recno);
  }
  area& inv = data::open(s_, "invsetup");
  // A filter left on invsetup could hide the record wanted, so it is lifted before going there by
  // record number.
  inv.clear_filter();
  inv.go(t->recno);
  u.sltype->setText(platform::shown(t->code, inv));
  u.taxrt->setText(QString::fromStdString(rate_text(t->tax, t->sur)));
  u.incl->setText(platform::shown(t->incl, inv));
  u.slname->setText(platform::shown(t->name, inv));
  u.slname->show();
  return true;
}

// For a bill, `pcode` is a local handed to the check and shown again afterwards, so a code changed
// there reaches the field. The header table must already be open, as the result of find is used
// untested. On refusal neither field is rewritten.
bool billing::bc_left(Qt::Key) {
  auto& u = *ui_;
  if (returns()) {
    const std::string bc = base::upper(base::alltrim(typed(u.bc)));
    if (!return_bill_cash_ok(msg(), bc)) return false;
    u.bc->setText(QString::fromStdString(bc));
    return true;
  }
  header_env e = env();
  std::string pcode = typed(u.pcode);
  if (!vat::bill_cash_ok(e, typed(u.bc), pcode)) return false;
  u.bc->setText(QString::fromStdString(base::upper(base::alltrim(typed(u.bc)))));
  u.pcode->setText(platform::shown(pcode, *s_.find(docs_.header)));
  return true;
}

// Steps back over two fields that can take the focus, skipping disabled, hidden and unfocusable
// ones. With A, B, C, D in order and B disabled, starting from D gives C, then A. If the chain
// comes round to its start, `back` stays where it is.
void billing::focus_back_two(QWidget* from) {
  QWidget* back = from;
  for (int i = 0; i < 2; ++i) {
    QWidget* w = back->previousInFocusChain();
    while (w && w != back && (!w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus))
      w = w->previousInFocusChain();
    if (w) back = w;
  }
  // Queued until the current event is done, because the caller returns false to keep the focus and
  // an immediate move would clash with that.
  QTimer::singleShot(0, this, [back] { back->setFocus(Qt::OtherFocusReason); });
}

bool billing::pcode_left(Qt::Key) {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (!gst::find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    area& act = data::open(s_, "actmst");
    // The name order is needed for the seek on the typed text. The code order is put back before
    // the eof test, so it is restored whether or not a party was taken.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(base::alltrim(text))), true);
    prog().forms().open(common::names::actlst, this, base::alltrim(text));
    data::set_order(act, "act_code");
    if (act.eof()) return false;
  }
  if (returns()) return return_party_left();
  header_env e = env();
  party_fill f;
  const party_outcome r = vat::party_ok(e, typed(u.bc), typed(u.pty), typed(u.sltype), f);
  // The field still counts as refused; the queued move then takes the focus away from it.
  if (r == party_outcome::back_two) {
    focus_back_two(u.pcode);
    return false;
  }
  if (r == party_outcome::refused) return false;
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  if (base::alltrim(text) == "*") u.lstdisc->setEnabled(false);
  // The code and name come from `f`, not from the typed text, so a party picked in the list
  // replaces what was typed.
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.tin->setText(shown(f.tin));
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town, u.tin}) x->setEnabled(!f.locked);
  u.pbal->setText(f.locked ? amount(f.balance) : QString());
  // Must come before the line step below, which reads the discount back from the field. With 5
  // proposed, a current line at 0 takes 5, while one at 3 keeps 3.
  if (f.proposals) {
    u.lstdisc->setText(QString::fromStdString(f.list_disc.str()));
    u.disc->setText(QString::fromStdString(f.bill_disc.str()));
    u.agtcode->setText(shown(f.agcode));
    u.agtnm->setText(shown(f.agname));
  }
  // The current line takes the list discount when it has none.
  if (area* tmp = s_.find("tmpbill"); tmp && !tmp->eof() && tmp->column("id_disc") >= 0 &&
                                      tmp->get("id_disc").number().is_zero())
    tmp->replace("id_disc", value(decimal::val(u.lstdisc->text().trimmed().toStdString())));
  if (f.expinfo && prog().forms().has(gst::names::expinfo)) {
    bill_.sale = prog().forms().open(gst::names::expinfo, this, bill_.sale);
    // The export details give the currency of the rate and amount headers.
    grid_.column(4).header = "Container";
    // count() is asked first because operator[] would insert a missing key into the header. A
    // missing or non-text value gives an empty currency; USD gives "Rate USD" and "Amt. USD".
    const std::string curr = base::alltrim(
        bill_.sale.header.count("IM_CURR") &&
                bill_.sale.header["IM_CURR"].type() == value::kind::text
            ? bill_.sale.header["IM_CURR"].text()
            : std::string());
    grid_.column(9).header = "Rate " + curr;
    grid_.column(10).header = "Amt. " + curr;
    bind_grid();
  }
  if (f.chl_import) u.chlimport->show();
  // Takes the bill as expinfo returned it, so the entries of both forms are kept.
  if (f.custinfo && prog().forms().has(gst::names::custinfo))
    bill_.sale = prog().forms().open(gst::names::custinfo, this, bill_.sale);
  if (!f.sltype.empty()) u.sltype->setText(shown(f.sltype));
  u.lblcashbill->setVisible(f.cash_bill_shown);
  u.lblcashamt->setVisible(f.cash_bill_shown);
  u.cashbill->setVisible(f.cash_bill_shown);
  if (f.cash_bill_shown)
    u.cashbill->setText(QString::fromStdString(base::padl(base::round(f.cash_bill, 2).str(2), 12)));
  // Set only at the end, so a refused party leaves it unchanged; dt_left hands it to the date
  // check.
  party_taken_ = true;
  return true;
}

bool billing::return_party_left() {
  auto& u = *ui_;
  return_party p;
  area& sr = data::open(s_, docs_.header);
  // At end of file there is no record to read, so the check gets an empty row.
  const table::row stored = sr.eof() ? table::row{} : sr.scatter(true);
  if (!return_party_ok(s_, ctx(), msg(), bill_.sale.kind, bill_.sale.addmod == 1, typed(u.pty),
                       stored, p))
    return false;
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  u.pcode->setText(shown(p.code));
  u.pty->setText(shown(p.name));
  u.add1->setText(shown(p.add1));
  u.add2->setText(shown(p.add2));
  u.town->setText(shown(p.town));
  u.tin->setText(shown(p.tin));
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town, u.tin}) x->setEnabled(!p.locked);
  if (p.locked) u.pbal->setText(amount(p.balance));
  // The current line takes the list discount when it has none.
  if (area* tmp = s_.find("tmpbill"); tmp && !tmp->eof() && tmp->number("id_disc").is_zero())
    tmp->replace("id_disc", value(decimal::val(u.lstdisc->text().trimmed().toStdString())));
  if (bill_.sale.addmod == 1) u.chlimport->show();
  party_taken_ = true;
  return true;
}

// Concerns kind C only. The name must match in capitals: "CASH SALE" closes the address fields,
// while "Cash Sale" counts as a named buyer and leaves them open.
bool billing::pty_left() {
  auto& u = *ui_;
  if (bill_.sale.kind != "C") return true;
  const bool cash = base::alltrim(typed(u.pty)) == "CASH SALE";
  for (QLineEdit* e : {u.add1, u.add2, u.town}) e->setEnabled(!cash);
  return true;
}

// Blank or non-numeric text counts as list 0, which zeroes and closes the list discount. On kind C
// another list leaves the discount field enabled or disabled as it was.
bool billing::lst_left() {
  auto& u = *ui_;
  const long l = u.lst->text().trimmed().toLong();
  if (l == 0) {
    u.lst->setText("0");
    u.lstdisc->setText("0");
    u.lstdisc->setEnabled(false);
  } else if (bill_.sale.kind != "C") {
    u.lstdisc->setEnabled(true);
  }
  return true;
}

bool billing::lstdisc_left() {
  const bool none = decimal::val(ui_->lstdisc->text().trimmed().toStdString()).is_zero();
  // Column 6 is open only without a list discount: 5 closes it, 0 or blank opens it unless
  // `brisken` is "Y". The change reaches the grid through bind_grid.
  grid_.column(6).enabled = none && printset("brisken") != "Y";
  bind_grid();
  return true;
}

bool billing::agtcode_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(typed(u.agtcode));
  // No agent is a valid answer, so the fields that depend on one are emptied and closed.
  if (text.empty()) {
    u.comm->setText(amount(decimal()));
    u.comm->setEnabled(false);
    u.agtnm->clear();
    u.colday->clear();
    u.colday->setEnabled(false);
    return true;
  }
  u.colday->setEnabled(true);
  area& ag = data::open(s_, "agtmst");
  if (!gst::find_agent(s_, text)) {
    data::set_order(ag, "agt_name");
    std::vector<platform::choice> rows;
    std::vector<uint32_t> recnos;
    ag.go_top();
    ag.scan([&](area& r) {
      rows.push_back({platform::shown(r.get("agt_name").text(), r)});
      // Kept in step with `rows`, so the chosen row's index finds its record number.
      recnos.push_back(r.recno());
    });
    if (recnos.empty()) return false;
    platform::choice_list pick(prog(), "Agent Master", rows, 0, this);
    const auto chosen = platform::taken(pick.choose(), recnos);
    data::set_order(ag, "agt_code");
    // Esc chooses no agent: the code stays as typed, and is refused.
    if (!chosen) return false;
    ag.go(*chosen);
  }
  // An agent whose code is blank or zero opens the agent master. That form may move the table, so
  // the record number is kept and gone back to before the code is read.
  const uint32_t at = ag.recno();
  if (base::alltrim(ag.get("agt_code").text()).empty() ||
      decimal::val(base::alltrim(ag.get("agt_code").text())).is_zero()) {
    open_if_registered(common::names::agtmst.text);
    ag.go(at);
  }
  u.agtcode->setText(platform::shown(ag.get("agt_code").text(), ag));
  u.agtnm->setText(platform::shown(base::alltrim(ag.get("agt_name").text()), ag));
  // The rate is proposed on a new bill only; a bill being modified keeps the one it shows.
  if (bill_.sale.addmod == 1 && ag.column("agt_intt") >= 0)
    u.comm->setText(QString::fromStdString(ag.get("agt_intt").number().str()));
  u.comm->setEnabled(true);
  return true;
}

// The list opens on the current value, or on the first row when the text matches none. Esc leaves
// the field as it was, and the focus may move on either way.
bool billing::colday_left(Qt::Key) {
  auto& u = *ui_;
  const auto& days = collection_days();
  const std::string now = base::alltrim(typed(u.colday));
  int at = 0;
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i] == now) at = int(i);
  std::vector<platform::choice> rows;
  for (const auto& d : days) rows.push_back({QString::fromStdString(d)});
  platform::choice_list pick(prog(), "", rows, at, this);
  if (const auto chosen = pick.choose()) u.colday->setText(QString::fromStdString(days[size_t(*chosen)]));
  return true;
}

}  // namespace vemo::vat
