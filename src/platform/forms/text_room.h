#pragma once
// Room for a control to show a column's whole value: `chars` of the font's
// widest capital, with the control's own frame and margins. The control keeps
// at least that width, so a layout never gives it less.
#include <string_view>

class QLabel;
class QLineEdit;

namespace vemo::table {
class area;
}

namespace vemo::platform {

void keep_room(QLineEdit* box, int chars);
void keep_room(QLabel* label, int chars);
// The same for the width of `column` of `a`; nothing when it has no such column.
void keep_room(QLineEdit* box, const table::area& a, std::string_view column);
void keep_room(QLabel* label, const table::area& a, std::string_view column);

// Room for the widest figure a number box takes for an N column of `width` and
// `decimals`: all its whole digits with the Indian grouping commas (never fewer
// than the Western grouping gives), or a minus and one whole digit less, then the
// point and the decimals.
void keep_figure_room(QLineEdit* box, int width, int decimals);

}  // namespace vemo::platform
