#pragma once
// Date boxes: a text box that takes a date as typed (6 or 8 digits, or with
// slashes) and is written whole ("dd/mm/yyyy") when left, and the date it holds.
// The entry rules themselves are field_entry's (field_kind::date).
#include <optional>

#include "base/date.h"

class QLineEdit;

namespace vemo::platform {

// Gives `box` the entry rules of a date: an impossible date is refused on leaving.
void make_date_box(QLineEdit* box);
// The date a date box holds, read as typed (base::date::parse_typed): the
// empty date for a blank box, nullopt when it holds no date.
std::optional<base::date> typed_date(const QLineEdit* box);

}  // namespace vemo::platform
