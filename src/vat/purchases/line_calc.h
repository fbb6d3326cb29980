#pragma once
// The line calculation of a VAT purchase: the net rate of a line from its basic
// rate, trade and cash discounts, the tax folded into the rate for every type but
// "PST", the excise computation of an out-of-state line, and the line tax with
// surcharge; the defaults a line takes from its item; the running totals. No
// tables, no widgets: values in, values out, exact decimals rounded half away
// from zero.
#include <optional>
#include <string>
#include <vector>

#include "base/decimal.h"

namespace vemo::vat::purchases {

using base::decimal;

// The purchase types the entry accepts: the three working ones first.
const std::vector<std::string>& purchase_types();
// The type typed: "P", "T" and "I" alone become "PST", "TPD" and "PIS"; an
// unknown code gives nullopt.
std::optional<std::string> type_typed(const std::string& typed);
// The tax of a type other than "PST" is inside its line rates.
bool tax_in_rate(const std::string& sltype);

inline constexpr const char* type_message =
    "Enter (PST)- Purchase Within State  (PIS)-Purchase Out of State or (T)PD Tax Paid @ 14.5%";

// The columns of a `purtmp` line the calculation reads and writes.
struct line {
  decimal qty, basic, tdrt, cdrt, discrs, rate, amt, ptax, ptaxamt, wgt;
};

// What the header and the switches decide.
struct line_terms {
  std::string sltype = "PST";
  bool barbill = false;                     // printset.barbill: Disc.Rs. holds the sale rate
  bool fabric = false;                      // printset.fabric: NET MTR. (id_wgt) drives the amount
  bool lestov = false;                      // printset.lestov: the net rate comes from the dialog
  bool qestrun = false;                     // printset.qestrun: the excise computation on "PIS"
  bool tin03 = false;                       // the company TIN begins "03": no surcharge on 5.00 %
  decimal pur_schg;                         // pursetup.pur_schg
  decimal shrt, exrt, edurt, disc1, disc2;  // im_shrt, im_exrt, im_edurt, im_disc1, im_disc2
};

// The net rate before any tax: basic less TD%, CD% of the rest and Disc.Rs.
// (not under bar-code billing).
decimal net_rate(const line& l, const line_terms& t);

// The line calculation. `dialog_net` is the net rate "Disc.Calculation" last gave
// (under `lestov`; else the net rate comes from the line's discounts).
void calc(line& l, const line_terms& t, std::optional<decimal> dialog_net = std::nullopt);

// The line rule of a debit note (purchase return): the typed rate less TD%, then
// CD% of the rest, each in paise; amount = quantity x that rate (net metres x rate,
// with no discount, under `fabric` when the net metres are not 0); rate 0 gives 0.
// The line's tax and, for "PST" and "TPD", its surcharge go into `ptaxamt`; the
// rate stays as typed.
void return_calc(line& l, const line_terms& t);

// What a line takes from its item.
struct line_item {
  std::string code, desc, unit, size;
  decimal tax, mrp, rate4, pack;
};
struct line_names {
  std::string icode, iname, idesc, unit;
  decimal mrp, pack;
};
// The item taken into a line: code, name and packing always; when the item
// differs from the one the line last took its defaults from, the unit, MRP,
// basic rate, size and (on add only) the Tax% of the type.
void take_item(line& l, line_names& n, const line_item& it, const std::string& last_icode,
               const std::string& sltype, bool adding);
// The item taken into a debit note's line: code and name; for "PST" its tax % when
// that is not 0; when the item differs from the one the line last took, the unit,
// MRP, the purchase rate as the line's rate, and the size as its detail.
void take_return_item(line& l, line_names& n, const line_item& it, const std::string& last_icode,
                      const std::string& sltype);

// The running totals of the lines: quantity, amount and Tax+Schg.
struct running_totals {
  decimal qty, amt, tax;
  decimal net() const { return amt + tax; }
};
running_totals totals(const std::vector<line>& lines);

}  // namespace vemo::vat::purchases
