#include "gst/notes/debit_totals.h"

#include "base/text.h"
#include "gst/notes/debit_lines.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using base::round;
using table::area;
using table::value;

const value* cell(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() ? nullptr : &it->second;
}
std::string row_text(const table::row& r, const char* col) {
  const value* v = cell(r, col);
  return v && v->type() == value::kind::text ? base::alltrim(v->text()) : std::string();
}
decimal row_number(const table::row& r, const char* col) {
  const value* v = cell(r, col);
  return v && v->type() == value::kind::number ? v->number() : decimal();
}
base::date row_day(const table::row& r, const char* col) {
  const value* v = cell(r, col);
  return v && v->type() == value::kind::date ? v->day() : base::date();
}

}  // namespace

void open_debit_totals(table::session& s, area& lines, purchase_note& n, const table::row* stored,
                       decimal& roamt) {
  debit_totals& t = n.totals;
  const table::row& h = n.header;
  const table::row none;
  const table::row& st = stored ? *stored : none;
  const std::string type = row_text(h, "IM_SLTYPE");
  const bool reverse = row_text(h, "IM_REVERS") == "Y";
  t.tptgst = row_text(h, "IM_TPTGST");
  for (uint32_t r = 1; r <= lines.reccount(); ++r) {
    lines.go(r);
    if (!lines.deleted() && lines.number("id_qty").is_zero()) lines.delete_row();
  }
  const std::vector<purchase::line> ls = lines_of(lines);
  lines.go_top();
  decimal gross, tax, cess;
  for (const purchase::line& l : ls) {
    gross += l.amt;
    tax += l.ptaxamt;
    cess += l.pagamt;
  }
  t.sgst = t.cgst = t.igst = decimal();
  const debit_group g = group_of(type);
  if (g == debit_group::local || (g == debit_group::local_unregd && reverse)) {
    t.sgst = round(tax.div(2, 12), 2);
    t.cgst = tax - t.sgst;
  } else if (g == debit_group::central || (g == debit_group::central_unregd && reverse)) {
    t.igst = tax;
  }
  t.agst = cess;
  t.extcess = row_number(st, "IM_EXTCESS");
  t.grsamt = gross;
  t.note = row_text(h, "IM_NOTE");
  t.remarks = row_text(h, "IM_REMARKS");
  t.gstrt = row_number(h, "IM_GSTRT");
  t.gstamt = row_number(h, "IM_GSTAMT");
  t.itcdt = row_day(h, "IM_ITCDT");
  t.vehicle = row_text(h, "IM_VEHICLE");
  t.supcd = row_text(st, "IM_SUPCD");
  t.supnm = row_text(st, "IM_SUPNM");
  if (t.agcode.empty()) {
    t.agcode = row_text(h, "IM_AGCODE");
    t.agtcom = row_number(h, "IM_AGTCOM");
  }
  t.rates = purchase::rate_table(ls);
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 6, 3);
  l.add("taxamt", 'N', 12, 2);
  l.add("pcolcd", 'C', 4);
  area& tc = s.create_cursor("taxcalc", l);
  for (const purchase::rate_row& r : t.rates)
    tc.append({{"sale", value(r.sale)}, {"tax", value(r.tax)}, {"taxamt", value(r.taxamt)}});
  tc.go_top();
  t.discount = row_number(h, "IM_DISCNET");
  t.postage = row_number(st, "IM_POSTAGE");
  t.freight = row_number(st, "IM_FRTAMT");
  t.packing = row_number(st, "IM_PACKING");
  t.tcsamt = row_number(st, "IM_TCSAMT");
  t.txbamt = t.grsamt;
  const decimal net = debit_net_before(t, reverse);
  t.roff = roamt.is_zero() ? round(net, 0) - net : row_number(h, "IM_RO");
  roamt = t.roff;
  t.netamt = net + t.roff;
  t.tpt = row_text(st, "IM_TPT");
  t.grno = row_text(st, "IM_GRNO");
  t.grdt = row_day(st, "IM_GRDT");
}

decimal debit_net_before(const debit_totals& t, bool reverse) {
  decimal net = t.grsamt + t.packing + t.postage + t.freight + t.gstamt + t.tcsamt - t.discount;
  if (!reverse) net += t.sgst + t.cgst + t.igst + t.agst + t.extcess;
  return net;
}

void debit_recalc(debit_totals& t, bool reverse) {
  t.netamt = debit_net_before(t, reverse) + t.roff;
}

void freight_rate_left(debit_totals& t, bool reverse) {
  t.gstamt = round((t.freight * t.gstrt).div(decimal(100), 12), 0);
  debit_recalc(t, reverse);
}

bool itc_date_ok(runtime::messages& msg, base::date itcdt, base::date pcrdt) {
  if (itcdt.empty() || pcrdt.empty() || !(itcdt < pcrdt)) return true;
  msg.box("Enter Itc Claim Not Prior Then Entered debit note Date", "", runtime::buttons::ok);
  return false;
}

}  // namespace vemo::gst::notes
