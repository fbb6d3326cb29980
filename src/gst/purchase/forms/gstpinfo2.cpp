#include "gst/purchase/forms/gstpinfo2.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "platform/forms/table_text.h"
#include "ui_gstpinfo2.h"

namespace vemo::gst::purchase {

namespace {

using table::value;

decimal number_at(const table::area& a, const char* col) {
  if (a.column(col) < 0) return 0;
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number() : decimal(0);
}
std::string text_at(const table::area& a, const char* col) {
  if (a.column(col) < 0 || a.eof()) return "";
  const value v = a.get(col);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : "";
}
decimal hnum(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::number ? it->second.number()
                                                                   : decimal(0);
}
std::string htext(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::text ? base::alltrim(it->second.text())
                                                                 : "";
}
base::date hdate(const table::row& h, const char* col) {
  auto it = h.find(col);
  return it != h.end() && it->second.type() == value::kind::date ? it->second.day() : base::date();
}
decimal num(const QLineEdit* e) { return decimal::val(e->text().toStdString()); }
void put(QLineEdit* e, const decimal& x) { e->setText(QString::fromStdString(x.str(2))); }
std::string txt(const QLineEdit* e) { return e->text().trimmed().toStdString(); }
base::date day(const QLineEdit* e) {
  auto d = base::date::parse_dmy(e->text().trimmed().toStdString());
  return d ? *d : base::date();
}
void put_day(QLineEdit* e, base::date d) {
  e->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
}

}  // namespace

gstpinfo2::gstpinfo2(platform::program& prog, table::session& s, const purchase_save& p,
                     totals_result& out, QWidget* parent)
    : form(prog, parent), s_(s), p_(p), out_(out), ui_(std::make_unique<Ui::gstpinfo2>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  out_.savebtn = "Y";
  const table::row& h = p_.header;
  // The lines of quantity 0 go, also for the way back to the entry form.
  table::area& tmp = s_.select("purtmp");
  std::vector<line> lines;
  tmp.scan([&](table::area& a) {
    if (number_at(a, "id_qty").is_zero()) {
      a.delete_row();
      return;
    }
    line l;
    l.qty = number_at(a, "id_qty");
    l.amt = number_at(a, "id_amt");
    l.ptax = number_at(a, "id_ptax");
    l.ptaxamt = number_at(a, "id_ptaxamt");
    l.pagamt = number_at(a, "id_pagamt");
    l.extcess = number_at(a, "id_extcess");
    lines.push_back(l);
  });
  terms_.sltype = htext(h, "IM_SLTYPE");
  terms_.reverse = htext(h, "IM_REVERS") == "Y";
  terms_.adding = p_.addmod == 1;
  terms_.bill_date = hdate(h, "IM_PBDT");
  if (table::area* act = s_.find("actmst")) {
    terms_.party_tds = text_at(*act, "am_tds") == "Y";
    terms_.party_tdsper = number_at(*act, "am_tdsper");
    terms_.party_gst_tds = text_at(*act, "tdsgst_yn") == "Y";
    terms_.party_gst_tds_rt = number_at(*act, "tdsgst_rt");
    terms_.party_gstin = text_at(*act, "am_gstin");
  }
  terms_.company_gstin = base::alltrim(ctx().company.org_gstin);
  stored_totals st;
  st.ro = hnum(h, "IM_RO");
  st.dis2amt = hnum(h, "IM_DISCNET");
  st.packamt = hnum(h, "IM_PACKING");
  st.packrt = hnum(h, "IM_PACKRT");
  st.packgst = hnum(h, "IM_PACKGST");
  st.postamt = hnum(h, "IM_POSTAGE");
  st.focamt = hnum(h, "IM_FRTAMT");
  st.gstrt = hnum(h, "IM_GSTRT");
  st.gstamt = hnum(h, "IM_GSTAMT");
  st.tcsamt = hnum(h, "IM_TCSAMT");
  st.tdson = hnum(h, "IM_TDSON");
  st.tdsrt = hnum(h, "IM_TDSRT");
  st.tdsamt = hnum(h, "IM_TDSAMT");
  st.tdsgston = hnum(h, "GST_TDS_ON");
  st.tdsgstrt = hnum(h, "GST_TDS_RT");
  st.tdssgst = hnum(h, "GST_TDS_SG");
  st.tdscgst = hnum(h, "GST_TDS_CG");
  st.tdsigst = hnum(h, "GST_TDS_IG");
  st.comm = hnum(h, "IM_AGTCOM");
  f_ = open_totals(lines, st, terms_);
  fill_rates();
  show_amounts();
  auto& u = *ui_;
  u.tpt->setText(QString::fromStdString(htext(h, "IM_TPT")));
  u.grno->setText(QString::fromStdString(htext(h, "IM_GRNO")));
  put_day(u.grdt, hdate(h, "IM_GRDT"));
  u.agtcode->setText(QString::fromStdString(htext(h, "IM_AGCODE")));
  u.narr->setText(QString::fromStdString(htext(h, "IM_NOTE")));
  u.ordno->setText(QString::fromStdString(htext(h, "IM_ORDER")));
  put_day(u.orddt, hdate(h, "IM_ORDDT"));
  put_day(u.itcdt, hdate(h, "IM_ITCDT"));
  put_day(u.validupto, hdate(h, "IM_VDATE"));
  u.note1->setText(QString::fromStdString(htext(h, "IM_REM2")));
  u.note2->setText(QString::fromStdString(htext(h, "IM_REM3")));
  for (QLineEdit* x : {u.tpt, u.agtcode, u.narr, u.ordno, u.note1, u.note2})
    platform::upper_as_typed(x);
  u.comm->setEnabled(!u.agtcode->text().trimmed().isEmpty());
  for (QLineEdit* x : {u.tdsgston, u.tdsgstrt}) x->setEnabled(f_.gst_tds_open);
  u.tdssgst->setEnabled(f_.gst_tds_open && f_.gst_tds_local);
  u.tdscgst->setEnabled(f_.gst_tds_open && f_.gst_tds_local);
  u.tdsigst->setEnabled(f_.gst_tds_open && !f_.gst_tds_local);

  auto recompute = [this](std::function<void()> step) {
    return field_rules{[this, step](Qt::Key) {
      read_amounts();
      step();
      show_amounts();
      return true;
    }};
  };
  for (QLineEdit* x : {u.packamt, u.packgst, u.postamt, u.focamt, u.gstamt, u.dis2amt, u.agst,
                       u.extcess, u.tcsamt})
    field(x, recompute([this] { charges_changed(f_, terms_); }));
  field(u.packrt, recompute([this] {
          f_.packgst = charge_gst(f_, f_.packamt, f_.packrt, f_.packgst);
          charges_changed(f_, terms_);
        }));
  field(u.gstrt, recompute([this] {
          f_.gstamt = charge_gst(f_, f_.focamt, f_.gstrt, f_.gstamt);
          charges_changed(f_, terms_);
        }));
  field(u.roff, recompute([this] { roff_typed(f_, terms_); }));
  field(u.tdsrt, recompute([this] { tds_rate_left(f_); }));
  for (QLineEdit* x : {u.tdsgston, u.tdsgstrt})
    field(x, recompute([this] { gst_tds_amounts(f_, terms_); }));
  for (QLineEdit* x : {u.tdson, u.tdsamt, u.tdssgst, u.tdscgst, u.tdsigst})
    field(x, recompute([] {}));
  field(u.itcdt, {[this](Qt::Key k) {
                    if (k == Qt::Key_Escape) return true;
                    const base::date d = day(ui_->itcdt);
                    if (d.empty() || terms_.bill_date.empty() || d >= terms_.bill_date) return true;
                    msg().alert("Enter Itc Claim Not Prior Then Entered Bill Date");
                    return false;
                  },
                  {},
                  true});
  field(u.agtcode, {[this](Qt::Key) {
          const std::string code = txt(ui_->agtcode);
          if (code.empty()) {
            ui_->comm->setText("0.00");
            ui_->comm->setEnabled(false);
            ui_->agtnm->clear();
            return true;
          }
          ui_->comm->setEnabled(true);
          const std::string padded = base::padl(code, 4, '0');
          if (table::area* ag = s_.find("agtmst")) {
            const uint32_t here = ag->recno();
            bool found = false;
            ag->scan([&](table::area& a) {
              if (!found && text_at(a, "agt_code") == padded) {
                found = true;
                ui_->agtcode->setText(QString::fromStdString(padded));
                ui_->agtnm->setText(platform::shown(text_at(a, "agt_name"), a));
                if (terms_.adding) put(ui_->comm, number_at(a, "agt_intt"));
              }
            });
            if (here >= 1 && here <= ag->reccount()) ag->go(here);
          }
          return true;
        }});
  on_click(u.save, [this] { save_only(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.back, [this] { back(); });
  set_cancel(u.cancel);
}

gstpinfo2::~gstpinfo2() = default;

void gstpinfo2::fill_rates() {
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 6, 3);
  l.add("taxamt", 'N', 12, 2);
  l.add("pcolcd", 'C', 4);
  table::area& t = s_.create_cursor("taxcalc", l);
  for (const rate_row& r : f_.rates)
    t.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  t.go_top();
  rate_rows_ = std::make_unique<platform::area_rows>(t);
  ui_->rates->bind(rate_rows_.get(), {{"Pur.Amount", "sale", false, 12},
                                      {"Tax%", "tax", false, 6},
                                      {"Tax Amount", "taxamt", false, 12}});
  ui_->rates->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void gstpinfo2::read_amounts() {
  auto& u = *ui_;
  f_.agst = num(u.agst);
  f_.extcess = num(u.extcess);
  f_.dis2amt = num(u.dis2amt);
  f_.packamt = num(u.packamt);
  f_.packrt = num(u.packrt);
  f_.packgst = num(u.packgst);
  f_.postamt = num(u.postamt);
  f_.focamt = num(u.focamt);
  f_.gstrt = num(u.gstrt);
  f_.gstamt = num(u.gstamt);
  f_.tcsamt = num(u.tcsamt);
  f_.roff = num(u.roff);
  f_.tdson = num(u.tdson);
  f_.tdsrt = num(u.tdsrt);
  f_.tdsamt = num(u.tdsamt);
  f_.tdsgston = num(u.tdsgston);
  f_.tdsgstrt = num(u.tdsgstrt);
  f_.tdssgst = num(u.tdssgst);
  f_.tdscgst = num(u.tdscgst);
  f_.tdsigst = num(u.tdsigst);
  f_.comm = num(u.comm);
}

void gstpinfo2::show_amounts() {
  auto& u = *ui_;
  const std::pair<QLineEdit*, const decimal*> all[] = {
      {u.grsamt, &f_.grsamt},     {u.txbamt, &f_.txbamt},     {u.sgst, &f_.sgst},
      {u.cgst, &f_.cgst},         {u.igst, &f_.igst},         {u.agst, &f_.agst},
      {u.extcess, &f_.extcess},   {u.dis2amt, &f_.dis2amt},   {u.packamt, &f_.packamt},
      {u.packrt, &f_.packrt},     {u.packgst, &f_.packgst},   {u.postamt, &f_.postamt},
      {u.focamt, &f_.focamt},     {u.gstrt, &f_.gstrt},       {u.gstamt, &f_.gstamt},
      {u.tcsamt, &f_.tcsamt},     {u.roff, &f_.roff},         {u.netamt, &f_.netamt},
      {u.tdson, &f_.tdson},       {u.tdsrt, &f_.tdsrt},       {u.tdsamt, &f_.tdsamt},
      {u.tdsgston, &f_.tdsgston}, {u.tdsgstrt, &f_.tdsgstrt}, {u.tdssgst, &f_.tdssgst},
      {u.tdscgst, &f_.tdscgst},   {u.tdsigst, &f_.tdsigst},   {u.comm, &f_.comm}};
  for (const auto& [e, x] : all) put(e, *x);
}

void gstpinfo2::save_only() {
  read_amounts();
  auto& u = *ui_;
  purchase_save& p = p_;
  p.totals = f_;
  p.info.itcdt = day(u.itcdt);
  p.info.grdt = day(u.grdt);
  p.info.orddt = day(u.orddt);
  p.info.validupto = day(u.validupto);
  p.info.tpt = txt(u.tpt);
  p.info.grno = txt(u.grno);
  p.info.agtcode = txt(u.agtcode);
  p.info.narr = txt(u.narr);
  p.info.ordno = txt(u.ordno);
  p.info.note1 = txt(u.note1);
  p.info.note2 = txt(u.note2);
  gstppost2(s_, ctx(), p);  // a refusal throws: shown, and the form stays open
  out_.pno = p.pno;
  accept();
}

void gstpinfo2::cancel() {
  if (msg().ask("ARE YOU SURE TO EXIT WITHOUT SAVE")) reject();
}

void gstpinfo2::back() {
  out_.savebtn = "N";
  reject();
}

}  // namespace vemo::gst::purchase
