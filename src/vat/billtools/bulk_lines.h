#pragma once
// What the bulk invoice PDFs print around a bill's lines, bill by bill: the
// summary lines `ad` of the single-tax and the multi-tax run, the per-rate table
// of the multi-tax run, the copy caption and the tax notice, the layout of the
// print style and the file name. Exact decimals; no tables read.
//
// `ad` starts with 24 entries (35 blanks single-tax, 38 multi-tax) and grows
// past them when a bill needs more; the excise-inclusive entries 17 to 20 and
// the multi-tax balance entries 22 to 24 are fixed, and the running lines pass
// over them.
#include <map>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "table/value.h"

namespace vemo::vat::billtools {

using bill_values = std::map<std::string, table::value>;

// The sale type's (invsetup) columns and the printset switches the lines read.
struct bulk_type {
  bool inclexcise = false, pack_tax = false, incl_tax = false, round_tax = false;
  base::decimal sur_per;
  std::string pck_prn, prn_tax, sur_prn, post_prn, foc_prn, ro_prn;
};
struct bulk_switches {
  std::string fst_discnm, snd_discnm, trd_discnm, fth_discnm;
  bool sertax = false, excise = false, addl_tax = false, showtax = false;
};

// The single-tax run's lines: the bill's IM_* and SCHG_* values, the lines'
// amount `ttamt` and the ledger balance (0: none).
std::vector<std::string> single_summary(const bill_values& bill, const base::decimal& ttamt,
                                        const base::decimal& lgrbal, const bulk_type& type,
                                        const bulk_switches& set);

// One line of the multi-tax run as the rate table reads it.
struct rate_input {
  base::decimal qty, amount, rate;
};
struct rate_total {
  base::decimal sale, tax, taxamt;
  bool operator==(const rate_total&) const = default;
};
struct multi_figures {
  std::vector<rate_total> taxcalc;  // rising rates, rates whose sale is 0 left out
  base::decimal ttamt, ttaxamt, totaltax, nonitc, nonitc1, forschg;
};
// The rate table of the lines of a bill dated `date` with surcharge `schg_amt`.
multi_figures rate_figures(const std::vector<rate_input>& lines, const bulk_type& type,
                           const base::date& date, const base::decimal& schg_amt);

// The multi-tax run's lines; `totamt` the numbered lines' amount (0 unless the
// lines were put in item group order).
std::vector<std::string> multi_summary(const bill_values& bill, const multi_figures& f,
                                       const base::decimal& totamt, const base::decimal& lgrbal,
                                       const bulk_type& type, bool showtax);

// The copy caption and the tax notice (held between double quotes; empty when
// none) of copy `copy` (1 to 4) of a bill.
struct copy_notice {
  std::string prncopy, flag;
  bool operator==(const copy_notice&) const = default;
};
// Single-tax: `tax` the bill's rate im_tax, `itc` im_taxamt + schg_amt. A bill of
// kind E gets neither: the copy number stays as the caption.
copy_notice single_notice(int copy, const std::string& kind, const base::date& date,
                          const base::decimal& tax, const base::decimal& itc,
                          const std::vector<std::string>& captions);
// Multi-tax: `itc` totaltax - (nonitc + nonitc1).
copy_notice multi_notice(int copy, const std::string& kind, const base::date& date,
                         const base::decimal& itc, const std::vector<std::string>& captions);

// The layout the print style writes a bill with (empty: no file).
std::string single_layout(const std::string& style, const std::string& kind);
std::string multi_layout(const std::string& style);

// "INV-" + kind + number, with "(" party ")" when `party` is not empty, + ".PDF";
// blanks and the characters a file name may not hold in the party's name are "-".
std::string bulk_file_name(const std::string& kind, long num, const std::string& party);

}  // namespace vemo::vat::billtools
