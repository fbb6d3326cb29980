#include "common/line_notes.h"

#include <string>

#include "base/text.h"
#include "table/field.h"

namespace vemo::common {
namespace {

constexpr size_t packing_width = 50;

void at_row(const table::area& a) {
  if (a.eof()) throw table::table_error(a.alias() + ": no current line");
}

}  // namespace

void save_length(table::area& tmpbill, const std::optional<base::decimal>& total,
                 std::string_view length_text) {
  at_row(tmpbill);
  if (!total || total->is_zero()) return;
  tmpbill.replace(
      {{"id_qty", table::value(*total)}, {"id_idesc2", table::value(base::alltrim(length_text))}});
}

void save_note(table::area& tmpbill, std::string_view note) {
  at_row(tmpbill);
  tmpbill.replace("id_notpad", table::value(std::string(note)));
}

void save_packing(table::area& tmpbill, std::string_view detail) {
  at_row(tmpbill);
  std::string up = base::upper(detail, tmpbill.codepage());
  if (up.size() > packing_width) up.resize(packing_width);
  tmpbill.replace("id_pklist", table::value(up));
}

void selbar(table::area& a) {
  at_row(a);
  bool on = base::rtrim(a.get("sel").text()) == "Y";
  a.replace("sel", table::value(on ? " " : "Y"));
}

}  // namespace vemo::common
