#pragma once
// The end of the text road: the report file on the screen (the cursor `cb`,
// one column `narr` of the road's width, read from the file line by line, in
// the viewer "Show Detail " with the road's font size or in "REPORT VIEWER"),
// or to the printer (the print choice `leaser` for a Windows printer, org_ptr
// "L", otherwise the file's bytes to the raw print command).
#include <filesystem>

#include "platform/forms/form.h"
#include "salesreports/frame/text_road.h"
#include "table/session.h"

namespace vemo::salesreports::frame {

enum class text_viewer { showdet, cbdisplay };

// The cursor cb of the file, on its first row.
table::area& text_cursor(table::session& s, const std::filesystem::path& file, int width);

void show_text(platform::form& f, table::session& s, const std::filesystem::path& file,
               const text_road& r, bool screen, text_viewer v = text_viewer::showdet);

}  // namespace vemo::salesreports::frame
