// billing's side for the VAT sale returns (`billingr`): the captions and the
// fields a return has, Add's starting values, Ctrl+D through delinvr, and the
// names of the forms the return opens in place of the bill's.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/names.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/forms/billing.h"
#include "vat/names.h"
#include "vat/salereturns/header.h"
#include "vat/salereturns/retpost.h"

namespace vemo::vat {

using table::area;

namespace {

bool mul_tax(table::session& s) {
  return base::alltrim(data::setting(s, "printset", "mul_tax")) == "Y";
}

}  // namespace

std::string billing::return_heading(const char* mode) const {
  return std::string(mode) + (bill_.sale.kind == "S" ? "VAT SALE RETURN" : "RETAIL SALE RETURN");
}

void billing::wire_returns() {
  auto& u = *ui_;
  setWindowTitle("Sale Return");
  u.lblnum->setText("CR.No.");
  u.lblsltype->setText("Type");
  u.lbllst->setText("List");
  u.lbllstdisc->setText("Disc%");
  u.form8f->setText("Form-8f");
  on_click(u.form8f, [this] {
    if (bill_.sale.addmod != 0) return;
    const long num = shown_number();
    open_if_registered(names::form8f.text);
    init(bill_.sale.kind, bill_.sale.showdet, num);
  });
}

void billing::return_keys() {
  // The view's keys of a return: Ctrl+D alone.
  for (QKeyCombination k :
       {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_F7), QKeyCombination(Qt::Key_F9),
        QKeyCombination(Qt::Key_F11), QKeyCombination(Qt::ControlModifier, Qt::Key_R)})
    free_key(k);
  const QKeyCombination del(Qt::ControlModifier, Qt::Key_D);
  bind(del, [this] { delete_return(); });
  keys_[del.toCombined()] = "delinvr";
}

void billing::shape_for_returns() {
  auto& u = *ui_;
  // What a return has no column or Part for.
  for (QWidget* w : std::initializer_list<QWidget*>{
           u.imsr, u.lbldisc, u.disc, u.discamt, u.lblagent, u.agtcode, u.agtnm, u.lblcomm, u.comm,
           u.lblcolday, u.colday, u.colsetup, u.ironsteel, u.sendsms, u.whatsapp, u.itemledger,
           u.btnhundi, u.btnpack, u.filldesp})
    w->hide();
  u.form8f->setEnabled(prog().forms().has(names::form8f));
}

void billing::start_return(base::date) {
  auto& u = *ui_;
  area& sr = *s_.find(docs_.header);
  u.sltype->setText(platform::shown(bill_.oldsltype, sr));
  u.bc->setText("B");
  u.bc->setEnabled(true);
  // The rate list of printset's def_list, a number column.
  const table::row ps = printset_row();
  const auto it = ps.find("DEF_LIST");
  long list = 0;
  if (it != ps.end() && it->second.type() == table::value::kind::number)
    list = static_cast<long>(it->second.number().to_ll());
  u.lst->setText(QString::number(list));
  u.dt->setText(QString::fromStdString(proposed_return_date(ctx(), today_()).dmy()));
  u.day->clear();
  u.chlimport->hide();
  u.title->setText(QString::fromStdString(return_heading("ADD NEW ")));
  u.num->setFocus(Qt::OtherFocusReason);
}

void billing::delete_return() {
  // In add mode no stored return is on screen.
  if (bill_.sale.addmod == 1) return;
  const long num = shown_number();
  if (num == 0) return;
  const int showdet = ctx().doc.showdet;
  const std::optional<long> next =
      delinvr(s_, ctx(), msg(), bill_.sale.kind, num, mul_tax(s_), bill_.sale.shown);
  if (!next) return;
  // None of the kind left: the view is empty.
  if (*next == 0) gst::restrict_bills(s_, bill_.sale.kind, "", docs_).go_bottom();
  // Shown again without its detail; the public switch is kept.
  init(bill_.sale.kind, 0, *next);
  ctx().doc.showdet = showdet;
}

std::string_view billing::print_name() const {
  const bool mul = mul_tax(s_);
  if (returns()) return mul ? names::rprint2.text : names::rprint1.text;
  return mul && bill_.sale.kind != "E" ? names::print2.text : names::print1.text;
}

const platform::name<>& billing::find_name() const {
  return returns() ? gst::names::findret : gst::names::findinv;
}

const platform::name<>& billing::list_name() const {
  return returns() ? names::retlist : names::salelist;
}

const platform::name<vat_bill, vat_bill>& billing::calc_name() const {
  const bool mul = mul_tax(s_);
  if (returns()) return mul ? names::retinfo2 : names::retinfo1;
  return mul && bill_.sale.kind != "E" ? names::invinfo2 : names::invinfo1;
}

}  // namespace vemo::vat
