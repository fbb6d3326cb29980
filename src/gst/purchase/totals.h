#pragma once
// The totals of a GST purchase (the fields of the totals form `gstpinfo2`): gross,
// the GST split by type, charges with their GST, round-off and net amount, the
// rate table, TDS under 194Q and the GST-TDS of metal-scrap purchases. No tables,
// no widgets.
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/purchase/line_calc.h"

namespace vemo::gst::purchase {

// A row of the rate table `taxcalc`.
struct rate_row {
  decimal sale, tax, taxamt;
  std::string pcolcd;
  bool operator==(const rate_row&) const = default;
};

// The amounts of the totals form, by field name.
struct totals_fields {
  decimal grsamt, txbamt, sgst, cgst, igst, agst, extcess;
  decimal dis2amt, packamt, packrt, packgst, postamt, focamt, gstrt, gstamt, tcsamt;
  decimal roff, netamt;
  decimal tdson, tdsrt, tdsamt;
  decimal tdsgston, tdsgstrt, tdssgst, tdscgst, tdsigst;
  decimal comm;
  std::vector<rate_row> rates;
  bool gst_tds_open = false;   // the five GST-TDS fields are enabled
  bool gst_tds_local = false;  // of those, SGST and CGST (else IGST)
};

// The stored values the form starts from (all 0 on a fresh purchase).
struct stored_totals {
  decimal ro, dis2amt, packamt, packrt, packgst, postamt, focamt, gstrt, gstamt, tcsamt;
  decimal tdson, tdsrt, tdsamt;
  decimal tdsgston, tdsgstrt, tdssgst, tdscgst, tdsigst;
  decimal comm;
};

// What the totals read of the purchase and its party.
struct totals_terms {
  std::string sltype;
  bool reverse = false;
  bool adding = true;          // addmod 1; else a modify
  base::date bill_date;        // im_pbdt
  bool party_tds = false;      // am_tds Y
  decimal party_tdsper;        // am_tdsper
  bool party_gst_tds = false;  // tdsgst_yn Y
  decimal party_gst_tds_rt;    // tdsgst_rt
  std::string party_gstin, company_gstin;
};

// The first bill date of GST-TDS and the net amount from which it applies.
base::date gst_tds_from();
inline const decimal gst_tds_limit = 250000;

// The lines the totals keep: those of non-zero quantity.
std::vector<line> counted(const std::vector<line>& lines);

// The rate table: one row per rate with a non-zero sale, ascending by rate.
std::vector<rate_row> rate_table(const std::vector<line>& lines);

// The form's fields when it opens, over the counted lines.
totals_fields open_totals(const std::vector<line>& lines, const stored_totals& stored,
                          const totals_terms& t);

// The net amount before round-off by the reverse-charge mark.
decimal net_before_roff(const totals_fields& f, bool reverse);

// After a charge field was left: round-off by the save mode, then the net amount.
void charges_changed(totals_fields& f, const totals_terms& t);
// After R/Off was typed: the net amount with the typed round-off.
void roff_typed(totals_fields& f, const totals_terms& t);

// GST of a charge of `amount` at `rate` % when its GST% field is left: split in
// halves when the purchase has SGST, whole when it has IGST, else `typed` as it is.
decimal charge_gst(const totals_fields& f, const decimal& amount, const decimal& rate,
                   const decimal& typed);

// After TDS % was left: the TDS amount when it is 0.
void tds_rate_left(totals_fields& f);

// The three GST-TDS amounts from TDS GST On and TDS-GST % (also after either changed).
void gst_tds_amounts(totals_fields& f, const totals_terms& t);

}  // namespace vemo::gst::purchase
