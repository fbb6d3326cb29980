#pragma once
// Finding a sale bill for the find form `findinv`: by its number (kind M by
// its printed number), by a text in a line's description or note, or by its
// vehicle. Taking a bill leaves `billmst` on it and sets `num`; a bill outside
// the caller's kind and series, or one the caller's filter hides, is refused
// with "Invoice Not Found" and `billmst` goes to its last bill. Qt-free; the
// form shows the messages and the popup of several results.
//
// Notes are split into their lines in memory; no scratch file is written.
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "gst/sales/bills.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst {

inline constexpr const char* invoice_not_found = "Invoice Not Found";
inline constexpr const char* no_record_found = "No Record Found with this detail";

// A bill that a detail or vehicle search found.
struct found_bill {
  std::string vr, sr;
  long num = 0;
  base::date date;
  std::string text;  // the line's description, or the bill's vehicle
};

// Takes the bill of kind `vr`, series `sr` and number `num` when it is the
// caller's kind and series (`ctx.doc.vr`, `ctx.doc.invsr`) and stands in
// `billmst` as the caller keeps it: true, with `billmst` on it and `num` set.
// Otherwise false, `billmst` on its last bill and `num` that bill's number.
// `t` names the document's tables (a proforma's saleret and saletrn).
bool take_bill(table::session& s, runtime::context& ctx, std::string_view vr, std::string_view sr,
               long num, const doc_tables& t = sale_docs);

// The number search: true when a bill was taken. 0 searches nothing (false,
// nothing moved); see take_bill for a miss.
bool find_by_number(table::session& s, runtime::context& ctx, long num,
                    const doc_tables& t = sale_docs);
// Kind M: the first bill in the caller's order whose trimmed printed number
// `im_prefix` equals the trimmed text. Blank searches nothing.
bool find_by_printed(table::session& s, runtime::context& ctx, std::string_view printed);

// The detail search over `billdata`, any kind and series: descriptions that
// hold the text (as stored), one row per bill and description; when none,
// line notes that hold it ignoring case, one row per bill line (with `notes`).
std::vector<found_bill> find_by_detail(table::session& s, std::string_view text,
                                       const doc_tables& t = sale_docs, bool notes = true);
// The vehicle search over `billmst` (`t.header`), any kind and series, ignoring
// case, one row per bill. Puts the table in bill-number order and back on its bill.
std::vector<found_bill> find_by_vehicle(table::session& s, std::string_view text,
                                        const doc_tables& t = sale_docs);

// The popup's lines of the two searches.
std::string detail_line(const found_bill& b);
std::string vehicle_line(const found_bill& b);

}  // namespace vemo::gst
