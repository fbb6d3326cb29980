/*
 * Copies a table cursor into one worksheet. The column layout gives the headings and widths, then
 * a single pass over the cursor picks each cell's kind from the type of its value.
 */
#include "platform/report_xlsx.h"

#include "base/text.h"
#include "platform/workbook.h"

namespace vemo::platform {

void write_cursor_xlsx(table::area& cursor, const std::string& path, const std::string& sheet,
                       base::codepage cp) {
  workbook_writer wb(path);
  const int s = wb.add_sheet(sheet);
  const auto& fields = cursor.layout().fields();
  for (size_t c = 0; c < fields.size(); ++c) {
    wb.text(s, 0, static_cast<int>(c), fields[c].name, true);
    // Two characters beyond the field length, held between 8 and 60: length 3 gives 8, 30 gives
    // 32, 254 gives 60.
    wb.column_width(s, static_cast<int>(c), std::max(8, std::min(fields[c].len + 2, 60)));
  }
  int row = 1;
  for (cursor.go_top(); !cursor.eof(); cursor.skip(1), ++row) {
    for (size_t c = 0; c < fields.size(); ++c) {
      const auto& f = fields[c];
      const table::value v = cursor.get(c);
      const int col = static_cast<int>(c);
      switch (v.type()) {
        case table::value::kind::text: {
          const auto t = base::rtrim(v.text());
          if (!t.empty()) wb.text(s, row, col, base::to_utf8(t, cp));
          break;
        }
        case table::value::kind::number:
          wb.number(s, row, col, v.number(), f.dec);
          break;
        case table::value::kind::date:
          wb.day(s, row, col, v.day());
          break;
        case table::value::kind::logical:
          wb.text(s, row, col, v.logical() ? "Y" : "N");
          break;
        case table::value::kind::null:
        case table::value::kind::datetime:
          break;
      }
    }
  }
  // Needed for the file to stay: a writer destroyed before close(), as when a read above throws,
  // removes its output.
  wb.close();
}

}  // namespace vemo::platform
