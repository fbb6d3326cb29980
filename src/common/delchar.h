#pragma once
// `delchar`: trims what the line output leaves at the end of a written file,
// an end-of-file byte (1A) and then one CR LF, each only when it is there, so
// that the file ends with its last character of content. A second call, or a
// file without those bytes, leaves the file as it is. A missing file gives the
// notice "File <name> does not exist !" and nothing is created.
#include <string_view>

#include "runtime/messages.h"

namespace vemo::common {

// `name` is a file name as the callers write it (without a folder: the
// program folder; found ignoring case). Throws std::filesystem::filesystem_error
// when the file exists but cannot be cut.
void delchar(std::string_view name, runtime::messages& msg);

}  // namespace vemo::common
