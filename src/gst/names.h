#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst {
struct sale_bill;
}

namespace vemo::gst::names {

using platform::name;

// The totals and despatch form of a sale bill, opened by F3 Save on the bill
// on screen; the find form of the bill forms.
inline constexpr name<sale_bill*> gstinfo1{"gstinfo1"};
inline constexpr name<> findinv{"findinv"};
// --- registered elsewhere (or not yet): the sale posting, run on the bill on
// screen (mode in its addmod), which the totals form's saves run; the
// e-invoice, e-way bill and print steps after a save; the transporter master.
inline constexpr name<sale_bill*> gstpost1{"gstpost1"};
inline constexpr name<> einv{"einv"}, eway{"eway"}, gprint1{"gprint1"}, tptmast{"tptmast"};

}  // namespace vemo::gst::names
