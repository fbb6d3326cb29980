#pragma once
// What the simple sale's print `saleprn` and bill list `detail` read, without
// windows: the print values of a bill (its row, the party's, the amount in words)
// with its lines refilled into `tmpsale`; the file names; the list of the kind's
// bills of a period with the bills that have no sale voucher; the driver names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/decimal.h"
#include "runtime/context.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::vat::simplesale {

// The bill `num` of the kind (empty series): its billmst row as IM_*, the party's
// actmst row as AM_* (for the cash account the bill's typed name and address),
// RUPEES and the company's values; `tmpsale` refilled with its lines, each
// item's name afresh, on its first line. nullopt when the bill is missing.
std::optional<table::row> print_values(table::session& s, const runtime::context& ctx,
                                       std::string_view kind, long num);

// "inv-R-57.pdf", the preview's PDF.
std::string pdf_name(std::string_view kind, long num);
// "INV-R57", the start of the WhatsApp file name (the party's name follows).
std::string whatsapp_prefix(std::string_view kind, long num);

// The copies Print prints: Copy From to Copy To, none when From is greater.
std::vector<int> copies(int from, int to);

// The cursor of the list, one row per bill (bno, bc, chlno, date, pcode, pname,
// amt, adv, net, postact), made empty; indexed on bno.
table::area& create_tmpsale1(table::session& s);

struct list_totals {
  base::decimal amt, adv, net;
};
// Empties `tmpsale1` and fills it with the kind's bills dated `from` to `to` in
// number order: all parties (`party` empty), each bill without an "SL" voucher
// marked postact "N"; or the bills of `party`, unmarked. Returns the totals.
list_totals fill_list(table::session& s, const runtime::context& ctx, std::string_view kind,
                      base::date from, base::date to, std::string_view party);
// The lines of the "Not Post in Accounts Books" list, one per marked row.
std::vector<std::string> not_posted(table::session& s);
// The distinct non-empty driver names of every bill, ascending.
std::vector<std::string> drivers(table::session& s);

}  // namespace vemo::vat::simplesale
