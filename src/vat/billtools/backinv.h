#pragma once
// The back side of an iron-and-steel bill (`backinv`): four blocks of seven
// columns of billmst (importer or manufacturer, first, second and third
// taxable persons: name, town, TIN, commodity, weight, invoice, tax), added to
// billmst the first time, read from the bill when the form opens and written
// back only by its print buttons. "0" in a name box fills the block with the
// company's own data; "=V125" in the importer's name box copies the four
// blocks of another bill.
#include <array>
#include <optional>
#include <string>

#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"

namespace vemo::vat::billtools {

inline constexpr std::array<const char*, 4> backinv_prefixes = {"imp_", "fst_", "snd_", "thd_"};

struct backinv_block {
  std::string name, town, tin, comdty;
  base::decimal wgt;
  std::string inv;
  base::decimal tax;
  bool operator==(const backinv_block&) const = default;
};
using backinv_boxes = std::array<backinv_block, 4>;

inline constexpr const char* backinv_in_use =
    "The bill table is open by another user: the back-side columns cannot be added now. "
    "Open this form again when no one else is working in the bills.";

// Adds the back-side columns billmst lacks (which needs billmst exclusively;
// refused with backinv_in_use while another user has it open); billmst is then
// open shared again, without order or filter. With every column there it
// leaves billmst as it stands.
void backinv_columns(table::session& s);

// The bill of kind, series (under printset mul_sr "Y") and number on tag
// imvrnum; 0 when there is none.
uint32_t backinv_find(table::session& s, const std::string& kind, const std::string& series,
                      long num);

// The blocks of the current row of `bm` (empty at eof).
backinv_boxes backinv_read(const table::area& bm);
// Writes the blocks into the current row of `bm` (a table of `s` under its name)
// through the document posting.
void backinv_write(table::session& s, table::area& bm, const backinv_boxes& b);

// "0": the company's block for the bill of kind `vr` at the current row of `bm`.
backinv_block backinv_self(const runtime::context& ctx, const std::string& vr,
                           const table::area& bm);

// "=V125": kind V, number 125; nullopt for a text that is no reference.
struct backinv_ref {
  std::string kind;
  long num = 0;
};
std::optional<backinv_ref> backinv_reference(const std::string& text);

}  // namespace vemo::vat::billtools
