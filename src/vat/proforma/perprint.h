#pragma once
// What the proforma print `print3` and the proforma list `prnlist` read,
// without windows: the proforma rebuilt for the layout `performa` (its saleret
// row, the party, the lines in `tmpbill` with the items' names, units and MRP,
// the summary lines `ad`, the net in words, the statutory-form text), the copy
// captions, the mail's subject, and the list of a period's proformas.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/session.h"
#include "table/value.h"

namespace vemo::vat {

inline constexpr const char* proforma_pdf = "performa.pdf";
inline constexpr const char* packing_pdf = "packpro.pdf";

// The invsetup and printset texts the summary lines read.
struct per_summary_texts {
  bool pack_tax = false;
  std::string prn_tax, sur_prn, pck_prn, post_prn, foc_prn;
  std::string fst_discnm, snd_discnm, trd_discnm;
};

// The summary lines of a proforma's header columns (upper-case names): 16
// entries of 35 blanks, more when the proforma needs them.
std::vector<std::string> per_summary(const table::row& h, const base::decimal& ttamt,
                                     const per_summary_texts& t);

// The proforma of number `num` prepared for the layout, or nullopt when it is
// not stored: the values by upper-case name (IM_*, SCHG_*, AM_*, TTQTY, TTAMT,
// LGRBAL, FLAG, RUPEES, AGFORM, AD_1 .. AD_n, ADTEXT) with `tmpbill` filled and
// on its first line; saleret stands on the proforma and invsetup on its type.
std::optional<table::row> per_print_values(table::session& s, const runtime::context& ctx,
                                           long num);

// The copy caption of copy `n`: fst_copy, snd_copy, trd_copy, then frt_copy.
std::string per_copy_caption(table::session& s, int n);

// "Performa No. 12 Dated 05/06/2015".
std::string per_mail_subject(long num, base::date d);

// One row of the list.
struct per_list_row {
  base::date date;
  long num = 0;
  std::string type, bc, party, town, code;
  base::decimal sale, tax, schg, netamt;
};
struct per_list {
  std::vector<per_list_row> rows;  // highest number first
  base::decimal sale, tax, schg, netamt;
};
// The proformas dated `from` to `to`, of `party` when given, walked by tag.
per_list per_list_of(table::session& s, const runtime::context& ctx, base::date from, base::date to,
                     const std::string& party = {});
// The dates of the kind's first and last proforma in number order, and the last number.
struct per_period {
  base::date from, to;
  long last = 0;
};
per_period per_list_period(table::session& s);

}  // namespace vemo::vat
