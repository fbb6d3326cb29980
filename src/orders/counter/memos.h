#pragma once
// The counter cash memos of `billmst`, read by tag without windows: a memo of
// kind "A" (counter I) or "B" (counter II) is a header with sale type "CSL",
// party "0001" and mark "C" under the blank series, its lines in `billdata`.
// Kind "B" is also the GST bill of supply: such rows are no memos here, but the
// numbers of new memos follow the highest of every row of the kind, so keys stay
// distinct. Memos by `imvrnum`, lines by `idvrnum`; nothing scans a table.
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "ledger/document.h"
#include "orders/counter/ctrcalc.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::counter {

inline constexpr const char* cash_code = "0001";
inline constexpr const char* memo_type = "CSL";
inline constexpr const char* invoice_not_found = "Invoice Not Found";

// Whether billmst's current row is a memo of `kind`.
bool is_memo(const table::area& billmst, const std::string& kind);

// billmst under its name, opened shared with its tags when not open.
table::area& memo_table(table::session& s, table::filesystem& fs = table::disk());

// The row of memo `num` of the kind (0 when none).
uint32_t memo_row(table::area& billmst, const std::string& kind, long num);
// The highest number over every row of the kind, memo or not (0 when none).
long highest_number(table::area& billmst, const std::string& kind);
// The memos of the kind next to `num` in number order (0 when none): the first
// above it, the last below it, the first and the last.
long next_memo(table::area& billmst, const std::string& kind, long num);
long prior_memo(table::area& billmst, const std::string& kind, long num);
long first_memo(table::area& billmst, const std::string& kind);
long last_memo(table::area& billmst, const std::string& kind);
// The memos of the kind in number order, as record numbers.
std::vector<uint32_t> memo_rows(table::area& billmst, const std::string& kind);

// The line rows of memo `num` of the kind in `billdata` (blank series), in record
// order, which is the order they were written.
std::vector<uint32_t> memo_lines(table::area& billdata, const std::string& kind, long num);

// A memo as the form shows it.
struct memo {
  std::string kind = "A";
  long num = 0;
  base::date day;
  decimal disc, discamt, amount, net;
  std::vector<memo_line> lines;
  // The stored header as read, with the fingerprint of its lines: a modify or
  // delete is refused when another user changed the memo meanwhile (nothing read:
  // not checked).
  ledger::shown_row shown;
};

// Memo `num` of the kind: the header's values and the lines of billdata in line
// order, each name the item's current name when the item still exists. An empty
// memo of the kind (num kept, nothing else) when none is stored.
memo read_memo(table::session& s, const std::string& kind, long num,
               table::filesystem& fs = table::disk());

// The date New proposes: today, or the year's last day when today is later.
base::date proposed_date(base::date today, base::date year_end);

// "CM NO. A-12": the narration of the memo's stock rows and legs.
std::string narration(const std::string& kind, long num);
// The memo number zero-padded to 10 digits (mrt_ref).
std::string reference(long num);

}  // namespace vemo::orders::counter
