#pragma once
// The credit note of a stored sale return (kind S or L) as its layouts print
// it: the totals block `ad` of the single-tax note (`rprint1`) and of the
// multi-tax note (`rprint2`, with its rate table), the input-tax remark and
// what each print style produces. Exact decimals; Qt-free.
#include <map>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/value.h"
#include "vat/bills/print_lines.h"
#include "vat/bills/rate_table.h"

namespace vemo::vat {

struct note_block_input {
  // The note's srmst columns by upper-case name (IM_GRS_AMT, SCHG_AMT, ...).
  const std::map<std::string, table::value>* note = nullptr;
  base::decimal ttamt;   // the lines' amount
  base::decimal lgrbal;  // the party's balance with the note (0: none)
  summary_sale_type type;
  summary_switches set;  // the discount captions and `sertax`
  bool screen = true;    // Screen, or the printer copies
  // The multi-tax note: its lines, and the sale type's rounding and inclusion.
  bool multi = false;
  std::vector<rate_line> lines;
  bool round_tax = false, incl_tax = false;
  base::decimal sur_per;
};

struct note_block {
  std::vector<std::string> ad;    // 16 entries of 35 (multi: 38) or more
  std::vector<rate_row> taxcalc;  // multi only
  base::decimal ttamt;            // multi: the rate table's total, else the input's
  std::string rupees, agform, notepad;
};

note_block note_lines(const note_block_input& in);

// The input-tax remark every copy of the note carries, quotes included.
std::string note_flag(bool multi);

// What a print style makes of a note. A text printer run `before` the note is
// looked up ends the step there; `pdf` names the file of \xlsfile\ a layout
// with the PDF and mail choice writes.
struct note_printer {
  std::string program;
  bool copies = false;  // the first and last copy follow the kind and mode
};
struct note_output {
  std::string layout, pdf;
  note_printer before, after;
};
note_output note_output_of(bool multi, const std::string& style, bool screen);

}  // namespace vemo::vat
