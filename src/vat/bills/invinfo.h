#pragma once
// The single-tax calculation of a VAT sale bill (`invinfo1`), without windows:
// the form's fields as one record (the totals `invcalc` recomputes, with the
// discount rates and names and the despatch half), the opening over the bill
// and its lines, the discount cascade, what leaving a field recomputes, the
// hundi rules and the credit limit. The form moves values between its fields
// and this record; the posting `invpost1` stores it.
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "gst/sales/invcalc.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat {

struct vat_bill;

// The fields of `invinfo1`, named as the form's; the comment names the billmst
// column the posting stores a field in where the name differs.
struct invinfo_record : gst::invinfo_fields {
  base::decimal disc1, disc2, disc3, disc4;  // im_disc1 .. im_disc4
  std::string dis1nm, dis2nm, dis3nm, dis4nm;
  base::decimal agtadj;   // im_agtadj
  base::decimal advrecd;  // advance
  std::string narr;       // im_narr
  base::decimal nondisc;  // the lines' amount of items that take no bill discount

  // Despatch
  std::string tpt, grno;
  base::date grdt;
  std::string ordno;  // im_order
  base::date orddt;
  base::decimal wgt, grswgt;
  base::decimal cases, bag, ctrn;  // im_no_case, im_no_bags, im_ctrn
  std::string pkgs;
  base::decimal loose;
  base::decimal caswgt, bagwgt, ctnwgt, loswgt;
  std::string veh, driver, note;  // im_vehicle, im_driver, im_note
  std::string bookto;             // im_dspatch and im_desti
  base::decimal frt;              // im_frtpay: printed only
  std::string pmark, sform;       // im_pmark, im_form
  std::string chapter;            // ex_chapter
  std::string preptime, remtime, pgent;  // prep_time, rem_time, pageentry
  base::decimal ptime, rtime;            // hours, minutes as the decimals

  // Hundi
  std::string hndyn = "N";
  base::decimal hndnum;  // im_hundi
  std::string bank1, bank2, bank3;

  // The farmer dialog's lines
  std::string farm1, farm2, farm3;
};

// What the calculation reads of printset and of the bill's sale type.
struct invinfo_settings {
  gst::invcalc_settings calc;
  bool addl_tax = false, tax_abat = false, kostel = false, tamvel = false, hundi = false;
  bool footwear = false, es_style = false;  // printset prnstyle "ES"
  std::string discnm[4];                    // printset fst_discnm .. fth_discnm
  // The sale type (blank or 0 when the bill's is not in invsetup)
  bool found = false, incl_tax = false, inclexcise = false;
  base::decimal tax_rt, sur_per, ex_rt, cs_rt, sh_rt, sb_rt, kr_cess, st_abate, tcs_per;
  std::string sl_code, sl_form, pck_prn, post_prn, foc_prn;

  bool excise_block() const { return calc.excise || calc.sertax; }
};

// printset's switches and the first invsetup row whose trimmed sl_code is the
// trimmed `sltype`.
invinfo_settings invinfo_settings_of(table::session& s, const std::string& sltype);

// How the form is shaped on opening.
struct invinfo_shape {
  bool excise_block = false;  // excise rate and amount, the cesses and abatement shown
  bool excise_times = false;  // chapter, preparation and removal times, page/entry
  std::string ex_caption;     // "Excise%", "Sr.Tax%" or "Addl.Chg"
  bool ex_shown = false;      // the excise rate and amount shown
  bool tcs = false, tax_on = false, kostel = false, weights = false, hundi = false;
  bool es_style = false;         // gross weight, dispatch-to and hundi captions hidden
  std::string order_caption;     // "Order No.", "FORM No." or "Our Bill"
  bool pack_tax = false;         // "Taxable Packing" open, the plain packing closed
  bool name_open[4] = {true, true, true, true};
  std::string pck_prn, post_prn, foc_prn;
  // A new bill over its party's credit limit: the message, and the saves closed.
  std::optional<std::string> credit_message;
};

// The discount `which` (1 to 4) from its percentage by the cascade over the
// gross less the undiscountable amount and the earlier discounts as they stand,
// to whole rupees; a percentage of 0 leaves a typed amount.
void discount_from_rate(invinfo_record& r, int which);

// The recalculation (invcalc) with `dcm` of the sale type.
void recalculate(const invinfo_settings& set, invinfo_record& r);

// The fields whose leaving recomputes something.
enum class calc_field {
  disc1, disc2, disc3, disc4,  // the rates
  amount,                      // a discount amount, tax, surcharge, TCS, tax-on, packing,
                               // postage, freight, or a duty or cess amount
  exrt, edurt, shrt, krcess, sbper, abate
};
// What leaving `f` does.
void field_left(const invinfo_settings& set, calc_field f, invinfo_record& r);

// The opening: drops the lines of tmpbill whose id_qty + id_free is 0, totals the
// rest (the inclusive back-calculations, the undiscountable amount), takes the
// stored values of a changed bill (billmst on it) or the defaults of a new one
// (the party's discount and transport, the carried-over despatch values), the
// rates, times and totals, and, for a new bill, the credit limit. `now` is the
// time of day as hours with the minutes as two decimals.
struct invinfo_opening {
  invinfo_record record;
  invinfo_settings settings;
  invinfo_shape shape;
  base::decimal ttqty;  // the quantity of the lines kept
};
invinfo_opening open_invinfo(table::session& s, const vat_bill& bill, table::area& tmpbill,
                             const base::decimal& now);

// The credit limit message of a new bill, or nullopt within the limit (0: none).
std::optional<std::string> credit_limit_message(const base::decimal& limit,
                                                const base::decimal& balance,
                                                const base::decimal& net);

// The party's bill first in descending order of kind letter and number among
// all of billmst (by tag imccode), billmst kept on its row; empty when none.
table::row party_latest_bill(table::session& s, const std::string& party);

// Hundi: the answer must be "Y" or "N".
inline constexpr const char* hundi_yn_message = "Hundi Through Y or N";
inline constexpr const char* hundi_taken_message = "This Hundi Number Already Exist";
// Leaving "Hundi" with `r.hndyn` "Y" or "N" (false for any other answer): "N"
// clears the number and banks; "Y" with no number takes the highest stored + 1
// and the banks of the party's latest bill that carries a hundi number.
bool hundi_left(table::session& s, const std::string& party, invinfo_record& r);
// Whether a stored bill carries hundi number `n` (n above 0).
bool hundi_taken(table::session& s, const base::decimal& n);

// The transport field: the names of tpt_mast that are not empty, in name order
// (table bytes, trimmed), and a new transporter appended (through the posting).
inline constexpr const char* transport_title = "Transport Name ";
inline constexpr const char* transport_question =
    "This Transport Not In List Want To Add in Master";
std::vector<std::string> transport_names(table::session& s);
void add_transport(table::session& s, const std::string& name);

}  // namespace vemo::vat
