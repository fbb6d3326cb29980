#pragma once
// The print data of one stored GST sale bill: what every invoice layout reads,
// and the mail, WhatsApp and export outputs after it.
//
// print_data() works on the current row of the header table (billmst, or that
// of opt.rules.docs) and needs open, under their names: that table and its
// lines (billdata), actmst, items, grp_mst, agtmst, vou_trn, printset, invsetup
// and the line cursor tmpbill. It refills tmpbill from the lines (by column
// name, clubbing equal lines when printset says so), makes the cursor billsum of
// the HSN summary, and leaves the header table on the bill, actmst on the party
// and invsetup on the bill's sale type (at eof when there is none). Its only
// stored change: a sale bill whose `c_name` reads "CASH IN HAND" is rewritten as
// "CASH SALE". Money is exact; ROUND is half away from zero. Table failures and a
// bad `in_prefix` throw (table_error, setup::prefix_error).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gst/sales/bills.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

// How a document's print data differs from the sale bill's, the bill's by
// default. pro_rules() below gives the proformas', quotations' and sale orders'.
struct print_rules {
  // The header and line tables the documents are rows of.
  doc_tables docs = sale_docs;
  // Clubbed lines match on item, rate, description and note alone and add only
  // quantity and amount.
  bool club_qty_amt = false;
  // The note's first 10 lines go into cad1 and the note into NOTEPAD.
  bool note_lines = false;
  // No IRN, QR or in_prefix: PREFIXINV is kind, trimmed series and number, with
  // "/" and the trimmed org_fy from 01/04/2019.
  bool own_prefix = false;
  // Both actions count only a "B" document as credit for the ledger balance.
  bool credit_b = false;
  // Place "O": RUPEES of net less SGST; RUPEES3 always in cents (conv1).
  bool pro_words = false;
  // The HSN text's headings and widths of the proforma print (rates 5 wide).
  bool pro_hsn_text = false;
  // A consignee equal to the party ships to the party.
  bool ship_to_party = false;
  // What only sale bills have: the c_name rewrite, the inclusive gross, NCCD,
  // tax_wise, qmc, margins, reverse charge and the extra cess and NCCD lines.
  bool bill_switches = true;
  // VAT-era bills: every party but the cash account has its ledger balance, the
  // cash party's typed TIN is AM_TIN, no HSN summary and no layout chosen.
  bool vat = false;
  // Multi-tax VAT bills: each line keeps its stored rate and tax and takes no
  // item weight; the ledger balance of every bill counts the party's rows of
  // every date.
  bool line_rates = false;
  // Credit notes: every party but the cash account has its ledger balance over
  // every date, and clubbed lines match on item, rate and description alone
  // (a clubbed row keeps the note of its last line).
  bool note_rules = false;
  // Equal lines are clubbed whatever printset says.
  bool club_always = false;
};

// Where the print data differs by output: the print form's Screen counts a bill as
// credit when `im_bc` is "B" and puts times in words only when printset's
// `excise` is "Y"; its Print counts every bill but cash ones and always writes them.
enum class print_action { screen, print };

struct print_options {
  print_action action = print_action::screen;
  bool export_inr = false;      // "Export Commercial  Invoice with INR"
  bool export_customs = false;  // "Export Custome Invoice"
  // The bulk invoice PDFs: nothing stored, clubbing without the discounts, no NCCD
  // off the taxable value and no author, the notes' first lines as the blank
  // texts, no export words, the HSN summary unblanked and unhalved in its own
  // texts, and no reverse charge.
  bool bulk = false;
  // For the export workbook: equal lines are clubbed by item, rate, description
  // and note alone, and id_author is not set.
  bool export_sheet = false;
  // The VAT export proforma: equal lines always clubbed, no line tax, weight or
  // group name, and the ledger balance over every date.
  bool proforma = false;
  // Writes the QR picture of the current billmst row's IRN (myirn); called only
  // for a bill that has one. Unset: no picture is made.
  std::function<void(table::area& billmst)> qr;
  print_rules rules;
  // Where the layouts are looked for (platform::layout_folder() when empty).
  std::string layout_folder;
};

struct invoice_print {
  // The layouts' values by upper-case name: every billmst column (IM_*), every
  // actmst column of the party (AM_*), the ship-to values, PREFIXINV, INVNO (the
  // number as printed), IRN, ACK,
  // LGRBAL, AGTNM, TTQTY, TTAMT, RUPEES, RUPEES1, RUPEES3, TIMER, TIMEP, AGFORM, DIS1 to DIS3,
  // PERFORMA, the company's ORG_* and QRFILE (the QR picture's path, empty
  // without IRN), INTER (true on a bill charged IGST: the line columns show it)
  // and PLACE_SUP (im_pos when outside the supplier's state, else empty); the
  // arrays below also as AD2_1 ... one variable per entry. RUPEES1 words the
  // bill's whole GST, that on packing and freight included.
  std::map<std::string, table::value> vars;
  std::vector<std::string> ad2;   // 100 HSN summary lines
  std::vector<std::string> ad3;   // 20 totals lines
  std::vector<std::string> cad1;  // 10 blank texts of 50
  std::vector<std::string> ad;    // 24 blank texts of 40
  bool export_bill = false;       // the sale type's place of supply is "O"
  // The layouts to run, in order: "gstprn" + style, or the export layouts, with
  // a variant that is present in its base's place.
  std::vector<std::string> layouts;
  std::string recipient;  // the party's am_email2, else am_email (trimmed)
  std::filesystem::path qr;
};

// Puts billmst (the header table of `t`) on the bill of kind `vr`, series
// `invsr` and `number` (find_bill of the sale form): true, or false at eof.
bool go_bill(table::session& s, std::string_view vr, std::string_view invsr, long number,
             const doc_tables& t = sale_docs);

// The rules of the proformas, quotations and sale orders (saleret, saletrn).
print_rules pro_rules();

invoice_print print_data(table::session& s, const runtime::context& ctx, std::string_view vr,
                         std::string_view invsr, const print_options& opt = {});

// The QR picture of a document's IRN, as myirn writes it and the layouts show it:
// tools\QRCODE\<trimmed org_code>\<first four of org_fy>\ + kind + trimmed series
// + number without leading blanks + ".png", under the program folder.
std::filesystem::path qr_picture(const runtime::context& ctx, std::string_view kind,
                                 std::string_view series, std::string_view number);

// The HSN summary's text lines and the totals lines, exposed for their callers'
// own summaries (bulk PDFs, the workbook).
// The company's globals as the layouts read them: ORG_NAME, ORG_ADD1 to ORG_ADD3,
// ORG_STATE, ORG_PIN, ORG_PH1 to ORG_PH3, ORG_GSTIN, ORG_PAN and ORG_PLACE.
void company_values(const runtime::context& ctx, std::map<std::string, table::value>& vars);

// The lines of a memo, each broken at `width` characters and trimmed.
std::vector<std::string> memo_lines(const std::string& text, size_t width);

// xBase STR(x, w, d): right-aligned, rounded half away from zero; asterisks when
// it does not fit.
std::string str(const base::decimal& x, int width, int dec);
// The words of a time held as hours.minutes ("FIVE  Hours   THIRTY  Minutes ").
std::string time_words(const base::decimal& hours_minutes);

}  // namespace vemo::gst
