#pragma once
// The accounting credit and debit notes without windows: a note is its row in
// cd_note (kind, number, date, party, total, description) and one journal voucher
// "JV" of a party line for the total and a counter line per amount, every line
// marked with the note's kind (vou_cdtype) and number (vou_cdnum). Row and voucher
// are written, replaced and removed in one posting, so that both are there or
// neither, also across a kill. A new note takes its number under cd_note's append
// lock; a modified note keeps its number and gets a new voucher of its date.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/voucher.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace vemo::entry {

inline constexpr const char* cd_out_of_year = "Date is Out of Financial Year";
inline constexpr const char* cd_not_found = "There is no such Number Found ";
inline constexpr const char* cd_sure_delete = "Are You Sure to Delete";
inline constexpr const char* cd_no_party = "Enter Party Name";
inline constexpr const char* cd_party_row = "Party A/c Not Allowed in Row No. ";

// A counter line of a note: account, its name (blank when the account is
// missing), description and amount.
struct cd_line {
  std::string code, name, desc;
  base::decimal amt;
};

struct cd_note_doc {
  char kind = 'D';  // 'D' debit note, 'C' credit note
  long long num = 0;
  base::date date;
  std::string party;
  std::vector<cd_line> lines;
  base::decimal total() const;
};

// "DEBIT NOTE NO. 5" / "CREDIT NOTE NO. 10".
std::string cd_desc(char kind, long long num);
// The highest number among the notes of the kind, plus one.
long long next_note_number(table::session& s, char kind);
// The numbers of the notes of the kind, in number order.
std::vector<long long> note_numbers(table::session& s, char kind);
// The number of the note of the kind written last, or 0.
long long last_written_note(table::session& s, char kind);
// The stored note of the kind and number with its counter lines in the order of
// the kind's tag (voutycdc / voutycdd), or nullopt.
std::optional<cd_note_doc> load_note(table::session& s, char kind, long long num);

// The first refusal before anything is written, or empty: no party; a row with
// an amount but no account; a counter row on the party; a date in a locked
// period ("JV"), also the stored date of a note being changed (`old`).
std::string note_refusal(table::session& s, const cd_note_doc& n, const cd_note_doc* old);

// The voucher of a note (its number 0: the posting takes it).
ledger::voucher note_voucher(const cd_note_doc& n);

// Writes a new note (`old` null) or replaces `old` (same kind and number). A total
// of 0 writes nothing; a replace then removes the old note. Returns the number
// written (a new note's number is taken again at the write), or 0 when nothing
// was written.
long long save_note(ledger::postings& p, table::session& s, cd_note_doc& n, const cd_note_doc* old);
// Removes the note's row, voucher header and lines.
void delete_note(ledger::postings& p, table::session& s, const cd_note_doc& n);

// The working cursor tmpcd (vou_acode, name, vou_desc, vou_amt), emptied, and
// filled with `lines` when given.
table::area& fill_tmpcd(table::session& s, const std::vector<cd_line>& lines = {});

// The print of a note: the layout `cdntprn` of `layout_folder` over tmpcd from its
// first row, with pty, add1, add2, ph and tin of the party (empty when its account
// is missing), ttamt (the sum of tmpcd) with rupees (its words by conv), and the
// note's columns under their own names, and org_name. Throws std::runtime_error when the layout
// is missing.
platform::report_document note_report(table::session& s, const cd_note_doc& n,
                                      const std::string& org_name,
                                      const std::string& layout_folder);

}  // namespace vemo::entry
