#pragma once
// The voucher in progress of one open entry form: its lines and the state the
// line procedures and the save share. Each open form owns one; nothing is global.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/area.h"

namespace vemo::entry {

using base::decimal;

// A shown line: one leg on an account other than the cash account.
struct line {
  std::string acode;  // account code (while typed, the typed text)
  std::string aname;  // name, and the town in square brackets
  std::string town;
  std::string desc;                // narration
  decimal dr, cr;                  // one of the two is used
  std::string scode, supp, sname;  // customer, supplier and their name
  decimal excise, edu, shcess, addl;
  decimal cl_bal;
  // Leg columns the line dialogs fill (vou_tpt, vou_tdsamt, ...), by lower-case name.
  std::map<std::string, table::value> more;
  // Every other column of the stored leg (clearing date, origin tag, note link,
  // ...), written back as it was by a modify; what the line itself holds wins.
  // By lower-case name; empty on a line typed anew.
  std::map<std::string, table::value> kept;
  // The same of the leg's cash leg in a cash voucher.
  std::map<std::string, table::value> cash_kept;
  bool has_amount() const { return !dr.is_zero() || !cr.is_zero(); }
};

struct state {
  char typ = ' ';    // 'C' cash, 'J' journal, '.' contra
  int btnclick = 1;  // 1 adding, 2 modifying
  decimal ttdr, ttcr;
  std::string oldnar;
  decimal autoamt;
  bool autovch = false;
  bool addtax = true;
  bool vat_class = false;
  bool chk_tax = false;
  std::string vouabc, voubno;
  base::date voubdt, itcdt;  // bill date and claim date of the bill information
  std::string itcyn;         // ineligible credit "Y", "N" or blank
  std::string cd;  // sale account of the last line passed to the VAT legs
  std::string cpty;  // the party of a cash line of the shown voucher: name,town, TIN tin
  std::vector<line> lines;
  std::size_t cur = 0;
  // The voucher's stock rows (mr_trn columns without the voucher's key), taken
  // from the cursor itmtmp at save.
  std::vector<table::changes> stock;
  // The vou_inv rows of the inclusive bills and the com_trn rows of the
  // commodity split, taken from the cursors incl and tmpcomm1 at save.
  std::vector<table::changes> bills, commodities;

  line& current() { return lines.at(cur); }
  bool on_last() const { return cur + 1 == lines.size(); }
  // ttdr and ttcr from the lines.
  void sum();
  // Appends a line after the last one and makes it current.
  line& append(line l);
  // A blank line before the current one (ins_line), which it becomes.
  void insert_line();
  // Deletes the current line and sums again (delrow); the position stays, or
  // goes to the last line when the last was deleted.
  void delete_line();
};

}  // namespace vemo::entry
