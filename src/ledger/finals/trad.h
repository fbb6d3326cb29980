#pragma once
// The final-accounts engine without windows: `trad` (trading, profit and loss and
// appropriation accounts), `depr` and `calc_int` (provisions), `final` (balance
// sheet) and `capsche` (capital schedule) over one `final_books`, which reads
// actmst and each account's balance to the run date (book-closing legs left out)
// once, through the one balance routine in one pass of vou_trn, which also keeps
// the rows of the accounts whose legs the engine reads and reads those legs.
// Computing fills the side rows, the line pairs (`bshdet`), the notes (`alert`)
// and the work amounts; printing is apart (bsheet_print.h), and store_work writes
// the work amounts back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/finals/narration.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::finals {

using base::decimal;

// The one record of `bsheet`: switches "Y", "N" or blank.
struct options {
  decimal bstk, bgp, excise, share_cap;
  std::string pdep, pinttc, pinttd, capsh, trad, lastfig, capshin, depshin, divpf, drlst, crlst,
      paylst, clubsale, clubpur, unsec, inc_exp, pvt_yn, share_nar, pf_res;
};
inline bool yes(const std::string& s) { return s == "Y"; }
inline bool no(const std::string& s) { return s == "N"; }

// The record of bsheet (blank options when it has none).
options read_options(table::session& s, table::filesystem& fs = table::disk());
// Writes `o` into the first record of bsheet, appending one when there is none.
void save_options(table::session& s, const options& o, table::filesystem& fs = table::disk());

// A leg of an account as the engine reads it.
struct leg {
  base::date day;
  bool debit = false;
  decimal amt;
  std::string desc;  // vou_desc, upper case
};

// A leg as the engine sums it: its day, its side, its amount in units of
// 10^-scale and which of the words (narration.h) the engine looks for in the legs
// of its account's nature its narration holds.
struct brief_leg {
  base::date day;
  base::int128 units = 0;
  int8_t scale = 0;
  bool debit = false;
  uint8_t words = 0;
  decimal amt() const { return decimal::from_units(units, scale); }
  bool holds(uint8_t word) const { return (words & word) != 0; }
};

struct account {
  std::string code, name, sub, type, natu, dc;
  decimal obal, lybal, depr, intt, gp;
  uint32_t recno = 0;
  decimal bal;  // opening plus the legs to the run date, book-closing legs left out
};

// The accounts and their balances for one run date, read once.
class final_books {
 public:
  final_books(table::session& s, base::date dt, table::filesystem& fs = table::disk());
  // Only the accounts of nature `type` (the depreciation chart's fixed assets).
  final_books(table::session& s, base::date dt, std::string_view type,
              table::filesystem& fs = table::disk());
  // The accounts of the natures `types` with an empty run date: their balances are
  // not read (bal 0) and legs() gives every leg of the year.
  final_books(table::session& s, const std::vector<std::string>& types,
              table::filesystem& fs = table::disk());
  base::date date() const { return dt_; }
  // In nature and name order (tag act_type).
  const std::vector<account>& all() const { return accounts_; }
  // The accounts of a nature, by name.
  std::vector<const account*> of(std::string_view type) const;
  const account* find(std::string_view code) const;
  // The legs of `code` to the run date, in date order, book-closing legs left out:
  // from the rows the balances' pass kept (the legs of a day as stored), else
  // as legs_in_key_order.
  const std::vector<leg>& legs(std::string_view code) const;
  // The same with the legs of a day in the order of tag acdtn, for what depends
  // on it (interest from leg to leg): the account's run of the tag.
  const std::vector<leg>& legs_in_key_order(std::string_view code) const;
  // What the engine sums: the legs of legs() in no set order, of expenses and
  // incomes (1202, 1302) only those whose narration holds DISALLOW; read in the
  // balances' pass itself for the accounts whose rows it keeps (the legs as they
  // stood in that pass), else by the account's run of acdtn.
  std::span<const brief_leg> brief_legs(std::string_view code) const;
  // The same books holding only the accounts `codes` (one of several trading accounts).
  final_books only(const std::vector<std::string>& codes) const;
  // The rates typed for interest and profit shares (the "Fill Information" grid).
  void set_rates(std::string_view code, const decimal& depr, const decimal& intt,
                 const decimal& gp);

 private:
  void read(const std::vector<std::string>& types, bool balances);
  void read_legs(const std::string& code) const;
  void legs_from_rows(const std::string& code, const std::vector<uint32_t>& rows) const;
  // The legs of every account whose rows were kept and whose legs are not read
  // yet, on several threads when they are many (else left to legs_from_rows).
  void legs_of_kept_rows() const;

  table::session& s_;
  table::filesystem& fs_;
  base::date dt_;
  std::vector<account> accounts_;
  mutable std::map<std::string, std::vector<leg>, std::less<>> legs_, keyed_;
  // The legs the pass read (one array, shared with the copies only() makes), by
  // account (where and how many), and those read by an account's run.
  std::shared_ptr<const std::vector<brief_leg>> brief_all_;
  std::map<std::string, std::pair<size_t, size_t>, std::less<>> brief_at_;
  mutable std::map<std::string, std::vector<brief_leg>, std::less<>> brief_run_;
  // The rows of the accounts of the natures whose legs the engine reads, kept by
  // the balances' pass.
  std::map<std::string, std::vector<uint32_t>, std::less<>> rows_;
  bool all_legs_ = false;  // books of chosen natures: every account's rows kept
  mutable bool kept_legs_read_ = false;
};

// A row of bstrada / bstradl.
struct side_row {
  std::string code, head, text;
  decimal inner, amt;
  std::string flag;
  decimal lyr;
};

// A row of bshdet: the left and the right side of one printed line pair.
struct bshdet_row {
  std::string lcode;
  decimal llyfig;
  std::string lname;
  decimal ldet, lamt;
  std::string flag, acode;
  decimal alyfig;
  std::string aname;
  decimal adet, aamt;
};

struct captmp_row {
  std::string code, name;
  decimal op_amt, add_amt, int_p, int_amt, pf_amt, draw_amt, sal_amt;
};

// The dates of the open year.
struct year_dates {
  base::date org_fdt, org_end;
  std::string org_fy;        // "2024-2025"
  long length() const;       // days from org_fdt to 31 March of the second year, both included
  base::date sep30() const;  // 30 September of the first year
};

// The rate dialog of calc_int: shown the accounts of one nature, by name; may
// change their rates through final_books::set_rates.
using rates_dialog = std::function<void(final_books&, const std::vector<const account*>&)>;

// One run: what the procedures share and leave behind.
struct run {
  options opt;
  year_dates year;
  base::date dt;
  bool tdonly = false;
  decimal clstk;  // in: the typed closing stock; out: the one the run used
  decimal grspf, gstk, saleamt, ttass, ttlib, depamt, intt, netpf;
  std::vector<side_row> debit, credit;  // bstrada, bstradl of trad
  std::vector<side_row> assets, liab;   // bstrada, bstradl of final
  std::vector<bshdet_row> bshdet;
  std::vector<std::string> alert;
  std::vector<std::pair<std::string, decimal>> asstmp, inttmp;
  std::vector<captmp_row> captmp;
  // Work amounts: am_dummy and am_intamt by code (every other account 0), gpamt.
  std::map<std::string, decimal> dummy, intamt;
  decimal gpamt;
  decimal liab_total, assets_total;
  std::optional<decimal> not_tally;  // liabilities total minus assets total, when not 0
  std::string stock_code;            // the first opening-stock account (closing stock's am_dummy)
  void note(const std::string& text);
};

void trad(final_books& b, run& r, const rates_dialog& rates = {});
void depr(final_books& b, run& r);
void calc_int(final_books& b, run& r, char kind, const rates_dialog& rates = {});
void final(final_books& b, run& r);

// Writes the work amounts: am_dummy and am_intamt of every account (0 where the
// run left none), gpamt of setup (a row appended when setup is empty).
void store_work(table::session& s, const run& r, table::filesystem& fs = table::disk());

// Whole rupees, half away from zero; truncated toward zero.
inline decimal rupees(const decimal& x) { return base::round(x, 0); }
inline decimal whole(const decimal& x) { return decimal(x.to_ll()); }

}  // namespace vemo::ledger::finals
