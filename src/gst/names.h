#pragma once
// The names that the GST documents register, and those it opens that other
// subsystems register (or will), with their arguments.
#include <string>

#include "platform/name.h"

namespace vemo::gst::names {

using platform::name;

// --- the GST sale entry form
// `gstinv`, opened with the kind, the detail switch (1 shows the lines) and the
// number of the bill to show (0: the bill billmst stands on).
struct gstinv_args {
  std::string vr;
  int showdet = 1;
  long num = 0;
  bool operator==(const gstinv_args&) const = default;
};
inline constexpr name<gstinv_args> gstinv{"gstinv"};

// The GST module menu, and what its buttons open. The entry forms open on the
// document number given; the kind, series and detail switch are in ctx.doc.
inline constexpr name<> gstform{"gstform"};
// The series question: puts the series letter typed in ctx.doc.invsr.
inline constexpr name<> series{"series"};
inline constexpr name<long> gstcr{"gstcr"}, gstpur{"gstpur"}, gstdnote{"gstdnote"},
    gstpro{"gstpro"};
inline constexpr name<> chlad{"chlad"}, gsttc4{"gsttc4"}, gstexp{"gstexp"};

// --- GST purchases: the dialogs of a purchase line, on the current row of purtmp.
inline constexpr name<> hpccalc{"hpccalc"}, purbag{"purbag"}, milkcalc{"milkcalc"},
    pbatch{"pbatch"};
// The totals of a GST purchase, with the purchase the entry form holds.
}  // namespace vemo::gst::names
namespace vemo::gst::purchase {
struct purchase_save;
struct totals_result;
}  // namespace vemo::gst::purchase
namespace vemo::gst::names {
inline constexpr name<purchase::purchase_save, purchase::totals_result> gstpinfo2{"gstpinfo2"};
// "Fill HSN Code of Item", on the current row of items (also for the purchase notes).
inline constexpr name<> filhsn{"filhsn"};

}  // namespace vemo::gst::names
