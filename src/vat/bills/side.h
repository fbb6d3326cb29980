#pragma once
// What the side actions of the VAT sale bill decide, without windows: the
// import of a party's pending delivery challans (kind "C") into a new bill with
// the VAT line rules, and the margin summary of the lines entered.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/messages.h"
#include "table/session.h"

namespace vemo::vat {

inline constexpr const char* modify_no_import = "This Option Run Only Add Invoice Not In Modify";

// The party's pending challans of kind "C" into `tmpchl`, in number order.
table::area& pending_challans(table::session& s, const std::string& party);

// The bill the lines are imported into: its date, sale type and whether its
// rates include tax (`incl` "Y").
struct import_bill {
  base::date date;
  std::string sltype;
  bool incl = false;
};
struct transport_defaults {
  std::string tpt, veh, drv, rem;  // oldtpt, oldveh, olddrv, oldrem
};
struct import_result {
  base::decimal amount, tax;  // the sums over the lines of tmpbill
  transport_defaults defaults;
};

// The lines of the challans marked "Y" in tmpchl, in list order, replace
// tmpbill's (saw-mill grouping with printset.sawsize "Y"): each line's tax rate
// is the sale type's `tax_rt`, or the item's `item_tax` when that is 0; its
// surcharge % the sale type's `sur_per`; unless the rates include tax, its tax
// amount is the tax plus the surcharge share, which a multi-tax bill dated before
// 20/04/2011 adds only for rates above 4. The transport defaults are those of
// the first challan listed, marked or not.
import_result import_challans(table::session& s, const import_bill& bill);

// The margin summary of tmpbill's lines: the five lines shown. An item without
// a purchase rate `item_rate4` is named in a message and adds nothing.
std::vector<std::string> margin_summary(table::session& s, runtime::messages& msg);

}  // namespace vemo::vat
