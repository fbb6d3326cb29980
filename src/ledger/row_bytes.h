#pragma once
// Column values read from a row's stored bytes (data/row_bytes.h).
#include "data/row_bytes.h"

namespace vemo::ledger {

namespace row_bytes = data::row_bytes;

}  // namespace vemo::ledger
