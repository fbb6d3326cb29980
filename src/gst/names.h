#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst::names {

using platform::name;

// --- the GST sale entry form
// The GST sale invoice form (registered by its own module): the bill number.
inline constexpr name<long> gstinv{"gstinv"};
// What the sale form opens by name: the totals form, the print form, the sale list, the find
// form; its keys' and links' targets (each does nothing until registered).
inline constexpr name<> gstinfo1{"gstinfo1"}, gprint1{"gprint1"}, gstlist{"gstlist"},
    findinv{"findinv"}, vouedit{"vouedit"}, bactstat{"bactstat"}, itemstat{"itemstat"},
    amtrec{"amtrec"}, chgnum{"chgnum"}, delgst{"delgst"}, retinv{"retinv"}, copyinv{"copyinv"},
    billset{"billset"}, act_stat{"act_stat"}, challan{"challan"}, calcqty{"calcqty"},
    calcrate{"calcrate"}, expinfo{"expinfo"}, custinfo{"custinfo"}, packlist{"packlist"},
    hundi{"hundi"}, caninv{"caninv"}, einv{"einv"}, eway{"eway"};

}  // namespace vemo::gst::names
