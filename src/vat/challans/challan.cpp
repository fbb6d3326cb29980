/*
 * Reads and writes the challan in use, the last undeleted row of `challan`, and works out its net
 * amount and its two shares. last_challan() and store_challan() each look the row up through
 * last_record(), so a store goes to whichever row is last at that moment. The arithmetic functions
 * touch no table; their results reach the row through the struct the caller passes to
 * store_challan().
 */
#include "vat/challans/challan.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/document.h"

namespace vemo::vat::challans {

namespace {

using base::decimal;
using table::value;

// The last row in record order, 0 for none.
uint32_t last_record(table::area& a) {
  // Walks back over deleted rows and leaves the area on the row found, which is where
  // last_challan() then reads its columns. The test r >= 1 ends the loop before the unsigned
  // counter could wrap.
  for (uint32_t r = a.reccount(); r >= 1; --r) {
    a.go(r);
    if (!a.deleted()) return r;
  }
  return 0;
}

// A table without the column reads as zero.
decimal number_or_zero(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.number(col) : decimal();
}

// Half up to whole rupees: the amounts split are not negative.
decimal rupees(const decimal& x) { return base::round(x, 0).rescale(2); }

}  // namespace

vat_challan last_challan(table::session& s) {
  table::area& a = data::open(s, "challan");
  vat_challan c;
  if (!last_record(a)) return c;
  c.frm_dt = a.day("frm_dt");
  c.to_dt = a.day("to_dt");
  c.district = a.text("district", table::trimmed::right);
  c.ward = a.text("ward", table::trimmed::right);
  if (a.column("disp_no") >= 0) c.disp_no = a.text("disp_no", table::trimmed::right);
  c.tax_amt = a.number("tax_amt");
  c.add_amt = a.number("add_amt");
  c.penalty = a.number("penalty");
  c.intt = a.number("intt");
  c.other = a.number("other");
  c.net_amt = a.number("net_amt");
  c.p10 = a.number("p10");
  c.p90 = a.number("p90");
  c.cst = number_or_zero(a, "cst");
  c.surchg = number_or_zero(a, "surchg");
  return c;
}

decimal challan_net(const vat_challan& c) {
  return c.tax_amt + c.add_amt + c.penalty + c.other + c.intt;
}

challan_shares split_net(const decimal& net, base::date from, const decimal& surchg) {
  challan_shares out;
  if (!from.empty() && from >= base::date(2010, 7, 1)) {
    // One share is rounded and the other is the remainder, so both add up to net: 1100.50 gives
    // 100.0454, so p10 is 100.00 and p90 is 1000.50.
    out.p10 = rupees(net.div(decimal(11), 4));
    out.p90 = net - out.p10;
  } else {
    // With net 1100.50 and surcharge 100.00, 90% of 1000.50 is 900.45, so p90 is 900.00; p10 gets
    // 200.50, which includes the surcharge.
    out.p90 = rupees(((net - surchg) * decimal(90)).div(decimal(100), 4));
    out.p10 = net - out.p90;
  }
  return out;
}

void store_challan(table::session& s, const vat_challan& c, table::filesystem& fs) {
  ledger::posting p(s, fs);
  table::area& a = p.table("challan");
  // Checked before anything is posted; `cst` is not in the list because it is optional and simply
  // left out below.
  for (const char* col : {"frm_dt", "to_dt", "district", "ward", "tax_amt", "add_amt", "penalty",
                          "intt", "other", "net_amt", "p10", "p90"})
    if (a.column(col) < 0)
      throw base::failure(std::string("The challan was not saved: challan has no column ") + col +
                          "; re-index this year.");
  table::changes row = {
      {"frm_dt", value(c.frm_dt)},   {"to_dt", value(c.to_dt)},     {"district", value(c.district)},
      {"ward", value(c.ward)},       {"tax_amt", value(c.tax_amt)}, {"add_amt", value(c.add_amt)},
      {"penalty", value(c.penalty)}, {"intt", value(c.intt)},       {"other", value(c.other)},
      {"p90", value(c.p90)},         {"p10", value(c.p10)},         {"net_amt", value(c.net_amt)}};
  if (a.column("cst") >= 0) row.emplace_back("cst", value(c.cst));
  ledger::document d;
  d.balances = d.stock = false;
  d.undone = "The challan was not saved; challan is as it was before.";
  d.undone_later = "The challan was not saved; it is undone when this year is opened again.";
  ledger::table_writes w{"challan"};
  // A table holding nothing but deleted rows also gives 0, and so gets a new row.
  if (const uint32_t r = last_record(a))
    w.updates.emplace_back(r, std::move(row));
  else
    w.appends.push_back(std::move(row));
  d.tables.push_back(std::move(w));
  p.post(d);
}

}  // namespace vemo::vat::challans
