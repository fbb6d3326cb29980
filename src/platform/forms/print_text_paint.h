#pragma once
// Text reports painted on PDF and paper, and the `vemoutl` utility's run.
#include <string>
#include <string_view>

#include "platform/print_text.h"

class QPagedPaintDevice;

namespace vemo::platform {

// Renders the text on a paged device (a PDF writer or a printer), A4.
void render_text(std::string_view text, const outl_switches& sw, QPagedPaintDevice& device);
// Throws std::runtime_error naming the file when it cannot be written.
void write_text_pdf(std::string_view text, const outl_switches& sw, const std::string& pdf_path);
// Prints on the system's default printer; throws std::runtime_error when there is none.
void print_text(std::string_view text, const outl_switches& sw);

// Runs the utility's work for one command line: reads the file, writes or
// prints it. Returns the path written (empty for a print). Throws
// std::runtime_error with the user's message.
std::string run_outl(const std::string& switches, const std::string& file);
}  // namespace vemo::platform
