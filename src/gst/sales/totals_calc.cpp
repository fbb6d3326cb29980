/*
 * Builds the totals record of a bill step by step, each step reading what earlier ones left in the
 * same `sale_totals`. total_lines goes first: its SGST and IGST decide how charge_gst splits a
 * charge, and its sums form the base of the TCS steps. net_amount adds up the fields as they
 * stand. No step runs another, so a changed field means running the later ones again.
 */
#include "gst/sales/totals_calc.h"

#include <vector>

namespace vemo::gst {

namespace {

using base::decimal;

}  // namespace

void drop_empty_lines(table::area& tmpbill) {
  tmpbill.scan([](table::area& l) {
    if ((l.number("id_qty") + l.number("id_free")).is_zero()) l.delete_row();
  });
}

void total_lines(table::area& tmpbill, const totals_rules& r, sale_totals& t) {
  t.grsamt = t.disc1amt = t.txbamt = t.sgst = t.cgst = t.igst = t.agst = t.extcess = decimal();
  t.nccdamt = t.text4 = t.schamt = decimal();
  decimal td;
  tmpbill.scan([&](table::area& l) {
    t.grsamt += l.number("id_amt");
    t.disc1amt += l.number("id_netdisc");
    t.txbamt += l.number("id_taxable");
    t.sgst += l.number("id_sgstamt");
    t.cgst += l.number("id_cgstamt");
    t.igst += l.number("id_igstamt");
    t.agst += l.number("id_agstamt");
    t.extcess += l.number("id_extcess");
    t.nccdamt += l.number("id_nccd");
    t.text4 += l.number("id_cur_amt");
    t.schamt += l.number("id_spltd") + l.number("id_sp2amt") + l.number("id_discrs");
    td += l.number("id_td");
  });
  // The trade discount has to join before the next line, which clears the whole scheme amount when
  // there is no scheme claim.
  if (!r.pavrun) t.schamt += td;
  if (!r.dis_clm) t.schamt = decimal();
  if (r.ticket) {
    t.sgst += r.comm_sgst;
    t.cgst += r.comm_cgst;
  }
  t.dcm = r.dcm();
  // Comes after the ticket's taxes so that they are cleared as well; agst and extcess stay.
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
  if (r.whole_charge_gst) return round((amount * rate).div(100, 10), 0);
  if (r.outside) return r.outside_igst ? round((amount * rate).div(100, 10), 2) : decimal();
  decimal gst;
  if (!t.sgst.is_zero()) {
    // Each half is rounded by itself: 10.25 at 5% gives 0.25625, so 0.26 twice, 0.52, where one
    // rounding would give 0.51.
    decimal half = round((amount * rate).div(200, 10), 2);
    gst = half + half;
  }
  if (!t.igst.is_zero()) gst = round((amount * rate).div(100, 10), 2);
  // The lines carry no tax that tells the kind of sale, so the halves are used, rounded to the
  // bill's own tax decimals.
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
    // A net of 1234.56 gives 1235 and a round-off of 0.44; 1234.40 gives 1234 and -0.40.
    t.roff = t.netamt - net;
  } else {
    t.netamt = round(net, 2);
    t.roff = decimal();
  }
}

void export_net(sale_totals& t) { t.text6 = round(t.text4 + t.text5 + t.text7, 2); }

}  // namespace vemo::gst
