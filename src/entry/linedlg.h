#pragma once
// The rules of the small dialogs around a voucher line, without windows: the TDS
// amounts, the transporter of the interstate details, the stock rows of a
// voucher (itmtmp) with their bags and weights, the bills of a tax-inclusive
// line (incl), the excise legs, the bill reference and the commodity split
// (tmpcomm1). The dialogs move values between their boxes and these.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "entry/linecalc.h"
#include "entry/lines.h"
#include "entry/vouproc.h"
#include "runtime/messages.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::entry {

// The leg columns the dialogs keep in a line, and read back from a saved leg.
extern const std::vector<const char*> dialog_columns;

// Before a save: the excise amounts and the bill reference go into every
// line's columns, and columns vou_trn does not have are dropped.
void keep_columns(state& st, const table::area& vou_trn);
// The dialog columns of the leg on which vou_trn stands, into `l`.
void load_columns(line& l, const table::area& vou_trn);
// Every column of the leg on which vou_trn stands, by lower-case name, but the
// feeding date and user, which the posting writes anew on every leg, and the
// series, reference, entry and purchase numbers, which a modified leg leaves empty.
std::map<std::string, table::value> stored_columns(const table::area& vou_trn);

// --- TDS details -----------------------------------------------------------
using tds_box = tds;
enum class tds_field { rate, sur_rate, cess_rate, amount, sur_amount, cess_amount };
// Leaving a box: a rate fills its amount when that is 0 (whole rupees); every
// rate or amount box then makes the total again.
void tds_left(tds_box& b, tds_field f);
// The box as a line holds it, the total being the sum of the three amounts.
tds_box tds_of(const line& l);
// Writes the boxes into the line: the debit becomes the total and an empty
// narration "TDS DED.".
void write_tds(line& l, const tds_box& b);

// --- Interstate details ----------------------------------------------------
enum class transporter { nothing, list, ask };
// What the "Transport" box's text asks for: the list for "+", nothing for an
// empty text or a name `tpt_mast` holds, else the question to add it.
transporter transporter_rule(table::session& s, std::string_view typed);
// Appends the name to tpt_mast.
void add_transporter(table::session& s, std::string_view name);
// The names of tpt_mast in name order.
std::vector<std::string> transporters(table::session& s);
inline constexpr const char* save_transport = "Are You Sure to Save Transport in  Master ";

// --- Stock rows (itmtmp) ---------------------------------------------------
// The empty stock cursor `itmtmp`, replacing one of that alias.
table::area& create_itmtmp(table::session& s);
// itmtmp filled from stored movements (mr_trn columns with mrt_qty and mrt_io).
void load_itmtmp(table::area& itmtmp, const std::vector<table::changes>& stock);
// The movements the rows with a quantity make: same-named mr_trn columns,
// mrt_io "I" for a received quantity and "O" for an issued one, mrt_qty both
// added, mrt_nart `narration`, mrt_acode `party`.
std::vector<table::changes> movements(table::area& itmtmp, const table::area& mr_trn,
                                      const std::string& narration, const std::string& party);
// The item last looked up, for the default rates and the packing.
struct item_rates {
  decimal sale, purchase, pack, weight;
};
enum class stock_cell { sale_qty, pur_qty, rate, disc, amount };
// Leaving a cell of the current row of itmtmp.
void stock_left(table::area& itmtmp, stock_cell c, const item_rates& item);
struct stock_totals {
  decimal sale, pur, amount;
};
stock_totals stock_sums(table::area& itmtmp);

// The value the stock rows should make and its side: the last line on an account
// with a tax row; nothing when no line has one.
struct stock_value {
  decimal prslamt;
  char frzcol = 'S';
};
std::optional<stock_value> stock_value_of(const state& st, const lookups& lk);
// The closing question of the stock dialog, or empty when none is asked.
std::string stock_question(const decimal& ttamt, const stock_value& v);

// Bags and weight into the current row of itmtmp; the quantity of the stock
// type `sp` ('S' or 'P') follows (with `pelrome`, bags × item weight + weight).
void bag_weight(table::area& itmtmp, char sp, const decimal& bags, const decimal& weight,
                bool pelrome, const decimal& item_weight);

// --- Bills of a tax-inclusive line (incl) -----------------------------------
table::area& create_incl(table::session& s);
decimal incl_total(table::area& incl);
// Removes the rows without amount.
void prune_incl(table::area& incl);
std::vector<bill> bills_of(table::area& incl);
// The vou_inv rows of the bills with an amount.
std::vector<table::changes> inclusive_rows(table::area& incl);

// --- Excise details ---------------------------------------------------------
struct excise_box {
  decimal amount, excise, edu, shcess, addl, qty;
  std::string icode, included;  // item code, "Y" when the duties are in the amount
};
struct excise_row {
  bool purchase = false;
  std::string ex_ac, edu_ac, sh_ac;
  tax_row tax;
};
excise_box excise_of(const line& l);
// Save & Exit: the particulars into the current line, then its amount and the
// legs on the excise, VAT and surcharge accounts, found anywhere in the voucher
// or appended. The current line stays current.
void apply_excise(state& st, const lookups& lk, const excise_box& b, const excise_row& r);

// --- Bill reference ---------------------------------------------------------
inline constexpr const char* claim_early = "ITC Claim Not Less Then Bill Date";
inline constexpr const char* claim_flag = "Claimable Y/N or Left Blank";
// Saved legs of the same bill, for the duplicate list: a sale credited on the
// account with the series, or a purchase debited with the series on the bill date.
std::vector<uint32_t> same_bill_legs(table::area& vou_trn, bool sale, const std::string& acode,
                                     const std::string& abc, const std::string& bno,
                                     base::date bdt);

// --- Builder TDS ------------------------------------------------------------
// The certificate date kept as dd/mm/yyyy text in vou_tdsbk.
std::string date_text(base::date d);
base::date text_date(std::string_view t);

// --- Commodity split (tmpcomm1) ---------------------------------------------
table::area& create_tmpcomm1(table::session& s);
// The VAT and surcharge of a split row; a typed value within 1 of the computed stays.
struct comm_tax {
  decimal vat, surcharge;
};
comm_tax comm_tax_of(const decimal& amount, const decimal& rate, const tax_row& r,
                     const decimal& typed_vat, const decimal& typed_sur);
struct comm_totals {
  decimal amount, vat, surcharge;
};
comm_totals comm_sums(table::area& tmpcomm1);
// VAT and surcharge of the rows of one account.
comm_totals comm_of(table::area& tmpcomm1, const std::string& acode);
// The com_trn rows of the split rows with a value and a commodity.
std::vector<table::changes> commodity_rows(table::area& tmpcomm1, const table::area& com_trn,
                                           const std::string& narration);

}  // namespace vemo::entry
