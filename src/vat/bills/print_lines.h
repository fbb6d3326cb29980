#pragma once
// The summary values a single-tax bill's layouts print around its lines: the
// summary lines `ad`, the note lines `cad1`, the amounts and times in words, the
// statutory-form text and the taxable packing. Exact decimals; words through
// common::conv.
//
// `ad` is filled from entry 1 by a running index; the excise-inclusive block
// writes fixed entries 17 to 22, which no running line overwrites (it goes
// after them), and the list grows past its 24 (20) entries when a bill needs it.
#include <map>
#include <string>
#include <vector>

#include "base/decimal.h"
#include "table/value.h"

namespace vemo::vat {

// Screen and Print of the print dialog, and its export proforma.
enum class summary_variant { screen, print, proforma };

// The sale type's (invsetup) columns the lines read.
struct summary_sale_type {
  bool inclexcise = false;  // rates include excise
  bool pack_tax = false;    // packing is taxed
  std::string pck_prn, prn_tax, sur_prn, post_prn, foc_prn, ro_prn;
};

// The printset switches and captions the lines read.
struct summary_switches {
  std::string fst_discnm, snd_discnm, trd_discnm, fth_discnm;
  bool sertax = false, excise = false, addl_tax = false, new_print = false, showtax = false;
};

struct summary_input {
  // The bill's columns and the layouts' values by upper-case name (IM_GRS_AMT,
  // ADVANCE, SCHG_AMT, ...); a missing name reads as 0 or empty.
  const std::map<std::string, table::value>* bill = nullptr;
  base::decimal ttamt;   // the stored lines' amount
  base::decimal lgrbal;  // the party's ledger balance
  summary_sale_type type;
  summary_switches set;
  bool disc_pct = true;  // "Print disc.%"
  summary_variant variant = summary_variant::screen;
};

struct summary_values {
  std::vector<std::string> ad;    // 24 (proforma 20) or more
  std::vector<std::string> cad1;  // 10 texts of 50 blanks or more; none for the proforma
  std::string notepad, rupees, rupees1, timer, timep, agform;
  base::decimal packtax;
  base::decimal gross;  // the gross amount the layouts read (ttamt for an inclusive bill)
};

summary_values summary_lines(const summary_input& in);

// The summary lines as the layouts' AD_1 ... AD_<ADCOUNT>, and as one text
// ADTEXT up to the last written one.
void put_summary_lines(std::map<std::string, table::value>& vars,
                       const std::vector<std::string>& ad);

}  // namespace vemo::vat
