/*
 * Builds the line cursors of the VAT forms: a layout choice becomes a list of columns, then a
 * table structure, then a cursor under one of three names. The bill, export, proforma, sale return
 * and sale order layouts start from one long list and cut, resize or move its columns, while the
 * purchase, purchase order and tax-free ones are written out in full. The challan borrows its
 * fields from tmpsale_layout. The edits find columns by name, so a name that is absent throws when
 * the layout is built.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/schema/schema.h"
#include "gst/menu/cursors.h"

namespace vemo::gst {

namespace {

using data::column;
using cols = std::vector<column>;

// Finds a column by its exact name, case included. The iterator is good only until the next insert
// or erase on the list, so callers look a column up again for each edit.
std::vector<column>::iterator at(cols& c, std::string_view name) {
  auto it = std::find_if(c.begin(), c.end(), [&](const column& x) { return x.name == name; });
  if (it == c.end()) throw std::logic_error("line cursor: no field " + std::string(name));
  return it;
}

// The type stays as it is. Leaving out `dec` sets the decimals to 0, so a numeric column that has
// decimals must pass them again, as the sale order does for `id_rate`.
void resize(cols& c, std::string_view name, int len, int dec = 0) {
  auto it = at(c, name);
  it->len = len;
  it->dec = dec;
}

// Each name is looked up afresh because an erase shifts the columns behind it. Naming a column
// twice throws on the second pass.
void drop(cols& c, std::initializer_list<std::string_view> names) {
  for (auto n : names) c.erase(at(c, n));
}

// Keeps the decimals of the quantity between 0 and 9: -1 becomes 0 and 12 becomes 9.
int checked(int prn_dec) { return std::clamp(prn_dec, 0, 9); }

// The VAT line layout, 68 fields.
cols bill_fields(int d) {
  // Only `id_qty` follows `d`; the other decimals are fixed. Several layouts are cut from this
  // list by name and by position: a column added before `itemnick` also turns up in the sale
  // order, one added after it does not, and a renamed column makes the layouts that edit it throw.
  return {{"sn", 'N', 3},           {"id_icode", 'C', 15},    {"id_iname", 'C', 200},
          {"id_idesc", 'C', 150},   {"id_idesc2", 'C', 150},  {"id_tax", 'N', 5, 2},
          {"id_disc", 'N', 5, 2},   {"id_notpad", 'M'},       {"id_type", 'C', 1},
          {"id_pack", 'N', 10, 3},  {"id_bags", 'N', 5},      {"id_pkg", 'N', 5},
          {"id_pkg2", 'N', 5},      {"id_qty", 'N', 10, d},   {"id_unit", 'C', 4},
          {"id_rate", 'N', 11, 3},  {"id_amt", 'N', 12, 2},   {"id_taxamt", 'N', 10, 2},
          {"id_wgt", 'N', 10, 3},   {"id_bw", 'C', 1},        {"id_schgper", 'N', 5, 2},
          {"id_pklist", 'C', 50},   {"tmpicode", 'C', 4},     {"mrp", 'N', 12, 2},
          {"id_mrp", 'N', 10, 2},   {"id_kg", 'N', 10, 3},    {"id_chlno", 'N', 5},
          {"id_chldt", 'D'},        {"id_dcm", 'N', 10, 2},   {"id_short", 'C', 12},
          {"id_dcmper", 'N', 6, 2}, {"id_inch1", 'N', 8, 2},  {"id_inch2", 'N', 8, 2},
          {"id_mm1", 'N', 8, 2},    {"id_mm2", 'N', 8, 2},    {"id_costkg", 'N', 10, 2},
          {"id_grpnm", 'C', 50},    {"itemnick", 'C', 10},    {"it_comcd", 'C', 6},
          {"id_cd", 'N', 10, 2},    {"id_cdrt", 'N', 5, 2},   {"id_td", 'N', 10, 2},
          {"id_tdrt", 'N', 5, 2},   {"id_free", 'N', 5, 2},   {"id_case", 'N', 2},
          {"id_pcs", 'N', 5},       {"id_discrs", 'N', 7, 2}, {"v_engno", 'C', 30},
          {"v_chsno", 'C', 30},     {"v_color", 'C', 20},     {"v_bookno", 'C', 20},
          {"v_keyno", 'C', 20},     {"v_make", 'C', 20},      {"v_tempno", 'C', 20},
          {"v_hypocd", 'C', 4},     {"v_hyponm", 'C', 35},    {"v_motorno", 'C', 35},
          {"v_model", 'C', 50},     {"v_modelnm", 'C', 35},   {"v_contno", 'C', 35},
          {"v_convno", 'C', 35},    {"v_chargno", 'C', 35},   {"id_spltdrt", 'N', 5, 2},
          {"id_spltd", 'N', 10, 2}, {"id_sp2per", 'N', 5, 2}, {"id_sp2amt", 'N', 10, 2},
          {"id_sp1per", 'N', 5, 2}, {"id_sp1amt", 'N', 10, 2}};
}

// Returns a fresh list on each call, so the edits of one layout never reach another. Each case
// returns; a new layout needs its own case here and, unless its cursor is `tmpbill`, one in
// vat_cursor_name.
cols vat_columns(vat_layout which, int d) {
  switch (which) {
    case vat_layout::bill:
      return bill_fields(d);
    case vat_layout::export_bill: {
      cols c = bill_fields(d);
      resize(c, "id_iname", 100);
      resize(c, "id_idesc2", 25);
      // One column less than the bill: 67 of the 68 remain.
      drop(c, {"id_chldt"});
      return c;
    }
    case vat_layout::proforma: {
      cols c = bill_fields(d);
      resize(c, "id_iname", 100);
      resize(c, "id_idesc2", 50);
      // Leaves 63 of the bill's 68 columns.
      drop(c, {"id_chldt", "id_sp2per", "id_sp2amt", "id_sp1per", "id_sp1amt"});
      return c;
    }
    case vat_layout::sale_return: {
      cols c = bill_fields(d);
      resize(c, "id_iname", 100);
      resize(c, "id_idesc2", 50);
      drop(c, {"id_chldt", "v_motorno", "v_modelnm", "v_contno", "v_convno", "v_chargno",
               "id_spltdrt", "id_spltd"});
      // The vehicle group in its own order: the model after the chassis.
      column model = *at(c, "v_model");
      // The column was copied first, as the erase destroys the element in the list.
      c.erase(at(c, "v_model"));
      model.len = 20;
      // Looked up after the erase, when positions have settled. The group then runs `v_engno`,
      // `v_chsno`, `v_model`, `v_color`, with the model cut from 50 to 20 characters.
      c.insert(at(c, "v_chsno") + 1, model);
      return c;
    }
    case vat_layout::sale_order: {
      cols c = bill_fields(d);
      // Cuts everything behind `itemnick`, leaving 38 columns, and 37 once `id_chldt` is dropped.
      // The names edited below must stand before the cut or the lookup throws.
      c.erase(at(c, "itemnick") + 1, c.end());
      drop(c, {"id_chldt"});
      resize(c, "id_iname", 100);
      resize(c, "id_idesc2", 25);
      // The width stays 11; the decimals go from 3 to 2.
      resize(c, "id_rate", 11, 2);
      resize(c, "id_pklist", 20);
      return c;
    }
    case vat_layout::purchase_order:
      return {{"sn", 'N', 3},
              {"id_icode", 'C', 15},
              {"id_iname", 'C', 100},
              {"id_idesc", 'C', 150},
              {"id_tax", 'N', 5, 2},
              {"id_disc", 'N', 5, 2},
              {"id_notpad", 'M'},
              {"id_bags", 'N', 5},
              {"id_pkg", 'N', 5},
              {"id_pkg2", 'N', 5},
              {"id_qty", 'N', 10, d},
              {"id_unit", 'C', 4},
              {"id_rate", 'N', 10, 2},
              {"id_amt", 'N', 12, 2},
              {"id_taxamt", 'N', 10, 2},
              {"id_schgper", 'N', 5, 2},
              {"id_pklist", 'C', 20},
              {"oldcd", 'C', 4},
              {"mrp", 'N', 12, 2}};
    case vat_layout::challan: {
      // The delivery challan's lines without its job-work columns.
      const table::structure delivery = tmpsale_layout(challan_layout::delivery, d);
      cols c;
      // A structure hands out fields, while the edits here work on columns, so each field is
      // copied over in its order.
      for (const table::field& f : delivery.fields()) c.push_back({f.name, f.type, f.len, f.dec});
      // Written in capitals because the lookup compares case, and these names come from the
      // delivery layout and not from the list above.
      drop(c, {"JOB_NO", "JOB_DT"});
      return c;
    }
    case vat_layout::tax_free:
      // The quantity has a fixed 3 decimals here, as in the two purchase layouts below, so `d` has
      // no effect on them.
      return {{"sn", 'N', 3},
              {"id_icode", 'C', 12},
              {"id_iname", 'C', 100},
              {"id_idesc", 'C', 150},
              {"id_idesc2", 'C', 25},
              {"id_tax", 'N', 5, 2},
              {"id_disc", 'N', 5, 2},
              {"id_notpad", 'M'},
              {"id_type", 'C', 1},
              {"id_pack", 'N', 10, 3},
              {"id_bags", 'N', 5},
              {"id_pkg", 'N', 5},
              {"id_pkg2", 'N', 5},
              {"id_qty", 'N', 10, 3},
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
              {"id_mm2", 'N', 8, 2}};
    case vat_layout::purchase:
      return {{"id_qty1", 'N', 5},      {"id_unit1", 'C', 4},       {"id_pc", 'N', 5},
              {"id_sche", 'C', 60},     {"id_pur", 'N', 10, 2},     {"id_list1", 'N', 10, 2},
              {"id_list2", 'N', 10, 2}, {"id_list3", 'N', 10, 2},   {"id_mrp", 'N', 10, 2},
              {"id_cd", 'N', 10, 2},    {"id_cdrt", 'N', 5, 2},     {"id_td", 'N', 10, 2},
              {"id_tdrt", 'N', 5, 2},   {"add_tax", 'N', 5, 2},     {"id_bags", 'N', 5},
              {"id_pack", 'N', 10, 3},  {"id_basic", 'N', 12, 4},   {"id_discrs", 'N', 10, 2},
              {"id_tax", 'N', 5, 2},    {"id_icode", 'C', 15},      {"id_iname", 'C', 35},
              {"id_ptax", 'N', 5, 2},   {"id_wgt", 'N', 10, 3},     {"id_idesc", 'C', 100},
              {"id_qty", 'N', 10, 3},   {"id_unit", 'C', 4},        {"id_rate", 'N', 12, 4},
              {"id_amt", 'N', 12, 2},   {"id_ptaxamt", 'N', 10, 2}, {"tmpicode", 'C', 4},
              {"id_reb", 'N', 8, 2},    {"id_gtd", 'N', 8, 2},      {"id_hc", 'N', 8, 2}};
    case vat_layout::purchase_return:
      return {{"id_qty1", 'N', 5},        {"id_unit1", 'C', 4},     {"id_pc", 'N', 5},
              {"id_sche", 'C', 60},       {"id_free", 'N', 5},      {"id_pur", 'N', 10, 2},
              {"id_list1", 'N', 10, 2},   {"id_list2", 'N', 10, 2}, {"id_list3", 'N', 10, 2},
              {"id_mrp", 'N', 10, 2},     {"id_cd", 'N', 10, 2},    {"id_cdrt", 'N', 5, 2},
              {"id_td", 'N', 10, 2},      {"id_tdrt", 'N', 5, 2},   {"id_tax", 'N', 5, 2},
              {"id_icode", 'C', 15},      {"id_iname", 'C', 35},    {"id_ptax", 'N', 5, 2},
              {"id_wgt", 'N', 10, 3},     {"id_idesc", 'C', 100},   {"id_qty", 'N', 10, 3},
              {"id_unit", 'C', 4},        {"id_rate", 'N', 10, 4},  {"id_amt", 'N', 12, 2},
              {"id_ptaxamt", 'N', 10, 2}, {"tmpicode", 'C', 4}};
  }
  // Reached only by a value that is none of the enumerators, such as one cast from a number.
  throw std::logic_error("VAT line cursor: unknown layout");
}

}  // namespace

// Several layouts share a name, so code that works on the lines can address `tmpbill`, `tmpsale`
// or `purtmp` without knowing the layout. The default covers the bill, export, proforma, sale
// return and sale order layouts.
const char* vat_cursor_name(vat_layout which) {
  switch (which) {
    case vat_layout::purchase_order:
    case vat_layout::challan:
    case vat_layout::tax_free:
      return "tmpsale";
    case vat_layout::purchase:
    case vat_layout::purchase_return:
      return "purtmp";
    default:
      return "tmpbill";
  }
}

// The decimals are clamped here, the point that both forms of create_vat_cursor pass through, so
// no caller can build a layout with decimals out of range.
table::structure vat_cursor_layout(vat_layout which, int prn_dec) {
  return data::layout(vat_columns(which, checked(prn_dec)));
}

table::area& create_vat_cursor(table::session& s, vat_layout which, int prn_dec) {
  return s.create_cursor(vat_cursor_name(which), vat_cursor_layout(which, prn_dec));
}

// For callers without a number of decimals of their own: it is read from the session, then handled
// as above.
table::area& create_vat_cursor(table::session& s, vat_layout which) {
  return create_vat_cursor(s, which, gst::prn_dec(s));
}

}  // namespace vemo::gst
