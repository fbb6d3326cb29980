#pragma once
// The names that start-up registers, and those it opens that other subsystems
// register (or will), with their arguments and results.
#include <string>

#include "data/names.h"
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
inline constexpr name<> chgqtr{"chgqtr"}, detshow{"detshow"}, logoff{"logoff"}, chkupdt{"chkupdt"};
// The sub-menus of the main form (submenus.h).
inline constexpr name<> master{"master"}, dataentry{"dataentry"}, report{"report"}, misc{"misc"},
    tax{"tax"}, final{"final"};

// --- registered elsewhere (or not yet built); a menu button or list choice whose
// name nobody has registered is disabled.
// The account statement (ledger) and the voucher (entry), opened from every level.
using data::names::account_period;
using data::names::actdet;
using data::names::voucher;
using data::names::voucher_key;
// Rolls back the postings a stopped program left in the year just chosen (ledger).
inline constexpr name<> postrecover{"postrecover"};
// A debit ("D") or credit ("C") note (entry).
inline constexpr name<std::string> cdnote{"cdnote"};
// The cash book's detail viewer over cursor cb, with its font size, and the cash
// book display (output).
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"};
// The error list (common), the program update (output), the stock rebuild (stock).
inline constexpr name<> err{"err"}, invupdt{"invupdt"}, stkupdt{"stkupdt"};
inline constexpr name<> cbrpt{"cbrpt"}, misnum{"misnum"}, vatinfo{"vatinfo"};
// The challans and the letter head of the billing menu, run after its own steps.
inline constexpr name<> tdschl{"tdschl"}, itdepchl{"itdepchl"}, serchl{"serchl"},
    ltrhead{"ltrhead"};

// What the menus open (submenus.cpp, main.cpp, the billing menu and pages).
// Masters and setups.
inline constexpr name<> actadm{"actadm"}, group{"group"}, items{"items"}, agtmst{"agtmst"},
    op_bal{"op_bal"}, narr{"narr"}, act_trf{"act_trf"}, ptyrate{"ptyrate"}, ptylimit{"ptylimit"},
    sticker{"sticker"}, vatsetup{"vatsetup"}, setup{"setup"}, tradset{"tradset"},
    lgrsetup{"lgrsetup"}, sertax{"sertax"}, tptmast{"tptmast"}, gpmast{"gpmast"},
    gstsetup{"gstsetup"}, printset{"printset"}, gstupdt{"gstupdt"}, mfgsetup{"mfgsetup"},
    itemtrf{"itemtrf"};
// Data entry and the billing documents.
inline constexpr name<> qccash{"qccash"}, qcfind{"qcfind"}, qcslpr{"qcslpr"}, qcjrnl{"qcjrnl"},
    receipt{"receipt"}, chqprn{"chqprn"}, bclosed{"bclosed"}, billrec{"billrec"}, stkin{"stkin"},
    roform{"roform"}, gstform{"gstform"}, vatbill{"vatbill"}, airbill{"airbill"},
    tcsbill{"tcsbill"};
// Books, statements, registers, reminders and stock reports.
inline constexpr name<> act_stat{"act_stat"}, cb{"cb"}, ledger{"ledger"}, cashrpt{"cashrpt"},
    chqreg{"chqreg"}, sumbal{"sumbal"}, sl_reg{"sl_reg"}, pb_reg{"pb_reg"}, stock{"stock"},
    act_mon{"act_mon"}, delay{"delay"}, quickac{"quickac"}, anyact{"anyact"}, recon{"recon"},
    inttchart{"inttchart"}, inttlgr{"inttlgr"}, cformr{"cformr"}, formrem{"formrem"},
    formpend{"formpend"}, cformp{"cformp"}, formpur{"formpur"}, payrec{"payrec"},
    payable{"payable"}, stkrep{"stkrep"}, stkrep2{"stkrep2"}, stksum{"stksum"}, stkmon{"stkmon"},
    stksum1{"stksum1"}, pickup{"pickup"}, tcsrep{"tcsrep"}, tds194q{"tds194q"}, tdsrep{"tdsrep"},
    einvrep{"einvrep"}, minstk{"minstk"};
// VAT, TDS and other tax reports.
inline constexpr name<> vattax{"vattax"}, vatbwise{"vatbwise"}, tptsale{"tptsale"},
    tptpur{"tptpur"}, vatabs{"vatabs"}, vat15{"vat15"}, vat16{"vat16"}, vat20{"vat20"},
    vat21{"vat21"}, vatchl{"vatchl"}, vatchln{"vatchln"}, vatpwise{"vatpwise"}, salebal{"salebal"},
    purbal{"purbal"}, tdslist{"tdslist"}, tdsfeed{"tdsfeed"}, form16a{"form16a"}, tptrep{"tptrep"},
    servtax{"servtax"}, serrep{"serrep"};
// Finals.
inline constexpr name<> zoom{"zoom"}, trading{"trading"}, multrad{"multrad"}, tradmon{"tradmon"},
    drcr{"drcr"}, fin_dep{"fin_dep"}, bsheet{"bsheet"};
// The contact panel, the feedback form and remote support (output).
inline constexpr name<> contactus{"contactus"}, compsugg{"compsugg"}, online{"online"};
// The billing menu's "Reports" page: its buttons and its pop-up lists.
inline constexpr name<> itmlist{"itmlist"}, itemgst{"itemgst"}, stkhsn{"stkhsn"},
    pitlist{"pitlist"}, mrpwise{"mrpwise"}, ratediff{"ratediff"}, ptytop{"ptytop"},
    discrep{"discrep"}, agtsale{"agtsale"}, ptyndisc{"ptyndisc"}, itmslpr{"itmslpr"},
    daysale{"daysale"}, asset{"asset"}, stkgpit{"stkgpit"}, stkgpit1{"stkgpit1"},
    salewgt{"salewgt"}, grpsale{"grpsale"}, grpptsum{"grpptsum"}, grpmlstk{"grpmlstk"},
    grpcomp{"grpcomp"}, ptycomp{"ptycomp"}, itmpf1{"itmpf1"}, itmpf{"itmpf"}, pfrep{"pfrep"},
    flexrep{"flexrep"}, desprep{"desprep"}, ptydesp{"ptydesp"}, pitlist1{"pitlist1"},
    pitlist2{"pitlist2"}, frtrep{"frtrep"}, exporep{"exporep"}, ordersum{"ordersum"};
inline constexpr name<> citysale{"citysale"}, statsale{"statsale"}, ptysale{"ptysale"},
    ptyqty{"ptyqty"}, agentrep{"agentrep"}, agtrep2{"agtrep2"}, agtrep3{"agtrep3"},
    agtrep4{"agtrep4"}, agtrep5{"agtrep5"}, agtrep6{"agtrep6"}, agtrep7{"agtrep7"},
    bagretn{"bagretn"}, unlink{"unlink"}, agtbill{"agtbill"}, ptyagt{"ptyagt"}, hyporep{"hyporep"},
    monlisti{"monlisti"}, monpamt{"monpamt"}, monlist{"monlist"}, monpqty{"monpqty"},
    exmpsale{"exmpsale"}, itmpty{"itmpty"}, excise{"excise"}, rgreg{"rgreg"}, exmon{"exmon"},
    itmplist{"itmplist"}, tracking{"tracking"}, billitem{"billitem"}, beatwise{"beatwise"},
    claim2{"claim2"}, tdrep{"tdrep"}, puritem{"puritem"}, billitmp{"billitmp"}, stkrep3{"stkrep3"};
// The billing menu's "Sheller" page.
inline constexpr name<> jobmst{"jobmst"}, gatein{"gatein"}, jobsetup{"jobsetup"},
    milling{"milling"}, gateout{"gateout"};

}  // namespace vemo::startup::names
