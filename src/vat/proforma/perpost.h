#pragma once
// The store of the VAT proformas, without windows: kind "R" of `saleret` and
// `saletrn`, shared with the release orders of the advertisement side (a row of
// the kind with an empty party code and no lines), which the proforma forms
// neither show nor page nor number past. The proformas are walked by tag
// (imvrnum, the lines by idvrnum); a proforma is stored and removed through the
// one document posting as table rows only: no voucher, no stock row, no
// balance, whole or not at all, also when the process is killed.
#include <optional>
#include <string>

#include "ledger/document.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/file.h"
#include "table/session.h"
#include "vat/proforma/perinfo.h"

namespace vemo::vat {

inline constexpr const char* proforma_kind = "R";

inline constexpr const char* proforma_zero_net =
    "The net amount of the proforma is 0; the proforma was not saved.";
inline constexpr const char* erase_question = "Are You Sure to Erase Performa Invoice ";

// The proforma on screen: the header values the entry form's Save sets
// (saleret's columns by upper-case name), the mode, and the totals form's record.
struct vat_proforma {
  table::row header;
  int addmod = 0;  // 1 add, 2 modify, 3 delete
  perinfo_record calc;
  invinfo_settings settings;
  bool stored = false;  // set by the totals form once perpost has stored it
  // The stored header as the form showed it: a modify or delete is refused when
  // another user changed the proforma meanwhile (nothing shown: not checked).
  ledger::shown_row shown;
};

// saleret limited to the proformas of the kind (release orders left out), in
// the order imvrnum; the area keeps its row.
table::area& restrict_proformas(table::session& s);
// Whether saleret's current row is a proforma (kind R, live, not a release order).
bool is_proforma(table::session& s, table::area& saleret);
// The row of proforma `num`, 0 when none (a release order of that number is none).
uint32_t find_proforma(table::session& s, long num);
// The number Add proposes: one above the kind's highest with `inv_ser` "N",
// else one above the highest of every row of saleret.
long proposed_proforma(table::session& s, const std::string& inv_ser);

// Stores `p` (addmod 1 or 2) with the lines of `lines` whose quantity is not 0,
// or removes proforma IM_NUM with its lines (addmod 3; false when it is not
// stored). Adding, a number the kind holds by now becomes the kind's highest +
// 1 under saleret's append lock, and `p.header` takes it; a modify keeps its
// number and the stored columns the proforma does not set. IM_OK is written
// "Y" last. Afterwards saleret stands on the header written and invsetup on the
// sale type. Throws base::failure, nothing written: a net of 0 (not a delete),
// a value too wide, a failed write.
bool perpost(table::session& s, runtime::context& ctx, vat_proforma& p, table::area* lines,
             table::filesystem& fs = table::disk());

// After proforma `num` was removed: the one before it in number order, else the
// kind's first, 0 when none is left.
long after_delete(table::session& s, long num);

}  // namespace vemo::vat
