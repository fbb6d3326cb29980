#pragma once
// The VAT and CST deposit challan kept in the first row of `challan`: the heads
// a. to p. and u. as typed, their totals and the split of the money between
// PMF, PMIDF and VAT (heads r., s. and t.), by the dealer's kind; the row read
// and stored through the one document posting. And the payment detail of the
// challan's back: notes and coins, or one cheque. No widgets.
#include <array>
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::quarterly {

using base::date;
using base::decimal;

struct challan_heads {
  decimal a, b, c, e, f, g, h, i, j, k, l, m, n, o, p;  // typed heads
  decimal r, s, t;                                      // PMF, PMIDF, VAT
  decimal u;                                            // CST
  decimal d, q, z;                                      // totals d., q., Z.
  decimal p90, surchg80;                                // the VAT shares to store
};

// The row's texts and the columns stored back unchanged.
struct challan_row {
  challan_heads heads;
  date frm_dt, to_dt;
  std::string district, ward, whom, u_s, dnd_no, remark;
};

// A turnover-tax dealer: the fifth character of the trimmed TIN is "9".
bool tot_dealer(const std::string& org_tin);

// The heads' recalculation (on opening and on leaving any head).
void recalculate(challan_heads& h, bool tot);
// The split of an amount N typed in "Calc.On Net TAX" (nothing for 0).
void split_net_tax(challan_heads& h, const decimal& n, bool tot);
// The amount in words of the CST buttons: f. + g. + h. + i. + j. + k. + l. + n. + o. + u.
decimal cst_amount(const challan_heads& h);
// "Processing Fess U/R 40-A (2016-17)" for org_fy "2016-2017".
std::string processing_remark(const std::string& org_fy);

// Adds the challan columns no schema routine creates (amounts N(12,2), whom,
// u_s, dnd_no, remark) when missing; the rows stay.
void ensure_challan_columns(table::session& s);

// The first row as the form opens on it (heads by the dealer's kind, u. raised
// to the next rupee, then recalculated); blank when the table is empty.
challan_row read_challan_row(table::session& s, bool tot);

// Writes the screen's values into the first row (one appended when there is none)
// through the one document posting; other columns keep their values.
void store_challan_row(table::session& s, const challan_row& r,
                       table::filesystem& fs = table::disk());

// The return's "Challan": heads c. and f. to p. set to 0, U/Sec, demand number
// and remarks emptied, in the first row.
void clear_extra_heads(table::session& s, table::filesystem& fs = table::disk());

// The payment detail: the numbers of 1000, 500, 100, 50, 20, 10, 5 notes and 2
// and 1 coins, their amounts and the total.
inline constexpr std::array<int, 9> face_values = {1000, 500, 100, 50, 20, 10, 5, 2, 1};
struct cash_detail {
  std::array<decimal, 9> number, amount;
  decimal total;
};
void count_cash(cash_detail& c);

}  // namespace vemo::vat::quarterly
