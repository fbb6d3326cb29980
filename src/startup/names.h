#pragma once
// The names that start-up registers, and those it opens that other subsystems
// register (or will), with their arguments and results.
#include <string>

#include "base/date.h"
#include "platform/name.h"

namespace vemo::startup::names {

using platform::name;

// --- registered here
inline constexpr name<> start{"start"};
// The company master; "M" modifies the highlighted company, anything else adds one.
inline constexpr name<std::string> company{"company"};
inline constexpr name<> compinfo{"compinfo"}, admin{"admin"}, chgpass{"chgpass"},
    newpass{"newpass"}, fin_year{"fin_year"};
// Upkeep of a year folder.
inline constexpr name<> indexing{"indexing"}, balupdt{"balupdt"}, trl_diff{"trl_diff"},
    delcdx{"delcdx"}, d_repair{"d_repair"}, repair{"repair"}, backall{"backall"}, backup{"backup"},
    util{"util"}, year_end{"year_end"}, chkdata{"chkdata"};
// The billing front end.
inline constexpr name<> modiinv{"modiinv"}, vemoinv{"vemoinv"}, invoice{"invoice"}, menu{"menu"},
    newaddi{"newaddi"};
// The table tool: a table by its code in the tool's list, or by name; the tool's
// buttons open it with none.
struct table_choice {
  int code = 0;
  std::string table;
};
inline constexpr name<table_choice> foxhelp{"foxhelp"};
// What the start form opens on the chosen year: the accounting main form, or
// the billing start.
inline constexpr name<> main{"main"};
// Rolls back the postings a stopped program left in the year just chosen (ledger).
inline constexpr name<> postrecover{"postrecover"};
inline constexpr name<> chgqtr{"chgqtr"}, detshow{"detshow"}, logoff{"logoff"}, chkupdt{"chkupdt"};

// --- registered elsewhere
// The account statement of an account over a period; the account list passes
// none (an empty code and dates), leaving the account in actcd.
struct account_period {
  std::string code;
  base::date from, to;
};
inline constexpr name<account_period> actdet{"actdet"};
// A voucher by its number, date and type; menus pass none (number 0).
struct voucher_key {
  long number = 0;
  base::date day;
  std::string type;
};
inline constexpr name<voucher_key> voucher{"voucher"};
// A debit ("D") or credit ("C") note.
inline constexpr name<std::string> cdnote{"cdnote"};
// The cash book's detail viewer over cursor cb, with its font size.
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"}, cbrpt{"cbrpt"}, err{"err"}, invupdt{"invupdt"},
    misnum{"misnum"}, stkupdt{"stkupdt"}, vatinfo{"vatinfo"}, tdschl{"tdschl"},
    itdepchl{"itdepchl"}, serchl{"serchl"}, ltrhead{"ltrhead"};

}  // namespace vemo::startup::names
