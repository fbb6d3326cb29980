#pragma once
// The names the VAT billing side opens that are not built yet, with their
// arguments; the menu's buttons stay disabled until they are registered.
#include <string>

#include "platform/name.h"

namespace vemo::vat::names {

using platform::name;

// A document form of the VAT billing menu opened on the last document of its
// kind: the kind `vr`, `showdet` and that document's number (0 when none).
struct doc_open {
  std::string kind;
  int showdet = 0;
  long num = 0;
};
// The VAT sales bill (kinds V, R, C, S, E), the proforma, the sale returns and the
// purchase returns.
inline constexpr name<doc_open> billing{"billing"}, performa{"performa"}, billingr{"billingr"},
    purret{"purret"};
// The purchase, on `im_pno` of the last purchase.
inline constexpr name<long> purchase{"purchase"};
// The other entry forms, each reading the document context the button sets, and
// the reports.
inline constexpr name<> sale{"sale"}, repost{"repost"}, agtcomm{"agtcomm"}, ordrep{"ordrep"},
    pcsstk{"pcsstk"};

}  // namespace vemo::vat::names
