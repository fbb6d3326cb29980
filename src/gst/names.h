#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst::names {

using platform::name;

// The GST module menu, and what its buttons open. The entry forms open on the
// document number given; the kind, series and detail switch are in ctx.doc.
inline constexpr name<> gstform{"gstform"};
// The GST sale invoice form (registered by its own module): the bill number.
inline constexpr name<long> gstinv{"gstinv"};
// The series question: puts the series letter typed in ctx.doc.invsr.
inline constexpr name<> series{"series"};
inline constexpr name<long> gstcr{"gstcr"}, gstpur{"gstpur"}, gstdnote{"gstdnote"},
    gstpro{"gstpro"};
inline constexpr name<> chlad{"chlad"}, gsttc4{"gsttc4"}, gstexp{"gstexp"};

}  // namespace vemo::gst::names
