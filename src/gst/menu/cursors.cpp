/*
 * Composes the field lists of the document line cursors and creates those cursors, empty, in the
 * session. A base list of columns is built first, and the variants are derived from it by small
 * edits that find fields by name, so a change to a base list reaches the variants made from it.
 * The layout functions turn a finished list into a table structure, and the create functions hand
 * that structure to the session under a fixed cursor name. Nothing is kept here between calls: the
 * area that comes back belongs to the session. Where a caller gives no quantity decimals, they are
 * read from `printset` before the cursor is made.
 */
#include "gst/menu/cursors.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/failure.h"
#include "data/open.h"
#include "data/schema/ladder.h"
#include "data/schema/schema.h"

namespace vemo::gst {

namespace {

using data::column;
using cols = std::vector<column>;

// Throws instead of returning the end, so callers may dereference, erase or step past the result
// without a test. A mistyped field name therefore shows up the first time its layout is built. The
// match is exact, including case, and the iterator is good only until the vector is next changed.
std::vector<column>::iterator at(cols& c, std::string_view name) {
  auto it = std::find_if(c.begin(), c.end(), [&](const column& x) { return x.name == name; });
  if (it == c.end()) throw std::logic_error("line cursor: no field " + std::string(name));
  return it;
}

// Sets the type, width and decimals of the named fields.
void retype(cols& c, std::initializer_list<std::string_view> names, char type, int len,
            int dec = 0) {
  // All three properties are overwritten together and the position is kept. The decimals fall back
  // to 0 when left out, so a numeric field must state them again even if only its width changes.
  for (auto n : names) {
    auto it = at(c, n);
    it->type = type;
    it->len = len;
    it->dec = dec;
  }
}

// Looks each name up afresh, because an erase invalidates iterators found before it. A name that
// is not in the list, or is given twice, throws.
void drop(cols& c, std::initializer_list<std::string_view> names) {
  for (auto n : names) c.erase(at(c, n));
}

// Moves `name` to stand right after `after`.
void move_after(cols& c, std::string_view name, std::string_view after) {
  // The field is copied before the erase, and the target is looked up after it, so the result is
  // right whether the field stood before or after its new place. Both names must be in the list
  // and must differ.
  column f = *at(c, name);
  c.erase(at(c, name));
  c.insert(at(c, after) + 1, f);
}

// The 23 vehicle fields. `color` also sets the width of `v_bookno`, `v_make` and `v_tempno`; the
// fields without a parameter have the same width for each caller.
cols vehicle(int color, int motor, int model, int hyponm) {
  return {{"v_engno", 'C', 30},      {"v_chsno", 'C', 30},    {"v_color", 'C', color},
          {"v_bookno", 'C', color},  {"v_keyno", 'C', 20},    {"v_make", 'C', color},
          {"v_tempno", 'C', color},  {"v_hypocd", 'C', 4},    {"v_hyponm", 'C', hyponm},
          {"v_motorno", 'C', motor}, {"v_model", 'C', model}, {"v_modelnm", 'C', 60},
          {"v_class", 'C', 60},      {"v_hpcc", 'C', 30},     {"v_fuel", 'C', 30},
          {"v_nocyl", 'C', 30},      {"v_seat", 'C', 20},     {"v_unwgt", 'C', 30},
          {"v_vehwgt", 'C', 30},     {"v_body", 'C', 30},     {"v_contno", 'C', 60},
          {"v_convno", 'C', 60},     {"v_chargno", 'C', 35}};
}

// Positions 1 to 47 of the A layout.
cols line_fields(int prn_dec) {
  // `id_qty` is the one field whose decimals follow the parameter. Its width stays 12, so more
  // decimals leave less room for the whole part. The note layout is cut from this list too, so a
  // field added or renamed here changes the notes as well as the invoices.
  return {{"sn", 'N', 3},
          {"id_icode", 'C', 15},
          {"id_iname", 'C', 200},
          {"id_idesc", 'C', 200},
          {"id_idesc2", 'C', 200},
          {"id_tax", 'N', 5, 2},
          {"id_disc", 'N', 5, 2},
          {"id_notpad", 'M'},
          {"id_type", 'C', 1},
          {"id_pack", 'N', 10, 3},
          {"id_bags", 'N', 5},
          {"id_pkg", 'N', 5},
          {"id_pkg2", 'N', 5},
          {"id_qty", 'N', 12, prn_dec},
          {"id_unit", 'C', 4},
          {"id_rate", 'N', 12, 3},
          {"id_amt", 'N', 12, 2},
          {"id_taxamt", 'N', 10, 2},
          {"id_wgt", 'N', 10, 3},
          {"id_bw", 'C', 1},
          {"id_schgper", 'N', 5, 2},
          {"id_pklist", 'C', 150},
          {"tmpicode", 'C', 4},
          {"mrp", 'N', 12, 2},
          {"id_mrp", 'N', 10, 2},
          {"id_kg", 'N', 10, 3},
          {"id_chlno", 'N', 5},
          {"id_chldt", 'D'},
          {"id_dcm", 'N', 10, 2},
          {"id_short", 'C', 12},
          {"id_dcmper", 'N', 6, 2},
          {"id_inch1", 'N', 8, 2},
          {"id_inch2", 'N', 8, 2},
          {"id_mm1", 'N', 8, 2},
          {"id_mm2", 'N', 8, 2},
          {"id_costkg", 'N', 10, 2},
          {"id_grpnm", 'C', 50},
          {"itemnick", 'C', 10},
          {"it_comcd", 'C', 6},
          {"id_cd", 'N', 10, 2},
          {"id_cdrt", 'N', 5, 2},
          {"id_td", 'N', 10, 2},
          {"id_tdrt", 'N', 5, 2},
          {"id_free", 'N', 6, 2},
          {"id_case", 'N', 2},
          {"id_pcs", 'N', 5},
          {"id_discrs", 'N', 7, 2}};
}

// The A layout: 109 fields.
cols a_layout(int prn_dec) {
  // The parts are joined in a fixed order: 47 line fields, then 23 vehicle fields at positions 48
  // to 70, then 39 more at 71 to 109.
  cols c = line_fields(prn_dec);
  cols v = vehicle(60, 80, 80, 70);
  c.insert(c.end(), v.begin(), v.end());
  // The SGST and CGST rates have three decimals and the IGST rate two, which leaves room for half
  // of a two-decimal rate: 0.25 splits into 0.125 and 0.125.
  cols rest = {{"id_hsn", 'C', 15},
               {"id_sgstrt", 'N', 6, 3},
               {"id_sgstamt", 'N', 10, 2},
               {"id_cgstrt", 'N', 6, 3},
               {"id_cgstamt", 'N', 10, 2},
               {"id_igstrt", 'N', 5, 2},
               {"id_igstamt", 'N', 10, 2},
               {"id_agstrt", 'N', 6, 2},
               {"id_agstamt", 'N', 10, 2},
               {"id_netdisc", 'N', 10, 2},
               {"id_discamt", 'N', 10, 2},
               {"id_taxable", 'N', 12, 2},
               {"id_dot", 'D'},
               {"id_spltdrt", 'N', 5, 2},
               {"id_spltd", 'N', 10, 2},
               {"id_sp2per", 'N', 5, 2},
               {"id_sp2amt", 'N', 10, 2},
               {"id_sp1per", 'N', 5, 2},
               {"id_sp1amt", 'N', 10, 2},
               {"id_mtax", 'N', 12, 2},
               {"id_currate", 'N', 10, 4},
               {"id_cur_amt", 'N', 12, 2},
               {"id_extcess", 'N', 12, 2},
               {"id_nccdrt", 'N', 5, 2},
               {"id_nccd", 'N', 12, 2},
               {"id_batch", 'C', 20},
               {"id_mfgdt", 'D'},
               {"id_expdt", 'D'},
               {"id_margin", 'N', 10, 2},
               {"id_author", 'C', 50},
               {"id_fcur", 'N', 10, 2},
               {"id_ftype", 'C', 1},
               {"id_frs", 'N', 10, 2},
               {"id_cir", 'C', 20},
               {"id_impby", 'C', 50},
               {"id_mktby", 'C', 50},
               {"id_crop", 'C', 30},
               {"id_dise", 'C', 20},
               {"ondstk", 'N', 12, 3}};
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

// The B layout: the A layout with special discount 1 before special discount 2.
cols b_layout(int prn_dec) {
  cols c = a_layout(prn_dec);
  // The order of the two moves matters, as the second field is placed behind the first. The run
  // `id_spltd`, `id_sp2per`, `id_sp2amt`, `id_sp1per`, `id_sp1amt` becomes `id_spltd`,
  // `id_sp1per`, `id_sp1amt`, `id_sp2per`, `id_sp2amt`.
  move_after(c, "id_sp1per", "id_spltd");
  move_after(c, "id_sp1amt", "id_sp1per");
  return c;
}

// Has 70 fields: the line fields without `id_chldt` make 46, and 24 of its own follow. It does not
// use vehicle(), because it needs just ten of those fields, narrower and with `v_model` moved up
// behind `v_chsno`. Changes to vehicle() or to the tail of the A layout do not reach it.
cols note_layout(int prn_dec) {
  cols c = line_fields(prn_dec);
  drop(c, {"id_chldt"});
  retype(c, {"id_iname"}, 'C', 100);
  retype(c, {"id_idesc2", "id_pklist"}, 'C', 50);
  retype(c, {"id_qty"}, 'N', 10, prn_dec);
  retype(c, {"id_rate"}, 'N', 11, 3);
  retype(c, {"id_schgper"}, 'N', 6, 2);
  retype(c, {"id_short"}, 'C', 15);
  retype(c, {"id_free"}, 'N', 5, 2);
  cols rest = {{"v_engno", 'C', 30},   {"v_chsno", 'C', 30},    {"v_model", 'C', 20},
               {"v_color", 'C', 20},   {"v_bookno", 'C', 20},   {"v_keyno", 'C', 20},
               {"v_make", 'C', 20},    {"v_tempno", 'C', 20},   {"v_hypocd", 'C', 4},
               {"v_hyponm", 'C', 35},  {"id_hsn", 'C', 12},     {"id_disc2", 'N', 5, 2},
               {"id_batch", 'C', 20},  {"id_mfgdt", 'D'},       {"id_expdt", 'D'},
               {"id_author", 'C', 50}, {"id_fcur", 'N', 10, 2}, {"id_ftype", 'C', 1},
               {"id_frs", 'N', 10, 2}, {"id_cir", 'C', 20},     {"id_impby", 'C', 50},
               {"id_mktby", 'C', 50},  {"id_crop", 'C', 30},    {"id_dise", 'C', 20}};
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

cols tmpbill_columns(sale_layout which, int prn_dec) {
  // There is no default case, so a compiler that checks switches over enums can point out a layout
  // added without a branch here.
  switch (which) {
    case sale_layout::tax_invoice:
      return a_layout(prn_dec);
    case sale_layout::unregistered:
      return b_layout(prn_dec);
    case sale_layout::bill_of_supply: {
      cols c = b_layout(prn_dec);
      retype(c, {"id_batch"}, 'C', 12);
      return c;
    }
    case sale_layout::cash_sale: {
      // Same fields and order as the B layout, but with less room for text: `v_motorno` shrinks
      // from 80 to 35 and `id_iname` from 200 to 100. Text that fits a tax invoice line may thus
      // be too wide for a cash sale line.
      cols c = b_layout(prn_dec);
      retype(c, {"id_iname"}, 'C', 100);
      retype(c, {"id_free"}, 'N', 5, 2);
      retype(c, {"v_color", "v_bookno", "v_make", "v_tempno"}, 'C', 20);
      retype(c, {"v_hyponm", "v_motorno", "v_modelnm", "v_contno", "v_convno"}, 'C', 35);
      retype(c, {"v_model"}, 'C', 50);
      return c;
    }
    case sale_layout::export_invoice: {
      // Dropping the eight vehicle fields leaves 101. The rate gets a fourth decimal and
      // `id_currate` a fifth, while their widths stay at 12 and 10.
      cols c = b_layout(prn_dec);
      drop(c,
           {"v_class", "v_hpcc", "v_fuel", "v_nocyl", "v_seat", "v_unwgt", "v_vehwgt", "v_body"});
      retype(c, {"id_qty"}, 'N', 10, prn_dec);
      retype(c, {"id_rate"}, 'N', 12, 4);
      retype(c, {"v_motorno", "v_model"}, 'C', 60);
      retype(c, {"id_currate"}, 'N', 10, 5);
      return c;
    }
    case sale_layout::proforma: {
      cols c = a_layout(prn_dec);
      // Cuts everything behind `id_frs`, which itself stays because of the + 1; 103 of the 109
      // fields remain. A field appended to the end of the A layout is therefore cut here too, and
      // one that proformas need must go before `id_frs`. The special discounts keep the order of
      // the A layout.
      c.erase(at(c, "id_frs") + 1, c.end());
      retype(c, {"v_motorno", "v_model"}, 'C', 60);
      retype(c, {"id_batch"}, 'C', 12);
      return c;
    }
    case sale_layout::note:
      return note_layout(prn_dec);
  }
  // Reached only with a value that is none of the enumerators, such as one cast from a number.
  throw std::logic_error("tmpbill: unknown layout");
}

// The quantity decimals here are fixed by the layout and do not follow `printset`: four for a
// purchase, three for an order or a note.
cols purtmp_columns(purchase_layout which) {
  cols c = {{"id_qty1", 'N', 5},       {"id_unit1", 'C', 4},      {"id_pc", 'N', 5},
            {"id_sche", 'C', 60},      {"id_pur", 'N', 10, 2},    {"id_list1", 'N', 10, 2},
            {"id_list2", 'N', 10, 2},  {"id_list3", 'N', 10, 2},  {"id_mrp", 'N', 10, 2},
            {"id_cd", 'N', 10, 2},     {"id_cdrt", 'N', 5, 2},    {"id_td", 'N', 10, 2},
            {"id_tdrt", 'N', 5, 2},    {"add_tax", 'N', 5, 2},    {"id_bags", 'N', 5},
            {"id_pack", 'N', 10, 3},   {"id_basic", 'N', 13, 4},  {"id_discrs", 'N', 10, 2},
            {"id_tax", 'N', 5, 2},     {"id_icode", 'C', 15},     {"id_iname", 'C', 100},
            {"id_short", 'C', 30},     {"id_ptax", 'N', 5, 2},    {"id_wgt", 'N', 10, 3},
            {"id_idesc", 'C', 200},    {"id_qty", 'N', 12, 4},    {"id_unit", 'C', 4},
            {"id_rate", 'N', 12, 4},   {"id_amt", 'N', 12, 2},    {"id_ptaxamt", 'N', 12, 2},
            {"tmpicode", 'C', 4},      {"id_reb", 'N', 8, 2},     {"id_gtd", 'N', 8, 2},
            {"id_hc", 'N', 8, 2},      {"id_hsn", 'C', 12},       {"gst_ro", 'N', 6, 2},
            {"id_pagrt", 'N', 6, 2},   {"id_pagamt", 'N', 12, 2}, {"id_psgrt", 'N', 6, 3},
            {"id_psgamt", 'N', 12, 2}, {"id_pcgrt", 'N', 6, 3},   {"id_pcgamt", 'N', 12, 2},
            {"id_pigrt", 'N', 5, 2},   {"id_pigamt", 'N', 12, 2}, {"id_extcess", 'N', 12, 2},
            {"id_nccd", 'N', 12, 2},   {"id_netamt", 'N', 13, 2}, {"id_pcolcd", 'C', 4},
            {"id_batch", 'C', 20}};
  // The list above is the purchase layout as it stands, with 49 fields; the other cases edit it.
  // Both notes share one branch and lose three fields, leaving 46, and the credit note then has
  // its own place and width for `id_short`.
  switch (which) {
    case purchase_layout::purchase:
      break;
    case purchase_layout::order:
      move_after(c, "id_short", "id_sche");
      retype(c, {"id_iname"}, 'C', 150);
      retype(c, {"id_qty"}, 'N', 12, 3);
      break;
    case purchase_layout::debit_note:
    case purchase_layout::credit_note:
      drop(c, {"id_extcess", "id_nccd", "id_netamt"});
      retype(c, {"id_basic"}, 'N', 12, 4);
      retype(c, {"id_idesc"}, 'C', 150);
      retype(c, {"id_qty"}, 'N', 11, 3);
      retype(c, {"id_psgrt", "id_pcgrt"}, 'N', 5, 2);
      if (which == purchase_layout::credit_note) {
        move_after(c, "id_short", "id_sche");
        retype(c, {"id_short"}, 'C', 20);
      }
      break;
  }
  return c;
}

// The delivery and job_received layouts are the same list; job_sent differs in field order alone.
cols tmpsale_columns(challan_layout which, int prn_dec) {
  cols c = {{"sn", 'N', 3},
            {"id_icode", 'C', 15},
            {"id_iname", 'C', 100},
            {"id_idesc", 'C', 150},
            {"id_idesc2", 'C', 30},
            {"id_short", 'C', 25},
            {"id_tax", 'N', 5, 2},
            {"id_disc", 'N', 5, 2},
            {"id_notpad", 'M'},
            {"id_type", 'C', 1},
            {"id_pack", 'N', 10, 3},
            {"id_bags", 'N', 5},
            {"id_pkg", 'N', 5},
            {"id_pkg2", 'N', 5},
            {"id_qty", 'N', 10, prn_dec},
            {"id_unit", 'C', 4},
            {"id_rate", 'N', 11, 2},
            {"id_amt", 'N', 12, 2},
            {"oldcd", 'C', 4},
            {"id_taxamt", 'N', 10, 2},
            {"id_wgt", 'N', 10, 3},
            {"id_bw", 'C', 1},
            {"id_schgper", 'N', 5, 2},
            {"id_pklist", 'C', 20},
            {"tmpicode", 'C', 4},
            {"mrp", 'N', 12, 2},
            {"id_mrp", 'N', 10, 2},
            {"id_chlno", 'N', 5},
            {"id_dcm", 'N', 10, 2},
            {"id_dcmper", 'N', 6, 2},
            {"id_inch1", 'N', 8, 2},
            {"id_inch2", 'N', 8, 2},
            {"id_mm1", 'N', 8, 2},
            {"id_mm2", 'N', 8, 2},
            {"id_pcs", 'N', 5},
            {"id_hsn", 'C', 10},
            {"job_no", 'N', 5},
            {"job_dt", 'D'}};
  // Turns `id_idesc`, `id_idesc2`, `id_short` into `id_idesc`, `id_short`, `id_idesc2`.
  if (which == challan_layout::job_sent) move_after(c, "id_idesc2", "id_short");
  return c;
}

int checked_dec(int prn_dec) {
  // Runs while the layout is still being worked out, before create_cursor is called, so a refused
  // value leaves an existing cursor of that name untouched.
  if (prn_dec < 0 || prn_dec > 9)
    throw base::failure("The quantity decimals must be 0 to 9, not " + std::to_string(prn_dec));
  return prn_dec;
}

}  // namespace

// The letters are matched in upper case only. Note and proforma kinds are refused here: their
// letters overlap between documents ("D" is both a debit note and a sale order), so those callers
// must name the layout themselves.
sale_layout sale_layout_of(std::string_view kind) {
  if (kind == "G") return sale_layout::tax_invoice;
  if (kind == "U" || kind == "M") return sale_layout::unregistered;
  if (kind == "B") return sale_layout::bill_of_supply;
  if (kind == "S") return sale_layout::cash_sale;
  if (kind == "P") return sale_layout::export_invoice;
  throw base::failure("No sale invoice kind " + std::string(kind));
}

table::structure tmpbill_layout(sale_layout which, int prn_dec) {
  return data::layout(tmpbill_columns(which, checked_dec(prn_dec)));
}

table::structure purtmp_layout(purchase_layout which) {
  return data::layout(purtmp_columns(which));
}

table::structure tmpsale_layout(challan_layout which, int prn_dec) {
  return data::layout(tmpsale_columns(which, checked_dec(prn_dec)));
}

table::structure misbill_layout() { return data::layout({{"misnum", 'N', 6}}); }

int prn_dec(table::session& s) {
  table::area* ps = data::open_if_exists(s, "printset");
  if (!ps || ps->column("prn_dec") < 0) return 2;
  // `printset` may already be open and standing on a row that other code relies on, so its place
  // is noted before the move to the first row.
  const bool at_eof = ps->eof();
  const uint32_t here = ps->recno();
  ps->go_top();
  int dec = 2;
  if (!ps->eof()) {
    table::value v = ps->get("prn_dec");
    // A value that is not a number, or lies outside 0 to 9, leaves the default rather than being
    // pulled to the nearest limit: 3 gives 3, but 12 gives 2.
    if (v.type() == table::value::kind::number) {
      const long long n = v.number().rescale(0).units();
      if (n >= 0 && n <= 9) dec = static_cast<int>(n);
    }
  }
  // At end of file there was no record to return to, so go() is skipped and the area stays where
  // go_top() put it.
  if (!at_eof) ps->go(here);
  // Never more than the stored lines keep: a quantity typed with more would be
  // refused when the bill is saved.
  if (const auto kept = data::stored_qty_decimals(s)) dec = std::min(dec, *kept);
  // With 4 in `printset` and 3 decimals stored, the result is 3; with 2 and 3 it is 2.
  return dec;
}

table::area& create_tmpbill(table::session& s, sale_layout which, int prn_dec) {
  return s.create_cursor("tmpbill", tmpbill_layout(which, prn_dec));
}

// The decimals are read before the cursor is created. That order matters, since reading them may
// open and select `printset`; creating `tmpbill` afterwards leaves the new cursor selected.
table::area& create_tmpbill(table::session& s, sale_layout which) {
  return create_tmpbill(s, which, prn_dec(s));
}

table::area& create_purtmp(table::session& s, purchase_layout which) {
  return s.create_cursor("purtmp", purtmp_layout(which));
}

table::area& create_tmpsale(table::session& s, challan_layout which, int prn_dec) {
  return s.create_cursor("tmpsale", tmpsale_layout(which, prn_dec));
}

table::area& create_tmpsale(table::session& s, challan_layout which) {
  return create_tmpsale(s, which, prn_dec(s));
}

table::area& create_misbill(table::session& s) {
  return s.create_cursor("misbill", misbill_layout());
}

// Holds one row per bill rather than bill lines. `pin` and `km` are text fields, so a distance
// held as a number has to be turned into text before it is stored.
table::area& create_bulk_eway(table::session& s) {
  return s.create_cursor("eway", data::layout({{"vr", 'C', 1},
                                               {"sr", 'C', 1},
                                               {"num", 'N', 5},
                                               {"numdt", 'D'},
                                               {"invamt", 'N', 12, 2},
                                               {"pname", 'C', 35},
                                               {"pgstin", 'C', 15},
                                               {"pos", 'C', 30},
                                               {"pin", 'C', 6},
                                               {"tptnm", 'C', 35},
                                               {"tptgstin", 'C', 15},
                                               {"veh", 'C', 10},
                                               {"km", 'C', 5}}));
}

// Takes its fields from the VAT layouts, not from the lists above, yet the cursor carries the same
// name `tmpbill` and so replaces a GST one in use. The order is set after the tag is added, so the
// tag exists but does not decide the row order.
table::area& create_sale_order_tmpbill(table::session& s, int prn_dec) {
  table::area& a = create_vat_cursor(s, vat_layout::sale_order, prn_dec);
  a.add_order({"itmshort", "id_grpnm"});
  a.set_order("");
  return a;
}

table::area& create_sale_order_tmpbill(table::session& s) {
  return create_sale_order_tmpbill(s, prn_dec(s));
}

}  // namespace vemo::gst
