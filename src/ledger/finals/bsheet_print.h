#pragma once
// The print of the final accounts into the text report frame: the trading,
// profit and loss and appropriation accounts (`tradhdr`, `tradhdr1`), the balance
// sheet (`bshdr`) and the capital schedule, from the rows of a run. Lines of 133
// characters, 157 with the last-year columns.
#include <string>

#include "base/date.h"
#include "ledger/finals/trad.h"
#include "platform/report_text.h"

namespace vemo::ledger::finals {

// The printer codes of the final accounts (all empty for the screen).
struct print_codes {
  std::string nrl, boldon, boldoff, compon, compoff, elon, eloff, doubon, douboff, unlon, unloff;
};
print_codes printer_codes();

struct print_heading {
  std::string org_name, org_add1, org_add2, org_add3, org_ptr;
  std::string td;     // the trading account's title
  bool con = false;   // "Consolidated "
  print_codes codes;  // empty for the screen
};

// The pages of one run; the page and line counters run on over its parts.
class accounts_print {
 public:
  accounts_print(platform::text_report& out, const print_heading& h, const run& r);
  // The trading, profit and loss and appropriation accounts (nothing when the
  // option `trad` is "N"; only the trading account with tdonly).
  void trading();
  // The profit and loss and appropriation accounts alone, after trading accounts
  // printed apart.
  void profit_and_loss();
  // The balance sheet, its page counter started afresh.
  void balance_sheet();
  // The capital schedule (after a form feed of the caller's).
  void capital_schedule();
  // An account of two sides of its own under `title`: the pairs, then the totals
  // of the section's total rows.
  void two_sides(const struct section& s, const std::string& title);
  int page() const { return pgno_; }

 private:
  void heading(const std::string& title, const std::string& heads);
  void pair_line(const side_row* l, const side_row* r, bool bold_heads);
  void totals(const side_row* l, const side_row* r);
  void walk(const struct section& s, const std::string& title, const std::string& heads,
            bool bold_heads);
  std::string rule() const;

  platform::text_report& out_;
  const print_heading& h_;
  const run& r_;
  bool lastfig_;
  int pgno_ = 0, mlno_ = 0;
};

// The report file of a run: "BSHEET.<org_prn>" in the report folder.
std::string bsheet_file(const std::string& org_prn);

}  // namespace vemo::ledger::finals
