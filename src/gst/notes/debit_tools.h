#pragma once
// The tools of the purchase-side note entry form `gstdnote`, on the note it shows
// (prmst on it, its party by act_code, its lines in purtmp as loaded): the
// stickers of the lines, the HSN summary of the stored lines, the note's "DN"
// voucher and the QR picture of its IRN. None changes the note; each builds its
// scratch cursors afresh. The HSN check of the lines is the invoice form's
// (gst/side/forms/documents_forms.h, over purtmp).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "entry/names.h"
#include "runtime/context.h"
#include "table/session.h"

namespace vemo::gst::notes {

// What the tools take from the form: the kind, the number box and the IRN box.
struct debit_shown {
  std::string kind;
  std::string number;
  std::string irn;
};

// `barstk` (one row per line of purtmp, the sticker form's layout) and `tmpbar`:
// name and detail, the line's "Disc.Rs." or else its MRP, "BN-" + number + " " +
// the party's short name, and irow the whole part of (quantity / 2 + 0.99).
table::area& debit_stickers(table::session& s, const debit_shown& d);
base::decimal debit_sticker_rows(const base::decimal& qty);

// The HSN summary of the stored lines of the note (prdata by idvrnum): `billsum`
// one row per HSN and rates, then the freight row "996791" when the note has a GST
// rate on freight (SGST = ROUND(freight GST / 2, 2), CGST the rest). The layout's
// values: every prmst column, every actmst column of the party (blank when
// missing; the cash account takes the note's typed name, or "CASH SALE", address,
// town and GSTIN) and the ship-to values AM_SUBS ... COUNTRY1, empty.
struct debit_summary {
  std::map<std::string, table::value> vars;
  std::string email;    // am_email of the party, trimmed
  std::string subject;  // "P.Dnote D12 Dated 05/07/2025 HSN SUMMARY"
};
debit_summary debit_hsn_summary(table::session& s, const runtime::context& ctx);

// The "DN" voucher of the note prmst stands on (tag sbillno); number 0, an
// empty date and type when it has none (a cancelled note, a net of 0).
entry::names::voucher_key debit_note_voucher(table::session& s);

// The QR picture of the note: tools\QRCODE\<org_code>\<year>\<kind><number>.png.
std::filesystem::path debit_qr_file(const runtime::context& ctx, const debit_shown& d);

// Writes the picture of the trimmed IRN whole: `write` draws it into a temporary
// file beside the picture, which is then renamed over it. Throws base::failure
// naming the picture when it cannot be written; no temporary file is left and an
// older picture stays as it was.
using qr_draw = std::function<void(const std::string& text, const std::filesystem::path& file)>;
std::filesystem::path write_debit_qr(const runtime::context& ctx, const debit_shown& d,
                                     const qr_draw& write);

inline constexpr const char* irn_empty = "E-INVOICE IRN Empty";
inline constexpr const char* qr_made = "QR-Code Generated.....";
inline constexpr int debit_qr_pixels = 150;

}  // namespace vemo::gst::notes
