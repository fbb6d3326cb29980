#pragma once
// Lines of other documents brought into the sale line cursor `tmpbill`: an
// earlier bill, proforma invoice, sale order or quotation copied line by line
// (`copyinv`), and the marked pending challans of the party (the challan import
// of the invoice form). Nothing is written to a table and nothing is
// recalculated: the lines keep the figures of their source.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "table/session.h"

namespace vemo::gst::side {

enum class copy_from { invoice, proforma, sale_order, quotation };

// The message when the document has no lines.
std::string_view not_found_message(copy_from from);

// Copies the lines of the document into tmpbill: a bill of `billdata` by kind,
// series and number, the others of `saletrn` by kind and number. The first line
// goes into the current line when it is empty (no item, quantity 0), every other
// line into a new last line (free goods of quantity 0 included), with
// `tmpicode` the item code and `id_iname` the item's present name (the stored
// one when the item is gone). tmpbill is left on its first line. False, with
// nothing copied, when the document has no lines.
bool copy_document(table::session& s, copy_from from, std::string_view kind,
                   std::string_view series, long num);
// The record numbers of a document's lines in a line table (billdata, chldata,
// saletrn ...) by its tag idvrnum, in table order: the kind and number, and the
// series unless `series` is null. The table keeps its order and row.
std::vector<uint32_t> line_rows(table::area& lines, std::string_view kind,
                                const std::string* series, long num);
// Puts `items` on the item of `code` by its tag item_code, keeping its order; false
// (the row left as it was) when there is none.
bool seek_item(table::area& items, const std::string& code);

// The older sale orders (`sodata`, kind "O"), copied in the same way.
bool copy_old_order(table::session& s, long num);

// The pending challans of `party` (chlmst rows whose `inv_ok` is not "Y", of
// `kind`, any kind when empty) into the cursor `tmpchl` (bno, bdt, bamt, ok),
// made afresh, in the order of kind and number.
table::area& pending_challans(table::session& s, std::string_view party,
                              std::string_view kind = {});

// The lines of the delivery challans (kind "G") of the rows of tmpchl marked "Y",
// appended to tmpbill. Normal mode copies each line; saw-size mode (`sawsize`)
// gives one line per item of a challan with its id_pcs, quantity and amount
// summed, the rate amount / quantity (0 for a quantity of 0) and the item's
// unit ("CFT" when it has none). Returns the amount of every line of tmpbill.
// `how` names the challans' kind and a rule run on each line appended (tmpbill
// on it, with its item code).
struct challan_import {
  std::string kind = "G";
  std::function<void(table::area& tmpbill, const std::string& code)> line;
};
base::decimal import_challans(table::session& s, bool sawsize, const challan_import& how = {});

}  // namespace vemo::gst::side
