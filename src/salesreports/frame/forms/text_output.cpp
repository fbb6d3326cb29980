/*
 * Puts a finished report file on the screen through the cursor `cb`, or sends the file itself to
 * the printer without making the cursor.
 */
#include "salesreports/frame/forms/text_output.h"

#include "output/forms/leaser.h"
#include "output/forms/report_cursor.h"
#include "output/names.h"
#include "platform/forms/registry.h"

namespace vemo::salesreports::frame {

table::area& text_cursor(table::session& s, const std::filesystem::path& file, int width) {
  // An earlier report may have left `cb` open with another width, so it is closed and made anew.
  if (s.find("cb")) s.close("cb");
  table::structure l;
  l.add("narr", 'C', width);
  table::area& cb = s.create_cursor("cb", l);
  output::append_report(cb, file.string());
  cb.go_top();
  return cb;
}

void show_text(platform::form& f, table::session& s, const std::filesystem::path& file,
               const text_road& r, bool screen, text_viewer v) {
  if (!screen) {
    output::print_report_file(f.prog(), file.string(), &f);
    return;
  }
  // The viewer is not handed the cursor, so `cb` must be filled before it opens.
  text_cursor(s, file, r.width);
  auto& forms = f.prog().forms();
  if (v == text_viewer::showdet) {
    if (forms.has(output::names::showdet)) forms.open(output::names::showdet, &f, r.font);
  } else if (forms.has(output::names::cbdisplay)) {
    forms.open(output::names::cbdisplay, &f);
  }
}

}  // namespace vemo::salesreports::frame
