#pragma once
// `pdfview`: opens the HSN reference "hsn.pdf" ("A") or "hsn2.pdf" (any other
// value) of the program folder with the program the desktop associates with
// it, through the host's open action (a file address); a missing file is
// told, not opened.
#include <string>

#include "platform/services.h"
#include "runtime/messages.h"

namespace vemo::masters::itemtools {

void pdfview(runtime::messages& msg, const platform::host_hooks& host, const std::string& which);

}  // namespace vemo::masters::itemtools
