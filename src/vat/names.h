#pragma once
// The names the VAT billing side opens that are not built yet, with their
// arguments; the menu's buttons stay disabled until they are registered.
#include <string>

#include "ledger/books/names.h"
#include "platform/name.h"
#include "vat/bills/bill.h"
#include "vat/returns/builder.h"
#include "vat/returns/quarter.h"
#include "vat/purchases/prpost2.h"
#include "vat/purchases/purpost2.h"
#include "vat/proforma/perpost.h"

namespace vemo::vat::names {

using platform::name;

// A document form of the VAT billing menu opened on the last document of its
// kind: the kind `vr`, `showdet` and that document's number (0 when none).
using ledger::books::names::doc_open;
// The VAT sales bill (kinds V, R, C, S, E), the proforma, the sale returns and the
// purchase returns.
inline constexpr name<doc_open> billing{"billing"}, performa{"performa"}, billingr{"billingr"},
    purret{"purret"};
// The purchase, on `im_pno` of the last purchase.
inline constexpr name<long> purchase{"purchase"};
// The other entry forms, each reading the document context the button sets, and
// the reports.
inline constexpr name<> sale{"sale"}, repost{"repost"}, agtcomm{"agtcomm"}, ordrep{"ordrep"},
    pcsstk{"pcsstk"};
// The repost's list of the bills it cannot post, over the cursor `tmp`.
inline constexpr name<> unmatch{"unmatch"};

// The quarterly VAT return: its forms menu, and the programs the menu runs by
// name, each on the return's context (the form texts leave their lines in
// vattmp1; the e-files, the party lists of VAT-23 and VAT-24, the challan, the
// upload page). The return check runs with "S" (sales) or "P" (purchases).
// The programs vat15 and vat20 share their names with the screens that run them
// (the quarterly return, the annual return screen) and are registered under
// texts of their own.
inline constexpr name<> vatform{"vatform"};
inline constexpr name<> vat1{"vat1"}, vat15{"vat15 program"}, vat17{"vat17"}, vat18{"vat18"},
    vat19{"vat19"}, vat20{"vat20 program"}, vat23{"vat23"}, vat24{"vat24"}, vatchl{"vatchl"};
// The monthly return's and the turnover-tax return's programs, run by their
// screens on the return's context (VAT-16's lines left in vattmp1).
inline constexpr name<> vat16{"vat16 program"}, vat21tot{"vat21tot"};
// The grids the return programs open over the cursors they filled: the bills
// whose tax is off (errvat; the form number 18, 23 or 24), a party's bills
// (cusdet; prdet with the rate, for suppliers; the party's name), and the TINs
// typed into actmst.
inline constexpr name<int> vaterr{"vaterr"};
inline constexpr name<std::string> vatdet{"vatdet"}, vatdet24{"vatdet24"};
inline constexpr name<> filltin{"filltin"};
// The works-contract figures of a period, for the quarterly return.
inline constexpr name<period, contract_figures> builder{"builder"};
inline constexpr name<> efile1{"efile1"}, efile15{"efile15"}, efile18{"efile18"},
    efile19{"efile19"}, efile23{"efile23"}, efile24{"efile24"};
inline constexpr name<> blist{"blist"}, blist1{"blist1"}, vatuplod{"vatuplod"};
inline constexpr name<std::string> vatcheck{"vatcheck"};
// The calculation forms of the sale bill (one tax rate and export bills; a rate
// per line): the bill in, the bill as changed back (`savebtn` "N" for "Back to
// Invoice").
inline constexpr name<vat_bill, vat_bill> invinfo1{"invinfo1"}, invinfo2{"invinfo2"};
// The sale return's totals forms (one rate; a rate per line), as the bill's:
// the return in, the return as stored back (`IM_NUM` the number it took).
inline constexpr name<vat_bill, vat_bill> retinfo1{"retinfo1"}, retinfo2{"retinfo2"};
// The sale return's credit-note prints and its list (leaving the number chosen
// in ctx.doc.num), each on the return srmst stands on; form-8F is the bill's.
inline constexpr name<> rprint1{"rprint1"}, rprint2{"rprint2"}, retlist{"retlist"};
// The sale bill's prints, sale list and deletion, each on the bill billmst stands
// on; the list and find leave the number chosen in ctx.doc.num.
inline constexpr name<> print1{"print1"}, print2{"print2"}, salelist{"salelist"},
    delinv{"delinv"};

// The proforma's totals form (the proforma in, as stored or not out), its print
// and its list (both on saleret's current proforma; the list leaves the number
// chosen in ctx.doc.num).
inline constexpr name<vat_proforma, vat_proforma> perinfo1{"perinfo1"};
inline constexpr name<> print3{"print3"}, prnlist{"prnlist"};
// The packing lists of the proforma saleret stands on: the proforma form's
// (`packpro`, the output chosen) and the list's (`packprn1`, previewed); the
// proforma form's finder, the bill finder `findinv` on the proforma store with
// its vehicle search.
inline constexpr name<> packpro{"packpro"}, packprn1{"packprn1"}, findper{"findinv performa"};

// The purchase's totals form: the purchase in, the serial it was saved under out
// (0: not saved). The purchase list leaves its chosen row current in salelst and
// gives its serial `ppno` (0: none).
inline constexpr name<purchases::purchase_save, long> purinfo2{"purinfo2"};
inline constexpr name<std::string, long> purlist{"purlist"};
// The purchase's find and print dialogs, and the inter-state rates of its header:
// the header row in, as changed back.
inline constexpr name<> findpv{"findpv"}, printp2{"printp2"};
inline constexpr name<table::row, table::row> pisinfo{"pisinfo"};
// The debit note's totals form: the return in, the number it was saved under out
// (0: not saved). Its print (on the row prmst stands on, lines in purtmp), list
// and find leave the number chosen in ctx.doc.num.
inline constexpr name<purchases::return_save, long> prinfo2{"prinfo2"};
inline constexpr name<> printpr2{"printpr2"}, prlist{"prlist"}, findpr{"findpr"};

// The bulk deletion of the sale list (Ctrl+B, for the administrator).
inline constexpr name<> bulkdel{"bulkdel"};
// The bulk invoice PDFs of the sale list, over its salelst.
inline constexpr name<> bulkpdf{"bulkpdf"};
// The bill form's side forms built elsewhere, each on the bill billmst stands on
// (the back-side details on the kind and number given); the pick-up report on
// the kind and series.
struct bill_ref {
  std::string kind;
  long num = 0;
  std::string series;  // the bill's, sought under printset mul_sr "Y"
  bool operator==(const bill_ref&) const = default;
};
inline constexpr name<> etrip{"etrip"}, form8f{"form8f"}, form403{"form403"},
    challan2{"challan2"};
inline constexpr name<bill_ref> backinv{"backinv"};

// The simple sale's print and its bill list, each on the bill billmst stands on;
// the list leaves billmst on the bill chosen, or on the kind's last.
inline constexpr name<> saleprn{"saleprn"}, detail{"detail"};

// The deposit challan's payment detail (its back).
inline constexpr name<> payinfo{"payinfo"};

}  // namespace vemo::vat::names
