#pragma once
// The GST setup generator: the standard GST account heads, their tax rows and the
// standard GST sale types of a year, made in one step from a proposal list the
// user marks. It never changes or deletes an existing account, tax row or sale
// type; a second run with the same marks writes nothing.
//
// A run is whole or not at all: its writes go through the document posting, so a
// failed write or a killed process leaves the tables as before the run. New
// account codes are numeric (no letter prefix), taken under the posting hold and
// the account table's append lock, held for the whole run. When the codes run out past 9999 the run
// stops with a message: the accounts given a code so far are written (and rev_tax
// for a new reverse-charge head among them), no tax row and no sale type.
#include <string>
#include <vector>

#include "base/decimal.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::setup {

// One proposed head (a row of `newact`).
struct proposal {
  int sr = 0;
  std::string aname;
  std::string yn;    // "Y" create
  std::string type;  // GR SR GP SP PI OV OR IV RP
  base::decimal tax;
  std::string actcode;  // found or given by a run
  std::string sc, gs, ru;
};

// The 151 heads in list order, numbered, marked "Y" except the service sale (SR)
// and service charge (SP) heads, which stay blank.
std::vector<proposal> proposals();
// "Tick for Create All Account": every row "Y", or every row "N".
void mark_all(std::vector<proposal>& list, bool on);

struct gstupdt_options {
  bool goods_types = true;     // "GST Goods Sale INVOICE SETUP"
  bool service_types = false;  // "GST Service Invoice Setup"
};

struct gstupdt_result {
  int accounts = 0;
  int sale_rows = 0;
  int purchase_rows = 0;
  int sale_types = 0;
  bool rev_tax = false;  // setup.rev_tax written
  bool codes_exhausted = false;
};

inline constexpr const char* gstupdt_done = "Update Sucessfully ....";
inline constexpr const char* gstupdt_codes_out =
    "No further account code is free after 9999: the GST setup stopped";
inline constexpr const char* gstupdt_undone =
    "The GST setup was not made; the setups are as they were before.";
inline constexpr const char* gstupdt_undone_later =
    "The GST setup was not made; it is undone when this year is opened again.";

// Runs the generator on the session's open tables (`setup`, `actmst`, `invsetup`,
// `vatsetup`, opened shared when not open, a caller's filter kept). Fills
// `actcode` of the marked rows. Tells the user through `msg` only when the codes
// run out; the caller shows the notice.
gstupdt_result run_gstupdt(table::session& s, std::vector<proposal>& list,
                           const gstupdt_options& opt, runtime::messages& msg,
                           table::filesystem& fs = table::disk());

// The round-off and freight accounts a GST bill with paise or freight posts to:
// one "ROUND OFF" and one "FREIGHT" account (P & L A/c), found by name or made,
// set on every GST sale type (vatgst "G") whose own is empty, with their names
// and, where empty, the printed captions "Round Off" and "Freight". Whole or not
// at all, through the document posting.
struct charge_accounts_result {
  int accounts = 0;    // accounts made
  int sale_types = 0;  // sale types given an account
};
inline constexpr const char* charge_accounts_question =
    "The GST sale types have no round-off or freight account, which a bill with paise or "
    "freight needs. Set the accounts ROUND OFF and FREIGHT (made when missing) on every "
    "GST sale type that lacks them?";
inline constexpr const char* charge_accounts_done = "Round-off and freight accounts set on ";
// The GST sale types that lack a round-off or a freight account.
int sale_types_without_charge_accounts(table::session& s);
charge_accounts_result set_charge_accounts(table::session& s,
                                           table::filesystem& fs = table::disk());

}  // namespace vemo::setup
