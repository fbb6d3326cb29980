#include "gst/sales/gstpost1.h"

#include "base/failure.h"

namespace vemo::gst {

void gstpost1(table::session&, runtime::context&, sale_bill&) {
  throw base::failure("The sale posting is not available");
}

}  // namespace vemo::gst
