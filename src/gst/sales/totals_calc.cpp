#include "gst/sales/totals_calc.h"

#include <vector>

namespace vemo::gst {

namespace {

using base::decimal;

decimal num(const table::area& a, const char* column) {
  return a.column(column) < 0 ? decimal() : a.get(column).number();
}

}  // namespace

void drop_empty_lines(table::area& tmpbill) {
  tmpbill.scan([](table::area& l) {
    if ((num(l, "id_qty") + num(l, "id_free")).is_zero()) l.delete_row();
  });
}

void total_lines(table::area& tmpbill, const totals_rules& r, sale_totals& t) {
  t.grsamt = t.disc1amt = t.txbamt = t.sgst = t.cgst = t.igst = t.agst = t.extcess = decimal();
  t.nccdamt = t.text4 = t.schamt = decimal();
  decimal td;
  tmpbill.scan([&](table::area& l) {
    t.grsamt += num(l, "id_amt");
    t.disc1amt += num(l, "id_netdisc");
    t.txbamt += num(l, "id_taxable");
    t.sgst += num(l, "id_sgstamt");
    t.cgst += num(l, "id_cgstamt");
    t.igst += num(l, "id_igstamt");
    t.agst += num(l, "id_agstamt");
    t.extcess += num(l, "id_extcess");
    t.nccdamt += num(l, "id_nccd");
    t.text4 += num(l, "id_cur_amt");
    t.schamt += num(l, "id_spltd") + num(l, "id_sp2amt") + num(l, "id_discrs");
    td += num(l, "id_td");
  });
  if (!r.pavrun) t.schamt += td;
  if (!r.dis_clm) t.schamt = decimal();
  if (r.ticket) {
    t.sgst += r.comm_sgst;
    t.cgst += r.comm_cgst;
  }
  t.dcm = r.dcm();
  if (r.rev_chg) t.sgst = t.cgst = t.igst = decimal();
}

void tcs_by_rate(const totals_rules& r, sale_totals& t) {
  if (!r.tcs) {
    t.tcsamt = decimal();
    return;
  }
  decimal base = t.txbamt;
  if (r.tcs_on_whole) base += t.sgst + t.cgst + t.igst + t.agst + t.extcess;
  t.tcsamt = round((base * t.tcsrt).div(100, 10), r.dcm());
}

void tcs_with_charges(const totals_rules& r, sale_totals& t) {
  if (!r.tcs) {
    t.tcsamt = decimal();
    return;
  }
  decimal base = t.txbamt + t.pkgst + t.extcess + t.frtgst + t.sgst + t.cgst + t.igst + t.agst;
  t.tcsamt = round((base * t.tcsrt).div(100, 10), r.dcm());
}

bool charge_rate_allowed(const decimal& rate) {
  for (int ok : {0, 3, 5, 12, 18, 28})
    if (rate == decimal(ok)) return true;
  return false;
}

decimal charge_gst(const totals_rules& r, const sale_totals& t, const decimal& amount,
                   const decimal& rate) {
  decimal gst;
  if (!t.sgst.is_zero()) {
    decimal half = round((amount * rate).div(200, 10), 2);
    gst = half + half;
  }
  if (!t.igst.is_zero()) gst = round((amount * rate).div(100, 10), 2);
  if ((t.sgst + t.igst).is_zero()) {
    decimal half = round((amount * rate).div(200, 10), r.dcm());
    gst = half + half;
  }
  return gst;
}

void net_amount(const totals_rules& r, sale_totals& t) {
  decimal net = t.txbamt + t.sgst + t.cgst + t.igst + t.agst + t.extcess + t.packamt + t.pkgst +
                t.postamt + t.focamt + t.frtgst + t.tcsamt;
  if (r.round_inv) {
    t.netamt = round(net, 0);
    t.roff = t.netamt - net;
  } else {
    t.netamt = round(net, 2);
    t.roff = decimal();
  }
}

void export_net(sale_totals& t) { t.text6 = round(t.text4 + t.text5 + t.text7, 2); }

}  // namespace vemo::gst
