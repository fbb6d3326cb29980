/*
 * Gives both VAT postings their account rows from the VAT setup, the balance check of a finished
 * voucher and the header values taken from the totals. A posting reads the setup rows once into a
 * vector, looks its accounts up there, and passes its legs to the check before it writes. Nothing
 * here writes to a table.
 */
#include "vat/purchases/posting_parts.h"

#include <optional>

#include "base/failure.h"
#include "base/text.h"
#include "ledger/rows.h"

namespace vemo::vat::purchases {

std::vector<setup_row> vat_setup_rows(table::session& s, table::filesystem& fs) {
  std::vector<setup_row> out;
  table::area* vs = ledger::open_table_if_exists(s, "vatsetup", fs);
  if (!vs) return out;
  // A table without vatgst1 gives all its rows, and one without form gives rows with a blank form.
  const bool marked = vs->column("vatgst1") >= 0;
  const bool forms = vs->column("form") >= 0;
  vs->scan([&](table::area& a) {
    if (marked && a.text("vatgst1", table::trimmed::right) != "V") return;
    out.push_back({a.text("group_code", table::trimmed::right),
                   forms ? a.text("form", table::trimmed::right) : "",
                   base::alltrim(a.text("ac_code")), base::alltrim(a.text("vat_code")),
                   a.number("vat_rate")});
  });
  return out;
}

// The result points into `rows`, so the vector must outlive it and stay unchanged while it is in
// use.
const setup_row* setup_for(const std::vector<setup_row>& rows, const std::string& group,
                           const base::decimal& rate, const std::string* form) {
  for (const setup_row& r : rows)
    if (r.group == group && r.rate == rate && (!form || r.form == *form)) return &r;
  return nullptr;
}

void check_voucher(const std::vector<leg>& legs, const std::string& not_saved) {
  base::decimal dr, cr;
  for (const leg& l : legs) {
    if (l.acode.empty())
      throw base::failure(not_saved + ": " + l.source + " has no account for " +
                          (l.dc == "D" ? "a debit" : "a credit") + " of " + l.amt.str(2) + ".");
    (l.dc == "D" ? dr : cr) += l.amt;
  }
  // Decimals compare exactly: debits of 988.00 and 10.00 against credits of 997.50 and 0.50 pass,
  // and a difference of one paisa throws.
  if (dr != cr)
    throw base::failure(not_saved + ": its voucher does not balance (debit " + dr.str(2) +
                        ", credit " + cr.str(2) + ").");
}

base::decimal one_rate(const std::vector<rate_row>& rates) {
  std::optional<base::decimal> one;
  for (const rate_row& r : rates) {
    // A row without a taxable value has no say: 5.00 on 200.00 beside 14.50 on 0 gives 5.00, while
    // both with a value give 0.
    if (r.sale.is_zero()) continue;
    if (one && *one != r.tax) return {};
    one = r.tax;
  }
  return one.value_or(base::decimal());
}

std::vector<std::pair<const char*, table::value>> header_figures(const totals_fields& f,
                                                                 const totals_info& i) {
  using table::value;
  return {{"im_grs_amt", value(f.grsamt)}, {"im_txb_amt", value(f.txbamt)},
          {"im_taxamt", value(f.taxamt)},  {"schg_amt", value(f.schgamt)},
          {"im_schgper", value(f.schgper)}, {"im_disc1", value(f.disc1)},
          {"im_dis1amt", value(f.dis1amt)}, {"im_discnet", value(f.discnet)},
          {"im_dis2amt", value(f.discnet)}, {"im_packing", value(f.packing)},
          {"im_postage", value(f.postage)}, {"im_frtamt", value(f.frtamt)},
          {"im_ro", value(f.roff)},         {"im_net_amt", value(f.netamt)},
          {"im_tpt", value(i.tpt)},         {"im_grno", value(i.grno)},
          {"im_grdt", value(i.grdt)}};
}

}  // namespace vemo::vat::purchases
