/*
 * Picks the code page of a table's data and converts text through it in both directions, with
 * program_codepage() as the common fallback.
 */
#include "platform/forms/table_text.h"

#include <QDir>

#include "platform/forms/field_entry.h"
#include "table/store.h"

namespace vemo::platform {

base::codepage program_codepage() {
  static const base::codepage cp =
      base::codepage_of_mark(table::default_code_page_mark).value_or(base::codepage::cp1252);
  return cp;
}

base::codepage codepage_of(table::area& a) {
  // Only a table_file has a header mark to ask for, so other data behind an area fails the cast
  // and takes the fallback.
  if (const auto* t = dynamic_cast<const table::table_file*>(&a.data()))
    return base::codepage_of_mark(t->code_page_mark()).value_or(program_codepage());
  return program_codepage();
}

QString shown(std::string_view bytes, base::codepage cp) {
  return QString::fromStdString(base::to_utf8(bytes, cp));
}

QString shown(std::string_view bytes, table::area& a) { return shown(bytes, codepage_of(a)); }

std::string stored(const QString& text, base::codepage cp) {
  std::optional<std::string> out = base::from_utf8(text.toStdString(), cp);
  if (!out) throw table::table_error(unstorable(text, cp).toStdString());
  return *out;
}

QString shown_path(std::string_view path) {
  QString p = shown(path, program_codepage());
  // Outside Windows toNativeSeparators leaves backslashes alone, so they become slashes first:
  // "a\b/c" is shown there as "a/b/c".
  p.replace('\\', '/');
  return QDir::toNativeSeparators(p);
}

std::string stored(const QString& text, table::area& a) { return stored(text, codepage_of(a)); }

}  // namespace vemo::platform
