#pragma once
// The names the VAT billing side opens that are not built yet, with their
// arguments; the menu's buttons stay disabled until they are registered.
#include "platform/name.h"

namespace vemo::vat::names {

using platform::name;

// The VAT sales bill and the other entry forms of the VAT billing menu, each
// reading the document context the button sets.
inline constexpr name<> billing{"billing"}, performa{"performa"}, sale{"sale"},
    billingr{"billingr"}, purchase{"purchase"}, purret{"purret"}, repost{"repost"},
    agtcomm{"agtcomm"}, ordrep{"ordrep"}, pcsstk{"pcsstk"};

}  // namespace vemo::vat::names
