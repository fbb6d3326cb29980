#pragma once
// The registration of the notices: WhatsApp, SMS, envelopes, letter heads,
// contact, feedback and remote support.
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::output::notices {

void register_notices(platform::program& prog, platform::services& sv);

}  // namespace vemo::output::notices
