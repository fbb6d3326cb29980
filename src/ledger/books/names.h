#pragma once
// The names the cash books register, and the viewers they open.
#include "platform/name.h"

namespace vemo::ledger::books::names {

using platform::name;

// --- registered here
// The cash book's options form, cash in hand's options form, and the program
// cash in hand that the status panel runs on the public fdt, tdt and psf.
inline constexpr name<> cb{"cb"}, cashrpt{"cashrpt"}, cbrpt{"cbrpt"};

// --- registered elsewhere (output): the viewers of cursor cb.
inline constexpr name<int> showdet{"showdet"};
inline constexpr name<> cbdisplay{"cbdisplay"};

}  // namespace vemo::ledger::books::names
