/*
 * Works a note's totals in two stages. open_totals reads the lines, sums them per GST rate, adds
 * the cess, takes over stored charges, settles the TCS rate and the agent, and hands the filled
 * note_totals to invcrtot. invcrtot derives TCS, round-off and net from those boxes alone and
 * touches no table, so it can run again after a box changes. Look-ups move the record pointers of
 * items, actmst and agtmst, which other code may share, and then put them back.
 */
#include "gst/notes/invcrtot.h"

#include <map>

#include "base/text.h"
#include "data/open.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using base::round;
using table::area;
using table::value;

std::string text_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
decimal number_of(const area& a, std::string_view col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
// The pointer looks into the row itself, so it lasts only as long as the row; null means the
// column is missing.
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
// The quotient keeps 12 decimals so that only the last step rounds to `d`: 333.33 at 18 is
// 59.9994, hence 60.00.
decimal percent(const decimal& x, const decimal& y, int d) {
  return round((x * y).div(decimal(100), 12), d);
}

}  // namespace

totals_rules totals_rules::of(const table::row& st) {
  totals_rules r;
  r.incl = row_text(st, "INCL_TAX") == "Y";
  r.sc = row_text(st, "SC");
  r.round_tax = row_text(st, "ROUND_TAX") == "Y";
  r.round_inv = row_text(st, "ROUND_INV") == "Y";
  r.exempt = row_text(st, "IGST_YN") == "E";
  r.pack_tax = row_text(st, "PACK_TAX") == "Y";
  r.tcs_per = row_number(st, "TCS_PER");
  r.sl_form = row_text(st, "SL_FORM");
  return r;
}

void open_totals(table::session& s, area& lines, const totals_rules& r, sale_note& n,
                 const table::row* stored) {
  note_totals& t = n.totals;
  const int d = r.dcm();
  // A. 1: the lines of quantity 0 go.
  for (uint32_t row = 1; row <= lines.reccount(); ++row) {
    lines.go(row);
    // A cursor without an id_qty column reads as 0 here, which would delete its lines too.
    if (!lines.deleted() && number_of(lines, "id_qty").is_zero()) lines.delete_row();
  }
  // 2: the taxable value and GST per rate, ascending.
  std::map<decimal, rate_total> by_rate;
  area* items = s.find("items");
  decimal cess;
  lines.scan([&](area& l) {
    const decimal rate = number_of(l, "id_tax"), amt = number_of(l, "id_amt");
    rate_total& rt = by_rate[rate];
    rt.tax = rate;
    if (r.incl) {
      // Takes the tax out of the amount: 118 at 18% gives 118 x 100 / 118 = 100.00 taxable, and
      // the tax is then worked on that 100.
      const decimal txb = round((amt * decimal(100)).div(decimal(100) + rate, 12), 2);
      rt.sale += txb;
      // For "S" half the rate is rounded and then doubled, so the tax splits into two equal
      // halves: 100.10 at 5% gives 2.5025, 2.50, then 5.00, where the full rate would give 5.01.
      if (r.sc == "S")
        rt.taxamt += round((txb * rate).div(decimal(200), 12), d) * decimal(2);
      else
        rt.taxamt += percent(txb, rate, d);
    } else {
      rt.sale += amt;
      rt.taxamt += number_of(l, "id_taxamt");
    }
    // 3: the cess, per metric ton of the item and by the line's percentage.
    if (items)
      if (const uint32_t ir = ledger::row_of_code(*items, "item_code", text_of(l, "id_icode"))) {
        // 0 stands for end of file; the pointer is then not put back.
        const uint32_t at = items->eof() ? 0 : items->recno();
        items->go(ir);
        const decimal mts = number_of(*items, "cess_mts");
        if (at) items->go(at);
        // Quantity 500 at 400 per ton adds 500 x 400 / 1000 = 200.00.
        if (!mts.is_zero()) cess += round((number_of(l, "id_qty") * mts).div(decimal(1000), 12), 2);
      }
    const decimal per = number_of(l, "id_schgper");
    if (!per.is_zero()) cess += percent(amt, per, d);
  });
  lines.go_top();
  t.rates.clear();
  // The map yields the rates in ascending order. A rate whose sales cancel out to 0 is dropped
  // with its tax, so neither reaches the totals below.
  for (const auto& [rate, rt] : by_rate)
    if (!rt.sale.is_zero()) t.rates.push_back(rt);
  table::structure l;
  l.add("sale", 'N', 12, 2);
  l.add("tax", 'N', 6, 3);
  l.add("taxamt", 'N', 12, 2);
  area& tc = s.create_cursor("taxcalc", l);
  for (const rate_total& rt : t.rates)
    tc.append({{"sale", value(rt.sale)}, {"tax", value(rt.tax)}, {"taxamt", value(rt.taxamt)}});
  tc.go_top();
  // 4
  t.grsamt = t.txbamt = t.taxamt = decimal();
  for (const rate_total& rt : t.rates) {
    t.grsamt += rt.sale;
    t.taxamt += rt.taxamt;
  }
  t.txbamt = t.grsamt;
  t.cess = cess;
  // 5: the stored note's charges and dispatch details on a modify.
  if (stored) {
    const table::row& h = *stored;
    t.note = row_text(h, "IM_NOTE");
    t.postage = row_number(h, "IM_POSTAGE");
    t.freight = row_number(h, "IM_FRTAMT");
    t.packing = r.pack_tax ? decimal() : row_number(h, "IM_PACKING");
    t.tpt = row_text(h, "IM_TPT");
    t.tptgst = row_text(h, "IM_TPTGST");
    t.grno = row_text(h, "IM_GRNO");
    t.grdt = row_day(h, "IM_GRDT");
    t.order = row_text(h, "IM_ORDER");
    t.orddt = row_day(h, "IM_ORDDT");
    t.wgt = row_number(h, "IM_WGT");
    t.pmark = row_text(h, "IM_PMARK");
    t.cases = row_number(h, "IM_NO_CASE");
    t.bags = row_number(h, "IM_NO_BAGS");
    t.vehicle = row_text(h, "IM_VEHICLE");
    t.agcode = row_text(h, "IM_AGCODE");
  }
  if (r.pack_tax) t.packing = decimal();
  // 6, 7
  t.tcsrt = !r.tcs_per.is_zero() ? r.tcs_per : row_number(n.header, "IM_TCSRT");
  t.sform = r.sl_form;
  // A missing agent code is proposed from the party's account, name included. A code already there
  // is kept and only its name is looked up in agtmst; if that finds nothing, agname stays as it
  // was.
  if (t.agcode.empty()) {
    t.agname.clear();
    if (area* act = s.find("actmst"))
      if (const uint32_t ar =
              ledger::row_of_code(*act, "act_code", row_text(n.header, "IM_CCODE"))) {
        const uint32_t at = act->eof() ? 0 : act->recno();
        act->go(ar);
        t.agcode = text_of(*act, "am_agcode");
        t.agname = t.agcode.empty() ? std::string() : text_of(*act, "am_agname");
        if (at) act->go(at);
      }
  } else if (area* agt = s.find("agtmst")) {
    if (const uint32_t r2 = ledger::row_of_code(*agt, "agt_code", t.agcode)) {
      const uint32_t at = agt->eof() ? 0 : agt->recno();
      agt->go(r2);
      t.agname = text_of(*agt, "agt_name");
      if (at) agt->go(at);
    }
  }
  invcrtot(r, t);
}

void invcrtot(const totals_rules& r, note_totals& t) {
  // The TCS base holds the GST even for an exempted type, but not packing, postage or freight:
  // 1000 + 180 at 0.1% gives 1.18.
  t.tcsamt = percent(t.grsamt + t.taxamt + t.cess, t.tcsrt, 2);
  const decimal packing = r.pack_tax ? decimal() : t.packing;
  decimal net = t.grsamt + packing + t.cess + t.postage + t.freight + t.tcsamt;
  if (!r.exempt) net += t.taxamt;
  if (r.round_inv) {
    // The round-off is signed so that net + roff = netamt: 1181.18 becomes 1181 with roff -0.18,
    // and 1181.60 becomes 1182 with +0.40.
    const decimal whole = round(net, 0);
    t.roff = whole - net;
    t.netamt = whole;
  } else {
    t.roff = decimal();
    t.netamt = round(net, 2);
  }
}

}  // namespace vemo::gst::notes
