#pragma once
// The forms layer: what every form uses.
#include "platform/boundary.h"            // IWYU pragma: export
#include "platform/forms/application.h"   // IWYU pragma: export
#include "platform/forms/clock_timer.h"   // IWYU pragma: export
#include "platform/forms/form.h"          // IWYU pragma: export
#include "platform/forms/grid.h"          // IWYU pragma: export
#include "platform/forms/label_button.h"  // IWYU pragma: export
#include "platform/forms/page_frame.h"    // IWYU pragma: export
#include "platform/forms/program.h"       // IWYU pragma: export
#include "platform/forms/registry.h"      // IWYU pragma: export
