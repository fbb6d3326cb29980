#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <filesystem>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "platform/name.h"

namespace vemo::gst {
struct sale_bill;
struct sale_post;
}  // namespace vemo::gst
namespace vemo::gst::notes {
struct sale_note;
struct purchase_note;
struct debit_shown;
}  // namespace vemo::gst::notes

namespace vemo::gst::names {

using platform::name;

// --- the GST sale entry form
// `gstinv`, opened on the number of the bill to show (0: the bill billmst stands
// on); the kind, series and detail switch are in ctx.doc.
inline constexpr name<long> gstinv{"gstinv"};

// The GST module menu, and what its buttons open. The entry forms open on the
// document number given; the kind, series and detail switch are in ctx.doc.
inline constexpr name<> gstform{"gstform"};
// The series question: puts the series letter typed in ctx.doc.invsr.
inline constexpr name<> series{"series"};
inline constexpr name<long> gstcr{"gstcr"}, gstpur{"gstpur"}, gstdnote{"gstdnote"},
    gstpro{"gstpro"};
inline constexpr name<> chlad{"chlad"}, gsttc4{"gsttc4"}, gstexp{"gstexp"};
// The bulk e-way bill selection (registered by the e-way bills).
inline constexpr name<> bulkeway{"bulkeway"};
// The totals and despatch form of a sale bill, opened by F3 Save on the bill
// on screen; the find form of the bill forms.
// A name<sale_bill, sale_bill> takes the entry form's bill and gives it back as
// the form or routine changed it; the caller assigns the result to its bill. Its
// form works on the result, which starts as the bill in, so that every way of
// closing it gives back the bill as it stands then.
inline constexpr name<sale_bill, sale_bill> gstinfo1{"gstinfo1"};
inline constexpr name<> findinv{"findinv"};
// The find form of the sale-side notes (kind in ctx.doc.vr; srmst left on the note).
inline constexpr name<> findret{"findret"};
// The totals form of a sale-side note, on the entry form's note (as gstinfo1); the
// note print, on the note srmst stands on (registered elsewhere, or not yet).
inline constexpr name<notes::sale_note, notes::sale_note> crinfo2{"crinfo2"};
inline constexpr name<> crprint{"crprint"};
// The totals form of a purchase-side note, on the entry form's note (as crinfo2).
inline constexpr name<notes::purchase_note, notes::purchase_note> debinfo2{"debinfo2"};
// The print of the purchase-side note gstdnote shows (prmst on it, its lines in
// purtmp, taxcalc made empty), and the form's tools on that note with the kind,
// the number box and the IRN box: the HSN check of the lines, their stickers, the
// HSN summary `pdebsum`, the voucher print and the QR picture of the IRN.
inline constexpr name<> debprn{"debprn"};
inline constexpr name<notes::debit_shown> debhsn{"debhsn"}, debbar{"debbar"}, pdebsum{"pdebsum"},
    debvou{"debvou"}, debqr{"debqr"};
// The QR picture of a text as a PNG of `pixels` square (the e-documents' QR layer).
struct qr_job {
  std::string text;
  std::filesystem::path file;
  int pixels = 0;
};
inline constexpr name<qr_job> qrpng{"qrpng"};
// The dispatch details of the saved note of kind ctx.doc.vr and number ctx.doc.num.
inline constexpr name<> gcrtpt{"gcrtpt"};
// Removing and listing the notes. `delcr` erases a sale-side note: the delete choice
// in (1 the note srmst stands on, 2 the note of the current row of salelst), whether
// one was erased out. `cancr` cancels the sale-side note srmst stands on, `cannote`
// the purchase-side note prmst stands on. `finddeb` (kind ctx.doc.vr) leaves prmst
// on the note found. The lists of kind ctx.doc.vr: `crlist` hands back
// the chosen number in ctx.doc.num, `deblist` leaves salelst on the chosen row.
inline constexpr name<int, bool> delcr{"delcr"};
inline constexpr name<> cancr{"cancr"}, cannote{"cannote"}, finddeb{"finddeb"},
    crlist{"crlist"}, deblist{"deblist"};
// --- registered elsewhere (or not yet): the sale posting, run on the bill on
// screen (mode in its addmod), which the totals form's saves run; the
// e-invoice, e-way bill and print steps after a save; the transporter master.
// The sale posting (sale_post of gst/sales/bill.h in, the bill as saved out).
inline constexpr name<sale_post, sale_bill> gstpost1{"gstpost1"};
inline constexpr name<> einv{"einv"}, eway{"eway"}, tptmast{"tptmast"};
// The GST invoice print form, and what it opens that others register (or will):
// the IRN's QR picture and the export workbook (WhatsApp sending: output/names.h).
inline constexpr name<> gprint1{"gprint1"};
inline constexpr name<> myirn{"myirn"};
// The export workbook, opened on the first bill number of the print form.
inline constexpr name<long> expxls{"expxls"};
// Opened by the sale posting when registered: the SMS form ("S").
inline constexpr name<std::string> sendsms{"sendsms"};
// What the sale form opens by name: the sale list and its keys' and links'
// targets (each does nothing until registered).
inline constexpr name<> gstlist{"gstlist"}, vouedit{"vouedit"}, bactstat{"bactstat"},
    itemstat{"itemstat"}, amtrec{"amtrec"}, chgnum{"chgnum"}, delgst{"delgst"}, retinv{"retinv"},
    copyinv{"copyinv"}, billset{"billset"}, act_stat{"act_stat"}, challan{"challan"},
    calcqty{"calcqty"}, calcrate{"calcrate"}, packlist{"packlist"}, caninv{"caninv"};

// Bill dialogs and the sale list's own: the print choice (ctx.output.psf), the
// multi-delete, the kind switch and footer flag routines, the bulk invoice PDFs.
inline constexpr name<> prnpdf{"prnpdf"}, delmul{"delmul"}, chgvr{"chgvr"}, chkfoot{"chkfoot"},
    chkfoot1{"chkfoot1"}, bulkgpdf{"bulkgpdf"};

// --- GST purchases: the dialogs of a purchase line, on the current row of purtmp.
inline constexpr name<> hpccalc{"hpccalc"}, purbag{"purbag"}, milkcalc{"milkcalc"},
    pbatch{"pbatch"};
// The totals of a GST purchase, with the purchase the entry form holds.
}  // namespace vemo::gst::names
namespace vemo::gst::purchase {
struct purchase_save;
struct totals_result;
}  // namespace vemo::gst::purchase
namespace vemo::gst::names {
inline constexpr name<purchase::purchase_save, purchase::totals_result> gstpinfo2{"gstpinfo2"};
// "Fill HSN Code of Item", on the current row of items (also for the purchase notes).
inline constexpr name<> filhsn{"filhsn"};
// The purchase entry form's find form and purchase setup, and what it opens that
// others register (or will): the purchase list and print and the item rate
// change (the extra cess of a line, extcess2, is with the line dialogs below).
inline constexpr name<> findpur{"findpur"}, pursetup{"pursetup"}, gpurlist{"gpurlist"},
    gprintp2{"gprintp2"}, itmrate{"itmrate"};
// The purchase list's credit-days report; the purchase form's tools on the shown
// document: the HSN summary for the back of the bill, the bar-code stickers of its
// lines and the check of the lines' posting heads.
inline constexpr name<> crdays{"crdays"}, billsump{"billsump"}, purbarcode{"purbarcode"},
    chkothcol{"chkothcol"};

// --- proformas, quotations and sale orders: what the entry form `gstpro` opens by
// name (each does nothing until registered): the totals form (on the document, as
// gstinfo1), the delete command, the print, the list and the find form.
inline constexpr name<sale_bill, sale_bill> proinfo1{"proinfo1"};
inline constexpr name<> delpro{"delpro"}, proprn{"proprn"}, prolist{"prolist"}, findpro{"findpro"};

// --- GST reports: the item-wise and HSN-wise sale reports (ITC-04 is gsttc4 above).
inline constexpr name<> itemgst{"itemgst"}, stkhsn{"stkhsn"};
}  // namespace vemo::gst::names

// --- the line dialogs, on the current row of the caller's line cursor (tmpbill;
// glassc on tmpsale, extcess2 on purtmp); zvocalc gives its `rate`, copyrow and
// pasterow work on the bill's remembered rows.
namespace vemo::gst::dialogs {
struct currency;
struct incl_setting;
}  // namespace vemo::gst::dialogs
namespace vemo::gst::names {
inline constexpr name<> batch{"batch"}, sbatch{"sbatch"}, batch2{"batch2"}, srnform{"srnform"},
    desc2{"desc2"}, vehinfo{"vehinfo"}, invpesti{"invpesti"}, glass{"glass"}, glassc{"glassc"},
    sawsize{"sawsize"}, calcrt1{"calcrt1"}, disc{"disc"}, manualtax{"manualtax"},
    margform{"margform"}, extcess{"extcess"}, extcess2{"extcess2"}, nccdcalc{"nccdcalc"},
    forcurs{"forcurs"};
inline constexpr name<platform::no_args, base::decimal> zvocalc{"zvocalc"};
inline constexpr name<dialogs::currency> exprate{"exprate"};
inline constexpr name<dialogs::incl_setting> incltax{"incltax"};
inline constexpr name<sale_bill, sale_bill> copyrow{"copyrow"}, pasterow{"pasterow"};
// The travel ticket of the line and the bill's ticket purchase; its setup.
inline constexpr name<sale_bill, sale_bill> tktinfo{"tktinfo"};
// The ticket dialog on a proforma line: the line's ticket details only.
inline constexpr name<> tktline{"tktinfo line"};
inline constexpr name<> tktset{"tktset"};
}  // namespace vemo::gst::names

// --- around a bill: the despatch dialog and the party and export details, on the
// entry form's bill (notepad1 is declared with the pick lists).
namespace vemo::gst::names {
inline constexpr name<sale_bill, sale_bill> tptinfo{"tptinfo"}, expinfo{"expinfo"},
    custinfo{"custinfo"};
// The marks of the pending challans in tmpchl, headed by the party's name.
inline constexpr name<std::string> chlimport{"chlimport"};
// The documents printed from the entry form on its bill, and the HSN check of its
// lines: the bill in, nothing of it changed.
inline constexpr name<sale_bill> forltr{"forltr"}, trip{"trip"}, form21{"form21"},
    billsum{"billsum"}, prnvou{"prnvou"}, chkhsn{"chkhsn"};
// What the note forms open that the e-documents register: the e-way bill of a
// purchase-side note, the QR picture of a sale-side note's IRN.
inline constexpr name<> ewaydeb{"ewaydeb"}, myirn1{"myirn1"};
// The hundi and bank letters of the bill billmst stands on.
inline constexpr name<> hundiltr{"hundiltr"};
// The export packing list of that bill and its print over tmppack.
inline constexpr name<> exppack{"exppack"}, packprn{"packprn"};
// The batch of the current tmppack row.
inline constexpr name<> expbatch{"expbatch"};
// The challan print of the challan list (tmpsale1) and the purchase order look-up
// (pomst, ctx.doc.num), opened by the challan list and the purchase order form.
inline constexpr name<> chldet{"chldet"}, findinvp{"findinvp"};
}  // namespace vemo::gst::names
