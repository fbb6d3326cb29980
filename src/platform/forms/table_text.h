#pragma once
// Table text and the text of the widgets: the one conversion between the bytes
// of a table's text columns and QString, through a code page. Decoding never
// fails (every byte of a code page is one character); encoding refuses a
// character the code page cannot hold with the table engine's error, so a
// form never writes a replaced or dropped character.
//
// A table's code page is the one its header marks; a cursor, and a mark the
// code pages of base/ do not cover, read as the code page the table engine
// writes new tables in (`program_codepage()`), which is also the code page of
// the text the program keeps outside tables (the context's globals, read
// from its tables).
#include <QString>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "table/area.h"

namespace vemo::platform {

base::codepage program_codepage();
base::codepage codepage_of(table::area& a);

// Table bytes as text.
QString shown(std::string_view bytes, base::codepage cp);
QString shown(std::string_view bytes, table::area& a);
// Text as table bytes; throws table_error naming the first character the code
// page cannot hold (unstorable() of field_entry.h).
std::string stored(const QString& text, base::codepage cp);
std::string stored(const QString& text, table::area& a);

// A path as the user is shown it: program text (program_codepage()) with every
// "\\" or "/" as the host's separator.
QString shown_path(std::string_view path);

}  // namespace vemo::platform
