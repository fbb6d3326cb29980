#pragma once
// The names that the stock side registers.
#include <map>
#include <optional>
#include <string>

#include "platform/name.h"
#include "stock/entry/stkin.h"
#include "table/value.h"

namespace vemo::stock::names {

using platform::name;

// The pop-up "Stock Detail" of the voucher on which vou_mst stands (stkshow.h);
// nothing when the company keeps no stock.
inline constexpr name<> stkshow{"stkshow"};
// The rebuild of the item stock from mr_trn, which the billing menus run.
inline constexpr name<> stkupdt{"stkupdt"};
// The stock in/out entry "F. Stock Rec./Issue", its challan import from another
// folder, its print (given the layout's party and agent details) and its list;
// each of the last two answers the serial of the entry to show, 0 for none.
inline constexpr name<> stkin{"stkin"};
// The item code transfer "M. Item Code Transfer".
inline constexpr name<> itemtrf{"itemtrf"};
inline constexpr name<std::map<std::string, table::value>, long> printin{"printin"};
inline constexpr name<platform::no_args, long> inlist{"inlist"};
inline constexpr name<platform::no_args, std::optional<entry::challan>> imchl{"imchl"};

// The stock reports: the options of the stock list and its grid, the options of
// the stock summary and its grid, the item ledger (the routine that builds
// tmprep2 from the marked items and opens the form on it) and the accounting
// stock sub-menu.
inline constexpr name<> stkrep{"stkrep"}, stklgr{"stklgr"}, stksum{"stksum"}, stklgr1{"stklgr1"},
    stkrep4{"stkrep4"}, itemlgr{"itemlgr"}, stock{"stock"};
// The stock ledger's options (also opened by the sale forms' F9 through the
// routine itemstat), and the packing-wise summary's options and grid.
inline constexpr name<> stkrep2{"stkrep2"}, itemstat{"itemstat"}, stksum1{"stksum1"},
    stklgr2{"stklgr2"};
// The party-wise sale and purchase.
inline constexpr name<> stkrep3{"stkrep3"};

// The stock lists: group-wise stock and its group discount setup, the MRP-wise
// sale list, the size-column stock with its item column setting, the month-wise
// stock, the minimum-level list, the item-wise amounts and the pieces-wise stock.
inline constexpr name<> stkgpit{"stkgpit"}, grpsetup{"grpsetup"}, stkgpit1{"stkgpit1"},
    grpmlstk{"grpmlstk"}, itemxcol{"itemxcol"}, stkmon{"stkmon"}, minstk{"minstk"},
    itmpf1{"itmpf1"}, pcsstk{"pcsstk"};

// --- registered elsewhere: the quick menu and the accounting sub-menus.
inline constexpr name<> menu{"menu"}, report{"report"}, tax{"tax"}, dataentry{"dataentry"},
    misc{"misc"};

}  // namespace vemo::stock::names
