#pragma once
// The checks of the print dialogs' boxes: the last bill of a range not before the
// first, the last copy not before the first. Each refuses with its message and
// keeps the focus in the box (Esc passes).
#include <QLineEdit>

#include "platform/forms/form.h"

namespace vemo::gst {

platform::form::field_rules invoice_range_rule(platform::form& f, const QLineEdit* from,
                                               const QLineEdit* to);
platform::form::field_rules copies_rule(platform::form& f, const QLineEdit* first,
                                        const QLineEdit* last);

}  // namespace vemo::gst
