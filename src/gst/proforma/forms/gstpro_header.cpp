// gstpro's header fields: checked when left, through the sale form's rules
// (gst/sales/header.h) with the proforma's options.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro.h"
#include "gst/proforma/forms/gstpro_part.h"
#include "gst/sales/bills.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "platform/forms/choice_list.h"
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
  const auto d = base::date::parse_dmy(typed(u.dt));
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

// The party by short name or code, else the account list; its name, address and
// GSTIN (the cash account's are typed).
bool gstpro::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (!find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    area& act = data::open(s_, "actmst");
    data::set_order(act, "act_name");
    act.seek(value(base::upper(base::alltrim(text))), true);
    prog().forms().open(common::names::actlst, this, base::alltrim(text));
    if (act.eof()) return false;
  }
  area& act = *s_.find("actmst");
  auto shown = [&](const char* col) { return platform::shown(act.text(col), act); };
  const bool cash = base::alltrim(act.text("am_code")) == base::alltrim(ctx().company.org_cc);
  u.pcode->setText(shown("am_code"));
  if (!cash) {
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText(
        platform::shown(base::alltrim(act.text("am_town") + " " + act.text("am_state")), act));
    u.tin->setText(shown("am_gstin"));
  } else {
    u.tin->setText(QString(15, ' '));
  }
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town}) x->setReadOnly(!cash);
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
    const auto chosen = pick.pop_under(u.sltype);
    t = list[size_t(chosen.value_or(std::max(0, pick.highlighted())))];
    data::open(s_, "invsetup").go(t->recno);
  }
  header_env e = env();
  if (!sale_type_ok(e, *t, p)) return false;
  area& inv = data::open(s_, "invsetup");
  u.sltype->setText(platform::shown(t->code, inv));
  u.incl->setText(platform::shown(t->incl, inv));
  u.slname->setText(platform::shown(t->name, inv));
  u.pos->setText(platform::shown(pos_after_type(e, *t, p, typed(u.pos)), *s_.find("saleret")));
  if (t->inv_vr == "O" && prog().forms().has(names::expinfo)) {
    bill_ = prog().forms().open(names::expinfo, this, bill_);
    data::open(s_, "invsetup").go(t->recno);
  }
  return true;
}

}  // namespace vemo::gst::proforma
