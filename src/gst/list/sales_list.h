#pragma once
// The GST sales list without windows: the list cursor `salelst` built from the
// bills of one kind and series, by period or for one party, with its totals, the
// not-posted check, item detail and the search.
//
// Rows carry a kind mark `rowkind` of their own: "B" a bill, "I" an item line
// (only `party` filled, number 0), "N" a note line (its bill's `rv`, `sr`, `bc`,
// `num`, `prefix` and the note in `party`). Counting, totals and every action on
// bills (delete, print, packing list, bulk PDFs, workbooks) take bill rows only.
//
// Needs billmst, billdata, actmst, items, vou_trn and printset open or openable.
// Money is exact: each row holds its values rounded to two decimals, the totals
// add them before that rounding.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::gst {

enum class list_option { both, cash, credit, sale_type, cancelled, all };

struct list_request {
  std::string kind;    // vr
  std::string series;  // invsr (blank for none)
  base::date from, to;
  list_option option = list_option::both;
  std::string sltype;         // the sale type of list_option::sale_type
  bool detail = false;        // item and note rows under each bill
  bool lowest_first = false;  // after Print List; kind M is always by date
  std::string party;          // a party build: this account's bills, no not-posted check
  // The tables read (somst and sodata for the VAT side's sale orders).
  std::string headers = "billmst", lines = "billdata";
  // VAT-era figures: tax, surcharge, excise and cesses into tax, schg, examt,
  // eduamt and shamt, the item rows' quantities into qty and the totals; no note
  // rows and no not-posted check.
  bool vat_figures = false;
  // The documents that post nothing (proformas, quotations, sale orders): no
  // not-posted check, no cancel marks read (every option takes every document),
  // the stored SGST, CGST and IGST without the charges' GST, and a debtor's own
  // name rather than the buyer typed on the document.
  bool unposted_docs = false;
  // VAT-era bills: the VAT-era figures as vat_figures gives them, with the
  // not-posted check and the note rows of the GST bills.
  bool vat_bills = false;
};

struct list_totals {
  int bills = 0;
  base::decimal sale, sgst, cgst, igst, agst, netamt;
  base::decimal tax, schg, qty;  // with vat_figures
};

struct list_result {
  list_totals totals;
  // The pop-up lines "Not Post in Accounts Books" (period builds only).
  std::vector<std::string> not_posted;
};

// The cursor `salelst` (made anew, empty; it also carries the VAT-era tax, schg,
// examt, eduamt and shamt) with its tags `prefix` (date) and
// `imnum` (kind + series + number in five digits).
table::area& create_salelst(table::session& s);

// The first and last date of the bills of the kind and series (empty without
// bills): kind M in date order, the others in number order.
std::pair<base::date, base::date> list_period(table::session& s, std::string_view kind,
                                              std::string_view series,
                                              const std::string& headers = "billmst");

// Empties salelst and fills it; the cursor is left on its first row (kind M in
// date order, else in the order the rows were added).
list_result build_sales_list(table::session& s, const runtime::context& ctx, const list_request& r);

// Whether the current row of salelst is a bill row.
bool bill_row(const table::area& salelst);

// The list's "Num" column: the printed number for kind M, else kind, trimmed
// series and number run together.
std::string list_number(const table::area& salelst, std::string_view kind);

// The search of the find dialog: a party text filters on `party` (case kept),
// else an amount filters on `netamt`, else a detail text moves to the first row
// whose party holds it. False when nothing was given or found to act on.
bool search_list(table::area& salelst, const std::string& party_text, const base::decimal& amount,
                 const std::string& detail_text);

}  // namespace vemo::gst
