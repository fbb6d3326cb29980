#pragma once
// The posting of a counter cash memo: `ctrpost` saves (add, modify) or removes
// (delete) the memo shown as one document through the one document posting
// (ledger/document.h): the header in billmst, its lines in billdata, when the
// company keeps stock its stock rows in mr_trn and the item totals (item_sale
// moved by the quantity, item_cls = item_oqty + item_add - item_sale), and one
// cash sale voucher ("SL", every leg "C") with the tax backed out rate by rate;
// then updtbal over the accounts it wrote (no updtstk). A modify removes every
// row the memo wrote and writes it again in the same posting.
//
// Before the first write: the book-closing journal is absent, the memo (modify,
// delete) is stored, sale type "CSL" exists, every rate group has its "SCT" row
// and every line with a quantity its item; the posting then checks every column,
// every leg's account and the voucher's balance to the paisa. A refusal throws
// base::failure with the message and writes nothing. Under billmst's append lock
// a memo number another row of the kind has taken becomes the kind's highest + 1;
// the voucher takes the date's highest + 1.
#include <string>

#include "orders/counter/memos.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::orders::counter {

enum class ctr_mode { add = 1, modify = 2, erase = 3 };

inline constexpr const char* no_csl = "Sale Type CSL Not found in Invsetup";
inline constexpr const char* no_item = "Item Code Missing for Item Name ";
inline constexpr const char* no_right = "You Are Not Authorised to Use This Command";
inline constexpr const char* memo_undone =
    "The memo was not saved; the books are as they were before.";
inline constexpr const char* memo_undone_later =
    "The memo was not saved; it is undone when this year is opened again.";

struct posted_memo {
  bool saved = false;  // false: the lines add up to 0, nothing written
  long num = 0;        // the number the memo is stored under
  long long voucher = 0;
};

// Saves or removes memo `m` (kind, number shown, date, discount %, and its lines;
// lines with quantity 0 are left out, the totals recomputed from the lines).
posted_memo ctrpost(table::session& s, const runtime::context& ctx, ctr_mode mode, memo m,
                    table::filesystem& fs = table::disk());

// Ctrl+D on the memo shown: the delete right, the question "Are You Sure to Erase
// Invoice A-12" (No preselected), then the removal. False when refused or not
// confirmed (told through `msg`); throws base::failure as ctrpost does, also when
// the memo is no longer the one `shown`.
bool delctr(table::session& s, const runtime::context& ctx, runtime::messages& msg,
            const std::string& kind, long num, const ledger::shown_row& shown = {},
            table::filesystem& fs = table::disk());

// Whether the book-closing journal exists (New, Modify and Ctrl+D are refused).
bool books_closed(table::session& s);
// The refusal while it exists, as the bill forms show it: two lines.
std::string books_closed_message();

}  // namespace vemo::orders::counter
