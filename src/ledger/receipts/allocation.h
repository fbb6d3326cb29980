#pragma once
// The bill-wise allocation of an entry: the party's bills with what is pending on
// each (pendbill) and the amounts the entry sets against them (recbill). No
// window; the dialog pendpay (forms/) shows it. Nothing here writes a table.
//
// A bill gets at most what it has left: its amount less what other entries settled
// on it and less this list's own allocations to it. Save checks it again under the
// append lock of rec_det (save.h).
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "ledger/bill_key.h"
#include "ledger/receipts/records.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::ledger::receipts {

// A row of pendbill.
struct bill {
  base::date pdate;
  std::string pabc, pbno;
  std::string psr;  // the sub-series of its leg (vou_sr), blank without the column
  base::decimal pamt, prec, pbal;
  int pdays = 0;
  base::decimal pintt;
  base::decimal others;  // settled by other entries (prec less this entry's rows)
};

// What the form hands the dialog: ccode, the kind (btbl/btbp), num, dt, amt.
struct allocation_input {
  std::string party;
  std::string kind = "R";
  long long no = 0;  // the entry's number; its stored rows load into the list
  base::date day;
  base::decimal amt;
};

// The party's bills as the dialog opens them: the opening balance (|am_obal|,
// dated org_fdt) when not 0, then its transfer legs (vou_tct "T") of the kind's
// side in acdtn order, each with what the party's settlement rows (rpcdt) set
// against it, a row meeting its bill by the one bill key (ledger/bill_key.h).
// `own` receives the entry's stored rows (r_no and kind), `keys` the bills' look-up.
std::vector<bill> party_bills(table::session& s, base::date org_fdt, const allocation_input& in,
                              std::vector<allocation>* own = nullptr,
                              table::filesystem& fs = table::disk(), bill_lookup* keys = nullptr);

// The keys of the bills, and of the bill an allocation names.
bill_lookup lookup_of(const std::vector<bill>& bills);
bill_key key_of(const allocation& a);

class allocation_list {
 public:
  // Reads the bills and the entry's own rows (pendpay's opening).
  void open(table::session& s, base::date org_fdt, const allocation_input& in,
            table::filesystem& fs = table::disk());

  const std::vector<bill>& bills() const { return bills_; }
  const std::vector<allocation>& rows() const { return rows_; }
  std::vector<allocation>& rows() { return rows_; }
  base::decimal amount() const { return in_.amt; }
  base::decimal total() const;
  base::decimal balance() const { return in_.amt - total(); }

  // What bill b has left after other entries and this list (`except`: a row of the
  // list left out).
  base::decimal left(size_t b, int except = -1) const;
  // Enter in "Intt." of bill b: the least of the bill's left and the entry's
  // remaining amount, when above 0; returns it (0: nothing appended).
  base::decimal allocate(size_t b);
  // A typed amount of list row i; refused (returns false) above what its bill has left.
  bool set_amount(size_t i, const base::decimal& amt);
  // Removes list row i.
  void remove(size_t i);
  // Whether closing should warn: the total is not the amount.
  bool mismatch() const { return !balance().is_zero(); }

 private:
  allocation_input in_;
  std::vector<bill> bills_;
  bill_lookup index_;
  std::vector<allocation> rows_;
};

inline constexpr const char* pendpay_title = "Pending Payment Bill Wise";
inline constexpr const char* not_match = "Receipt Amount Not Match with Bill Amount";
inline constexpr const char* exceeds_balance = "Amount Exceeds Bill Balance";

// Save's refusal of allocations above the entry's amount, naming the excess: those of
// the list (`listed`), or those an edit without the list keeps.
std::string allocated_beyond(const base::decimal& total, const base::decimal& amount,
                             bool listed = true);

}  // namespace vemo::ledger::receipts
