/*
 * Converts between the cp1252 bytes of the tables and Qt strings; text with a character outside
 * cp1252 is refused with a table_error naming it.
 */
#include "startup/forms/services.h"

#include "base/codepage.h"
#include "table/value.h"

namespace vemo::startup {

QString shown(std::string_view bytes) {
  return QString::fromStdString(base::to_utf8(bytes, base::codepage::cp1252));
}

std::string stored(const QString& text) {
  std::string bad;
  auto out = base::from_utf8(text.toStdString(), base::codepage::cp1252, &bad);
  if (!out) throw table::table_error("The character " + bad + " cannot be stored");
  return *out;
}

}  // namespace vemo::startup
