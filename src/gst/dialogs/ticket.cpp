/*
 * Moves a ticket purchase between a bill header row and a `ticket`, computes its amounts, and
 * loads and stores the voucher settings. ticket_of and put_ticket use the same upper-case column
 * names, so a column added to one must be added to the other. tktcalc works on the `ticket` alone
 * and touches no table.
 */
#include "gst/dialogs/ticket.h"

#include "base/text.h"
#include "data/open.h"

namespace vemo::gst::dialogs {

using base::decimal;
using table::value;

namespace {

// A missing column or a value of another type reads as 0, so a header without ticket columns gives
// an empty ticket.
decimal num(const table::row& h, const char* col) {
  const auto it = h.find(col);
  return it == h.end() || it->second.type() != value::kind::number ? decimal() : it->second.number();
}

std::string text(const table::row& h, const char* col) {
  const auto it = h.find(col);
  return it == h.end() || it->second.type() != value::kind::text ? std::string()
                                                                  : base::rtrim(it->second.text());
}

}  // namespace

ticket ticket_of(const table::row& h) {
  ticket t;
  t.pur_pcode = text(h, "PUR_PCODE");
  t.pur_bno = text(h, "PUR_BNO");
  if (const auto it = h.find("PUR_BDT"); it != h.end() && it->second.type() == value::kind::date)
    t.pur_bdt = it->second.day();
  t.pur_amt = num(h, "PUR_AMT");
  t.pur_comm = num(h, "PUR_COMM");
  t.pur_tdsrt = num(h, "PUR_TDSRT");
  t.pur_tdsamt = num(h, "PUR_TDSAMT");
  t.pur_serv = num(h, "PUR_SERV");
  t.comm_gst = num(h, "COMM_GST");
  t.comm_sgst = num(h, "COMM_SGST");
  t.comm_cgst = num(h, "COMM_CGST");
  t.comm_igst = num(h, "COMM_IGST");
  t.pur_ro = num(h, "PUR_RO");
  t.pur_netamt = num(h, "PUR_NETAMT");
  return t;
}

void put_ticket(table::row& h, const ticket& t) {
  h["PUR_PCODE"] = value(t.pur_pcode);
  h["PUR_BNO"] = value(t.pur_bno);
  h["PUR_BDT"] = value(t.pur_bdt);
  // The first pair is spelled out to fix the list's element type, which the braced pairs after it
  // are converted to. Pointers avoid copying the amounts.
  for (const auto& [col, x] :
       {std::pair{"PUR_AMT", &t.pur_amt}, {"PUR_COMM", &t.pur_comm}, {"PUR_TDSRT", &t.pur_tdsrt},
        {"PUR_TDSAMT", &t.pur_tdsamt}, {"PUR_SERV", &t.pur_serv}, {"COMM_GST", &t.comm_gst},
        {"COMM_SGST", &t.comm_sgst}, {"COMM_CGST", &t.comm_cgst}, {"COMM_IGST", &t.comm_igst},
        {"PUR_RO", &t.pur_ro}, {"PUR_NETAMT", &t.pur_netamt}})
    h[col] = value(*x);
}

bool same_state(std::string_view supplier, std::string_view company) {
  const std::string a = base::alltrim(supplier), b = base::alltrim(company);
  // A GSTIN shorter than two characters never matches, so a supplier without one is charged IGST.
  return a.size() >= 2 && b.size() >= 2 && a.compare(0, 2, b, 0, 2) == 0;
}

// Example within the state: amount 10000, commission 500, service 200, TDS rate 5 and GST rate 18
// give 9700 before taxes, TDS 25 and GST 36 (18 + 18), so the net is 9761.
void tktcalc(ticket& t, bool same) {
  decimal net = t.pur_amt - t.pur_comm + t.pur_serv;
  const decimal tds = base::round((t.pur_comm * t.pur_tdsrt).div(decimal(100), 6), 0);
  if (t.pur_tdsamt.is_zero()) t.pur_tdsamt = tds;
  // This tests the computed TDS, not the stored one: a commission of 8 at 5 percent is 0.40, which
  // rounds to 0 and clears the rate.
  if (tds.is_zero()) t.pur_tdsrt = decimal();
  const decimal gst = base::round((t.pur_serv * t.comm_gst).div(decimal(100), 6), 0);
  if (same) {
    if (!gst.is_zero()) {
      if (t.comm_sgst.is_zero()) t.comm_sgst = gst.div(decimal(2), 2);
      // CGST is the remainder, so the two parts add up to the GST even when SGST was typed: with a
      // GST of 36 and an SGST of 20, CGST becomes 16.
      if (t.comm_cgst.is_zero()) t.comm_cgst = gst - t.comm_sgst;
    }
  } else if (t.comm_igst.is_zero()) {
    t.comm_igst = gst;
  }
  t.pur_netamt = net + t.pur_tdsamt + t.pur_ro + t.comm_sgst + t.comm_cgst + t.comm_igst;
}

ticket_setup ticket_setup_of(table::session& s) {
  ticket_setup t;
  table::area* ps = data::open_if_exists(s, "printset");
  if (!ps) return t;
  // The row `printset` already stands on is used; only at end of file does it move to the first.
  if (ps->eof()) ps->go_top();
  if (ps->eof()) return t;
  t.tkt_pstcd = ps->text("tkt_pstcd", table::trimmed::right);
  t.tkt_pctcd = ps->text("tkt_pctcd", table::trimmed::right);
  t.pur_comcd = ps->text("pur_comcd", table::trimmed::right);
  t.pur_tdscd = ps->text("pur_tdscd", table::trimmed::right);
  t.tds_rt = ps->number("tds_rt");
  t.gst_rt = ps->number("gst_rt");
  return t;
}

void save_ticket_setup(table::session& s, const ticket_setup& t) {
  table::area& ps = data::open(s, "printset");
  if (ps.eof()) ps.go_top();
  // An empty `printset` gets its first row here, since replace needs a row to write to.
  if (ps.eof()) ps.append_blank();
  table::changes c;
  for (const auto& [col, v] : {std::pair{"tkt_pstcd", &t.tkt_pstcd}, {"tkt_pctcd", &t.tkt_pctcd},
                               {"pur_comcd", &t.pur_comcd}, {"pur_tdscd", &t.pur_tdscd}})
    if (ps.column(col) >= 0) c.push_back({col, value(*v)});
  for (const auto& [col, v] : {std::pair{"tds_rt", &t.tds_rt}, {"gst_rt", &t.gst_rt}})
    if (ps.column(col) >= 0) c.push_back({col, value(*v)});
  ps.replace(c);
}

}  // namespace vemo::gst::dialogs
