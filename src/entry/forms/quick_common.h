#pragma once
// What the quick entry forms share: the account look-up of their cells and
// head boxes (short name, code padded with "0", the pick list), the weekday
// shown for a date, and a grid column by its field.
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date.h"
#include "platform/forms/grid.h"
#include "platform/forms/program.h"
#include "table/session.h"

namespace vemo::entry {

// The account (code, name) the text finds: by the short name when `by_short`,
// by the code when `by_code`, else the account the pick list leaves current;
// nullopt when none. `actmst` is left on it.
std::optional<std::pair<std::string, std::string>> quick_account(platform::program& prog,
                                                                 table::session& s,
                                                                 QWidget* caller,
                                                                 const std::string& text,
                                                                 bool by_short, bool by_code);

// "Sunday" .. "Saturday".
const char* weekday_name(base::date d);

// The cursors open under a quick entry as it opens (those of the windows under it,
// not its own `qctmp`): leaving the entry closes every table and cursor but these,
// so the window it was opened over still has its rows.
std::vector<std::string> cursors_under(const table::session& s);

// The grid column showing `field`, or 0.
int column_of(const platform::row_model& rows, const QString& field);

}  // namespace vemo::entry
