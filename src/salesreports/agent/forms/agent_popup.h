#pragma once
// The one-row popup "List of Agent" (or the title given): the agents of agtmst by name, Enter or
// Esc taking the highlighted one; agtmst stays on it, ordered by name.
#include <optional>

#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* agent_list_title = "List of Agent";

// The record of the agent taken by Enter; none on Esc or without agents.
std::optional<uint32_t> agent_popup(platform::form& f, table::session& s,
                                    const char* title = agent_list_title);

}  // namespace vemo::salesreports::agent
