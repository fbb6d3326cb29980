#pragma once
// The VAT deposit challan kept in the last row of `challan` (record order): the
// period, the assessing office, the heads deposited, their net amount and its
// split between the VAT head and the municipal fund, and the CST paid. Earlier
// rows (the quarterly return writes the first) are neither read nor written.
// No widgets.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::challans {

struct vat_challan {
  base::date frm_dt, to_dt;
  std::string district, ward;
  base::decimal tax_amt, add_amt, penalty, intt, other, net_amt, p10, p90, cst;
  // Read only: kept by every store.
  std::string disp_no;
  base::decimal surchg;
};

// The last row of `challan` (open or opened shared); blank when the table has none.
vat_challan last_challan(table::session& s);

// Net Tax + Demand + Penalty + Interest + Other (the CST is not part of it).
base::decimal challan_net(const vat_challan& c);

// The shares of a net amount: from 1 July 2010 the municipal fund takes net / 11
// in whole rupees and the VAT head the rest; before it (and for an empty From
// date) the VAT head takes (net - surcharge) x 90 % in whole rupees and the fund
// the rest. Rupees round half up; the paise stay with the other share.
struct challan_shares {
  base::decimal p10, p90;
};
challan_shares split_net(const base::decimal& net, base::date from, const base::decimal& surchg);

// The fields into the last row, one appended when the table is empty, through
// the one document posting: the period, office, the six amounts, the shares and
// the CST; sno, disp_no, surchg and every other column stay. Texts are cut to
// their columns. Throws base::failure (an amount too wide, a missing column).
void store_challan(table::session& s, const vat_challan& c, table::filesystem& fs = table::disk());

}  // namespace vemo::vat::challans
