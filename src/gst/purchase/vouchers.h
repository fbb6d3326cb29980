#pragma once
// The vouchers of a GST purchase as rows to write, before anything is written: the
// purchase voucher, the agent's commission, the GST-TDS, the TDS under 194Q and the
// transfer of ineligible input tax, all of type "PV". check() refuses a purchase
// whose vouchers would be incomplete: a rate without its GST purchase row, a leg
// without an account, a negative TDS or GST-TDS, a voucher that does not balance.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/purchase/line_calc.h"
#include "gst/purchase/totals.h"
#include "table/area.h"

namespace vemo::gst::purchase {

// A GST purchase row of `vatsetup` (type "Purc", vatgst1 "G"), in table order.
struct setup_row {
  std::string group_code;
  decimal sgstrt, igstrt;
  std::string ac_code, sgstcd, cgstcd, igstcd, agstcd, ext_cescd;
};

// The accounts of the settings, by where they come from.
struct setup_accounts {
  std::string rebac, postac, pckac, focac, tcs_ac, roac, comm_ac;  // pursetup
  std::string rev_tax, tds_ac;                                     // setup
  std::string tdssgst, tdscgst, tdsigst;                           // setup2
  std::string ext_cess;  // the first "Purc" row of vatsetup with an extra-cess account
  std::string cash;      // org_cc
};

// The header of the purchase as the posting reads it.
struct purchase_doc {
  std::string vr = "G";  // "G" purchase, "O" order
  long pno = 0;
  base::date date, pbdt, itcdt;
  std::string party, party_name;  // im_ccode and the account's am_name
  std::string pty;                // printed name
  std::string sltype, bc = "B", bno, revno, tpt, grno, narr;
  bool reverse = false, ineligible = false, oth_col = false;
  std::string agcode;
};

// A line as the posting reads it.
struct posted_line {
  line l;
  std::string icode, iname, pcolcd;
};

struct agent_row {
  bool found = false;
  std::string name, acpost;
};

// A voucher leg: the leg columns except vou_date and vou_no; `source` names the
// setting that gives its account, for the refusal of an empty one.
struct leg {
  std::string acode, dc;
  decimal amt;
  table::changes cols;
  std::string source;
};
struct planned_voucher {
  std::string what;  // "purchase", "commission", "GST-TDS", "TDS", "ineligible ITC"
  std::vector<leg> legs;
};

// The setup row a rate row of `rate` % posts to, or nullptr.
const setup_row* setup_for(const std::vector<setup_row>& rows, const std::string& sltype,
                           bool reverse, const decimal& rate);

// The rate rows the vouchers post: those of the totals, or per posting account.
std::vector<rate_row> posted_rates(const purchase_doc& d, const totals_fields& f,
                                   const std::vector<posted_line>& lines);

struct voucher_inputs {
  const purchase_doc& doc;
  const totals_fields& totals;
  const std::vector<posted_line>& lines;
  const std::vector<setup_row>& setup;
  const setup_accounts& acc;
  agent_row agent;
  bool commission_on = false;  // printset.kostel Y
};

// The vouchers in the order they are written; none for an order.
std::vector<planned_voucher> purchase_vouchers(const voucher_inputs& in);

// Throws base::failure naming what is wrong; nothing is written then.
void check(const voucher_inputs& in, const std::vector<planned_voucher>& vouchers);

inline constexpr const char* no_setup_row =
    "Purchase A/c or oth.Posting A/c Not Found in GST Setup ";
inline constexpr const char* agent_without_account = "Post Account Not Define in Agent Master ";

}  // namespace vemo::gst::purchase
