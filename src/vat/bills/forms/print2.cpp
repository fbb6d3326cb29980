/*
 * Defines the dialog's destructor; its behaviour comes from `print1` in multi mode.
 */
#include "vat/bills/forms/print2.h"

namespace vemo::vat {

print2::~print2() = default;

}  // namespace vemo::vat
