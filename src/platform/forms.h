#pragma once
// The forms layer: what every form uses.
#include "platform/application.h"   // IWYU pragma: export
#include "platform/boundary.h"      // IWYU pragma: export
#include "platform/clock_timer.h"   // IWYU pragma: export
#include "platform/form.h"          // IWYU pragma: export
#include "platform/grid.h"          // IWYU pragma: export
#include "platform/label_button.h"  // IWYU pragma: export
#include "platform/page_frame.h"    // IWYU pragma: export
#include "platform/program.h"       // IWYU pragma: export
#include "platform/registry.h"      // IWYU pragma: export
