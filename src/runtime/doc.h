#pragma once
// The public variables that forms pass to each other: the document to show or
// save, its mode, the report period and the statement that a list opens.
#include <string>

#include "base/date.h"
#include "base/decimal.h"

namespace vemo::runtime {

// The GSTIN lookup: the GSTIN asked and what "Copy to Master" hands back.
struct gstin_vars {
  std::string gstno;
  bool copymas = false;
  std::string tname, tgstrc, tadd1, tadd2, tadd3, ttown, tstate, tpin, tdist;
};

struct doc_vars {
  std::string ch;        // mode of the company form: "A" add, "M" modify
  std::string vr;        // document kind letter
  std::string invsr;     // document series letter
  long num = 0;          // document number to show or chosen; 0 for none
  int addmod = 0;        // save mode: 1 add, 2 modify, 3 delete, 6 renumber, 7 cancel
  int showdet = 0;       // 1 shows a document's lines
  bool mas_add = false;  // true keeps a master form open after a save
  base::date fdt, tdt;   // report period
  std::string aname;     // the party a list is narrowed to (name and town), else empty

  std::string actcd;  // account of the statement opened from `display`
  std::string preop;  // "N" leaves the opening lines out of a statement
  int act_cash = 0;   // 1: the statement routine fills cursor `actdet`

  // The calculator's value (0: none) and its expression; the find dialog's answers.
  base::decimal evalval;
  std::string calcval;
  std::string nm, desc;  // 50 characters each
  base::decimal amt;
  gstin_vars gstin;  // the GSTIN lookup `getgstin`
};

}  // namespace vemo::runtime
