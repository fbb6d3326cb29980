// gstpro's header fields: checked when left, through the sale form's rules
// (gst/sales/header.h) with the proforma's options.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/gstpro_part.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/doc_steps.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_gstpro.h"

namespace vemo::gst::proforma {

using base::decimal;
using gstpro_part::amount;
using gstpro_part::number_in;
using gstpro_part::position_of;
using gstpro_part::row_of;
using table::area;
using table::value;

bool gstpro::num_left() {
  header_env e = env();
  return number_ok(e, ui_->num->text().trimmed().toLong());
}

bool gstpro::dt_left() {
  auto& u = *ui_;
  const auto d = platform::typed_date(u.dt);
  header_env e = env();
  int list = 0;
  if (!date_ok(e, d.value_or(base::date()), u.num->text().trimmed().toLong(), &list)) return false;
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  u.day->setText(days[d->dow() - 1]);
  if (bill_.addmod == 1) {
    for (QLineEdit* f : {u.sale, u.tax, u.netamt, u.amt}) f->setText(amount(decimal()));
    u.qty->setText(QString::fromStdString(decimal().str(3)));
    u.lst->setText(QString::number(list));
  }
  return true;
}

bool gstpro::bc_left() {
  std::string pcode = typed(ui_->pcode);
  header_env e = env();
  if (!bill_cash_ok(e, typed(ui_->bc), pcode)) return false;
  ui_->bc->setText(ui_->bc->text().trimmed().toUpper());
  ui_->pcode->setText(platform::shown(pcode, *s_.find("saleret")));
  return true;
}

namespace {

// The row of the form's state list with the state code of `text` (its first two
// characters); `text` itself when none has it.
std::string pro_state_row(const std::string& text) {
  const std::string t = base::alltrim(text);
  if (t.size() >= 2)
    for (const std::string& r : pro_states())
      if (r.compare(0, 2, t, 0, 2) == 0) return r;
  return t;
}

}  // namespace

// The party by short name or code, else the account list; the sale form's party
// rules with the proforma's steps (header_env::bill_party off).
bool gstpro::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (!find_or_pick_party(prog(), this, s_, text)) return false;
  header_env e = env();
  party_fill f;
  const party_outcome r = party_ok(e, typed(u.bc), typed(u.pos), typed(u.pty), f);
  if (r == party_outcome::back_two) {
    QTimer::singleShot(0, this, [this] { ui_->dt->setFocus(Qt::OtherFocusReason); });
    return false;
  }
  if (r == party_outcome::refused) return false;
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  const bool cash = !f.locked;
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.tin->setText(cash && f.gstin.empty() ? QString(15, ' ') : shown(f.gstin));
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town}) x->setReadOnly(!cash);
  u.tin->setReadOnly(!cash);
  u.pbal->setText(amount(f.balance));
  u.pos->setText(QString::fromStdString(pro_state_row(f.pos)));
  u.lblcashbill->setVisible(f.cash_bill_shown);
  u.cashbill->setVisible(f.cash_bill_shown);
  if (f.cash_bill_shown)
    u.cashbill->setText(QString::fromStdString(base::padl(base::round(f.cash_bill, 2).str(2), 12)));
  if (bill_.addmod == 1) {
    auto it = bill_.header.find("IM_DISC");
    if (it != bill_.header.end() && it->second.type() == value::kind::number)
      u.lstdisc->setText(QString::fromStdString(it->second.number().str()));
    u.agtcode->setText(shown(base::alltrim(act.text("am_agcode"))));
    if (act.column("am_agname") >= 0) u.agtnm->setText(shown(base::alltrim(act.text("am_agname"))));
  }
  if (f.custinfo && prog().forms().has(names::custinfo))
    bill_ = prog().forms().open(names::custinfo, this, bill_);
  return true;
}

// The place of supply: a row of the form's state list, else the list; then its
// scope against the sale type's.
bool gstpro::pos_left() {
  auto& u = *ui_;
  const std::string typed_pos = base::alltrim(typed(u.pos));
  std::string row;
  if (typed_pos.size() >= 2)
    for (const std::string& r : pro_states())
      if (r.compare(0, 2, typed_pos, 0, 2) == 0) {
        row = r;
        break;
      }
  if (row.empty()) {
    std::vector<platform::choice> rows;
    for (const auto& r : pro_states()) rows.push_back({QString::fromStdString(base::padr(r, 30))});
    int start = 0;
    if (typed_pos.empty()) {
      const std::string own = pro_state_row(ctx().company.org_gstin);
      for (size_t i = 0; i < pro_states().size(); ++i)
        if (pro_states()[i] == own) start = int(i);
    }
    platform::choice_list pick(prog(), "List of  State (if Not In List Press Escape)", rows, start,
                               this);
    // Esc chooses nothing: the place of supply stays as typed, and is refused.
    const auto chosen = platform::taken(pick.pop_under(u.pos), pro_states());
    if (!chosen) return false;
    row = *chosen;
  }
  u.pos->setText(QString::fromStdString(row));
  const std::optional<sale_type> t = find_sale_type(s_, base::upper(typed(u.sltype)));
  if (!t) return true;
  header_env e = env();
  return pos_ok(e, *t, row);
}

// The agent: cleared, or found by code (else the agent list, then the agent
// master for a code of 0); a new document takes the agent's commission.
bool gstpro::agtcode_left() {
  auto& u = *ui_;
  const std::string text = base::alltrim(typed(u.agtcode));
  if (text.empty()) {
    u.comm->setText("0");
    u.comm->setReadOnly(true);
    u.agtnm->clear();
    u.colday->clear();
    u.colday->setReadOnly(true);
    return true;
  }
  u.colday->setReadOnly(false);
  area& ag = data::open(s_, "agtmst");
  if (!find_agent(s_, text)) {
    data::set_order(ag, "agt_name");
    std::vector<uint32_t> recs;
    std::vector<platform::choice> rows;
    ag.scan([&](area& r) {
      recs.push_back(r.recno());
      rows.push_back({platform::shown(r.get("agt_name").text(), r).trimmed()});
    });
    data::set_order(ag, "agt_code");
    if (rows.empty()) return false;
    platform::choice_list pick(prog(), "Agent Master", rows, 0, this);
    // Esc chooses no agent: the code stays as typed, and is refused.
    const auto chosen = platform::taken(pick.pop_under(u.agtcode), recs);
    if (!chosen) return false;
    ag.go(*chosen);
  }
  if (ag.eof()) return false;
  if (decimal::val(ag.get("agt_code").text()).is_zero()) {
    open_if_registered(common::names::agtmst.text);
    if (ag.eof()) return false;
  }
  header_env e = env();
  agent_fill a;
  if (!agent_ok(e, base::date(), a)) return false;
  u.agtcode->setText(platform::shown(a.code, ag));
  u.agtnm->setText(platform::shown(base::alltrim(ag.text("agt_name")), ag));
  if (a.commission) u.comm->setText(QString::fromStdString(a.comm.str()));
  u.comm->setReadOnly(false);
  return true;
}

// The collection day from the week's days and "All Days"; Esc keeps it.
bool gstpro::colday_left() {
  pick_collection_day(prog(), this, ui_->colday);
  return true;
}

bool gstpro::sltype_left() {
  auto& u = *ui_;
  const party_facts p = party_of(data::open(s_, "actmst"));
  std::optional<sale_type> t = find_sale_type(s_, base::upper(typed(u.sltype)));
  if (!t) {
    const auto list = offered_types(s_, bill_.kind, p, ctx().company.org_gstin);
    if (list.empty()) {
      u.sltype->clear();
      return true;
    }
    std::vector<platform::choice> rows;
    area& inv = data::open(s_, "invsetup");
    for (const auto& x : list)
      rows.push_back({platform::shown(base::padr(x.code, 3) + "   " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    // Esc chooses nothing: the type stays as typed, and is refused.
    t = platform::taken(pick.pop_under(u.sltype), list);
    if (!t) return false;
    data::open(s_, "invsetup").go(t->recno);
  }
  header_env e = env();
  if (!sale_type_ok(e, *t, p)) return false;
  area& inv = data::open(s_, "invsetup");
  u.sltype->setText(platform::shown(t->code, inv));
  u.incl->setText(platform::shown(t->incl, inv));
  u.slname->setText(platform::shown(t->name, inv));
  // A party whose state is on no list keeps the place of supply it has.
  const std::string pos = pos_after_type(e, *t, p, typed(u.pos));
  if (!pos.empty()) u.pos->setText(QString::fromStdString(pro_state_row(pos)));
  if (t->inv_vr == "O" && prog().forms().has(names::expinfo)) {
    bill_ = prog().forms().open(names::expinfo, this, bill_);
    data::open(s_, "invsetup").go(t->recno);
  }
  return true;
}

}  // namespace vemo::gst::proforma
