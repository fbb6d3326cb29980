#pragma once
// `chlprn`: the VAT deposit challan of a `vat_challan` as a text file with ESC/P
// codes, "VATCHL.<org_prn>" in the report folder, written afresh each call. One
// of three forms: 1 the municipal-fund challan "FORM VAT-2 A", 2 the VAT challan
// "FORM VAT-2", 3 the CST challan "FORM-II"; four copies, each a block of 62
// characters, side by side `spc` spaces apart: all four on one page (elite
// condensed), or two on each of two pages (condensed; a form feed between the
// pages when printing). Screen output carries no code but the closing ESC H.
// The job ends with normal print and ESC H, then a form feed unless the printer
// is a Windows printer (org_ptr "L"). A choice outside 1 to 3 writes only that end.
//
// Amounts are 10 characters, blank when zero; a larger amount is written in
// full. Words wrap at 26 characters between words; words that need a fourth
// line get one more framed line. No widgets.
#include <string>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "vat/challans/challan.h"

namespace vemo::vat::challans {

struct chlprn_args {
  int psf = 1;     // 1 screen (no codes), 2 printer
  int choice = 0;  // 1 MC 10 %, 2 VAT 90 %, 3 CST
  int spc = 9;     // spaces between copies
  int cop = 4;     // copies a page: 4, else two
  base::date dop;  // print date, may be empty
};

// What the printer leaves for the challan's report layout, and its text.
struct chlprn_result {
  std::string bytes;
  std::string file;     // where chlprn() wrote it
  base::date date;      // the print date
  std::string netamt;   // the chosen head in words
  std::string netamt1;  // the net amount in words; the CST total's after the CST form
  base::decimal amt;    // the CST total (CST form only)
};

// The text without writing it.
chlprn_result chlprn_text(const vat_challan& c, const runtime::context& ctx, const chlprn_args& a);
// Writes the file; throws std::runtime_error naming it when it cannot be written.
chlprn_result chlprn(const vat_challan& c, const runtime::context& ctx, const chlprn_args& a);

// The words wrapped into lines of at most `width`, broken between words (a word
// longer than a line is cut).
std::vector<std::string> wrap_words(const std::string& words, size_t width = 26);

}  // namespace vemo::vat::challans
