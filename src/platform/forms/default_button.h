#pragma once
// The button that Enter in a form's last field presses (form.h): one a form
// names, never the one Qt picks by itself for a dialog.
#include <QPushButton>

#include "platform/forms/form.h"

namespace vemo::platform {

void set_default(form& f, QPushButton* button);

}  // namespace vemo::platform
