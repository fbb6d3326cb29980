#pragma once
// The stock in/out entry: goods received from or issued to a party with no bill.
// An entry is a row of `stkin` (tag stknum), its lines rows of `stkindet` (tag
// stknumd) and one "SR" stock row of mr_trn per line with a quantity (blank
// kind, the serial as the 10-digit reference). Everything here works without
// widgets; the form `stkin` moves values between its fields and these.
//
// Save and delete go through the one document posting (ledger/document.h) with
// no voucher: the header, the lines, the stock rows and the items' totals as
// stkproc leaves them, whole or not at all. The old rows of an entry are found
// by key: its header by stknum, its lines by stknumd, its stock rows by
// mrtnumtp (serial and "SR"), kept only when the kind is blank and the
// reference reads as the serial.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/document.h"
#include "runtime/context.h"
#include "runtime/messages.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::stock::entry {

inline constexpr const char* enter_serial = "Enter Serial Number";
inline constexpr const char* number_exists = "This Number Already Exist";
inline constexpr const char* serial_too_high = "Serial Number can not be above 99999";
inline constexpr const char* enter_date = "Enter Date";
inline constexpr const char* out_of_year = "Date is out of Financial Year";
inline constexpr const char* item_twice = "This Item Aready Enter ";
inline constexpr const char* negative_stock = "-Ve Stock Billing Not Allow";
inline constexpr const char* delete_question = "Are You Sure to Delete";
inline constexpr const char* exit_question = "Sure to Exit";
inline constexpr const char* challan_missing = "This Challan Not Found";
inline constexpr const char* record_saved = "Record Saved....";
inline constexpr const char* entry_undone =
    "The entry was not saved; the books are as they were before.";
inline constexpr const char* entry_undone_later =
    "The entry was not saved; it is undone when this year is opened again.";
inline constexpr const char* entry_gone = "This entry is no longer in the books.";

inline constexpr long highest_allowed = 99999;  // the reference holds five digits

struct line {
  std::string icode, iname, unit, detail, oldcode;
  base::decimal iqty, oqty, rate, amt, rack;
  bool empty() const { return iqty.is_zero() && oqty.is_zero(); }
};

struct header {
  long num = 0;
  base::date date;
  long chl = 0;
  std::string agent, agent_name, party, party_name, rem;
};

struct stock_entry {
  header h;
  std::vector<line> lines;
  // The stored header row and its lines as loaded: an edit or delete is refused
  // when another user changed the entry meanwhile (nothing loaded: not checked).
  ledger::shown_row shown;
};

struct totals {
  int lines = 0;
  base::decimal in, out, balance, amount;
};
totals totals_of(const std::vector<line>& lines);

// The amount a line is stored with: inward x rate, or minus outward x rate,
// each rounded to 2 decimals.
base::decimal stored_amount(const line& l);

// --- reading
long highest_serial(table::session& s, table::filesystem& fs = table::disk());
// The entry with the serial (its item names from items, `quela` switch applied).
std::optional<stock_entry> load(table::session& s, long num,
                                table::filesystem& fs = table::disk());
// The serial after (dir > 0) or before `num` in serial order; `num` itself at
// either end (0 when there is no entry at all).
long step(table::session& s, long num, int dir, table::filesystem& fs = table::disk());
// The item name as shown: the description, after the short name and a hyphen
// when printset.quela is "Y" and the short name is not empty.
std::string item_name(table::session& s, const std::string& desc, const std::string& short_name);

// A new entry: highest serial + 1, today capped at org_end, one empty line.
stock_entry proposal(table::session& s, const runtime::context& ctx,
                     table::filesystem& fs = table::disk());

// --- checks of the header fields: the message, or empty when accepted
std::string serial_check(table::session& s, long num, table::filesystem& fs = table::disk());
std::string date_check(const runtime::context& ctx, base::date d);

// --- lines
struct item_facts {
  std::string code, desc, short_name, unit;
  base::decimal rate, rate4, cls, oqty;
};
item_facts facts_of(table::area& items);  // the current row of items
// The item typed in the Code cell: by short name when the text differs from the
// line's oldcode, else (or when none) by code padded to 4; nullopt sends the
// caller to the pick list.
std::optional<item_facts> find_item(table::session& s, const std::string& typed,
                                    const std::string& oldcode);
// The line takes the item; false (and the code cleared) when dup_item refuses it.
bool take_item(table::session& s, stock_entry& e, size_t at, const item_facts& it,
               runtime::messages& msg);
// The line cells left: inward sets the purchase rate, the amount and a made
// item's components; outward the sale rate and the negative-stock refusal
// (false); the rate signs an outward amount and opens the next line.
void inward_left(table::session& s, stock_entry& e, size_t at);
bool outward_left(table::session& s, stock_entry& e, size_t at, bool adding,
                  runtime::messages& msg);
void rate_left(stock_entry& e, size_t at);
// The rate list bars (Rate-1 ... Purc.Rate) for the item of a line.
std::vector<std::pair<std::string, base::decimal>> rate_list(table::session& s,
                                                             const std::string& code);

// --- challans
struct challan {
  long num = 0;
  base::date date;
  std::string party;
  std::vector<line> lines;
  base::decimal qty, amount;
};
// Delivery challan n (kind "G") of chldata in the year folder, its lines as
// outward lines; nullopt when it has none.
std::optional<challan> own_challan(table::session& s, long n, table::filesystem& fs = table::disk());
// The same from `folder` (printset.othpath) as inward lines; nullopt when the
// folder, its chldata or the challan is missing. The table is closed again.
std::optional<challan> other_challan(table::session& s, const std::string& folder, long n);
// A negative challan number typed while adding: -n imports challan n (lines,
// party); true when it was found.
bool import_own(table::session& s, stock_entry& e, long n, table::filesystem& fs = table::disk());

// --- save and delete
enum class save_mode { add = 1, edit = 2 };
struct saved {
  bool written = false;  // false: the lines had no quantity (an edited entry is gone)
  long num = 0;          // the serial saved under
};
// `proposal_kept`: the serial is the one proposed, not typed; when it was taken
// meanwhile the next free serial is used and the user is told. A typed serial
// already taken is refused with "This Number Already Exist". Throws base::failure.
saved save(table::session& s, const runtime::context& ctx, runtime::messages& msg, save_mode mode,
           stock_entry e, bool proposal_kept = false, table::filesystem& fs = table::disk());
void erase(table::session& s, const runtime::context& ctx, long num,
           const ledger::shown_row& shown = {}, table::filesystem& fs = table::disk());

// The narration of a stock row.
std::string narration(const header& h, const line& l);

}  // namespace vemo::stock::entry
