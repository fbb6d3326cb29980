#pragma once
// The invoice layouts by name. A layout file may hold only {"use": "<layout>"}:
// a style printed with another style's design until a file of its own replaces
// it. A missing layout, or a chain of more than a few such files, throws
// base::failure naming the file.
#include <string>
#include <string_view>

#include "platform/report_layout.h"

namespace vemo::gst {

platform::report_layout invoice_layout(const std::string& folder, std::string_view name);

}  // namespace vemo::gst
